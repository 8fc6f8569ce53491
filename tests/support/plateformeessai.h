// The platform layer of tests and benchmarks: the system's answers set by
// the test, the user's folders under a scratch folder, and every call that
// starts, opens or announces something recorded.
#pragma once

#include "plateforme.h"
#include "substitut.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class PlateformeEssai : public Plateforme {
public:
    QString ligneCommande;
    QString dossierExecutable;
    // A folder given here is answered as it is; any other lives under
    // `racineUtilisateur` (created when asked), or is unavailable.
    QMap<DossierSysteme, QString> dossiers;
    QString racineUtilisateur;
    qint32 compteur = 0;
    bool administrateur = true;
    bool autreInstance = false;
    int reponseDocument = 42;
    int statutOuvreur = 0;  // the opener's exit status, told after the start
    bool lancementAccepte = true;
    QStringList echecs;  // programs that fail to start

    mutable int questionsAdministrateur = 0;
    QStringList annonces;
    QList<QPair<QString, QString>> documents;  // document, working folder
    QStringList lancements;
    QStringList dossiersCourants;

    // A text value of the local-machine registry; an empty name is the
    // key's default value.
    void Inscrit(const QString &cle, const QString &nom, const QString &texte);
    // The documents opened, without their working folders.
    QStringList DocumentsOuverts() const;

    QString LigneCommande() const override { return ligneCommande; }
    QString DossierExecutable() const override { return dossierExecutable; }
    QString LitValeurRegistre(const QString &racine, const QString &cle, const QString &valeur) const override;
    QString DossierDuSysteme(DossierSysteme quel) const override;
    qint32 CompteurMillisecondes() const override { return compteur; }
    bool EstAdministrateur() const override;
    bool InstancePrecedente() override { return autreInstance; }
    void AnnonceProgramme(const QString &nom) override { annonces << nom; }
    int OuvreDocument(const QString &chemin, const QString &dossierTravail) override;
    int OuvreDocumentSurveille(const QString &chemin, const QString &dossierTravail, SiEchecRapide siEchec) override;
    bool LanceProgramme(const QString &ligne) override;
    bool ChangeDossierCourant(const QString &dossier) override;

private:
    QMap<QString, QString> registre_;  // "KEY|NAME", upper case -> text
};

// The test platform, installed for the life of the object.
class AvecPlateformeEssai : public Substitut<Plateforme, PlateformeEssai> {
public:
    AvecPlateformeEssai() : Substitut(DefinitPlateforme) {}
};
