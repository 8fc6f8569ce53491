#include "tarotouvrefichier.h"

#include "dialogues.h"
#include "dossiermemorise.h"
#include "dossiers.h"
#include "fenetrestirage.h"
#include "feuilles.h"
#include "fichetirage.h"
#include "fichiertirage.h"
#include "grosfichier.h"
#include "remplacementfichier.h"
#include "session.h"
#include "texte1252.h"
#include "twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>

#include <cerrno>

namespace {

QString SansBarreFinale(QString chemin)
{
    while (chemin.size() > 1 && chemin.endsWith(QLatin1Char('/')))
        chemin.chop(1);
    return chemin;
}

// The volumes a user keeps files on, as the list of drives shows them.
QStringList Volumes()
{
    QStringList racines{QStringLiteral("/")};
    const QString maison = QStorageInfo(QDir::homePath()).rootPath();
    if (!maison.isEmpty() && !racines.contains(maison))
        racines << maison;
    const auto volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &v : volumes) {
        const QString racine = v.rootPath();
        if (!v.isValid() || !v.isReady() || racines.contains(racine))
            continue;
        for (const char *debut : {"/home", "/media/", "/mnt/", "/run/media/"})
            if (racine.startsWith(QLatin1String(debut)))
                racines << racine;
    }
    return racines;
}

}  // namespace

ListeDossiers::ListeDossiers(QWidget *parent) : QListWidget(parent)
{
    // A long name, deep in the tree, is shortened in its middle and given
    // whole by its tooltip and to a screen reader.
    setItemDelegate(new DelegueALaLargeur(this));
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemActivated, this, &ListeDossiers::Ouvre);
}

void ListeDossiers::Ouvre(QListWidgetItem *element)
{
    if (element && DefinitChemin(element->data(Qt::UserRole).toString()))
        Q_EMIT CheminChange();
}

void ListeDossiers::keyPressEvent(QKeyEvent *evenement)
{
    // Enter opens the folder and stops there: passed on, it would also press
    // the window's default button (delete a record, save into this folder).
    if (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) {
        evenement->accept();
        Ouvre(currentItem());
        return;
    }
    QListWidget::keyPressEvent(evenement);
}

bool ListeDossiers::DefinitChemin(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    chemin_ = SansBarreFinale(QDir::cleanPath(info.absoluteFilePath()));
    Remplit();
    return true;
}

void ListeDossiers::Remplit()
{
    clear();
    const QIcon ouvert = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon ferme = style()->standardIcon(QStyle::SP_DirIcon);
    QStringList parties = chemin_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString chemin = QStringLiteral("/");
    // The tree's steps, but no deeper than four: a deep folder keeps its
    // name in sight.
    const auto element = [this](const QIcon &icone, int profondeur, const QString &nom, const QString &vers) {
        auto *e = new QListWidgetItem(icone, QString(std::min(profondeur, 4) * 2, QLatin1Char(' ')) + nom, this);
        e->setData(Qt::UserRole, vers);
        e->setData(Qt::ToolTipRole, vers);
        e->setData(Qt::AccessibleTextRole, nom);
        return e;
    };
    QListWidgetItem *courant = element(ouvert, 0, QStringLiteral("/"), chemin);
    int profondeur = 1;
    for (const QString &partie : parties) {
        chemin = SansBarreFinale(chemin) + (chemin == QLatin1String("/") ? QString() : QStringLiteral("/")) + partie;
        courant = element(ouvert, profondeur, partie, chemin);
        ++profondeur;
    }
    // The open folder stands out from a folder that is merely highlighted.
    QFont gras = font();
    gras.setBold(true);
    courant->setFont(gras);
    courant->setData(Qt::AccessibleDescriptionRole, QStringLiteral("répertoire ouvert"));
    const QDir dossier(chemin_);
    const auto enfants = dossier.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &enfant : enfants)
        element(ferme, profondeur, enfant, dossier.filePath(enfant));
    setCurrentItem(courant);
}

TarotOuvreFichier::TarotOuvreFichier(Session &session, SuiviDesTirages suivi, QWidget *parent)
    : QDialog(parent), session_(session), suivi_(std::move(suivi))
{
    setObjectName(QStringLiteral("TarotOuvreFichier"));
    enregistrement_ = session_.Echange.ModeEnregistrement;
    setWindowTitle(enregistrement_ ? QStringLiteral("Enregistrer un Tirage de Didizi")
                                   : QStringLiteral("Ouvrir un Tirage de Didizi"));
    setFixedSize(RectangleEnPixels(0, 0, 9030, 4170).size());

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // The lists have no caption on screen: a screen reader says what each holds.
    Drive1->setAccessibleName(QStringLiteral("Lecteurs"));
    Drive1->setGeometry(RectangleEnPixels(240, 480, 2175, 315));
    Dir1 = new ListeDossiers(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Répertoires"));
    Dir1->setGeometry(RectangleEnPixels(240, 990, 2175, 2340));
    List1 = new ListeFiches(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Tirages enregistrés"));
    List1->setGeometry(RectangleEnPixels(2655, 495, 6165, 2790));
    CmdSup = new QPushButton(QStringLiteral("&Supprimer"), this);
    CmdSup->setObjectName(QStringLiteral("CmdSup"));
    CmdSup->setGeometry(RectangleEnPixels(2655, 3465, 1000, 495));
    CmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdOk->setGeometry(RectangleEnPixels(7830, 3465, 1000, 495));
    CmdQuitter = new QPushButton(QStringLiteral("&Quitter"), this);
    CmdQuitter->setObjectName(QStringLiteral("CmdQuitter"));
    CmdQuitter->setGeometry(RectangleEnPixels(240, 3480, 1000, 495));

    // Saving: the list holds the new record, not a record of the file, so
    // there is nothing to delete. Enter opens or saves, never deletes: a
    // deletion is asked for by its own button, and its question defaults to
    // Non.
    CmdSup->setEnabled(!enregistrement_);
    CmdOk->setDefault(true);
    Drive1->installEventFilter(this);
    List1->installEventFilter(this);

    connect(CmdSup, &QPushButton::clicked, this, &TarotOuvreFichier::Supprimer);
    connect(CmdOk, &QPushButton::clicked, this, &TarotOuvreFichier::Ok);
    connect(CmdQuitter, &QPushButton::clicked, this, &TarotOuvreFichier::reject);
    connect(List1, &QListView::doubleClicked, this, &TarotOuvreFichier::Ok);
    connect(Dir1, &ListeDossiers::CheminChange, this, &TarotOuvreFichier::RemplitLaListe);
    connect(Drive1, &QComboBox::activated, this, &TarotOuvreFichier::ChangeLecteur);

    CentreFeuille(this);
    RemplitLecteurs();
    if (!Dir1->DefinitChemin(DossierMemorise(session_.DossierDocuments)) &&
        !Dir1->DefinitChemin(session_.DossierDocuments))
        Dir1->DefinitChemin(QDir::homePath());
    RemplitLaListe();
}

void TarotOuvreFichier::RemplitLecteurs()
{
    Drive1->clear();
    for (const QString &racine : Volumes()) {
        const QStorageInfo info(racine);
        const QString nom = info.displayName();
        Drive1->addItem(
            nom.isEmpty() || nom == racine ? racine : racine + QStringLiteral(" [") + nom + QLatin1Char(']'), racine);
    }
}

void TarotOuvreFichier::SelectionneLecteur()
{
    const QString racine = QStorageInfo(Dir1->Chemin()).rootPath();
    int indice = Drive1->findData(racine);
    if (indice < 0 && !racine.isEmpty()) {
        Drive1->addItem(racine, racine);
        indice = Drive1->count() - 1;
    }
    Drive1->setCurrentIndex(indice);
}

void TarotOuvreFichier::ChangeLecteur(int indice)
{
    const QString racine = Drive1->itemData(indice).toString();
    if (Dir1->DefinitChemin(racine))
        RemplitLaListe();
    else
        SelectionneLecteur();  // a volume that cannot be read: stay where we were
}

QString TarotOuvreFichier::DossierChoisi() const
{
    return AjouteBarre(Dir1->Chemin());
}

void TarotOuvreFichier::RemplitLaListe()
{
    List1->Modele()->Definit({});
    SelectionneLecteur();
    SignaleFinAbimee();
    if (enregistrement_) {
        MontreFiches(VersWindows1252(session_.Echange.FicheAEnregistrer).leftJustified(kLongueurFiche, ' ', true));
        return;
    }
    if (!FichierTirageExiste(DossierChoisi()))
        return;
    const QString fichier = FichierTirage(DossierChoisi());
    // No spread file grows that large: it may be damaged, or be another file.
    const qint64 fiches = QFileInfo(fichier).size() / kLongueurFiche;
    AvertitGrosFichier(
        fichier, {fiches, kFichesPourUnGrosFichier, QStringLiteral("tirages"), QStringLiteral("un fichier de tirages")},
        TitreFenetrePrincipale());
    LectureFichier lu;
    {
        Sablier sablier;
        lu = LitFichierStocke(fichier);
        MontreFiches(std::move(lu.octets));
    }
    if (!lu)
        dialogues().Message(MessageEchecLecture(fichier, lu.erreur), Boutons::Ok, Icone::Exclamation,
                            TitreFenetrePrincipale());
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void TarotOuvreFichier::MontreFiches(QByteArray octets)
{
    List1->Modele()->Definit(std::move(octets));
}

void TarotOuvreFichier::SignaleFinAbimee()
{
    const QString fichier = FichierTirage(DossierChoisi());
    if (!FinDeFichierAbimee(fichier) || signales_.contains(fichier))
        return;
    signales_ << fichier;
    const QChar cr(u'\r');
    dialogues().Message(QStringLiteral("La fin du fichier ") + fichier +
                            QStringLiteral(" est abîmée : son dernier tirage, incomplet, ne peut pas être lu.") + cr +
                            QStringLiteral("Avant que le fichier ne soit modifié, une copie en sera gardée telle "
                                           "quelle sous le nom ") +
                            QFileInfo(CopieDeFichierAbime(fichier)).fileName() + QLatin1Char('.'),
                        Boutons::Ok, Icone::Exclamation, TitreFenetrePrincipale());
}

void TarotOuvreFichier::showEvent(QShowEvent *evenement)
{
    QDialog::showEvent(evenement);
    if (!premierAffichage_)
        return;
    premierAffichage_ = false;
    if (!enregistrement_)
        QTimer::singleShot(0, this, [this] {
            if (List1->count() == 0 || List1->currentRow() < 0 || !FichierTirageExiste(DossierChoisi()))
                CreeFichierTarot();
        });
}

bool TarotOuvreFichier::eventFilter(QObject *objet, QEvent *evenement)
{
    // Enter does what its list is for: a drive not yet gone to is gone to, a
    // record opened (or, saving, saved) as Ok does. On the drive of the open
    // folder it is Ok's too: going to the root would lose the folder.
    if (evenement->type() == QEvent::KeyPress && (objet == Drive1 || objet == List1)) {
        const int touche = static_cast<QKeyEvent *>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            if (objet == Drive1 && Drive1->currentData().toString() != QStorageInfo(Dir1->Chemin()).rootPath())
                ChangeLecteur(Drive1->currentIndex());
            else
                Ok();
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void TarotOuvreFichier::CreeFichierTarot()
{
    if (FichierTirageExiste(DossierChoisi()))
        return;
    const QChar cr(u'\r');
    const QString question = QStringLiteral("Aucune Fiche Tirage n'est accessible dans le répertoire désigné") + cr +
                             QString(11, QLatin1Char(' ')) +
                             QStringLiteral("Voulez-vous créer une Fiche dans le répertoire") + cr +
                             QString(18, QLatin1Char(' ')) + Dir1->Chemin();
    if (dialogues().Message(question, Boutons::OuiNonAnnuler, Icone::Question, TitreFenetrePrincipale()) !=
        Reponse::Oui)
        return;
    if (const ResultatEcriture r = CreeFichierTirage(FichierTirage(DossierChoisi())); !r)
        dialogues().Message(MessageEchecEcriture(FichierTirage(DossierChoisi()), r), Boutons::Ok, Icone::Exclamation,
                            TitreFenetrePrincipale());
    RemplitLaListe();
}

void TarotOuvreFichier::Ok()
{
    const QString dossier = DossierChoisi();
    if (const ResultatEcriture r = MemoriseDossier(session_.DossierDocuments, dossier); !r && r.erreur != EILSEQ)
        dialogues().Message(MessageEchecEcriture(session_.DossierDocuments + QStringLiteral("Rep.Dat"), r), Boutons::Ok,
                            Icone::Exclamation, TitreFenetrePrincipale());
    auto &echange = session_.Echange;
    if (enregistrement_) {
        const QString fichier = FichierTirage(dossier);
        if (const ResultatEcriture r = AjouteFicheTirage(fichier, echange.FicheAEnregistrer); r) {
            accept();
            if (const auto &suivi = suivi_.Enregistre)
                suivi(parentWidget(), fichier, VersWindows1252(echange.FicheAEnregistrer),
                      static_cast<int>(QFileInfo(fichier).size() / kLongueurFiche));
        } else {
            // Nothing was saved: say why, and let the user choose another folder.
            dialogues().Message(MessageEchecEcriture(fichier, r), Boutons::Ok, Icone::Exclamation,
                                TitreFenetrePrincipale());
        }
        return;
    }
    if (List1->count() == 0 || List1->currentRow() < 0 || !FichierTirageExiste(dossier)) {
        CreeFichierTarot();
        return;
    }
    echange.FicheChoisie = List1->Modele()->Fiche(List1->currentRow());
    accept();
}

void TarotOuvreFichier::Supprimer()
{
    if (enregistrement_)
        return;
    if (!QFileInfo(DossierChoisi()).isDir()) {
        // Moved or removed while the window was open: nothing to delete from.
        dialogues().Message(MessageEchecEcriture(FichierTirage(DossierChoisi()), {ENOENT}), Boutons::Ok,
                            Icone::Exclamation, TitreFenetrePrincipale());
        return;
    }
    if (!FichierTirageExiste(DossierChoisi()))
        return;
    if (List1->currentRow() < 0) {
        // No record chosen: a question about an empty name, answered Oui,
        // deleted nothing and said nothing.
        dialogues().Message(QStringLiteral("Choisissez d’abord dans la liste le tirage à supprimer."), Boutons::Ok,
                            Icone::Information, TitreFenetrePrincipale());
        return;
    }
    const int position = List1->currentRow() + 1;
    const QString texte = List1->Modele()->Fiche(position - 1);
    // The padding of the record would let the closing quote wrap alone.
    const QString question = QStringLiteral("Etes vous sûr de vouloir supprimer le tirage :") + QChar(u'\r') +
                             QLatin1Char('"') + FicheMontree(texte) + QStringLiteral("\"\u00A0?");
    if (dialogues().Message(question, Boutons::OuiNon, Icone::Question, {}, Reponse::Non) != Reponse::Oui)
        return;
    // The file is replaced whole, in one step: no work file is needed on the way.
    const ResultatSuppression r = SupprimeFicheTirage(FichierTirage(DossierChoisi()), position, texte);
    // The list shows what the file now holds. When that is what it showed
    // less the deleted entry, the entry alone goes: refilling a list of
    // 10,000 records would hold the window for several frames.
    if (r.ficheOtee)
        if (const auto &suivi = suivi_.Supprime)
            suivi(this, FichierTirage(DossierChoisi()), VersWindows1252(texte));
    if (r.fichierRemplace && FichesSauf(List1->Modele()->Octets(), position - 1, r.gardees))
        List1->Modele()->Retire(position - 1);
    else
        MontreFiches(r.gardees);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    if (!r.ecriture)
        dialogues().Message(MessageEchecEcriture(FichierTirage(DossierChoisi()), r.ecriture), Boutons::Ok,
                            Icone::Exclamation, TitreFenetrePrincipale());
}

void TarotOuvreFichier::reject()
{
    session_.Echange.FicheChoisie.clear();
    QDialog::reject();
}
