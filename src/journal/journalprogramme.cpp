/*
 * Connects the program to its journal file. OuvreJournal opens the file, offers to set a damaged
 * or foreign file aside and start a new one, then takes in the spread file's records the first
 * time. Each Note function opens the journal anew, records one saved or deleted spread and asks an
 * open journal window to read again; SuiviDuJournal bundles them as callbacks for the spread
 * windows. OuvreFenetreJournal keeps one journal window for the whole program and gives it its own
 * BaseJournal.
 */
#include "journalprogramme.h"

#include "dialogues.h"
#include "fenetrejournal.h"
#include "fenetrestirage.h"
#include "fichesjournal.h"
#include "fichetirage.h"
#include "fichiertirage.h"
#include "remplacementfichier.h"
#include "session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>

namespace {

void Dit(const QString &texte)
{
    dialogues().Message(texte, Boutons::Ok, Icone::Exclamation, TitreFenetrePrincipale());
}

bool ImporteLesFiches(BaseJournal &base, const QString &dossierDocuments, QWidget *parent, const QString &saufFichier,
                      int saufRang)
{
    const QString fichier = FichierTirage(dossierDocuments);
    // A file already taken in is skipped, so the import runs once for each path.
    if (base.DejaImporte(fichier))
        return true;
    bool lu = false;
    const QByteArray octets = LitFichierEntier(fichier, &lu);
    if (!lu)
        return true;  // nothing to take in now; tried again next time
    // The bar shows only when the import lasts beyond half a second.
    QProgressDialog barre(QStringLiteral("Les tirages enregistrés entrent dans le journal..."), QString(), 0,
                          static_cast<int>(octets.size() / kLongueurFiche), parent);
    barre.setWindowTitle(QStringLiteral("Journal des tirages"));
    barre.setMinimumDuration(500);
    // With no cancel button the import cannot be stopped halfway.
    barre.setCancelButton(nullptr);
    barre.setWindowModality(Qt::WindowModal);
    // QFileInfo compares the files rather than the spelling of their paths. The excluded rank
    // applies only when the just-saved file is the one being imported; otherwise 0 is passed.
    const bool memeFichier = QFileInfo(saufFichier) == QFileInfo(fichier);
    const auto faites =
        base.Importe(fichier, octets, memeFichier ? saufRang : 0, [&barre](int fait, int) { barre.setValue(fait); });
    if (!faites) {
        Dit(QStringLiteral("Les tirages enregistrés n'ont pas pu entrer dans le journal.") + QChar(u'\r') +
            MessageErreurJournal(base.Chemin(), base.Erreur()));
        return false;
    }
    return true;
}

}  // namespace

bool OuvreJournal(BaseJournal &base, const QString &dossierDocuments, QWidget *parent, const QString &saufFichier,
                  int saufRang)
{
    const QString chemin = CheminJournal(dossierDocuments);
    if (!base.Ouvre(chemin)) {
        // Only a damaged file or one that is not a journal is offered to be set aside; any other
        // cause is reported and the journal is given up.
        const CauseJournal cause = base.Erreur().cause;
        const QString message = MessageErreurJournal(chemin, base.Erreur());
        if (cause != CauseJournal::Abime && cause != CauseJournal::PasUneBase) {
            Dit(message);
            return false;
        }
        // The same moment names the file in the question and in MetDeCote, so the name offered is
        // the one produced.
        const QDateTime maintenant = QDateTime::currentDateTime();
        const QChar cr(u'\r');
        if (dialogues().Message(message + cr +
                                    QStringLiteral("Voulez-vous le garder de côté sous le nom %1 et commencer un "
                                                   "nouveau journal ?")
                                        .arg(QFileInfo(NomDeCote(chemin, maintenant)).fileName()),
                                Boutons::OuiNon, Icone::Question, TitreFenetrePrincipale()) != Reponse::Oui)
            return false;
        // The base is closed first so that the file is not held open while it is moved.
        base.Ferme();
        // An empty result from MetDeCote means the file could not be moved.
        if (MetDeCote(chemin, maintenant).isEmpty()) {
            Dit(QStringLiteral("Le journal %1 n'a pas pu être mis de côté : il est laissé tel quel.").arg(chemin));
            return false;
        }
        // Opening the now-free path starts a new journal.
        if (!base.Ouvre(chemin)) {
            Dit(MessageErreurJournal(chemin, base.Erreur()));
            return false;
        }
    }
    // Runs after a fresh start as well, so the new journal receives the spread file's records. An
    // import failure is reported inside ImporteLesFiches and the journal stays usable.
    ImporteLesFiches(base, dossierDocuments, parent, saufFichier, saufRang);
    return true;
}

void NoteTirageEnregistre(const Session &session, QWidget *parent, const QString &chemin, const QByteArray &fiche,
                          int rang)
{
    BaseJournal base;
    // Passing the file and its rank keeps a first import from taking in the record that Ajoute
    // adds just below.
    if (!OuvreJournal(base, session.DossierDocuments, parent, chemin, rang))
        return;
    if (!base.Ajoute(EntreeDuTirage(session.TirageCourant, fiche, chemin, QDateTime::currentDateTime())))
        Dit(QStringLiteral("Le tirage est enregistré, mais il n'a pas pu entrer dans le journal.") + QChar(u'\r') +
            MessageErreurJournal(base.Chemin(), base.Erreur()));
    // Called even when the entry could not be added.
    FenetreJournal::Rafraichit();
}

void NoteFicheSupprimee(const Session &session, QWidget *parent, const QString &chemin, const QByteArray &fiche)
{
    BaseJournal base;
    if (!OuvreJournal(base, session.DossierDocuments, parent))
        return;
    if (!base.MarqueFicheSupprimee(chemin, fiche))
        Dit(QStringLiteral("Le journal n'a pas pu noter que ce tirage a été supprimé.") + QChar(u'\r') +
            MessageErreurJournal(base.Chemin(), base.Erreur()));
    FenetreJournal::Rafraichit();
}

SuiviDesTirages SuiviDuJournal(const Session &session)
{
    // The lambdas hold `session` by reference, so the session must outlive the returned callbacks.
    return {[&session](QWidget *parent, const QString &chemin, const QByteArray &fiche, int rang) {
                NoteTirageEnregistre(session, parent, chemin, fiche, rang);
            },
            [&session](QWidget *parent, const QString &chemin, const QByteArray &fiche) {
                NoteFicheSupprimee(session, parent, chemin, fiche);
            }};
}

QWidget *OuvreFenetreJournal(QWidget *parent, const ContexteTirage &contexte, const ActionsJournal &actions)
{
    // The QPointer becomes null when the window is destroyed, and a new window with a new base is
    // then built. While the window lives it is reused, and the `contexte` and `actions` of later
    // calls are ignored.
    static QPointer<FenetreJournal> fenetre;
    if (!fenetre) {
        auto base = std::make_unique<BaseJournal>();
        // Returns null when the journal cannot be used; OuvreJournal has already told the user
        // why.
        if (!OuvreJournal(*base, contexte.session.DossierDocuments, parent))
            return nullptr;
        fenetre = new FenetreJournal(std::move(base), contexte, actions, parent);
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    return fenetre;
}
