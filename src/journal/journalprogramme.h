// The journal as the program uses it: the file in the documents folder, its
// opening with the user's consent for what can go wrong, the records of the
// spread file taken in the first time, and the spreads saved and deleted
// through the spread windows.
#pragma once

#include "basejournal.h"
#include "fenetrestirage.h"

#include <QString>

#include <functional>

class QWidget;
struct Session;

// Opens the journal of the documents folder into `base`. A damaged file or one that is no
// journal is, once the user agrees, set aside under a new name and a new
// journal started; any other fault is told. The first time, the records of
// the documents folder's TIRAGE.FIC are taken in (with a progress bar when
// that takes a while), except the record `saufRang` of `saufFichier`. False
// when there is no journal to use; the user was told why.
bool OuvreJournal(BaseJournal &base, const QString &dossierDocuments, QWidget *parent, const QString &saufFichier = {},
                  int saufRang = 0);

// The spread window saved the session's TirageCourant as record `rang` of
// `chemin`.
void NoteTirageEnregistre(const Session &session, QWidget *parent, const QString &chemin, const QByteArray &fiche,
                          int rang);
// The file window deleted that record from `chemin`.
void NoteFicheSupprimee(const Session &session, QWidget *parent, const QString &chemin, const QByteArray &fiche);
// Both, for the spread windows of `session` to call.
SuiviDesTirages SuiviDuJournal(const Session &session);

// What the journal's windows ask of the rest of the program.
struct ActionsJournal {
    std::function<void(qint16 carte)> Lecon;  // shows the card's lesson
};

// The journal window, non-modal, one for the program: shown and raised. It
// reopens an entry in the spread window, and interprets it, through
// `contexte`.
QWidget *OuvreFenetreJournal(QWidget *parent, const ContexteTirage &contexte, const ActionsJournal &actions);
// La lame du jour, in a window of its own over `parent`.
void MontreLameDuJour(QWidget *parent, const Session &session, const ActionsJournal &actions);
// At start-up: la lame du jour of `jour`, when the user asked for it at
// start-up and has not kept that day's card yet. Nothing is said when the
// journal cannot be opened: the user asked for nothing now.
void ProposeLameDuJour(QWidget *parent, const Session &session, const ActionsJournal &actions, const QDate &jour);

// The journal's setting for the card of the day at start-up ("1": shown).
inline const QString kReglageLameAuDemarrage = QStringLiteral("lame_au_demarrage");
