// The journal's list: its rows as text and as small pictures of the cards.
#pragma once

#include "entree.h"

#include <QAbstractListModel>
#include <QPixmap>

#include <functional>
#include <span>
#include <vector>

// The height of the small pictures in the list.
inline constexpr int kHauteurVignette = 28;

// A card's picture of the program folder at a height, kept once made.
QPixmap ImageDeLame(const QString &dossierProgramme, qint16 carte, int hauteur, qreal ratio);

// The entries a search keeps, as the list shows them: a line of text and the
// small pictures of the cards. The list knows all its rows by their ids, but
// reads their lines a page at a time, when a row of the page is first shown:
// 10,000 entries open as fast as 50.
class ModeleEntrees : public QAbstractListModel {
    Q_OBJECT
public:
    // Reads the lines of the entries whose ids it is given, in that order.
    using Lecteur = std::function<QList<ResumeEntree>(std::span<const qint64>)>;
    static constexpr int kPage = 64;

    // The pictures are those of `dossierProgramme`.
    ModeleEntrees(QString dossierProgramme, Lecteur lecteur, QObject *parent = nullptr);
    void Definit(QList<qint64> ids);
    const QList<qint64> &Ids() const { return ids_; }
    // The row of the entry, or -1.
    int Rang(qint64 id) const;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const ResumeEntree *Ligne(int rang) const;

    QString dossierProgramme_;
    Lecteur lecteur_;
    QList<qint64> ids_;
    // One per page of rows; empty until a row of it is shown.
    mutable std::vector<std::vector<ResumeEntree>> pages_;
};
// "10/03/2026 21:05 — Premier Tirage — Tirage en Croix"; "Date inconnue" for
// an entry of unknown date; " — fiche supprimée" when its record was deleted.
QString LigneEntree(const ResumeEntree &entree);
