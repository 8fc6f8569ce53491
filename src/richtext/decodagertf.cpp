// Bytes of text decoded from the code page of their font or of the
// document, and the decoded text waiting to be inserted with one format.
#include "constructeurdocument.h"
#include "windows1252.h"

namespace rtf::lecture {

void ConstructeurDocument::Octets(const char *debut, qsizetype n)
{
    switch (g_.destination) {
    case Destination::Texte:
        if (!g_.car.cache)
            octets_.append(debut, static_cast<std::size_t>(n));
        break;
    case Destination::Polices: OctetsPolice(debut, n); break;
    case Destination::Couleurs: OctetsCouleurs(debut, n); break;
    case Destination::Image: OctetsImage(debut, n); break;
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
    QString texte(static_cast<qsizetype>(octets_.size()), Qt::Uninitialized);
    char16_t *ecrit = reinterpret_cast<char16_t *>(texte.data());
    char16_t *const debut = ecrit;
    for (const char o : octets_) {
        const auto c = static_cast<unsigned char>(o);
        if (c < 0x20 && c != '\t')
            continue;
        *ecrit++ = symbole && c == 0xB7 ? char16_t(0x2022) : static_cast<char16_t>(cp1252::VersUnicode(c));
    }
    texte.truncate(ecrit - debut);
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

}  // namespace rtf::lecture
