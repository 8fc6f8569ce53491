// RTF writer: a QTextDocument as an RTF file in Windows-1252.
#pragma once

#include <QByteArray>

class QTextDocument;

// Fonts, sizes, colours, bold, italic, underline, strike-out, exponents,
// alignment, indents, spacing, tab stops, page breaks, simple tables and
// pictures (as PNG). Characters that Windows-1252 cannot hold are written as
// \uN with "?" for readers that do not know \u.
QByteArray EcritRtf(const QTextDocument &document);
