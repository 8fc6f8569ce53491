#include "dialogues.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <vector>

namespace {

std::unique_ptr<Dialogues> &actuels()
{
    static std::unique_ptr<Dialogues> d;
    return d;
}

// The busy cursor of a command belongs to the program's own windows: while
// a dialog waits for the user it would say the program is busy when it is
// the user's turn. Every busy cursor is put aside for the dialog's life and
// put back, in the same order, when it closes.
class CurseursEcartes {
public:
    CurseursEcartes()
    {
        while (const QCursor *c = QGuiApplication::overrideCursor()) {
            ecartes_.push_back(*c);
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~CurseursEcartes()
    {
        for (auto c = ecartes_.rbegin(); c != ecartes_.rend(); ++c)
            QGuiApplication::setOverrideCursor(*c);
    }
    CurseursEcartes(const CurseursEcartes &) = delete;
    CurseursEcartes &operator=(const CurseursEcartes &) = delete;

private:
    std::vector<QCursor> ecartes_;
};

// A dialog is centred on its window while that window is on screen; one
// still hidden (the main window before it first shows) would put it where
// the window will be, so it goes to the middle of the screen instead.
QWidget *Parent(QWidget *fenetre)
{
    return fenetre && fenetre->isVisible() ? fenetre : nullptr;
}

QString Titre(const QString &titre)
{
    return titre.isEmpty() ? QApplication::applicationDisplayName() : titre;
}

}  // namespace

Dialogues &dialogues()
{
    auto &d = actuels();
    if (!d)
        d = std::make_unique<DialoguesQt>();
    return *d;
}

std::unique_ptr<Dialogues> DefinitDialogues(std::unique_ptr<Dialogues> nouveaux)
{
    std::swap(actuels(), nouveaux);
    return nouveaux;
}

Reponse DialoguesQt::Message(const QString &texte, Boutons boutons, Icone icone, const QString &titre)
{
    const CurseursEcartes ecartes;
    QMessageBox boite(Parent(parent_));
    boite.setWindowTitle(Titre(titre));
    boite.setText(texte);
    switch (icone) {
    case Icone::Aucune: boite.setIcon(QMessageBox::NoIcon); break;
    case Icone::Information: boite.setIcon(QMessageBox::Information); break;
    case Icone::Question: boite.setIcon(QMessageBox::Question); break;
    case Icone::Exclamation: boite.setIcon(QMessageBox::Warning); break;
    case Icone::Critique: boite.setIcon(QMessageBox::Critical); break;
    }
    switch (boutons) {
    case Boutons::Ok: boite.setStandardButtons(QMessageBox::Ok); break;
    case Boutons::OkAnnuler: boite.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Boutons::OuiNon: boite.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Boutons::OuiNonAnnuler:
        boite.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (boite.exec()) {
    case QMessageBox::Yes: return Reponse::Oui;
    case QMessageBox::No: return Reponse::Non;
    case QMessageBox::Cancel: return Reponse::Annuler;
    default: return boutons == Boutons::Ok || boutons == Boutons::OkAnnuler ? Reponse::Ok : Reponse::Annuler;
    }
}

std::optional<QString> DialoguesQt::Saisie(const QString &invite, const QString &titre, const QString &defaut)
{
    const CurseursEcartes ecartes;
    bool ok = false;
    QString r = QInputDialog::getText(Parent(parent_), Titre(titre), invite, QLineEdit::Normal, defaut, &ok);
    if (!ok)
        return std::nullopt;
    return r;
}

QString DialoguesQt::FichierAOuvrir(const QString &titre, const QString &dossier, const QString &filtre)
{
    const CurseursEcartes ecartes;
    return QFileDialog::getOpenFileName(Parent(parent_), Titre(titre), dossier, filtre);
}

bool DialoguesQt::ChoisitImprimante(QPrinter &imprimante)
{
    const CurseursEcartes ecartes;
    QPrintDialog dialogue(&imprimante, Parent(parent_));
    dialogue.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogue.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogue.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dialogue.exec() == QDialog::Accepted;
}

Reponse DialoguesScript::Message(const QString &texte, Boutons boutons, Icone icone, const QString &titre)
{
    messages.push_back({texte, titre, boutons, icone});
    if (!reponses.empty()) {
        const Reponse r = reponses.front();
        reponses.pop_front();
        return r;
    }
    return boutons == Boutons::Ok || boutons == Boutons::OkAnnuler ? Reponse::Ok : Reponse::Oui;
}

std::optional<QString> DialoguesScript::Saisie(const QString &invite, const QString &, const QString &)
{
    invites << invite;
    if (saisies.empty())
        return std::nullopt;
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
