#include "traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstalleTraductionFrancaise()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    static QTranslator traduction;
    if (!traduction.isEmpty())
        return true;
    if (!traduction.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&traduction);
}
