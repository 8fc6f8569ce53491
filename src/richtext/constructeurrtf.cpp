#include "constructeurrtf.h"

#include "constructeurdocument.h"
#include "jetonsrtf.h"

#include <QTextDocument>

#include <algorithm>

namespace rtf::lecture {

// All edits go into one edit block, opened after the clear and closed after the default tab stop
// is set.
void ConstructeurDocument::Lis()
{
    document_.clear();
    curseur_ = QTextCursor(&document_);
    curseur_.beginEditBlock();
    pile_.reserve(64);
    rtf::DecoupeRtf(rtf_, *this);
    VideOctets();
    EcritTexte();
    // Text left after the last token becomes a paragraph of its own unless a block is already
    // waiting; false asks for no new block after it.
    if (!blocEnAttente_)
        FinParagraphe(false);
    // A table still open may have rows made ahead from the count's estimate that no \row filled.
    if (tableau_)
        RetireRangeesEnTrop();

    QTextOption option = document_.defaultTextOption();
    // \deftab is in twips (720 unless set), kept at 15 or more before it becomes pixels.
    option.setTabStopDistance(std::max(tabulationDefaut_, 15) / double(kTwipsParPixel));
    document_.setDefaultTextOption(option);
    curseur_.endEditBlock();
}

// Plain text pays for skipped fallback one byte at a time: with aSauter_ at 1, "?abc" passes on
// only "abc".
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

// A binary run counts as one skipped item. Its bytes are kept only inside a picture.
void ConstructeurDocument::Binaire(const char *debut, qsizetype n)
{
    VideOctets();
    if (aSauter_ > 0)
        --aSauter_;
    if (g_.destination == Destination::Image && n > 0)
        donneesImage_.append(debut, n);
}

// While fallback is being skipped, a control word counts as one item.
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
    // Bytes waiting are decoded before the word can change the font or code page they belong to.
    VideOctets();
    if (etoile_) {
        etoile_ = false;
        // After \*, a word LuApresEtoile does not accept makes the whole group ignored.
        if (!LuApresEtoile(mot)) {
            g_.destination = Destination::Ignoree;
            return;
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
    // The star is noted before the skip check, so it never uses up a fallback item.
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
    // Escaped braces and backslashes are literal bytes in every destination, so a font name can
    // hold them.
    case '}': Octet(c); return;
    default: break;
    }
    if (g_.destination != Destination::Texte)
        return;
    VideOctets();
    switch (c) {
    // Non-breaking space, soft hyphen and non-breaking hyphen.
    case '~': Unicode(0x00A0); break;
    case '-': Unicode(0x00AD); break;
    case '_': Unicode(0x2011); break;
    case '\r':
    // A backslash before a line end ends the paragraph, like \par.
    case '\n': FinParagraphe(true); break;
    default: break;
    }
}

void ConstructeurDocument::Ouvre()
{
    VideOctets();
    // A brace ends any fallback still owed and any pending star.
    aSauter_ = 0;
    etoile_ = false;
    // Groups deeper than kProfondeurMax are only counted. They keep their parent's state, and
    // their closing braces pop nothing.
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
        // Inside a table row or cell still open, the document's end closes no paragraph, so no
        // empty block follows the table.
        if (!blocEnAttente_ && !(tableau_ && (ligneSuivante_ || celluleSuivante_)))
            FinParagraphe(true);
    }
    // A table ends only when its outermost group closes; nested groups inside it do not end it.
    const Destination parent = pile_.back().destination;
    if (g_.destination == Destination::Polices) {
        if (!police_.nom.isEmpty())
            FinPolice();
        if (parent != Destination::Polices)
            formats_.clear();
    } else if (g_.destination == Destination::Couleurs && parent != Destination::Couleurs) {
        formats_.clear();
    } else if (g_.destination == Destination::Image && parent != Destination::Image) {
        // A picture is inserted only when its group sits directly in text.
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
    // A word with no parameter, or with a parameter other than 0, turns its property on: \b on,
    // \b0 off.
    const bool active = !avecParametre || n != 0;
    // Font, colour and picture tables get the first look at a word. Words they do not take fall
    // through to the common handling.
    switch (g_.destination) {
    case Destination::Polices:
        if (MotPolice(mot, n))
            return;
        break;
    case Destination::Couleurs:
        if (MotCouleur(mot, n))
            return;
        break;
    case Destination::Image:
        if (MotImage(mot, n))
            return;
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
    // Formatting and text words count only in text groups.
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
        // The kind set by \tqr, \tqc or \tqdec applies only to the next \tx, then goes back to
        // left. Stops beyond kTabulationsMax are dropped.
        if (p.tabulations.size() < kTabulationsMax)
            p.tabulations.append({Borne(n, 0, 31680), p.typeTab});
        p.typeTab = QTextOption::LeftTab;
        break;

    case Mot::Par: FinParagraphe(true); break;
    case Mot::Line: Unicode(0x2028); break;
    case Mot::Tab: Unicode(u'\t'); break;
    case Mot::Page: SautDePage(); break;
    case Mot::Sect:
        // A section ends its paragraph and asks for a page break before the next one; \sbknone can
        // still withdraw it.
        EcritTexte();
        if (!blocEnAttente_)
            FinParagraphe(true);
        sautEnAttente_ = true;
        sautDeSection_ = true;
        break;
    case Mot::Sbknone:
        // \sbknone and \sbkpage change the break only after a \sect has been read.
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
    case Mot::Cellx:
    case Mot::Trgaph:
    case Mot::Trleft:
    case Mot::Trqc:
    case Mot::Trqr:
    case Mot::Clbrdr: MotTableau(mot, n); break;
    case Mot::Cell: FinCellule(); break;
    case Mot::Row: FinLigne(); break;
    case Mot::Nestcell:
    // Nested cells and rows are read as paragraph ends only; no nested table is built.
    case Mot::Nestrow: FinParagraphe(true); break;
    default: break;
    }
}

}  // namespace rtf::lecture

namespace rtf {

void ConstruitDocument(QByteArrayView octets, QTextDocument &document)
{
    // A new builder for each call, so no font, colour or table state is kept from one document to
    // the next.
    lecture::ConstructeurDocument(octets, document).Lis();
}

}  // namespace rtf
