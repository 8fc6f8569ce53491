// Rep.Dat in the documents folder: the folder the file window was last in.
#pragma once

#include "remplacementfichier.h"

#include <QString>

// The folder the file window starts in: the line Rep.Dat holds in the
// documents folder when it names a folder that exists, else the documents
// folder. Always ends with "/".
QString DossierMemorise(const QString &dossierDocuments);
// Remembers the folder in Rep.Dat of the documents folder. A folder that
// Windows-1252 cannot write is not remembered (EILSEQ), rather than stored
// wrong.
ResultatEcriture MemoriseDossier(const QString &dossierDocuments, const QString &dossier);
