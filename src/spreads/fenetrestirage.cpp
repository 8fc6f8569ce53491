/*
 * Runs the spread window, the opening of a saved spread and the saving of one. The session's
 * Echange carries the record to and from the file window: FicheChoisie comes back from an open,
 * and FicheAEnregistrer and ModeEnregistrement go in for a save, each reset around the call.
 * DepuisFichier and NombreDeCartes are set before MontreTirage so the spread window knows what to
 * show.
 */
#include "fenetrestirage.h"

#include "casestirage.h"
#include "dialogues.h"
#include "feuilles.h"
#include "fichetirage.h"
#include "session.h"
#include "tarotouvrefichier.h"
#include "tarottirage.h"
#include "texte1252.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

// The first top-level widget named "TarotCentrale1" gives the title; with none, the result is
// empty.
QString TitreFenetrePrincipale()
{
    const auto fenetres = QApplication::topLevelWidgets();
    for (const QWidget *w : fenetres)
        if (w->objectName() == QLatin1String("TarotCentrale1"))
            return w->windowTitle();
    return {};
}

void MontreTirage(QWidget *parent, const ContexteTirage &contexte)
{
    TarotTirage fenetre(contexte, parent);
    Maximise(&fenetre);
    fenetre.exec();
}

void OuvreTirageEnregistre(QWidget *parent, const ContexteTirage &contexte)
{
    auto &echange = contexte.session.Echange;
    // Reset first, so a cancelled open leaves no earlier record behind.
    echange.FicheAEnregistrer.clear();
    echange.FicheChoisie.clear();
    echange.ModeEnregistrement = false;
    Tirage &tirage = contexte.session.TirageCourant;
    tirage.DepuisFichier = false;
    {
        // Scoped: the file window is destroyed before the spread window opens.
        TarotOuvreFichier fichier(contexte.session, contexte.Suivi, parent);
        fichier.exec();
    }
    // Only a record of exactly kLongueurFiche characters counts as chosen; the cleared value stops
    // here.
    if (echange.FicheChoisie.size() != kLongueurFiche)
        return;
    // The kind comes from the count of "-" after the name column, not from any stored field.
    const SorteTirage sorte = SorteDesCartes(NombreDeCartesDeFiche(echange.FicheChoisie));
    if (sorte == SorteTirage::Aucune) {
        // A damaged record: it holds neither a cross nor a wheel.
        dialogues().Message(QStringLiteral("Ce tirage enregistré est endommagé : il ne peut pas être ouvert."),
                            Boutons::Ok, Icone::Exclamation, TitreFenetrePrincipale());
        return;
    }
    tirage.DepuisFichier = true;
    tirage.NombreDeCartes = sorte;
    MontreTirage(parent, contexte);
}

void EnregistrerTirage(QWidget *parent, const ContexteTirage &contexte)
{
    Tirage &tirage = contexte.session.TirageCourant;
    auto &echange = contexte.session.Echange;
    // No answer gives an empty string, like a blank one; a name of spaces alone counts as none.
    const QString reponse =
        dialogues()
            .Saisie(QStringLiteral("Entrez le Nom du Tirage à Enregistrer"), QStringLiteral("Enregistrer le Tirage"))
            .value_or(QString())
            .trimmed();
    if (reponse.isEmpty()) {
        tirage.Intitule = InviteDuTirage(tirage.NombreDeCartes);
        return;
    }
    bool remplace = false;
    QString nom = NomEnregistrable(reponse, &remplace);
    if (remplace)
        dialogues().Message(QStringLiteral("Certains caractères du nom ne peuvent pas être enregistrés : "
                                           "ils sont remplacés par « ? »."),
                            Boutons::Ok, Icone::Information, TitreFenetrePrincipale());
    if (nom.size() > kLongueurNomFiche) {
        // The record keeps 50 characters: the user sees the name as it will be
        // stored, and the heading takes that name too.
        nom = nom.left(kLongueurNomFiche).trimmed();
        dialogues().Message(QStringLiteral("Le nom d'un tirage ne peut compter que %1 caractères : il sera "
                                           "enregistré ainsi :")
                                    .arg(kLongueurNomFiche) +
                                QChar(u'\r') + QStringLiteral("« ") + nom + QStringLiteral(" »"),
                            Boutons::Ok, Icone::Information, TitreFenetrePrincipale());
    }
    echange.FicheAEnregistrer = ConstruitFiche(nom, tirage.Cases, CartesDuTirage(tirage.NombreDeCartes));
    // The heading takes the name only once the spread is saved under it.
    const QString avant = tirage.Intitule;
    // Set before the file window runs, so whatever reads TirageCourant during the save sees the
    // new name.
    tirage.Intitule = nom;
    echange.ModeEnregistrement = true;
    bool enregistre = false;
    {
        TarotOuvreFichier fichier(contexte.session, contexte.Suivi, parent);
        enregistre = fichier.exec() == QDialog::Accepted;
    }
    if (!enregistre)
        tirage.Intitule = avant;
    // Cleared so that a later file window does not open in save mode with this record.
    echange.ModeEnregistrement = false;
    echange.FicheAEnregistrer.clear();
}
