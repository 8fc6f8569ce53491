/*
 * Answers platform queries from fields a test sets, and records each start, open and folder change
 * for later checks. The registry is a map keyed by key and value name, filled by Inscrit and read
 * by LitValeurRegistre. System folders come from `dossiers`, or are made under
 * `racineUtilisateur`.
 */
#include "plateformeessai.h"

#include <QDir>

namespace {

QString CleRegistre(const QString &cle, const QString &nom)
{
    // Upper-casing both parts makes lookups ignore case: ("Cle", "Nom") and ("CLE", "nom") both
    // become "CLE|NOM".
    return cle.toUpper() + QLatin1Char('|') + nom.toUpper();
}

}  // namespace

void PlateformeEssai::Inscrit(const QString &cle, const QString &nom, const QString &texte)
{
    registre_.insert(CleRegistre(cle, nom), texte);
}

QStringList PlateformeEssai::DocumentsOuverts() const
{
    QStringList r;
    for (const auto &d : documents)
        r << d.first;
    return r;
}

QString PlateformeEssai::LitValeurRegistre(const QString &racine, const QString &cle, const QString &valeur) const
{
    // Only the local-machine root, or no root at all, is answered; any other root reads as an
    // absent value.
    if (!racine.isEmpty() && racine != QLatin1String("HKEY_LOCAL_MACHINE"))
        return {};
    return registre_.value(CleRegistre(cle, valeur));
}

QString PlateformeEssai::DossierDuSysteme(DossierSysteme quel) const
{
    if (dossiers.contains(quel))
        return dossiers.value(quel);
    if (racineUtilisateur.isEmpty())
        return {};
    // The enum's numeric value indexes this list, so the third value gives racineUtilisateur +
    // "/itinerant/".
    static const char *const kNoms[] = {"windows", "programmes", "itinerant", "local", "documents"};
    const QString d =
        racineUtilisateur + QLatin1Char('/') + QLatin1String(kNoms[static_cast<int>(quel)]) + QLatin1Char('/');
    QDir().mkpath(d);
    return d;
}

bool PlateformeEssai::EstAdministrateur() const
{
    ++questionsAdministrateur;
    return administrateur;
}

int PlateformeEssai::OuvreDocument(const QString &chemin, const QString &dossierTravail)
{
    documents.append({chemin, dossierTravail});
    return reponseDocument;
}

int PlateformeEssai::OuvreDocumentSurveille(const QString &chemin, const QString &dossierTravail, SiEchecRapide siEchec)
{
    const int r = OuvreDocument(chemin, dossierTravail);
    // The status goes to siEchec only when the open returned above 32 and a status was set; the
    // default reponseDocument of 42 passes this test.
    if (r > 32 && statutOuvreur != 0)
        siEchec(statutOuvreur);
    return r;
}

bool PlateformeEssai::LanceProgramme(const QString &ligne)
{
    lancements << ligne;
    const QStringList mots = DecoupeLigneCommande(ligne);
    // An empty command line, or one whose first word is in echecs, returns false, yet it is still
    // recorded in lancements.
    return lancementAccepte && !mots.isEmpty() && !echecs.contains(mots.first());
}

bool PlateformeEssai::ChangeDossierCourant(const QString &dossier)
{
    dossiersCourants << dossier;
    return true;
}
