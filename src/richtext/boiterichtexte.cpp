#include "boiterichtexte.h"

#include "ecrivainrtf.h"
#include "lecteurrtf.h"
#include "remplacementfichier.h"
#include "rendupage.h"
#include "windows1252.h"

#include <QFile>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

BoiteRichTexte::BoiteRichTexte(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
}

bool BoiteRichTexte::ChargeFichier(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return false;
    const qint64 taille = fichier.size();
    // A damaged or foreign text file can make a section of many megabytes:
    // laying all of it out would hold the window for seconds and take
    // hundreds of megabytes, so only its beginning is shown.
    const QByteArray octets = fichier.read(kOctetsAffichables);
    if (fichier.error() != QFileDevice::NoError)
        return false;
    if (!LitRtf(octets, *document())) {
        const std::string texte =
            cp1252::VersUtf8(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
        QString brut = QString::fromStdString(texte);
        brut.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        brut.replace(u'\r', u'\n');
        setPlainText(brut);
    }
    if (taille > kOctetsAffichables) {
        QTextCursor fin(document());
        fin.movePosition(QTextCursor::End);
        QTextCharFormat gras;
        gras.setFontWeight(QFont::Bold);
        fin.insertBlock();
        fin.insertText(MessageTexteTronque(taille), gras);
    }
    // A new text is read from its beginning.
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    return true;
}

QString MessageTexteTronque(qint64 taille)
{
    return QStringLiteral("[Texte trop long pour être affiché en entier : il fait ") +
           QString::number(static_cast<double>(taille) / (1024 * 1024), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" Mo ; seuls ses ") + QString::number(kOctetsAffichables / 1024) +
           QStringLiteral(" premiers ko sont montrés.]");
}

bool BoiteRichTexte::EnregistreFichier(const QString &chemin) const
{
    return static_cast<bool>(RemplaceFichier(chemin, EcritRtf(*document())));
}

int BoiteRichTexte::LongueurTexte() const
{
    return ::LongueurTexte(*document());
}

int BoiteRichTexte::RendPage(QPainter &painter, const QRectF &rectangle, int premierCaractere, qreal *basUtilise) const
{
    return ::RendPage(*document(), painter, rectangle, premierCaractere, basUtilise);
}
