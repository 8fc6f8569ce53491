#include "modeleentrees.h"

#include "catalogue.h"
#include "fichetirage.h"

#include <QPainter>

#include <cmath>
#include <map>
#include <tuple>

QPixmap ImageDeLame(const QString &dossierProgramme, qint16 carte, int hauteur, qreal ratio)
{
    static std::map<std::tuple<QString, int, int, int>, QPixmap> faites;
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

void ModeleEntrees::Definit(QList<ResumeEntree> entrees)
{
    beginResetModel();
    entrees_ = std::move(entrees);
    endResetModel();
}

int ModeleEntrees::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entrees_.size());
}

QVariant ModeleEntrees::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= entrees_.size())
        return {};
    const ResumeEntree &e = entrees_[index.row()];
    switch (role) {
    case Qt::DisplayRole: return LigneEntree(e);
    case Qt::AccessibleTextRole: return QString(LigneEntree(e) + QStringLiteral(" : ") + NomsDesCartes(e.cartes));
    case Qt::DecorationRole: {
        // The small pictures side by side, made when the row comes on screen.
        const qreal ratio = 1;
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
    case Qt::UserRole: return e.id;
    default: return {};
    }
}
