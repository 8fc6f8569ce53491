/*
 * Runs ConstruitInterpretation on the fixture's session and checks three things: the
 * Interpretation.RTF file written, the text put in the box, and the messages the scripted dialogs
 * received. Each test first sets a cross or wheel spread with Croix or Roue. The dummy texts
 * written in SetUp answer every key with "S[key]", so the order of the sections can be read back
 * from the file. The cases covered are a full theme, empty slots, no spread, a missing text file,
 * and unwritable folders.
 */
#include "environnement.h"

#include "boiterichtexte.h"
#include "constructeur.h"

#include <QRegularExpression>
#include <QWidget>

namespace {

// The keys of the sections written, in order, read back from their "S[key]".
QStringList SectionsEcrites(const QByteArray &rtf)
{
    // The bytes are read as Latin-1, one character per byte. Each match captures what lies between
    // "S[" and the next "]".
    QStringList r;
    auto it = QRegularExpression(QStringLiteral("S\\[([^\\]]*)\\]")).globalMatch(QString::fromLatin1(rtf));
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

class Constructeur : public EnvironnementInterpretation {
protected:
    void SetUp() override
    {
        EnvironnementInterpretation::SetUp();
        // Written before each test, so every key the interpretation can ask for is found unless a
        // test removes a file.
        EcritTextesFactices();
    }

    // Only the first five slots are overwritten. Slots past five keep whatever the session already
    // held.
    void Croix(std::array<qint16, 5> cases, const QString &theme)
    {
        auto &t = session.TirageCourant;
        t.NombreDeCartes = SorteTirage::Croix;
        std::copy(cases.begin(), cases.end(), t.Cases.begin());
        t.Theme = ThemeDuCode(theme);
    }

    void Roue(std::array<qint16, 12> cases, const QString &theme = {})
    {
        auto &t = session.TirageCourant;
        t.NombreDeCartes = SorteTirage::Roue;
        t.Cases = cases;
        t.Theme = ThemeDuCode(theme);
    }

    // The file the interpretation is expected in when the documents folder is writable.
    QString Sortie() const { return documents + QStringLiteral("Interpretation.RTF"); }
};

TEST_F(Constructeur, OneThemeWritesSeventeenSectionsBetweenHeaderAndClosing)
{
    // The 17 keys trace as follows. First come the general introduction and the theme's. Then, for
    // each of the five positions, come "TIR4 0p INTRO", the card's "LAM" introduction and the
    // card's theme text. Positions 1 to 4 use suffixes -1 to -4, and card 10 in position 5 reuses
    // -4.
    Croix({1, 2, 3, 4, 10}, QStringLiteral("TRA"));
    BoiteRichTexte boite;
    ConstruitInterpretation(boite, session);

    const QByteArray rtf = Lit(Sortie());
    EXPECT_EQ(SectionsEcrites(rtf),
              QStringList({"00XXX00", "00TRA00", "TIR4 01 INTRO", "LAM 01 INTRO", "01TRA-1", "TIR4 02 INTRO",
                           "LAM 02 INTRO", "02TRA-2", "TIR4 03 INTRO", "LAM 03 INTRO", "03TRA-3", "TIR4 04 INTRO",
                           "LAM 04 INTRO", "04TRA-4", "TIR4 05 INTRO", "LAM 10 INTRO", "10TRA-4"}));
    // The header once, before the first section; the closing once, after the
    // synthesis card's text; every piece followed by CR LF.
    EXPECT_TRUE(rtf.startsWith(QByteArray(EnteteFactice() + "S[00XXX00]")));
    EXPECT_EQ(rtf.count("{\\rtf"), 1);
    EXPECT_TRUE(rtf.endsWith("S[10TRA-4]\\par\\pard\\lang1033\\f1\\par}\r\n"));
    EXPECT_EQ(rtf.count("\\pard\\lang1033\\f1\\par}"), 1);
    // Each of the 17 pieces ends with CR LF, and the dummy header carries two more.
    EXPECT_EQ(rtf.count("\r\n"), 17 + 2);  // the header's own two lines

    EXPECT_TRUE(boite.toPlainText().contains(QStringLiteral("S[LAM 10 INTRO]")));
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(Constructeur, EmptySlotIsReportedForEachThemeAndTheRestIsBuilt)
{
    // The main window owns the spread window, which owns the box's window.
    QWidget centrale;
    // The messages are expected to carry this title although the box sits two windows below it.
    centrale.setWindowTitle(QStringLiteral("Didizi Orvelia #2.5"));
    QWidget tirage(&centrale, Qt::Window);
    QWidget interpretation(&tirage, Qt::Window);

    // An empty theme gives all three themes, one message per theme for slot 2. The count is 49 = 1
    // + 3 × 16, and each theme loses the 3 entries of position 2, so 9 in all.
    Croix({1, 0, 3, 4, 8}, QString());
    BoiteRichTexte boite(&interpretation);
    ConstruitInterpretation(boite, session);
    ASSERT_EQ(script->messages.size(), 3u);
    for (const auto &m : script->messages) {
        EXPECT_EQ(m.texte, QStringLiteral("Problème de non attribution de la Carte n° 2"));
        EXPECT_EQ(m.titre, QStringLiteral("Didizi Orvelia #2.5"));
        EXPECT_EQ(m.boutons, Boutons::Ok);
    }
    const QStringList ecrites = SectionsEcrites(Lit(Sortie()));
    EXPECT_EQ(ecrites.size(), 49 - 9);
    EXPECT_FALSE(ecrites.contains(QStringLiteral("TIR4 02 INTRO")));

    script->messages.clear();
    // Slot 12 empty on the wheel gives a single message, since the wheel ignores the theme. It
    // loses 3 of its 37 entries, leaving 34.
    Roue({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0});
    ConstruitInterpretation(boite, session);
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_EQ(script->messages[0].texte, QStringLiteral("Problème de non attribution de la Carte n° 12"));
    EXPECT_EQ(SectionsEcrites(Lit(Sortie())).size(), 34);
}

TEST_F(Constructeur, NoSpreadDoesNothing)
{
    // The fixture's session has no spread, so no file is written and the box keeps its text.
    BoiteRichTexte boite;
    boite.setPlainText(QStringLiteral("avant"));
    ConstruitInterpretation(boite, session);
    EXPECT_FALSE(QFile::exists(Sortie()));
    EXPECT_EQ(boite.toPlainText(), QStringLiteral("avant"));
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(Constructeur, MissingTextFileIsReportedForEveryEntryAndLeavesAnEmptyBox)
{
    // Without Tar04Txt.Rtf each of the 17 reads reports the file. Each read yields nothing, so the
    // file holds only 17 bare CR LF and the box is emptied of the previous text.
    QFile::remove(programme + QStringLiteral("Tar04Txt.Rtf"));
    Croix({1, 2, 3, 4, 10}, QStringLiteral("FIN"));
    BoiteRichTexte boite;
    boite.setPlainText(QStringLiteral("le tirage précédent"));
    ConstruitInterpretation(boite, session);

    const QString message = QStringLiteral("Fichier ") + programme + QStringLiteral("Tar04Txt.Rtf absent !");
    EXPECT_EQ(script->TextesMessages(), QStringList(17, message));
    EXPECT_EQ(Lit(Sortie()), QByteArray("\r\n").repeated(17));
    EXPECT_TRUE(boite.toPlainText().trimmed().isEmpty());
}

TEST_F(Constructeur, UnwritableDocumentsFolderFallsBackOnTheWorkFolder)
{
    // A path through a regular file makes writing there fail, so the work folder is used.
    session.DossierDocuments = DossierInutilisable();
    // Card 9 in position 5 takes the -4 suffix, hence "09SEN-4".
    Croix({5, 6, 7, 9, 9}, QStringLiteral("SEN"));
    BoiteRichTexte boite;
    ConstruitInterpretation(boite, session);
    const QString secours = travail + QStringLiteral("Interpretation.RTF");
    EXPECT_EQ(SectionsEcrites(Lit(secours)).size(), 17);
    EXPECT_TRUE(boite.toPlainText().contains(QStringLiteral("S[09SEN-4]")));

    // Neither folder: the text built is shown all the same, never the
    // previous interpretation.
    session.DossierTravail = DossierInutilisable();
    // The new spread must replace the old text in the box even though no file could be written.
    Croix({1, 7, 19, 21, 12}, QStringLiteral("SEN"));
    ConstruitInterpretation(boite, session);
    EXPECT_TRUE(boite.toPlainText().contains(QStringLiteral("S[21SEN-4]")));
    EXPECT_FALSE(boite.toPlainText().contains(QStringLiteral("S[09SEN-4]")));
}

}  // namespace
