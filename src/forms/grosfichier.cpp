/*
 * Builds the warning for an oversized file and shows it: MessageGrosFichier writes the text, empty
 * while the count stays within the ceiling, and AvertitGrosFichier shows a non-empty message in an
 * OK box and says whether it did.
 */
#include "grosfichier.h"

#include "dialogues.h"

#include <QLocale>

QString MessageGrosFichier(const QString &fichier, const TailleFichier &taille)
{
    // A count equal to the ceiling is still ordinary: 500 of 500 gives no warning, 501 does.
    if (taille.nombre <= taille.plafond)
        return {};
    return QStringLiteral("Le fichier ") + fichier + QStringLiteral(" contient ") +
           QLocale(QLocale::French).toString(taille.nombre) + QLatin1Char(' ') + taille.unites +
           QStringLiteral(", bien plus qu'") + taille.genre +
           QStringLiteral(" n'en tient d'ordinaire : il est peut-être abîmé. Son ouverture peut prendre un moment.");
}

bool AvertitGrosFichier(const QString &fichier, const TailleFichier &taille, const QString &titre)
{
    const QString message = MessageGrosFichier(fichier, taille);
    if (message.isEmpty())
        return false;
    dialogues().Message(message, Boutons::Ok, Icone::Exclamation, titre);
    return true;
}
