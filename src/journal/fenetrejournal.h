// The journal window: the list of entries with its search and filters, and
// the selected entry laid out as drawn, with its question, notes, tags and
// follow-ups.
#pragma once

#include "basejournal.h"
#include "journalprogramme.h"
#include "modeleentrees.h"
#include "vuetirage.h"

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

class FenetreJournal : public QWidget {
    Q_OBJECT
public:
    // Reads the folders of the contexte's session; reopens an entry in the
    // spread window and interprets it through `contexte`.
    FenetreJournal(std::unique_ptr<BaseJournal> base, ContexteTirage contexte, ActionsJournal actions,
                   QWidget *parent = nullptr);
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
    const ContexteTirage contexte_;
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
