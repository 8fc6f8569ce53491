// Small window parts that every window of the program shares.
#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QFont;
class QLabel;
class QWindow;

// The windows' "MS Sans Serif", with Arial and its metric twin after it.
QFont PoliceSansSerif(double points, bool gras);

// A label in Arial of the given size and weight, in the given colour.
QLabel *EtiquetteArial(QWidget *parent, const char *nom, double points, bool gras, const QColor &couleur);

// Maximises a window. Where no window manager maximises windows (a bare X
// server), it still covers the screen it is on.
void Maximise(QWidget *fenetre);

// Centres a window on its screen; "Erreur Routine CentreFeuille du Tarot"
// when there is no window or no screen to centre it on.
void CentreFeuille(QWidget *feuille);

// The picture of a file, or a null picture when the file is missing or is not
// a picture. Pictures read once are kept while their file stays the same.
// On a screen of device pixel ratio above 1 the file's double-size twin is
// read when there is one (see LitImageLame): use deviceIndependentSize(),
// not size(), for the room the picture takes.
QPixmap ImageDuFichier(const QString &chemin);
QPixmap ImageDuFichier(const QString &chemin, qreal ratio);
// A picture scaled smoothly to `hauteur` pixels of the screen's logical
// height, whatever its device pixel ratio: a double-size picture keeps its
// fine pixels instead of showing at half the height asked for.
QPixmap ALaHauteur(const QPixmap &image, int hauteur);

// The hourglass pointer for the life of the object.
class Sablier {
public:
    Sablier();
    ~Sablier();
    Sablier(const Sablier &) = delete;
    Sablier &operator=(const Sablier &) = delete;
};

// The free text a control carries for the others (a picture path, a card
// number), as a property named "Tag".
QString Tag(const QObject *controle);
void DefinitTag(QObject *controle, const QString &texte);

// Calls `action` on a double-click of `cible` (for a scroll area, give its
// viewport). The double-click goes no further.
void SurDoubleClic(QWidget *cible, std::function<void()> action);

// A message box or one of the standard dialogs (file, print…).
bool EstDialogueStandard(QWindow *fenetre);

// Tells when a window becomes the active window of the program coming from
// another window of the program. Coming back from another application does
// not count, nor does closing a message box or a standard dialog (whichever
// window asked for it), nor a menu or a tool tip.
class SuiviActivation : public QObject {
    Q_OBJECT
public:
    explicit SuiviActivation(QWidget *fenetre);

    // Forgets where the focus came from: the next activation counts only
    // if it comes from another window of the program after this call.
    void Oublie() { depuisLeProgramme_ = false; }

public Q_SLOTS:
    // Connected to the application's focus-window change; tests call it to
    // play another application taking the focus (nullptr).
    void FenetreActiveChangee(QWindow *fenetre);

Q_SIGNALS:
    void ActiveDepuisLeProgramme();

private:
    QPointer<QWidget> fenetre_;
    QPointer<QWindow> derniere_;
    bool depuisLeProgramme_ = false;
    bool dernierEtaitUnDialogue_ = false;
};

// A window's own background, painted by itself so that its colour does not
// reach the controls through the palette. It follows the main window's
// colour as the colour file stores it; with no colour file it is the main
// window's design background, the desktop's window colour.
class FondDeFenetre : public QWidget {
public:
    explicit FondDeFenetre(QWidget *parent = nullptr);

    QColor Couleur() const { return couleur_; }
    // Takes the colour file's main-window colour (CouleurCentraleDuFichier),
    // when there is one and it differs from the one painted.
    void SuitCouleurCentrale(const QColor &couleur);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor couleur_;
};
