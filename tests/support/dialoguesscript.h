// The dialogs of tests, benchmarks and window captures: nothing waits for
// a user.
#pragma once

#include "dialogues.h"
#include "substitut.h"

#include <deque>
#include <optional>
#include <vector>

// Tests' dialogs: every request is recorded, answers come from queues, and
// a request with no scripted answer gets the default one (the default
// button, else OK / Oui; cancel for input, file and print dialogs).
class DialoguesScript : public Dialogues {
public:
    struct Trace {
        QString texte;
        QString titre;
        Boutons boutons;
        Icone icone;
        std::optional<Reponse> parDefaut = {};
    };

    Reponse Message(const QString &texte, Boutons boutons, Icone icone, const QString &titre,
                    std::optional<Reponse> parDefaut) override;
    std::optional<QString> Saisie(const QString &invite, const QString &titre, const QString &defaut) override;
    QString FichierAOuvrir(const QString &titre, const QString &dossier, const QString &filtre) override;
    QString FichierAEnregistrer(const QString &titre, const QString &propose, const QString &filtre) override;
    bool ChoisitImprimante(QPrinter &imprimante) override;

    std::deque<Reponse> reponses;
    std::deque<std::optional<QString>> saisies;
    std::deque<QString> fichiers;
    // The answers of save-file dialogs, and what each one proposed.
    std::deque<QString> destinations;
    QStringList propositions;
    std::deque<bool> impressions;

    std::vector<Trace> messages;
    QStringList invites;
    int dialoguesImpression = 0;

    QStringList TextesMessages() const;
};

// Scripted dialogs, installed for the life of the object.
class AvecDialoguesScript : public Substitut<Dialogues, DialoguesScript> {
public:
    AvecDialoguesScript() : Substitut(DefinitDialogues) {}
};
