#include "fichetirage.h"

#include "catalogue.h"
#include "dossiers.h"
#include "etat.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

EchangeFichier &EchangeTirage()
{
    static EchangeFichier e;
    return e;
}

QString DepuisWindows1252(QByteArrayView octets)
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
    qsizetype fin = montree.size();
    while (fin > 0 && montree[fin - 1] == QLatin1Char(' '))
        --fin;
    montree.truncate(fin);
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
// Record `i` (from 0) of a file's bytes.
QByteArrayView FicheDans(const QByteArray &octets, qsizetype i)
{
    return QByteArrayView(octets).sliced(i * kLongueurFiche, kLongueurFiche);
}

QByteArray OctetsDeFiche(const QString &fiche)
{
    return VersWindows1252(fiche).leftJustified(kLongueurFiche, ' ', true);
}

}  // namespace

QStringList LitFichesTirage(const QString &chemin)
{
    // Read at once and cut up: no read and no buffer per record.
    return FichesDe(LitFichierEntier(chemin));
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

ResultatEcriture RemplaceFichierTirage(const QString &chemin, const QByteArray &octets)
{
    // The bytes of a damaged end would be gone after this write: the file as
    // it was is kept beside it first, and nothing is written without that copy.
    if (FinDeFichierAbimee(chemin)) {
        const QString copie = CopieDeFichierAbime(chemin);
        QFile::remove(copie);
        if (!QFile::copy(chemin, copie))
            return {EIO};
    }
    return RemplaceFichier(chemin, octets);
}

ResultatEcriture AjouteFicheTirage(const QString &chemin, const QString &fiche)
{
    LectureFichier lu = LitFichierStocke(chemin);
    if (!lu)
        return {lu.erreur};
    QByteArray &octets = lu.octets;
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

ResultatSuppression SupprimeFicheTirage(const QString &chemin, int position, const QString &texte)
{
    // The records kept are copied as they are stored, never through text.
    const QByteArray octets = LitFichierEntier(chemin);
    const qsizetype nombre = NombreDeFiches(octets);
    const qsizetype otee =
        position >= 1 && position <= nombre && DepuisWindows1252(FicheDans(octets, position - 1)) == texte
            ? position - 1
            : -1;
    ResultatSuppression r;
    QByteArray &gardees = r.gardees;
    if (otee < 0) {
        gardees = octets.left(nombre * kLongueurFiche);
    } else {
        gardees.reserve((nombre - 1) * kLongueurFiche);
        gardees += QByteArrayView(octets).first(otee * kLongueurFiche);
        gardees += QByteArrayView(octets).sliced((otee + 1) * kLongueurFiche, (nombre - otee - 1) * kLongueurFiche);
    }
    if (gardees.isEmpty()) {
        // Nothing left: an empty spread file, so that the record is really gone.
        if (nombre > 0)
            r.ecriture = RemplaceFichierTirage(chemin, {});
        r.fichierRemplace = nombre > 0 && r.ecriture;
    } else {
        r.ecriture = RemplaceFichierTirage(chemin, gardees);
        r.fichierRemplace = static_cast<bool>(r.ecriture);
    }
    if (!r.fichierRemplace)
        gardees = LitFichierEntier(chemin);
    return r;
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
    return octets.size() / kLongueurFiche;
}

bool FichesSauf(const QByteArray &avant, qsizetype rang, const QByteArray &apres)
{
    const QByteArrayView a(avant);
    const QByteArrayView b(apres);
    if (rang < 0 || rang >= NombreDeFiches(avant) || b.size() + kLongueurFiche != a.size())
        return false;
    const qsizetype coupe = rang * kLongueurFiche;
    return a.first(coupe) == b.first(coupe) && a.sliced(coupe + kLongueurFiche) == b.sliced(coupe);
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
    if (const LectureFichier rep = LitFichierStocke(FichierRep()); rep) {
        QByteArray ligne = rep.octets.left(4095);
        if (const qsizetype fin = ligne.indexOf('\n'); fin >= 0)
            ligne.truncate(fin + 1);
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
    // The same folder again: the file already says so, and rewriting it would
    // only wait for the disk.
    if (LitFichierEntier(FichierRep()) == ligne)
        return {};
    return RemplaceFichier(FichierRep(), ligne);
}
