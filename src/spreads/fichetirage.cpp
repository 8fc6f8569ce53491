#include "fichetirage.h"

#include "catalogue.h"
#include "dossiers.h"
#include "etat.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

EchangeFichier &EchangeTirage()
{
    static EchangeFichier e;
    return e;
}

QString DepuisWindows1252(const QByteArray &octets)
{
    // Written in place: a file of 10,000 records is decoded within a frame.
    QString texte(octets.size(), Qt::Uninitialized);
    QChar *sortie = texte.data();
    for (const char c : octets)
        *sortie++ = QChar(static_cast<char16_t>(cp1252::VersUnicode(static_cast<unsigned char>(c))));
    return texte;
}

QByteArray VersWindows1252(const QString &texte, bool *perte)
{
    QByteArray octets(texte.size(), Qt::Uninitialized);
    char *sortie = octets.data();
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        // A pair of surrogates is one character, outside the code page.
        const bool paire = c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate();
        const auto octet = paire ? std::nullopt : cp1252::DepuisUnicode(c.unicode());
        if (paire)
            ++i;
        if (octet) {
            *sortie++ = static_cast<char>(*octet);
        } else {
            *sortie++ = '?';
            if (perte)
                *perte = true;
        }
    }
    octets.truncate(sortie - octets.constData());
    return octets;
}

QString NomEnregistrable(const QString &nom, bool *remplace)
{
    bool perte = false;
    const QString r = DepuisWindows1252(VersWindows1252(nom, &perte));
    if (remplace)
        *remplace = perte;
    return r;
}

QString JetonDeCarte(qint16 carte)
{
    if (carte < 1 || carte > kNombreLames)
        return QStringLiteral("?-");
    return CatalogueLames()[static_cast<std::size_t>(carte)].ChiffreRomain.trimmed() + QLatin1Char('-');
}

QString ConstruitFiche(const QString &nom, const std::array<qint16, 12> &cases, int nombre)
{
    QString jetons;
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
    QString montree = fiche.left(kLongueurNomFiche) + QLatin1Char(' ') + fiche.mid(kLongueurNomFiche);
    while (montree.endsWith(QLatin1Char(' ')))
        montree.chop(1);
    return montree;
}

std::vector<std::optional<qint16>> CartesDeFiche(const QString &fiche)
{
    std::vector<std::optional<qint16>> cartes;
    QStringList morceaux = fiche.mid(kLongueurNomFiche).split(QLatin1Char('-'));
    morceaux.removeLast();  // what follows the last "-" (or the whole when there is none)
    for (const QString &jeton : morceaux)
        cartes.push_back(LameDuJeton(jeton));
    return cartes;
}

QString FichierTirage(const QString &dossier)
{
    return dossier + QStringLiteral("TIRAGE.FIC");
}

bool FichierTirageExiste(const QString &dossier)
{
    return CompteFichiers(FichierTirage(dossier)) > 0;
}

namespace {

// The whole records of the file, byte for byte; a partial record at the end
// is left out.
QList<QByteArray> LitOctetsFiches(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> fiches;
    for (;;) {
        const QByteArray octets = f.read(kLongueurFiche);
        if (octets.size() < kLongueurFiche)
            break;
        fiches << octets;
    }
    return fiches;
}

QByteArray OctetsDeFiche(const QString &fiche)
{
    return VersWindows1252(fiche).leftJustified(kLongueurFiche, ' ', true);
}

}  // namespace

QStringList LitFichesTirage(const QString &chemin)
{
    QStringList fiches;
    for (const QByteArray &octets : LitOctetsFiches(chemin))
        fiches << DepuisWindows1252(octets);
    return fiches;
}

bool FinDeFichierAbimee(const QString &chemin)
{
    const QFileInfo info(chemin);
    return info.isFile() && info.size() % kLongueurFiche != 0;
}

QString CopieDeFichierAbime(const QString &chemin)
{
    return chemin + QStringLiteral(".bak");
}

ResultatEcriture RemplaceFichierTirage(const QString &chemin, const QByteArray &octets, const QString &temporaire)
{
    // The bytes of a damaged end would be gone after this write: the file as
    // it was is kept beside it first, and nothing is written without that copy.
    if (FinDeFichierAbimee(chemin)) {
        const QString copie = CopieDeFichierAbime(chemin);
        QFile::remove(copie);
        if (!QFile::copy(chemin, copie))
            return {EIO};
    }
    if (temporaire.isEmpty())
        return RemplaceFichier(chemin, octets);
    ResultatEcriture r = RemplaceFichier(temporaire, octets);
    if (r)
        r = DeplaceFichier(temporaire, chemin);
    QFile::remove(temporaire);
    return r;
}

ResultatEcriture AjouteFicheTirage(const QString &chemin, const QString &fiche)
{
    bool lu = false;
    QByteArray octets = LitFichierEntier(chemin, &lu);
    if (!lu)
        return {EACCES};
    // After the last whole record: a partial record left at the end by a
    // damaged file is written over (and kept in the copy).
    octets.truncate(octets.size() / kLongueurFiche * kLongueurFiche);
    octets += OctetsDeFiche(fiche);
    return RemplaceFichierTirage(chemin, octets);
}

ResultatEcriture CreeFichierTirage(const QString &chemin)
{
    return RemplaceFichierTirage(chemin, OctetsDeFiche(FicheExemple()));
}

ResultatSuppression SupprimeFicheTirage(const QString &chemin, const QString &temporaire, int position,
                                        const QString &texte)
{
    // The records kept are copied as they are stored, never through text.
    const QList<QByteArray> fiches = LitOctetsFiches(chemin);
    ResultatSuppression r;
    QByteArray gardees;
    for (int i = 0; i < fiches.size(); ++i) {
        if (i + 1 == position && DepuisWindows1252(fiches[i]) == texte)
            continue;
        gardees += fiches[i];
        r.gardees << DepuisWindows1252(fiches[i]);
    }
    if (gardees.isEmpty()) {
        // Nothing left: an empty spread file, so that the record is really gone.
        QFile::remove(temporaire);
        if (!fiches.isEmpty())
            r.ecriture = RemplaceFichierTirage(chemin, {});
        r.fichierRemplace = !fiches.isEmpty() && r.ecriture;
    } else {
        r.ecriture = RemplaceFichierTirage(chemin, gardees, temporaire);
        r.fichierRemplace = static_cast<bool>(r.ecriture);
    }
    if (!r.fichierRemplace)
        r.gardees = LitFichesTirage(chemin);
    return r;
}

namespace {

QString FichierRep()
{
    return Etat().DossierDocuments + QStringLiteral("Rep.Dat");
}

}  // namespace

QString DossierMemorise()
{
    QString dossier = Etat().DossierDocuments;
    QFile f(FichierRep());
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray ligne = f.readLine(4096);
        while (ligne.endsWith('\n') || ligne.endsWith('\r'))
            ligne.chop(1);
        const QString lu = DepuisWindows1252(ligne).trimmed();
        // A NUL byte ends any path the system is given: such a line names
        // no folder.
        if (!lu.isEmpty() && !lu.contains(QChar(u'\0')) && QFileInfo(lu).isDir())
            dossier = lu;
    }
    return AjouteBarre(dossier);
}

ResultatEcriture MemoriseDossier(const QString &dossier)
{
    bool perte = false;
    const QByteArray ligne = VersWindows1252(dossier, &perte) + "\r\n";
    // A line break inside the name would cut it short when read back.
    if (perte || dossier.contains(QLatin1Char('\n')) || dossier.contains(QLatin1Char('\r')))
        return {EILSEQ};
    return RemplaceFichier(FichierRep(), ligne);
}
