// Velutil: the tools program installed beside Velarcane.
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velutil"));
    return 0;
}
