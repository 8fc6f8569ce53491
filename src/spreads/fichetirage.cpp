#include "fichetirage.h"

#include "catalogue.h"
#include "dossiers.h"
#include "etat.h"
#include "verroudossier.h"
#include "windows1252.h"

#include <QDateTime>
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
    // Each damaged file the user had is kept: the first free name, and once
    // all are taken, the oldest copy makes room.
    QString plusAncienne;
    QDateTime datePlusAncienne;
    for (int rang = 0; rang < kCopiesDeFichierAbime; ++rang) {
        const QString copie =
            chemin + QStringLiteral(".bak") + (rang ? QLatin1Char('.') + QString::number(rang) : QString());
        const QFileInfo info(copie);
        if (!info.exists() && !info.isSymLink())
            return copie;
        if (plusAncienne.isEmpty() || info.lastModified() < datePlusAncienne) {
            plusAncienne = copie;
            datePlusAncienne = info.lastModified();
        }
    }
    return plusAncienne;
}

ResultatEcriture RemplaceFichierTirage(const QString &chemin, const QByteArray &octets)
{
    // The bytes of a damaged end would be gone after this write: the file as
    // it was is kept beside it first, and nothing is written without that
    // copy. The copy is itself a replacement: an older copy it takes the
    // place of is there until the new one is whole on the disk.
    if (FinDeFichierAbimee(chemin)) {
        const LectureFichier lu = LitFichierStocke(chemin);
        if (!lu)
            return {lu.erreur};
        if (const ResultatEcriture r = RemplaceFichier(CopieDeFichierAbime(chemin), lu.octets); !r)
            return r;
    }
    return RemplaceFichier(chemin, octets);
}

ResultatEcriture AjouteFicheTirage(const QString &chemin, const QString &fiche)
{
    // Read again under the lock: what another copy of the program appended
    // since this one showed the file stays.
    const VerrouDossier verrou(chemin);
    if (!verrou)
        return {verrou.erreur()};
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
    const VerrouDossier verrou(chemin);
    if (!verrou)
        return {verrou.erreur()};
    // Another copy of the program may have created it meanwhile: its records stay.
    const LectureFichier lu = LitFichierStocke(chemin);
    if (!lu.absent)
        return {lu.erreur};
    return RemplaceFichierTirage(chemin, OctetsDeFiche(FicheExemple()));
}

namespace {

// The rank (from 0) of the record reading `texte` nearest to `position` (from
// 1), where the user saw it: another copy of the program may have added or
// removed records before it since. -1 when the file no longer holds it.
qsizetype RangDeFiche(const QByteArray &octets, int position, const QString &texte)
{
    const qsizetype nombre = NombreDeFiches(octets);
    const auto Lit = [&](qsizetype rang) { return DepuisWindows1252(FicheDans(octets, rang)) == texte; };
    const qsizetype vu = std::clamp<qsizetype>(position - 1, 0, std::max<qsizetype>(nombre - 1, 0));
    for (qsizetype ecart = 0; ecart < nombre; ++ecart) {
        if (vu + ecart < nombre && Lit(vu + ecart))
            return vu + ecart;
        if (ecart > 0 && vu - ecart >= 0 && Lit(vu - ecart))
            return vu - ecart;
        if (vu + ecart >= nombre && vu - ecart < 0)
            break;
    }
    return -1;
}

}  // namespace

ResultatSuppression SupprimeFicheTirage(const QString &chemin, int position, const QString &texte)
{
    ResultatSuppression r;
    const VerrouDossier verrou(chemin);
    if (!verrou) {
        r.ecriture = {verrou.erreur()};
        r.gardees = LitFichierEntier(chemin);
        r.gardees.truncate(NombreDeFiches(r.gardees) * kLongueurFiche);
        return r;
    }
    // The records kept are copied as they are stored, never through text.
    const LectureFichier lu = LitFichierStocke(chemin);
    if (!lu) {
        r.ecriture = {lu.erreur};
        return r;
    }
    const QByteArray &octets = lu.octets;
    const qsizetype nombre = NombreDeFiches(octets);
    const qsizetype otee = position >= 1 ? RangDeFiche(octets, position, texte) : -1;
    QByteArray &gardees = r.gardees;
    if (otee < 0) {
        // Already gone (another copy of the program deleted it): nothing to write.
        gardees = octets.left(nombre * kLongueurFiche);
        return r;
    }
    gardees.reserve((nombre - 1) * kLongueurFiche);
    gardees += QByteArrayView(octets).first(otee * kLongueurFiche);
    gardees += QByteArrayView(octets).sliced((otee + 1) * kLongueurFiche, (nombre - otee - 1) * kLongueurFiche);
    if (gardees.isEmpty()) {
        // Nothing left: an empty spread file, so that the record is really gone.
        if (nombre > 0)
            r.ecriture = RemplaceFichierTirage(chemin, {});
        r.fichierRemplace = nombre > 0 && r.ecriture;
    } else {
        r.ecriture = RemplaceFichierTirage(chemin, gardees);
        r.fichierRemplace = static_cast<bool>(r.ecriture);
    }
    r.ficheOtee = r.fichierRemplace && otee >= 0;
    if (!r.fichierRemplace)
        gardees = octets.left(nombre * kLongueurFiche);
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
    const VerrouDossier verrou(FichierRep());
    if (!verrou)
        return {verrou.erreur()};
    const LectureFichier lu = LitFichierStocke(FichierRep());
    if (!lu)
        return {lu.erreur};
    if (lu.octets == ligne)
        return {};
    return RemplaceFichier(FichierRep(), ligne);
}
