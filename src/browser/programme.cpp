#include "programme.h"

#include "impressionpetitcours.h"
#include "tarotcentrale1.h"
#include "traduction.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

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

int Velarcane(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // No display name: the platform would add it to every window caption,
    // and the captions are the program's own.
    QApplication::setApplicationName(QStringLiteral("Velarcane"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(VELARCANE_VERSION_MAJEURE)
                                            .arg(VELARCANE_VERSION_MINEURE)
                                            .arg(VELARCANE_VERSION_REVISION));
    // Closing the main window ends the program, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    InstalleTraductionFrancaise();
    if (const QIcon icone = IconeDuProgramme(); !icone.isNull())
        QApplication::setWindowIcon(icone);

    TarotCentrale1 fenetre;
    // Every print of the program takes its header picture from this window.
    BrancheImagesImpression(fenetre);
    if (!fenetre.Charge())
        return 0;
    QObject::connect(&fenetre, &TarotCentrale1::Fermee, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    fenetre.show();
    return QApplication::exec();
}
