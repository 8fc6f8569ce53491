// The light controls of the spread window: shapes, stretched pictures and
// labels that draw themselves, plus the card pictures and the card back.
#pragma once

#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

// A rounded rectangle or an oval with a black outline: a solid fill, a
// diagonal cross-hatch over a back colour, or no fill. Mouse events pass
// through it to the window, as they would through a drawn shape.
class Forme : public QWidget {
public:
    enum class Contour { RectangleArrondi, Ovale };
    enum class Remplissage { Plein, Hachure, Transparent };

    explicit Forme(Contour contour, QWidget *parent = nullptr);

    void DefinitRemplissage(Remplissage remplissage, const QColor &remplissageCouleur, const QColor &fond);
    Remplissage remplissage() const { return remplissage_; }
    QColor CouleurRemplissage() const { return couleur_; }
    QColor CouleurFond() const { return fond_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Contour contour_;
    Remplissage remplissage_ = Remplissage::Plein;
    QColor couleur_ = Qt::white;
    QColor fond_ = Qt::white;
};

// A picture stretched to the control's size. A card whose picture file is
// missing or unreadable is drawn as a plain face with its number and name.
class ImageCarte : public QWidget {
public:
    explicit ImageCarte(QWidget *parent = nullptr);

    // Loads the picture of a card (0 clears it).
    // Card `carte`'s picture in `dossierProgramme`; 0: none.
    void ChargeCarte(const QString &dossierProgramme, qint16 carte);
    void Efface() { ChargeCarte({}, 0); }
    qint16 Carte() const { return carte_; }
    // True when the card's picture file could be read.
    bool ImageTrouvee() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override;
    // A picture keeps the mouse: a press on it is not a press on the window.
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseDoubleClickEvent(QMouseEvent *evenement) override;

private:
    qint16 carte_ = 0;
    QPixmap image_;
    QPixmap ajustee_;  // image_ scaled to the control's pixels
};

// A label that draws its own text (an "&" underlines the next letter),
// opaque or transparent, and that keeps the mouse for itself.
class Etiquette : public QWidget {
    Q_OBJECT
public:
    explicit Etiquette(QWidget *parent = nullptr);

    void DefinitTexte(const QString &texte);
    QString Texte() const { return texte_; }
    void DefinitCouleurs(const QColor &texte, const QColor &fond);
    QColor CouleurTexte() const { return couleurTexte_; }
    QColor CouleurFond() const { return couleurFond_; }
    void DefinitOpaque(bool opaque);
    bool Opaque() const { return opaque_; }
    void DefinitRetourALaLigne(bool oui)
    {
        retour_ = oui;
        update();
    }
    // The height the text needs at the present width, wrapped at words.
    int HauteurDuTexte() const;

    // What a press, a move, a release and a click do (positions in pixels
    // within the label). A click is a press and a release inside the label.
    std::function<void(QPoint)> SurAppui;
    std::function<void(QPoint)> SurDeplacement;
    std::function<void(QPoint)> SurRelache;
    std::function<void()> SurClic;
    // A key pressed while the label has the focus (without Alt or Ctrl);
    // true when it was used. Other keys go on to the window.
    std::function<bool(int touche)> SurTouche;

    // A label that stands for a button: a screen reader meets a push
    // button, whose press action is a click.
    void DefinitBouton(bool oui) { bouton_ = oui; }
    bool EstUnBouton() const { return bouton_; }
    // A caption written over a button that already bears its name: a
    // screen reader passes over it rather than say the name twice.
    void DefinitMuette(bool oui) { muette_ = oui; }
    bool Muette() const { return muette_; }
    // What the press action of a screen reader does, for a label that is no
    // button but can be pressed (a card of the deck): it is met as a push
    // button too.
    std::function<void()> SurPression;
    // A button drawn as inactive: it keeps its look and its command, and a
    // screen reader hears it is disabled.
    void DefinitInactif(bool oui) { inactif_ = oui; }
    bool Inactif() const { return inactif_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void focusInEvent(QFocusEvent *evenement) override;
    void focusOutEvent(QFocusEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseMoveEvent(QMouseEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void mouseDoubleClickEvent(QMouseEvent *evenement) override;

private:
    QString texte_;
    QColor couleurTexte_ = Qt::black;
    QColor couleurFond_ = Qt::white;
    bool opaque_ = true;
    bool retour_ = false;
    int RetourALaLigne() const;
    bool appuye_ = false;
    bool bouton_ = false;
    bool muette_ = false;
    bool inactif_ = false;
};

// Draws a card picture stretched into a rectangle, or the plain face.
void PeintLaCarte(QPainter &peintre, const QRectF &rectangle, qint16 carte, const QPixmap &image);
// The back of a card: a red and blue pattern on cream.
QPixmap DosDeCarte(QSize taille);
// The pointer while a card is carried: a small card seen from the back.
QCursor CurseurGlisser();
