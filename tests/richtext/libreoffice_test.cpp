// LibreOffice itself, when it is installed: it still gives the checked-in
// expected texts, and it reads what our writer writes as we do.
// VELARCANE_REGENERE=1 writes its texts into the corpus instead.
#include "ecrivainrtf.h"
#include "lecteurrtf.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the LibreOffice tests. SetUp skips every test when soffice is not on the path. The
// temporary directory holds both the converted texts and the separate profile, so each test gets
// its own copies of both.
class LibreOffice : public ::testing::Test {
protected:
    void SetUp() override
    {
        soffice_ = QStandardPaths::findExecutable(u"soffice"_s);
        if (soffice_.isEmpty())
            GTEST_SKIP() << "soffice absent";
        // This check comes after the skip, so a machine without soffice never reports a
        // temporary-directory failure.
        ASSERT_TRUE(dossier_.isValid());
    }

    // LibreOffice's text export of the files, by file name; its own profile
    // keeps it apart from any LibreOffice already running.
    std::map<QString, QString> EnTexte(const QStringList &fichiers)
    {
        const QString sortie = dossier_.filePath(u"txt"_s);
        QDir().mkpath(sortie);
        QProcess p;
        p.start(soffice_,
                QStringList{u"-env:UserInstallation=file://"_s + dossier_.filePath(u"profil"_s), u"--headless"_s,
                            u"--convert-to"_s, u"txt:Text (encoded):UTF8"_s, u"--outdir"_s, sortie} +
                    fichiers);
        // All files go through one soffice run, which allows five minutes for the whole batch. A
        // timeout only records a failure and reading goes on, so each file left unconverted then
        // adds its own failure below.
        EXPECT_TRUE(p.waitForFinished(300000));
        std::map<QString, QString> textes;
        for (const QString &f : fichiers) {
            // LibreOffice names its output after the input without its last suffix. For example,
            // "word.rtf" gives "word.txt", and "a.b.rtf" gives "a.b.txt".
            const QString txt = QFileInfo(f).completeBaseName() + u".txt"_s;
            QFile fichier(QDir(sortie).filePath(txt));
            if (fichier.open(QIODevice::ReadOnly))
                textes[QFileInfo(f).fileName()] = TexteLibreOffice(fichier.readAll());
            else
                ADD_FAILURE() << "LibreOffice did not convert " << f.toStdString();
        }
        return textes;
    }

    QString soffice_;
    QTemporaryDir dossier_;
};

TEST_F(LibreOffice, donneToujoursLesTextesAttendus)
{
    QStringList fichiers;
    for (const QString &nom : FichiersCorpus())
        fichiers << CheminCorpus(nom);
    const bool regenere = qEnvironmentVariable("VELARCANE_REGENERE") == u"1"_s;
    for (const auto &[nom, texte] : EnTexte(fichiers)) {
        SCOPED_TRACE(nom.toStdString());
        QString attendu = CheminCorpus(nom);
        attendu.replace(u".rtf"_s, u".txt"_s);
        // In regeneration mode nothing is compared, so the test passes once every expected text
        // has been rewritten.
        if (regenere) {
            QFile f(attendu);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texte.toUtf8());
            continue;
        }
        // Both sides go through TexteLibreOffice, so a byte-order mark or CR/LF endings in the
        // checked-in file do not count as differences.
        EXPECT_EQ(texte.toStdString(), TexteLibreOffice(LitOctets(attendu)).toStdString());
    }
}

TEST_F(LibreOffice, litCeQueLEcrivainEcrit)
{
    QStringList ecrits;
    std::map<QString, QString> nosTextes;
    for (const QString &nom : FichiersCorpus()) {
        const auto document = Lis(LitOctets(CheminCorpus(nom)));
        // The "ecrit_" prefix also names the converted text, so the results of EnTexte line up
        // with the keys of nosTextes.
        const QString chemin = dossier_.filePath(u"ecrit_"_s + nom);
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EcritRtf(*document));
        ecrits << chemin;
        nosTextes[u"ecrit_"_s + nom] = TexteDocument(*document);
    }
    for (const auto &[nom, texte] : EnTexte(ecrits)) {
        SCOPED_TRACE(nom.toStdString());
        // List labels are stripped from both sides because LibreOffice and the reader write them
        // differently. Only the remaining text has to match.
        EXPECT_EQ(SansEtiquettesDeListe(texte).toStdString(), SansEtiquettesDeListe(nosTextes[nom]).toStdString());
    }
}

}  // namespace
