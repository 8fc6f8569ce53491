// A platform layer whose answers a test sets.
#pragma once

#include "plateforme.h"

#include <QMap>

// Platform whose answers come from public fields a test fills in. ChangeDossierCourant is the only
// call that records anything.
class PlateformeFactice : public Plateforme {
public:
    QString ligneCommande;
    QString dossierExecutable;
    QMap<DossierSysteme, QString> dossiers;
    QMap<QString, QString> registre;  // key path (upper case) -> default value
    qint32 compteur = 0;
    bool administrateur = true;
    bool instancePrecedente = false;
    QStringList dossiersCourants;

    QString LigneCommande() const override { return ligneCommande; }
    QString DossierExecutable() const override { return dossierExecutable; }
    // Ignores the first and last arguments and upper-cases the key before lookup, so entries in
    // registre must be stored upper-case to be found.
    QString LitValeurRegistre(const QString &, const QString &cle, const QString &) const override
    {
        return registre.value(cle.toUpper());
    }
    QString DossierDuSysteme(DossierSysteme quel) const override { return dossiers.value(quel); }
    qint32 CompteurMillisecondes() const override { return compteur; }
    bool EstAdministrateur() const override { return administrateur; }
    bool InstancePrecedente() override { return instancePrecedente; }
    void AnnonceProgramme(const QString &) override {}
    // Always reports 42, whatever the document or verb, and opens nothing.
    int OuvreDocument(const QString &, const QString &) override { return 42; }
    bool LanceProgramme(const QString &) override { return true; }
    bool ChangeDossierCourant(const QString &dossier) override
    {
        // Each change is appended in order, so a test can check which folders were entered and how
        // often.
        dossiersCourants << dossier;
        return true;
    }
};
