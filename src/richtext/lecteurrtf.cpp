/*
 * Recognises RTF bytes, loads them into a QTextDocument, and turns a document back into plain
 * lines. EstRtf and LitRtf both use DebutRtf to find where "{\rtf" begins. LitRtf passes the bytes
 * from that point to rtf::ConstruitDocument with undo turned off, then restores the document's own
 * undo setting. TexteDocument walks the blocks in order and drops the empty structural blocks
 * flagged with kProprieteBlocDeStructure.
 */
#include "lecteurrtf.h"

#include "constructeurrtf.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// Where "{\rtf" starts, after a UTF-8 byte-order mark and blanks; -1 when the
// bytes do not start like RTF.
qsizetype DebutRtf(const QByteArray &octets)
{
    qsizetype i = 0;
    if (octets.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < octets.size() && (octets[i] == ' ' || octets[i] == '\t' || octets[i] == '\r' || octets[i] == '\n'))
        ++i;
    // Example: a byte-order mark followed by "\r\n{\rtf1" gives 5. Bytes that are only blanks
    // slice to an empty view and give -1.
    return QByteArrayView(octets).sliced(i).startsWith("{\\rtf") ? i : -1;
}

}  // namespace

bool EstRtf(const QByteArray &octets)
{
    return DebutRtf(octets) >= 0;
}

bool LitRtf(const QByteArray &octets, QTextDocument &document)
{
    const qsizetype debut = DebutRtf(octets);
    if (debut < 0) {
        document.clear();
        return false;
    }
    const bool annulation = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    rtf::ConstruitDocument(QByteArrayView(octets).sliced(debut), document);
    document.setUndoRedoEnabled(annulation);
    return true;
}

QString TexteDocument(const QTextDocument &document)
{
    QString texte;
    texte.reserve(document.characterCount());
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        if (bloc.length() == 1 && bloc.blockFormat().boolProperty(kProprieteBlocDeStructure))
            continue;
        const QString ligne = bloc.text();
        for (const QChar c : ligne) {
            if (c == QChar::LineSeparator)
                texte += u'\n';
            else if (c != QChar::ObjectReplacementCharacter)
                texte += c;
        }
        texte += u'\n';
    }
    return texte;
}
