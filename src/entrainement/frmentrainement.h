// The training session window: ten questions one at a time, answered with
// the mouse or the keys 1 to 4, each answer checked and explained, then the
// score and the cards to review.
#pragma once

#include "fichierentraine.h"
#include "seance.h"

#include <QDate>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class FondDeFenetre;
struct Session;
class QBoxLayout;
class QLabel;
class QListWidget;
class QStackedWidget;

// The size wanted, within nine tenths of the screen the window opens on.
QSize TailleFenetre(const QWidget *fenetre, QSize voulue);

// Today, as the training sees it; tests move it.
std::function<QDate()> &HorlogeEntrainement();

// One answer: a name, a picture or a reading, with its key number. Enter
// answers it as a click does; with the keyboard it wears a thick frame.
class BoutonReponse : public QPushButton {
    Q_OBJECT
public:
    explicit BoutonReponse(int numero, QWidget *parent = nullptr);
    void Montre(const QString &texte, const QPixmap &image, const QString &nomAccessible);
    QLabel *Texte = nullptr;
    QLabel *Image = nullptr;
    static constexpr int kCadreFocus = 4;

protected:
    void paintEvent(QPaintEvent *evenement) override;
};

class FrmEntrainement : public QWidget {
    Q_OBJECT
public:
    // Reads the program folder (texts and pictures), the documents folder
    // (ENTRAINE.FIC, its log and settings) and sets CouleurCentrale from the
    // colour file.
    explicit FrmEntrainement(Session &session, QWidget *parent = nullptr);
    ~FrmEntrainement() override;

    // Reads the progress, prepares the questions and shows the first one:
    // the items due, then new ones; with `enAvance`, items not yet due too.
    void Commence(bool enAvance = false);
    // The answer of that index to the question shown (nothing once it has
    // one), then the next question.
    void Repond(int choix);
    void Suivante();
    void CouleurDeFond();

    const Seance *SeanceEnCours() const { return seance_.get(); }
    bool ProgresGarde() const { return garde_; }
    QColor CouleurFond() const;

    QStackedWidget *Pages = nullptr;
    QLabel *LabProgression = nullptr;
    QLabel *LabEnonce = nullptr;
    QLabel *ImgQuestion = nullptr;
    QLabel *LabIndice = nullptr;
    std::array<BoutonReponse *, 4> CmdReponse{};
    QLabel *LabResultat = nullptr;
    QLabel *LabPourquoi = nullptr;
    QPushButton *CmdLecon = nullptr;
    QPushButton *CmdSuivante = nullptr;
    QLabel *LabScore = nullptr;
    QListWidget *LstARevoir = nullptr;
    QPushButton *CmdNouvelle = nullptr;
    QPushButton *CmdEnAvance = nullptr;
    QPushButton *CmdFermer = nullptr;

Q_SIGNALS:
    // "Voir la leçon": the main window shows that card.
    void LeconDemandee(qint16 carte);

protected:
    void keyPressEvent(QKeyEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;

private:
    void Construit();
    void MontreQuestion();
    void MontreFin();
    void AjusteImages();
    void Enregistre();

    Session &session_;
    FondDeFenetre *fond_ = nullptr;
    QBoxLayout *reponses_ = nullptr;
    std::unique_ptr<Seance> seance_;
    ReglagesEntrainement reglages_;
    QElapsedTimer chrono_;
    int aMettreAJour_ = 0;  // answers logged since ENTRAINE.FIC was last brought up to date
    bool garde_ = true;
};

// The main window's training menu: one session window at a time, whose
// lesson button calls `montreLecon`, and the progress window.
void OuvreEntrainement(QWidget *parent, Session &session, std::function<void(qint16 carte)> montreLecon);
void OuvreProgres(QWidget *parent, Session &session);
