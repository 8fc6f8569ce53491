// A platform layer for the window tests: the user's folders in a scratch
// folder, a command line, a tick count and the system's answers set by the
// test, and the calls recorded.
#pragma once

#include "plateforme.h"

#include <QDir>
#include <QPair>

class PlateformeEssai : public Plateforme {
public:
    QString ligne;
    QString dossierExecutable;
    QString racineUtilisateur;  // the folders of the system live under it
    qint32 compteur = 0;
    bool administrateur = true;
    bool autreInstance = false;
    int reponseDocument = 42;
    int statutOuvreur = 0;  // the opener's exit status, told after the start

    mutable int questionsAdministrateur = 0;
    QStringList annonces;
    QList<QPair<QString, QString>> documents;  // document, working folder

    QString LigneCommande() const override { return ligne; }
    QString DossierExecutable() const override { return dossierExecutable; }
    QString LitValeurRegistre(const QString &, const QString &, const QString &) const override { return {}; }
    QString DossierDuSysteme(DossierSysteme quel) const override
    {
        static const char *const kNoms[] = {"windows", "programmes", "itinerant", "local", "documents"};
        const QString d =
            racineUtilisateur + QLatin1Char('/') + QLatin1String(kNoms[static_cast<int>(quel)]) + QLatin1Char('/');
        QDir().mkpath(d);
        return d;
    }
    qint32 CompteurMillisecondes() const override { return compteur; }
    bool EstAdministrateur() const override
    {
        ++questionsAdministrateur;
        return administrateur;
    }
    bool InstancePrecedente() override { return autreInstance; }
    void AnnonceProgramme(const QString &nom) override { annonces << nom; }
    int OuvreDocument(const QString &chemin, const QString &dossierTravail) override
    {
        documents.append({chemin, dossierTravail});
        return reponseDocument;
    }
    int OuvreDocumentSurveille(const QString &chemin, const QString &dossierTravail, SiEchecRapide siEchec) override
    {
        const int r = OuvreDocument(chemin, dossierTravail);
        if (r > 32 && statutOuvreur != 0)
            siEchec(statutOuvreur);
        return r;
    }
    bool LanceProgramme(const QString &) override { return true; }
    bool ChangeDossierCourant(const QString &) override { return true; }
};
