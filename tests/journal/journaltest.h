// What the journal tests share: a journal in a folder of its own, and
// entries written shortly.
#pragma once

#include "basejournal.h"
#include "catalogue.h"
#include "sorties.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline Entree UneEntree(GenreEntree genre, std::vector<qint16> cartes, const QDateTime &quand = {},
                        const QString &nom = {})
{
    Entree e;
    e.genre = genre;
    e.cartes = std::move(cartes);
    e.quand = quand;
    e.nom = nom;
    return e;
}

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemplitCatalogueLames();
        ASSERT_TRUE(dossier_.isValid());
        chemin_ = dossier_.filePath(QStringLiteral("JOURNAL.SQLITE"));
        ASSERT_TRUE(base_.Ouvre(chemin_)) << MessageErreurJournal(chemin_, base_.Erreur()).toStdString();
    }

    qint64 Ajoute(const Entree &e)
    {
        const auto id = base_.Ajoute(e);
        EXPECT_TRUE(id) << MessageErreurJournal(chemin_, base_.Erreur()).toStdString();
        return id.value_or(0);
    }

    // The names of the entries the filter keeps, in the list's order.
    QStringList Noms(const Filtre &f)
    {
        QStringList noms;
        for (const ResumeEntree &r : base_.Cherche(f))
            noms << r.nom;
        return noms;
    }

    QTemporaryDir dossier_;
    QString chemin_;
    BaseJournal base_;
};
