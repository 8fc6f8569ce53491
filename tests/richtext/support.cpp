/*
 * Shared helpers for the rich-text tests: a global environment that creates one QApplication for
 * the whole run, offscreen unless a platform is already set. Paths to the corpus are fixed at
 * build time. Reading bytes and RTF records problems as gtest failures and still returns a value,
 * so a test goes on and reports every mismatch. Text normalisation lets LibreOffice exports and
 * the reader's text be compared.
 */
#include "support.h"

#include "lecteurrtf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

class EnvironnementQt : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // These are static because QApplication keeps the argc reference and the argv pointers for
        // its whole lifetime.
        static int argc = 1;
        static char nom[] = "richtext_tests";
        static char *argv[] = {nom, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] const auto *const kEnvironnement = ::testing::AddGlobalTestEnvironment(new EnvironnementQt);

}  // namespace

QString CheminCorpus(const QString &nom)
{
    return QStringLiteral(VELARCANE_CORPUS "/") + nom;
}

QStringList FichiersCorpus()
{
    // Sorted by name, so the tests visit the corpus in a stable order.
    return QDir(QStringLiteral(VELARCANE_CORPUS)).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
}

QByteArray LitOctets(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << chemin.toStdString();
    return f.readAll();
}

std::unique_ptr<QTextDocument> Lis(const QByteArray &rtf)
{
    auto document = std::make_unique<QTextDocument>();
    EXPECT_TRUE(LitRtf(rtf, *document));
    return document;
}

QByteArray Rtf(const QByteArray &corps)
{
    return "{\\rtf1\\ansi " + corps + "}";
}

QString TexteLibreOffice(const QByteArray &octets)
{
    QString texte = QString::fromUtf8(octets);
    // This removes the UTF-8 byte-order mark LibreOffice may write.
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    // CR/LF pairs are replaced first, so each pair becomes one newline rather than two.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(u'\r', u'\n');
    return texte;
}

QString SansEtiquettesDeListe(const QString &texte)
{
    // The patterns match bullets and dashes, numbers, single letters or roman numerals, each
    // followed by "." or ")".
    static const QString etiquette = QStringLiteral(R"((?:[•◦▪‣·–o-]|\d+[.)]|[A-Za-z][.)]|[IVXivx]+[.)]))");
    // LibreOffice: indent spaces, the label, one space. The reader: the
    // label as written, then a tab.
    static const QRegularExpression libreOffice(QStringLiteral("^ {2,}") + etiquette + QStringLiteral("? ?"),
                                                QRegularExpression::MultilineOption);
    // For example, "  12. item" loses "  12. ", and "1.\titem" loses "1.\t". The label is optional
    // in both patterns, so bare indentation before a tab or two spaces is removed too.
    static const QRegularExpression lecteur(QStringLiteral("^ *") + etiquette + QStringLiteral("? *\\t"),
                                            QRegularExpression::MultilineOption);
    QString t = texte;
    t.replace(libreOffice, QString());
    t.replace(lecteur, QString());
    return t;
}
