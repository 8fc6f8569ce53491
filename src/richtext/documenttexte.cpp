#include "documenttexte.h"

#include "lecteurrtf.h"
#include "windows1252.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string>

QString MessageTexteTronque(qint64 taille)
{
    return QStringLiteral("[Texte trop long pour être affiché en entier : il fait ") +
           QString::number(static_cast<double>(taille) / (1024 * 1024), 'f', 1)
               .replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" Mo ; seuls ses ") + QString::number(kOctetsAffichables / 1024) +
           QStringLiteral(" premiers ko sont montrés.]");
}

void RemplitDocument(QTextDocument &document, QByteArrayView octets, qint64 taille)
{
    // A damaged or foreign text file can make a text of many megabytes:
    // laying all of it out would hold the window for seconds and take
    // hundreds of megabytes, so only its beginning is shown.
    const QByteArray montres =
        QByteArray::fromRawData(octets.data(), std::min<qsizetype>(octets.size(), kOctetsAffichables));
    if (!LitRtf(montres, document)) {
        const std::string texte =
            cp1252::VersUtf8(std::string_view(montres.constData(), static_cast<std::size_t>(montres.size())));
        QString brut = QString::fromStdString(texte);
        brut.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        brut.replace(u'\r', u'\n');
        document.setPlainText(brut);
    }
    if (std::max<qint64>(taille, octets.size()) > kOctetsAffichables) {
        QTextCursor fin(&document);
        fin.movePosition(QTextCursor::End);
        QTextCharFormat gras;
        gras.setFontWeight(QFont::Bold);
        fin.insertBlock();
        fin.insertText(MessageTexteTronque(std::max<qint64>(taille, octets.size())), gras);
    }
}
