// A text file's bytes made into a document, as the rich-text boxes show
// them: RTF, else plain text, and never more than a box can lay out quickly.
#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

// What a box shows of a file at most; beyond, the text is cut and says so.
// Above the longest text the program shows (an interpretation of the three
// themes, a part of Tar04Txt.Rtf's 310 kB), and small enough to be laid
// out well within a second.
inline constexpr qint64 kOctetsAffichables = 512 << 10;
// The line that ends a cut text: the file's size and what is shown of it.
QString MessageTexteTronque(qint64 taille);

// Replaces the contents of `document` with the first kOctetsAffichables of
// `octets`: RTF, or plain text (Windows-1252) when they are not RTF.
// `taille` is the size of the whole text that `octets` begin; beyond
// kOctetsAffichables a bold line ends the document, saying it is cut.
void RemplitDocument(QTextDocument &document, QByteArrayView octets, qint64 taille);
