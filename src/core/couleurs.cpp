/*
 * Maps the 16 palette indexes to colours, finds text colours that keep a required contrast ratio
 * against a background, and stores the user's colour choices as fixed-length numeric text records
 * in files of the documents folder. Reads treat a missing file or a record past its end as 0.
 * Writes lock the folder, rewrite the whole file and report their error. PasDeCouleur steps one
 * record and returns the value actually stored, and the two Session functions at the end use these
 * to keep CouleurCentrale and IndiceCouleur in step with CENTRFON.FIC and TAROTFON.FIC.
 */
#include "couleurs.h"

#include "dossiers.h"
#include "nombres.h"
#include "session.h"
#include "verroudossier.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <utility>

QColor CouleurPalette(int indice)
{
    static const QRgb kPalette[16] = {qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
                                      qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
                                      qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
                                      qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    // Outside 0..15 the result is an invalid QColor, testable with isValid().
    if (indice < 0 || indice > 15)
        return {};
    return QColor(kPalette[indice]);
}

namespace {

double Luminance(const QColor &c)
{
    // Relative luminance from sRGB: each channel is linearised, then weighted, so black gives 0
    // and white gives 1.
    const auto lineaire = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}

QColor Melange(const QColor &de, const QColor &vers, double part)
{
    // Each channel moves that fraction of the way and is rounded: part 0 gives de, part 1 gives
    // vers.
    const auto m = [part](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * part)); };
    return QColor(m(de.red(), vers.red()), m(de.green(), vers.green()), m(de.blue(), vers.blue()));
}

}  // namespace

double RapportDeContraste(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // Ranges from 1 for equal colours up to 21 for black against white: (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CouleurLisibleSur(const QColor &voulue, const QColor &fond, double rapport)
{
    if (RapportDeContraste(voulue, fond) >= rapport)
        return voulue;
    // For each extreme that reaches the ratio on its own, the blend toward it closest to the
    // wanted colour; the extreme needing the smaller part wins, so the colour moves least.
    std::optional<std::pair<double, QColor>> meilleure;
    for (const QColor &extreme : {QColor(Qt::black), QColor(Qt::white)}) {
        if (RapportDeContraste(extreme, fond) < rapport)
            continue;
        // The least part of the way that is enough: contrast grows along it.
        double assez = 1, pas = 0;
        // Bisection: assez starts at the extreme, which passes, and pas at the wanted colour,
        // which failed; 24 halvings narrow the gap to 2^-24 while assez stays on the passing side.
        for (int i = 0; i < 24; ++i) {
            const double milieu = (assez + pas) / 2;
            (RapportDeContraste(Melange(voulue, extreme, milieu), fond) >= rapport ? assez : pas) = milieu;
        }
        if (!meilleure || assez < meilleure->first)
            meilleure = std::make_pair(assez, Melange(voulue, extreme, assez));
    }
    if (meilleure)
        return meilleure->second;
    // Neither extreme reaches the ratio: the one that contrasts more with the background.
    return RapportDeContraste(Qt::black, fond) >= RapportDeContraste(Qt::white, fond) ? QColor(Qt::black)
                                                                                      : QColor(Qt::white);
}

qint16 LitEnregistrementCouleur(const QString &fichier, int numero, int *erreur)
{
    // A missing file is not an error: it reads as 0 with *erreur left at 0, like a record past the
    // end of the file.
    if (erreur)
        *erreur = 0;
    if (numero < 1)
        return 0;
    const LectureFichier lu = LitFichierStocke(fichier);
    if (erreur && !lu && lu.erreur != ENOENT)
        *erreur = lu.erreur;
    // The record's byte offset in the file: PositionEnregistrement's result less one.
    const qint64 position = PositionEnregistrement(static_cast<qint16>(numero), kLongueurEnregistrementCouleur, 0) - 1;
    if (!lu || position >= lu.octets.size())
        return 0;
    const QByteArray octets = lu.octets.mid(position, kLongueurEnregistrementCouleur);
    // The record is text; its leading number is parsed and brought to 16 bits by VersEntier16.
    return VersEntier16(NombreEnTete(QString::fromLatin1(octets)));
}

ResultatEcriture EcritEnregistrementCouleur(const QString &fichier, int numero, int indice)
{
    // Record numbers start at 1.
    if (numero < 1)
        return {EINVAL};
    // The other records stay as another copy of the program left them.
    const VerrouDossier verrou(fichier);
    // The lock lives until the function returns, covering the read, the change and the rewrite.
    if (!verrou)
        return {verrou.erreur()};
    LectureFichier lu = LitFichierStocke(fichier);
    if (!lu)
        return {lu.erreur};
    QByteArray &octets = lu.octets;
    const qint64 position = PositionEnregistrement(static_cast<qint16>(numero), kLongueurEnregistrementCouleur, 0) - 1;
    // The index as decimal text, padded with spaces or cut to the record length.
    const QByteArray enregistrement =
        TexteNombre(indice).toLatin1().leftJustified(kLongueurEnregistrementCouleur, ' ', true);
    // Records never written before this one are zero bytes, which read as 0.
    if (octets.size() < position + kLongueurEnregistrementCouleur)
        octets.resize(position + kLongueurEnregistrementCouleur, '\0');
    octets.replace(position, kLongueurEnregistrementCouleur, enregistrement);
    // The whole file is written back with only this record replaced.
    return RemplaceFichier(fichier, octets);
}

qint16 PasDeCouleur(const QString &fichier, int numero, int courant, int maximum, ResultatEcriture *resultat)
{
    // A damaged file may hold any number: anything outside 0..maximum starts
    // the cycle again at 0 instead of counting up from far away.
    const int nouveau = (courant < 0 || courant >= maximum) ? 0 : courant + 1;
    const ResultatEcriture r = EcritEnregistrementCouleur(fichier, numero, nouveau);
    if (resultat)
        *resultat = r;
    // On success the new value; after a failed write, whatever the file still holds, so the
    // caller's index does not move ahead of the file.
    if (!r)
        return static_cast<qint16>(nouveau);
    return LitEnregistrementCouleur(fichier, numero);
}

QString FichierCouleurCentrale(const QString &dossierDocuments)
{
    return dossierDocuments + QStringLiteral("CENTRFON.FIC");
}

QString FichierCouleurTirage(const QString &dossierDocuments)
{
    return dossierDocuments + QStringLiteral("TAROTFON.FIC");
}

QColor CouleurCentraleDuFichier(Session &e)
{
    const QString centrale = FichierCouleurCentrale(e.DossierDocuments);
    // The main window's own file comes first, and its record 1 holds the index.
    if (CompteFichiers(centrale) > 0)
        e.CouleurCentrale = LitEnregistrementCouleur(centrale, 1);
    else if (CompteFichiers(FichierCouleurTirage(e.DossierDocuments)) == 0)
        // No colour file at all: the main window keeps its design background,
        // and CouleurCentrale's 0 is no choice of the user's.
        return {};
    // With only TAROTFON.FIC present, CouleurCentrale keeps the value it already had.
    return CouleurPalette(e.CouleurCentrale);
}

ResultatEcriture ChangeLaCouleurDeFond(Session &e, qint16 Enregistrement)
{
    // Record 0 asks for no change: nothing is written and the result is the default.
    if (Enregistrement == 0)
        return {};
    ResultatEcriture r;
    // Steps the spread background's record in TAROTFON.FIC and leaves e.IndiceCouleur equal to the
    // value now stored.
    e.IndiceCouleur = PasDeCouleur(FichierCouleurTirage(e.DossierDocuments), Enregistrement, e.IndiceCouleur, 16, &r);
    return r;
}
