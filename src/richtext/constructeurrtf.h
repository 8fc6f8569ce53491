// Builds a QTextDocument from the tokens of RTF bytes: groups and their
// state, font and colour tables, paragraphs, tables and pictures.
#pragma once

#include <QByteArrayView>

class QTextDocument;

namespace rtf {

// Replaces the contents of `document` with what the bytes, from "{\rtf" on,
// say. Never fails: damaged RTF gives whatever could be read.
void ConstruitDocument(QByteArrayView octets, QTextDocument &document);

}  // namespace rtf
