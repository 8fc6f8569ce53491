// The operating-system layer: every facility the program asks of the system,
// behind one interface that tests replace.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Told when a program started under watch ends in failure soon after its
// start: its exit status, or -1 when a signal ended it.
using SiEchecRapide = std::function<void(int statut)>;
// How long a started program is watched: a word processor or an opener that
// gives up does so at once, one that shows its window keeps running.
inline constexpr int kDelaiEchecRapideMs = 5000;

enum class DossierSysteme { Windows, Programmes, DonneesItinerantes, DonneesLocales, Documents };

class Plateforme {
public:
    virtual ~Plateforme() = default;

    // The command line after the program's name, its words joined by blanks.
    virtual QString LigneCommande() const = 0;
    // The folder that holds the running program, without final separator.
    virtual QString DossierExecutable() const = 0;

    // A text value of the registry; empty when the key, the value or a text
    // type is missing. `racine` empty means the local-machine root.
    virtual QString LitValeurRegistre(const QString &racine, const QString &cle, const QString &valeur) const = 0;
    // A system folder, created when missing; empty when unavailable.
    virtual QString DossierDuSysteme(DossierSysteme quel) const = 0;

    // Milliseconds since the system started, as a signed 32-bit count.
    virtual qint32 CompteurMillisecondes() const = 0;
    virtual bool EstAdministrateur() const = 0;
    // True when another instance of the program runs; otherwise takes the
    // per-user lock for the life of the process.
    virtual bool InstancePrecedente() = 0;
    // Tells other software that the program runs (a named system object).
    virtual void AnnonceProgramme(const QString &nom) = 0;

    // Opens a document with its associated program. Above 32: success;
    // 2: file not found; 31: no associated program.
    virtual int OuvreDocument(const QString &chemin, const QString &dossierTravail) = 0;
    // Starts a program from a command line (never through a shell).
    virtual bool LanceProgramme(const QString &ligneCommande) = 0;
    // The same two, and `siEchec` is told when the started program ends in
    // failure within kDelaiEchecRapideMs, so that a click never fails
    // unseen. A layer that cannot watch only starts.
    virtual int OuvreDocumentSurveille(const QString &chemin, const QString &dossierTravail, SiEchecRapide siEchec)
    {
        static_cast<void>(siEchec);
        return OuvreDocument(chemin, dossierTravail);
    }
    virtual bool LanceProgrammeSurveille(const QString &ligneCommande, SiEchecRapide siEchec)
    {
        static_cast<void>(siEchec);
        return LanceProgramme(ligneCommande);
    }
    virtual bool ChangeDossierCourant(const QString &dossier) = 0;
};

// The layer in use: the Linux one unless a test installed its own.
Plateforme &plateforme();
// Installs another layer (tests); returns the previous one.
std::unique_ptr<Plateforme> DefinitPlateforme(std::unique_ptr<Plateforme> nouvelle);

// Splits a command line built the Windows way (quoted program, quoted
// arguments) back into a program and its arguments.
QStringList DecoupeLigneCommande(const QString &ligneCommande);
