// The one door for every message box, question, input box, file dialog and
// print dialog of the program. Windows call it; tests script it
// (dialoguesscript.h of the test support).
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

enum class Boutons { Ok, OkAnnuler, OuiNon, OuiNonAnnuler };
enum class Icone { Aucune, Information, Question, Exclamation, Critique };
enum class Reponse { Ok, Annuler, Oui, Non };

class Dialogues {
public:
    virtual ~Dialogues() = default;

    // A message box; an empty title means the program's title. Enter
    // answers `parDefaut` when given (a question before anything is lost
    // defaults to Non), else the first button.
    virtual Reponse Message(const QString &texte, Boutons boutons = Boutons::Ok, Icone icone = Icone::Aucune,
                            const QString &titre = {}, std::optional<Reponse> parDefaut = {}) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<QString> Saisie(const QString &invite, const QString &titre, const QString &defaut = {}) = 0;
    // An open-file dialog; empty when cancelled.
    virtual QString FichierAOuvrir(const QString &titre, const QString &dossier, const QString &filtre) = 0;
    // A save-file dialog opened on `propose` (a folder and a name); a name
    // typed without an extension gets the filter's. It asks before an
    // existing file is replaced. Empty when cancelled.
    virtual QString FichierAEnregistrer(const QString &titre, const QString &propose, const QString &filtre) = 0;
    // The print dialog on `imprimante`; false when the user cancelled.
    [[nodiscard]] virtual bool ChoisitImprimante(QPrinter &imprimante) = 0;

    // The window dialogs stand over while no window of the program is active
    // and it is on screen (else the screen); an active window comes first.
    void DefinitParent(QWidget *parent) { parent_ = parent; }

protected:
    QWidget *parent_ = nullptr;
};

Dialogues &dialogues();
std::unique_ptr<Dialogues> DefinitDialogues(std::unique_ptr<Dialogues> nouveaux);

// The program's dialogs.
class DialoguesQt : public Dialogues {
public:
    Reponse Message(const QString &texte, Boutons boutons, Icone icone, const QString &titre,
                    std::optional<Reponse> parDefaut) override;
    std::optional<QString> Saisie(const QString &invite, const QString &titre, const QString &defaut) override;
    QString FichierAOuvrir(const QString &titre, const QString &dossier, const QString &filtre) override;
    QString FichierAEnregistrer(const QString &titre, const QString &propose, const QString &filtre) override;
    bool ChoisitImprimante(QPrinter &imprimante) override;
};
