// Velutil: the tools program installed beside Velarcane.
#include "frmoutils.h"
#include "lignecommande.h"
#include "outils.h"
#include "touchestenues.h"
#include "traduction.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The usage needs no screen: it is printed before the application starts.
    if (RepondAuTerminal(argc, argv, UsageOutils(), QStringLiteral("Velutil")))
        return 0;
    QApplication application(argc, argv);
    // No display name: the platform would add it to the window's caption.
    QApplication::setApplicationName(QStringLiteral("Velutil"));
    InstalleTraductionFrancaise();
    InstalleFiltreTouchesTenues();
    if (const auto message = MessageDeLigne(QApplication::arguments().mid(1)))
        return MontreMessage(*message);

    FrmOutils fenetre;
    if (!fenetre.Charge())
        return fenetre.Refusee() ? 2 : 0;
    QObject::connect(&fenetre, &FrmOutils::Terminee, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    fenetre.show();
    return QApplication::exec();
}
