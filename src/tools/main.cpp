// Velutil: the tools program installed beside Velarcane.
#include "frmoutils.h"
#include "outils.h"
#include "traduction.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // No display name: the platform would add it to the window's caption.
    QApplication::setApplicationName(QStringLiteral("Velutil"));
    InstalleTraductionFrancaise();
    if (const auto message = MessageDeLigne(QApplication::arguments().mid(1)))
        return MontreMessage(*message);

    FrmOutils fenetre;
    if (!fenetre.Charge())
        return 0;
    QObject::connect(&fenetre, &FrmOutils::Terminee, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    fenetre.show();
    return QApplication::exec();
}
