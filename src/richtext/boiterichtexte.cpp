#include "boiterichtexte.h"

#include "ecrivainrtf.h"
#include "remplacementfichier.h"
#include "rendupage.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

BoiteRichTexte::BoiteRichTexte(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    // The boxes show texts to read, print and export: Tab goes on to the
    // next control instead of typing into what gets printed.
    setTabChangesFocus(true);
}

namespace {

// No layout while the text is put in: the document is laid out once it is
// whole, and then only as far as the window shows (the rest in short steps
// when the program is idle, or as soon as something asks for it).
class MiseEnPageDifferee {
public:
    explicit MiseEnPageDifferee(QTextDocument &document) : document_(document), page_(document.pageSize())
    {
        document_.setPageSize(QSizeF(0, 0));
    }
    ~MiseEnPageDifferee() { document_.setPageSize(page_); }
    MiseEnPageDifferee(const MiseEnPageDifferee &) = delete;
    MiseEnPageDifferee &operator=(const MiseEnPageDifferee &) = delete;

private:
    QTextDocument &document_;
    QSizeF page_;
};

}  // namespace

bool BoiteRichTexte::ChargeFichier(const QString &chemin, qint64 tailleEntiere)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return false;
    const qint64 taille = std::max(fichier.size(), tailleEntiere);
    const QByteArray octets = fichier.read(kOctetsAffichables);
    if (fichier.error() != QFileDevice::NoError)
        return false;
    ChargeOctets(octets, taille);
    return true;
}

void BoiteRichTexte::ChargeOctets(QByteArrayView octets, qint64 taille)
{
    if (taille < octets.size())
        taille = octets.size();
    octets.truncate(std::min<qsizetype>(octets.size(), kOctetsAffichables));
    {
        const MiseEnPageDifferee differee(*document());
        RemplitDocument(*document(), octets, taille);
        // A new text is read from its beginning. Moved while nothing is laid
        // out: the cursor comes back from the end of the text, and repainting
        // where it was would lay out the whole text.
        moveCursor(QTextCursor::Start);
    }
    ensureCursorVisible();
}

std::unique_ptr<QTextDocument> BoiteRichTexte::DocumentHorsEcran(QByteArrayView octets, qint64 taille) const
{
    const QTextDocument &modele = *document();
    auto texte = std::make_unique<QTextDocument>();
    texte->setDefaultFont(modele.defaultFont());
    texte->setDefaultTextOption(modele.defaultTextOption());
    texte->setDefaultStyleSheet(modele.defaultStyleSheet());
    texte->setDocumentMargin(modele.documentMargin());
    texte->setIndentWidth(modele.indentWidth());
    texte->setUseDesignMetrics(modele.useDesignMetrics());
    RemplitDocument(*texte, octets, taille);
    return texte;
}

ResultatEcriture BoiteRichTexte::EnregistreFichier(const QString &chemin) const
{
    return RemplaceFichier(chemin, EcritRtf(*document()));
}

int BoiteRichTexte::LongueurTexte() const
{
    return ::LongueurTexte(*document());
}

int BoiteRichTexte::RendPage(QPainter &painter, const QRectF &rectangle, int premierCaractere, qreal *basUtilise) const
{
    return ::RendPage(*document(), painter, rectangle, premierCaractere, basUtilise);
}
