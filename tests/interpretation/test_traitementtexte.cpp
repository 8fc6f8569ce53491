/*
 * Tests how TraitementTexte starts a word processor on an exported text file. SetUp writes program
 * files under "bin" and "Program Files" and an RTF text under documents. Each test then sets the
 * session's Word and WordPad paths, the path files, the dialog answers in script->fichiers and the
 * launches plateformeTest must fail. It calls LanceTraitementTexte or Exporte and checks the
 * recorded command lines in plateformeTest->lancements, the TraitementTexteTrouve flag, the
 * session paths and the messages shown. The last test runs real shell scripts through
 * PlateformeLinux and afterwards puts back the platform it replaced.
 */
#include "environnement.h"

#include "plateformelinux.h"
#include "traitementtexte.h"

#include <QTest>

namespace {

// Fixture whose SetUp adds three program files and one text file to EnvironnementInterpretation's
// setup, so every test starts from the same set.
class Export : public EnvironnementInterpretation {
protected:
    void SetUp() override
    {
        // Runs before anything below, which builds its paths on the base fixture's folders.
        EnvironnementInterpretation::SetUp();
        bin = Dossier(QStringLiteral("bin"));
        programmes = Dossier(QStringLiteral("Program Files"));
        writer = bin + QStringLiteral("lowriter");
        abiword = bin + QStringLiteral("abiword");
        // Lies under "Program Files", so this path holds a space; the cases use it to check when a
        // program path is quoted.
        abiwordEspace = programmes + QStringLiteral("abiword");
        for (const QString &p : {writer, abiword, abiwordEspace})
            Ecrit(p, "#!/bin/sh\n");
        texte = documents + QStringLiteral("Temp.Rtf");  // holds a space
        Ecrit(texte, "{\\rtf1 }");
    }

    // Writes documents + cle + ".FIC", e.g. "WINWORD.FIC", holding the UTF-8 path padded with
    // spaces to kTailleFichierChemin bytes; leftJustified does not truncate by default, so a
    // longer path is written whole.
    void EcritFichierChemin(const QString &cle, const QString &chemin)
    {
        Ecrit(documents + cle + QStringLiteral(".FIC"), chemin.toUtf8().leftJustified(kTailleFichierChemin, ' '));
    }

    QStringList Messages() const { return script->TextesMessages(); }

    QString bin, programmes, writer, abiword, abiwordEspace, texte;
    // A path to no file, for a program that cannot be found.
    const QString absent = QStringLiteral("/nulle/part/winword");
};

// Each row sets both registry paths, the launches that fail and the program asked for, then checks
// every launch attempted in order, the found flag and whether one message names a program that did
// not start.
TEST_F(Export, CommandLinesOfOneStart)
{
    struct Cas {
        const char *nom;
        QString logiciel;
        QString cheminWord;
        QString cheminWordPad;
        // Paths handed to plateformeTest->echecs; the rows expect a launch of one of them to count
        // as failed.
        QStringList echecs;
        QStringList lancements;  // "%F" stands for the quoted text file
        bool trouve;
        QString nonDemarre = {};  // the program the user is told of
    };
    const QString F = QStringLiteral("%F");
    // Trace of the "tries the fixed locations" row: abiword fails, then /usr/bin/abiword fails,
    // then /usr/bin/lowriter starts, so three launches are recorded and /usr/bin/libreoffice is
    // never tried.
    const std::vector<Cas> cas = {
        {"Word from the registry", "WINWORD", writer, abiword, {}, {writer + " %F"}, true},
        {"word in any case", "winword", writer, {}, {}, {writer + " %F"}, true},
        {"Word falls back on WordPad's path, unquoted",
         "WINWORD",
         absent,
         abiwordEspace,
         {},
         {abiwordEspace + " %F"},
         true},
        {"Word failing to start has no fallback and says so",
         "WINWORD",
         writer,
         {},
         {writer},
         {writer + " %F"},
         true,
         writer},
        {"Word nowhere", "WINWORD", absent, {}, {}, {}, false},
        {"WordPad's path with a space is quoted",
         "WORDPAD",
         {},
         abiwordEspace,
         {},
         {"\"" + abiwordEspace + "\" %F"},
         true},
        {"WordPad failing tries the fixed locations until one starts",
         "WORDPAD",
         {},
         abiword,
         {abiword, "/usr/bin/abiword"},
         {abiword + " %F", "/usr/bin/abiword %F", "/usr/bin/lowriter %F"},
         true},
        {"WordPad failing everywhere names the program asked for",
         "WORDPAD",
         {},
         abiwordEspace,
         {abiwordEspace, "/usr/bin/abiword", "/usr/bin/lowriter", "/usr/bin/libreoffice"},
         {"\"" + abiwordEspace + "\" %F", "/usr/bin/abiword %F", "/usr/bin/lowriter %F", "/usr/bin/libreoffice %F"},
         true,
         abiwordEspace},
        {"WordPad nowhere", "WORDPAD", writer, absent, {}, {}, false},
    };
    // Failures, launches and messages are reset for each row, so no row sees records left by the
    // one before it.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        session.CheminWord = c.cheminWord;
        session.CheminWordPad = c.cheminWordPad;
        plateformeTest->echecs = c.echecs;
        plateformeTest->lancements.clear();
        script->messages.clear();
        // A new TraitementTexte is built for each row, after the session paths for that row are
        // set.
        TraitementTexte t(session);
        // Set to true before the call, so a false afterwards can only come from this launch.
        t.TraitementTexteTrouve = true;
        t.LanceTraitementTexte(texte, c.logiciel);
        QStringList attendus = c.lancements;
        // E.g. writer + " %F" becomes writer + " \"" + texte + "\"", because texte holds a space.
        attendus.replaceInStrings(F, "\"" + texte + "\"");
        EXPECT_EQ(plateformeTest->lancements, attendus);
        EXPECT_EQ(t.TraitementTexteTrouve, c.trouve);
        // When no program is named, no message at all may appear.
        if (c.nonDemarre.isEmpty()) {
            EXPECT_TRUE(script->messages.empty());
        } else {
            ASSERT_EQ(script->messages.size(), 1u);
            EXPECT_EQ(script->messages[0].texte,
                      QStringLiteral("Le traitement de texte %1 n'a pas pu être démarré.").arg(c.nonDemarre));
            EXPECT_EQ(script->messages[0].titre, QStringLiteral("Traitement de texte"));
        }
    }
}

// Surrounding spaces are trimmed and the text path is then quoted because it holds a space. A path
// already in quotes is not quoted twice, and a path with no space stays bare.
TEST_F(Export, TextFilePathIsQuotedOnlyWhenItNeedsIt)
{
    session.CheminWordPad = abiword;
    TraitementTexte t(session);
    const QString sansEspace = travail + QStringLiteral("Temp.Rtf");
    for (const auto &[fichier, attendu] :
         std::vector<std::pair<QString, QString>>{{"  " + texte + " ", "\"" + texte + "\""},
                                                  {"\"" + texte + "\"", "\"" + texte + "\""},
                                                  {sansEspace, sansEspace}}) {
        plateformeTest->lancements.clear();
        t.LanceTraitementTexte(fichier, QStringLiteral("WORDPAD"));
        EXPECT_EQ(plateformeTest->lancements, QStringList{abiword + " " + attendu});
    }
}

// Word's registry path is absent and WordPad's is never set, so both programs are read from their
// path files.
TEST_F(Export, PathFilesStandInForAnUnusableRegistryPath)
{
    EcritFichierChemin(QStringLiteral("WINWORD"), writer);
    EcritFichierChemin(QStringLiteral("WORDPAD"), abiwordEspace);
    session.CheminWord = absent;
    TraitementTexte t(session);
    t.TraitementTexteTrouve = true;
    t.LanceTraitementTexte(texte, QStringLiteral("WINWORD"));
    t.LanceTraitementTexte(texte, QStringLiteral("WORDPAD"));
    // Paths read from the path files go unquoted.
    EXPECT_EQ(plateformeTest->lancements,
              QStringList({writer + " \"" + texte + "\"", abiwordEspace + " \"" + texte + "\""}));
    EXPECT_TRUE(t.TraitementTexteTrouve);

    // A stored path that no longer exists is ignored and left in place.
    EcritFichierChemin(QStringLiteral("WINWORD"), absent);
    plateformeTest->lancements.clear();
    t.LanceTraitementTexte(texte, QStringLiteral("WINWORD"));
    EXPECT_TRUE(plateformeTest->lancements.isEmpty());
    EXPECT_FALSE(t.TraitementTexteTrouve);
    EXPECT_TRUE(QFile::exists(documents + QStringLiteral("WINWORD.FIC")));
}

// No usable Word path, so Exporte takes the dialog answer queued in script->fichiers. It trims the
// answer, stores it in the session and in WINWORD.FIC, and launches it at once without showing any
// message.
TEST_F(Export, LocatedProgramIsRememberedAndUsedAtOnce)
{
    session.CheminWord = absent;
    script->fichiers.push_back(QStringLiteral("  ") + writer + QStringLiteral(" "));
    TraitementTexte t(session);
    t.Exporte(texte, QStringLiteral("WINWORD"));

    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(plateformeTest->lancements, QStringList{writer + " \"" + texte + "\""});
    EXPECT_EQ(session.CheminWord, writer);
    const QByteArray stocke = Lit(documents + QStringLiteral("WINWORD.FIC"));
    // The stored file is exactly kTailleFichierChemin bytes: the path followed by space padding.
    EXPECT_EQ(stocke.size(), kTailleFichierChemin);
    EXPECT_EQ(stocke, writer.toUtf8().leftJustified(kTailleFichierChemin, ' '));
    // Reading the path file back gives the path without its padding.
    EXPECT_EQ(LitFichierChemin(documents + QStringLiteral("WINWORD.FIC")), writer);
    EXPECT_FALSE(t.TraitementTexteTrouve);
}

TEST_F(Export, ProgramNotFoundEndsWithTheMessage)
{
    // A path too long for the path file: cut, not found again, file removed.
    QString long_ = temp.path();
    // Each pass adds 61 characters, a slash and 60 'd's. A temp path of 20 characters, for
    // example, reaches 20 + 5 × 61 = 325, above 300.
    while (long_.size() < 300)
        long_ += QLatin1Char('/') + QString(60, QLatin1Char('d'));
    // mkpath creates every level, so the file below can be written.
    QDir().mkpath(long_);
    const QString tropLong = long_ + QStringLiteral("/WORDPAD");
    Ecrit(tropLong, "#!/bin/sh\n");

    struct Cas {
        const char *nom;
        QString logiciel;
        std::optional<QString> choix;  // nothing: the dialog is cancelled
        QString message;
    };
    const QString word = QStringLiteral("Le Chemin d'Accès à Word est introuvable");
    const QString wordpad = QStringLiteral("Le Chemin d'Accès à WordPad est introuvable");
    const std::vector<Cas> cas = {
        {"dialog cancelled", "WINWORD", std::nullopt, word},
        {"chosen file missing", "WORDPAD", absent, wordpad},
        {"chosen path longer than the path file", "WORDPAD", tropLong, wordpad},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        session.CheminWord = absent;
        session.CheminWordPad = absent;
        script->messages.clear();
        script->fichiers.clear();
        // A cancelled dialog is queued as an empty answer, through value_or.
        script->fichiers.push_back(c.choix.value_or(QString()));
        TraitementTexte t(session);
        t.Exporte(texte, c.logiciel);
        ASSERT_EQ(script->messages.size(), 1u);
        EXPECT_EQ(script->messages[0].texte, c.message);
        EXPECT_EQ(script->messages[0].titre, QStringLiteral("Opération annulée"));
        EXPECT_EQ(script->messages[0].boutons, Boutons::Ok);
        EXPECT_TRUE(plateformeTest->lancements.isEmpty());
        // In every row no path file is left for the program asked for.
        EXPECT_FALSE(QFile::exists(FichierCheminLogiciel(session.DossierDocuments, c.logiciel)));
        // A rejected choice is never stored in the session.
        EXPECT_EQ(session.CheminWordPad, absent);
    }
}

// The documents folder cannot be used, so writing the path file fails. Two messages follow: the
// path-file error with its code, then the not-found message.
TEST_F(Export, PathFileThatCannotBeWrittenIsReported)
{
    session.DossierDocuments = DossierInutilisable();
    session.CheminWordPad = absent;
    script->fichiers.push_back(abiword);
    TraitementTexte t(session);
    t.Exporte(texte, QStringLiteral("WORDPAD"));
    ASSERT_EQ(script->messages.size(), 2u);
    EXPECT_EQ(script->messages[0].texte, QStringLiteral("Chemin d'accès introuvable\nCode Erreur = 76"));
    EXPECT_EQ(script->messages[0].titre, QStringLiteral("Opération Chemin d'Accés Annulée"));
    EXPECT_EQ(script->messages[1].texte, QStringLiteral("Le Chemin d'Accès à WordPad est introuvable"));
    EXPECT_TRUE(plateformeTest->lancements.isEmpty());
}

// Stand-in word processors started for real: one that shows its window (keeps
// running), one that hands over and ends well, one that gives up at once.
TEST_F(Export, WordProcessorThatFailsAtOnceIsNamed)
{
    // DefinitPlateforme returns the platform it replaces; the test puts it back at the end.
    auto precedente = DefinitPlateforme(std::make_unique<PlateformeLinux>());
    struct Cas {
        const char *nom;
        QByteArray corps;
        QString message;  // "%P" stands for the program
    };
    const std::vector<Cas> cas = {
        {"keeps running", "sleep 1\n", {}},
        {"ends well", "exit 0\n", {}},
        {"gives up", "echo 'pas de fenêtre' >&2; exit 77\n",
         "Le traitement de texte %P s'est arrêté sur une erreur (code 77) sans ouvrir le texte."},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        script->messages.clear();
        // Each script is named after its row under "Program Files", e.g. "Program Files" + "keeps
        // running", so its path holds spaces.
        const QString traitement = programmes + QString::fromLatin1(c.nom);
        Ecrit(traitement, "#!/bin/sh\n" + c.corps);
        // Owner read, write and execute, so the script can be run.
        QFile::setPermissions(traitement, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        session.CheminWord = traitement;
        TraitementTexte t(session);
        t.Exporte(texte, QStringLiteral("WINWORD"));
        EXPECT_TRUE(script->messages.empty()) << "the click itself says nothing while the program runs";
        if (c.message.isEmpty()) {
            // After 600 ms "sleep 1" is still running and "exit 0" has ended; neither may have led
            // to a message.
            QTest::qWait(600);
            EXPECT_TRUE(script->messages.empty());
        } else {
            // Processes events for up to 4000 ms until the message about the exit code 77 appears,
            // since it arrives only after the click has returned.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !script->messages.empty(); }, 4000));
            ASSERT_EQ(script->messages.size(), 1u);
            EXPECT_EQ(script->messages[0].texte, QString(c.message).replace(QStringLiteral("%P"), traitement));
            EXPECT_EQ(script->messages[0].titre, QStringLiteral("Traitement de texte"));
        }
    }
    DefinitPlateforme(std::move(precedente));
}

}  // namespace
