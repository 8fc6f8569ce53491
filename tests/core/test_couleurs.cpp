/*
 * Tests of the colour helpers. They cover the 16-entry palette, the contrast ratio and the
 * smallest change that makes text readable. They also cover the colour record files, read and
 * written by record number, and the stepping that cycles an index and saves it. The last test
 * checks the spread window's single shared index. Each record is a number as text, sign place
 * first, padded with spaces to 16 bytes, which is what Enregistrement builds.
 */
#include "couleurs.h"
#include "session.h"

#include <QFile>
#include <QTemporaryDir>

#include "sorties.h"

#include <gtest/gtest.h>

namespace {
void Ecrit(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}
QByteArray Enregistrement(const char *texte)
{
    // Pads to 16 bytes with spaces. Longer text is kept whole, because leftJustified does not
    // truncate by default.
    return QByteArray(texte).leftJustified(16, ' ');
}
}  // namespace

TEST(Couleurs, Palette)
{
    // Indices 0 to 15 are valid, and anything outside gives an invalid QColor.
    EXPECT_EQ(CouleurPalette(0), QColor(0, 0, 0));
    EXPECT_EQ(CouleurPalette(7), QColor(192, 192, 192));
    EXPECT_EQ(CouleurPalette(9), QColor(0, 0, 255));
    EXPECT_EQ(CouleurPalette(15), QColor(255, 255, 255));
    EXPECT_FALSE(CouleurPalette(16).isValid());
    EXPECT_FALSE(CouleurPalette(-1).isValid());
}

// Contrast as the accessibility guidelines measure it; a colour that does
// not stand out is moved the least way that makes it, or to the extreme
// that stands out most when none is enough.
TEST(Couleurs, ContrastAndTheLeastChangeThatMakesTextReadable)
{
    EXPECT_NEAR(RapportDeContraste(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(RapportDeContraste(Qt::white, Qt::black), 21.0, 1e-9);
    // Mid grey on white gives about 3.95, below the 4.5 target used next.
    EXPECT_NEAR(RapportDeContraste(QColor(128, 128, 128), Qt::white), 3.95, 0.01);
    EXPECT_DOUBLE_EQ(RapportDeContraste(QColor(1, 2, 3), QColor(1, 2, 3)), 1.0);

    const QColor gris(128, 128, 128), bleu(128, 128, 255);
    EXPECT_EQ(CouleurLisibleSur(gris, Qt::black, 4.5), gris);  // already readable: unchanged
    const QColor lisible = CouleurLisibleSur(gris, bleu, 4.5);
    EXPECT_GE(RapportDeContraste(lisible, bleu), 4.5);
    EXPECT_LT(lisible.red(), gris.red());  // towards black, the only way far enough
    // One step less would not be enough.
    EXPECT_LT(RapportDeContraste(QColor(lisible.red() + 1, lisible.green() + 1, lisible.blue() + 1), bleu), 4.5);
    // Against mid grey, no colour reaches 21:1, so black comes back.
    EXPECT_EQ(CouleurLisibleSur(gris, QColor(128, 128, 128), 21), QColor(Qt::black));
}

TEST(Couleurs, RecordsReadWhateverTheFileHolds)
{
    QTemporaryDir temp;
    const QString f = temp.filePath(QStringLiteral("TAROTFON.FIC"));
    struct Cas {
        const char *nom;
        QByteArray octets;
        int numero;
        qint16 attendu;
    };
    // Record 2 is read from two records. Past the end gives 0. A short unpadded file is still
    // read. An empty file gives 0, and a record of NUL bytes gives 0 even when record 2 is valid.
    // Junk gives 0, overflow saturates at 32767, and " 2.5" gives 2.
    const Cas cas[] = {
        {"normal", Enregistrement(" 5") + Enregistrement(" 12"), 2, 12},
        {"negatif", Enregistrement("-1"), 1, -1},
        {"au-dela", Enregistrement(" 5"), 2, 0},
        {"court", QByteArray(" 9"), 1, 9},
        {"vide", QByteArray(), 1, 0},
        {"zeros", QByteArray(16, '\0') + Enregistrement(" 5"), 1, 0},
        {"dechets", QByteArray("\xff\xfe garbage!!!!!!!"), 1, 0},
        {"trop grand", Enregistrement(" 99999999"), 1, 32767},
        {"decimal", Enregistrement(" 2.5"), 1, 2},
    };
    for (const auto &c : cas) {
        Ecrit(f, c.octets);
        EXPECT_EQ(LitEnregistrementCouleur(f, c.numero), c.attendu) << c.nom;
    }
    // A missing file and record number 0 both give 0.
    EXPECT_EQ(LitEnregistrementCouleur(temp.filePath(QStringLiteral("absent")), 1), 0);
    EXPECT_EQ(LitEnregistrementCouleur(f, 0), 0);
}

TEST(Couleurs, WritingRecordTwoOfANewFile)
{
    QTemporaryDir temp;
    const QString f = temp.filePath(QStringLiteral("TAROTFON.FIC"));
    ASSERT_TRUE(EcritEnregistrementCouleur(f, 2, 5));
    // Writing record 2 of a new file fills record 1 with 16 NUL bytes, which then reads as 0.
    EXPECT_EQ(ContenuDe(f), QByteArray(16, '\0') + Enregistrement(" 5"));
    EXPECT_EQ(LitEnregistrementCouleur(f, 1), 0);
    EXPECT_EQ(LitEnregistrementCouleur(f, 2), 5);
}

TEST(Couleurs, StepsWrapAtTheTop)
{
    QTemporaryDir temp;
    const QString centre = temp.filePath(QStringLiteral("CENTRFON.FIC"));
    const QString tirage = temp.filePath(QStringLiteral("TAROTFON.FIC"));
    // From 15 with a top of 15 the step wraps to 0. With a top of 16 it goes to 16, and from 16
    // back to 0. Each result is written into the record.
    EXPECT_EQ(PasDeCouleur(centre, 1, 15, 15), 0);
    EXPECT_EQ(ContenuDe(centre), Enregistrement(" 0"));
    EXPECT_EQ(PasDeCouleur(tirage, 1, 15, 16), 16);
    EXPECT_EQ(ContenuDe(tirage).left(16), Enregistrement(" 16"));
    EXPECT_EQ(PasDeCouleur(tirage, 1, 16, 16), 0);
    // Sixteen steps from 0 come back to 0.
    qint16 c = 0;
    for (int i = 0; i < 16; ++i)
        c = PasDeCouleur(centre, 1, c, 15);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(ContenuDe(centre), Enregistrement(" 0"));
    // A damaged value starts the cycle again.
    EXPECT_EQ(PasDeCouleur(centre, 1, -7, 15), 0);
    EXPECT_EQ(PasDeCouleur(centre, 1, 32767, 15), 0);
}

TEST(Couleurs, UnwritableFileStillSteps)
{
    // The folder does not exist, so nothing is saved, yet the next value, 4, is still returned.
    EXPECT_EQ(PasDeCouleur(QStringLiteral("/nulle/part/CENTRFON.FIC"), 1, 3, 15), 4);
}

TEST(Couleurs, SpreadWindowStepsOneSharedIndex)
{
    QTemporaryDir temp;
    Session session;
    session.DossierDocuments = temp.path() + QLatin1Char('/');
    session.IndiceCouleur = 4;
    // Argument 0 leaves the index alone. Arguments 2 and 1 each step the same index once, and each
    // saves the new value into the record with that number: record 2 holds 5 and record 1 holds 6.
    EXPECT_TRUE(ChangeLaCouleurDeFond(session, 0));
    EXPECT_EQ(session.IndiceCouleur, 4);
    EXPECT_TRUE(ChangeLaCouleurDeFond(session, 2));
    EXPECT_EQ(session.IndiceCouleur, 5);
    EXPECT_TRUE(ChangeLaCouleurDeFond(session, 1));
    EXPECT_EQ(session.IndiceCouleur, 6);
    EXPECT_EQ(LitEnregistrementCouleur(FichierCouleurTirage(session.DossierDocuments), 1), 6);
    EXPECT_EQ(LitEnregistrementCouleur(FichierCouleurTirage(session.DossierDocuments), 2), 5);
}
