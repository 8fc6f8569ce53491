/*
 * Each dialog method records the request, then takes its answer from the front of its own queue,
 * so a test pushes answers in the order the code under test will ask. An empty queue falls back to
 * a default: the message's default button, else Ok or Oui; no input, no file, or a refused
 * printer.
 */
#include "dialoguesscript.h"

Reponse DialoguesScript::Message(const QString &texte, Boutons boutons, Icone icone, const QString &titre,
                                 std::optional<Reponse> parDefaut)
{
    // The trace is kept even when a scripted answer follows, so TextesMessages lists every message
    // shown.
    messages.push_back({texte, titre, boutons, icone, parDefaut});
    if (!reponses.empty()) {
        const Reponse r = reponses.front();
        reponses.pop_front();
        return r;
    }
    if (parDefaut)
        return *parDefaut;
    // With no default button, Ok and OkAnnuler boxes answer Ok and any other button set answers
    // Oui.
    return boutons == Boutons::Ok || boutons == Boutons::OkAnnuler ? Reponse::Ok : Reponse::Oui;
}

std::optional<QString> DialoguesScript::Saisie(const QString &invite, const QString &, const QString &)
{
    invites << invite;
    if (saisies.empty())
        return std::nullopt;
    // A queued nullopt stands for a cancelled input. It is consumed like any other answer and
    // returns nullopt.
    const bool reponse = saisies.front().has_value();
    const QString texte = saisies.front().value_or(QString());
    saisies.pop_front();
    if (!reponse)
        return std::nullopt;
    return texte;
}

QString DialoguesScript::FichierAOuvrir(const QString &, const QString &, const QString &)
{
    if (fichiers.empty())
        return {};
    QString r = fichiers.front();
    fichiers.pop_front();
    return r;
}

QString DialoguesScript::FichierAEnregistrer(const QString &, const QString &propose, const QString &)
{
    propositions << propose;
    if (destinations.empty())
        return {};
    QString r = destinations.front();
    destinations.pop_front();
    return r;
}

bool DialoguesScript::ChoisitImprimante(QPrinter &)
{
    ++dialoguesImpression;
    if (impressions.empty())
        return false;
    const bool r = impressions.front();
    impressions.pop_front();
    return r;
}

QStringList DialoguesScript::TextesMessages() const
{
    QStringList r;
    for (const auto &m : messages)
        r << m.texte;
    return r;
}
