/*
 * Writes scrambled ".Ryy" copies of chosen text files. CheminsPourBrouillage finds where each name
 * is read, first in the folder itself and then in its "Fichiers RTF" subfolder, ignoring letter
 * case, and where its twin goes. BrouilleFichiersChoisis reads each source whole and passes it to
 * BrouilleFichier with one state flag shared across the list. It reports every refused line
 * returned, then writes the result through QSaveFile.
 */
#include "brouillagefichiers.h"

#include "brouillage.h"
#include "dialogues.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QStringList NomsDeLaListe(const QString &liste)
{
    return liste.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

namespace {

const QString kSousDossier = QStringLiteral("Fichiers RTF");

// The file named `nom` in `dossier`, whatever the case of its letters (the
// exact name first); empty when there is none.
QString FichierDuDossier(const QString &dossier, const QString &nom)
{
    const QDir d(dossier);
    // An exact match is tried first. Otherwise the listing, hidden files included, is scanned, and
    // the first name equal without regard to case is returned.
    if (QFileInfo(d.filePath(nom)).isFile())
        return d.filePath(nom);
    const QStringList presents = d.entryList(QDir::Files | QDir::Hidden);
    for (const QString &present : presents)
        if (present.compare(nom, Qt::CaseInsensitive) == 0)
            return d.filePath(present);
    return {};
}

}  // namespace

CheminsBrouillage CheminsPourBrouillage(const QString &dossier, const QString &nom)
{
    const QDir d(dossier);
    CheminsBrouillage c;
    // The subfolder path is reported as missing even though the folder itself is searched first.
    c.sourceAttendue = d.filePath(kSousDossier + QLatin1Char('/') + nom);
    c.source = FichierDuDossier(dossier, nom);
    if (c.source.isEmpty())
        c.source = FichierDuDossier(d.filePath(kSousDossier), nom);
    // The twin keeps everything before the first ".RTF" in any case: "Lecon.rtf" gives "Lecon.Ryy"
    // and "A.RTF.bak" gives "A.Ryy". A name without ".RTF" keeps all of it.
    const qsizetype p = nom.indexOf(QLatin1String(".RTF"), 0, Qt::CaseInsensitive);
    c.cible = d.filePath((p >= 0 ? nom.left(p) : nom) + QStringLiteral(".Ryy"));
    return c;
}

void BrouilleFichiersChoisis(const QString &dossier, const QStringList &noms)
{
    // The state starts off once per call and is handed to every file, so the order of `noms` can
    // change the output.
    bool brouillageActif = false;
    for (const QString &nom : noms) {
        const CheminsBrouillage c = CheminsPourBrouillage(dossier, nom);
        QFile source(c.source);
        if (c.source.isEmpty() || !source.open(QIODevice::ReadOnly)) {
            dialogues().Message(QStringLiteral("Fichier ") + (c.source.isEmpty() ? c.sourceAttendue : c.source) +
                                QStringLiteral(" absent !"));
            continue;
        }
        const QByteArray octets = source.readAll();
        if (source.error() != QFileDevice::NoError) {
            dialogues().Message(QStringLiteral("Fichier ") + c.source + QStringLiteral(" absent !"));
            continue;
        }
        const ResultatBrouillage r = BrouilleFichier(
            std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())), brouillageActif);
        for (const std::string &refusee : r.refusees) {
            // Refused lines are Windows-1252 bytes, converted to UTF-8 for display, with carriage
            // returns shown as line breaks.
            QString message = QString::fromStdString(cp1252::VersUtf8(refusee));
            message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            dialogues().Message(message);
        }
        // QSaveFile replaces the target only on commit, so a failed write leaves any existing twin
        // as it was.
        QSaveFile cible(c.cible);
        const auto taille = static_cast<qint64>(r.octets.size());
        if (!cible.open(QIODevice::WriteOnly) || cible.write(r.octets.data(), taille) != taille || !cible.commit())
            dialogues().Message(QStringLiteral("Impossible d'écrire le fichier ") + c.cible);
    }
}
