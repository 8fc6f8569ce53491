// What the window tests of the spreads share: temporary folders, scripted
// dialogs, a recording platform, card pictures of one colour each, and a
// way to act inside a modal window.
#pragma once

#include "catalogue.h"
#include "dialoguesscript.h"
#include "fenetrestirage.h"
#include "plateformeessai.h"
#include "session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The colour of card n's picture in the tests.
inline QColor CouleurDeCarte(int n)
{
    return QColor::fromHsv((n * 16) % 360, 255, 200);
}

class FenetresTirage : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemplitCatalogueLames();
        ASSERT_TRUE(temp.isValid());
        auto d = std::make_unique<DialoguesScript>();
        script = d.get();
        dialoguesPrecedents = DefinitDialogues(std::move(d));
        auto p = std::make_unique<PlateformeEssai>();
        systeme = p.get();
        plateformePrecedente = DefinitPlateforme(std::move(p));

        auto &e = session;
        e.DossierDocuments = Dossier(QStringLiteral("documents"));
        e.DossierTravail = Dossier(QStringLiteral("travail"));
        e.DossierProgramme = Dossier(QStringLiteral("programme"));
        e.IndiceCouleur = 0;
        e.ZoneCouleur = 1;
        e.ClasseEcran = 2;
        QDir().mkpath(e.DossierProgramme + QStringLiteral("BMP"));
        for (int n = 1; n <= 22; ++n) {
            QImage image(50, 100, QImage::Format_RGB32);
            image.fill(CouleurDeCarte(n));
            image.save(e.DossierProgramme + QStringLiteral("BMP/TARO%1.Bmp").arg(n, 2, 10, QLatin1Char('0')), "BMP");
        }
        session.TirageCourant.NombreDeCartes = SorteTirage::Croix;
    }

    void TearDown() override
    {
        // Never leave a modal window behind for the next test.
        while (QWidget *m = QApplication::activeModalWidget())
            m->close();
        qunsetenv("VELARCANE_IMPRESSION");
        DefinitDialogues(std::move(dialoguesPrecedents));
        DefinitPlateforme(std::move(plateformePrecedente));
    }

    QString Dossier(const QString &nom)
    {
        const QString d = temp.path() + QLatin1Char('/') + nom + QLatin1Char('/');
        QDir().mkpath(d);
        return d;
    }

    // Runs `action` on the modal window once one of type T is up (the caller
    // then opens it). Gives up after 10 s, closing whatever is modal.
    template <typename T>
    void DansLaFenetreModale(std::function<void(T *)> action)
    {
        auto *minuterie = new QTimer;
        auto essais = std::make_shared<int>(0);
        QObject::connect(minuterie, &QTimer::timeout, [minuterie, action, essais] {
            QWidget *modale = QApplication::activeModalWidget();
            if (T *fenetre = qobject_cast<T *>(modale)) {
                minuterie->stop();
                minuterie->deleteLater();
                action(fenetre);
                return;
            }
            if (++*essais > 1000) {
                minuterie->stop();
                minuterie->deleteLater();
                ADD_FAILURE() << "no modal window of the expected kind";
                if (modale)
                    modale->close();
            }
        });
        minuterie->start(10);
    }

    static void Clique(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    QTemporaryDir temp;
    DialoguesScript *script = nullptr;
    PlateformeEssai *systeme = nullptr;
    QStringList themes;  // the interpretation windows opened, by their theme
    Session session;
    ContexteTirage contexte{session, [this](QWidget *) { themes << CodeTheme(session.TirageCourant.Theme); }, {}};

private:
    std::unique_ptr<Dialogues> dialoguesPrecedents;
    std::unique_ptr<Plateforme> plateformePrecedente;
};
