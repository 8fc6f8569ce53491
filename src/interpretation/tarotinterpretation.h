// The interpretation window: shows the interpretation of the current spread,
// prints it and hands it to the word processors.
#pragma once

#include "remplacementfichier.h"
#include "traitementtexte.h"

#include <QDialog>

class BoiteRichTexte;
class QToolButton;
struct Session;

class TarotInterpretation : public QDialog {
    Q_OBJECT

public:
    // Builds the interpretation of the session's TirageCourant (the spread
    // window has set its Theme); every new window builds it anew. Reads the
    // folders and keeps the word processors' paths CheminWord and
    // CheminWordPad up to date.
    explicit TarotInterpretation(Session &session, QWidget *parent = nullptr);
    ~TarotInterpretation() override;

protected:
    void showEvent(QShowEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
    void changeEvent(QEvent *evenement) override;

private:
    void Disposition();
    // Each hand-over button enabled when its word processor is found, and
    // its tooltip saying which one, or how to install one.
    void MontreTraitementsTexte();
    void BImprimerClick();
    void Exporte(const QString &Logiciel);
    // The export file written (empty when none could be, `resultat` then
    // saying why).
    QString EnregistreTexteExporte(ResultatEcriture *resultat = nullptr) const;

    QToolButton *BExportWordpad = nullptr;
    QToolButton *BExportWord = nullptr;
    QToolButton *BImprimer = nullptr;
    QToolButton *BQuitter = nullptr;
    BoiteRichTexte *RTBInterprete = nullptr;
    Session &session_;
    TraitementTexte traitement_;
};

// Opens the interpretation window modally over `parent` and destroys it when
// it closes.
void MontreInterpretation(QWidget *parent, Session &session);
