/*
 * Lays out and draws the statistics view. DisposeStatistiques turns a Statistiques into a
 * top-to-bottom list of zones: section titles, and lines that each carry a bar length relative to
 * a reference count and a filter narrowing the window's filter to the entries counted. The widget
 * rebuilds the zones on every Definit and resize, so the layout follows its width. paintEvent only
 * draws the zones, and mousePressEvent emits the filter of the barred line clicked, so drawing and
 * clicking share one geometry. The accessible description gives the same zones as text.
 */
#include "vuestatistiques.h"

#include "catalogue.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// How many lines the all-time section shows; kRecentes does the same for each window.
constexpr std::size_t kPlusTirees = 10;
constexpr std::size_t kRecentes = 5;

QString Position(GenreEntree genre, int position)
{
    if (genre == GenreEntree::Roue)
        return QStringLiteral("Maison %1").arg(ChiffreRomainMaison(position + 1));
    return position == 0 ? QStringLiteral("1ère carte") : QStringLiteral("%1e carte").arg(position + 1);
}

}  // namespace

std::vector<ZoneStatistique> DisposeStatistiques(const Statistiques &s, const Filtre &filtre, const QDate &aujourdhui,
                                                 double largeur, double hauteurLigne)
{
    std::vector<ZoneStatistique> zones;
    double y = 0;
    // Each title takes 1.6 line heights: 0.4 of space above it, then its own line plus 0.2 below.
    auto titre = [&](const QString &texte) {
        y += hauteurLigne * 0.4;
        zones.push_back({QRectF(0, y, largeur, hauteurLigne), texte, -1, 0, {}, true});
        y += hauteurLigne * 1.2;
    };
    auto ligne = [&](const QString &texte, int nombre, int plus, const Filtre &f) {
        // The bar is the count over the reference: 7 out of 10 gives 0.7. A zero reference gives a
        // 0 bar, which still marks the line as clickable.
        zones.push_back({QRectF(0, y, largeur, hauteurLigne), texte, plus > 0 ? static_cast<double>(nombre) / plus : 0,
                         nombre, f, false});
        y += hauteurLigne * 1.15;
    };
    auto cartes = [&](const std::vector<CompteCarte> &comptes, std::size_t combien, QDate du) {
        // The counts come ranked with the most drawn first, so the front holds the section's
        // largest count.
        const int plus = comptes.empty() ? 0 : comptes.front().nombre;
        // The placeholder line has a bar of -1, so it is neither drawn with a bar nor clickable.
        if (comptes.empty())
            zones.push_back({QRectF(0, y, largeur, hauteurLigne), QStringLiteral("Aucune lame"), -1, 0, {}, false}),
                y += hauteurLigne * 1.15;
        for (std::size_t i = 0; i < std::min(combien, comptes.size()); ++i) {
            Filtre f = filtre;
            f.carte = comptes[i].carte;
            // The counts cover every position, so a position narrowing from the window's filter
            // would hide entries that were counted.
            f.position.reset();
            // For a dated section, the line's filter covers both the section's window and the
            // window's filter. du is the later of the two starts, and au is the earlier of the
            // filter's end and today.
            if (du.isValid()) {
                f.du = std::max(du, filtre.du.isValid() ? filtre.du : du);
                f.au = filtre.au.isValid() ? std::min(filtre.au, aujourdhui) : aujourdhui;
            }
            ligne(LibelleLame(comptes[i].carte), comptes[i].nombre, plus, f);
        }
    };

    titre(QStringLiteral("Les lames les plus tirées (%1 entrées)").arg(s.entrees));
    cartes(s.plusTirees, kPlusTirees, {});
    titre(QStringLiteral("Celles qui reviennent ces 30 derniers jours"));
    cartes(s.trenteJours, kRecentes, aujourdhui.addDays(-29));
    titre(QStringLiteral("Celles qui reviennent ces 90 derniers jours"));
    cartes(s.quatreVingtDixJours, kRecentes, aujourdhui.addDays(-89));

    for (const GenreEntree genre : {GenreEntree::Croix, GenreEntree::Roue}) {
        bool premier = true;
        // The largest count across all positions of the kind, so the bars compare between places.
        int plus = 0;
        for (const ComptePosition &p : s.parPosition)
            if (p.genre == genre)
                plus = std::max(plus, p.nombre);
        // parPosition comes ordered by position with the most drawn first, so the first row seen
        // for each position is that position's top card.
        int derniere = -1;
        for (const ComptePosition &p : s.parPosition) {
            // The list comes by position, most drawn first: the first of each.
            if (p.genre != genre || p.position == derniere)
                continue;
            derniere = p.position;
            // A title appears only if the kind has at least one row, so a kind never drawn gets no
            // section.
            if (premier)
                titre(genre == GenreEntree::Croix
                          ? QStringLiteral("La lame la plus fréquente à chaque place de la croix")
                          : QStringLiteral("La lame la plus fréquente dans chaque maison"));
            premier = false;
            Filtre f = filtre;
            f.genre = genre;
            f.carte = p.carte;
            f.position = p.position;
            ligne(Position(genre, p.position) + QStringLiteral(" : ") + LibelleLame(p.carte), p.nombre, plus, f);
        }
    }

    int suites = 0;
    for (const auto &[issue, n] : s.issues)
        suites += n;
    titre(QStringLiteral("Ce qui s'est passé (%1 suites)").arg(suites));
    for (const auto &[issue, n] : s.issues) {
        Filtre f = filtre;
        f.issue = issue;
        // Percentages are rounded one by one, so they need not add up to 100: three outcomes with
        // one follow-up each show 33 % apiece.
        const int pourcent = suites > 0 ? static_cast<int>(std::lround(100.0 * n / suites)) : 0;
        // These bars compare each outcome with the total of follow-ups, not with the largest
        // outcome.
        ligne(LibelleIssue(issue) + QStringLiteral(" : %1 %").arg(pourcent), n, suites, f);
    }
    return zones;
}

VueStatistiques::VueStatistiques(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VueStatistiques"));
    setAccessibleName(QStringLiteral("Statistiques du journal"));
    setMinimumWidth(420);
}

void VueStatistiques::Definit(const Statistiques &s, const Filtre &filtre, const QDate &aujourdhui)
{
    statistiques_ = s;
    filtre_ = filtre;
    aujourdhui_ = aujourdhui;
    Dispose();
}

void VueStatistiques::Dispose()
{
    zones_ = DisposeStatistiques(statistiques_, filtre_, aujourdhui_, width(), fontMetrics().height() * 1.3);
    QStringList description;
    for (const ZoneStatistique &z : zones_)
        description << (z.titre || z.barre < 0 ? z.texte : z.texte + QStringLiteral(" : %1").arg(z.nombre));
    setAccessibleDescription(description.join(QLatin1Char('\n')));
    // The minimum height reaches just past the last zone, so a surrounding scroll area can show
    // every line.
    setMinimumHeight(zones_.empty() ? 0 : static_cast<int>(zones_.back().rectangle.bottom()) + 8);
    update();
}

QSize VueStatistiques::sizeHint() const
{
    return {560, minimumHeight()};
}

void VueStatistiques::resizeEvent(QResizeEvent *evenement)
{
    QWidget::resizeEvent(evenement);
    Dispose();
}

void VueStatistiques::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QColor barre = palette().highlight().color();
    QFont gras = font();
    gras.setBold(true);
    for (const ZoneStatistique &z : zones_) {
        if (z.titre) {
            p.setFont(gras);
            p.setPen(palette().text().color());
            p.drawText(z.rectangle.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, z.texte);
            p.setFont(font());
            continue;
        }
        // The label on the left half, the bar and its count on the right.
        const QRectF libelle(z.rectangle.left() + 12, z.rectangle.top(), z.rectangle.width() * 0.5 - 12,
                             z.rectangle.height());
        p.setPen(palette().text().color());
        p.drawText(libelle, Qt::AlignVCenter | Qt::AlignLeft, z.texte);
        if (z.barre < 0)
            continue;
        const double debut = z.rectangle.width() * 0.5;
        // The right half holds the bar, minus 50 pixels kept for its count. The bar is at least 1
        // pixel wide, so a zero count still shows a mark.
        const double place = z.rectangle.width() * 0.5 - 50;
        const QRectF plein(debut, z.rectangle.top() + 3, std::max(1.0, place * z.barre), z.rectangle.height() - 6);
        p.fillRect(plein, barre);
        p.drawText(QRectF(plein.right() + 6, z.rectangle.top(), 44, z.rectangle.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, QString::number(z.nombre));
    }
}

void VueStatistiques::mousePressEvent(QMouseEvent *evenement)
{
    // Only barred lines other than titles respond; the first zone containing the point wins.
    for (const ZoneStatistique &z : zones_)
        if (!z.titre && z.barre >= 0 && z.rectangle.contains(evenement->position())) {
            emit FiltreChoisi(z.filtre);
            return;
        }
}
