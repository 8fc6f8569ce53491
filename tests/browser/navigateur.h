// The fixture of the window tests: a program folder with a lesson file and
// 22 pictures, the user's folders in a scratch folder, scripted dialogs.
#pragma once

#include "apropos.h"
#include "boiterichtexte.h"
#include "catalogue.h"
#include "couleurs.h"
#include "dialoguesscript.h"
#include "fenetresannexes.h"
#include "feuilles.h"
#include "frmbmp.h"
#include "lecteursection.h"
#include "plateformeessai.h"
#include "programme.h"
#include "session.h"
#include "tarotcentrale1.h"
#include "tarotdemarre1.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &texte, std::ostream *flux)
{
    *flux << '"' << texte.toStdString() << '"';
}

// QTRY_* report through Qt's test logger; in GoogleTest the condition is
// checked again so that a failure is seen.
#define ATTEND(condition)                                                                                              \
    do {                                                                                                               \
        static_cast<void>(QTest::qWaitFor([&] { return (condition); }, 5000));                                         \
        EXPECT_TRUE(condition) << #condition;                                                                          \
    } while (0)

// Everything the splash showed, seen from inside it.
struct VueAccueil {
    bool vue = false;
    QString societe, produit, version;
    bool image = false;
    QString policeProduit;
    double pointsProduit = 0;
    Qt::WindowType type = Qt::Widget;
};
inline VueAccueil vueAccueil;
inline DialoguesScript *journalAccueil = nullptr;

// A lesson file in the layout of the shipped one: the introduction and the
// 22 lessons, each saying whose it is.
inline QByteArray FichierLecons()
{
    QByteArray f = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f1 Arial;}}\r\n\\pard\\f1\\fs20\r\n_DEBUT\r\n"
                   "_00XXX00\\par\r\nIntroduction du petit cours\\par\r\n";
    for (int n = 1; n <= 22; ++n)
        f += QStringLiteral("_LECON %1\\par\r\nLecon de la carte %1\\par\r\n")
                 .arg(n, 2, 10, QLatin1Char('0'))
                 .toLatin1();
    return f + "_FIN\r\n}\r\n";
}

class Navigateur : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier_.isValid());
        OublieFichiersSections();
        programme_ = dossier_.path() + QStringLiteral("/programme/");
        QDir().mkpath(programme_ + QStringLiteral("BMP"));
        QFile lecons(programme_ + QStringLiteral("TarLecon.RTF"));
        ASSERT_TRUE(lecons.open(QIODevice::WriteOnly));
        lecons.write(FichierLecons());
        lecons.close();
        for (int n = 1; n <= 22; ++n)
            EcritImage(n, QSize(50, 100));

        auto p = std::make_unique<PlateformeEssai>();
        p->dossierExecutable = programme_;
        p->racineUtilisateur = dossier_.path() + QStringLiteral("/utilisateur");
        plateforme_ = p.get();
        anciennePlateforme_ = DefinitPlateforme(std::move(p));
        auto d = std::make_unique<DialoguesScript>();
        script_ = d.get();
        anciensDialogues_ = DefinitDialogues(std::move(d));
        TarotDemarre1::IntervalleImpose = 0;
        vueAccueil = {};
    }

    void TearDown() override
    {
        fenetre_.reset();
        if (FrmBMP *f = FrmBMP::Existante())
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TarotDemarre1::IntervalleImpose.reset();
        TarotDemarre1::QuandAffiche = nullptr;
        journalAccueil = nullptr;
        DefinitDialogues(std::move(anciensDialogues_));
        DefinitPlateforme(std::move(anciennePlateforme_));
    }

    QString Image(int n) const { return programme_ + QStringLiteral("BMP/TARO%1.Bmp").arg(n, 2, 10, QLatin1Char('0')); }

    void EcritImage(int n, QSize taille) const
    {
        QImage image(taille, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(n * 15, 200, 200));
        ASSERT_TRUE(image.save(Image(n), "BMP"));
    }

    // The start-up as the program runs it; no window when it refused.
    bool Charge()
    {
        fenetre_.reset();
        fenetre_ = DemarreFenetrePrincipale(session_, annexes_);
        return fenetre_ != nullptr;
    }

    // The load, then the window shown, as main() does.
    TarotCentrale1 &Demarre(qint32 compteur = 0)
    {
        plateforme_->compteur = compteur;
        EXPECT_TRUE(Charge());
        fenetre_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenetre_.get()));
        return *fenetre_;
    }

    qint16 CarteAffichee() const { return Tag(fenetre_->TxtCentrale).toShort(); }

    QWidget *Fond() const { return fenetre_->centralWidget(); }

    QString Temporaire() const { return session_.DossierTravail + QStringLiteral("Temp.RTF"); }

    QTemporaryDir dossier_;
    QString programme_;
    PlateformeEssai *plateforme_ = nullptr;
    DialoguesScript *script_ = nullptr;
    Session session_;
    FenetresAnnexes annexes_;  // what the main window gets at its creation
    std::unique_ptr<TarotCentrale1> fenetre_;

private:
    std::unique_ptr<Plateforme> anciennePlateforme_;
    std::unique_ptr<Dialogues> anciensDialogues_;
};
