// Shared by the rich-text tests: the Qt application, the corpus, and the
// comparison of texts with LibreOffice's.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QTextDocument;

QString CheminCorpus(const QString &nom);
QStringList FichiersCorpus();  // the *.rtf of the corpus, by name
QByteArray LitOctets(const QString &chemin);

// A document read from RTF bytes; fails the test when they are not RTF.
std::unique_ptr<QTextDocument> Lis(const QByteArray &rtf);
// "{\rtf1\ansi " + corps + "}"
QByteArray Rtf(const QByteArray &corps);

// LibreOffice's text export: byte-order mark dropped, line ends made "\n".
QString TexteLibreOffice(const QByteArray &octets);
// List labels are left out of the comparison: LibreOffice's text export
// computes them again from its own numbering (indent spaces, "◦" at the
// second level, numbers that AbiWord does not write), while the reader shows
// the label as the file writes it.
QString SansEtiquettesDeListe(const QString &texte);
