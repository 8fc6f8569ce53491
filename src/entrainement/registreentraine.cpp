/*
 * Reads, writes and replays the answers log, one text line per answer or starting point, and reads
 * and writes the settings file. FormateLigne makes each line, AjouteAuRegistre appends it, and
 * AnalyseRegistre splits the bytes and parses each line with AnalyseLigne. Reconstruit replays the
 * parsed lines in time order over the progress file's values; ChargeEntrainement and
 * MetAJourFichier build on it to load the training state or rewrite the progress file. Damaged or
 * cut lines are counted, not parsed, and MessageRegistre turns those counts into sentences.
 */
#include "registreentraine.h"

#include "remplacementfichier.h"
#include "textesentrainement.h"
#include "verroudossier.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kJuste = "JUSTE";
const char *const kFaux = "FAUX";
const char *const kDepart = "DEPART";

// "10:15:02"
std::optional<int> Heure(std::string_view t)
{
    // Seconds since midnight: "10:15:02" gives 10·3600 + 15·60 + 2 = 36902; an hour above 23 or
    // minutes or seconds above 59 are refused.
    if (t.size() != 8 || t[2] != ':' || t[5] != ':')
        return std::nullopt;
    const auto h = EntierCourt(t.substr(0, 2)), m = EntierCourt(t.substr(3, 2)), s = EntierCourt(t.substr(6, 2));
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return *h * 3600 + *m * 60 + *s;
}

// "4.2": tenths of a second at most, within a day.
std::optional<double> Duree(std::string_view t)
{
    // Without a point the text is whole seconds; with one, exactly one digit must follow, so "4.2"
    // gives 4.2 while "4.25" and "4." are refused.
    const std::size_t point = t.find('.');
    const auto entiere = EntierCourt(t.substr(0, point));
    if (!entiere)
        return std::nullopt;
    double d = *entiere;
    if (point != std::string_view::npos) {
        const std::string_view dixiemes = t.substr(point + 1);
        if (dixiemes.size() != 1 || dixiemes[0] < '0' || dixiemes[0] > '9')
            return std::nullopt;
        d += (dixiemes[0] - '0') / 10.0;
    }
    return d;
}

bool ThemeConnu(std::string_view t)
{
    return std::any_of(std::begin(kThemesCroix), std::end(kThemesCroix), [&](const char *connu) { return t == connu; });
}

}  // namespace

QString FichierRegistre(const QString &dossierDocuments)
{
    return dossierDocuments + QStringLiteral("ENTRAINE.LOG");
}

std::optional<LigneRegistre> AnalyseLigne(std::string_view texte)
{
    // Six fields for a starting point, "date time;card;sort;DEPART;box;due date", seven for an
    // answer, "date time;card;sort;JUSTE or FAUX;duration;position;theme", as FormateLigne writes
    // them.
    const std::vector<std::string_view> c = Champs(texte, 7);
    if (c.size() != 6 && c.size() != 7)
        return std::nullopt;
    LigneRegistre l;
    // The date and the time share one 19-character field, split by the space at index 10.
    if (c[0].size() != 19 || c[0][10] != ' ')
        return std::nullopt;
    const auto jour = DateIso(c[0].substr(0, 10));
    const auto seconde = Heure(c[0].substr(11));
    const auto carte = EntierCourt(c[1]);
    const auto sorte = SorteDuCode(c[2]);
    // The card is checked against 22 before the cast to qint16, and the card and sort must form an
    // item the training can ask.
    if (!jour || !seconde || !carte || *carte > 22 || !sorte || !ElementPossible({static_cast<qint16>(*carte), *sorte}))
        return std::nullopt;
    l.jour = *jour;
    l.seconde = *seconde;
    l.element = {static_cast<qint16>(*carte), *sorte};
    if (c[3] == kDepart && c.size() == 6) {
        const auto boite = EntierCourt(c[4]);
        const auto echeance = DateIso(c[5]);
        if (!boite || *boite < 1 || *boite > kBoitesLeitner || !echeance)
            return std::nullopt;
        l.depart = true;
        l.boite = *boite;
        l.echeance = *echeance;
        return l;
    }
    if ((c[3] != kJuste && c[3] != kFaux) || c.size() != 7)
        return std::nullopt;
    l.juste = c[3] == kJuste;
    const auto duree = Duree(c[4]);
    if (!duree)
        return std::nullopt;
    l.duree = *duree;
    // Position and theme are both empty for questions not on a reading; otherwise both must be
    // valid, a position 1..4 and a theme of kThemesCroix.
    if (!c[5].empty() || !c[6].empty()) {
        const auto position = EntierCourt(c[5]);
        if (!position || *position < 1 || *position > 4 || !ThemeConnu(c[6]))
            return std::nullopt;
        l.position = *position;
        l.theme = std::string(c[6]);
    }
    return l;
}

QByteArray FormateLigne(const LigneRegistre &l)
{
    char debut[64];
    const int n =
        std::snprintf(debut, sizeof debut, "%04d-%02d-%02d %02d:%02d:%02d;%02d;", l.jour.year(), l.jour.month(),
                      l.jour.day(), l.seconde / 3600, l.seconde / 60 % 60, l.seconde % 60, l.element.carte);
    // snprintf returns the length it wanted, which may pass the buffer, or a negative number; the
    // clamp keeps the copy within the bytes written.
    QByteArray r(debut, std::clamp(n, 0, static_cast<int>(sizeof debut) - 1));
    r += CodeSorte(l.element.sorte).toLatin1();
    r += ';';
    if (l.depart) {
        r +=
            QByteArray(kDepart) + ';' + QByteArray::number(l.boite) + ';' + l.echeance.toString(Qt::ISODate).toLatin1();
    } else {
        // The duration is stored in tenths, rounded: 4.26 s gives lround(42.6) = 43, written
        // "4.3". The clamp keeps it non-negative and short.
        const long dixiemes = std::lround(std::clamp(l.duree, 0.0, 9999.0) * 10);
        r += QByteArray(l.juste ? kJuste : kFaux) + ';' + QByteArray::number(dixiemes / 10) + '.' +
             QByteArray::number(dixiemes % 10) + ';';
        // Without a position both last fields stay empty, "…;4.3;;", so the line keeps the seven
        // fields AnalyseLigne asks of an answer.
        if (l.position > 0)
            r += QByteArray::number(l.position) + ';' + QByteArray::fromStdString(l.theme);
        else
            r += ';';
    }
    return r + '\n';
}

LectureRegistre AnalyseRegistre(const QByteArray &octets)
{
    LectureRegistre r;
    std::string_view reste(octets.constData(), static_cast<std::size_t>(octets.size()));
    r.lignes.reserve(static_cast<std::size_t>(octets.size() / 40));
    while (!reste.empty()) {
        const std::size_t fin = reste.find('\n');
        // Text after the last newline is a line whose writing stopped: it is flagged, not parsed,
        // unless it is only blanks.
        if (fin == std::string_view::npos) {
            r.finCoupee = !SansBlancs(reste).empty();
            break;
        }
        const std::string_view ligne = reste.substr(0, fin);
        reste.remove_prefix(fin + 1);
        if (SansBlancs(ligne).empty())
            continue;
        if (auto l = AnalyseLigne(ligne))
            r.lignes.push_back(std::move(*l));
        else
            ++r.abimees;
    }
    return r;
}

LectureRegistre LitRegistre(const QString &chemin)
{
    const LectureFichier lu = LitFichierStocke(chemin);
    // An unreadable log yields no lines and sets illisible, which MessageRegistre reports.
    if (!lu) {
        LectureRegistre r;
        r.illisible = true;
        r.erreur = lu.erreur;
        return r;
    }
    return AnalyseRegistre(lu.octets);
}

ResultatEcriture AjouteAuRegistre(const QString &chemin, const QByteArray &lignes)
{
    // An empty documents folder would put the file wherever the process
    // stands.
    if (chemin.isEmpty() || !chemin.startsWith(QLatin1Char('/')))
        return {ENOENT};
    // Nothing to append succeeds without opening the file.
    if (lignes.isEmpty())
        return {};
    const QByteArray nom = QFile::encodeName(chemin);
    // Non-blocking: a FIFO in the log's place is refused, never waited on.
    const int fd = ::open(nom.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
        return {errno};
    int erreur = 0;
    // Anything but a regular file in the log's place is refused before a byte is written.
    struct stat etat {};
    if (::fstat(fd, &etat) != 0)
        erreur = errno;
    else if (!S_ISREG(etat.st_mode))
        erreur = kErreurPasUnFichier;
    bool ok = erreur == 0;
    QByteArray tampon = lignes;
    // If an earlier write left a torn last line, a newline goes first: that line ends there and is
    // counted as damaged on reading, and the new lines stay whole.
    if (ok && etat.st_size > 0) {
        char dernier = '\n';
        if (::pread(fd, &dernier, 1, etat.st_size - 1) == 1 && dernier != '\n')
            tampon.prepend('\n');
    }
    // One write: appends from two instances of the program land one after
    // the other, never inside each other.
    while (ok) {
        const ssize_t n = ::write(fd, tampon.constData(), static_cast<std::size_t>(tampon.size()));
        if (n == tampon.size())
            break;
        // Interrupted before writing anything, the call is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        // A short write leaves a torn line, which the next append ends.
        erreur = n < 0 ? errno : ENOSPC;
        ok = false;
    }
    // The lines reach the disk before success is reported; a failed close is reported only when
    // nothing failed before it.
    if (ok && ::fdatasync(fd) != 0)
        erreur = errno;
    if (::close(fd) != 0 && erreur == 0)
        erreur = errno;
    return {erreur};
}

Progres Reconstruit(const Progres &duFichier, const std::vector<LigneRegistre> &lignes, double retention,
                    const std::function<void(const LigneRegistre &, const std::optional<Etape> &)> &suivi)
{
    // Two instances append in their own order; the answers are replayed in
    // the order they were given.
    std::vector<const LigneRegistre *> ordre;
    ordre.reserve(lignes.size());
    for (const LigneRegistre &l : lignes)
        ordre.push_back(&l);
    const auto avant = [](const LigneRegistre *a, const LigneRegistre *b) {
        return std::tie(a->jour, a->seconde) < std::tie(b->jour, b->seconde);
    };
    // The stable sort keeps the file order of lines given within the same second.
    if (!std::is_sorted(ordre.begin(), ordre.end(), avant))
        std::stable_sort(ordre.begin(), ordre.end(), avant);

    Progres r = duFichier;
    // Each item's stage is rebuilt from the log alone, starting from nothing or from its starting
    // point, never from the progress file's value.
    std::map<Element, std::optional<Etape>> duRegistre;
    for (const LigneRegistre *l : ordre) {
        const auto i = duRegistre.try_emplace(l->element).first;
        if (l->depart) {
            // A starting point counts only before the item's first answer.
            if (!i->second)
                i->second = EtapeDeBoite(l->boite, l->echeance);
            continue;
        }
        // suivi sees each answer with the item's stage before it, and never sees a starting point.
        if (suivi)
            suivi(*l, i->second);
        i->second = ApresReponse(i->second, l->juste, l->jour, retention);
    }
    // Items found in the log, even with only a starting point, replace the file's values and are
    // marked dansRegistre; the others keep what the file says.
    for (auto &[e, etape] : duRegistre)
        if (etape) {
            etape->dansRegistre = true;
            r[e] = *etape;
        }
    return r;
}

QString MessageRegistre(const LectureRegistre &l)
{
    QStringList phrases;
    if (l.illisible)
        phrases << QStringLiteral("Le journal des réponses ne peut pas être lu\u00A0: les progrès viennent du seul "
                                  "fichier des progrès.");
    if (l.abimees == 1)
        phrases << QStringLiteral("Une ligne du journal des réponses est abîmée\u00A0: elle est laissée de côté.");
    else if (l.abimees > 1)
        phrases << QStringLiteral("%1 lignes du journal des réponses sont abîmées\u00A0: elles sont laissées de côté.")
                       .arg(l.abimees);
    if (l.finCoupee)
        phrases << QStringLiteral("La dernière réponse du journal a été coupée (le programme s’est sans doute "
                                  "arrêté pendant son écriture)\u00A0: elle est laissée de côté.");
    // Nothing wrong gives an empty text; each problem is one sentence on its own line.
    return phrases.join(QLatin1Char('\n'));
}

QString FichierReglages(const QString &dossierDocuments)
{
    return dossierDocuments + QStringLiteral("ENTRAINE.INI");
}

ReglagesEntrainement LitReglages(const QString &chemin)
{
    ReglagesEntrainement r;
    const LectureFichier lu = LitFichierStocke(chemin);
    // Lines without "=", unknown keys and values that do not parse leave the defaults; a key given
    // twice keeps its last valid value.
    for (const QByteArray &brute : lu.octets.split('\n')) {
        const QByteArray ligne = brute.trimmed();
        const qsizetype egal = ligne.indexOf('=');
        if (egal < 0)
            continue;
        const QByteArray cle = ligne.left(egal).trimmed(), valeur = ligne.mid(egal + 1).trimmed();
        bool ok = false;
        if (cle == "retention") {
            const double v = valeur.toDouble(&ok);
            // Out-of-range values are brought to the nearest bound rather than refused; NaN and
            // infinities are dropped, since clamp cannot order them.
            if (ok && std::isfinite(v))
                r.retention = std::clamp(v, kRetentionMin, kRetentionMax);
        } else if (cle == "nouveaux") {
            const int v = valeur.toInt(&ok);
            if (ok)
                r.nouveauxParJour = std::clamp(v, 0, kNouveauxParJourMax);
        }
    }
    return r;
}

ResultatEcriture EcritReglages(const QString &chemin, const ReglagesEntrainement &reglages)
{
    if (chemin.isEmpty() || !chemin.startsWith(QLatin1Char('/')))
        return {ENOENT};
    // Retention keeps two decimals, 0.9 giving "retention=0.90"; LitReglages trims each line, so
    // the "\r" of the CRLF endings does no harm.
    const QByteArray contenu = "retention=" + QByteArray::number(reglages.retention, 'f', 2) +
                               "\r\nnouveaux=" + QByteArray::number(reglages.nouveauxParJour) + "\r\n";
    return RemplaceFichier(chemin, contenu);
}

ChargementEntrainement ChargeEntrainement(const QString &fichier, const QString &registre, double retention)
{
    ChargementEntrainement c;
    c.fichier = LitEntrainement(fichier);
    c.registre = LitRegistre(registre);
    c.progres = Reconstruit(c.fichier.progres, c.registre.lignes, retention,
                            [&](const LigneRegistre &l, const std::optional<Etape> &avant) {
                                // The answers come in time order, so comparing with the last day
                                // lists each day once.
                                if (c.joursPratiques.empty() || c.joursPratiques.back() != l.jour)
                                    c.joursPratiques.push_back(l.jour);
                                // For each answer given while the item was due that day, the day
                                // and whether it was right.
                                if (avant && EstDu(*avant, l.jour))
                                    c.aLEcheance.emplace_back(l.jour, l.juste);
                            });
    return c;
}

ResultatEcriture MetAJourFichier(const QString &fichier, const QString &registre, double retention)
{
    // The lock built from the file's path is held until the function returns, around the read, the
    // replay and the write.
    const VerrouDossier verrou(fichier);
    if (!verrou)
        return {verrou.erreur()};
    // The raw bytes are kept to compare with what would be written.
    const LectureFichier avant = LitFichierStocke(fichier);
    if (!avant)
        return {avant.erreur};
    const ChargementEntrainement c = ChargeEntrainement(fichier, registre, retention);
    if (c.fichier.illisible)
        return {c.fichier.erreur};
    const QByteArray voulu = FormateEntrainement(c.progres, c.fichier.etrangeres);
    // An identical existing file is left untouched; a missing one is always written.
    if (!avant.absent && avant.octets == voulu)
        return {};
    return EcritEntrainement(fichier, c.progres, c.fichier.etrangeres);
}
