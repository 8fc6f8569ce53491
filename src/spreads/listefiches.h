// The file window's list of records. The file's bytes are the model: a row
// is decoded only when the view asks for it, so that a list of a million
// records takes little more memory than the file itself (a list item per
// record, holding its text twice, took eight times the file).
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QListView>
#include <QStyledItemDelegate>

// Rows never wider than their list: a long one is shortened with "…" (where
// the list's elide mode says) instead of running out of sight.
class DelegueALaLargeur : public QStyledItemDelegate {
public:
    explicit DelegueALaLargeur(QAbstractItemView *liste);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QAbstractItemView *liste_;
};

class ModeleFiches : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows the whole records of `octets` (a partial record at the end is left out).
    void Definit(QByteArray octets);
    // Takes out the row `rang` (from 0) and its bytes.
    void Retire(int rang);
    // The records shown, as stored.
    const QByteArray &Octets() const { return octets_; }
    // Record `rang` as text (128 characters).
    QString Fiche(int rang) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    // The display role shows the record's name and cards (FicheLisible), the
    // tooltip and a screen reader the cards' names too (FicheDetaillee);
    // Qt::UserRole holds the record itself, which Ok hands over and deletion
    // looks for.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QByteArray octets_;
};

class ListeFiches : public QListView {
    Q_OBJECT
public:
    explicit ListeFiches(QWidget *parent = nullptr);

    ModeleFiches *Modele() const { return modele_; }
    int count() const { return modele_->rowCount(); }
    // The current row, -1 when none.
    int currentRow() const;
    void setCurrentRow(int rang);
    // Row `rang` as the list shows it.
    QString Texte(int rang) const;

private:
    ModeleFiches *modele_;
};
