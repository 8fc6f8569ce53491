/*
 * Draws the window's light controls and passes their input on. Forme outlines a shape with a
 * painter path; ImageCarte keeps a card picture plus a copy scaled to the screen's pixels;
 * Etiquette draws its text and hands presses, moves, releases, clicks and keys to the
 * std::function members the window sets on it. The first Etiquette built installs an accessibility
 * factory that gives labels, pictures and shapes their roles for screen readers. PeintLaCarte,
 * DosDeCarte and CurseurGlisser draw a card face, the card back and the carrying pointer.
 */
#include "controles.h"

#include "catalogue.h"
#include "feuilles.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

Forme::Forme(Contour contour, QWidget *parent) : QWidget(parent), contour_(contour)
{
    // Qt then sends mouse events to the widget beneath the shape, not to the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Forme::DefinitRemplissage(Remplissage remplissage, const QColor &remplissageCouleur, const QColor &fond)
{
    remplissage_ = remplissage;
    couleur_ = remplissageCouleur;
    fond_ = fond;
    update();
}

void Forme::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres inside the widget; without
    // it, half of the stroke would be clipped at the edges.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath chemin;
    if (contour_ == Contour::Ovale) {
        chemin.addEllipse(r);
    } else {
        // The corner radius is an eighth of the shorter side: a 80 by 120 shape gets a radius of
        // about 10.
        const double rayon = std::min(r.width(), r.height()) / 8;
        chemin.addRoundedRect(r, rayon, rayon);
    }
    switch (remplissage_) {
    case Remplissage::Plein: p.fillPath(chemin, couleur_); break;
    case Remplissage::Hachure:
        // The back colour goes down first, so the gaps in the hatch pattern show fond_ rather than
        // whatever lies under the widget.
        p.fillPath(chemin, fond_);
        p.fillPath(chemin, QBrush(couleur_, Qt::DiagCrossPattern));
        break;
    case Remplissage::Transparent: break;
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(chemin);
}

ImageCarte::ImageCarte(QWidget *parent) : QWidget(parent)
{
}

void ImageCarte::ChargeCarte(const QString &dossierProgramme, qint16 carte)
{
    // Returns early only when the same card is already shown. A card whose picture could not be
    // read is loaded again, and so is one whose picture is still empty.
    if (carte == carte_ && (carte == 0 || !image_.isNull()))
        return;
    carte_ = carte;
    image_ = QPixmap();
    // Dropping the scaled copy forces paintEvent to scale the new picture again.
    ajustee_ = QPixmap();
    if (carte != 0) {
        qint16 n = carte;
        image_ = ImageDuFichier(FichierImageLame(dossierProgramme, n), devicePixelRatioF());
    }
    update();
}

void ImageCarte::paintEvent(QPaintEvent *)
{
    if (carte_ == 0)
        return;
    QPainter p(this);
    // With no picture, PeintLaCarte is handed the empty pixmap and draws the plain face.
    if (image_.isNull()) {
        PeintLaCarte(p, QRectF(rect()), carte_, image_);
        return;
    }
    // Scaled smoothly once per size, to the screen's own pixels: a slot much
    // smaller than the picture keeps its lines instead of every third pixel.
    const qreal ratio = devicePixelRatioF();
    // For example, a 100 by 150 control at a ratio of 1.5 gives 150 by 225 device pixels.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The copy is scaled again only when the size or the pixel ratio has changed, not on every
    // repaint.
    if (ajustee_.size() != pixels || ajustee_.devicePixelRatio() != ratio) {
        ajustee_ = image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ajustee_.setDevicePixelRatio(ratio);
    }
    p.drawPixmap(QPointF(0, 0), ajustee_);
}

void ImageCarte::mousePressEvent(QMouseEvent *evenement)
{
    evenement->accept();
}

void ImageCarte::mouseDoubleClickEvent(QMouseEvent *evenement)
{
    evenement->accept();
}

namespace {

class EtiquetteAccessible : public QAccessibleWidget {
public:
    explicit EtiquetteAccessible(Etiquette *etiquette) : QAccessibleWidget(etiquette) {}

    QAccessible::Role role() const override
    {
        // Anything that can be pressed, whether a button or a card with SurPression, is reported
        // as a button before its text is looked at.
        if (Pressable())
            return QAccessible::Button;
        // A caption or a heading is read as its text.
        return etiquette()->Texte().isEmpty() ? QAccessibleWidget::role() : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        QString r = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && r.isEmpty())
            r = QString(etiquette()->Texte()).remove(QLatin1Char('&')).simplified();
        return r;
    }

    QAccessible::State state() const override
    {
        QAccessible::State r = QAccessibleWidget::state();
        if (etiquette()->Inactif())
            r.disabled = true;
        if (etiquette()->Muette())
            r.invisible = true;
        return r;
    }

    QStringList actionNames() const override
    {
        QStringList r = QAccessibleWidget::actionNames();
        if (Pressable())
            r.prepend(pressAction());
        return r;
    }

    void doAction(const QString &action) override
    {
        // SurPression takes precedence over SurClic. A pressable label that has neither set does
        // nothing, yet the action still counts as handled.
        if (action == pressAction() && Pressable()) {
            if (etiquette()->SurPression)
                etiquette()->SurPression();
            else if (etiquette()->SurClic)
                etiquette()->SurClic();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    Etiquette *etiquette() const { return static_cast<Etiquette *>(object()); }
    bool Pressable() const { return etiquette()->EstUnBouton() || etiquette()->SurPression; }
};

// A shape is drawing only: the card, caption or button it frames speaks
// for it. Told to a screen reader, it was a nameless filler more in every
// place of the window; hidden, the reader passes over it.
class FormeAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override
    {
        QAccessible::State r = QAccessibleWidget::state();
        r.invisible = true;
        return r;
    }
};

// Qt passes the name of the nearest class that has a meta-object. Etiquette declares Q_OBJECT, so
// it arrives under its own name. ImageCarte and Forme do not, so they arrive as "QWidget" and are
// told apart with dynamic_cast. Returning null leaves the object to Qt's other factories.
QAccessibleInterface *FabriqueAccessible(const QString &classe, QObject *objet)
{
    if (classe == QLatin1String("Etiquette"))
        if (auto *etiquette = qobject_cast<Etiquette *>(objet))
            return new EtiquetteAccessible(etiquette);
    // A card's picture is an image, named with its card and place.
    if (classe == QLatin1String("QWidget")) {
        if (auto *image = dynamic_cast<ImageCarte *>(objet))
            return new QAccessibleWidget(image, QAccessible::Graphic);
        if (auto *forme = dynamic_cast<Forme *>(objet))
            return new FormeAccessible(forme);
    }
    return nullptr;
}

}  // namespace

namespace {

void InstalleFabriqueAccessible()
{
    // A function-local static is set up only once, so the factory is installed once however many
    // labels are built.
    static const bool fabrique = (QAccessible::installFactory(FabriqueAccessible), true);
    Q_UNUSED(fabrique);
}

}  // namespace

Etiquette::Etiquette(QWidget *parent) : QWidget(parent)
{
    InstalleFabriqueAccessible();
}

void Etiquette::DefinitTexte(const QString &texte)
{
    texte_ = texte;
    update();
}

void Etiquette::DefinitCouleurs(const QColor &texte, const QColor &fond)
{
    couleurTexte_ = texte;
    couleurFond_ = fond;
    update();
}

void Etiquette::DefinitOpaque(bool opaque)
{
    opaque_ = opaque;
    update();
}

int Etiquette::RetourALaLigne() const
{
    // A word wider than the label (a name without spaces) is broken where it
    // must; centred whole, it would be cut on both sides.
    const QFontMetrics mesure(font());
    // The text is split at runs of whitespace; if any one word is wider than the label, the whole
    // text wraps at any character.
    const auto mots = texte_.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &mot : mots)
        if (mesure.horizontalAdvance(mot) > width())
            return Qt::TextWrapAnywhere;
    return Qt::TextWordWrap;
}

int Etiquette::HauteurDuTexte() const
{
    if (texte_.isEmpty())
        return 0;
    // Measures with the same alignment, wrap mode and mnemonic flags that paintEvent uses when
    // wrapping is on, so the height matches the drawn text. The box is 100000 pixels tall so the
    // height is never capped, and its width is at least 1 so a label not yet laid out still gets a
    // height.
    return QFontMetrics(font())
        .boundingRect(QRect(0, 0, std::max(1, width()), 100000),
                      Qt::AlignHCenter | RetourALaLigne() | Qt::TextShowMnemonic, texte_)
        .height();
}

void Etiquette::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (opaque_)
        p.fillRect(rect(), couleurFond_);
    if (hasFocus()) {
        // The keyboard mark: yellow dashes over black, seen on the dark
        // background, on the hatched backs and on the pictures alike.
        const QRect r = rect().adjusted(2, 2, -3, -3);
        p.setPen(QPen(Qt::black, 3));
        // The solid black line underneath shows through the gaps of the yellow dashes drawn over
        // it.
        p.drawRect(r);
        QPen tirets(Qt::yellow, 3, Qt::DashLine);
        p.setPen(tirets);
        p.drawRect(r);
    }
    if (texte_.isEmpty())
        return;
    p.setPen(couleurTexte_);
    p.setFont(font());
    int drapeaux = Qt::AlignHCenter | Qt::TextShowMnemonic;
    // Without wrapping, the text stays on one line, centred vertically.
    drapeaux |= retour_ ? (Qt::AlignTop | RetourALaLigne()) : Qt::AlignVCenter;
    p.drawText(rect(), drapeaux, texte_);
}

void Etiquette::keyPressEvent(QKeyEvent *evenement)
{
    // Keys typed with Alt or Ctrl are always ignored, so they reach the parent and its shortcuts
    // even when SurTouche would have taken them.
    const bool commande = evenement->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    if (!commande && SurTouche && SurTouche(evenement->key())) {
        evenement->accept();
        return;
    }
    evenement->ignore();
}

void Etiquette::focusInEvent(QFocusEvent *evenement)
{
    QWidget::focusInEvent(evenement);
    // Repaints so the focus mark appears or goes away.
    update();
}

void Etiquette::focusOutEvent(QFocusEvent *evenement)
{
    QWidget::focusOutEvent(evenement);
    update();
}

void Etiquette::mousePressEvent(QMouseEvent *evenement)
{
    evenement->accept();
    if (evenement->button() != Qt::LeftButton)
        return;
    // Only a left press arms appuye_, so moves and releases are reported only during a left-button
    // drag that began on this label.
    appuye_ = true;
    if (SurAppui)
        SurAppui(evenement->position().toPoint());
}

void Etiquette::mouseMoveEvent(QMouseEvent *evenement)
{
    evenement->accept();
    if (appuye_ && SurDeplacement)
        SurDeplacement(evenement->position().toPoint());
}

void Etiquette::mouseReleaseEvent(QMouseEvent *evenement)
{
    evenement->accept();
    if (evenement->button() != Qt::LeftButton || !appuye_)
        return;
    appuye_ = false;
    const QPoint point = evenement->position().toPoint();
    // SurRelache is called first and wherever the release happens. SurClic follows only when the
    // release is still inside the label, which lets a drag end outside without clicking.
    if (SurRelache)
        SurRelache(point);
    if (rect().contains(point) && SurClic)
        SurClic();
}

void Etiquette::mouseDoubleClickEvent(QMouseEvent *evenement)
{
    // The second press of a double-click is a press like any other.
    mousePressEvent(evenement);
}

namespace {

QColor Creme()
{
    return QColor(0xF4, 0xEB, 0xD0);
}

}  // namespace

void PeintLaCarte(QPainter &peintre, const QRectF &rectangle, qint16 carte, const QPixmap &image)
{
    if (!image.isNull()) {
        // save and restore give the caller's painter back with its state unchanged. The picture is
        // stretched to the rectangle whatever its own aspect ratio.
        peintre.save();
        peintre.setRenderHint(QPainter::SmoothPixmapTransform);
        peintre.drawPixmap(rectangle, image, QRectF(image.rect()));
        peintre.restore();
        return;
    }
    // No picture: a plain face with the card's numeral, number and name.
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillRect(rectangle, Creme());
    // A pen of width 0 is cosmetic, always one pixel wide. The rectangle is shrunk by 1 so the
    // right and bottom lines fall inside it.
    peintre.setPen(QPen(Qt::black, 0));
    peintre.drawRect(rectangle.adjusted(0, 0, -1, -1));
    if (carte >= 1 && carte <= kNombreLames) {
        // The catalogue is indexed directly by the card number, which the range check keeps
        // between 1 and kNombreLames.
        const auto &fiche = CatalogueLames()[static_cast<std::size_t>(carte)];
        QFont police(QStringLiteral("Arial"));
        // The font is a ninth of the card's width, and never below 6 pixels: a card 90 wide gets
        // 10-pixel text.
        police.setPixelSize(std::max(6, static_cast<int>(rectangle.width() / 9)));
        police.setBold(true);
        peintre.setFont(police);
        const QRectF haut(rectangle.left(), rectangle.top(), rectangle.width(), rectangle.height() / 5);
        const QRectF bas(rectangle.left(), rectangle.bottom() - rectangle.height() / 4, rectangle.width(),
                         rectangle.height() / 4);
        // The numeral goes in the top fifth, the number in the middle of the whole card, and the
        // name, wrapped, in the bottom quarter.
        peintre.drawText(haut, Qt::AlignCenter, fiche.ChiffreRomain.trimmed());
        peintre.drawText(rectangle, Qt::AlignCenter, QString::number(carte));
        peintre.drawText(bas, Qt::AlignCenter | Qt::TextWordWrap, fiche.Nom.trimmed());
    }
    peintre.restore();
}

QPixmap DosDeCarte(QSize taille)
{
    QPixmap dos(taille);
    // Starting transparent leaves the corners outside the rounded outline clear.
    dos.fill(Qt::transparent);
    QPainter p(&dos);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(dos.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double rayon = std::min(r.width(), r.height()) / 10;
    QPainterPath contour;
    contour.addRoundedRect(r, rayon, rayon);
    p.fillPath(contour, Creme());
    p.setClipPath(contour);

    // A lattice of red lozenges with a blue dot at each crossing.
    const QRectF champ = r.adjusted(r.width() / 8, r.width() / 8, -r.width() / 8, -r.width() / 8);
    const QColor rouge(0xB0, 0x20, 0x20);
    const QColor bleu(0x20, 0x40, 0xA0);
    // Four lattice steps fit across the field, and never fewer than 3 pixels each. A 60-pixel
    // field gives a step of 15, a red pen of 2.5 and dots of radius 3.
    const double pas = std::max(3.0, champ.width() / 4);
    p.save();
    p.setClipRect(champ, Qt::IntersectClip);
    p.fillRect(champ, QColor(0xE8, 0xD8, 0xB0));
    p.setPen(QPen(rouge, std::max(1.0, pas / 6)));
    // The start runs from one field height to the left to one field height past the right, so the
    // slanted lines cover every corner of the field. Each pass draws two lines of opposite slope,
    // and these cross into lozenges.
    for (double x = champ.left() - champ.height(); x < champ.right() + champ.height(); x += pas) {
        p.drawLine(QPointF(x, champ.top()), QPointF(x + champ.height(), champ.bottom()));
        p.drawLine(QPointF(x, champ.bottom()), QPointF(x + champ.height(), champ.top()));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(bleu);
    const double point = std::max(1.0, pas / 5);
    // Dot rows are half a step apart, and every other row is shifted by half a step. With a step
    // of 15, the row 7.5 below the top starts 7.5 in from the left.
    for (double y = champ.top(); y <= champ.bottom() + pas; y += pas / 2)
        for (double x = champ.left() + (static_cast<int>((y - champ.top()) / (pas / 2)) % 2 ? pas / 2 : 0);
             x <= champ.right() + pas; x += pas)
            p.drawEllipse(QPointF(x, y), point, point);
    p.restore();
    p.setPen(QPen(bleu, std::max(1.0, r.width() / 30)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(champ);
    // Clipping is turned off before the outer outline is drawn, so the clip path does not cut its
    // stroke.
    p.setClipping(false);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(contour);
    return dos;
}

QCursor CurseurGlisser()
{
    const QPixmap dos = DosDeCarte(QSize(16, 30));
    QPixmap curseur(32, 32);
    curseur.fill(Qt::transparent);
    QPainter p(&curseur);
    // The 16 by 30 back sits at (8, 1), which centres it on the hotspot at (16, 16) of the 32 by
    // 32 pointer.
    p.drawPixmap(8, 1, dos);
    return QCursor(curseur, 16, 16);
}
