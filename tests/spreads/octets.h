// Bytes on disk for the spread tests: whole files, records of the spread
// file as they are stored, and what a command prints.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include "sorties.h"

// The record of a spread: name on 50 bytes, tokens, spaces up to 128.
inline QByteArray Octets(const char *nom, const char *jetons)
{
    return QByteArray(QByteArray(nom).leftJustified(50, ' ') + jetons).leftJustified(128, ' ');
}

inline bool Remplace(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}
