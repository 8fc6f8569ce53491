// Velarcane: the main program.
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velarcane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Didizi Orvelia"));
    return 0;
}
