/*
 * Converts between Qt strings and Windows-1252 bytes through the cp1252 routines, one UTF-16 unit
 * per byte on reading. NomEnregistrable sends a name there and back, so the name the user sees
 * already has "?" where the file could not hold a character.
 */
#include "texte1252.h"

#include "windows1252.h"

#include <string_view>

QString DepuisWindows1252(QByteArrayView octets)
{
    // Filled in place: a file of 10,000 records is decoded within a frame.
    QString texte(octets.size(), Qt::Uninitialized);
    cp1252::VersUtf16(std::string_view(octets.data(), static_cast<std::size_t>(octets.size())),
                      reinterpret_cast<char16_t *>(texte.data()));
    return texte;
}

QByteArray VersWindows1252(const QString &texte, bool *perte)
{
    QByteArray octets(texte.size(), Qt::Uninitialized);
    const QStringView vue(texte);
    const std::size_t ecrits = cp1252::DepuisUtf16(
        std::u16string_view(vue.utf16(), static_cast<std::size_t>(vue.size())), octets.data(), '?', perte);
    // Cut to the count of bytes DepuisUtf16 reports as written.
    octets.truncate(static_cast<qsizetype>(ecrits));
    return octets;
}

QString NomEnregistrable(const QString &nom, bool *remplace)
{
    bool perte = false;
    const QString r = DepuisWindows1252(VersWindows1252(nom, &perte));
    if (remplace)
        *remplace = perte;
    return r;
}
