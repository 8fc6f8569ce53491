#include "dialogues.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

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

// A dialog stands over the window that asked for it, which is the window the
// user is in: the program's active window. When it closes, that window gets
// the focus back, whatever the window manager would pick: not the main
// window, which would rise above the course window and take the return for
// the user's. Without an active window, the dialog goes over the window the
// program named. A window still hidden (the main window before it first
// shows) would put the dialog where the window will be, so it then goes to
// the middle of the screen instead.
class FenetreDuDialogue {
public:
    explicit FenetreDuDialogue(QWidget *nommee)
    {
        if (QWidget *active = QApplication::activeWindow();
            active && active->isVisible() && active->windowType() != Qt::Popup && active->windowType() != Qt::ToolTip)
            fenetre_ = rendue_ = active;
        else if (nommee && nommee->isVisible())
            fenetre_ = nommee;
    }
    ~FenetreDuDialogue()
    {
        if (rendue_ && rendue_->isVisible())
            rendue_->activateWindow();
    }
    FenetreDuDialogue(const FenetreDuDialogue &) = delete;
    FenetreDuDialogue &operator=(const FenetreDuDialogue &) = delete;

    QWidget *get() const { return fenetre_; }

private:
    QPointer<QWidget> fenetre_;
    QPointer<QWidget> rendue_;
};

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

Reponse DialoguesQt::Message(const QString &texte, Boutons boutons, Icone icone, const QString &titre,
                             std::optional<Reponse> parDefaut)
{
    const CurseursEcartes ecartes;
    const FenetreDuDialogue fenetre(parent_);
    QMessageBox boite(fenetre.get());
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
    if (parDefaut) {
        switch (*parDefaut) {
        case Reponse::Ok: boite.setDefaultButton(QMessageBox::Ok); break;
        case Reponse::Annuler: boite.setDefaultButton(QMessageBox::Cancel); break;
        case Reponse::Oui: boite.setDefaultButton(QMessageBox::Yes); break;
        case Reponse::Non: boite.setDefaultButton(QMessageBox::No); break;
        }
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
    const FenetreDuDialogue fenetre(parent_);
    bool ok = false;
    QString r = QInputDialog::getText(fenetre.get(), Titre(titre), invite, QLineEdit::Normal, defaut, &ok);
    if (!ok)
        return std::nullopt;
    return r;
}

QString DialoguesQt::FichierAOuvrir(const QString &titre, const QString &dossier, const QString &filtre)
{
    const CurseursEcartes ecartes;
    const FenetreDuDialogue fenetre(parent_);
    return QFileDialog::getOpenFileName(fenetre.get(), Titre(titre), dossier, filtre);
}

QString DialoguesQt::FichierAEnregistrer(const QString &titre, const QString &propose, const QString &filtre)
{
    const CurseursEcartes ecartes;
    const FenetreDuDialogue fenetre(parent_);
    const QFileInfo info(propose);
    QFileDialog dialogue(fenetre.get(), Titre(titre), info.absolutePath(), filtre);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.selectFile(info.fileName());
    // "Documents PDF (*.pdf)": "pdf".
    static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
    if (const QRegularExpressionMatch m = extension.match(filtre); m.hasMatch())
        dialogue.setDefaultSuffix(m.captured(1));
    if (dialogue.exec() != QDialog::Accepted)
        return {};
    return dialogue.selectedFiles().value(0);
}

bool DialoguesQt::ChoisitImprimante(QPrinter &imprimante)
{
    const CurseursEcartes ecartes;
    const FenetreDuDialogue fenetre(parent_);
    QPrintDialog dialogue(&imprimante, fenetre.get());
    dialogue.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogue.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogue.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dialogue.exec() == QDialog::Accepted;
}
