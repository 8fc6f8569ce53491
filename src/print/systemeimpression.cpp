/*
 * Follows a job handed to a CUPS queue once the printer has ended it. EnvoiFile notes, before the
 * job, the highest id among this user's jobs on the queue; Remis then reads the print system's
 * last error to catch a refusal and, when there is none, finds the job that appeared since and
 * hands it to a SuiviTravail. That object polls the job's state on a timer, tells the user when
 * the job was cancelled or aborted, and deletes itself when the job ends, when reads keep failing,
 * or after a time limit. TravauxSuivis counts the followers still alive.
 */
#include "systemeimpression.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QStringList>
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <vector>

namespace {

// A null pointer gives an empty string; trimming lets AvecCause drop values that are only blanks.
QString Texte(const char *c)
{
    return c ? QString::fromUtf8(c).trimmed() : QString();
}

// Every job of this user on the queue, newest last; the list the print
// system keeps holds finished jobs too.
template <typename F>
void ParcourtTravaux(const QByteArray &file, F &&f)
{
    cups_job_t *travaux = nullptr;
    // The 1 limits the list to this user's jobs; the array holds n jobs and is freed once f has
    // seen each.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &travaux, file.constData(), 1, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i)
        f(travaux[i]);
    cupsFreeJobs(n, travaux);
}

ipp_t *Demande(ipp_op_t operation, const char *cleUri, const QByteArray &chemin,
               std::initializer_list<const char *> quoi)
{
    ipp_t *requete = ippNewRequest(operation);
    char uri[HTTP_MAX_URI];
    httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, chemin.constData());
    ippAddString(requete, IPP_TAG_OPERATION, IPP_TAG_URI, cleUri, nullptr, uri);
    ippAddString(requete, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const std::vector<const char *> attributs(quoi);
    ippAddStrings(requete, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(attributs.size()), nullptr, attributs.data());
    return cupsDoRequest(CUPS_HTTP_DEFAULT, requete, "/");
}

QString ValeurTexte(ipp_t *reponse, const char *nom)
{
    // IPP_TAG_ZERO matches the attribute whatever its value tag; a missing attribute gives an
    // empty string.
    ipp_attribute_t *a = ippFindAttribute(reponse, nom, IPP_TAG_ZERO);
    return a ? Texte(ippGetString(a, 0, nullptr)) : QString();
}

// What the queue says of itself: the reason given when it was told to
// refuse jobs, a paper jam…
QString MessageDeLaFile(const QByteArray &file)
{
    ipp_t *reponse =
        Demande(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", "/printers/" + file, {"printer-state-message"});
    // No answer gives an empty message, which AvecCause leaves out.
    const QString message = reponse ? ValeurTexte(reponse, "printer-state-message") : QString();
    ippDelete(reponse);
    return message;
}

// `lu` stays false until a job-state was actually read; `etat` means something only when it is
// true.
struct EtatTravail {
    bool lu = false;
    ipp_jstate_t etat = IPP_JSTATE_PENDING;
    QString message;
    QStringList raisons;
};

EtatTravail LitTravail(int id)
{
    ipp_t *reponse = Demande(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", "/jobs/" + QByteArray::number(id),
                             {"job-state", "job-state-reasons", "job-printer-state-message"});
    EtatTravail e;
    // An answer whose status is a redirection or an error counts as no answer, so the job stays
    // unread.
    if (reponse && cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE) {
        if (ipp_attribute_t *a = ippFindAttribute(reponse, "job-state", IPP_TAG_ENUM)) {
            e.lu = true;
            e.etat = static_cast<ipp_jstate_t>(ippGetInteger(a, 0));
        }
        e.message = ValeurTexte(reponse, "job-printer-state-message");
        if (ipp_attribute_t *a = ippFindAttribute(reponse, "job-state-reasons", IPP_TAG_KEYWORD))
            for (int i = 0; i < ippGetCount(a); ++i)
                e.raisons << Texte(ippGetString(a, i, nullptr));
    }
    ippDelete(reponse);
    return e;
}

// The print system's reasons, in words, for a job that did not print.
QString Raisons(const QStringList &raisons)
{
    // Known reasons are put in French; unknown ones that are not mere life steps are kept as the
    // print system gives them. E.g. "job-printing", "printer-stopped" and "xyz" give "l'imprimante
    // est arrêtée, xyz".
    static const std::pair<const char *, const char *> kRaisons[] = {
        {"job-canceled-by-user", "un utilisateur l'a annulée"},
        {"job-canceled-by-operator", "l'administrateur des imprimantes l'a annulée"},
        {"job-canceled-at-device", "elle a été annulée sur l'imprimante"},
        {"aborted-by-system", "le système d'impression l'a interrompue"},
        {"document-format-error", "le document n'a pas pu être préparé pour cette imprimante"},
        {"job-completed-with-errors", "l'imprimante a signalé des erreurs"},
        {"printer-stopped", "l'imprimante est arrêtée"},
    };
    // Steps of a job's life, which say nothing of why it did not print.
    static const char *const kEtapes[] = {"none",         "processing-to-stop-point", "job-printing", "job-queued",
                                          "job-incoming", "job-data-insufficient"};
    QStringList r;
    for (const QString &raison : raisons) {
        const auto connue =
            std::ranges::find_if(kRaisons, [&](const auto &k) { return raison == QLatin1String(k.first); });
        if (connue != std::end(kRaisons))
            r << QString::fromUtf8(connue->second);
        else if (!raison.isEmpty() &&
                 std::ranges::none_of(kEtapes, [&](const char *etape) { return raison == QLatin1String(etape); }))
            r << raison;
    }
    return r.join(QStringLiteral(", "));
}

// Empty and repeated causes are dropped; e.g. "", "bourrage", "bourrage" give the message, " :
// bourrage" and a full stop, while no cause left gives the sentence saying the print system gives
// none.
QString AvecCause(QString message, const QStringList &causes)
{
    QStringList donnees;
    for (const QString &c : causes)
        if (!c.isEmpty() && !donnees.contains(c))
            donnees << c;
    if (donnees.isEmpty())
        return message + QStringLiteral(" ; le système d'impression n'en donne pas la cause.");
    return message + QStringLiteral(" : ") + donnees.join(QStringLiteral(" ; ")) + QLatin1Char('.');
}

// Followers alive in this process: raised in SuiviTravail's constructor, lowered in its
// destructor.
int &suivis()
{
    static int n = 0;
    return n;
}

// A job the queue took, asked about until it ends; it goes with it.
class SuiviTravail : public QObject {
public:
    // Parented to the application object, which keeps it when nobody else holds it, until Fin
    // deletes it.
    SuiviTravail(int id, QString titre, QByteArray file, EnvoiFile::Signale signale)
        : QObject(QCoreApplication::instance()), id_(id), titre_(std::move(titre)), file_(std::move(file)),
          signale_(std::move(signale))
    {
        ++suivis();
        duree_.start();
        connect(&minuterie_, &QTimer::timeout, this, &SuiviTravail::Interroge);
        minuterie_.start(kIntervalleSuiviMs);
    }
    ~SuiviTravail() override { --suivis(); }
    SuiviTravail(const SuiviTravail &) = delete;
    SuiviTravail &operator=(const SuiviTravail &) = delete;

private:
    void Interroge()
    {
        // Each tick asks the print system afresh; the timer keeps running between answers.
        const EtatTravail e = LitTravail(id_);
        if (!e.lu) {
            // The print system gone, or the job forgotten: nothing more to learn.
            if (++echecs_ >= 10)
                Fin();
            return;
        }
        const QString file = QString::fromUtf8(file_);
        switch (e.etat) {
        // A completed job ends the follow-up without a word.
        case IPP_JSTATE_COMPLETED: Fin(); return;
        case IPP_JSTATE_CANCELED:
            // Fin only schedules the deletion, so the object is still whole while the message is
            // built and shown.
            Fin();
            signale_(
                AvecCause(QStringLiteral("L'impression de « %1 » a été annulée (imprimante « %2 »)").arg(titre_, file),
                          {e.message, Raisons(e.raisons)}));
            return;
        case IPP_JSTATE_ABORTED:
            Fin();
            // Unlike a cancellation, an abort also asks the queue for its own state message.
            signale_(AvecCause(QStringLiteral("L'impression de « %1 » a échoué (imprimante « %2 »)").arg(titre_, file),
                               {e.message, Raisons(e.raisons), MessageDeLaFile(file_)}));
            return;
        default:
            // Pending, held or printing jobs are followed until kDureeSuiviMs has passed since the
            // follower started, then left without a word.
            if (duree_.elapsed() > kDureeSuiviMs)
                Fin();
            return;
        }
    }
    void Fin()
    {
        // Stopping the timer keeps another tick from querying before the deferred deletion runs.
        minuterie_.stop();
        deleteLater();
    }

    int id_;
    QString titre_;
    QByteArray file_;
    EnvoiFile::Signale signale_;
    QTimer minuterie_;
    QElapsedTimer duree_;
    int echecs_ = 0;
};

}  // namespace

int TravauxSuivis()
{
    return suivis();
}

EnvoiFile::EnvoiFile(const QPrinter &imprimante, Signale signale) : signale_(std::move(signale))
{
    // Only a job sent to a queue is followed: PDF output or printing to a file leaves file_ empty,
    // and Remis then succeeds at once.
    if (imprimante.outputFormat() != QPrinter::NativeFormat || !imprimante.outputFileName().isEmpty())
        return;
    // A queue's instance ("queue/instance") prints on the queue itself.
    file_ = imprimante.printerName().section(QLatin1Char('/'), 0, 0);
    if (file_.isEmpty())
        return;
    // This request also leaves the print system's last answer a success, so
    // that the one read after the job is the job's own.
    ParcourtTravaux(file_.toUtf8(), [this](const cups_job_t &t) { dernierTravail_ = std::max(dernierTravail_, t.id); });
}

bool EnvoiFile::Remis(const QString &titre)
{
    if (file_.isEmpty())
        return true;
    const QByteArray file = file_.toUtf8();
    // cupsLastError holds the status of the latest request to the print system, which the
    // constructor's comment counts on being the job's own; a bad-request status or worse means the
    // queue refused it.
    if (cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST) {
        const QString cause = Texte(cupsLastErrorString());
        signale_(AvecCause(QStringLiteral("L'imprimante « %1 » a refusé l'impression de « %2 »").arg(file_, titre),
                           {cause, MessageDeLaFile(file)}));
        return false;
    }
    // The newest of this user's jobs on the queue since the job began is
    // this one: its title may have lost its accents on the way.
    int id = 0;
    // E.g. with dernierTravail_ 41 and jobs 38, 42 and 43 listed, id is 43; when no newer job is
    // found nothing is followed and the job still counts as handed over.
    ParcourtTravaux(file, [&](const cups_job_t &t) {
        if (t.id > dernierTravail_)
            id = std::max(id, t.id);
    });
    if (id > 0)
        new SuiviTravail(id, titre, file, signale_);
    return true;
}
