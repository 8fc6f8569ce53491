/*
 * Builds the rows of the journal list. The model holds every entry id, but it fetches their
 * summaries through the reader function one page of kPage rows at a time, and only when a row of
 * that page is first asked for. data answers the id role straight from the ids. It answers the
 * text roles with LigneEntree, and the decoration role with a strip of card thumbnails from
 * ImageDeLame, whose pictures stay cached for the program's life. Definit supplies the rows and
 * drops every page read before.
 */
#include "modeleentrees.h"

#include "catalogue.h"
#include "fichetirage.h"

#include <QPainter>

#include <cmath>
#include <map>
#include <tuple>

QPixmap ImageDeLame(const QString &dossierProgramme, qint16 carte, int hauteur, qreal ratio)
{
    // The cache is keyed by folder, card, height and ratio, and is never emptied; a failed read is
    // stored as a null pixmap, so it is not tried again.
    static std::map<std::tuple<QString, int, int, int>, QPixmap> faites;
    // The ratio is kept in hundredths and truncated: 1.25 gives 125, so ratios closer than a
    // hundredth share one picture.
    const auto cle = std::make_tuple(dossierProgramme, static_cast<int>(carte), hauteur, static_cast<int>(ratio * 100));
    if (const auto i = faites.find(cle); i != faites.end())
        return i->second;
    QPixmap image;
    if (carte >= 1 && carte <= kNombreLames) {
        qint16 n = carte;
        const QImage lue = LitImageLame(FichierImageLame(dossierProgramme, n), ratio);
        if (!lue.isNull()) {
            image = QPixmap::fromImage(
                lue.scaledToHeight(static_cast<int>(std::lround(hauteur * ratio)), Qt::SmoothTransformation));
            image.setDevicePixelRatio(ratio);
        }
    }
    faites.emplace(cle, image);
    return image;
}

QString LigneEntree(const ResumeEntree &e)
{
    const QString quand =
        e.quand.isValid() ? e.quand.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QStringLiteral("Date inconnue");
    QString ligne = quand + QStringLiteral(" — ") + (e.nom.isEmpty() ? QStringLiteral("(sans nom)") : e.nom) +
                    QStringLiteral(" — ") + LibelleGenre(e.genre);
    if (e.ficheSupprimee)
        ligne += QStringLiteral(" — fiche supprimée");
    return ligne;
}

ModeleEntrees::ModeleEntrees(QString dossierProgramme, Lecteur lecteur, QObject *parent)
    : QAbstractListModel(parent), dossierProgramme_(std::move(dossierProgramme)), lecteur_(std::move(lecteur))
{
}

void ModeleEntrees::Definit(QList<qint64> ids)
{
    beginResetModel();
    ids_ = std::move(ids);
    pages_.clear();
    // Pages are rounded up: 130 ids with kPage 64 give (130 + 63) / 64 = 3 pages, and no ids give
    // none.
    pages_.resize(static_cast<std::size_t>((ids_.size() + kPage - 1) / kPage));
    endResetModel();
}

int ModeleEntrees::Rang(qint64 id) const
{
    return static_cast<int>(ids_.indexOf(id));
}

int ModeleEntrees::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

const ResumeEntree *ModeleEntrees::Ligne(int rang) const
{
    // rang must lie within 0..rowCount()-1; data checks this before calling.
    auto &page = pages_[static_cast<std::size_t>(rang / kPage)];
    if (page.empty()) {
        // The whole page at once: the rows around it come on screen together.
        const qsizetype debut = rang / kPage * kPage;
        // The last page may be short: with 130 ids, row 129 gives debut 128 and a span of min(64,
        // 2) = 2 ids.
        const auto ids = std::span(ids_).subspan(
            static_cast<std::size_t>(debut), static_cast<std::size_t>(std::min<qsizetype>(kPage, ids_.size() - debut)));
        const QList<ResumeEntree> lues = lecteur_ ? lecteur_(ids) : QList<ResumeEntree>();
        page.resize(ids.size());
        // An entry deleted since the search stays a row with no line.
        qsizetype j = 0;
        // The walk expects the reader's results in the order of the ids; an id missing from them
        // keeps a default entry with id 0. The page is now non-empty, so it is never read again,
        // even if the reader returned nothing.
        for (std::size_t i = 0; i < ids.size() && j < lues.size(); ++i)
            if (lues[j].id == ids[i])
                page[i] = lues[j++];
    }
    const ResumeEntree &e = page[static_cast<std::size_t>(rang % kPage)];
    // A slot left at id 0 means no line was read for that row.
    return e.id ? &e : nullptr;
}

QVariant ModeleEntrees::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= ids_.size())
        return {};
    // The id role needs no page to be read.
    if (role == Qt::UserRole)
        return ids_[index.row()];
    const ResumeEntree *ligne = Ligne(index.row());
    if (!ligne)
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Entrée supprimée")) : QVariant();
    const ResumeEntree &e = *ligne;
    switch (role) {
    case Qt::DisplayRole: return LigneEntree(e);
    case Qt::AccessibleTextRole: return QString(LigneEntree(e) + QStringLiteral(" : ") + NomsDesCartes(e.cartes));
    case Qt::DecorationRole: {
        // The small pictures side by side, made when the row comes on screen.
        const qreal ratio = 1;
        // Each thumbnail is half as wide as it is tall, with a 1-pixel gap: 5 cards make a strip 5
        // × 15 + 1 = 76 pixels wide.
        const int largeur = kHauteurVignette / 2;
        QPixmap bande(static_cast<int>(e.cartes.size()) * (largeur + 1) + 1, kHauteurVignette);
        bande.fill(Qt::transparent);
        QPainter p(&bande);
        int x = 0;
        for (const qint16 c : e.cartes) {
            const QPixmap image = ImageDeLame(dossierProgramme_, c, kHauteurVignette, ratio);
            if (!image.isNull())
                p.drawPixmap(QRect(x, 0, largeur, kHauteurVignette), image);
            else
                p.drawRect(x, 0, largeur - 1, kHauteurVignette - 1);
            x += largeur + 1;
        }
        return bande;
    }
    default: return {};
    }
}
