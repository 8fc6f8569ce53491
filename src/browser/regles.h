// The browser's small rules that need no window.
#pragma once

#include <QString>

// The start card drawn from the system's tick count: 1 to 22, also when the
// count has wrapped and reads negative.
qint16 CarteDuCompteur(qint32 compteurMillisecondes);

// The card after the one whose number a tag holds (empty text is 0): 1 after
// 22, and 1 for anything that is not a card number below 22.
qint16 CarteApres(const QString &tag);

// Whether the answer of the system to opening the manual means that no PDF
// reader is usable (the reader's registered path tells the rest).
bool LecteurPdfAbsent(int reponseSysteme, const QString &cheminLecteur);

// The message shown then.
QString MessageLecteurPdfAbsent();

// The program's version as the windows show it.
QString VersionComplete();  // "2.5.1"
QString VersionCourte();    // "2.5"

// What "velarcane --help" prints: every argument the program reads.
QString UsageVelarcane();
