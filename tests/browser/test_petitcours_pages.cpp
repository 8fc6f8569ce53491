// The whole small course printed from the program folder of the build, with
// the real lessons and pictures: each lesson on one page under its header.
// A lesson that grows past its page shows here.
#include "catalogue.h"
#include "clessections.h"
#include "dialoguesscript.h"
#include "frmbmp.h"
#include "impressionpetitcours.h"
#include "lecteurrtf.h"
#include "lecteursection.h"
#include "plateformeessai.h"
#include "session.h"
#include "sorties.h"
#include "tarotcentrale1.h"
#include "tarotdemarre1.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The last word of a lesson, as the reader sees it.
QString DernierMot(qint16 carte)
{
    const QString fichier = qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME") + QStringLiteral("/TarLecon.RTF");
    QTextDocument document;
    LitRtf(QByteArray::fromStdString(
               LitSection(fichier.toStdString(), CleLecon(carte, ModeTexte::SansIntroduction), true, true)),
           document);
    const QStringList mots = TexteDocument(document).simplified().split(QLatin1Char(' '));
    return mots.isEmpty() ? QString() : mots.last();
}

class PetitCoursReel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier_.isValid());
        OublieFichiersSections();
        auto p = std::make_unique<PlateformeEssai>();
        p->dossierExecutable = qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME") + QLatin1Char('/');
        p->racineUtilisateur = dossier_.path() + QStringLiteral("/utilisateur");
        anciennePlateforme_ = DefinitPlateforme(std::move(p));
        anciensDialogues_ = DefinitDialogues(std::make_unique<DialoguesScript>());
        TarotDemarre1::IntervalleImpose = 0;
        pdf_ = dossier_.path() + QStringLiteral("/petit-cours.pdf");
        qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf_.toUtf8());
    }

    void TearDown() override
    {
        qunsetenv("VELARCANE_IMPRESSION");
        if (FrmBMP *f = FrmBMP::Existante())
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TarotDemarre1::IntervalleImpose.reset();
        DefinitDialogues(std::move(anciensDialogues_));
        DefinitPlateforme(std::move(anciennePlateforme_));
    }

    QTemporaryDir dossier_;
    QString pdf_;
    Session session;

private:
    std::unique_ptr<Plateforme> anciennePlateforme_;
    std::unique_ptr<Dialogues> anciensDialogues_;
};

}  // namespace

TEST_F(PetitCoursReel, EachLessonPrintsOnOnePageAfterTheIntroduction)
{
    TarotCentrale1 fenetre(session, {});
    ASSERT_TRUE(fenetre.Charge());
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    BrancheImagesImpression(fenetre);
    ImprimePetitCours(fenetre, session);

    const QStringList pages = PagesPdf(pdf_);
    ASSERT_GE(pages.size(), 23) << "no PDF, or texts missing from the program folder";
    // The introduction on one page; then one page per lesson, each with its
    // own title and number.
    const int introduction = int(pages.size()) - 22;
    EXPECT_EQ(introduction, 1) << pages.size() << " pages";
    for (int p = 0; p < introduction; ++p)
        EXPECT_TRUE(pages[p].contains(QStringLiteral("SOLVANE - "))) << "page " << p + 1;
    for (qint16 n = 1; n <= 22; ++n) {
        const int p = introduction + n - 1;
        if (p >= pages.size())
            break;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Symbolique de la Lame : ") + TitreLame(n)))
            << "lesson " << n << " is not alone on page " << p + 1 << ": a lesson before it takes two pages";
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << "page " << p + 1;
        const QString fin = DernierMot(n);
        EXPECT_FALSE(fin.isEmpty()) << n;
        EXPECT_TRUE(pages[p].simplified().contains(fin)) << "lesson " << n << " does not end on its page";
    }
}

// On paper the running text reads at 10 to 10.5 pt, and no page is left
// less than half full. Read back from the words' boxes: a word of Liberation
// Sans stands 1.117 times its size high.
TEST_F(PetitCoursReel, PrintsAtTenPointsAndMoreWithNoPageHalfEmpty)
{
    TarotCentrale1 fenetre(session, {});
    ASSERT_TRUE(fenetre.Charge());
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    BrancheImagesImpression(fenetre);
    ImprimePetitCours(fenetre, session);

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf_, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString boites = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">(.*?)</page>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression mot(
        QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">"));
    int numero = 0;
    for (auto p = page.globalMatch(boites); p.hasNext();) {
        const auto m = p.next();
        ++numero;
        const double hauteur = m.captured(2).toDouble();
        // The body between the margins every print passes (twips from the edges).
        const double haut = kMargeHautLecon / 20.0, bas = hauteur - kMargeBasLecon / 20.0;
        double dernier = 0;
        std::map<int, int> tailles;  // word heights in tenths of a point, and how many
        for (auto w = mot.globalMatch(m.captured(3)); w.hasNext();) {
            const auto b = w.next();
            const double y0 = b.captured(1).toDouble(), y1 = b.captured(2).toDouble();
            dernier = std::max(dernier, y1);
            ++tailles[qRound((y1 - y0) * 10)];
        }
        EXPECT_GE(dernier, (haut + bas) / 2) << "page " << numero << " is less than half full";
        const auto courante = std::max_element(tailles.cbegin(), tailles.cend(),
                                               [](const auto &a, const auto &b) { return a.second < b.second; });
        ASSERT_NE(courante, tailles.cend()) << "page " << numero;
        const double points = courante->first / 10.0 / 1.117;
        EXPECT_GE(points, 9.95) << "page " << numero;
        EXPECT_LE(points, 10.55) << "page " << numero;
    }
    EXPECT_EQ(numero, 23);
}
