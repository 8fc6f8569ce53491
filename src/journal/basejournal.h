// The journal's database: one SQLite file beside the spread file, opened by
// each window that needs it. Every change is one transaction taken at once
// for writing, so that two instances of the program (or two users sharing
// the folder) wait for each other instead of losing an entry.
#pragma once

#include "entree.h"
#include "erreurjournal.h"
#include "statistiquesjournal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>
#include <vector>

// JOURNAL.SQLITE in the documents folder.
QString CheminJournal(const QString &dossierDocuments);

class BaseJournal {
public:
    // The schema this program writes. A file of an older version is brought
    // up to it when opened; a later one is left alone.
    static constexpr int kVersionSchema = 1;

    BaseJournal();
    ~BaseJournal();
    BaseJournal(const BaseJournal &) = delete;
    BaseJournal &operator=(const BaseJournal &) = delete;

    // Opens the journal, creating it when missing. False: see Erreur(); the
    // file is then left as it was.
    bool Ouvre(const QString &chemin);
    // Opens the journal only when its file is there: what merely reads it
    // (the training, the start-up card of the day) never makes one.
    bool OuvreExistante(const QString &chemin);
    // Lets the file go (to set it aside, or open another).
    void Ferme();
    bool EstOuverte() const { return ouverte_; }
    QString Chemin() const { return chemin_; }
    int Version() const;
    const ErreurJournal &Erreur() const { return erreur_; }

    // Stores a new entry (its id is ignored); its id, or nothing.
    std::optional<qint64> Ajoute(const Entree &entree);
    // Stores everything the entry holds in place of what entry `entree.id` held.
    bool Remplace(const Entree &entree);
    bool Supprime(qint64 id);
    std::optional<Entree> Lit(qint64 id);

    // The entries `filtre` keeps, newest first; entries of unknown date last,
    // in the order they came.
    QList<ResumeEntree> Cherche(const Filtre &filtre);
    // The same, only their ids: what the list needs to know its rows, whose
    // lines are read page by page as they come on screen.
    QList<qint64> Trouve(const Filtre &filtre);
    // The lines of the entries `ids`, in that order; an entry deleted
    // meanwhile is left out.
    QList<ResumeEntree> Resumes(std::span<const qint64> ids);
    int Nombre();
    Statistiques Compte(const Filtre &filtre, const QDate &aujourdhui);
    // Cards drawn at least `minimum` times in the `jours` days up to today.
    std::vector<CompteCarte> CartesQuiReviennent(const QDate &aujourdhui, int jours, int minimum);
    // Every tag in use, sorted.
    QStringList Etiquettes();

    // The entry of the card of that day, if the user kept one.
    std::optional<qint64> EntreeDuJour(const QDate &jour);

    // A choice of the user, kept in the journal so that every instance of the
    // program (and every session) sees it; empty when never made.
    QString Reglage(const QString &cle);
    bool DefinitReglage(const QString &cle, const QString &valeur);

    // The record `fiche` of `chemin` was deleted from its file: one entry that
    // refers to it, and is not marked yet, is marked (the oldest).
    bool MarqueFicheSupprimee(const QString &chemin, const QByteArray &fiche);

    // Whether the records of `chemin` were already taken into the journal.
    bool DejaImporte(const QString &chemin);
    // Takes the records `octets` of the spread file `chemin` in, as entries of
    // unknown date, once for that file: all in one transaction, so that two
    // instances never take them twice. The record at `saufRang` (from 1; 0:
    // none) is left out (it has an entry of its own). The number of entries
    // made, or nothing when it failed (nothing was stored).
    std::optional<int> Importe(const QString &chemin, const QByteArray &octets, int saufRang = 0,
                               const std::function<void(int fait, int total)> &progression = {});

private:
    bool Execute(const QString &sql);
    // One statement in a transaction of its own.
    bool EcritSeul(const QString &sql, const QVariantList &valeurs);
    bool Debute();
    bool Valide();
    void Annule();
    bool Echec(const class QSqlError &erreur);
    bool Regle();
    bool Migre();
    std::optional<qint64> Insere(const Entree &entree);
    bool EcritDetails(qint64 id, const Entree &entree);
    bool Indexe(qint64 id, const Entree &entree);

    QString nomConnexion_;
    QString chemin_;
    QSqlDatabase base_;
    bool ouverte_ = false;
    ErreurJournal erreur_;
};
