// Keeps two copies of the program (a second session of the same user, two
// users of a shared folder) from losing each other's changes to a stored
// file: each one re-reads the file under the folder's lock and replaces it
// with what it read plus its own change.
//
// How to use it, for every change to a file others may change too:
//
//     ResultatEcriture Ajoute(const QString &chemin, const QByteArray &ajout)
//     {
//         const VerrouDossier verrou(chemin);
//         if (!verrou)
//             return {verrou.erreur()};  // kErreurOccupe: told like any failure
//         LectureFichier lu = LitFichierStocke(chemin);  // what is there now
//         if (!lu)
//             return {lu.erreur};
//         lu.octets += ajout;  // the change, applied to the fresh content
//         return RemplaceFichier(chemin, lu.octets);
//     }
//
// Hold it from the re-read to the replacement, not while a window waits for
// the user. Taking it again in the same process, for a file of the same
// folder, is free (the inner one holds nothing).
#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QLockFile;

class VerrouDossier {
public:
    // Locks the folder holding `fichier` (a hidden lock file there). A folder
    // where no lock file can be created (read-only, missing) is not locked
    // and gives no error: the write that follows fails there with its own
    // cause. Waits a few seconds for another copy of the program, then
    // gives kErreurOccupe. A lock left by a copy that died is taken over.
    explicit VerrouDossier(const QString &fichier);
    ~VerrouDossier();
    VerrouDossier(const VerrouDossier &) = delete;
    VerrouDossier &operator=(const VerrouDossier &) = delete;

    int erreur() const { return erreur_; }
    explicit operator bool() const { return erreur_ == 0; }

    // The lock file's name, the same in every folder.
    static QString NomFichierVerrou();
    // How long a lock held by another copy is waited for (tests shorten it);
    // returns the previous wait.
    static std::chrono::milliseconds DefinitAttente(std::chrono::milliseconds attente);

private:
    std::unique_ptr<QLockFile> verrou_;
    QString dossier_;
    int erreur_ = 0;
};
