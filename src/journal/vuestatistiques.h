// What the cards say over time, drawn by the program itself: the cards drawn
// most, those that come back in the last 30 and 90 days, the card met most in
// each position of the cross and each house of the wheel, and the follow-ups
// by outcome. Every figure leads to the entries it counts.
#pragma once

#include "basejournal.h"

#include <QRectF>
#include <QWidget>

#include <vector>

// One figure of the view: where it lies, what it says, how long its bar is
// (0 to 1; none for a plain line) and which entries it counts.
struct ZoneStatistique {
    QRectF rectangle;
    QString texte;
    double barre = -1;
    int nombre = 0;
    Filtre filtre;
    bool titre = false;
};

// The figures for a view of that width, starting from `filtre` (what the
// journal window shows), top to bottom.
std::vector<ZoneStatistique> DisposeStatistiques(const Statistiques &s, const Filtre &filtre, const QDate &aujourdhui,
                                                 double largeur, double hauteurLigne);

class VueStatistiques : public QWidget {
    Q_OBJECT
public:
    explicit VueStatistiques(QWidget *parent = nullptr);
    void Definit(const Statistiques &s, const Filtre &filtre, const QDate &aujourdhui);
    const std::vector<ZoneStatistique> &Zones() const { return zones_; }
    QSize sizeHint() const override;

signals:
    void FiltreChoisi(const Filtre &filtre);

protected:
    void paintEvent(QPaintEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;

private:
    void Dispose();

    Statistiques statistiques_;
    Filtre filtre_;
    QDate aujourdhui_;
    std::vector<ZoneStatistique> zones_;
};
