/*
 * Turns a stored 128-byte spread record, decoded from Windows-1252, into a journal entry; a spread
 * that was just saved also receives its date and its theme when that theme is a single one.
 */
#include "fichesjournal.h"

#include "fichetirage.h"
#include "session.h"
#include "texte1252.h"
#include "themetirage.h"

Entree EntreeDeFiche(const QByteArray &fiche, const QString &chemin)
{
    const QString texte = DepuisWindows1252(fiche);
    Entree e;
    e.nom = NomDeFiche(texte);
    for (const std::optional<qint16> &c : CartesDeFiche(texte))
        e.cartes.push_back(c.value_or(0));
    e.genre = GenreDuNombre(NombreDeCartesDeFiche(texte));
    e.fiche = fiche;
    e.cheminFiche = chemin;
    return e;
}

Entree EntreeDuTirage(const Tirage &tirage, const QByteArray &fiche, const QString &chemin, const QDateTime &quand)
{
    Entree e = EntreeDeFiche(fiche, chemin);
    e.quand = quand;
    if (EstUnSeulTheme(tirage.Theme))
        e.themes.push_back(tirage.Theme);
    return e;
}
