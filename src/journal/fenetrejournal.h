// The journal window: the list of entries with its search and filters, and
// the selected entry laid out as drawn, with its question, notes, tags and
// follow-ups.
#pragma once

#include "basejournal.h"
#include "journalprogramme.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// A card's picture at a height, kept once made.
QPixmap ImageDeLame(qint16 carte, int hauteur, qreal ratio);

// The entries a search keeps, as the list shows them: a line of text and the
// small pictures of the cards, drawn only for the rows on screen.
class ModeleEntrees : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void Definit(QList<ResumeEntree> entrees);
    const QList<ResumeEntree> &Entrees() const { return entrees_; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<ResumeEntree> entrees_;
};
// "10/03/2026 21:05 — Premier Tirage — Tirage en Croix"; "Date inconnue" for
// an entry of unknown date; " — fiche supprimée" when its record was deleted.
QString LigneEntree(const ResumeEntree &entree);

// The cards of an entry as they were laid: the cross with its synthesis card
// in the middle, the wheel's twelve houses, the card of the day alone. A
// click on a card says which.
class VueTirage : public QWidget {
    Q_OBJECT
public:
    explicit VueTirage(QWidget *parent = nullptr);
    void Definit(GenreEntree genre, const std::vector<qint16> &cartes);
    // Where each card lies for the widget's present size (empty slots left out).
    std::vector<std::pair<qint16, QRectF>> Places() const;
    QSize sizeHint() const override { return {420, 300}; }

signals:
    void LameCliquee(qint16 carte);

protected:
    void paintEvent(QPaintEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;

private:
    GenreEntree genre_ = GenreEntree::Croix;
    std::vector<qint16> cartes_;
};

class FenetreJournal : public QWidget {
    Q_OBJECT
public:
    FenetreJournal(std::unique_ptr<BaseJournal> base, ActionsJournal actions, QWidget *parent = nullptr);
    ~FenetreJournal() override;

    // The open window (if any) reads the journal again.
    static void Rafraichit();

    Filtre FiltreCourant() const;
    void AppliqueFiltre();
    // Shows the entries `filtre` keeps, its criteria set in the controls (a
    // figure of the statistics clicked).
    void AppliqueFiltreDe(const Filtre &filtre);
    // The statistics of what the list shows, in a window of their own.
    QWidget *MontreStatistiques();
    // Selects the entry (when the list shows it).
    void Selectionne(qint64 id);
    qint64 EntreeCourante() const { return courante_.id; }
    // Stores what the fields hold into the current entry; false (and the
    // fields kept as they are) when it could not be written.
    bool Enregistre();

    QLineEdit *TxtRecherche;
    QComboBox *ComboCarte;
    QComboBox *ComboGenre;
    QComboBox *ComboTheme;
    QComboBox *ComboEtiquette;
    QCheckBox *CaseDates;
    QDateEdit *DateDu;
    QDateEdit *DateAu;
    QListView *ListeEntrees;
    QLabel *LabNombre;
    QLabel *LabTitre;
    VueTirage *DessinTirage;
    QPlainTextEdit *TxtQuestion;
    QPlainTextEdit *TxtNotes;
    QLineEdit *TxtEtiquettes;
    QListWidget *ListeSuites;
    QDateEdit *DateSuite;
    QComboBox *ComboIssue;
    QLineEdit *TxtSuite;
    QPushButton *CmdAjouteSuite;
    QPushButton *CmdEnregistrer;
    QPushButton *CmdRouvrir;
    QPushButton *CmdInterpretation;
    QPushButton *CmdExportPdf;
    QPushButton *CmdExportMarkdown;
    QPushButton *CmdStatistiques;

    BaseJournal &Base() { return *base_; }

protected:
    void closeEvent(QCloseEvent *evenement) override;

private:
    void Construit();
    void RemplitEtiquettes();
    void Montre(qint64 id);
    void MontreSuites();
    void AjouteSuite();
    void Rouvre();
    void Interprete();
    void ExportePdf();
    void ExporteMarkdown();
    bool Modifiee() const;
    std::vector<Entree> EntreesAExporter();

    std::unique_ptr<BaseJournal> base_;
    ActionsJournal actions_;
    ModeleEntrees *modele_ = nullptr;
    Entree courante_;
    bool chargement_ = false;
    bool modifiee_ = false;
    // What a figure of the statistics adds that no control shows.
    std::optional<int> position_;
    std::optional<Issue> issue_;
    QPointer<QWidget> statistiques_;
};
