// The journal's list: its rows as text and as small pictures of the cards.
#pragma once

#include "entree.h"

#include <QAbstractListModel>
#include <QPixmap>

// The height of the small pictures in the list.
inline constexpr int kHauteurVignette = 28;

// A card's picture of the program folder at a height, kept once made.
QPixmap ImageDeLame(const QString &dossierProgramme, qint16 carte, int hauteur, qreal ratio);

// The entries a search keeps, as the list shows them: a line of text and the
// small pictures of the cards, drawn only for the rows on screen.
class ModeleEntrees : public QAbstractListModel {
    Q_OBJECT
public:
    // The pictures are those of `dossierProgramme`.
    explicit ModeleEntrees(QString dossierProgramme, QObject *parent = nullptr)
        : QAbstractListModel(parent), dossierProgramme_(std::move(dossierProgramme))
    {
    }
    void Definit(QList<ResumeEntree> entrees);
    const QList<ResumeEntree> &Entrees() const { return entrees_; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QString dossierProgramme_;
    QList<ResumeEntree> entrees_;
};
// "10/03/2026 21:05 — Premier Tirage — Tirage en Croix"; "Date inconnue" for
// an entry of unknown date; " — fiche supprimée" when its record was deleted.
QString LigneEntree(const ResumeEntree &entree);
