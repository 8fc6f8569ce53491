// Printing through a real print queue, as users do: a print service of the
// test's own (cupsd in the foreground, on a private socket and folder) with a
// PDF printer. What the queue does with each job comes back to the user.
#include "dialoguesscript.h"
#include "imprimante.h"
#include "sorties.h"
#include "textesdialogue.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cups/cups.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Queue name given to lpadmin and selected on the application's printer; the French messages
// checked below quote it, so they must change with it.
const QString kFile = QStringLiteral("VelarcaneEssai");
// SetUp skips the whole fixture when this binary, the PDF driver or the PDF backend below is
// absent.
const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kPilote = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kSortiePdf = QStringLiteral("/usr/lib/cups/backend/cups-pdf");

// True only when the file opens for writing and every UTF-8 byte of the text is written. A QFile
// opened WriteOnly is truncated, so an existing file is replaced, not appended to.
bool Ecrit(const QString &chemin, const QString &texte)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(texte.toUtf8()) == texte.toUtf8().size();
}

// Each test gets its own cupsd, kept entirely under racine_, with one enabled PDF queue named
// kFile. Scripted dialogs are installed and the application's printer is pointed at that queue.
// TearDown undoes this in reverse: dialogs, then the service, then the settings file in /etc/cups,
// then the server selection.
class FileCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString &requis : {kCupsd, kPilote, kSortiePdf})
            if (!QFile::exists(requis))
                GTEST_SKIP() << requis.toStdString() << " is missing: scripts/setup installs cups and cups-pdf";
        // The PDF printer runs as root only under a print service run by root,
        // and reads its settings from /etc/cups alone.
        if (geteuid() != 0)
            GTEST_SKIP() << "the PDF printer needs a print service started by root";
        // racine_ is created when the fixture is constructed; if that failed there is nowhere to
        // put the service's files.
        ASSERT_TRUE(racine_.isValid());
        const QString r = racine_.path();
        // QTemporaryDir creates an owner-only folder; opening it to group and others lets the
        // processes cupsd runs as user lp (set in cups-files.conf) get into the spool and output
        // folders.
        QFile::setPermissions(r, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // Every folder named in the two configuration files and the backend settings must exist
        // before cupsd starts.
        for (const char *d : {"spool", "cache", "etat", "journal", "pdf", "cups-pdf"})
            ASSERT_TRUE(QDir(r).mkpath(QLatin1String(d)));
        // The service listens on this socket only, and CUPS_SERVER points clients at it, so jobs
        // and commands reach this service and not the machine's own.
        socket_ = r + QStringLiteral("/cups.sock");
        // Spool, cache, state and logs are all kept under racine_; only ServerBin and DataDir
        // point at the installed filters, backends and data.
        ASSERT_TRUE(Ecrit(r + QStringLiteral("/cups-files.conf"),
                          QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool\nCacheDir %1/cache\n"
                                         "StateDir %1/etat\nErrorLog %1/journal/error_log\n"
                                         "AccessLog %1/journal/access_log\nPageLog %1/journal/page_log\n"
                                         "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSystemGroup root\n"
                                         "User lp\nGroup lp\n")
                              .arg(r)));
        // The service listens on the private socket only, with browsing, sharing and the web
        // interface off. It allows every location, and its default policy has no Deny lines, so
        // the admin commands the tests run go through.
        ASSERT_TRUE(Ecrit(r + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("LogLevel info\nListen %1\nBrowsing No\nWebInterface No\nDefaultShared No\n"
                                         "Printcap %2/printcap\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                         "</Policy>\n")
                              .arg(socket_, r)));
        // The process id makes the name unique per run, so parallel runs do not share a file in
        // /etc/cups. It becomes the device URI cups-pdf:/<name>, and the backend looks for
        // cups-pdf-<name>.conf.
        nomSortie_ = QStringLiteral("velarcane-essai-%1").arg(QCoreApplication::applicationPid());
        reglagesPdf_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(nomSortie_);
        // PDFs land in racine_/pdf, the folder PdfSortis lists.
        if (!Ecrit(reglagesPdf_, QStringLiteral("Out %1/pdf\nSpool %1/cups-pdf\nAnonDirName %1/pdf\nLog %1/journal\n"
                                                "Grp root\n")
                                     .arg(r)))
            GTEST_SKIP() << reglagesPdf_.toStdString() << " cannot be written";

        // Merged channels let the skip message below show cupsd's error output as well.
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground as this QProcess's child, so TearDown can stop it.
        cupsd_.start(kCupsd, {QStringLiteral("-f"), QStringLiteral("-c"), r + QStringLiteral("/cupsd.conf"),
                              QStringLiteral("-s"), r + QStringLiteral("/cups-files.conf")});
        // waitForStarted only covers launching the program; the socket file appearing shows cupsd
        // is actually listening.
        if (!cupsd_.waitForStarted(10000) || !QTest::qWaitFor([&] { return QFile::exists(socket_); }, 15000))
            GTEST_SKIP() << "the print service did not start: " << cupsd_.readAll().toStdString();

        // The environment variable reaches child processes; cupsSetServer also redirects libcups
        // calls made inside this test process.
        qputenv("CUPS_SERVER", socket_.toUtf8());
        cupsSetServer(socket_.toUtf8().constData());
        // -E enables the queue and makes it accept jobs, -v sets the backend URI, -P the PDF
        // driver.
        ASSERT_TRUE(Commande(QStringLiteral("lpadmin"),
                             {QStringLiteral("-p"), kFile, QStringLiteral("-E"), QStringLiteral("-v"),
                              QStringLiteral("cups-pdf:/") + nomSortie_, QStringLiteral("-P"), kPilote}));

        // script stays valid while the scripted dialogs are installed; the previous handler is
        // kept and restored in TearDown.
        auto d = std::make_unique<DialoguesScript>();
        script = d.get();
        precedents_ = DefinitDialogues(std::move(d));
        // Without this override (used by the PDF-file tests) printing goes to the real queue.
        qunsetenv("VELARCANE_IMPRESSION");
        // The queue the user would choose in the dialog.
        QPrinter &imprimante = Imprimante();
        // Native format with no output file sends the job to the queue rather than to a file.
        imprimante.setOutputFormat(QPrinter::NativeFormat);
        imprimante.setOutputFileName(QString());
        imprimante.setPrinterName(kFile);
        ASSERT_EQ(imprimante.printerName(), kFile);
    }
    void TearDown() override
    {
        // precedents_ is empty when SetUp was skipped before the dialogs were swapped.
        if (precedents_)
            DefinitDialogues(std::move(precedents_));
        // Polite stop first, a kill after 10 s, then a last wait so the process is reaped before
        // the QProcess is destroyed.
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000))
                cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
        // The settings file sits in /etc/cups, outside racine_, so it is not removed with the
        // temporary folder.
        if (!reglagesPdf_.isEmpty())
            QFile::remove(reglagesPdf_);
        // Resets libcups to its default server, so later tests in the process do not talk to a
        // stopped socket.
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

    // A command of the print service's own, on this service.
    bool Commande(const QString &programme, const QStringList &arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket_);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programme, arguments);
        // Success means finished within 30 s, exited normally, with code 0. Otherwise the output
        // is logged as a non-fatal failure and false is returned, so the caller's ASSERT ends the
        // test.
        const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            ADD_FAILURE() << programme.toStdString() << ": " << p.readAll().toStdString();
        return ok;
    }

    // Prints `lignes` numbered lines as one job named `titre`: whether the
    // job went through, and how many pages the program printed.
    bool Imprime(const QString &titre, int lignes, qint16 *pages = nullptr)
    {
        // The page counter starts at 0 and ends holding the number of pages ImprimeDocument
        // printed; the result is Termine's, whether the queue accepted the job.
        QTextDocument document;
        QStringList texte;
        for (int l = 1; l <= lignes; ++l)
            texte << QStringLiteral("Ligne de texte %1").arg(l);
        document.setPlainText(texte.join(QLatin1Char('\n')));
        script->impressions.push_back(true);  // "Imprimer" in the dialog, on the queue chosen
        EXPECT_TRUE(ChoisitImprimante(QString()));
        TravailImprimante travail(titre);
        qint16 page = 0;
        ImprimeDocument(travail, page, document, {.titre = titre, .avecNumero = true});
        if (pages)
            *pages = page;
        return travail.Termine();
    }

    // Only .pdf files in the output folder count, so logs or spool files there are ignored.
    QStringList PdfSortis() const
    {
        return QDir(racine_.path() + QStringLiteral("/pdf")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    DialoguesScript *script = nullptr;
    // Created when the fixture is constructed, before SetUp runs.
    QTemporaryDir racine_{QStringLiteral("/tmp/velarcane-cups-XXXXXX")};

private:
    QString socket_;
    QString nomSortie_;
    QString reglagesPdf_;
    QProcess cupsd_;
    std::unique_ptr<Dialogues> precedents_;
};

}  // namespace

TEST_F(FileCups, anAcceptedJobComesOutWholeUnderItsTitle)
{
    qint16 pages = 0;
    // 150 lines are enough to need at least two pages.
    ASSERT_TRUE(Imprime(QStringLiteral("Petit Cours"), 150, &pages));
    ASSERT_GE(pages, 2);
    // Printed once the queue is done with it, and followed no longer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PdfSortis().isEmpty() && TravauxSuivis() == 0; }, 60000))
        << "nothing came out of the queue";
    // Exactly one file: the job came out once, not split or repeated.
    const QStringList sortis = PdfSortis();
    ASSERT_EQ(sortis.size(), 1);
    // The PDF printer names its files after the job's title.
    EXPECT_TRUE(sortis[0].startsWith(QStringLiteral("Petit_Cours"))) << sortis[0].toStdString();
    const QString pdf = racine_.path() + QStringLiteral("/pdf/") + sortis[0];
    // The PDF's page count must equal the count the program kept while printing.
    EXPECT_EQ(NombrePagesPdf(pdf), pages);
    EXPECT_TRUE(script->messages.empty()) << script->TextesMessages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(FileCups, aQueueThatRefusesJobsIsToldInFrenchWithItsReason)
{
    // A rejecting queue refuses new jobs with this reason, which the message to the user must
    // carry.
    ASSERT_TRUE(
        Commande(QStringLiteral("cupsreject"), {QStringLiteral("-r"), QStringLiteral("Bac à papier vide"), kFile}));
    EXPECT_FALSE(Imprime(QStringLiteral("Interprétation du Tirage en Croix"), 80));
    // One message only, with the program's wording, the title, the queue and the reason.
    ASSERT_EQ(script->messages.size(), 1u);
    const QString message = script->messages[0].texte;
    EXPECT_TRUE(message.startsWith(QStringLiteral("L'imprimante « VelarcaneEssai » a refusé l'impression de "
                                                  "« Interprétation du Tirage en Croix » : ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Bac à papier vide"))) << message.toStdString();
    EXPECT_EQ(script->messages[0].icone, Icone::Exclamation);
    // Gives a wrongly accepted job a second to reach the output folder before checking it is
    // empty.
    QTest::qWait(1000);
    EXPECT_TRUE(PdfSortis().isEmpty());
    EXPECT_EQ(TravauxSuivis(), 0) << "a refused job is not followed";
}

TEST_F(FileCups, aJobCancelledInTheQueueIsTold)
{
    // A stopped queue keeps the job waiting, until someone cancels it.
    ASSERT_TRUE(Commande(QStringLiteral("cupsdisable"), {kFile}));
    // Accepted, because a disabled queue still takes jobs; it only holds them.
    ASSERT_TRUE(Imprime(QStringLiteral("Symbolique de la Lame : 09 L'Hermite"), 10));
    EXPECT_TRUE(script->messages.empty());
    // -a cancels every job on the queue; the cancellation is noticed while the job is followed, so
    // the message arrives later, hence the wait.
    ASSERT_TRUE(Commande(QStringLiteral("cancel"), {QStringLiteral("-a"), kFile}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !script->messages.empty(); }, 20000));
    const QString message = script->messages[0].texte;
    EXPECT_TRUE(message.startsWith(QStringLiteral("L'impression de « Symbolique de la Lame : 09 L'Hermite » a été "
                                                  "annulée (imprimante « VelarcaneEssai »)")))
        << message.toStdString();
    EXPECT_TRUE(PdfSortis().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([] { return TravauxSuivis() == 0; }, 10000));
}

// The properties of a real printer, opened from the print dialog: French too.
TEST_F(FileCups, thePrintersPropertiesSpeakFrench)
{
    // Real Qt dialogs, driven by a 20 ms timer. The first tick that finds the print dialog asks
    // for its properties. A later tick finds another visible top-level dialog, takes its texts and
    // closes both. The choice ends cancelled, hence EXPECT_FALSE.
    DialoguesQt d;
    QStringList textes;
    QDialog *impression = nullptr;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!impression) {
            auto *dialogue = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialogue || !dialogue->isVisible())
                return;
            impression = dialogue;
            auto *proprietes = dialogue->findChild<QAbstractButton *>(QStringLiteral("properties"));
            // Clicked once this call has returned: the properties wait for the
            // user in a loop of their own, where this timer must run again.
            if (proprietes && proprietes->isEnabled())
                QTimer::singleShot(0, proprietes, &QAbstractButton::click);
            else
                dialogue->reject();
            return;
        }
        // Any visible top-level dialog other than the print dialog is taken to be the properties
        // window.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *proprietes = qobject_cast<QDialog *>(w);
            if (!proprietes || proprietes == impression || !proprietes->isVisible())
                continue;
            guet.stop();
            textes = TextesDuDialogue(*proprietes);
            proprietes->reject();
            impression->reject();
            return;
        }
    });
    guet.start(20);
    EXPECT_FALSE(d.ChoisitImprimante(Imprimante()));
    ASSERT_FALSE(textes.isEmpty()) << "the printer's properties did not open";
    // The first text collected is expected to be the window title.
    EXPECT_EQ(textes[0], QStringLiteral("Propriétés de l'imprimante"));
    EXPECT_TRUE(textes.contains(QStringLiteral("Avancé"))) << textes.join(QLatin1Char('|')).toStdString();
    for (const QString &anglais : kAnglaisDuDialogue)
        EXPECT_FALSE(textes.contains(anglais)) << anglais.toStdString();
}
