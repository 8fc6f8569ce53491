/*
 * Tests the spread record file. Each record is 128 bytes in Windows-1252: a name on 50 bytes, then
 * Roman numerals each followed by a dash, padded with spaces. Records are built with
 * ConstruitFiche, appended with AjouteFicheTirage, read back with LitFichesTirage and taken apart
 * into a name and cards, while ContenuDe checks the exact bytes on disk. Deleting works by
 * position checked against the shown text. A file whose end is not a whole record is copied aside
 * under a rotating backup name before it is rewritten. The last test covers the remembered folder
 * kept in Rep.Dat.
 */
#include "catalogue.h"
#include "dossiermemorise.h"
#include "fichetirage.h"
#include "fichiertirage.h"
#include "octets.h"
#include "session.h"
#include "texte1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The given cards fill the first slots; every slot not listed stays 0.
std::array<qint16, 12> Cases(std::initializer_list<qint16> cartes)
{
    std::array<qint16, 12> c{};
    std::copy(cartes.begin(), cartes.end(), c.begin());
    return c;
}

class FicheTirage : public ::testing::Test {
protected:
    // Each test gets a fresh temporary tree with documents and work folders, and the record file
    // lives at documents/TIRAGE.FIC.
    void SetUp() override
    {
        RemplitCatalogueLames();
        ASSERT_TRUE(temp.isValid());
        session.DossierDocuments = temp.path() + QStringLiteral("/documents/");
        session.DossierTravail = temp.path() + QStringLiteral("/travail/");
        QDir().mkpath(session.DossierDocuments);
        QDir().mkpath(session.DossierTravail);
        fichier = session.DossierDocuments + QStringLiteral("TIRAGE.FIC");
    }
    QTemporaryDir temp;
    QString fichier;
    Session session;
};

}  // namespace

TEST_F(FicheTirage, RecordsRoundTripThroughTheFile)
{
    struct Cas {
        const char *nom;
        QString saisi;
        std::array<qint16, 12> cases;
        int nombre;
        QByteArray octets;  // the record as stored
        QString nomRelu;    // the heading after reopening
    };
    // Numerals use additive forms: 4 is IIII, 9 is VIIII, 19 is XVIIII. Le Mat (22) writes an
    // empty token, which gives a dash at the start or two dashes in a row. On reading, the name
    // loses its trailing spaces. For the wheel, the tokens take 58 bytes, so with the 50-byte name
    // they fill 108 of 128.
    const Cas cas[] = {
        {"sample cross", QStringLiteral("Premier Tirage Solvane "), Cases({1, 7, 19, 21}), 4,
         Octets("Premier Tirage Solvane ", "I-VII-XVIIII-XXI-"), QStringLiteral("Premier Tirage Solvane")},
        {"Le Mat first: a dash at byte 51", QStringLiteral("Mat"), Cases({22, 4, 9, 14}), 4,
         Octets("Mat", "-IIII-VIIII-XIIII-"), QStringLiteral("Mat")},
        {"Le Mat inside: two dashes in a row", QStringLiteral("M"), Cases({3, 22, 5, 6}), 4, Octets("M", "III--V-VI-"),
         QStringLiteral("M")},
        {"a dash in the name does not count", QStringLiteral("Jean-Marie - été"), Cases({2, 3, 4, 5}), 4,
         Octets("Jean-Marie - \xe9t\xe9", "II-III-IIII-V-"), QStringLiteral("Jean-Marie - été")},
        {"a name cut at 50", QString(60, QLatin1Char('n')), Cases({1, 2, 3, 4}), 4,
         Octets(QByteArray(50, 'n').constData(), "I-II-III-IIII-"), QString(50, QLatin1Char('n'))},
        {"the twelve longest numerals of a wheel fit", QStringLiteral("Roue"),
         Cases({19, 18, 14, 9, 17, 13, 8, 16, 20, 21, 12, 11}), 12,
         Octets("Roue", "XVIIII-XVIII-XIIII-VIIII-XVII-XIII-VIII-XVI-XX-XXI-XII-XI-"), QStringLiteral("Roue")},
    };
    for (const Cas &c : cas) {
        // Removing the file first means each case appends to an empty file and reads back exactly
        // one record.
        QFile::remove(fichier);
        const QString fiche = ConstruitFiche(c.saisi, c.cases, c.nombre);
        // A built record is always padded or cut to 128 characters, whatever the name's length.
        ASSERT_EQ(fiche.size(), 128) << c.nom;
        ASSERT_TRUE(AjouteFicheTirage(fichier, fiche)) << c.nom;
        EXPECT_EQ(ContenuDe(fichier), c.octets) << c.nom;
        const QStringList relues = LitFichesTirage(fichier);
        ASSERT_EQ(relues.size(), 1) << c.nom;
        // The text read back must equal the text built, so the stored bytes carry everything the
        // record held.
        EXPECT_EQ(relues[0], fiche) << c.nom;
        EXPECT_EQ(NombreDeCartesDeFiche(relues[0]), c.nombre) << c.nom;
        EXPECT_EQ(NomDeFiche(relues[0]), c.nomRelu) << c.nom;
        const auto cartes = CartesDeFiche(relues[0]);
        ASSERT_EQ(static_cast<int>(cartes.size()), c.nombre) << c.nom;
        for (int k = 0; k < c.nombre; ++k)
            EXPECT_EQ(cartes[static_cast<std::size_t>(k)], c.cases[static_cast<std::size_t>(k)]) << c.nom << " " << k;
    }
}

// The list shows a record's name and its cards in a line that fits, its
// tooltip the cards' names; Le Mat, an empty slot and an unknown numeral
// are shown for what they are.
TEST_F(FicheTirage, ReadableFormsOfARecord)
{
    struct Cas {
        QString fiche;
        QString lisible;
        QString detaillee;
    };
    // The cases cover an ordinary record, card 0 shown as "?", an empty name shown as "(sans
    // nom)", and a hand-made record whose numeral XXX is unknown and is shown unchanged with no
    // card name. A non-breaking space comes before each colon.
    const Cas cas[] = {
        {ConstruitFiche(QStringLiteral("Deux"), Cases({1, 7, 22, 21}), 4), QStringLiteral("Deux — I, VII, Le Mat, XXI"),
         QStringLiteral("Deux\u00A0: I - Le Bateleur, VII - Le Chariot, Le Mat, XXI - Le Monde")},
        {ConstruitFiche(QString(50, QLatin1Char('B')), Cases({5, 0}), 2),
         QString(50, QLatin1Char('B')) + QStringLiteral(" — V, ?"),
         QString(50, QLatin1Char('B')) + QStringLiteral("\u00A0: V - Le Pape, ?")},
        {ConstruitFiche(QString(), Cases({3}), 1), QStringLiteral("(sans nom) — III"),
         QStringLiteral("(sans nom)\u00A0: III - L'Impératrice")},
        {QString(50, QLatin1Char(' ')) + QStringLiteral("XXX-").leftJustified(78), QStringLiteral("(sans nom) — XXX"),
         QStringLiteral("(sans nom)\u00A0: XXX")},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(FicheLisible(c.fiche), c.lisible);
        EXPECT_EQ(FicheDetaillee(c.fiche), c.detaillee);
    }
}

TEST_F(FicheTirage, FilesWhateverTheyHold)
{
    const QByteArray exemple = Octets("Premier Tirage Solvane ", "I-VII-XVIIII-XXI-");
    QByteArray corrompue = Octets("Abime", "I-IV-XXX-");
    // Byte 10 falls inside the name's padding, so the name reads as "Abime", five spaces and a
    // NUL.
    corrompue[10] = '\0';
    struct Cas {
        const char *nom;
        std::optional<QByteArray> contenu;  // nothing: no file
        int fiches;
        QString nomPremiere;
        std::vector<std::optional<qint16>> cartesPremiere;
    };
    // Fewer than 128 bytes give no record, and a trailing partial record is ignored. Here IV is
    // not a known numeral, so like XXX it reads as nullopt. Bytes 0 to 127 still make one record,
    // whose name and cards are not checked.
    const Cas cas[] = {
        {"no file", std::nullopt, 0, {}, {}},
        {"empty file", QByteArray(), 0, {}, {}},
        {"shorter than a record", exemple.left(100), 0, {}, {}},
        {"a partial record after a whole one",
         exemple + exemple.left(60),
         1,
         QStringLiteral("Premier Tirage Solvane"),
         {1, 7, 19, 21}},
        {"unknown tokens and a NUL byte",
         corrompue,
         1,
         QStringLiteral("Abime").leftJustified(10) + QChar(0),
         {1, std::nullopt, std::nullopt}},
        {"no dash at all", Octets("Rien", "ABC"), 1, QStringLiteral("Rien"), {}},
        {"every byte value",
         [] {
             QByteArray b;
             for (int i = 0; i < 256; ++i)
                 b += static_cast<char>(i);
             return b.left(128);
         }(),
         1,
         {},
         {}},
    };
    for (const Cas &c : cas) {
        QFile::remove(fichier);
        if (c.contenu) {
            ASSERT_TRUE(Remplace(fichier, *c.contenu));
        }
        const QStringList fiches = LitFichesTirage(fichier);
        ASSERT_EQ(fiches.size(), c.fiches) << c.nom;
        // Every case that reads no record stops here. The no-file case is among them, so contenu
        // below is always present.
        if (fiches.isEmpty())
            continue;
        EXPECT_EQ(fiches[0].size(), 128) << c.nom;
        if (!c.nomPremiere.isEmpty()) {
            EXPECT_EQ(NomDeFiche(fiches[0]), c.nomPremiere) << c.nom;
            EXPECT_EQ(CartesDeFiche(fiches[0]), c.cartesPremiere) << c.nom;
        }
        // Rewriting what was read gives back the same bytes.
        const QString relu = temp.filePath(QStringLiteral("relu.fic"));
        QFile::remove(relu);
        ASSERT_TRUE(AjouteFicheTirage(relu, fiches[0])) << c.nom;
        // Writing the first record again must give back the first 128 bytes exactly, whatever byte
        // values they held.
        EXPECT_EQ(ContenuDe(relu), c.contenu->left(128)) << c.nom;
    }
}

TEST_F(FicheTirage, AppendsAfterTheLastWholeRecord)
{
    const QByteArray exemple = Octets("Premier Tirage Solvane ", "I-VII-XVIIII-XXI-");
    // "debris" is a partial record after a whole one. The append lands right after the whole
    // record, and the debris is gone from the file.
    ASSERT_TRUE(Remplace(fichier, exemple + "debris"));
    const QString nouvelle = ConstruitFiche(QStringLiteral("Deux"), Cases({2, 3, 4, 5}), 4);
    ASSERT_TRUE(AjouteFicheTirage(fichier, nouvelle));
    EXPECT_EQ(ContenuDe(fichier), exemple + Octets("Deux", "II-III-IIII-V-"));
    // A folder that cannot take the file: false, nothing written.
    EXPECT_FALSE(AjouteFicheTirage(temp.path() + QStringLiteral("/absent/TIRAGE.FIC"), nouvelle));
}

TEST_F(FicheTirage, SampleFileAndEmptySlotToken)
{
    // The sample file holds one record, the same one used throughout these tests.
    ASSERT_TRUE(CreeFichierTirage(fichier));
    EXPECT_EQ(ContenuDe(fichier), Octets("Premier Tirage Solvane ", "I-VII-XVIIII-XXI-"));
    EXPECT_TRUE(FichierTirageExiste(session.DossierDocuments));
    // A slot left empty by a damaged record keeps its place when saved again.
    const QString fiche = ConstruitFiche(QStringLiteral("Trou"), Cases({1, 0, 3, 4}), 4);
    EXPECT_EQ(NombreDeCartesDeFiche(fiche), 4);
    EXPECT_EQ(CartesDeFiche(fiche), (std::vector<std::optional<qint16>>{1, std::nullopt, 3, 4}));
}

TEST_F(FicheTirage, NamesOutsideTheCodePageBecomeQuestionMarks)
{
    bool remplace = false;
    // Characters that Windows-1252 holds, é, œ and €, pass unchanged, and the flag stays false.
    EXPECT_EQ(NomEnregistrable(QStringLiteral("Tirage d'été œuvre €"), &remplace),
              QStringLiteral("Tirage d'été œuvre €"));
    EXPECT_FALSE(remplace);
    // Each character outside the code page becomes one "?", including the emoji, which takes two
    // UTF-16 units; the flag is then set.
    EXPECT_EQ(NomEnregistrable(QStringLiteral("Ωmega 😀 ok"), &remplace), QStringLiteral("?mega ? ok"));
    EXPECT_TRUE(remplace);
}

TEST_F(FicheTirage, DeletionKeepsEverythingButTheSelectedPosition)
{
    const QByteArray a = Octets("A", "I-II-III-IIII-");
    const QByteArray b = Octets("B", "V-VI-VII-VIII-");
    // The bytes of the name are ones the code page leaves undefined, as the last case's name says.
    const QByteArray indefinis = Octets("C \x81\x8d\x8f\x90\x9d \x80\x9f\xff", "I-II-III-IIII-");
    struct Cas {
        const char *nom;
        QByteArray avant;
        int position;
        QByteArray texte;
        QByteArray apres;
        int gardees;
    };
    // Positions count from 1, and 0 means nothing is selected. The record at the position is
    // removed only if its bytes match the shown text. Otherwise the same bytes are looked for
    // elsewhere: with a + b, position 2 and text a, position 2 holds b, so a at position 1 is
    // removed and b is left.
    const Cas cas[] = {
        {"the selected record", a + b + a, 2, b, a + a, 2},
        {"same text elsewhere: only the selected position", a + b + a, 3, a, a + b, 2},
        {"no selection: nothing removed", a + b, 0, QByteArray(), a + b, 2},
        {"moved since it was shown (another copy deleted before it): found by its bytes", a + b, 2, a, b, 1},
        {"moved since it was shown (another copy inserted before it): found by its bytes", a + b, 1, b, a, 1},
        {"gone since it was shown: nothing removed", a + b, 1, Octets("C", "I-"), a + b, 2},
        {"the last record: the file is emptied", a, 1, a, QByteArray(), 0},
        {"a partial record at the end is dropped", a + b + "xyz", 1, a, b, 1},
        {"the others keep the bytes the code page leaves undefined", a + indefinis + b, 1, a, indefinis + b, 2},
    };
    for (const Cas &c : cas) {
        ASSERT_TRUE(Remplace(fichier, c.avant));
        // The shown text is held as decoded text, so it is converted from the stored bytes the way
        // the list shows it.
        const auto r = SupprimeFicheTirage(fichier, c.position, DepuisWindows1252(c.texte));
        EXPECT_EQ(ContenuDe(fichier), c.apres) << c.nom;
        EXPECT_EQ(FichesDe(r.gardees).size(), c.gardees) << c.nom;
    }
}

// FichesSauf returns true only when the bytes after are exactly the bytes before minus the one
// record at the zero-based rang. For rang -1, b equals a + b without a, yet the result is false.
TEST_F(FicheTirage, ARecordLessIsRecognisedByteForByte)
{
    const QByteArray a = Octets("A", "I-II-III-IIII-");
    const QByteArray b = Octets("B", "V-VI-VII-VIII-");
    const QByteArray c = Octets("C", "I-II-III-IIII-");
    QByteArray bPresque = b;
    // bPresque differs from b only in its last byte.
    bPresque[127] = '!';
    struct Cas {
        const char *nom;
        QByteArray avant;
        int rang;
        QByteArray apres;
        bool sauf;
    };
    const Cas cas[] = {
        {"the first", a + b + c, 0, b + c, true},
        {"in the middle", a + b + c, 1, a + c, true},
        {"the last", a + b + c, 2, a + b, true},
        {"the only one", a, 0, QByteArray(), true},
        {"another record gone", a + b + c, 0, a + c, false},
        {"a byte changed elsewhere", a + b + c, 0, bPresque + c, false},
        {"nothing gone", a + b, 0, a + b, false},
        {"two gone", a + b + c, 0, c, false},
        {"a position outside the records", a + b, 2, a + b, false},
        {"a negative position", a + b, -1, b, false},
    };
    for (const Cas &k : cas)
        EXPECT_EQ(FichesSauf(k.avant, k.rang, k.apres), k.sauf) << k.nom;
}

TEST_F(FicheTirage, EveryByteSurvivesTheWayThroughText)
{
    QByteArray octets;
    for (int i = 0; i < 256; ++i)
        octets += static_cast<char>(i);
    bool perte = false;
    // All 256 byte values go to text and back unchanged with no loss reported. The undefined ones
    // are therefore mapped both ways.
    EXPECT_EQ(VersWindows1252(DepuisWindows1252(octets), &perte), octets);
    EXPECT_FALSE(perte);
}

TEST_F(FicheTirage, ADamagedEndIsKeptBesideTheFileBeforeItIsRewritten)
{
    const QByteArray a = Octets("A", "I-II-III-IIII-");
    const QByteArray b = Octets("B", "V-VI-VII-VIII-");
    // The damaged file's copy takes the record file's name plus ".bak".
    const QString copie = fichier + QStringLiteral(".bak");
    const QString nouvelle = ConstruitFiche(QStringLiteral("N"), Cases({1, 2, 3, 4}), 4);
    const QByteArray n = Octets("N", "I-II-III-IIII-");
    struct Cas {
        const char *nom;
        QByteArray avant;
        std::function<bool()> ecrit;
        QByteArray apres;
        std::optional<QByteArray> copie;  // nothing: no copy made
    };
    // A file is damaged when bytes follow its last whole record. Appending or deleting then copies
    // the whole old file aside and leaves only whole records. A sound file gets no copy.
    // FinDeFichierAbimee tells the two apart before and after.
    const Cas cas[] = {
        {"deleting from a damaged file", a + b + "cut",
         [&] { return SupprimeFicheTirage(fichier, 1, DepuisWindows1252(a)).fichierRemplace; }, b, a + b + "cut"},
        {"deleting the last record of a damaged file", a + "cut",
         [&] { return SupprimeFicheTirage(fichier, 1, DepuisWindows1252(a)).fichierRemplace; }, QByteArray(),
         a + "cut"},
        {"appending to a damaged file", a + "cut",
         [&] { return static_cast<bool>(AjouteFicheTirage(fichier, nouvelle)); }, a + n, a + "cut"},
        {"appending to a sound file", a, [&] { return static_cast<bool>(AjouteFicheTirage(fichier, nouvelle)); }, a + n,
         std::nullopt},
        {"deleting from a sound file", a + b,
         [&] { return SupprimeFicheTirage(fichier, 2, DepuisWindows1252(b)).fichierRemplace; }, a, std::nullopt},
    };
    for (const Cas &c : cas) {
        QFile::remove(copie);
        ASSERT_TRUE(Remplace(fichier, c.avant));
        EXPECT_EQ(FinDeFichierAbimee(fichier), c.copie.has_value()) << c.nom;
        EXPECT_TRUE(c.ecrit()) << c.nom;
        EXPECT_EQ(ContenuDe(fichier), c.apres) << c.nom;
        EXPECT_FALSE(FinDeFichierAbimee(fichier)) << c.nom;
        EXPECT_EQ(QFile::exists(copie), c.copie.has_value()) << c.nom;
        if (c.copie) {
            EXPECT_EQ(ContenuDe(copie), *c.copie) << c.nom;
        }
    }

    // No copy, no rewrite: folders where the copies' names are taken.
    QFile::remove(copie);
    // Folders take every copy name, .bak then .bak.1 and onward. With no copy possible, neither
    // append nor delete rewrites the file, and the damaged bytes stay as they were.
    for (int rang = 0; rang < kCopiesDeFichierAbime; ++rang)
        QDir().mkpath(copie + (rang ? QStringLiteral(".") + QString::number(rang) : QString()));
    ASSERT_TRUE(Remplace(fichier, a + "cut"));
    EXPECT_FALSE(AjouteFicheTirage(fichier, nouvelle));
    EXPECT_FALSE(SupprimeFicheTirage(fichier, 1, DepuisWindows1252(a)).fichierRemplace);
    EXPECT_EQ(ContenuDe(fichier), a + "cut");
}

// Each damaged file is kept: an earlier copy is never removed to make room,
// until all the names are taken; then the oldest copy gives way, and only
// once the new one is whole.
TEST_F(FicheTirage, EveryDamagedEndKeepsItsOwnCopy)
{
    const QByteArray a = Octets("A", "I-II-III-IIII-");
    const QString nouvelle = ConstruitFiche(QStringLiteral("N"), Cases({1, 2, 3, 4}), 4);
    const QStringList noms = {QStringLiteral(".bak"),   QStringLiteral(".bak.1"), QStringLiteral(".bak.2"),
                              QStringLiteral(".bak.3"), QStringLiteral(".bak.4"), QStringLiteral(".bak")};
    ASSERT_EQ(noms.size(), kCopiesDeFichierAbime + 1);
    // Dates start ten days back and step one minute per copy, so each copy is strictly older than
    // the next.
    QDateTime date = QDateTime::currentDateTime().addDays(-10);
    for (int i = 0; i < noms.size(); ++i) {
        SCOPED_TRACE(i);
        const QByteArray abime = a + "coupe " + QByteArray::number(i);
        ASSERT_TRUE(Remplace(fichier, abime));
        // The name the window announces is the one the copy takes.
        EXPECT_EQ(CopieDeFichierAbime(fichier), fichier + noms[i]);
        ASSERT_TRUE(AjouteFicheTirage(fichier, nouvelle));
        EXPECT_EQ(ContenuDe(fichier + noms[i]), abime);
        // Distinct ages, oldest first, whatever the clock's resolution.
        QFile copie(fichier + noms[i]);
        ASSERT_TRUE(copie.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copie.setFileTime(date = date.addSecs(60), QFileDevice::FileModificationTime));
    }
    // The copies of the first cuts that were not given way are all there.
    for (int i = 1; i < kCopiesDeFichierAbime; ++i)
        EXPECT_EQ(ContenuDe(fichier + noms[i]), a + "coupe " + QByteArray::number(i));
}

TEST_F(FicheTirage, RememberedFolder)
{
    const QString rep = session.DossierDocuments + QStringLiteral("Rep.Dat");
    // With no Rep.Dat, the documents folder itself is returned.
    EXPECT_EQ(DossierMemorise(session.DossierDocuments), session.DossierDocuments);  // no Rep.Dat

    const QString autre = temp.path() + QStringLiteral("/Tirages été/");
    QDir().mkpath(autre);
    ASSERT_TRUE(MemoriseDossier(session.DossierDocuments, autre));
    // The folder is stored in Windows-1252 on one line ending in CR LF.
    EXPECT_EQ(ContenuDe(rep), VersWindows1252(autre) + "\r\n");
    EXPECT_EQ(DossierMemorise(session.DossierDocuments), autre);

    // A folder that is gone, or an empty line: the documents folder.
    ASSERT_TRUE(Remplace(rep, "/nulle/part/\r\n"));
    EXPECT_EQ(DossierMemorise(session.DossierDocuments), session.DossierDocuments);
    ASSERT_TRUE(Remplace(rep, "\r\n"));
    EXPECT_EQ(DossierMemorise(session.DossierDocuments), session.DossierDocuments);

    // A folder Windows-1252 cannot write is not stored wrong.
    ASSERT_TRUE(Remplace(rep, VersWindows1252(autre) + "\r\n"));
    // A name the code page cannot hold is refused, and the earlier stored folder stays.
    EXPECT_FALSE(MemoriseDossier(session.DossierDocuments, temp.path() + QStringLiteral("/Ωmega/")));
    EXPECT_EQ(DossierMemorise(session.DossierDocuments), autre);
    // Nor one whose name holds a line break, which would read back cut.
    const QString coupe = temp.path() + QStringLiteral("/deux\nlignes/");
    QDir().mkpath(coupe);
    EXPECT_FALSE(MemoriseDossier(session.DossierDocuments, coupe));
    EXPECT_EQ(DossierMemorise(session.DossierDocuments), autre);
    // A line with a NUL byte names no folder (the system would read it cut).
    ASSERT_TRUE(Remplace(rep, VersWindows1252(autre) + QByteArray(1, '\0') + "x\r\n"));
    EXPECT_EQ(DossierMemorise(session.DossierDocuments), session.DossierDocuments);
}
