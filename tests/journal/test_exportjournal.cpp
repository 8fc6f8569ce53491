// The journal written out for elsewhere, as files.
#include "exportjournal.h"
#include "journaltest.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A card's picture goes into the PDF once, however many entries show it:
// a year of entries stays a file one can send.
TEST(ExportJournal, aPictureShownOnManyPages_isStoredOnce)
{
    RemplitCatalogueLames();
    const QString programme = qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME") + QLatin1Char('/');
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    auto taille = [&](int nombre) {
        std::vector<Entree> entrees(static_cast<std::size_t>(nombre),
                                    UneEntree(GenreEntree::Croix, {1, 7, 19, 21}, {}, QStringLiteral("Même tirage")));
        const QString pdf = temp.filePath(QStringLiteral("%1.pdf").arg(nombre));
        EXPECT_TRUE(ExporteEnPdf(entrees, programme, pdf));
        return QFileInfo(pdf).size();
    };
    const qint64 une = taille(1);
    ASSERT_GT(une, 50'000) << "the pictures of the cards are in it";
    const qint64 vingt = taille(20);
    EXPECT_LT(vingt, 3 * une);
}

}  // namespace
