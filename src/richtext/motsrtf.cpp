/*
 * Maps RTF control-word spellings to Mot values through a hash table built at compile time. kMots
 * lists each known spelling, and several spellings can share one Mot: every underline style gives
 * Mot::Ul. TableMots hashes each spelling with Empreinte into 1024 slots using linear probing.
 * ChercheMot queries the single constexpr instance kTableMots, and any spelling missing from kMots
 * gives Mot::Inconnu.
 */
#include "motsrtf.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace rtf {

namespace {

// An empty nom marks a free slot in TableMots, so a default Entree reads as "not found" with
// Mot::Inconnu.
struct Entree {
    std::string_view nom;
    Mot mot = Mot::Inconnu;
};

// Aliases fold several spellings into one Mot, such as "lin" to Li, "qd" to Qj and "fbidi" to
// Fnil. Order matters only for a repeated spelling, because the constructor keeps the first entry
// it sees for that spelling.
constexpr Entree kMots[] = {
    {"fonttbl", Mot::Fonttbl},
    {"colortbl", Mot::Colortbl},
    {"pict", Mot::Pict},
    {"shppict", Mot::Shppict},
    {"nonshppict", Mot::Nonshppict},
    {"field", Mot::Field},
    {"fldrslt", Mot::Fldrslt},
    {"fldinst", Mot::Fldinst},
    {"pntext", Mot::Pntext},
    {"listtext", Mot::Listtext},
    {"upr", Mot::Upr},
    {"ud", Mot::Ud},
    {"result", Mot::Result},
    {"shprslt", Mot::Shprslt},
    // Destinations whose text must never show.
    {"stylesheet", Mot::Ignorer},
    {"info", Mot::Ignorer},
    {"listtable", Mot::Ignorer},
    {"listoverridetable", Mot::Ignorer},
    {"revtbl", Mot::Ignorer},
    {"rsidtbl", Mot::Ignorer},
    {"generator", Mot::Ignorer},
    {"xmlnstbl", Mot::Ignorer},
    {"themedata", Mot::Ignorer},
    {"colorschememapping", Mot::Ignorer},
    {"datastore", Mot::Ignorer},
    {"latentstyles", Mot::Ignorer},
    {"pgdsctbl", Mot::Ignorer},
    {"header", Mot::Ignorer},
    {"headerl", Mot::Ignorer},
    {"headerr", Mot::Ignorer},
    {"headerf", Mot::Ignorer},
    {"footer", Mot::Ignorer},
    {"footerl", Mot::Ignorer},
    {"footerr", Mot::Ignorer},
    {"footerf", Mot::Ignorer},
    {"footnote", Mot::Ignorer},
    {"annotation", Mot::Ignorer},
    {"atnid", Mot::Ignorer},
    {"atnauthor", Mot::Ignorer},
    {"pn", Mot::Ignorer},
    {"pnseclvl", Mot::Ignorer},
    {"bkmkstart", Mot::Ignorer},
    {"bkmkend", Mot::Ignorer},
    {"objdata", Mot::Ignorer},
    {"objclass", Mot::Ignorer},
    {"objname", Mot::Ignorer},
    {"xe", Mot::Ignorer},
    {"tc", Mot::Ignorer},
    {"txe", Mot::Ignorer},
    {"rxe", Mot::Ignorer},
    {"private", Mot::Ignorer},
    {"template", Mot::Ignorer},
    {"docvar", Mot::Ignorer},
    {"ftnsep", Mot::Ignorer},
    {"ftnsepc", Mot::Ignorer},
    {"ftncn", Mot::Ignorer},
    {"aftnsep", Mot::Ignorer},
    {"aftnsepc", Mot::Ignorer},
    {"aftncn", Mot::Ignorer},
    {"shpinst", Mot::Ignorer},
    {"shptxt", Mot::Ignorer},
    {"do", Mot::Ignorer},
    {"fchars", Mot::Ignorer},
    {"lchars", Mot::Ignorer},
    {"mmathPr", Mot::Ignorer},
    {"wgrffmtfilter", Mot::Ignorer},
    {"userprops", Mot::Ignorer},
    {"title", Mot::Ignorer},
    {"subject", Mot::Ignorer},
    {"author", Mot::Ignorer},
    {"operator", Mot::Ignorer},
    {"keywords", Mot::Ignorer},
    {"comment", Mot::Ignorer},
    {"doccomm", Mot::Ignorer},
    {"company", Mot::Ignorer},
    {"falt", Mot::Ignorer},
    {"panose", Mot::Ignorer},
    {"picprop", Mot::Ignorer},
    {"blipuid", Mot::Ignorer},
    {"pgptbl", Mot::Ignorer},
    {"protusertbl", Mot::Ignorer},
    {"listpicture", Mot::Ignorer},
    {"filetbl", Mot::Ignorer},

    {"ansi", Mot::Ansi},
    {"mac", Mot::Mac},
    {"pc", Mot::Pc},
    {"pca", Mot::Pca},
    {"ansicpg", Mot::Ansicpg},
    {"deff", Mot::Deff},
    {"deftab", Mot::Deftab},
    {"uc", Mot::Uc},
    {"u", Mot::U},
    {"bin", Mot::Bin},

    {"f", Mot::F},
    {"fcharset", Mot::Fcharset},
    {"cpg", Mot::Cpg},
    {"fnil", Mot::Fnil},
    {"froman", Mot::Froman},
    {"fswiss", Mot::Fswiss},
    {"fmodern", Mot::Fmodern},
    {"fscript", Mot::Fscript},
    {"fdecor", Mot::Fdecor},
    {"ftech", Mot::Ftech},
    {"fbidi", Mot::Fnil},
    {"red", Mot::Red},
    {"green", Mot::Green},
    {"blue", Mot::Blue},

    {"plain", Mot::Plain},
    {"b", Mot::B},
    {"i", Mot::I},
    {"ul", Mot::Ul},
    {"uld", Mot::Ul},
    {"uldb", Mot::Ul},
    {"ulw", Mot::Ul},
    {"ulth", Mot::Ul},
    {"uldash", Mot::Ul},
    {"uldashd", Mot::Ul},
    {"uldashdd", Mot::Ul},
    {"ulwave", Mot::Ul},
    {"ulhwave", Mot::Ul},
    {"ululdbwave", Mot::Ul},
    {"ulthd", Mot::Ul},
    {"ulthdash", Mot::Ul},
    {"ulldash", Mot::Ul},
    {"ulthldash", Mot::Ul},
    {"ulnone", Mot::Ulnone},
    {"strike", Mot::Strike},
    {"striked", Mot::Strike},
    {"fs", Mot::Fs},
    {"cf", Mot::Cf},
    {"cb", Mot::Cb},
    {"chcbpat", Mot::Cb},
    {"highlight", Mot::Highlight},
    {"super", Mot::Super},
    {"sub", Mot::Sub},
    {"nosupersub", Mot::Nosupersub},
    {"v", Mot::V},
    {"caps", Mot::Caps},

    {"pard", Mot::Pard},
    {"ql", Mot::Ql},
    {"qc", Mot::Qc},
    {"qr", Mot::Qr},
    {"qj", Mot::Qj},
    {"qd", Mot::Qj},
    {"li", Mot::Li},
    {"lin", Mot::Li},
    {"ri", Mot::Ri},
    {"rin", Mot::Ri},
    {"fi", Mot::Fi},
    {"sb", Mot::Sb},
    {"sa", Mot::Sa},
    {"sl", Mot::Sl},
    {"slmult", Mot::Slmult},
    {"intbl", Mot::Intbl},
    {"pagebb", Mot::Pagebb},
    {"keepn", Mot::Keepn},
    {"tx", Mot::Tx},
    {"tqr", Mot::Tqr},
    {"tqc", Mot::Tqc},
    {"tqdec", Mot::Tqdec},

    {"par", Mot::Par},
    {"line", Mot::Line},
    {"tab", Mot::Tab},
    {"page", Mot::Page},
    {"sect", Mot::Sect},
    {"sbknone", Mot::Sbknone},
    {"sbkcol", Mot::Sbknone},
    {"sbkpage", Mot::Sbkpage},
    {"sbkodd", Mot::Sbkpage},
    {"sbkeven", Mot::Sbkpage},
    {"emdash", Mot::Emdash},
    {"endash", Mot::Endash},
    {"bullet", Mot::Bullet},
    {"lquote", Mot::Lquote},
    {"rquote", Mot::Rquote},
    {"ldblquote", Mot::Ldblquote},
    {"rdblquote", Mot::Rdblquote},
    {"emspace", Mot::Emspace},
    {"enspace", Mot::Enspace},
    {"qmspace", Mot::Qmspace},
    {"zwj", Mot::Zwj},
    {"zwnj", Mot::Zwnj},
    {"ltrmark", Mot::Ltrmark},
    {"rtlmark", Mot::Rtlmark},
    {"chftn", Mot::Chftn},

    {"trowd", Mot::Trowd},
    {"cellx", Mot::Cellx},
    {"cell", Mot::Cell},
    {"row", Mot::Row},
    {"nestcell", Mot::Nestcell},
    {"nestrow", Mot::Nestrow},
    {"trgaph", Mot::Trgaph},
    {"trleft", Mot::Trleft},
    {"trqc", Mot::Trqc},
    {"trqr", Mot::Trqr},
    {"clbrdrt", Mot::Clbrdr},
    {"clbrdrl", Mot::Clbrdr},
    {"clbrdrb", Mot::Clbrdr},
    {"clbrdrr", Mot::Clbrdr},

    {"pngblip", Mot::Pngblip},
    {"jpegblip", Mot::Jpegblip},
    {"emfblip", Mot::Autreblip},
    {"wmetafile", Mot::Autreblip},
    {"dibitmap", Mot::Autreblip},
    {"wbitmap", Mot::Autreblip},
    {"macpict", Mot::Autreblip},
    {"pmmetafile", Mot::Autreblip},
    {"picw", Mot::Picw},
    {"pich", Mot::Pich},
    {"picwgoal", Mot::Picwgoal},
    {"pichgoal", Mot::Pichgoal},
    {"picscalex", Mot::Picscalex},
    {"picscaley", Mot::Picscaley},
};

// FNV-1a: words are a few letters long, and one is looked up per control
// word of the file, twice inside tables.
constexpr std::uint32_t Empreinte(std::string_view nom)
{
    // Each byte is taken as unsigned char, so bytes above 0x7F hash the same whether char is
    // signed or not. The multiplication wraps modulo 2^32 because h is uint32_t.
    std::uint32_t h = 2166136261u;
    for (const char c : nom)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Open addressing over four times more slots than words: a word the reader
// does not know usually stops at the first empty slot.
class TableMots {
public:
    // Runs at compile time for kTableMots. Each entry starts at its hash masked to 10 bits and
    // steps one slot at a time, wrapping at 1024, until it meets its own name or a free slot.
    constexpr TableMots()
    {
        for (const Entree &e : kMots) {
            std::size_t i = Empreinte(e.nom) & kMasque;
            while (!cases_[i].nom.empty() && cases_[i].nom != e.nom)
                i = (i + 1) & kMasque;
            // A spelling that is already placed is left alone, so a repeated name in kMots keeps
            // its first Mot.
            if (cases_[i].nom.empty())
                cases_[i] = e;
        }
    }

    // Follows the same probe path as the constructor. Reaching a free slot proves the name is
    // absent, because nothing is ever removed and so no gap can open before a stored name. The
    // loop always ends because at most a quarter of the slots are filled.
    constexpr Mot Cherche(std::string_view nom) const
    {
        for (std::size_t i = Empreinte(nom) & kMasque; !cases_[i].nom.empty(); i = (i + 1) & kMasque)
            if (cases_[i].nom == nom)
                return cases_[i].mot;
        return Mot::Inconnu;
    }

private:
    // Must stay a power of two: kMasque turns a hash into an index with a single AND, for example
    // hash & 1023 keeps the low 10 bits.
    static constexpr std::size_t kCases = 1024;
    static constexpr std::size_t kMasque = kCases - 1;
    // Keeps at least three quarters of the slots empty, so probe runs stay short and every probe
    // meets a free slot.
    static_assert(std::size(kMots) * 4 <= kCases);
    // Value-initialised: every slot starts with an empty name and Mot::Inconnu.
    std::array<Entree, kCases> cases_{};
};

// Being constexpr, the table is filled by the compiler, so it needs no dynamic initialisation at
// start-up.
constexpr TableMots kTableMots;

}  // namespace

Mot ChercheMot(std::string_view nom)
{
    // Matching is exact and case-sensitive: "B" finds nothing, and only "b" gives Mot::B.
    return kTableMots.Cherche(nom);
}

}  // namespace rtf
