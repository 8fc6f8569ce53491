// velarcane-captures: pictures of the program's real windows, for the manual
// and the package's screenshots.
//
//   velarcane-captures DOSSIER_PROGRAMME DOSSIER_SORTIE
//
// Each window is built by the program's own code, shown on an offscreen
// screen of 1280 x 800 and grabbed: principale.png, demarrage.png,
// carte-agrandie.png, tirage-croix.png, tirage-roue.png, interpretation.png,
// fichier-tirages.png, cours.png, velutil.png; and, for the manual only,
// manuel/brouillage.png (the authoring window of the course),
// manuel/entrainement.png and manuel/progres.png (the training mode),
// manuel/journal.png and manuel/lame-du-jour.png (the journal). The user's
// folders are a scratch folder: nothing of the person who builds is read or
// written.
#include "catalogue.h"
#include "dialoguesscript.h"
#include "dossiermemorise.h"
#include "fenetrejournal.h"
#include "fenetrelamedujour.h"
#include "fenetresannexes.h"
#include "fenetrestirage.h"
#include "feuilles.h"
#include "fichetirage.h"
#include "fichiertirage.h"
#include "frmbmp.h"
#include "frmentrainement.h"
#include "frmgestcry.h"
#include "frmoutils.h"
#include "impressionpetitcours.h"
#include "journalprogramme.h"
#include "plateformelinux.h"
#include "session.h"
#include "tarotcentrale1.h"
#include "tarotcours1.h"
#include "tarotdemarre1.h"
#include "tarotinterpretation.h"
#include "tarotouvrefichier.h"
#include "tarottirage.h"
#include "traduction.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QListView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

constexpr int kLargeurEcran = 1280;
constexpr int kHauteurEcran = 800;

// The system as the captures see it: the build's program folder, the user's
// folders in a scratch folder, a fixed clock (the same card at every build).
class PlateformeDesCaptures : public PlateformeLinux {
public:
    PlateformeDesCaptures(QString programme, QString racine)
        : programme_(std::move(programme)), racine_(std::move(racine))
    {
    }

    QString ligne;       // the command line of the program captured
    QString executable;  // empty: the program folder

    QString LigneCommande() const override { return ligne; }
    QString DossierExecutable() const override { return executable.isEmpty() ? programme_ : executable; }
    QString LitValeurRegistre(const QString &racine, const QString &cle, const QString &valeur) const override
    {
        // Velutil shows its uninstall button when the installation left its
        // uninstall entry.
        if (valeur.compare(QLatin1String("UninstallString"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("/opt/velarcane/unins000");
        return PlateformeLinux::LitValeurRegistre(racine, cle, valeur);
    }
    QString DossierDuSysteme(DossierSysteme quel) const override
    {
        static const char *const kNoms[] = {"systeme", "programmes", ".config", ".local/share", "Documents"};
        const QString d = racine_ + QLatin1Char('/') + QLatin1String(kNoms[static_cast<int>(quel)]) + QLatin1Char('/');
        QDir().mkpath(d);
        return d;
    }
    qint32 CompteurMillisecondes() const override { return 5; }  // the splash shows card 6, the window card 7
    bool EstAdministrateur() const override { return true; }
    bool InstancePrecedente() override { return false; }
    void AnnonceProgramme(const QString &) override {}
    int OuvreDocument(const QString &, const QString &) override { return 2; }
    bool LanceProgramme(const QString &) override { return false; }
    bool ChangeDossierCourant(const QString &) override { return true; }

private:
    QString programme_;
    QString racine_;
};

QString sortie;
int echecs = 0;

// Lets the window lay itself out and paint, as the event loop would.
void Laisse(int millisecondes = 150)
{
    QElapsedTimer minuterie;
    minuterie.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    } while (minuterie.elapsed() < millisecondes);
}

// Written beside the target and renamed, so that a failed run never leaves
// half a picture.
void Enregistre(QWidget *fenetre, const char *nom)
{
    const QString chemin = sortie + QLatin1String(nom);
    const QImage image = fenetre ? fenetre->grab().toImage() : QImage();
    const QString provisoire = chemin + QStringLiteral(".part.png");
    if (image.isNull() || image.width() < 50 || !image.save(provisoire, "PNG")) {
        std::fprintf(stderr, "velarcane-captures : %s n'a pas pu être pris\n", nom);
        QFile::remove(provisoire);
        ++echecs;
        return;
    }
    QFile::remove(chemin);
    if (!QFile::rename(provisoire, chemin)) {
        std::fprintf(stderr, "velarcane-captures : impossible d'écrire %s\n", qPrintable(chemin));
        ++echecs;
    }
}

// The splash is modal inside the start-up: taken once it is on screen.
void PrendAccueil()
{
    QTimer::singleShot(300, [] {
        QWidget *accueil = QApplication::activeModalWidget();
        Enregistre(accueil, "demarrage.png");
        if (accueil)
            accueil->close();
    });
}

// A click on the table place that holds `carte`.
void Choisit(TarotTirage &fenetre, qint16 carte)
{
    for (int place = 1; place <= 22; ++place)
        if (fenetre.Table().CarteDeLaPlace(place) == carte && !fenetre.Table().PlacePrise(place)) {
            fenetre.ChoisitLaCarte(place);
            return;
        }
}

void PrendTirage(Session &session, qint16 nombre, const std::vector<qint16> &cartes, const char *nom,
                 bool avecInterpretation)
{
    session.TirageCourant = {};
    session.TirageCourant.NombreDeCartes = SorteDesCartes(nombre);
    TarotTirage fenetre(ContexteTirage{session, {}, {}});
    Maximise(&fenetre);
    fenetre.show();
    Laisse();
    for (const qint16 carte : cartes)
        Choisit(fenetre, carte);
    Laisse();
    Enregistre(&fenetre, nom);
    if (avecInterpretation) {
        session.TirageCourant.Theme = ThemeTirage::Sentiments;
        TarotInterpretation interpretation(session, &fenetre);
        interpretation.show();
        Laisse(300);
        Enregistre(&interpretation, "interpretation.png");
    }
}

void FichierDeTirages(Session &session)
{
    const QString dossier = DossierMemorise(session.DossierDocuments);
    const QString fichier = FichierTirage(dossier);
    const struct {
        const char *nom;
        std::array<qint16, 12> cases;
        int nombre;
    } fiches[] = {
        {"Marie - déménagement", {1, 7, 19, 21}, 4},
        {"Travail : la nouvelle équipe", {8, 3, 11, 14}, 4},
        {"L'année qui vient", {3, 9, 17, 6, 10, 19, 2, 13, 21, 8, 22, 11}, 12},
        {"Paul - projet de voyage", {22, 5, 18, 10}, 4},
    };
    bool ecrit = static_cast<bool>(CreeFichierTirage(fichier));
    for (const auto &f : fiches)
        ecrit = ecrit && AjouteFicheTirage(fichier, ConstruitFiche(QString::fromUtf8(f.nom), f.cases, f.nombre));
    if (!ecrit)
        std::fprintf(stderr, "velarcane-captures : les tirages d'exemple n'ont pu être écrits dans %s\n",
                     qPrintable(fichier));
    session.Echange = {};
    TarotOuvreFichier fenetre(session, {});
    fenetre.show();
    Laisse();
    if (fenetre.List1->count() > 1)
        fenetre.List1->setCurrentRow(1);
    Laisse();
    Enregistre(&fenetre, "fichier-tirages.png");
}

// The journal as a user meets it after a few weeks: the saved spreads of
// the file (date unknown) and entries of its own, dated, one with its
// question, notes and what came of it; then the card of a fixed day.
void PrendJournal(Session &session)
{
    BaseJournal base;
    if (!OuvreJournal(base, session.DossierDocuments, nullptr)) {
        Enregistre(nullptr, "manuel/journal.png");
        Enregistre(nullptr, "manuel/lame-du-jour.png");
        return;
    }
    const auto entree = [](GenreEntree genre, std::vector<qint16> cartes, QDateTime quand, const char *nom) {
        Entree e;
        e.genre = genre;
        e.cartes = std::move(cartes);
        e.quand = quand;
        e.nom = QString::fromUtf8(nom);
        return e;
    };
    const QDate jour(2026, 3, 24);
    base.Ajoute(entree(GenreEntree::Roue, {3, 9, 17, 6, 10, 19, 2, 13, 21, 8, 22, 11},
                       QDateTime(jour.addDays(-20), QTime(20, 15)), "Le printemps"));
    base.Ajoute(
        entree(GenreEntree::Croix, {8, 3, 11, 14}, QDateTime(jour.addDays(-12), QTime(9, 40)), "Entretien de jeudi"));
    Entree principale =
        entree(GenreEntree::Croix, {1, 7, 19, 21}, QDateTime(jour.addDays(-8), QTime(21, 5)), "Déménager cet été ?");
    principale.themes = {ThemeTirage::Sentiments};
    principale.question = QStringLiteral("Est-ce le bon moment pour quitter la ville ?");
    principale.notes = QStringLiteral("Le Chariot en synthèse : aller de l’avant, mais en gardant la main.");
    principale.etiquettes = {QStringLiteral("maison"), QStringLiteral("été")};
    principale.suites = {{0, jour, QStringLiteral("Une offre d’appartement est arrivée"), Issue::EnPartie}};
    const std::optional<qint64> id = base.Ajoute(principale);

    QWidget *fenetre = OuvreFenetreJournal(nullptr, ContexteTirage{session, {}, {}}, {});
    if (auto *journal = qobject_cast<FenetreJournal *>(fenetre); journal && id)
        journal->Selectionne(*id);
    Laisse(300);
    Enregistre(fenetre, "manuel/journal.png");
    if (fenetre)
        fenetre->close();
    Laisse();

    FenetreLameDuJour lame(base, session.DossierProgramme, {}, jour);
    lame.TxtEvocation->setPlainText(QStringLiteral("Un départ, une porte qui s’ouvre."));
    lame.Revele();
    lame.show();
    Laisse(300);
    Enregistre(&lame, "manuel/lame-du-jour.png");
}

}  // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir configuration;
    // A plain "offscreen" (as a headless build or a package build sets it)
    // would give Qt's 800 x 800 default screen, which the manual's crops
    // do not fit; only a platform chosen with its own options is kept.
    const QByteArray plateforme = qgetenv("QT_QPA_PLATFORM");
    if ((plateforme.isEmpty() || plateforme == "offscreen") && configuration.isValid()) {
        // One screen of a common laptop size, whatever the machine that builds.
        const QString chemin = configuration.filePath(QStringLiteral("ecran.json"));
        QFile f(chemin);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("{\"screens\": [{\"name\": \"captures\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                   "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                        .arg(kLargeurEcran)
                        .arg(kHauteurEcran)
                        .toUtf8());
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + chemin.toLocal8Bit());
    }
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage : velarcane-captures DOSSIER_PROGRAMME DOSSIER_SORTIE\n");
        return 1;
    }
    const QString programme = QDir(args[0]).absolutePath() + QLatin1Char('/');
    sortie = QDir(args[1]).absolutePath() + QLatin1Char('/');
    if (!QFile::exists(programme + QStringLiteral("TarLecon.RTF")) ||
        !QDir().mkpath(sortie + QStringLiteral("manuel"))) {
        std::fprintf(stderr, "velarcane-captures : %s n'est pas un dossier du programme complet\n",
                     qPrintable(programme));
        return 1;
    }
    QTemporaryDir utilisateur(QDir::tempPath() + QStringLiteral("/velarcane-XXXXXX"));
    if (!utilisateur.isValid())
        return 1;

    QApplication::setApplicationName(QStringLiteral("Velarcane"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstalleTraductionFrancaise();
    QIcon icone;
    for (const QFileInfo &f : QDir(programme + QStringLiteral("icones")).entryInfoList({QStringLiteral("*.png")}))
        icone.addFile(f.filePath());
    QApplication::setWindowIcon(icone);

    auto systeme = std::make_unique<PlateformeDesCaptures>(programme, utilisateur.path());
    PlateformeDesCaptures &capture = *systeme;
    DefinitPlateforme(std::move(systeme));
    DefinitDialogues(std::make_unique<DialoguesScript>());

    // The start-up as the program runs it, splash included.
    TarotDemarre1::IntervalleImpose = 20000;
    TarotDemarre1::QuandAffiche = PrendAccueil;
    Session session;
    auto principale = std::make_unique<TarotCentrale1>(session, FenetresAnnexes{});
    BrancheImagesImpression(*principale);
    if (!principale->Charge()) {
        std::fprintf(stderr, "velarcane-captures : le démarrage du programme a échoué\n");
        return 1;
    }
    TarotDemarre1::QuandAffiche = nullptr;
    principale->show();
    Laisse(300);
    Enregistre(principale.get(), "principale.png");

    FrmBMP &agrandie = FrmBMP::Fenetre(session.ImageAgrandieOuverte);
    qint16 pendu = 12;
    agrandie.AfficheImageAgrandie(FichierImageLame(session.DossierProgramme, pendu));
    agrandie.setWindowTitle(LibelleLame(12));
    agrandie.show();
    Laisse();
    Enregistre(&agrandie, "carte-agrandie.png");
    agrandie.close();

    PrendTirage(session, 4, {1, 7, 19, 21}, "tirage-croix.png", true);
    PrendTirage(session, 12, {3, 9, 17, 6, 10, 19, 2, 13, 21, 8, 22, 11}, "tirage-roue.png", false);
    FichierDeTirages(session);

    session.TirageCourant.NombreDeCartes = SorteTirage::Croix;
    session.OngletCours = 2;
    {
        TarotCours1 cours(session);
        cours.show();
        Laisse(300);
        Enregistre(&cours, "cours.png");
    }
    if (FrmBMP *f = FrmBMP::Existante())
        f->close();
    {
        FrmGestCry auteur;
        auteur.Check1[0]->setChecked(true);
        auteur.show();
        Laisse();
        Enregistre(&auteur, "manuel/brouillage.png");
    }
    // The training mode as its menu opens it: a question of a session, then
    // the progress window.
    const auto prendOuverte = [](const char *classe, const char *nom) {
        QWidget *trouvee = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits(classe))
                trouvee = w;
        Enregistre(trouvee, nom);
        if (trouvee)
            trouvee->close();
        Laisse();
    };
    OuvreEntrainement(principale.get(), session, [p = principale.get()](qint16 carte) { p->MontreLecon(carte); });
    Laisse(300);
    prendOuverte("FrmEntrainement", "manuel/entrainement.png");
    OuvreProgres(principale.get(), session);
    Laisse(300);
    prendOuverte("FrmProgres", "manuel/progres.png");
    PrendJournal(session);

    // Velutil, as its launcher starts it from the program's Outils folder, in
    // the mode that shows its "Raccourci" menu.
    capture.ligne = QStringLiteral("1");
    capture.executable = programme + QStringLiteral("Outils");
    {
        FrmOutils outils;
        if (outils.Charge()) {
            outils.show();
            Laisse();
            Enregistre(&outils, "velutil.png");
        } else {
            Enregistre(nullptr, "velutil.png");
        }
    }

    principale.reset();
    Laisse(50);
    if (echecs == 0)
        std::printf("%s : 12 fenêtres\n", qPrintable(sortie));
    return echecs == 0 ? 0 : 1;
}
