// The pieces of the program's texts that the questions are made of: a
// lesson's key words and its light and shadow, the first sentence of a card's
// cross text, the names of the positions and themes.
#pragma once

#include <QString>

#include <map>
#include <set>
#include <string>
#include <tuple>

struct TexteLecon {
    QString motsCles;  // "commencement, initiative, …" (no final full stop)
    QString lumiere;   // "Lumière : l'initiative, …"
    QString ombre;     // "Ombre : la dispersion …"
    QString image;     // the first sentence of "L’image": what the picture shows
    QString nombre;    // the first sentence on the card's number (or its lack of one)
};

inline constexpr const char *kThemesCroix[] = {"SEN", "TRA", "FIN"};

class TextesEntrainement {
public:
    virtual ~TextesEntrainement() = default;
    virtual TexteLecon Lecon(qint16 carte) = 0;
    // The first sentence of what the interpretation reads for the card laid
    // at that position (1..4) of a cross on that theme ("SEN", "TRA", "FIN").
    virtual QString Lecture(qint16 carte, int position, const std::string &theme) = 0;
    // "1ère carte – Ce qui est en votre faveur"
    virtual QString Position(int position) = 0;
    // "Sentiments"
    virtual QString Theme(const std::string &theme) = 0;
    // Whether the card's picture can be shown.
    virtual bool AImage(qint16 carte) = 0;
    // The first sentence of a position's introduction, under its title.
    virtual QString IntroPosition(int position) = 0;
    // A house of the wheel, 1..12: its title ("Maison V – L’amour, le
    // plaisir et la création") and the first sentence of its introduction.
    virtual QString Maison(int maison) = 0;
    virtual QString IntroMaison(int maison) = 0;
};

// The texts of the program folder, each section read once.
class TextesDuProgramme : public TextesEntrainement {
public:
    explicit TextesDuProgramme(QString dossierProgramme);
    TexteLecon Lecon(qint16 carte) override;
    QString Lecture(qint16 carte, int position, const std::string &theme) override;
    QString Position(int position) override;
    QString Theme(const std::string &theme) override;
    bool AImage(qint16 carte) override;
    QString IntroPosition(int position) override;
    QString Maison(int maison) override;
    QString IntroMaison(int maison) override;

    // The text files found missing, each once.
    const std::set<QString> &FichiersAbsents() const { return absents_; }

private:
    QString Section(const char *fichier, const std::string &cle);

    QString dossier_;
    std::map<std::pair<std::string, std::string>, QString> sections_;
    std::set<QString> absents_;
};

// A section as the rich-text box shows it: its plain text, one paragraph a
// line. Empty when the file or the key is missing; a missing file is not
// reported here.
QString TexteSection(const QString &dossierProgramme, const char *fichier, const std::string &cle);

// The key the interpretation reads for a card's own text at that position
// and theme.
std::string CleLecture(qint16 carte, int position, const std::string &theme);

// The first sentence of the first paragraph that holds text.
QString PremierePhrase(const QString &texte);
// The key words and the light and shadow items of a lesson's plain text.
TexteLecon AnalyseLecon(const QString &texteLecon);
// The first line of a text, trimmed: the title of a section.
QString PremiereLigne(const QString &texte);
// The first sentence under that title.
QString PremierePhraseApresTitre(const QString &texte);
