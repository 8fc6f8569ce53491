/*
 * Checks BrouilleFichiersChoisis, which turns each chosen source into a .Ryy twin in the author
 * folder, and NomsDeLaListe, which splits the bar-separated list of chosen names. The fixture adds
 * an author folder with a "Fichiers RTF" subfolder on top of DossierCours. A source is looked for
 * first in the folder itself, whatever the case of its name, then in the subfolder. A missing
 * source is reported through the scripted dialogs. Twins are checked by reading them back with
 * ChoisitFichier and LitSection and comparing them with the plain files.
 */
#include "brouillagefichiers.h"
#include "dossiercours.h"
#include "lecteursection.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The same five names, in the same order, as the FrmGestCry check boxes. Only the base name before
// the dot names the twin, so TarLecon.Rtf gives TarLecon.Ryy.
const QStringList kChoixComplet = {QStringLiteral("TarLecon.Rtf"), QStringLiteral("Tar04Txt.Rtf"),
                                   QStringLiteral("Tar04Ex.Rtf"), QStringLiteral("Tar12Txt.Rtf"),
                                   QStringLiteral("Tar12Ex.Rtf")};

class BrouillageFichiers : public DossierCours {
protected:
    void SetUp() override
    {
        DossierCours::SetUp();
        dossier = temp.filePath(QStringLiteral("auteur/"));
        QDir().mkpath(dossier + QStringLiteral("Fichiers RTF"));
    }
    // LitSection takes a std::string path, so the path is given in the platform's file name
    // encoding.
    std::string Chemin(const QString &nom) const { return QFile::encodeName(dossier + nom).toStdString(); }
    QString dossier;
};

// The key of every key line of a plain file.
std::vector<std::string> Cles(const QByteArray &octets)
{
    std::vector<std::string> cles;
    for (const QByteArray &ligne : octets.split('\n')) {
        if (!ligne.startsWith('_'))
            continue;
        // Every line starting with an underscore is a key line. NormaliseCle is applied to the
        // trimmed line, and substr(1) drops the leading underscore.
        const std::string cle = NormaliseCle(ligne.trimmed().toStdString()).substr(1);
        // DEBUT and FIN only bracket the keys, so they are not sections to compare.
        if (cle != "DEBUT" && cle != "FIN")
            cles.push_back(cle);
    }
    return cles;
}

TEST_F(BrouillageFichiers, twinsOfTheRealTextsReadLikeThePlainFiles)
{
    // The plain files stand in "Fichiers RTF", so the reader, asked for the
    // plain name in the folder, can only read the twin.
    for (const char *nom : kFichiersTextes)
        ASSERT_TRUE(QFile::copy(programme + QLatin1String(nom),
                                dossier + QStringLiteral("Fichiers RTF/") + QLatin1String(nom)));
    // The whole choice is converted at once. No message may appear, since every source exists in
    // the subfolder.
    BrouilleFichiersChoisis(dossier, kChoixComplet);
    EXPECT_TRUE(script->messages.empty()) << script->TextesMessages().join(QLatin1Char('|')).toStdString();

    for (const QString &choix : kChoixComplet) {
        const QString base = choix.left(choix.indexOf(QLatin1Char('.')));
        ASSERT_TRUE(QFileInfo::exists(dossier + base + QStringLiteral(".Ryy"))) << base.toStdString();
        // Finds the source's real name in the subfolder from its base name, whatever the case of
        // its extension. value(0) gives an empty name if nothing matches.
        const QString plain =
            QDir(dossier + QStringLiteral("Fichiers RTF")).entryList({base + QStringLiteral(".*")}).value(0);
        const std::string source = Chemin(QStringLiteral("Fichiers RTF/") + plain);
        const std::string twin = Chemin(plain);
        // The reader must see the twin as scrambled, so the comparisons below exercise the
        // unscrambling.
        ASSERT_TRUE(ChoisitFichier(twin).brouille);
        const auto cles = Cles(LitOctets(QString::fromStdString(source)));
        // At least six keys, so an empty or unparsed file cannot pass the loop without checking
        // anything.
        ASSERT_GE(cles.size(), 6u) << base.toStdString();
        for (const std::string &cle : cles) {
            const std::string attendu = LitSection(source, cle, false, false);
            const std::string lu = LitSection(twin, cle, false, false);
            // The "\par" that ended the key line comes back as a line end,
            // which rich text ignores.
            EXPECT_TRUE(lu == attendu || lu == "\n" + attendu) << base.toStdString() << " " << cle;
        }
        // With the header, that line end comes right after it.
        const std::string avecEntete = LitSection(source, cles.front(), true, true);
        // The header's length is the difference between the first section read with its header and
        // read without it.
        const std::size_t entete = avecEntete.size() - LitSection(source, cles.front(), false, true).size();
        std::string lu = LitSection(twin, cles.front(), true, true);
        // Drops the one line end the twin puts right after the header, and only when it is there.
        if (lu.size() > entete && lu[entete] == '\n')
            lu.erase(entete, 1);
        EXPECT_EQ(lu, avecEntete) << base.toStdString();
    }
}

TEST_F(BrouillageFichiers, sourceFoundInTheFolderFirstWhateverTheCaseAndTwinReplaced)
{
    // The folder's own file wins over the one in "Fichiers RTF".
    ASSERT_TRUE(EcritOctets(dossier + QStringLiteral("TAR04EX.RTF"),
                            "{\\rtf1 dossier\r\n_DEBUT\r\n_A\\par\r\nici\r\n_FIN\r\n}\r\n"));
    ASSERT_TRUE(EcritOctets(dossier + QStringLiteral("Fichiers RTF/Tar04Ex.Rtf"),
                            "{\\rtf1 sous-dossier\r\n_DEBUT\r\n_A\\par\r\nla\r\n_FIN\r\n}\r\n"));
    // A stale twin that must be replaced, not appended to.
    ASSERT_TRUE(EcritOctets(dossier + QStringLiteral("Tar04Ex.Ryy"), "ancien jumeau"));

    BrouilleFichiersChoisis(dossier, {QStringLiteral("Tar04Ex.Rtf")});
    const QByteArray jumeau = LitOctets(dossier + QStringLiteral("Tar04Ex.Ryy"));
    // The header and the key line come out readable, the key line without its \par.
    EXPECT_TRUE(jumeau.startsWith("{\\rtf1 dossier\r\n_DEBUT\r\n_A\r\n")) << jumeau.toStdString();
    EXPECT_EQ(LitSection(Chemin(QStringLiteral("Tar04Ex.Ryy")), "A", false, false), "\nici");
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(BrouillageFichiers, missingSourceIsToldAndTheOthersAreStillConverted)
{
    ASSERT_TRUE(
        EcritOctets(dossier + QStringLiteral("Tar12Ex.Rtf"), "{\\rtf1\r\n_DEBUT\r\n_A\\par\r\ntexte\r\n_FIN\r\n}\r\n"));
    BrouilleFichiersChoisis(dossier, {QStringLiteral("Tar04Ex.Rtf"), QStringLiteral("Tar12Ex.Rtf")});
    // One message only, and it names the subfolder path of the missing file. The other source is
    // still converted.
    EXPECT_EQ(script->TextesMessages(),
              QStringList{QStringLiteral("Fichier ") + dossier + QStringLiteral("Fichiers RTF/Tar04Ex.Rtf absent !")});
    EXPECT_FALSE(QFileInfo::exists(dossier + QStringLiteral("Tar04Ex.Ryy")));
    EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("Tar12Ex.Ryy")));
}

TEST_F(BrouillageFichiers, anUnclosedFileLeavesScramblingOnForTheNextOne)
{
    // No _FIN line and no closing brace, so the file never closes.
    const QByteArray ouvert = "{\\rtf1 a\r\n_DEBUT\r\n_A\\par\r\ncorps\r\n";
    const QByteArray suivant = "{\\rtf1 entete du suivant\r\n_DEBUT\r\n_B\\par\r\ntexte\r\n_FIN\r\n}\r\n";
    ASSERT_TRUE(EcritOctets(dossier + QStringLiteral("Tar04Txt.Rtf"), ouvert));
    ASSERT_TRUE(EcritOctets(dossier + QStringLiteral("Tar04Ex.Rtf"), suivant));

    // Converted alone, Tar04Ex.Rtf keeps its header readable at the start of the twin.
    BrouilleFichiersChoisis(dossier, {QStringLiteral("Tar04Ex.Rtf")});
    EXPECT_TRUE(LitOctets(dossier + QStringLiteral("Tar04Ex.Ryy")).startsWith("{\\rtf1 entete du suivant\r\n"));

    BrouilleFichiersChoisis(dossier, {QStringLiteral("Tar04Txt.Rtf"), QStringLiteral("Tar04Ex.Rtf")});
    // Converted after the unclosed file, the same source no longer starts with its readable
    // header, because scrambling is still on when it begins.
    EXPECT_FALSE(LitOctets(dossier + QStringLiteral("Tar04Ex.Ryy")).startsWith("{\\rtf1 entete du suivant"));
}

TEST_F(BrouillageFichiers, keyLineWithControlWordIsToldAndLeftOut)
{
    ASSERT_TRUE(EcritOctets(dossier + QStringLiteral("Tar12Txt.Rtf"),
                            "{\\rtf1\r\n_DEBUT\r\n_A\\b 1\\par\r\nperdu\r\n_B\\par\r\ngarde\r\n_FIN\r\n}\r\n"));
    BrouilleFichiersChoisis(dossier, {QStringLiteral("Tar12Txt.Rtf")});
    // One message for the bad key line. Key B is still converted, and no "_A" appears anywhere in
    // the twin.
    EXPECT_EQ(script->TextesMessages(), QStringList{QStringLiteral("_A\\b 1\\par\n_A1")});
    const std::string jumeau = Chemin(QStringLiteral("Tar12Txt.Ryy"));
    EXPECT_EQ(LitSection(jumeau, "B", false, false), "\ngarde");
    EXPECT_EQ(LitOctets(QString::fromStdString(jumeau)).count("_A"), 0);
}

TEST(NomsDeLaListe, cutsAtEachBar)
{
    // A trailing bar yields no empty name, and an empty string yields an empty list.
    EXPECT_EQ(NomsDeLaListe(QStringLiteral("Tar04Txt.Rtf|Tar04Ex.Rtf|")),
              (QStringList{QStringLiteral("Tar04Txt.Rtf"), QStringLiteral("Tar04Ex.Rtf")}));
    EXPECT_TRUE(NomsDeLaListe(QString()).isEmpty());
}

}  // namespace
