#include "listefiches.h"

#include "fichetirage.h"
#include "texte1252.h"

#include <algorithm>

DelegueALaLargeur::DelegueALaLargeur(QAbstractItemView *liste) : QStyledItemDelegate(liste), liste_(liste)
{
}

QSize DelegueALaLargeur::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize taille = QStyledItemDelegate::sizeHint(option, index);
    taille.setWidth(std::min(taille.width(), liste_->viewport()->width()));
    return taille;
}

ListeFiches::ListeFiches(QWidget *parent) : QListView(parent), modele_(new ModeleFiches(this))
{
    setModel(modele_);
    setItemDelegate(new DelegueALaLargeur(this));
    // Every row is one line: measuring one is enough, where measuring each
    // would read the whole file. A row longer than the list ends in "…";
    // its tooltip and a screen reader give it whole.
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int ListeFiches::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListeFiches::setCurrentRow(int rang)
{
    setCurrentIndex(modele_->index(rang));
}

QString ListeFiches::Texte(int rang) const
{
    return modele_->data(modele_->index(rang)).toString();
}

void ModeleFiches::Definit(QByteArray octets)
{
    beginResetModel();
    octets.truncate(NombreDeFiches(octets) * kLongueurFiche);
    octets_ = std::move(octets);
    endResetModel();
}

void ModeleFiches::Retire(int rang)
{
    if (rang < 0 || rang >= rowCount())
        return;
    beginRemoveRows({}, rang, rang);
    octets_.remove(static_cast<qsizetype>(rang) * kLongueurFiche, kLongueurFiche);
    endRemoveRows();
}

QString ModeleFiches::Fiche(int rang) const
{
    if (rang < 0 || rang >= rowCount())
        return {};
    return DepuisWindows1252(
        QByteArrayView(octets_).sliced(static_cast<qsizetype>(rang) * kLongueurFiche, kLongueurFiche));
}

int ModeleFiches::rowCount(const QModelIndex &parent) const
{
    // A view holds row numbers as int: a file of more records shows the first ones.
    return parent.isValid() ? 0 : static_cast<int>(std::min<qsizetype>(NombreDeFiches(octets_), INT_MAX));
}

QVariant ModeleFiches::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return FicheLisible(Fiche(index.row()));
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: return FicheDetaillee(Fiche(index.row()));
    case Qt::UserRole: return Fiche(index.row());
    default: return {};
    }
}
