// The user manual in the program folder, read back with pdftotext.
#include "session.h"
#include "tarotcentrale1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString kPiedDePage = QStringLiteral("Velarcane - Manuel d’utilisation");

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

// The menus of the main window, read from the window itself, and each of
// their entries with its shortcut: the manual counts them right and quotes
// each between guillemets as the program shows it. The small course's
// menu, one entry per card, is named as a whole.
TEST_F(Manuel, nommeChaqueMenuEtEntreeDeLaFenetrePrincipale)
{
    const QString corps = Corps();
    ASSERT_FALSE(corps.isEmpty());
    Session session;
    TarotCentrale1 fenetre(session, {});
    fenetre.MiseEnPage();  // the print entries take their captions here
    const auto libelle = [](const QString &texte) { return QString(texte).remove(QLatin1Char('&')); };
    const QList<QAction *> menus = fenetre.menuBar()->actions();
    ASSERT_GE(menus.size(), 5);

    static const char *const kNombres[] = {"cinq", "six", "sept", "huit", "neuf", "dix"};
    ASSERT_LE(menus.size(), 10);
    EXPECT_TRUE(corps.contains(
        QStringLiteral("La fenêtre principale a %1 menus").arg(QLatin1String(kNombres[menus.size() - 5]))))
        << menus.size() << " menus";
    for (const QAction *menu : menus) {
        const QString titre = libelle(menu->text());
        EXPECT_TRUE(corps.contains(QStringLiteral("« ") + titre + QStringLiteral(" »"))) << qPrintable(titre);
        if (menu->menu() == fenetre.MenuPetitCours)
            continue;
        for (const QAction *entree : menu->menu()->actions()) {
            if (entree->isSeparator())
                continue;
            QString texte = libelle(entree->text());
            // "Imprimer le Petit Cours : " goes on with the name of the card shown.
            const qsizetype carte = texte.indexOf(QStringLiteral(" : "));
            const QString cherche =
                QStringLiteral("« ") + (carte >= 0 ? texte.left(carte + 3) : texte + QStringLiteral(" »"));
            EXPECT_TRUE(corps.contains(cherche)) << qPrintable(titre) << " : " << qPrintable(cherche);
            if (!entree->shortcut().isEmpty()) {
                const QString touche = entree->shortcut().toString(QKeySequence::PortableText);
                EXPECT_TRUE(corps.contains(QStringLiteral("(%1)").arg(touche))) << qPrintable(touche);
            }
        }
    }
}

// Every paragraph, item and heading of the source reaches the pages: the
// layout must lose nothing. Spaces are left out of the comparison, since a line
// may break after a hyphen or a slash, where pdftotext then reads a space.
TEST_F(Manuel, contientChaqueParagrapheDeLaSource)
{
    QFile source(QStringLiteral(VELARCANE_MANUEL_HTML));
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
          "Solvane est le nom de l’auteur", "apt-get install ./" VELARCANE_MANUEL_PAQUET, "Version " VELARCANE_VERSION,
          "apt-get remove velarcane", "« Raccourci »", "velutil 1", "velarcane /470", "« Brouiller les textes... »"})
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
         {"La fenêtre principale sur la lame", "L’écran d’accueil", "La carte agrandie", "Un Tirage en Croix complet",
          "Un Tarot Astrologique complet", "L’interprétation du thème Sentiments",
          "La fenêtre « Ouvrir un Tirage de Didizi »", "Le cours du Tirage en Croix", "Velutil lancé en mode 1"})
        EXPECT_TRUE(corps.contains(QString::fromUtf8(legende))) << legende;
}

// A window's text never prints smaller than 7 pt: a picture of a window
// prints at least 78 % of its size on a screen of 96 pixels per inch, where
// the program's 9 pt text stands 12 pixels high.
TEST_F(Manuel, imprimeLesFenetresAssezGrandesPourEtreLues)
{
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), CheminManuel()});
    ASSERT_TRUE(pdfimages.waitForFinished(60000));
    static const QRegularExpression blancs(QStringLiteral("\\s+"));
    int images = 0;
    for (const QString &ligne : QString::fromUtf8(pdfimages.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList champs = ligne.split(blancs, Qt::SkipEmptyParts);
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        if (champs.size() < 14 || champs[2] != QLatin1String("image"))
            continue;
        ++images;
        EXPECT_LE(champs[12].toInt(), 123) << "page " << qPrintable(champs[0]) << ", image " << qPrintable(champs[1])
                                           << " : " << qPrintable(champs[3]) << " x " << qPrintable(champs[4]);
    }
    EXPECT_GE(images, 10);
}

// No page of the body is less than half full, except the last page of a
// chapter: the layout keeps headings with what follows and pictures with
// their captions, and that must not leave holes.
TEST_F(Manuel, chaquePageEstAuMoinsAMoitiePleineSaufEnFinDeChapitre)
{
    const QList<Entree> entrees = TableDesMatieres();
    ASSERT_FALSE(entrees.isEmpty());
    static const QRegularExpression chapitre(QStringLiteral("^\\d+\\. "));
    QSet<int> debuts;
    for (const Entree &entree : entrees)
        if (chapitre.match(entree.titre).hasMatch())
            debuts.insert(entree.page);

    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    constexpr int kResolution = 24;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(kResolution), QStringLiteral("-gray"), CheminManuel(),
                    dossier.filePath(QStringLiteral("p"))});
    ASSERT_TRUE(pdftoppm.waitForFinished(120000));
    const QStringList fichiers = QDir(dossier.path()).entryList({QStringLiteral("p-*.pgm")}, QDir::Files, QDir::Name);
    ASSERT_EQ(fichiers.size(), pages_.size());

    // The body's top and bottom, in pixels: the margins of the layout.
    const auto pixels = [](double mm) { return int(mm / 25.4 * kResolution); };
    const int haut = pixels(22), bas = pixels(297 - 26);
    for (qsizetype i = entrees.first().page - 1; i + 1 < fichiers.size(); ++i) {
        const int page = int(i + 1);
        if (debuts.contains(page + 1))
            continue;
        const QImage image(dossier.filePath(fichiers[i]));
        ASSERT_FALSE(image.isNull());
        int dernier = haut;
        for (int y = haut; y < bas; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200) {
                    dernier = y;
                    break;
                }
        EXPECT_GE(dernier - haut, (bas - haut) / 2) << "page " << page << " is less than half full";
    }
}
