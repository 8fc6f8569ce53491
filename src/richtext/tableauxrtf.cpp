// Paragraphs and tables: where the cursor goes when a paragraph, a cell or
// a row ends, and the Qt table each run of RTF rows becomes.
#include "compteurrangees.h"
#include "constructeurdocument.h"
#include "jetonsrtf.h"
#include "lecteurrtf.h"

#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace rtf::lecture {

void ConstructeurDocument::SautDePage()
{
    EcritTexte();
    if (blocEnAttente_) {
        sautEnAttente_ = true;
    } else if (!BlocCourantVide()) {
        FinParagraphe(true);
        sautEnAttente_ = true;
    } else {
        blocSautAvant_ = true;
    }
    sautDeSection_ = false;
}

void ConstructeurDocument::AssureParagraphe()
{
    bool nouveau = false;
    if (g_.para.dansTableau) {
        if (!tableau_) {
            // The table ends the paragraph the cursor is in, whether that
            // paragraph is finished or not.
            if (!blocEnAttente_ && BlocCourantVide() && curseur_.block() == document_.begin()) {
                QTextBlockFormat structure;
                structure.setProperty(kProprieteBlocDeStructure, true);
                curseur_.setBlockFormat(structure);
            }
            const int colonnes = std::max<int>(1, static_cast<int>(cellx_.size()));
            rangees_ = RangeesAVenir();
            tableau_ = curseur_.insertTable(rangees_, colonnes, FormatTableau());
            ligne_ = colonne_ = 0;
            celluleSuivante_ = ligneSuivante_ = false;
            blocEnAttente_ = false;
            nouveau = true;
        } else if (ligneSuivante_) {
            if (ligne_ + 1 >= rangees_) {
                // Fewer than counted: never less than a quarter more, so
                // that a count that keeps failing still grows the table in
                // few steps.
                const int plus = std::max(RangeesAVenir(), std::max(rangees_ / 4, 1));
                tableau_->appendRows(plus);
                rangees_ += plus;
            }
            ++ligne_;
            colonne_ = 0;
            if (static_cast<int>(cellx_.size()) > tableau_->columns())
                tableau_->appendColumns(static_cast<int>(cellx_.size()) - tableau_->columns());
            curseur_ = tableau_->cellAt(ligne_, 0).firstCursorPosition();
            ligneSuivante_ = celluleSuivante_ = blocEnAttente_ = false;
            nouveau = true;
        } else if (celluleSuivante_) {
            if (colonne_ + 1 < tableau_->columns() || tableau_->columns() < kColonnesMax) {
                ++colonne_;
                if (colonne_ >= tableau_->columns())
                    tableau_->appendColumns(1);
                curseur_ = tableau_->cellAt(ligne_, colonne_).firstCursorPosition();
            } else {
                // too many cells: the rest of the row shares the last one
                NouveauBloc();
            }
            celluleSuivante_ = blocEnAttente_ = false;
            nouveau = true;
        } else if (blocEnAttente_) {
            blocEnAttente_ = false;
            NouveauBloc();
        }
    } else {
        if (tableau_) {
            FermeTableau();
            nouveau = true;
        } else if (blocEnAttente_) {
            blocEnAttente_ = false;
            NouveauBloc();
        }
    }
    if (nouveau)
        formatPose_.reset();
    if (nouveau && sautEnAttente_) {
        blocSautAvant_ = true;
        sautEnAttente_ = false;
        sautDeSection_ = false;
    }
}

// A paragraph of the usual kind: its properties are known when it opens, and
// are set again at its end only when they changed in between.
void ConstructeurDocument::NouveauBloc()
{
    if (sautEnAttente_) {
        blocSautAvant_ = true;
        sautEnAttente_ = false;
        sautDeSection_ = false;
    }
    curseur_.insertBlock(FormatBloc(g_.para, blocSautAvant_), FormatCaractere(g_.car));
    formatPose_ = FormatPose{g_.para, g_.car, blocSautAvant_};
}

int ConstructeurDocument::RangeesAVenir() const
{
    if (!position_)
        return 1;
    std::vector<CompteurRangees::Etat> pile;
    pile.reserve(pile_.size());
    for (const Groupe &g : pile_)
        pile.push_back({g.para.dansTableau, g.destination == Destination::Texte, g.car.cache});
    CompteurRangees compteur(std::move(pile), {true, g_.destination == Destination::Texte, g_.car.cache});
    const char *fin = rtf_.constData() + rtf_.size();
    rtf::DecoupeRtf(QByteArrayView(position_, fin - position_), compteur);
    return std::min(compteur.Rangees(), kRangeesMax);
}

void ConstructeurDocument::RetireRangeesEnTrop()
{
    if (ligne_ + 1 < rangees_)
        tableau_->removeRows(ligne_ + 1, rangees_ - ligne_ - 1);
    rangees_ = ligne_ + 1;
}

void ConstructeurDocument::FermeTableau()
{
    RetireRangeesEnTrop();
    curseur_ = tableau_->lastCursorPosition();
    curseur_.movePosition(QTextCursor::NextBlock);
    tableau_ = nullptr;
    blocEnAttente_ = false;
    celluleSuivante_ = ligneSuivante_ = false;
}

void ConstructeurDocument::FinParagraphe(bool nouveauBloc)
{
    VideOctets();
    EcritTexte();
    AssureParagraphe();
    if (!formatPose_ || !(formatPose_->para == g_.para) || formatPose_->saut != blocSautAvant_)
        curseur_.setBlockFormat(FormatBloc(g_.para, blocSautAvant_));
    if (!formatPose_ || !(formatPose_->car == g_.car))
        curseur_.setBlockCharFormat(FormatCaractere(g_.car));
    formatPose_.reset();
    blocSautAvant_ = false;
    alternativeVue_ = false;
    if (nouveauBloc)
        blocEnAttente_ = true;
}

void ConstructeurDocument::FinCellule()
{
    // A cell outside any table row reads as a paragraph of its own.
    const bool dansTableau = g_.para.dansTableau;
    g_.para.dansTableau = true;
    FinParagraphe(false);
    g_.para.dansTableau = dansTableau;
    celluleSuivante_ = true;
}

void ConstructeurDocument::FinLigne()
{
    VideOctets();
    EcritTexte();
    if (tableau_) {
        ligneSuivante_ = true;
        celluleSuivante_ = false;
        blocEnAttente_ = false;
    }
}

void ConstructeurDocument::MotTableau(Mot mot, int n)
{
    switch (mot) {
    case Mot::Trowd:
        cellx_.clear();
        trgaph_ = 0;
        trleft_ = 0;
        bordures_ = false;
        alignementTableau_ = Qt::AlignLeft;
        break;
    case Mot::Cellx:
        if (static_cast<int>(cellx_.size()) < kColonnesMax)
            cellx_.push_back(Borne(n, -31680, 31680));
        break;
    case Mot::Trgaph: trgaph_ = Borne(n, 0, 1440); break;
    case Mot::Trleft: trleft_ = Borne(n, -31680, 31680); break;
    case Mot::Trqc: alignementTableau_ = Qt::AlignHCenter; break;
    case Mot::Trqr: alignementTableau_ = Qt::AlignRight; break;
    case Mot::Clbrdr: bordures_ = true; break;
    default: break;
    }
}

}  // namespace rtf::lecture
