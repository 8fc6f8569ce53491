#include "constructeurrtf.h"

#include "jetonsrtf.h"
#include "lecteurrtf.h"
#include "motsrtf.h"
#include "policesrtf.h"
#include "windows1252.h"

#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

using rtf::Mot;

namespace {

// Deeper groups are still counted, so that braces stay balanced, but share
// the state of the deepest kept group: the stack never grows past this.
constexpr int kProfondeurMax = 256;
constexpr int kTabulationsMax = 64;
constexpr int kColonnesMax = 64;
// Rows made ahead of the text at most: a count gone wrong costs little.
constexpr int kRangeesMax = 1 << 16;
constexpr int kTwipsParPixel = 15;  // layout pixels are 1/96 inch

enum class Destination : unsigned char {
    Texte,
    Ignoree,
    Polices,
    Couleurs,
    Image,
    Upr,  // ignored, except its \ud group
};

// The text of a font whose charset is Symbol: only the bullet matters here.
constexpr int kCodePageSymbole = 2;

struct Caractere {
    int police = -1;  // -1: the default font
    int demiPoints = 24;
    int couleur = 0;
    int fond = 0;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    bool cache = false;
    bool majuscules = false;
    unsigned char position = 0;  // 0 normal, 1 exponent, 2 index
    bool operator==(const Caractere &) const = default;
};

struct Tabulation {
    int position = 0;  // twips from the left margin of the text
    QTextOption::TabType type = QTextOption::LeftTab;
    bool operator==(const Tabulation &) const = default;
};

struct Paragraphe {
    unsigned char alignement = 0;  // 0 left, 1 centre, 2 right, 3 justified
    int gauche = 0;
    int droite = 0;
    int retrait = 0;
    int avant = 0;
    int apres = 0;
    int interligne = 0;
    bool multiple = false;
    bool dansTableau = false;
    bool sautAvant = false;
    bool gardeAvecSuivant = false;
    QTextOption::TabType typeTab = QTextOption::LeftTab;
    QList<Tabulation> tabulations;
    bool operator==(const Paragraphe &) const = default;
};

struct Groupe {
    Caractere car;
    Paragraphe para;
    Destination destination = Destination::Texte;
    unsigned char uc = 1;
};

struct Police {
    QString nom;
    Famille famille = Famille::Inconnue;
    int codePage = 1252;
};

enum class TypeImage : unsigned char { Aucune, Png, Jpeg };

int Borne(long long v, int bas, int haut)
{
    return static_cast<int>(std::clamp<long long>(v, bas, haut));
}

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
            switch (mot) {
            case Mot::Shppict:
            case Mot::Nonshppict:
            case Mot::Ud:
            case Mot::Listtext:
            case Mot::Pntext: break;
            default: etat_.texte = false; return;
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

class ConstructeurDocument {
public:
    ConstructeurDocument(QByteArrayView octets, QTextDocument &document)
        : rtf_(octets), document_(document), curseur_(&document)
    {
    }

    void Lis();

    // the tokens, as rtf::DecoupeRtf hands them over
    void Ouvre();
    void Ferme();
    void MotLu(Mot mot, bool avecParametre, int parametre);
    void Symbole(unsigned char c);
    void OctetHexa(bool lu, unsigned char c);
    void TexteLu(const char *debut, qsizetype n);
    void Binaire(const char *debut, qsizetype n);
    void Position(const char *p) { position_ = p; }

private:
    void MotControle(Mot mot, bool avecParametre, int parametre);
    void MotDestination(Mot mot);
    void Octets(const char *debut, qsizetype n);
    void Octet(unsigned char c) { Octets(reinterpret_cast<const char *>(&c), 1); }
    void Unicode(char16_t c);

    // text
    void VideOctets();
    void AjouteTexte(QStringView texte);
    void EcritTexte();
    int CodePage() const;

    // paragraphs and tables
    void AssureParagraphe();
    void FinParagraphe(bool nouveauBloc);
    void FinCellule();
    void FinLigne();
    void NouveauBloc();
    void FermeTableau();
    // The rows the table opened at the current token will have from there.
    int RangeesAVenir() const;
    void RetireRangeesEnTrop();
    void SautDePage();
    bool BlocCourantVide() const { return curseur_.block().length() <= 1; }

    // formats
    const QTextCharFormat &FormatCaractere(const Caractere &c);
    QTextBlockFormat FormatBloc(const Paragraphe &p, bool sautAvant);
    QTextTableFormat FormatTableau() const;

    void FinPolice();
    void FinImage();

    QByteArrayView rtf_;
    QTextDocument &document_;
    QTextCursor curseur_;

    Groupe g_;
    std::vector<Groupe> pile_;
    int debordement_ = 0;
    bool etoile_ = false;
    int aSauter_ = 0;

    std::string octets_;  // bytes waiting to be decoded
    QString texte_;       // decoded text waiting to be inserted
    Caractere etatTexte_;

    int codePageDocument_ = 1252;
    int policeDefaut_ = 0;
    int tabulationDefaut_ = 720;
    std::unordered_map<int, Police> polices_;
    int numeroPolice_ = -1;
    Police police_;
    QList<QColor> couleurs_;
    int rouge_ = 0, vert_ = 0, bleu_ = 0;
    bool composante_ = false;

    std::vector<std::pair<Caractere, QTextCharFormat>> formats_;
    std::optional<std::pair<Paragraphe, QTextBlockFormat>> dernierBloc_;
    // What the current paragraph was given when it opened.
    struct FormatPose {
        Paragraphe para;
        Caractere car;
        bool saut = false;
    };
    std::optional<FormatPose> formatPose_;

    bool blocEnAttente_ = false;
    bool sautEnAttente_ = false;
    bool sautDeSection_ = false;
    bool blocSautAvant_ = false;
    bool alternativeVue_ = false;

    const char *position_ = nullptr;  // where the current token starts
    QTextTable *tableau_ = nullptr;
    int rangees_ = 0;  // rows the table has, written or not yet
    int ligne_ = 0;
    int colonne_ = 0;
    bool celluleSuivante_ = false;
    bool ligneSuivante_ = false;
    std::vector<int> cellx_;
    int trgaph_ = 0;
    int trleft_ = 0;
    bool bordures_ = false;
    Qt::Alignment alignementTableau_ = Qt::AlignLeft;

    TypeImage typeImage_ = TypeImage::Aucune;
    QByteArray donneesImage_;
    int demiOctet_ = -1;
    int picw_ = 0, pich_ = 0, picwgoal_ = 0, pichgoal_ = 0, picscalex_ = 100, picscaley_ = 100;
    int images_ = 0;
    int notes_ = 0;
};

void ConstructeurDocument::Lis()
{
    document_.clear();
    curseur_ = QTextCursor(&document_);
    curseur_.beginEditBlock();
    pile_.reserve(64);
    rtf::DecoupeRtf(rtf_, *this);
    VideOctets();
    EcritTexte();
    if (!blocEnAttente_)
        FinParagraphe(false);
    if (tableau_)
        RetireRangeesEnTrop();

    QTextOption option = document_.defaultTextOption();
    option.setTabStopDistance(std::max(tabulationDefaut_, 15) / double(kTwipsParPixel));
    document_.setDefaultTextOption(option);
    curseur_.endEditBlock();
}

void ConstructeurDocument::TexteLu(const char *debut, qsizetype n)
{
    if (aSauter_ > 0) {
        const qsizetype s = std::min<qsizetype>(aSauter_, n);
        aSauter_ -= static_cast<int>(s);
        debut += s;
        n -= s;
    }
    if (n > 0)
        Octets(debut, n);
}

void ConstructeurDocument::Binaire(const char *debut, qsizetype n)
{
    VideOctets();
    if (aSauter_ > 0)
        --aSauter_;
    if (g_.destination == Destination::Image && n > 0)
        donneesImage_.append(debut, n);
}

void ConstructeurDocument::MotLu(Mot mot, bool avecParametre, int parametre)
{
    if (aSauter_ > 0) {
        --aSauter_;
        etoile_ = false;
        return;
    }
    if (g_.destination == Destination::Ignoree) {
        etoile_ = false;
        return;
    }
    if (g_.destination == Destination::Upr) {
        if (mot == Mot::Ud)
            g_.destination = Destination::Texte;
        etoile_ = false;
        return;
    }
    VideOctets();
    if (etoile_) {
        etoile_ = false;
        switch (mot) {
        case Mot::Shppict:
        case Mot::Nonshppict:
        case Mot::Ud:
        case Mot::Fldinst:
        case Mot::Listtext:
        case Mot::Pntext: break;
        default: g_.destination = Destination::Ignoree; return;
        }
    }
    MotControle(mot, avecParametre, parametre);
}

void ConstructeurDocument::OctetHexa(bool lu, unsigned char c)
{
    if (aSauter_ > 0) {
        --aSauter_;
        return;
    }
    if (lu)
        Octet(c);
}

void ConstructeurDocument::Symbole(unsigned char c)
{
    if (c == '*') {
        etoile_ = true;
        return;
    }
    if (aSauter_ > 0) {
        --aSauter_;
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}': Octet(c); return;
    default: break;
    }
    if (g_.destination != Destination::Texte)
        return;
    VideOctets();
    switch (c) {
    case '~': Unicode(0x00A0); break;
    case '-': Unicode(0x00AD); break;
    case '_': Unicode(0x2011); break;
    case '\r':
    case '\n': FinParagraphe(true); break;
    default: break;
    }
}

void ConstructeurDocument::Octets(const char *debut, qsizetype n)
{
    switch (g_.destination) {
    case Destination::Texte:
        if (!g_.car.cache)
            octets_.append(debut, static_cast<std::size_t>(n));
        break;
    case Destination::Polices:
        for (qsizetype i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(debut[i]);
            if (c == ';')
                FinPolice();
            else if (c >= 0x20)
                police_.nom += QChar(static_cast<char16_t>(cp1252::VersUnicode(c)));
        }
        break;
    case Destination::Couleurs:
        for (qsizetype i = 0; i < n; ++i) {
            if (debut[i] != ';')
                continue;
            couleurs_.append(composante_ ? QColor(rouge_, vert_, bleu_) : QColor());
            rouge_ = vert_ = bleu_ = 0;
            composante_ = false;
        }
        break;
    case Destination::Image:
        if (typeImage_ == TypeImage::Aucune)
            break;
        for (qsizetype i = 0; i < n; ++i) {
            const int h = rtf::ValeurHexa(static_cast<unsigned char>(debut[i]));
            if (h < 0)
                continue;
            if (demiOctet_ < 0) {
                demiOctet_ = h;
            } else {
                donneesImage_.append(static_cast<char>(demiOctet_ * 16 + h));
                demiOctet_ = -1;
            }
        }
        break;
    case Destination::Ignoree:
    case Destination::Upr: break;
    }
}

void ConstructeurDocument::Unicode(char16_t c)
{
    // Characters that would break the document's own structure, and control
    // characters, are not text.
    if ((c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC)
        return;
    if (g_.destination == Destination::Texte) {
        if (!g_.car.cache) {
            VideOctets();
            AjouteTexte(QStringView(&c, 1));
        }
    } else if (g_.destination == Destination::Polices && c >= 0x20) {
        police_.nom += QChar(c);
    }
}

int ConstructeurDocument::CodePage() const
{
    const auto it = polices_.find(g_.car.police < 0 ? policeDefaut_ : g_.car.police);
    if (it != polices_.end() && it->second.codePage != 0)
        return it->second.codePage;
    return codePageDocument_;
}

void ConstructeurDocument::VideOctets()
{
    if (octets_.empty())
        return;
    const bool symbole = CodePage() == kCodePageSymbole;
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets_.size()));
    for (const char o : octets_) {
        const auto c = static_cast<unsigned char>(o);
        if (c < 0x20 && c != '\t')
            continue;
        if (symbole && c == 0xB7)
            texte += QChar(0x2022);
        else
            texte += QChar(static_cast<char16_t>(cp1252::VersUnicode(c)));
    }
    octets_.clear();
    AjouteTexte(texte);
}

void ConstructeurDocument::AjouteTexte(QStringView texte)
{
    if (texte.isEmpty())
        return;
    if (!texte_.isEmpty() && !(etatTexte_ == g_.car))
        EcritTexte();
    if (texte_.isEmpty())
        etatTexte_ = g_.car;
    texte_ += texte;
    alternativeVue_ = false;
}

void ConstructeurDocument::EcritTexte()
{
    if (texte_.isEmpty())
        return;
    AssureParagraphe();
    curseur_.insertText(texte_, FormatCaractere(etatTexte_));
    texte_.clear();
    alternativeVue_ = false;
}

void ConstructeurDocument::Ouvre()
{
    VideOctets();
    aSauter_ = 0;
    etoile_ = false;
    if (static_cast<int>(pile_.size()) >= kProfondeurMax) {
        ++debordement_;
        return;
    }
    pile_.push_back(g_);
}

void ConstructeurDocument::Ferme()
{
    VideOctets();
    aSauter_ = 0;
    etoile_ = false;
    if (debordement_ > 0) {
        --debordement_;
        return;
    }
    if (pile_.empty())
        return;  // a stray closing brace
    if (pile_.size() == 1 && g_.destination == Destination::Texte) {
        // The end of the document ends its last paragraph, with the
        // properties it has inside the document's group.
        EcritTexte();
        if (!blocEnAttente_ && !(tableau_ && (ligneSuivante_ || celluleSuivante_)))
            FinParagraphe(true);
    }
    const Destination parent = pile_.back().destination;
    if (g_.destination == Destination::Polices) {
        if (!police_.nom.isEmpty())
            FinPolice();
        if (parent != Destination::Polices)
            formats_.clear();
    } else if (g_.destination == Destination::Couleurs && parent != Destination::Couleurs) {
        formats_.clear();
    } else if (g_.destination == Destination::Image && parent != Destination::Image) {
        if (parent == Destination::Texte)
            FinImage();
        typeImage_ = TypeImage::Aucune;
        donneesImage_.clear();
    }
    g_ = pile_.back();
    pile_.pop_back();
}

void ConstructeurDocument::MotDestination(Mot mot)
{
    switch (mot) {
    case Mot::Fonttbl:
        g_.destination = Destination::Polices;
        numeroPolice_ = -1;
        police_ = Police{};
        break;
    case Mot::Colortbl:
        g_.destination = Destination::Couleurs;
        couleurs_.clear();
        rouge_ = vert_ = bleu_ = 0;
        composante_ = false;
        break;
    case Mot::Pict:
        g_.destination = Destination::Image;
        typeImage_ = TypeImage::Aucune;
        donneesImage_.clear();
        demiOctet_ = -1;
        picw_ = pich_ = picwgoal_ = pichgoal_ = 0;
        picscalex_ = picscaley_ = 100;
        break;
    case Mot::Shppict:
    case Mot::Nonshppict:
        // Two renderings of one picture: only the first counts.
        if (alternativeVue_) {
            g_.destination = Destination::Ignoree;
        } else {
            EcritTexte();
            alternativeVue_ = true;
        }
        break;
    case Mot::Fldinst:
    case Mot::Ignorer: g_.destination = Destination::Ignoree; break;
    case Mot::Upr: g_.destination = Destination::Upr; break;
    default: break;  // field, fldrslt, pntext, listtext, ud, result, shprslt: read as text
    }
}

void ConstructeurDocument::MotControle(Mot mot, bool avecParametre, int n)
{
    const bool active = !avecParametre || n != 0;
    switch (g_.destination) {
    case Destination::Polices:
        switch (mot) {
        case Mot::F:
            if (!police_.nom.isEmpty())
                FinPolice();
            numeroPolice_ = n;
            police_ = Police{};
            police_.codePage = 0;
            return;
        case Mot::Fcharset: police_.codePage = n == 0 ? 1252 : n == 2 ? kCodePageSymbole : n == 1 ? 0 : 1252; return;
        case Mot::Fnil: police_.famille = Famille::Inconnue; return;
        case Mot::Froman: police_.famille = Famille::Serif; return;
        case Mot::Fswiss: police_.famille = Famille::SansSerif; return;
        case Mot::Fmodern: police_.famille = Famille::Chasse; return;
        case Mot::Fscript: police_.famille = Famille::Script; return;
        case Mot::Fdecor: police_.famille = Famille::Decorative; return;
        case Mot::Ftech: police_.famille = Famille::Symbole; return;
        case Mot::U:
            Unicode(static_cast<char16_t>(n < 0 ? n + 65536 : n));
            aSauter_ = g_.uc;
            return;
        default: break;
        }
        break;
    case Destination::Couleurs:
        switch (mot) {
        case Mot::Red:
            rouge_ = Borne(n, 0, 255);
            composante_ = true;
            return;
        case Mot::Green:
            vert_ = Borne(n, 0, 255);
            composante_ = true;
            return;
        case Mot::Blue:
            bleu_ = Borne(n, 0, 255);
            composante_ = true;
            return;
        default: break;
        }
        break;
    case Destination::Image:
        switch (mot) {
        case Mot::Pngblip: typeImage_ = TypeImage::Png; return;
        case Mot::Jpegblip: typeImage_ = TypeImage::Jpeg; return;
        case Mot::Autreblip: typeImage_ = TypeImage::Aucune; return;
        case Mot::Picw: picw_ = Borne(n, 0, 100000); return;
        case Mot::Pich: pich_ = Borne(n, 0, 100000); return;
        case Mot::Picwgoal: picwgoal_ = Borne(n, 0, 1000000); return;
        case Mot::Pichgoal: pichgoal_ = Borne(n, 0, 1000000); return;
        case Mot::Picscalex: picscalex_ = Borne(n, 1, 1000); return;
        case Mot::Picscaley: picscaley_ = Borne(n, 1, 1000); return;
        default: break;
        }
        break;
    default: break;
    }

    switch (mot) {
    case Mot::Inconnu: return;
    case Mot::Fonttbl:
    case Mot::Colortbl:
    case Mot::Pict:
    case Mot::Shppict:
    case Mot::Nonshppict:
    case Mot::Field:
    case Mot::Fldrslt:
    case Mot::Fldinst:
    case Mot::Pntext:
    case Mot::Listtext:
    case Mot::Upr:
    case Mot::Ud:
    case Mot::Result:
    case Mot::Shprslt:
    case Mot::Ignorer: MotDestination(mot); return;
    default: break;
    }
    if (g_.destination != Destination::Texte)
        return;

    Caractere &c = g_.car;
    Paragraphe &p = g_.para;
    switch (mot) {
    case Mot::Ansi: codePageDocument_ = 1252; break;
    case Mot::Mac:
    case Mot::Pc:
    case Mot::Pca: break;
    case Mot::Ansicpg:
        if (n > 0)
            codePageDocument_ = n;
        break;
    case Mot::Deff: policeDefaut_ = n; break;
    case Mot::Deftab:
        if (n > 0)
            tabulationDefaut_ = Borne(n, 15, 14400);
        break;
    case Mot::Uc: g_.uc = static_cast<unsigned char>(Borne(n, 0, 10)); break;
    case Mot::U:
        Unicode(static_cast<char16_t>(n < 0 ? n + 65536 : n));
        aSauter_ = g_.uc;
        break;

    case Mot::Plain: {
        c = Caractere{};
        break;
    }
    case Mot::F: c.police = n; break;
    case Mot::B: c.gras = active; break;
    case Mot::I: c.italique = active; break;
    case Mot::Ul: c.souligne = active; break;
    case Mot::Ulnone: c.souligne = false; break;
    case Mot::Strike: c.barre = active; break;
    // Below 3 points, exponents and indexes would have no size at all.
    case Mot::Fs: c.demiPoints = avecParametre && n > 0 ? Borne(n, 6, 3276) : 24; break;
    case Mot::Cf: c.couleur = Borne(n, 0, 65535); break;
    case Mot::Cb:
    case Mot::Highlight: c.fond = Borne(n, 0, 65535); break;
    case Mot::Super: c.position = 1; break;
    case Mot::Sub: c.position = 2; break;
    case Mot::Nosupersub: c.position = 0; break;
    case Mot::V: c.cache = active; break;
    case Mot::Caps: c.majuscules = active; break;

    case Mot::Pard: p = Paragraphe{}; break;
    case Mot::Ql: p.alignement = 0; break;
    case Mot::Qc: p.alignement = 1; break;
    case Mot::Qr: p.alignement = 2; break;
    case Mot::Qj: p.alignement = 3; break;
    case Mot::Li: p.gauche = Borne(n, -31680, 31680); break;
    case Mot::Ri: p.droite = Borne(n, -31680, 31680); break;
    case Mot::Fi: p.retrait = Borne(n, -31680, 31680); break;
    case Mot::Sb: p.avant = Borne(n, 0, 31680); break;
    case Mot::Sa: p.apres = Borne(n, 0, 31680); break;
    case Mot::Sl: p.interligne = Borne(n, -31680, 31680); break;
    case Mot::Slmult: p.multiple = active; break;
    case Mot::Intbl: p.dansTableau = active; break;
    case Mot::Pagebb: p.sautAvant = active; break;
    case Mot::Keepn: p.gardeAvecSuivant = active; break;
    case Mot::Tqr: p.typeTab = QTextOption::RightTab; break;
    case Mot::Tqc: p.typeTab = QTextOption::CenterTab; break;
    case Mot::Tqdec: p.typeTab = QTextOption::DelimiterTab; break;
    case Mot::Tx:
        if (p.tabulations.size() < kTabulationsMax)
            p.tabulations.append({Borne(n, 0, 31680), p.typeTab});
        p.typeTab = QTextOption::LeftTab;
        break;

    case Mot::Par: FinParagraphe(true); break;
    case Mot::Line: Unicode(0x2028); break;
    case Mot::Tab: Unicode(u'\t'); break;
    case Mot::Page: SautDePage(); break;
    case Mot::Sect:
        EcritTexte();
        if (!blocEnAttente_)
            FinParagraphe(true);
        sautEnAttente_ = true;
        sautDeSection_ = true;
        break;
    case Mot::Sbknone:
        if (sautDeSection_)
            sautEnAttente_ = false;
        break;
    case Mot::Sbkpage:
        if (sautDeSection_)
            sautEnAttente_ = true;
        break;
    case Mot::Emdash: Unicode(0x2014); break;
    case Mot::Endash: Unicode(0x2013); break;
    case Mot::Bullet: Unicode(0x2022); break;
    case Mot::Lquote: Unicode(0x2018); break;
    case Mot::Rquote: Unicode(0x2019); break;
    case Mot::Ldblquote: Unicode(0x201C); break;
    case Mot::Rdblquote: Unicode(0x201D); break;
    case Mot::Emspace: Unicode(0x2003); break;
    case Mot::Enspace: Unicode(0x2002); break;
    case Mot::Qmspace: Unicode(0x2005); break;
    case Mot::Zwj: Unicode(0x200D); break;
    case Mot::Zwnj: Unicode(0x200C); break;
    case Mot::Ltrmark: Unicode(0x200E); break;
    case Mot::Rtlmark: Unicode(0x200F); break;
    case Mot::Chftn:
        // The mark of a footnote in the text; the note itself is not shown.
        for (const QChar chiffre : QString::number(++notes_))
            Unicode(chiffre.unicode());
        break;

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
    case Mot::Cell: FinCellule(); break;
    case Mot::Row: FinLigne(); break;
    case Mot::Nestcell:
    case Mot::Nestrow: FinParagraphe(true); break;
    default: break;
    }
}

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

const QTextCharFormat &ConstructeurDocument::FormatCaractere(const Caractere &c)
{
    for (const auto &[etat, format] : formats_)
        if (etat == c)
            return format;

    QTextCharFormat f;
    const auto it = polices_.find(c.police < 0 ? policeDefaut_ : c.police);
    if (it != polices_.end() && !it->second.nom.isEmpty()) {
        f.setFontFamilies(FamillesPolice(it->second.nom, it->second.famille));
        f.setFontStyleHint(IndiceStyle(it->second.famille));
    } else {
        f.setFontFamilies(FamillesPolice(QStringLiteral("Times New Roman"), Famille::Serif));
        f.setFontStyleHint(QFont::Serif);
    }
    f.setFontPointSize(c.demiPoints / 2.0);
    f.setFontWeight(c.gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italique);
    f.setFontUnderline(c.souligne);
    f.setFontStrikeOut(c.barre);
    if (c.majuscules)
        f.setFontCapitalization(QFont::AllUppercase);
    if (c.position == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.position == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (c.couleur < couleurs_.size() && couleurs_[c.couleur].isValid())
        f.setForeground(couleurs_[c.couleur]);
    if (c.fond > 0 && c.fond < couleurs_.size() && couleurs_[c.fond].isValid())
        f.setBackground(couleurs_[c.fond]);
    if (formats_.size() >= 256)
        formats_.clear();
    formats_.emplace_back(c, f);
    return formats_.back().second;
}

QTextBlockFormat ConstructeurDocument::FormatBloc(const Paragraphe &p, bool sautAvant)
{
    if (dernierBloc_ && dernierBloc_->first == p) {
        QTextBlockFormat f = dernierBloc_->second;
        if (sautAvant)
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return f;
    }
    QTextBlockFormat f;
    static constexpr std::array<Qt::Alignment, 4> alignements = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                                 Qt::AlignJustify};
    f.setAlignment(alignements[p.alignement]);
    f.setLeftMargin(p.gauche / double(kTwipsParPixel));
    f.setRightMargin(p.droite / double(kTwipsParPixel));
    f.setTextIndent(p.retrait / double(kTwipsParPixel));
    f.setTopMargin(p.avant / double(kTwipsParPixel));
    f.setBottomMargin(p.apres / double(kTwipsParPixel));
    if (p.interligne > 0 && p.multiple)
        f.setLineHeight(p.interligne * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.interligne > 0)
        f.setLineHeight(p.interligne / double(kTwipsParPixel), QTextBlockFormat::MinimumHeight);
    else if (p.interligne < 0)
        f.setLineHeight(-p.interligne / double(kTwipsParPixel), QTextBlockFormat::FixedHeight);
    if (p.sautAvant)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.gardeAvecSuivant)
        f.setProperty(kProprieteGardeAvecSuivant, true);

    // Tab stops count from the page margin; the layout counts them from
    // where the first line starts. A hanging indent stops at the indent.
    QList<QTextOption::Tab> tabs;
    const int debut = p.gauche + p.retrait;
    for (const Tabulation &t : p.tabulations)
        if (t.position > debut)
            tabs.append(QTextOption::Tab((t.position - debut) / double(kTwipsParPixel), t.type,
                                         t.type == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
    if (p.retrait < 0) {
        const double suspendu = -p.retrait / double(kTwipsParPixel);
        if (std::none_of(tabs.cbegin(), tabs.cend(), [&](const QTextOption::Tab &t) { return t.position <= suspendu; }))
            tabs.append(QTextOption::Tab(suspendu, QTextOption::LeftTab));
    }
    if (!tabs.isEmpty()) {
        std::sort(tabs.begin(), tabs.end(), [](const auto &a, const auto &b) { return a.position < b.position; });
        f.setTabPositions(tabs);
    }
    dernierBloc_.emplace(p, f);
    if (sautAvant)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
}

QTextTableFormat ConstructeurDocument::FormatTableau() const
{
    QTextTableFormat f;
    f.setCellSpacing(0);
    f.setCellPadding(trgaph_ / double(kTwipsParPixel));
    f.setBorder(bordures_ ? 1 : 0);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderCollapse(true);
    f.setAlignment(alignementTableau_);
    f.setMargin(0);
    if (!cellx_.empty()) {
        QList<QTextLength> largeurs;
        int gauche = trleft_;
        for (const int x : cellx_) {
            largeurs.append(QTextLength(QTextLength::FixedLength, std::max(x - gauche, 15) / double(kTwipsParPixel)));
            gauche = x;
        }
        f.setColumnWidthConstraints(largeurs);
    }
    return f;
}

void ConstructeurDocument::FinPolice()
{
    QString nom = police_.nom.trimmed();
    if (numeroPolice_ >= 0 && !nom.isEmpty()) {
        police_.nom = nom;
        polices_[numeroPolice_] = police_;
    }
    police_.nom.clear();
}

void ConstructeurDocument::FinImage()
{
    if (typeImage_ == TypeImage::Aucune || donneesImage_.isEmpty())
        return;
    QImage image;
    if (!image.loadFromData(donneesImage_, typeImage_ == TypeImage::Png ? "PNG" : "JPEG") || image.isNull())
        return;
    double largeur = picwgoal_ > 0 ? picwgoal_ / double(kTwipsParPixel) : (picw_ > 0 ? picw_ : image.width());
    double hauteur = pichgoal_ > 0 ? pichgoal_ / double(kTwipsParPixel) : (pich_ > 0 ? pich_ : image.height());
    largeur *= picscalex_ / 100.0;
    hauteur *= picscaley_ / 100.0;

    EcritTexte();
    AssureParagraphe();
    const QUrl adresse(QStringLiteral("velarcane-image:%1").arg(++images_));
    document_.addResource(QTextDocument::ImageResource, adresse, image);
    QTextImageFormat format;
    format.setName(adresse.toString());
    format.setWidth(std::max(largeur, 1.0));
    format.setHeight(std::max(hauteur, 1.0));
    curseur_.insertImage(format);
    alternativeVue_ = true;
}

}  // namespace

namespace rtf {

void ConstruitDocument(QByteArrayView octets, QTextDocument &document)
{
    ConstructeurDocument(octets, document).Lis();
}

}  // namespace rtf
