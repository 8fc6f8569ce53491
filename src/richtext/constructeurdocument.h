// The RTF reader's builder: takes the tokens of rtf::DecoupeRtf and writes
// the document they describe. Its parts live in one file per purpose: the
// group stack and control words (constructeurrtf.cpp), code-page decoding
// (decodagertf.cpp), font, colour and picture tables (ressourcesrtf.cpp),
// paragraphs and tables (tableauxrtf.cpp), Qt formats (formatsrtf.cpp).
#pragma once

#include "etatrtf.h"
#include "motsrtf.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFormat>

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QTextDocument;
class QTextTable;

namespace rtf::lecture {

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
    // A control word of a table row's definition (\trowd, \cellx...).
    void MotTableau(Mot mot, int n);

    // formats
    const QTextCharFormat &FormatCaractere(const Caractere &c);
    QTextBlockFormat FormatBloc(const Paragraphe &p, bool sautAvant);
    QTextTableFormat FormatTableau() const;

    // font, colour and picture tables: the control words and bytes of their
    // destinations (true when the word was theirs), and their ends
    bool MotPolice(Mot mot, int n);
    bool MotCouleur(Mot mot, int n);
    bool MotImage(Mot mot, int n);
    void OctetsPolice(const char *debut, qsizetype n);
    void OctetsCouleurs(const char *debut, qsizetype n);
    void OctetsImage(const char *debut, qsizetype n);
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
    std::vector<std::pair<Paragraphe, QTextBlockFormat>> blocs_;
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

}  // namespace rtf::lecture
