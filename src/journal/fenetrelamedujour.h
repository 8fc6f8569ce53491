// La lame du jour: the card of the date, what it evokes written first, then
// its key words and its light and shadow; kept as a journal entry.
#pragma once

#include "basejournal.h"
#include "journalprogramme.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class FenetreLameDuJour : public QDialog {
    Q_OBJECT
public:
    // `jour` is today's date for the program (tests give their own); the
    // card's picture and lesson are those of `dossierProgramme`.
    FenetreLameDuJour(BaseJournal &base, QString dossierProgramme, ActionsJournal actions, const QDate &jour,
                      QWidget *parent = nullptr);

    qint16 Carte() const { return carte_; }
    // Keeps what the user wrote and shows what the lesson says of the card.
    void Revele();

    QLabel *ImgLame;
    QLabel *LabNomLame;
    QPlainTextEdit *TxtEvocation;
    QPushButton *CmdRevele;
    QLabel *LabMotsCles;
    QPushButton *CmdLecon;
    // The user's choice: this window at start-up, until that day's card is kept.
    QCheckBox *CaseDemarrage;
    QPushButton *CmdFermer;

private:
    QString dossierProgramme_;
    bool Garde();

    BaseJournal &base_;
    ActionsJournal actions_;
    QDate jour_;
    qint16 carte_ = 0;
    qint64 entree_ = 0;
};
