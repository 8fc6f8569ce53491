// velarcane-textes texte, rtf and pdf, run as an author runs them.
#include "lecteurrtf.h"
#include "support.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The code stays -1 when the tool crashes or times out, so it can never equal an expected exit
// code.
struct Resultat {
    int code = -1;
    QByteArray sortie;
};

Resultat Lance(const QStringList &arguments)
{
    QProcess p;
    // VELARCANE_TEXTES is set at build time to the path of the tool under test.
    p.start(QStringLiteral(VELARCANE_TEXTES), arguments);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput()};
}

TEST(OutilRtf, texteEstCeQueLitLeLecteur)
{
    const Resultat r = Lance({u"texte"_s, CheminCorpus(u"velarcane.rtf"_s)});
    ASSERT_EQ(r.code, 0);
    // The tool's "texte" output must equal the LibreOffice text checked into the corpus, after the
    // same normalisation.
    EXPECT_EQ(QString::fromUtf8(r.sortie), TexteLibreOffice(LitOctets(CheminCorpus(u"velarcane.txt"_s))));
}

TEST(OutilRtf, rtfReecritUnFichierQuiSeRelitPareil)
{
    QTemporaryDir dossier;
    const QString copie = dossier.filePath(u"copie.rtf"_s);
    ASSERT_EQ(Lance({u"rtf"_s, CheminCorpus(u"word.rtf"_s), copie}).code, 0);
    // Round trip: reading the rewritten copy gives the same document text as reading the original.
    EXPECT_EQ(TexteDocument(*Lis(LitOctets(copie))), TexteDocument(*Lis(LitOctets(CheminCorpus(u"word.rtf"_s)))));
}

TEST(OutilRtf, pdfAvecTitreEtNumeros)
{
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(u"sauts.pdf"_s);
    ASSERT_EQ(
        Lance({u"pdf"_s, CheminCorpus(u"lo_sauts.rtf"_s), pdf, u"--titre"_s, u"Le Bateleur"_s, u"--numeros"_s}).code,
        0);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every PDF file begins with the five bytes "%PDF-".
    EXPECT_TRUE(f.read(5) == "%PDF-");

    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    // Without pdftotext, only the header check above runs. The skip comes after it.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    QProcess p;
    p.start(pdftotext, {pdf, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texte = QString::fromUtf8(p.readAllStandardOutput());
    // Three pages (two page breaks), each with its header line.
    EXPECT_EQ(texte.count(u"Le Bateleur"_s), 3);
    for (const QString &attendu : {u"Page 1"_s, u"Page 2"_s, u"Page 3"_s, u"Première page"_s, u"Troisième page"_s})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString();
    // pdftotext ends every page with a form feed, so three pages give exactly three.
    EXPECT_EQ(texte.count(u'\f'), 3);
}

TEST(OutilRtf, erreurs)
{
    QTemporaryDir dossier;
    QFile brut(dossier.filePath(u"brut.txt"_s));
    ASSERT_TRUE(brut.open(QIODevice::WriteOnly));
    brut.write("pas du RTF");
    brut.close();
    // Expected exit codes: 64 for bad usage (too few arguments or an unknown option), 2 when the
    // input is missing, 1 when the input is not RTF or the output directory does not exist.
    const struct {
        QStringList arguments;
        int code;
    } cas[] = {
        {{u"texte"_s}, 64},
        {{u"rtf"_s, u"un"_s}, 64},
        {{u"pdf"_s, u"a"_s, u"b"_s, u"--inconnu"_s}, 64},
        {{u"texte"_s, dossier.filePath(u"absent.rtf"_s)}, 2},
        {{u"texte"_s, brut.fileName()}, 1},
        {{u"rtf"_s, brut.fileName(), dossier.filePath(u"x.rtf"_s)}, 1},
        {{u"rtf"_s, CheminCorpus(u"word.rtf"_s), dossier.filePath(u"pas/de/dossier.rtf"_s)}, 1},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(Lance(c.arguments).code, c.code);
    }
}

}  // namespace
