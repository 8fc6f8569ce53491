#include "dialogues.h"

#include <QApplication>
#include <QPrinter>

#include <gtest/gtest.h>

TEST(DialoguesScript, RecordsAndAnswersFromTheScript)
{
    auto script = std::make_unique<DialoguesScript>();
    DialoguesScript *d = script.get();
    auto precedents = DefinitDialogues(std::move(script));

    d->reponses = {Reponse::Non};
    EXPECT_EQ(dialogues().Message(QStringLiteral("Question ?"), Boutons::OuiNon, Icone::Question, QStringLiteral("Titre")),
              Reponse::Non);
    EXPECT_EQ(dialogues().Message(QStringLiteral("Encore ?"), Boutons::OuiNon), Reponse::Oui);
    EXPECT_EQ(dialogues().Message(QStringLiteral("Info")), Reponse::Ok);
    EXPECT_EQ(d->TextesMessages(), (QStringList{QStringLiteral("Question ?"), QStringLiteral("Encore ?"), QStringLiteral("Info")}));
    EXPECT_EQ(d->messages[0].titre, QStringLiteral("Titre"));
    EXPECT_EQ(d->messages[0].icone, Icone::Question);

    d->saisies = {QStringLiteral("Mon tirage")};
    EXPECT_EQ(dialogues().Saisie(QStringLiteral("Nom ?"), {}), std::optional<QString>(QStringLiteral("Mon tirage")));
    EXPECT_EQ(dialogues().Saisie(QStringLiteral("Nom ?"), {}), std::nullopt);

    QPrinter imprimante;
    d->impressions = {true};
    EXPECT_TRUE(dialogues().ChoisitImprimante(imprimante));
    EXPECT_FALSE(dialogues().ChoisitImprimante(imprimante)) << "unscripted: cancelled";
    EXPECT_EQ(d->dialoguesImpression, 2);
    EXPECT_EQ(dialogues().FichierAOuvrir({}, {}, {}), QString());
    DefinitDialogues(std::move(precedents));
}
