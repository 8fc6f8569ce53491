// The font, colour and picture tables of an RTF file: what their groups
// say, and the picture each \pict group inserts.
#include "constructeurdocument.h"
#include "jetonsrtf.h"
#include "windows1252.h"

#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace rtf::lecture {

bool ConstructeurDocument::MotPolice(Mot mot, int n)
{
    switch (mot) {
    case Mot::F:
        if (!police_.nom.isEmpty())
            FinPolice();
        numeroPolice_ = n;
        police_ = Police{};
        police_.codePage = 0;
        return true;
    // Charset 0 gives 1252, 2 gives kCodePageSymbole, 1 gives 0, and every other value falls back
    // to 1252.
    case Mot::Fcharset: police_.codePage = n == 0 ? 1252 : n == 2 ? kCodePageSymbole : n == 1 ? 0 : 1252; return true;
    case Mot::Fnil: police_.famille = Famille::Inconnue; return true;
    case Mot::Froman: police_.famille = Famille::Serif; return true;
    case Mot::Fswiss: police_.famille = Famille::SansSerif; return true;
    case Mot::Fmodern: police_.famille = Famille::Chasse; return true;
    case Mot::Fscript: police_.famille = Famille::Script; return true;
    case Mot::Fdecor: police_.famille = Famille::Decorative; return true;
    case Mot::Ftech: police_.famille = Famille::Symbole; return true;
    case Mot::U:
        Unicode(static_cast<char16_t>(n < 0 ? n + 65536 : n));
        aSauter_ = g_.uc;
        return true;
    default: return false;
    }
}

// Each component is clamped to 0..255, so \red300 gives 255. composante_ records that the entry
// named a component, which OctetsCouleurs reads when the ';' closes it.
bool ConstructeurDocument::MotCouleur(Mot mot, int n)
{
    switch (mot) {
    case Mot::Red:
        rouge_ = Borne(n, 0, 255);
        composante_ = true;
        return true;
    case Mot::Green:
        vert_ = Borne(n, 0, 255);
        composante_ = true;
        return true;
    case Mot::Blue:
        bleu_ = Borne(n, 0, 255);
        composante_ = true;
        return true;
    default: return false;
    }
}

bool ConstructeurDocument::MotImage(Mot mot, int n)
{
    switch (mot) {
    case Mot::Pngblip: typeImage_ = TypeImage::Png; return true;
    case Mot::Jpegblip: typeImage_ = TypeImage::Jpeg; return true;
    // Any other picture type sets Aucune: OctetsImage then drops the hex data and FinImage inserts
    // nothing.
    case Mot::Autreblip: typeImage_ = TypeImage::Aucune; return true;
    case Mot::Picw: picw_ = Borne(n, 0, 100000); return true;
    case Mot::Pich: pich_ = Borne(n, 0, 100000); return true;
    case Mot::Picwgoal: picwgoal_ = Borne(n, 0, 1000000); return true;
    case Mot::Pichgoal: pichgoal_ = Borne(n, 0, 1000000); return true;
    // Scales are percentages clamped to 1..1000, so a scale can never reduce a picture to zero.
    case Mot::Picscalex: picscalex_ = Borne(n, 1, 1000); return true;
    case Mot::Picscaley: picscaley_ = Borne(n, 1, 1000); return true;
    default: return false;
    }
}

// Each ';' ends a font entry. Bytes below 0x20 are dropped, and the rest are decoded one by one as
// Windows-1252, whatever code page the font declared.
void ConstructeurDocument::OctetsPolice(const char *debut, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(debut[i]);
        if (c == ';')
            FinPolice();
        else if (c >= 0x20)
            police_.nom += QChar(static_cast<char16_t>(cp1252::VersUnicode(c)));
    }
}

void ConstructeurDocument::OctetsCouleurs(const char *debut, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (debut[i] != ';')
            continue;
        // An entry with no component becomes an invalid QColor, so an empty leading ";" still
        // takes index 0 and the later indexes stay aligned.
        couleurs_.append(composante_ ? QColor(rouge_, vert_, bleu_) : QColor());
        rouge_ = vert_ = bleu_ = 0;
        composante_ = false;
    }
}

// demiOctet_ holds a pending high digit (-1 when none) across calls, so a pair split between two
// chunks still joins. Non-hex bytes such as spaces and line breaks are skipped: "8 9" gives the
// byte 0x89.
void ConstructeurDocument::OctetsImage(const char *debut, qsizetype n)
{
    if (typeImage_ == TypeImage::Aucune)
        return;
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
}

void ConstructeurDocument::FinPolice()
{
    QString nom = police_.nom.trimmed();
    // A nameless entry or one without a number is dropped. A later entry with the same number
    // replaces the earlier one.
    if (numeroPolice_ >= 0 && !nom.isEmpty()) {
        police_.nom = nom;
        polices_[numeroPolice_] = police_;
    }
    // The name is cleared in every case, which tells MotPolice that no entry is pending.
    police_.nom.clear();
}

void ConstructeurDocument::FinImage()
{
    if (typeImage_ == TypeImage::Aucune || donneesImage_.isEmpty())
        return;
    QImage image;
    if (!image.loadFromData(donneesImage_, typeImage_ == TypeImage::Png ? "PNG" : "JPEG") || image.isNull())
        return;
    // The size is picked in order: the goal in twips converted to pixels, then \picw, then the
    // decoded image's own size. For example, picwgoal_ 3000 with picscalex_ 50 gives 3000 /
    // kTwipsParPixel / 2.
    double largeur = picwgoal_ > 0 ? picwgoal_ / double(kTwipsParPixel) : (picw_ > 0 ? picw_ : image.width());
    double hauteur = pichgoal_ > 0 ? pichgoal_ / double(kTwipsParPixel) : (pich_ > 0 ? pich_ : image.height());
    largeur *= picscalex_ / 100.0;
    hauteur *= picscaley_ / 100.0;

    // Pending text is written and the paragraph or cell is opened first, so the picture follows
    // the text before it in the same block.
    EcritTexte();
    AssureParagraphe();
    // Each picture gets a new address from the incremented images_, so resources never overwrite
    // one another.
    const QUrl adresse(QStringLiteral("velarcane-image:%1").arg(++images_));
    document_.addResource(QTextDocument::ImageResource, adresse, image);
    QTextImageFormat format;
    format.setName(adresse.toString());
    // At least one pixel each way, even when a goal or a scale makes a side vanish.
    format.setWidth(std::max(largeur, 1.0));
    format.setHeight(std::max(hauteur, 1.0));
    curseur_.insertImage(format);
    alternativeVue_ = true;
}

}  // namespace rtf::lecture
