// The saved-spread file window: the folder of TIRAGE.FIC and its records,
// to open or delete one, or to confirm where a new record goes.
#pragma once

#include "fenetrestirage.h"
#include "listefiches.h"

#include <QDialog>
#include <QListWidget>

class QComboBox;
class QPushButton;

// A folder list: the folders from the root down to the open one, then the
// folders inside it. Double-click or Enter opens a folder.
class ListeDossiers : public QListWidget {
    Q_OBJECT
public:
    explicit ListeDossiers(QWidget *parent = nullptr);

    // The open folder, without a final "/" (the root stays "/").
    QString Chemin() const { return chemin_; }
    // Opens a folder; false (and nothing changes) when it cannot be read.
    bool DefinitChemin(const QString &chemin);

Q_SIGNALS:
    void CheminChange();

protected:
    void keyPressEvent(QKeyEvent *evenement) override;

private:
    void Ouvre(QListWidgetItem *element);
    void Remplit();

    QString chemin_;
};

// More records than any spread file holds: the file is opened after a warning.
inline constexpr qint64 kFichesPourUnGrosFichier = 100000;

class TarotOuvreFichier : public QDialog {
    Q_OBJECT
public:
    // The mode is that of the session's Echange.ModeEnregistrement at
    // creation; the window hands the record chosen back in Echange, starts in
    // the folder Rep.Dat of the documents folder remembers, and tells `suivi`
    // of the records it adds and deletes.
    TarotOuvreFichier(Session &session, SuiviDesTirages suivi, QWidget *parent = nullptr);

    QComboBox *Drive1 = nullptr;
    ListeDossiers *Dir1 = nullptr;
    ListeFiches *List1 = nullptr;
    QPushButton *CmdSup = nullptr;
    QPushButton *CmdOk = nullptr;
    QPushButton *CmdQuitter = nullptr;

    bool ModeEnregistrement() const { return enregistrement_; }
    // The folder of Dir1, ending with "/".
    QString DossierChoisi() const;

    void RemplitLaListe();
    // Shows the whole records of a file's bytes.
    void MontreFiches(QByteArray octets);
    void CreeFichierTarot();
    void Ok();
    void Supprimer();
    void reject() override;  // Quitter, Esc

protected:
    void showEvent(QShowEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void RemplitLecteurs();
    void SelectionneLecteur();
    void ChangeLecteur(int indice);
    // Tells the user, once per file, that the folder's spread file ends with
    // a partial record.
    void SignaleFinAbimee();

    Session &session_;
    const SuiviDesTirages suivi_;
    bool enregistrement_ = false;
    QStringList signales_;
    bool premierAffichage_ = true;
};
