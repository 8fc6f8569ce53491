// The spread window opened on a card count and a size, and what its tests
// do with it: find a card's place, carry a card, complete the spread.
#pragma once

#include "fenetrestest.h"

#include "controles.h"
#include "feuilles.h"
#include "tarottirage.h"

#include <QTest>

#include <memory>

class FenetreTirage : public FenetresTirage {
protected:
    std::unique_ptr<TarotTirage> Ouvre(qint16 nombre, QSize taille = QSize(1200, 800))
    {
        session.TirageCourant.NombreDeCartes = SorteDesCartes(nombre);
        auto f = std::make_unique<TarotTirage>(contexte);
        f->resize(taille);
        f->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->Shape1[1]->x() >= 0; }));
        return f;
    }

    static int PlaceDe(TarotTirage &f, qint16 carte)
    {
        for (int p = 1; p <= 22; ++p)
            if (f.Table().CarteDeLaPlace(p) == carte)
                return p;
        return 0;
    }

    // Carries the card of `place` so that its frame's corner lands `ecart`
    // pixels inside the rectangle `vers` (window coordinates), and drops it.
    static void Glisse(TarotTirage &f, int place, QPoint vers)
    {
        QWidget *zone = f.LabImage1[static_cast<std::size_t>(place)];
        const QPoint prise(5, 5);
        QTest::mousePress(zone, Qt::LeftButton, {}, prise);
        const QPoint arrivee = prise + (vers - zone->pos());
        QTest::mouseMove(zone, prise + (arrivee - prise) / 2);
        QTest::mouseMove(zone, arrivee);
        QTest::mouseRelease(zone, Qt::LeftButton, {}, arrivee);
    }

    static void Complete(TarotTirage &f)
    {
        for (int p = 1; !f.Table().Complet() && p <= 22; ++p)
            Clique(f.LabImage1[static_cast<std::size_t>(p)]);
    }

    static QString Passif(TarotTirage &f, int bouton) { return Tag(f.LabBout[static_cast<std::size_t>(bouton)]); }
};
