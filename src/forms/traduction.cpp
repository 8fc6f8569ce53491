#include "traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstalleTraductionFrancaise()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    static QTranslator traduction;
    static QTranslator complements;
    if (!traduction.isEmpty())
        return true;
    const bool qt = traduction.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                    QCoreApplication::installTranslator(&traduction);
    // The program's own, after Qt's: they hold only what Qt's catalogue
    // leaves in English (the print dialog's options, its printer properties).
    if (complements.isEmpty() && complements.load(QStringLiteral(":/traductions/velarcane_qt_fr.qm")))
        QCoreApplication::installTranslator(&complements);
    return qt;
}
