#include "boiterichtexte.h"

#include "ecrivainrtf.h"
#include "lecteurrtf.h"
#include "remplacementfichier.h"
#include "rendupage.h"
#include "windows1252.h"

#include <QFile>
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
    const QByteArray octets = fichier.readAll();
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
    // A new text is read from its beginning.
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    return true;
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
