// What the interpretation tests share: user folders in a scratch folder, a
// platform that records the programs it starts, scripted dialogs, and text
// files whose every section names its own key.
#pragma once

#include "dialoguesscript.h"
#include "lecteursection.h"
#include "plateformeessai.h"
#include "session.h"
#include "substitut.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include "clessections.h"

class EnvironnementInterpretation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // Spaces in the folders: the quoting of the command lines shows.
        documents = Dossier(QStringLiteral("Mes Documents"));
        travail = Dossier(QStringLiteral("travail"));
        programme = Dossier(QStringLiteral("programme"));
        session.DossierDocuments = documents;
        session.DossierTravail = travail;
        session.DossierProgramme = programme;
        // The program's start-up has the reader's messages go through the
        // dialogs; so do the tests.
        rapporteur = DefinitRapporteurFichierAbsent(
            [](const std::string &message) { dialogues().Message(QString::fromStdString(message)); });
    }

    void TearDown() override
    {
        DefinitRapporteurFichierAbsent(rapporteur);
        OublieFichiersSections();
    }

    QString Dossier(const QString &nom) const
    {
        QDir(temp.path()).mkpath(nom);
        return temp.filePath(nom) + QLatin1Char('/');
    }

    static void Ecrit(const QString &chemin, const QByteArray &octets)
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << chemin.toStdString();
        f.write(octets);
    }

    // A file standing where a folder is expected: nothing can be written
    // "in" it, whoever runs the test.
    QString DossierInutilisable() const
    {
        const QString f = temp.filePath(QStringLiteral("pas-un-dossier"));
        Ecrit(f, "x");
        return f + QLatin1Char('/');
    }

    static QByteArray Lit(const QString &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Tar04Txt.Rtf and Tar12Txt.Rtf holding every key the interpretations
    // can ask for; the text of each section is "S[key]".
    void EcritTextesFactices() const
    {
        std::vector<std::string> croix = {"00XXX00"};
        std::vector<std::string> roue = {"00XXX00"};
        for (const char *t : {"SEN", "TRA", "FIN"}) {
            croix.push_back(std::string("00") + t + "00");
            for (int c = 1; c <= 22; ++c)
                for (int p = 1; p <= 4; ++p)
                    croix.push_back(DeuxChiffres(c) + t + "-" + std::to_string(p));
        }
        for (int p = 1; p <= 5; ++p)
            croix.push_back("TIR4 " + DeuxChiffres(p) + " INTRO");
        for (int c = 1; c <= 22; ++c) {
            croix.push_back("LAM " + DeuxChiffres(c) + " INTRO");
            roue.push_back("LAM " + DeuxChiffres(c) + " INTRO");
            for (int h = 1; h <= 12; ++h)
                roue.push_back(DeuxChiffres(c) + "XXX" + DeuxChiffres(h));
        }
        for (int h = 1; h <= 12; ++h)
            roue.push_back("MAIS " + DeuxChiffres(h) + " INTRO");
        Ecrit(programme + QStringLiteral("Tar04Txt.Rtf"), TexteFactice(croix));
        Ecrit(programme + QStringLiteral("Tar12Txt.Rtf"), TexteFactice(roue));
    }

    static QByteArray EnteteFactice()
    {
        return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                                 "\\viewkind4\\uc1\\pard\\f0\\fs20\r\n");
    }

    static QByteArray TexteFactice(const std::vector<std::string> &cles)
    {
        QByteArray r = EnteteFactice() + "_DEBUT\r\n";
        for (const auto &c : cles)
            r += "_" + QByteArray::fromStdString(c) + "\\par\r\nS[" + QByteArray::fromStdString(c) + "]\\par\r\n";
        return r + "_FIN\r\n";
    }

    QTemporaryDir temp;
    QString documents;
    QString travail;
    QString programme;
    Session session;
    Substitut<Plateforme, PlateformeEssai> plateformeTest{DefinitPlateforme};
    Substitut<Dialogues, DialoguesScript> script{DefinitDialogues};

private:
    RapporteurFichierAbsent rapporteur;
};
