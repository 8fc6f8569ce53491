// The small window where the author ticks the text files to scramble.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

class FrmGestCry : public QDialog {
    Q_OBJECT
public:
    explicit FrmGestCry(QWidget *parent = nullptr);

    // "Ok": the captions of the ticked boxes, each followed by "|", go into
    // the window's tag; then the window hides.
    void Valide();

    std::array<QCheckBox *, 5> Check1{};
    QPushButton *Command1 = nullptr;
};

// MenCry: shows FrmGestCry modally, then scrambles the files ticked there,
// in `dossierProgramme` (the current folder when it is empty).
void BrouilleTextes(QWidget *parent, const QString &dossierProgramme);
