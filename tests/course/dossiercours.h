// A program folder for the course tests: copies of the six real text files,
// one small picture per card, and user folders of their own; the platform,
// the dialogs and the session new for each test.
#pragma once

#include "catalogue.h"
#include "dialoguesscript.h"
#include "lecteursection.h"
#include "plateformeessai.h"
#include "reglescours.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Failures show the text, not its UTF-16 units.
inline void PrintTo(const QString &texte, std::ostream *flux)
{
    *flux << '"' << texte.toStdString() << '"';
}

// The VELARCANE_DOSSIER_PROGRAMME variable wins when it is set and not empty; otherwise the
// build-time default is used. The path is made absolute and ends with a slash, so file names can
// be appended directly.
inline QString DossierProgrammeReel()
{
    const QString env = qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME");
    return QDir(env.isEmpty() ? QStringLiteral(VELARCANE_DOSSIER_PROGRAMME_DEFAUT) : env).absolutePath() +
           QLatin1Char('/');
}

// SetUp asserts that each of these copies succeeds, so a test never runs with only some of the
// texts in place.
inline const char *const kFichiersTextes[] = {"TarLecon.RTF", "TarIntro.RTF", "Tar04Txt.Rtf",
                                              "Tar12Txt.Rtf", "Tar04Ex.Rtf",  "Tar12Ex.Rtf"};

inline QByteArray LitOctets(const QString &chemin)
{
    QFile f(chemin);
    // A missing or unreadable file gives an empty array, so a comparison fails instead of the test
    // crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool EcritOctets(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    // True only when the file opens truncated and every byte is written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

class DossierCours : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        programme = temp.filePath(QStringLiteral("programme/"));
        QDir().mkpath(programme + QStringLiteral("BMP"));
        for (const char *nom : kFichiersTextes)
            ASSERT_TRUE(QFile::copy(DossierProgrammeReel() + QLatin1String(nom), programme + QLatin1String(nom)))
                << nom << " missing from " << DossierProgrammeReel().toStdString();
        // Twenty-two pictures are written, named TARO01.Bmp to TARO22.Bmp with two padded digits.
        // Each has its own hue (n * 15, so 15 to 330), which keeps them distinct.
        for (int n = 1; n <= 22; ++n) {
            QImage carte(50, 100, QImage::Format_RGB32);
            carte.fill(QColor::fromHsv(n * 15, 200, 200));
            carte.save(programme + QStringLiteral("BMP/TARO%1.Bmp").arg(n, 2, 10, QLatin1Char('0')), "BMP");
        }
        session.DossierProgramme = programme;
        session.DossierTravail = temp.filePath(QStringLiteral("travail/"));
        session.DossierDocuments = temp.filePath(QStringLiteral("documents/"));
        QDir().mkpath(session.DossierTravail);
        QDir().mkpath(session.DossierDocuments);
        RemplitCatalogueLames();
        // Drops any section file state left by an earlier test, so reads go to this test's copies.
        OublieFichiersSections();

        // The globals take ownership of the platform and the dialogs. The raw pointers stay only
        // so tests can inspect them, and the previous owners are kept so TearDown can put them
        // back.
        auto p = std::make_unique<PlateformeEssai>();
        plateformeTest = p.get();
        plateformePrecedente = DefinitPlateforme(std::move(p));
        auto d = std::make_unique<DialoguesScript>();
        script = d.get();
        dialoguesPrecedents = DefinitDialogues(std::move(d));
        // A missing file is reported through the scripted dialogs' Message, so tests read it from
        // script->messages.
        rapporteurPrecedent = DefinitRapporteurFichierAbsent(
            [](const std::string &m) { dialogues().Message(QString::fromStdString(m)); });
    }

    void TearDown() override
    {
        // Restored in the reverse order of SetUp. The section file state is then dropped again for
        // the next test.
        DefinitRapporteurFichierAbsent(std::move(rapporteurPrecedent));
        DefinitDialogues(std::move(dialoguesPrecedents));
        DefinitPlateforme(std::move(plateformePrecedente));
        OublieFichiersSections();
    }

    // The work file into which the course window writes the current section; tests compare its
    // bytes.
    QString Temporaire() const { return session.DossierTravail + QStringLiteral("Temp.RTF"); }

    QTemporaryDir temp;
    QString programme;
    Session session;
    PlateformeEssai *plateformeTest = nullptr;
    DialoguesScript *script = nullptr;

private:
    std::unique_ptr<Plateforme> plateformePrecedente;
    std::unique_ptr<Dialogues> dialoguesPrecedents;
    RapporteurFichierAbsent rapporteurPrecedent;
};
