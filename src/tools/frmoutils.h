// Velutil's only window: uninstall the program, or quit.
#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;

class FrmOutils : public QDialog {
    Q_OBJECT
public:
    explicit FrmOutils(QWidget *parent = nullptr);
    ~FrmOutils() override;

    // The start-up: mode, administrator test, program folder, place, captions.
    // False when the program must end now (a refusal, or mode 8).
    bool Charge();

    // The uninstall button: starts the uninstall program and ends Velutil.
    void Desinstalle();
    // The quit command (button, Enter, Escape, close box).
    void Quitte();
    // The menu "Raccourci": Velarcane's launcher in the application menu.
    void CreeRaccourciVelarcane();

    // The command line named a mode Velutil does not know.
    bool Refusee() const { return refusee_; }
    qint16 ModeLancement() const { return mode_; }
    bool Administrateur() const { return administrateur_; }
    QString DossierProgramme() const { return dossierProgramme_; }

    QMenuBar *BarreMenus;
    QAction *menShortcut;
    QWidget *Zone;  // the area below the menu bar, where the buttons lie
    QLabel *LabPresentation;
    QPushButton *CmdSup;
    QPushButton *CmdQui;

Q_SIGNALS:
    // The window is unloaded: the program ends.
    void Terminee();

public Q_SLOTS:
    void reject() override;

private:
    void Place();

    qint16 mode_ = 0;
    bool administrateur_ = true;
    QString dossierProgramme_;
    bool terminee_ = false;
    bool refusee_ = false;
};
