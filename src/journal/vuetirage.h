// An entry's cards drawn as they were laid.
#pragma once

#include "entree.h"

#include <QWidget>

#include <utility>
#include <vector>

// The cards of an entry as they were laid: the cross with its synthesis card
// in the middle, the wheel's twelve houses, the card of the day alone. A
// click on a card says which.
class VueTirage : public QWidget {
    Q_OBJECT
public:
    // The pictures are those of `dossierProgramme`.
    explicit VueTirage(QString dossierProgramme, QWidget *parent = nullptr);
    void Definit(GenreEntree genre, const std::vector<qint16> &cartes);
    // Where each card lies for the widget's present size (empty slots left out).
    std::vector<std::pair<qint16, QRectF>> Places() const;
    QSize sizeHint() const override { return {420, 300}; }

signals:
    void LameCliquee(qint16 carte);

protected:
    void paintEvent(QPaintEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;

private:
    QString dossierProgramme_;
    GenreEntree genre_ = GenreEntree::Croix;
    std::vector<qint16> cartes_;
};
