/*
 * Reads and writes the progress file. Each line is cut into fields by Champs, trimmed by
 * SansBlancs, and checked field by field by LigneEntrainement with the hand-written EntierCourt
 * and DateIso. LitEntrainement keeps every line it cannot take as an item in `etrangeres`.
 * FormateEntrainement writes the items and then those lines, so a read followed by a write keeps
 * them. EcritEntrainement hands the text to RemplaceFichier, and the Message functions word the
 * outcomes for the user.
 */
#include "fichierentraine.h"

#include "remplacementfichier.h"

#include <cerrno>
#include <string_view>

namespace {
constexpr char kSeparateur = ';';
}  // namespace

QString FichierEntrainement(const QString &dossierDocuments)
{
    return dossierDocuments + QStringLiteral("ENTRAINE.FIC");
}

std::optional<QDate> DateIso(std::string_view texte)
{
    // Read by hand: the progress file and the log hold a date on every line,
    // and a general date parser was most of the time spent reading them.
    if (texte.size() != 10 || texte[4] != '-' || texte[7] != '-')
        return std::nullopt;
    // A date must be exactly ten characters with dashes at positions 4 and 7. The characters at
    // 0–3, 5–6 and 8–9 are then read as year, month and day.
    int champs[3] = {0, 0, 0};
    const std::size_t debuts[3] = {0, 5, 8}, longueurs[3] = {4, 2, 2};
    for (int c = 0; c < 3; ++c)
        for (std::size_t i = debuts[c]; i < debuts[c] + longueurs[c]; ++i) {
            // Any character other than a digit rejects the whole date.
            if (texte[i] < '0' || texte[i] > '9')
                return std::nullopt;
            champs[c] = champs[c] * 10 + (texte[i] - '0');
        }
    const QDate d(champs[0], champs[1], champs[2]);
    // QDate refuses a day that does not exist, such as month 13 or the 31st of a 30-day month.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<int> EntierCourt(std::string_view texte)
{
    // One to four digits with no sign or blank gives 0 to 9999, which cannot overflow.
    if (texte.empty() || texte.size() > 4)
        return std::nullopt;
    int n = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::vector<std::string_view> Champs(std::string_view ligne, std::size_t maximum)
{
    std::vector<std::string_view> r;
    for (;;) {
        const std::size_t fin = ligne.find(kSeparateur);
        r.push_back(ligne.substr(0, fin));
        // Splitting stops once the list holds one field more than `maximum`. "a;b;c;d;e;f" with 4
        // gives five fields, the last being "e", so a caller counting fields sees too many. A line
        // with no ';' gives one field, and an empty line gives one empty field.
        if (fin == std::string_view::npos || r.size() > maximum)
            return r;
        ligne.remove_prefix(fin + 1);
    }
}

std::string_view SansBlancs(std::string_view s)
{
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && blanc(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blanc(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<std::pair<Element, Etape>> LigneEntrainement(std::string_view ligne)
{
    // Fewer than four fields, or five (one too many), reject the line; a trailing ';' also makes
    // five.
    const std::vector<std::string_view> champs = Champs(SansBlancs(ligne), 4);
    if (champs.size() != 4)
        return std::nullopt;
    const auto carte = EntierCourt(champs[0]);
    // Card numbers run from 1 to 22.
    if (!carte || *carte < 1 || *carte > 22)
        return std::nullopt;
    const auto sorte = SorteDuCode(champs[1]);
    // A kind that this card cannot have also rejects the line.
    if (!sorte || !ElementPossible({static_cast<qint16>(*carte), *sorte}))
        return std::nullopt;
    const auto boite = EntierCourt(champs[2]);
    if (!boite || *boite < 1 || *boite > kBoitesLeitner)
        return std::nullopt;
    const auto echeance = DateIso(champs[3]);
    if (!echeance)
        return std::nullopt;
    // The step is built by EtapeDeBoite from the box and due date alone.
    return std::pair{Element{static_cast<qint16>(*carte), *sorte}, EtapeDeBoite(*boite, *echeance)};
}

LectureEntrainement LitEntrainement(const QString &chemin)
{
    LectureEntrainement r;
    const LectureFichier lu = LitFichierStocke(chemin);
    if (!lu) {
        r.illisible = true;
        r.erreur = lu.erreur;
        return r;
    }
    const QByteArray &octets = lu.octets;
    // The lines are views into `octets`, which lives until the function returns.
    std::string_view reste(octets.constData(), static_cast<std::size_t>(octets.size()));
    while (!reste.empty()) {
        const std::size_t fin = reste.find('\n');
        std::string_view ligne = reste.substr(0, fin);
        reste.remove_prefix(fin == std::string_view::npos ? reste.size() : fin + 1);
        // A CR before the LF is dropped, so CR LF and LF files read alike.
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        // Blank lines are dropped and are not kept among `etrangeres`.
        if (SansBlancs(ligne).empty())
            continue;
        const auto item = LigneEntrainement(ligne);
        // A second line for an item already read fails the insert and is kept aside, so the first
        // line wins.
        if (!item || !r.progres.insert(*item).second)
            r.etrangeres << QByteArray(ligne.data(), static_cast<qsizetype>(ligne.size()));
    }
    return r;
}

QByteArray FormateEntrainement(const Progres &progres, const QList<QByteArray> &etrangeres)
{
    QByteArray r;
    // Each line is the card padded to two digits (7 gives "07"), then the kind's code, the box and
    // the ISO due date.
    for (const auto &[e, etape] : progres)
        r += QStringLiteral("%1;%2;%3;%4\r\n")
                 .arg(e.carte, 2, 10, QLatin1Char('0'))
                 .arg(CodeSorte(e.sorte))
                 .arg(etape.boite)
                 .arg(etape.echeance.toString(Qt::ISODate))
                 .toLatin1();
    for (const QByteArray &ligne : etrangeres)
        r += ligne + "\r\n";
    return r;
}

// An empty path, or one not starting with '/', is refused with ENOENT before anything is written.
ResultatEcriture EcritEntrainement(const QString &chemin, const Progres &progres, const QList<QByteArray> &etrangeres)
{
    // An empty documents folder would put the file wherever the process
    // stands.
    if (chemin.isEmpty() || !chemin.startsWith(QLatin1Char('/')))
        return {ENOENT};
    return RemplaceFichier(chemin, FormateEntrainement(progres, etrangeres));
}

QString MessageLignesEtrangeres(int nombre)
{
    // Zero or fewer lines give an empty message, so an empty message means there is nothing to
    // say.
    if (nombre <= 0)
        return {};
    if (nombre == 1)
        return QStringLiteral("Une ligne du fichier des progrès n’est pas lisible\u00A0: elle est laissée de côté, "
                              "et gardée telle quelle à la fin du fichier.");
    return QStringLiteral("%1 lignes du fichier des progrès ne sont pas lisibles\u00A0: elles sont laissées de côté, "
                          "et gardées telles quelles à la fin du fichier.")
        .arg(nombre);
}

QString MessageProgresNonGarde(const QString &chemin, const ResultatEcriture &resultat)
{
    return MessageEchecEcriture(chemin, resultat) +
           QStringLiteral("\nLa séance continue, mais les progrès ne seront pas gardés.");
}

QString MessageProgresIllisible(const QString &chemin, int erreur)
{
    return MessageEchecLecture(chemin, erreur) +
           QStringLiteral("\nLa séance continue, mais les progrès ne seront pas gardés, pour ne pas remplacer ce "
                          "fichier.");
}
