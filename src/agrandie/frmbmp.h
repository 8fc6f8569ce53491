// The enlarged card window: one card picture fitted into a small window of
// fixed size.
#pragma once

#include <QPixmap>
#include <QWidget>

class FrmBMP : public QWidget {
    Q_OBJECT
public:
    // The window, created hidden at its initial place on first use. It keeps
    // `imageAgrandieOuverte` true while it shows a picture, false once closed.
    static FrmBMP &Fenetre(bool &imageAgrandieOuverte);
    // The window if it exists, else nullptr.
    static FrmBMP *Existante();

    // Shows the picture file `chemin`. An empty path keeps the picture shown
    // (the window only takes its size again); a file that cannot be read
    // leaves the window blank.
    void AfficheImageAgrandie(const QString &chemin);

    // The picture painted (null when blank).
    const QPixmap &Image() const { return image_; }

    // Height in twips and width-to-height ratio of the window's inside,
    // the proportion of the card pictures.
    static constexpr double kHauteurTwips = 4200;
    static constexpr float kRapport = 0.4984985f;
    // That size in pixels. It is the inside that keeps it: the frame a
    // window manager adds is known only some time after the window is
    // shown, and a picture of the card's proportion then fills the inside.
    // A title wider than that (`largeurTitre`, title bar buttons included)
    // makes the window larger in the same proportion, so that the window
    // manager does not cut the card's name; never higher than `hauteurMax`.
    static QSize TailleFixe(int largeurTitre = 0, int hauteurMax = 1 << 20);
    // The size for the title shown, on the screen the window is on.
    QSize TailleVoulue() const;

protected:
    void paintEvent(QPaintEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
    void mouseDoubleClickEvent(QMouseEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void changeEvent(QEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    FrmBMP();
    ~FrmBMP() override;
    void PrevoitRetaille();
    bool occupe_ = false;
    bool retaillePrevue_ = false;
    bool *ouverte_ = nullptr;
    QPixmap image_;
};
