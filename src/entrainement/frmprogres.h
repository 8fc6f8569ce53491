// The progress window: what falls due in the coming days, the share of right
// answers when due against the share wanted (which the user sets here, with
// the new items a day), the days practised, and the 22 cards with the
// chance of remembering each kind of question today; printable.
#pragma once

#include "bilan.h"
#include "planification.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <optional>

class QGridLayout;
struct Session;
class QLabel;
class QPushButton;
class QSpinBox;

// A bar filled as far as the chance of remembering an item today, in a
// colour from red to green: it fades as the days go by.
class BarreMaitrise : public QWidget {
    Q_OBJECT
public:
    BarreMaitrise(Sorte sorte, std::optional<double> souvenir, QWidget *parent = nullptr);
    std::optional<double> Souvenir() const { return souvenir_; }
    QSize sizeHint() const override { return {90, 12}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<double> souvenir_;
};

class FrmProgres : public QDialog {
    Q_OBJECT
public:
    // Reads ENTRAINE.FIC, its log and settings in the documents folder, the
    // card pictures in the program folder, and prints into the documents
    // folder.
    explicit FrmProgres(Session &session, QWidget *parent = nullptr);

    // Reads ENTRAINE.FIC again and shows it.
    void Actualise();
    void Imprime();

    QLabel *LabDus = nullptr;
    QLabel *LabJustes = nullptr;
    QLabel *LabJours = nullptr;
    QLabel *LabCalendrier = nullptr;
    QSpinBox *SpnRetention = nullptr;
    QSpinBox *SpnNouveaux = nullptr;
    QPushButton *CmdImprimer = nullptr;
    QPushButton *CmdFermer = nullptr;
    std::array<QLabel *, 23> ImgCarte{};  // cards 1 to 22
    // The bars of a card, one per kind.
    BarreMaitrise *Barre(qint16 carte, Sorte sorte) const;

private:
    void ChangeReglages();

    Session &session_;
    BilanEntrainement bilan_;
    QGridLayout *grille_ = nullptr;
    bool averti_ = false;  // of oversized files, once per window
};

// The progress window, one at a time, over `parent`.
void MontreProgres(QWidget *parent, Session &session);
