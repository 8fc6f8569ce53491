// A program folder for the training tests: the real text files, one small
// picture per card, user folders of their own, scripted dialogs.
#pragma once

#include "catalogue.h"
#include "dialogues.h"
#include "etat.h"
#include "lecteursection.h"
#include "plateformefactice.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &texte, std::ostream *flux)
{
    *flux << '"' << texte.toStdString() << '"';
}

inline QString DossierProgrammeReel()
{
    const QString env = qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME");
    return QDir(env.isEmpty() ? QStringLiteral(VELARCANE_DOSSIER_PROGRAMME_DEFAUT) : env).absolutePath() +
           QLatin1Char('/');
}

inline QByteArray LitOctets(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool EcritOctets(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

class DossierEntrainement : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        programme = temp.filePath(QStringLiteral("programme/"));
        QDir().mkpath(programme + QStringLiteral("BMP"));
        for (const char *nom : {"TarLecon.RTF", "Tar04Txt.Rtf"})
            ASSERT_TRUE(QFile::copy(DossierProgrammeReel() + QLatin1String(nom), programme + QLatin1String(nom)))
                << nom << " missing from " << DossierProgrammeReel().toStdString();
        for (int n = 1; n <= 22; ++n) {
            QImage carte(40, 80, QImage::Format_RGB32);
            carte.fill(QColor::fromHsv(n * 15, 200, 200));
            carte.save(programme + QStringLiteral("BMP/TARO%1.Bmp").arg(n, 2, 10, QLatin1Char('0')), "BMP");
        }
        auto &e = Etat();
        e = EtatPartage{};
        e.DossierProgramme = programme;
        e.DossierTravail = temp.filePath(QStringLiteral("travail/"));
        e.DossierDocuments = temp.filePath(QStringLiteral("documents/"));
        QDir().mkpath(e.DossierTravail);
        QDir().mkpath(e.DossierDocuments);
        TirageCourant() = Tirage{};
        RemplitCatalogueLames();
        OublieFichiersSections();

        auto p = std::make_unique<PlateformeFactice>();
        plateformePrecedente = DefinitPlateforme(std::move(p));
        auto d = std::make_unique<DialoguesScript>();
        script = d.get();
        dialoguesPrecedents = DefinitDialogues(std::move(d));
        rapporteurPrecedent = DefinitRapporteurFichierAbsent(
            [](const std::string &m) { dialogues().Message(QString::fromStdString(m)); });
    }

    void TearDown() override
    {
        DefinitRapporteurFichierAbsent(std::move(rapporteurPrecedent));
        DefinitDialogues(std::move(dialoguesPrecedents));
        DefinitPlateforme(std::move(plateformePrecedente));
        OublieFichiersSections();
    }

    QTemporaryDir temp;
    QString programme;
    DialoguesScript *script = nullptr;

private:
    std::unique_ptr<Plateforme> plateformePrecedente;
    std::unique_ptr<Dialogues> dialoguesPrecedents;
    RapporteurFichierAbsent rapporteurPrecedent;
};
