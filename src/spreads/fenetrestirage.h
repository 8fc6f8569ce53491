// What the spread windows give the rest of the program: the spread window
// and the opening of a saved spread for the main window, the saving of a
// spread; and what they are given.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;
struct Session;

// Who is told of the records these windows add to and delete from a spread
// file (the journal), so that the spread windows need not know them. Empty:
// nobody. Called once the file holds the change.
struct SuiviDesTirages {
    // `fiche` (as stored) was appended to `chemin` as its record `rang` (from
    // 1); the session's TirageCourant is the spread it holds.
    std::function<void(QWidget *parent, const QString &chemin, const QByteArray &fiche, int rang)> Enregistre;
    // The record `fiche` was deleted from `chemin`.
    std::function<void(QWidget *parent, const QString &chemin, const QByteArray &fiche)> Supprime;
};

// What the spread windows are handed: the session they read and change (the
// folders, TirageCourant, the hand-over Echange, JeuMelange, the colour
// indexes, ClasseEcran), the interpretation window they open modally over
// themselves once TirageCourant.Theme is set (nothing while it is empty),
// and who is told of the records saved and deleted.
struct ContexteTirage {
    Session &session;
    std::function<void(QWidget *parent)> OuvreInterpretation;
    SuiviDesTirages Suivi;
};

// The spread window, maximised and modal over `parent`, for
// TirageCourant.NombreDeCartes (and the record FicheChoisie when
// DepuisFichier is set).
void MontreTirage(QWidget *parent, const ContexteTirage &contexte);

// "&Ouvrir...": the file window in open mode, then the spread window on the
// record chosen there.
void OuvreTirageEnregistre(QWidget *parent, const ContexteTirage &contexte);

// The Save command of a complete spread: asks for a name, builds the record
// and shows the file window in save mode. The heading becomes the name.
void EnregistrerTirage(QWidget *parent, const ContexteTirage &contexte);

// The caption of the main window, which titles the spread windows' messages
// (empty when there is none: the program's title then).
QString TitreFenetrePrincipale();
