// The progress window: the 22 cards with the box reached in each kind of
// question, and the number of items due today; printable.
#pragma once

#include "planification.h"

#include <QDate>
#include <QDialog>

#include <array>

class QGridLayout;
class QLabel;
class QPushButton;

// A bar of five segments: the box an item reached, in the box's colour.
class BarreMaitrise : public QWidget {
    Q_OBJECT
public:
    BarreMaitrise(Sorte sorte, int boite, QWidget *parent = nullptr);
    int Boite() const { return boite_; }
    QSize sizeHint() const override { return {90, 12}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int boite_;
};

class FrmProgres : public QDialog {
    Q_OBJECT
public:
    explicit FrmProgres(QWidget *parent = nullptr);

    // Reads ENTRAINE.FIC again and shows it.
    void Actualise();
    void Imprime();

    QLabel *LabDus = nullptr;
    QPushButton *CmdImprimer = nullptr;
    QPushButton *CmdFermer = nullptr;
    std::array<QLabel *, 23> ImgCarte{};  // cards 1 to 22
    // The bars of a card, one per kind.
    BarreMaitrise *Barre(qint16 carte, Sorte sorte) const;

private:
    Progres progres_;
    QDate aujourdhui_;
    QGridLayout *grille_ = nullptr;
};

// The progress window, one at a time, over `parent`.
void MontreProgres(QWidget *parent);
