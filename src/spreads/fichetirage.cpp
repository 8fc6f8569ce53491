/*
 * Builds and reads fixed-width records: a 50-character name column, then one numeral token ending
 * in "-" per card, the whole 128 characters. JetonsDeFiche splits them back for the list, the
 * tooltip and the card views. The byte helpers treat a file as back-to-back 128-byte records and
 * ignore a partial tail.
 */
#include "fichetirage.h"

#include "catalogue.h"
#include "texte1252.h"

#include <algorithm>

QString JetonDeCarte(qint16 carte)
{
    // Outside 1..kNombreLames, 0 for instance, the token is "?-".
    if (carte < 1 || carte > kNombreLames)
        return QStringLiteral("?-");
    return CatalogueLames()[static_cast<std::size_t>(carte)].ChiffreRomain.trimmed() + QLatin1Char('-');
}

QString ConstruitFiche(const QString &nom, const std::array<qint16, 12> &cases, int nombre)
{
    QString jetons;
    // At most 12 slots are read whatever nombre is; zero or less gives no tokens.
    for (int k = 0; k < std::min<int>(nombre, static_cast<int>(cases.size())); ++k)
        jetons += JetonDeCarte(cases[static_cast<std::size_t>(k)]);
    const QString fiche = nom.leftJustified(kLongueurNomFiche, QLatin1Char(' '), true) + jetons;
    return fiche.leftJustified(kLongueurFiche, QLatin1Char(' '), true);
}

QString FicheExemple()
{
    const QString fiche = QStringLiteral("Premier Tirage Solvane ").leftJustified(kLongueurNomFiche, QLatin1Char(' ')) +
                          QStringLiteral("I-VII-XVIIII-XXI-");
    return fiche.leftJustified(kLongueurFiche, QLatin1Char(' '));
}

int NombreDeCartesDeFiche(const QString &fiche)
{
    return static_cast<int>(fiche.mid(kLongueurNomFiche).count(QLatin1Char('-')));
}

QString NomDeFiche(const QString &fiche)
{
    return fiche.left(kLongueurNomFiche).trimmed();
}

QString FicheMontree(const QString &fiche)
{
    // Trailing spaces are cut by hand, so any leading spaces of the name stay.
    QString montree = fiche.left(kLongueurNomFiche) + QLatin1Char(' ') + fiche.mid(kLongueurNomFiche);
    qsizetype fin = montree.size();
    while (fin > 0 && montree[fin - 1] == QLatin1Char(' '))
        --fin;
    montree.truncate(fin);
    return montree;
}

namespace {

QStringList JetonsDeFiche(const QString &fiche)
{
    // Example: "I-VII-" plus padding splits into "I", "VII" and the padding, which is dropped
    // below.
    QStringList jetons = fiche.mid(kLongueurNomFiche).split(QLatin1Char('-'));
    jetons.removeLast();  // what follows the last "-" (or the whole when there is none)
    return jetons;
}

QString NomOuAnonyme(const QString &fiche)
{
    const QString nom = NomDeFiche(fiche);
    return nom.isEmpty() ? QStringLiteral("(sans nom)") : nom;
}

}  // namespace

QString FicheLisible(const QString &fiche)
{
    QStringList cartes;
    for (const QString &jeton : JetonsDeFiche(fiche))
        cartes << (jeton.isEmpty() ? LibelleLame(kNombreLames) : jeton.trimmed());
    return NomOuAnonyme(fiche) + QStringLiteral(" — ") + cartes.join(QStringLiteral(", "));
}

QString FicheDetaillee(const QString &fiche)
{
    QStringList cartes;
    for (const QString &jeton : JetonsDeFiche(fiche)) {
        const std::optional<qint16> carte = LameDuJeton(jeton);
        cartes << (carte ? LibelleLame(*carte) : jeton);
    }
    return NomOuAnonyme(fiche) + QStringLiteral(" : ") + cartes.join(QStringLiteral(", "));
}

std::vector<std::optional<qint16>> CartesDeFiche(const QString &fiche)
{
    std::vector<std::optional<qint16>> cartes;
    for (const QString &jeton : JetonsDeFiche(fiche))
        cartes.push_back(LameDuJeton(jeton));
    return cartes;
}

QStringList FichesDe(const QByteArray &octets)
{
    const qsizetype nombre = NombreDeFiches(octets);
    QStringList fiches;
    fiches.reserve(nombre);
    for (qsizetype i = 0; i < nombre; ++i)
        fiches << DepuisWindows1252(FicheDans(octets, i));
    return fiches;
}

qsizetype NombreDeFiches(const QByteArray &octets)
{
    // Integer division: 300 bytes hold 2 whole records, and the last 44 bytes count as none.
    return octets.size() / kLongueurFiche;
}

QByteArrayView FicheDans(const QByteArray &octets, qsizetype i)
{
    return QByteArrayView(octets).sliced(i * kLongueurFiche, kLongueurFiche);
}

bool FichesSauf(const QByteArray &avant, qsizetype rang, const QByteArray &apres)
{
    const QByteArrayView a(avant);
    const QByteArrayView b(apres);
    // apres must be exactly one record shorter, and rang must be a whole record of avant.
    if (rang < 0 || rang >= NombreDeFiches(avant) || b.size() + kLongueurFiche != a.size())
        return false;
    const qsizetype coupe = rang * kLongueurFiche;
    // Example, rang 1 of 3: bytes 0..127 must match, and avant's bytes 256..383 must equal apres's
    // bytes 128..255.
    return a.first(coupe) == b.first(coupe) && a.sliced(coupe + kLongueurFiche) == b.sliced(coupe);
}
