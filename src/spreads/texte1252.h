// Qt strings to and from the Windows-1252 bytes of the saved files, one
// character per byte both ways, through the code page of src/text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252 at the edge of the file: one character per byte both ways.
// A character the code page cannot hold becomes "?" and sets `perte`.
QString DepuisWindows1252(QByteArrayView octets);
QByteArray VersWindows1252(const QString &texte, bool *perte = nullptr);
// A name the user typed, as the file can hold it ("?" for what it cannot).
QString NomEnregistrable(const QString &nom, bool *remplace = nullptr);
