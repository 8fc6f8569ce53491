// What Velutil's tests write: scripts and files in scratch folders.
#pragma once

#include "plateformeessai.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A file with the given text; executable when asked.
inline bool EcritFichier(const QString &chemin, const QByteArray &texte, bool executable = false)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(texte) != texte.size())
        return false;
    f.close();
    auto droits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        droits |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return f.setPermissions(droits);
}

inline const QByteArray kScript = QByteArrayLiteral("#!/bin/sh\nexit 0\n");
