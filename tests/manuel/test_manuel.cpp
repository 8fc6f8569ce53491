// The user manual in the program folder, read back with pdftotext.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString kPiedDePage = QStringLiteral("Velarcane - Manuel d'utilisation");

QString Normalise(QString texte)
{
    texte.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    return texte.simplified();
}

QString DossierProgramme()
{
    return qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME");
}

QString CheminManuel()
{
    return DossierProgramme() + QStringLiteral("/ManuelTarots.pdf");
}

// The pages of the manual as pdftotext reads them: in the order they were
// written (its default order joins a word broken after a hyphen and may drop
// words around it), or with `miseEnPage` keeping the columns, which the table
// of contents needs.
QStringList Pages(bool miseEnPage)
{
    QStringList arguments;
    arguments << (miseEnPage ? QStringLiteral("-layout") : QStringLiteral("-raw"));
    arguments << QStringLiteral("-enc") << QStringLiteral("UTF-8") << CheminManuel() << QStringLiteral("-");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), arguments);
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A page's text without its footer, so that a paragraph running on to the
// next page reads in one piece.
QString SansPiedDePage(const QString &page)
{
    static const QRegularExpression pied(QRegularExpression::escape(kPiedDePage) + QStringLiteral("\\s*Page \\d+"));
    return QString(page).remove(pied);
}

struct Entree {
    QString titre;
    int page;
};

class Manuel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pages_ = Pages(false);
        pagesEnColonnes_ = Pages(true);
    }

    // Entries of the table of contents: a title, two spaces or more, a page
    // number, on the pages from "Table des matières" to the first chapter.
    static QList<Entree> TableDesMatieres()
    {
        static const QRegularExpression ligne(QStringLiteral("^\\s*(\\S.*\\S)\\s{2,}(\\d+)\\s*$"));
        QList<Entree> entrees;
        qsizetype debut = -1;
        for (qsizetype i = 0; i < pagesEnColonnes_.size() && debut < 0; ++i)
            if (pagesEnColonnes_[i].contains(QStringLiteral("Table des matières")))
                debut = i;
        if (debut < 0)
            return entrees;
        for (qsizetype i = debut; i < pagesEnColonnes_.size(); ++i) {
            if (!entrees.isEmpty() && i + 1 >= entrees.first().page)
                break;
            for (const QString &texte : pagesEnColonnes_[i].split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch m = ligne.match(texte);
                if (m.hasMatch() && !texte.contains(kPiedDePage))
                    entrees.append({Normalise(m.captured(1)), m.captured(2).toInt()});
            }
        }
        return entrees;
    }

    // The text of the chapters, after the table of contents.
    static QString Corps()
    {
        const QList<Entree> entrees = TableDesMatieres();
        QString corps;
        for (qsizetype i = entrees.isEmpty() ? 0 : entrees.first().page - 1; i < pages_.size(); ++i)
            corps += SansPiedDePage(pages_[i]) + QLatin1Char(' ');
        return Normalise(corps);
    }

    static inline QStringList pages_;
    static inline QStringList pagesEnColonnes_;
};

TEST_F(Manuel, existeEnA4)
{
    QFile fichier(CheminManuel());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << qPrintable(CheminManuel());
    EXPECT_TRUE(fichier.read(5) == "%PDF-");

    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {CheminManuel()});
    ASSERT_TRUE(pdfinfo.waitForFinished(60000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << qPrintable(info);
    EXPECT_GE(pages_.size(), 10);
}

TEST_F(Manuel, tableDesMatieres_renvoieChaqueTitreASaPage)
{
    const QList<Entree> entrees = TableDesMatieres();
    ASSERT_GE(entrees.size(), 30) << "table des matières absente ou incomplète";
    int precedente = 0;
    for (const Entree &entree : entrees) {
        SCOPED_TRACE(qPrintable(entree.titre));
        ASSERT_GE(entree.page, precedente);
        ASSERT_LE(entree.page, pages_.size());
        EXPECT_TRUE(Normalise(pages_[entree.page - 1]).contains(entree.titre));
        precedente = entree.page;
    }
    // The chapters, numbered 1, 2, 3... in order, each with its entry.
    static const QRegularExpression chapitre(QStringLiteral("^(\\d+)\\. "));
    int chapitres = 0;
    for (const Entree &entree : entrees) {
        const QRegularExpressionMatch m = chapitre.match(entree.titre);
        if (m.hasMatch()) {
            EXPECT_EQ(m.captured(1).toInt(), ++chapitres) << qPrintable(entree.titre);
        }
    }
    EXPECT_GE(chapitres, 10);
}

TEST_F(Manuel, piedDePage_numeroteChaquePageApresLaCouverture)
{
    ASSERT_FALSE(pages_.isEmpty());
    EXPECT_FALSE(pages_[0].contains(kPiedDePage));
    for (qsizetype i = 1; i < pages_.size(); ++i)
        EXPECT_TRUE(Normalise(pages_[i]).contains(kPiedDePage + QStringLiteral(" Page ") + QString::number(i + 1)))
            << "page " << i + 1;
}

// The menus of the main window and their entries, written as the program
// shows them, each between guillemets.
TEST_F(Manuel, nommeChaqueEntreeEtRaccourciDesMenusDeLaFenetrePrincipale)
{
    const QString corps = Corps();
    ASSERT_FALSE(corps.isEmpty());
    const QStringList entrees = {
        QStringLiteral("Fichier"),
        QStringLiteral("Ouvrir..."),
        QStringLiteral("Imprimer le Petit Cours : "),
        QStringLiteral("Imprimer le texte de tout le Petit Cours"),
        QStringLiteral("Quitter"),
        QStringLiteral("Tirage en Croix"),
        QStringLiteral("Tarot Astrologique"),
        QStringLiteral("Nouveau Tirage (Interprétation)"),
        QStringLiteral("La Méthode..."),
        QStringLiteral("Les Interprétations..."),
        QStringLiteral("Les Exercices..."),
        QStringLiteral("Petit cours"),
        QStringLiteral("?"),
        QStringLiteral("Manuel d'utilisation pdf"),
        QStringLiteral("A propos de"),
    };
    for (const QString &entree : entrees) {
        // "Imprimer le Petit Cours : " goes on with the name of the card shown.
        const QString cherche =
            QStringLiteral("« ") + entree + (entree.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" »"));
        EXPECT_TRUE(corps.contains(cherche)) << qPrintable(cherche);
    }
    for (const char *touche : {"F2", "Ctrl+Q", "F4", "Ctrl+F4", "F12", "Ctrl+F12", "Ctrl+F11"})
        EXPECT_TRUE(corps.contains(QStringLiteral("(%1)").arg(QLatin1String(touche)))) << touche;
}

// Every paragraph, item and heading of the source reaches the pages: the
// layout must lose nothing. Spaces are left out of the comparison, since a line
// may break after a hyphen or a slash, where pdftotext then reads a space.
TEST_F(Manuel, contientChaqueParagrapheDeLaSource)
{
    QFile source(qEnvironmentVariable("VELARCANE_SOURCES") + QStringLiteral("/data/manuel/manuel.html"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << qPrintable(source.fileName());
    const QString html = QString::fromUtf8(source.readAll());

    QString texte;
    for (const QString &page : std::as_const(pages_))
        texte += SansPiedDePage(page) + QLatin1Char(' ');
    static const QRegularExpression espaces(QStringLiteral("\\s+"));
    texte = Normalise(texte).remove(espaces);

    static const QRegularExpression bloc(QStringLiteral("<(p|li|h1|h2)\\b[^>]*>(.*?)</\\1>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression saut(QStringLiteral("<br\\s*/?>"));
    static const QRegularExpression balise(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entite(QStringLiteral("&#(\\d+);"));
    int blocs = 0;
    for (auto it = bloc.globalMatch(html); it.hasNext();) {
        QString contenu = it.next().captured(2);
        contenu.replace(saut, QStringLiteral(" ")).remove(balise);
        for (QRegularExpressionMatch m = entite.match(contenu); m.hasMatch(); m = entite.match(contenu))
            contenu.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
        contenu.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        contenu = Normalise(contenu).remove(espaces);
        if (contenu.isEmpty())
            continue;
        ++blocs;
        EXPECT_TRUE(texte.contains(contenu)) << qPrintable(contenu.left(80));
    }
    EXPECT_GT(blocs, 100);
}

}  // namespace

// What a user needs beyond the menus: the names, the package, Velutil's menu
// and the authoring mode; and nothing meant for the developers.
TEST_F(Manuel, expliqueNomsPaquetOutilsEtModeAuteur)
{
    const QString corps = Corps();
    ASSERT_FALSE(corps.isEmpty());
    for (const char *attendu :
         {"Vez Irirad est le nom du produit", "Didizi Orvelia est le nom de la conception",
          "Solvane est le nom de l'auteur", "apt-get install ./velarcane_2.5.0_amd64.deb", "apt-get remove velarcane",
          "« Raccourci »", "velutil 1", "velarcane /470", "« Brouiller les textes... »"})
        EXPECT_TRUE(corps.contains(QString::fromUtf8(attendu))) << attendu;
    EXPECT_FALSE(corps.contains(QStringLiteral("scripts/")));
}

// The pictures of the windows, each under its caption.
TEST_F(Manuel, montreLesFenetres)
{
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), CheminManuel()});
    ASSERT_TRUE(pdfimages.waitForFinished(60000));
    const QStringList lignes = QString::fromUtf8(pdfimages.readAllStandardOutput()).split(QLatin1Char('\n'));
    int images = 0;
    for (const QString &ligne : lignes)
        images += ligne.contains(QLatin1String(" image ")) ? 1 : 0;
    EXPECT_GE(images, 10);
    const QString corps = Corps();
    for (const char *legende :
         {"La fenêtre principale sur la lame", "L'écran d'accueil", "La carte agrandie", "Un Tirage en Croix complet",
          "Un Tarot Astrologique complet", "L'interprétation du thème Sentiments",
          "La fenêtre « Ouvrir un Tirage de Didizi »", "Le cours du Tirage en Croix", "Velutil lancé en mode 1"})
        EXPECT_TRUE(corps.contains(QString::fromUtf8(legende))) << legende;
}
