// The control words the RTF reader acts on, and the table that names them.
#pragma once

#include <string_view>

namespace rtf {

enum class Mot : unsigned char {
    Inconnu,
    // destinations
    Fonttbl,
    Colortbl,
    Pict,
    Shppict,
    Nonshppict,
    Field,
    Fldrslt,
    Fldinst,
    Pntext,
    Listtext,
    Upr,
    Ud,
    Result,
    Shprslt,
    Ignorer,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    Ansicpg,
    Deff,
    Deftab,
    Uc,
    U,
    Bin,
    // fonts and colours
    F,
    Fcharset,
    Cpg,
    Fnil,
    Froman,
    Fswiss,
    Fmodern,
    Fscript,
    Fdecor,
    Ftech,
    Red,
    Green,
    Blue,
    // characters
    Plain,
    B,
    I,
    Ul,
    Ulnone,
    Strike,
    Fs,
    Cf,
    Cb,
    Highlight,
    Super,
    Sub,
    Nosupersub,
    V,
    Caps,
    // paragraphs
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    Slmult,
    Intbl,
    Pagebb,
    Keepn,
    Tx,
    Tqr,
    Tqc,
    Tqdec,
    // breaks and special characters
    Par,
    Line,
    Tab,
    Page,
    Sect,
    Sbknone,
    Sbkpage,
    Emdash,
    Endash,
    Bullet,
    Lquote,
    Rquote,
    Ldblquote,
    Rdblquote,
    Emspace,
    Enspace,
    Qmspace,
    Zwj,
    Zwnj,
    Ltrmark,
    Rtlmark,
    Chftn,
    // tables
    Trowd,
    Cellx,
    Cell,
    Row,
    Nestcell,
    Nestrow,
    Trgaph,
    Trleft,
    Trqc,
    Trqr,
    Clbrdr,
    // pictures
    Pngblip,
    Jpegblip,
    Autreblip,
    Picw,
    Pich,
    Picwgoal,
    Pichgoal,
    Picscalex,
    Picscaley,
};

// The word spelt `nom` in the file (letters only); Mot::Inconnu for a word
// the reader passes over.
Mot ChercheMot(std::string_view nom);

// After "\*" a group is an optional destination, skipped whole unless it
// starts with one of the few words the reader knows what to do with.
constexpr bool LuApresEtoile(Mot mot)
{
    switch (mot) {
    case Mot::Shppict:
    case Mot::Nonshppict:
    case Mot::Ud:
    case Mot::Fldinst:
    case Mot::Listtext:
    case Mot::Pntext: return true;
    default: return false;
    }
}

}  // namespace rtf
