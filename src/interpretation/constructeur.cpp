#include "constructeur.h"

#include "boiterichtexte.h"
#include "dialogues.h"
#include "feuilles.h"
#include "interpretationtirage.h"
#include "lecteursection.h"
#include "session.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QWidget>

#include <cerrno>

namespace {

const QString kNomInterpretation = QStringLiteral("Interpretation.RTF");

}  // namespace

QString TitreInterpretation(const Tirage &tirage)
{
    QString titre = tirage.NombreDeCartes == SorteTirage::Croix
                        ? QStringLiteral("Interprétation du Tirage en Croix")
                        : QStringLiteral("Interprétation du Tarot Astrologique");
    if (tirage.NombreDeCartes == SorteTirage::Croix) {
        switch (tirage.Theme) {
        case ThemeTirage::Sentiments: titre += QStringLiteral(" - Sentiments"); break;
        case ThemeTirage::Travail: titre += QStringLiteral(" - Travail"); break;
        case ThemeTirage::Finances: titre += QStringLiteral(" - Finances"); break;
        case ThemeTirage::Aucun:
        case ThemeTirage::Tous: break;
        }
    }
    return titre;
}

QString EcritInterpretation(const Session &e, const QByteArray &rtf, ResultatEcriture *resultat)
{
    // The work folder stands in for a documents folder that cannot be
    // written. An empty folder would put the file wherever the process stands.
    ResultatEcriture r{ENOENT};
    for (const QString &dossier : {e.DossierDocuments, e.DossierTravail}) {
        if (dossier.isEmpty())
            continue;
        const QString chemin = dossier + kNomInterpretation;
        if (r = RemplaceFichier(chemin, rtf); r) {
            if (resultat)
                *resultat = r;
            return QFileInfo(chemin).absoluteFilePath();
        }
    }
    if (resultat)
        *resultat = r;
    return {};
}

void ConstruitInterpretation(BoiteRichTexte &RTBInterprete, const Session &session)
{
    const Tirage &t = session.TirageCourant;
    if (t.NombreDeCartes == SorteTirage::Aucune)
        return;
    const QWidget *proprietaire = &RTBInterprete;
    while (proprietaire->parentWidget())
        proprietaire = proprietaire->parentWidget();
    // Without owners that is the interpretation window, whose caption is
    // empty: the program's title then.
    const QString titre = proprietaire->windowTitle();
    // The messages about empty slots come before the hourglass, so that
    // their boxes show the normal pointer, and before those of the reading.
    const SectionsInterpretation sections = ListeSectionsDuTirage(t.NombreDeCartes, t.Cases, t.Theme);
    for (const int position : sections.casesVides)
        dialogues().Message(MessageCaseVide(position), Boutons::Ok, Icone::Aucune, titre);
    const QString programme = session.DossierProgramme;
    const LecteurSection lire = [&programme](const std::string &fichier, const std::string &cle, bool entete,
                                             bool fermeture) {
        return LitSection(QFile::encodeName(programme + QString::fromStdString(fichier)).toStdString(), cle, entete,
                          fermeture);
    };
    ResultatEcriture ecriture;
    {
        Sablier sablier;
        const Interpretation interpretation = AssembleInterpretation(sections.entrees, lire);
        for (const std::string &fichier : interpretation.sansCle)
            dialogues().Message(MessageSansCle(fichier));
        EcritInterpretation(session, interpretation.rtf, &ecriture);
        // What is shown is the text built, not the file read back: the same
        // when the file could be written, and the text all the same when no
        // folder could keep it.
        RTBInterprete.ChargeOctets(interpretation.rtf);
        // The reading starts at the top, whatever the loading left the
        // cursor on.
        RTBInterprete.moveCursor(QTextCursor::Start);
    }
    if (!ecriture)
        dialogues().Message(MessageEchecEcriture(session.DossierDocuments + kNomInterpretation, ecriture), Boutons::Ok,
                            Icone::Exclamation, titre);
}
