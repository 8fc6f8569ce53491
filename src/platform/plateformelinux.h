// The Linux form of the operating-system layer.
#pragma once

#include "plateforme.h"

#include <span>

class PlateformeLinux : public Plateforme {
public:
    PlateformeLinux();
    ~PlateformeLinux() override;

    QString LigneCommande() const override;
    QString DossierExecutable() const override;
    QString LitValeurRegistre(const QString &racine, const QString &cle, const QString &valeur) const override;
    QString DossierDuSysteme(DossierSysteme quel) const override;
    qint32 CompteurMillisecondes() const override;
    bool EstAdministrateur() const override;
    bool InstancePrecedente() override;
    void AnnonceProgramme(const QString &nom) override;
    int OuvreDocument(const QString &chemin, const QString &dossierTravail) override;
    bool LanceProgramme(const QString &ligneCommande) override;
    int OuvreDocumentSurveille(const QString &chemin, const QString &dossierTravail, SiEchecRapide siEchec) override;
    bool LanceProgrammeSurveille(const QString &ligneCommande, SiEchecRapide siEchec) override;
    bool ChangeDossierCourant(const QString &dossier) override;

    // The registry file: $VELARCANE_REGISTRE, else /etc/velarcane/registre.ini.
    static QString FichierRegistre();

private:
    int verrou_ = -1;
    int annonce_ = -1;
};

// Starts `programme` with its arguments, never through a shell. With
// `siEchec`, the program is watched for `delaiMs` and `siEchec` told of an
// exit status other than 0; without, it is started detached. False when it
// could not be started.
bool DemarreProgramme(const QString &programme, const QStringList &arguments, const QString &dossierTravail,
                      int delaiMs, SiEchecRapide siEchec);

// Reads one value from registry-file text. Sections are key paths
// ("[HKEY_LOCAL_MACHINE\SOFTWARE\...]", the root optional), lines are
// `name=TYPE:text` with `@` for the default value and TYPE one of REG_SZ,
// REG_EXPAND_SZ (text kept as written) or another type (not a text).
// Key paths and names compare without regard to case.
QString ValeurDansRegistre(const QString &contenu, const QString &cle, const QString &valeur, bool *trouvee = nullptr);

// A Linux program looked for in place of a Windows one that the registry file
// does not name, with the Debian package that installs it.
struct Remplacant {
    const char *programme;
    const char *paquet;
};
// Those of "WINWORD.EXE", "WORDPAD.EXE" or "ACRORD32.EXE" (any case), in the
// order they are looked for; none for another name.
std::span<const Remplacant> RemplacantsDe(const QString &nomWindows);
