#include "programme.h"

#include "demarrage.h"
#include "fenetresannexes.h"
#include "impressionpetitcours.h"
#include "marquedefocus.h"
#include "regles.h"
#include "remplacementfichier.h"
#include "rolesaccessibles.h"
#include "session.h"
#include "tarotcentrale1.h"
#include "touchestenues.h"
#include "traduction.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

namespace {

// The program's icon from the folder "icones" beside it, in every size
// found there.
QIcon IconeDuProgramme()
{
    QIcon icone;
    const QDir dossier(QCoreApplication::applicationDirPath() + QStringLiteral("/icones"));
    const auto fichiers =
        dossier.entryInfoList({QStringLiteral("velarcane*.png")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : fichiers)
        icone.addFile(f.filePath());
    return icone;
}

}  // namespace

std::unique_ptr<TarotCentrale1> DemarreFenetrePrincipale(Session &session, const FenetresAnnexes &annexes)
{
    if (!SequenceDeDemarrage(session, TarotCentrale1::TitreConception()))
        return nullptr;
    // A crash between writing a file and renaming it leaves its temporary
    // copy behind; without this, one more would gather per crash.
    const QStringList stockes = {QStringLiteral("TIRAGE.FIC"),   QStringLiteral("ENTRAINE.FIC"),
                                 QStringLiteral("CENTRFON.FIC"), QStringLiteral("TAROTFON.FIC"),
                                 QStringLiteral("Rep.Dat"),      QStringLiteral("Interpretation.RTF"),
                                 QStringLiteral("Temp.Rtf")};
    for (const QString &dossier : {session.DossierDocuments, session.DossierTravail})
        RetireTemporairesAbandonnes(dossier, stockes, std::chrono::minutes(1));
    auto fenetre = std::make_unique<TarotCentrale1>(session, annexes);
    fenetre->FinitChargement();
    return fenetre;
}

int Velarcane(int argc, char *argv[], Session &session, const FenetresAnnexes &annexes)
{
    QApplication application(argc, argv);
    // No display name: the platform would add it to every window caption,
    // and the captions are the program's own.
    QApplication::setApplicationName(QStringLiteral("Velarcane"));
    QApplication::setApplicationVersion(VersionComplete());
    // Closing the main window ends the program, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    InstalleTraductionFrancaise();
    InstalleFiltreTouchesTenues();
    InstalleMarqueDeFocus();
    InstalleRolesDesFenetres();
    if (const QIcon icone = IconeDuProgramme(); !icone.isNull())
        QApplication::setWindowIcon(icone);

    const std::unique_ptr<TarotCentrale1> fenetre = DemarreFenetrePrincipale(session, annexes);
    if (!fenetre)
        return 0;
    // Every print of the program takes its header picture from this window.
    BrancheImagesImpression(*fenetre);
    QObject::connect(fenetre.get(), &TarotCentrale1::Fermee, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    fenetre->show();
    if (const auto &auDemarrage = annexes.AuDemarrage)
        QTimer::singleShot(0, fenetre.get(), [auDemarrage, f = fenetre.get()] { auDemarrage(*f); });
    return QApplication::exec();
}
