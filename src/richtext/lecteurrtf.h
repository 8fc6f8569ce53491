// RTF reader: fills a QTextDocument from the bytes of an RTF file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

// Block property of the empty paragraph that the layout needs before a table
// opening the document: it is no paragraph of the author's, so the plain text
// and the writer leave it out.
constexpr int kProprieteBlocDeStructure = QTextFormat::UserProperty + 0x5201;
// Block property of a paragraph that stays on the page of the one after it
// (a heading): RTF's \keepn. On a table's format: the table is kept whole.
constexpr int kProprieteGardeAvecSuivant = QTextFormat::UserProperty + 0x5202;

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
