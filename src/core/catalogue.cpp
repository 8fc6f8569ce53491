/*
 * Holds the 22 cards in one static table and derives from it the labels, titles and picture paths
 * the windows show. RemplitCatalogueLames must run before any lookup, since until then every field
 * is empty. Fields are stored padded to fixed widths and trimmed of trailing spaces when read
 * back. Picture reading prefers a twice-size PNG twin on high-ratio screens and falls back to the
 * named file.
 */
#include "catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

Catalogue &catalogue()
{
    // Built on first use; index 0 is never filled or read.
    static Catalogue c;
    return c;
}

bool EstCarte(int n)
{
    return n >= 1 && n <= kNombreLames;
}

// Strips trailing spaces only, undoing the padding: "I     " gives "I", while leading spaces stay.
QString Rogne(const QString &s)
{
    qsizetype fin = s.size();
    while (fin > 0 && s[fin - 1] == QLatin1Char(' '))
        --fin;
    return s.left(fin);
}

}  // namespace

const Catalogue &CatalogueLames()
{
    return catalogue();
}

void RemplitCatalogueLames()
{
    static const char *const kLames[kNombreLames][2] = {
        {"I", "Le Bateleur"},
        {"II", "La Papesse"},
        {"III", "L'Impératrice"},
        {"IIII", "L'Empereur"},
        {"V", "Le Pape"},
        {"VI", "L'Amoureux"},
        {"VII", "Le Chariot"},
        {"VIII", "La Justice"},
        {"VIIII", "L'Hermite"},
        {"X", "La Roue de Fortune"},
        {"XI", "La Force"},
        {"XII", "Le Pendu"},
        {"XIII", "L'Arcane sans Nom"},
        {"XIIII", "La Tempérance"},
        {"XV", "Le Diable"},
        {"XVI", "La Maison Dieu"},
        {"XVII", "L'Etoile"},
        {"XVIII", "La Lune"},
        {"XVIIII", "Le Soleil"},
        {"XX", "Le Jugement"},
        {"XXI", "Le Monde"},
        {"", "Le Mat"},
    };
    for (int i = 0; i < kNombreLames; ++i) {
        auto &f = catalogue()[static_cast<std::size_t>(i + 1)];
        // Truncating leftJustified makes each field exactly its width: "I" becomes "I" plus five
        // spaces, and a name longer than 18 characters would be cut.
        f.ChiffreRomain = QString::fromUtf8(kLames[i][0]).leftJustified(kLargeurChiffreRomain, QLatin1Char(' '), true);
        f.Nom = QString::fromUtf8(kLames[i][1]).leftJustified(kLargeurNom, QLatin1Char(' '), true);
    }
}

QString LibelleLame(qint16 n)
{
    if (!EstCarte(n))
        return QStringLiteral(" - ");
    const auto &f = catalogue()[static_cast<std::size_t>(n)];
    // Le Mat has no numeral: a dash before its name would hang in the air.
    const QString chiffre = Rogne(f.ChiffreRomain);
    return chiffre.isEmpty() ? Rogne(f.Nom) : chiffre + QStringLiteral(" - ") + Rogne(f.Nom);
}

QString TitreLame(qint16 n)
{
    // Zero-padded to two digits: card 7 gives "07 Le Chariot", and a number outside 1..22 gives
    // just its digits and a space.
    const QString numero = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    if (!EstCarte(n))
        return numero + QLatin1Char(' ');
    return numero + QLatin1Char(' ') + Rogne(catalogue()[static_cast<std::size_t>(n)].Nom);
}

QString FichierImageLame(const QString &dossierProgramme, qint16 &n)
{
    if (!EstCarte(n))
        n = 1;
    return dossierProgramme + QStringLiteral("BMP/TARO%1.Bmp").arg(n, 2, 10, QLatin1Char('0'));
}

QString FichierImageFine(const QString &chemin)
{
    const QFileInfo info(chemin);
    // A path whose base name is empty, such as ".Bmp", has no twin.
    if (chemin.isEmpty() || info.completeBaseName().isEmpty())
        return {};
    const QString jumeau = info.dir().filePath(info.completeBaseName() + QStringLiteral("@2x.png"));
    return QFileInfo(jumeau).isFile() ? jumeau : QString();
}

QImage LitImageLame(const QString &chemin, qreal ratio)
{
    const auto lit = [](const QString &fichier) {
        // The format the extension names, read by Qt's own reader: asking
        // the content first loads and questions every picture plug-in, some
        // milliseconds at each start. A picture whose extension lies is
        // then read by its content.
        QImageReader lecteur(fichier, QFileInfo(fichier).suffix().toLower().toLatin1());
        lecteur.setAutoDetectImageFormat(false);
        QImage image = lecteur.read();
        if (image.isNull()) {
            QImageReader parContenu(fichier);
            parContenu.setDecideFormatFromContent(true);
            image = parContenu.read();
        }
        // The reader takes "@2x" in the name as a ratio of its own: the
        // caller decides.
        image.setDevicePixelRatio(1);
        return image;
    };
    // The twin is marked device pixel ratio 2, so at twice the pixels it lays out at the plain
    // file's size; a missing or unreadable twin falls through to the plain file at ratio 1.
    if (ratio > 1) {
        if (const QString fine = FichierImageFine(chemin); !fine.isEmpty()) {
            QImage image = lit(fine);
            if (!image.isNull()) {
                image.setDevicePixelRatio(2);
                return image;
            }
        }
    }
    // Checked only here, so a readable twin is used even when the plain file is gone.
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return {};
    return lit(chemin);
}

QString ChiffreRomainMaison(int maison)
{
    // Standard subtractive numerals, unlike the cards' additive ones such as "IIII".
    static const char *const kMaisons[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    if (maison < 1 || maison > 12)
        return {};
    return QString::fromLatin1(kMaisons[maison - 1]);
}

std::optional<qint16> LameDuJeton(const QString &jeton)
{
    // Card 22's numeral trims to empty, so the empty token finds it; the numerals are all
    // distinct, so the first match is the only one.
    for (qint16 n = 1; n <= kNombreLames; ++n)
        if (Rogne(catalogue()[static_cast<std::size_t>(n)].ChiffreRomain) == jeton)
            return n;
    return std::nullopt;
}
