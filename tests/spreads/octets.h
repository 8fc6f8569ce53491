// Bytes on disk for the spread tests: whole files, records of the spread
// file as they are stored, and what a command prints.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

inline QByteArray ContenuDe(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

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

inline QString SortieDe(const QString &programme, const QStringList &arguments)
{
    QProcess p;
    p.start(programme, arguments);
    return p.waitForFinished(60000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}
