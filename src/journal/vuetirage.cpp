/*
 * Draws an entry's cards in the layout of its kind and maps clicks back to the cards. Definit
 * stores the kind and the cards, adding the synthesis card to a four-card cross. Places works out
 * each card's rectangle from the widget's present size. paintEvent and mousePressEvent both call
 * Places, so what is drawn and what is clicked always agree.
 */
#include "vuetirage.h"

#include "casestirage.h"
#include "catalogue.h"
#include "dessintirage.h"
#include "modeleentrees.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

VueTirage::VueTirage(QString dossierProgramme, QWidget *parent)
    : QWidget(parent), dossierProgramme_(std::move(dossierProgramme))
{
    setObjectName(QStringLiteral("DessinTirage"));
    setAccessibleName(QStringLiteral("Tirage tel qu'il a été posé"));
    setMinimumSize(240, 180);
    setCursor(Qt::PointingHandCursor);
}

void VueTirage::Definit(GenreEntree genre, const std::vector<qint16> &cartes)
{
    genre_ = genre;
    cartes_ = cartes;
    // Only a cross of exactly four cards gains a synthesis card; any other cross keeps its cards
    // as they are.
    if (genre == GenreEntree::Croix && cartes_.size() == 4)
        cartes_.push_back(CarteSynthese(cartes_[0], cartes_[1], cartes_[2], cartes_[3]));
    setAccessibleDescription(NomsDesCartes(cartes_));
    update();
}

std::vector<std::pair<qint16, QRectF>> VueTirage::Places() const
{
    std::vector<std::pair<qint16, QRectF>> r;
    const double l = width(), h = height();
    auto carte = [&](std::size_t i, QPointF centre, double hauteur) {
        // A missing or out-of-range card gets no rectangle, so it is neither drawn nor clickable.
        if (i < cartes_.size() && cartes_[i] >= 1 && cartes_[i] <= kNombreLames) {
            const double largeur = hauteur * kProportionCarte;
            r.emplace_back(cartes_[i], QRectF(centre.x() - largeur / 2, centre.y() - hauteur / 2, largeur, hauteur));
        }
    };
    if (genre_ == GenreEntree::Croix && cartes_.size() == 5) {
        // Left, right, top, bottom, and the synthesis in the middle.
        const double hc = std::min(h / 3.2, l / 3.2 / kProportionCarte * 1.0);
        const double dx = hc * kProportionCarte * 1.25, dy = hc * 1.05;
        const QPointF m(l / 2, h / 2);
        const QPointF centres[5] = {m - QPointF(dx, 0), m + QPointF(dx, 0), m - QPointF(0, dy), m + QPointF(0, dy), m};
        for (std::size_t i = 0; i < 5; ++i)
            carte(i, centres[i], hc);
    } else if (genre_ == GenreEntree::Roue) {
        // House 1 on the left, the others anticlockwise, as on the wheel.
        const double rayon = std::min(l, h) * 0.38;
        const double hc = rayon * 0.42;
        for (std::size_t i = 0; i < cartes_.size() && i < 12; ++i) {
            // The angle starts at π, on the left, and grows by 30° per house. y is subtracted
            // because screen y grows downward, so houses run anticlockwise: house 4 (i = 3, at
            // 3π/2) lands at the bottom.
            const double angle = std::numbers::pi + static_cast<double>(i) * std::numbers::pi / 6;
            carte(i, QPointF(l / 2 + rayon * std::cos(angle), h / 2 - rayon * std::sin(angle)), hc);
        }
    } else {
        // A row's card height is the smaller of 80 % of the height and a width share: three cards
        // in 600 pixels get 200 pixels each, less a tenth for gaps.
        const double hc = std::min(h * 0.8, l / std::max<std::size_t>(1, cartes_.size()) / kProportionCarte * 0.9);
        const double pas = hc * kProportionCarte * 1.1;
        // The row is centred: the first centre sits (n − 1) / 2 steps left of the middle.
        const double debut = l / 2 - pas * (static_cast<double>(cartes_.size()) - 1) / 2;
        for (std::size_t i = 0; i < cartes_.size(); ++i)
            carte(i, QPointF(debut + pas * static_cast<double>(i), h / 2), hc);
    }
    return r;
}

void VueTirage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto &[carte, rect] : Places()) {
        // The height is truncated to whole pixels, and the picture is made at the screen's pixel
        // ratio.
        const QPixmap image =
            ImageDeLame(dossierProgramme_, carte, static_cast<int>(rect.height()), devicePixelRatioF());
        if (!image.isNull())
            p.drawPixmap(rect.toRect(), image);
        // The outline is drawn even when no picture could be read.
        p.drawRect(rect);
    }
}

void VueTirage::mousePressEvent(QMouseEvent *evenement)
{
    for (const auto &[carte, rect] : Places())
        if (rect.contains(evenement->position())) {
            emit LameCliquee(carte);
            return;
        }
}
