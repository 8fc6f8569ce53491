// RTF reader: fills a QTextDocument from the bytes of an RTF file.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// True when the bytes start like an RTF file ("{\rtf", after blanks).
bool EstRtf(const QByteArray &octets);

// Replaces the contents of `document` with the RTF text. Returns false, and
// leaves the document empty, when the bytes are not RTF. Damaged RTF gives
// whatever could be read, never an error.
bool LitRtf(const QByteArray &octets, QTextDocument &document);

// The plain text of a document as the reader sees it: one paragraph (or
// table cell) per line, a line break inside a paragraph as a line end too,
// pictures left out, every line ended by "\n".
QString TexteDocument(const QTextDocument &document);
