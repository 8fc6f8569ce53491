// How many rows an RTF table will have, read ahead of the builder.
// Internal to the reader.
#pragma once

#include "motsrtf.h"

#include <QtGlobal>

#include <utility>
#include <vector>

namespace rtf::lecture {

// How many rows a table will have, from a token inside it on: the reader's
// rules for rows, paragraphs and destinations, without building anything.
// Qt rebuilds a table's grid after each row it appends, so a table made one
// row at a time costs the square of its rows; made at its size at once, it
// costs its rows. Only an estimate: the reader still makes what the bytes
// say, adding or removing the rows the count got wrong.
class CompteurRangees {
public:
    struct Etat {
        bool tableau = true;
        bool texte = true;
        bool cache = false;
    };

    CompteurRangees(std::vector<Etat> pile, Etat etat) : pile_(std::move(pile)), etat_(etat) {}

    bool Fini() const { return fini_; }
    int Rangees() const { return rangees_; }

    void Ouvre()
    {
        etoile_ = false;
        pile_.push_back(etat_);
    }
    void Ferme()
    {
        etoile_ = false;
        if (pile_.empty()) {
            fini_ = true;
            return;
        }
        etat_ = pile_.back();
        pile_.pop_back();
    }
    void MotLu(Mot mot, bool avecParametre, int n)
    {
        if (!etat_.texte)
            return;
        if (etoile_) {
            etoile_ = false;
            if (!LuApresEtoile(mot)) {
                etat_.texte = false;
                return;
            }
        }
        const bool active = !avecParametre || n != 0;
        switch (mot) {
        case Mot::Fonttbl:
        case Mot::Colortbl:
        case Mot::Fldinst:
        case Mot::Ignorer:
        case Mot::Upr: etat_.texte = false; break;
        case Mot::Pict:
            Contenu(etat_.tableau);
            etat_.texte = false;
            break;
        case Mot::Pard: etat_.tableau = false; break;
        case Mot::Intbl: etat_.tableau = active; break;
        case Mot::Plain: etat_.cache = false; break;
        case Mot::V: etat_.cache = active; break;
        case Mot::Row: attente_ = true; break;
        case Mot::Cell: Contenu(true); break;
        case Mot::Par:
        case Mot::Sect:
        case Mot::Page:
        case Mot::Nestcell:
        case Mot::Nestrow: Contenu(etat_.tableau); break;
        case Mot::U:
        case Mot::Line:
        case Mot::Tab:
        case Mot::Emdash:
        case Mot::Endash:
        case Mot::Bullet:
        case Mot::Lquote:
        case Mot::Rquote:
        case Mot::Ldblquote:
        case Mot::Rdblquote:
        case Mot::Emspace:
        case Mot::Enspace:
        case Mot::Qmspace:
        case Mot::Zwj:
        case Mot::Zwnj:
        case Mot::Ltrmark:
        case Mot::Rtlmark:
        case Mot::Chftn: Texte(); break;
        default: break;
        }
    }
    void Symbole(unsigned char c)
    {
        if (c == '*')
            etoile_ = true;
        else if (c == '\\' || c == '{' || c == '}' || c == '~' || c == '-' || c == '_')
            Texte();
        else if (c == '\r' || c == '\n')
            Contenu(etat_.tableau);
    }
    void OctetHexa(bool lu, unsigned char)
    {
        if (lu)
            Texte();
    }
    void TexteLu(const char *, qsizetype n)
    {
        if (n > 0)
            Texte();
    }
    void Binaire(const char *, qsizetype) {}

private:
    void Texte()
    {
        if (etat_.texte && !etat_.cache)
            Contenu(etat_.tableau);
    }
    // Something goes into a paragraph: a new row after a row's end, or,
    // outside a table, the table's end.
    void Contenu(bool dansTableau)
    {
        if (!etat_.texte)
            return;
        if (!dansTableau) {
            fini_ = true;
        } else if (attente_) {
            ++rangees_;
            attente_ = false;
        }
    }

    std::vector<Etat> pile_;
    Etat etat_;
    int rangees_ = 1;
    bool attente_ = false;
    bool etoile_ = false;
    bool fini_ = false;
};

}  // namespace rtf::lecture
