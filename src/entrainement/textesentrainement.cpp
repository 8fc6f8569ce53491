/*
 * Draws short training texts out of the program's section files. TexteSection reads one section by
 * key and turns its RTF into plain text; the helpers then cut out a first line, a first sentence,
 * or the headed parts of a lesson. TextesDuProgramme keeps each (file, key) text, empty ones
 * included, and remembers the paths it found absent. Its accessors build the section key from a
 * card, a position, a theme or a maison number.
 */
#include "textesentrainement.h"

#include "catalogue.h"
#include "clessections.h"
#include "lecteurrtf.h"
#include "lecteursection.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextDocument>

#include <array>

namespace {

// Blanks of French typography included.
bool EstBlanc(QChar c)
{
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F);
}

QString SansBlancs(QString s)
{
    // Trims both ends; an all-blank string gives an empty one once debut meets fin.
    qsizetype debut = 0, fin = s.size();
    while (debut < fin && EstBlanc(s[debut]))
        ++debut;
    while (fin > debut && EstBlanc(s[fin - 1]))
        --fin;
    return s.mid(debut, fin - debut);
}

// A bullet item's line without its bullet.
QString SansPuce(const QString &ligne)
{
    qsizetype i = 0;
    // Drops every leading character that is neither a letter nor a digit, so "• « texte" becomes
    // "texte" and loses its opening guillemet as well.
    while (i < ligne.size() && !ligne[i].isLetterOrNumber())
        ++i;
    return ligne.mid(i);
}

// "Lumière : texte" when the line starts with that word and a colon.
bool CommencePar(const QString &ligne, const QString &mot)
{
    // The match ignores case, and only blanks may stand between the word and the colon: "LUMIÈRE :
    // x" matches, "Lumières : x" does not.
    if (!ligne.startsWith(mot, Qt::CaseInsensitive))
        return false;
    qsizetype i = mot.size();
    while (i < ligne.size() && EstBlanc(ligne[i]))
        ++i;
    return i < ligne.size() && ligne[i] == u':';
}

QString ApresDeuxPoints(const QString &ligne)
{
    // Callers reach this only after CommencePar, so a colon is present; without one, indexOf gives
    // -1 and the whole trimmed line would be returned.
    return SansBlancs(ligne.mid(ligne.indexOf(u':') + 1));
}

// "mot : texte" with the typography's blank before the colon.
QString Rubrique(const QString &mot, const QString &texte)
{
    // An empty text gives an empty rubric, which lets AnalyseLecon fill that field from a later
    // line.
    return texte.isEmpty() ? QString() : mot + QChar(0x00A0) + QStringLiteral(": ") + texte;
}

}  // namespace

QString TexteSection(const QString &dossierProgramme, const char *fichier, const std::string &cle)
{
    const std::string chemin = QFile::encodeName(dossierProgramme + QLatin1String(fichier)).toStdString();
    // A missing file and RTF that cannot be read both give an empty text.
    if (ChoisitFichier(chemin).absent)
        return {};
    const std::string octets = LitSection(chemin, cle, true, true);
    QTextDocument document;
    if (!LitRtf(QByteArray::fromStdString(octets), document))
        return {};
    return TexteDocument(document);
}

std::string CleLecture(qint16 carte, int position, const std::string &theme)
{
    // The card goes only into the slot of its position; outside 1..4, every slot stays zero.
    std::array<int, 5> cases{};
    if (position >= 1 && position <= 4)
        cases[static_cast<std::size_t>(position - 1)] = carte;
    const auto cles = ClesInterpretationCroix(cases, theme);
    // The card's own text closes what the interpretation reads for it.
    return cles.empty() ? std::string() : cles.back().cle;
}

QString PremierePhrase(const QString &texte)
{
    const QStringList lignes = texte.split(u'\n');
    for (const QString &brute : lignes) {
        const QString ligne = SansBlancs(brute);
        if (ligne.isEmpty())
            continue;
        // Only the first non-empty line is searched. In "Voir n°1.2 ici. Puis", the dot before "2"
        // is skipped and the result is "Voir n°1.2 ici.". A line with no such end is returned
        // whole.
        for (qsizetype i = 0; i < ligne.size(); ++i) {
            const QChar c = ligne[i];
            if (c != u'.' && c != u'!' && c != u'?' && c != QChar(0x2026))
                continue;
            // The sentence ends where a blank follows, not inside "n°1.2"
            // or before a closing guillemet.
            if (i + 1 < ligne.size() && EstBlanc(ligne[i + 1]))
                return ligne.left(i + 1);
        }
        return ligne;
    }
    return {};
}

TexteLecon AnalyseLecon(const QString &texteLecon)
{
    TexteLecon r;
    const QString motsCles = QStringLiteral("Mots clés");
    const QString lumiere = QStringLiteral("Lumière");
    const QString ombre = QStringLiteral("Ombre");
    // The paragraph that follows one of these headings gives its first
    // sentence.
    QString *sousTitre = nullptr;
    for (const QString &brute : texteLecon.split(u'\n')) {
        const QString ligne = SansPuce(SansBlancs(brute));
        if (ligne.isEmpty())
            continue;
        // The first non-empty line after a heading is consumed even when the field is already
        // filled, so it is never tested as a heading itself.
        if (sousTitre) {
            if (sousTitre->isEmpty())
                *sousTitre = PremierePhrase(ligne);
            sousTitre = nullptr;
            continue;
        }
        if (ligne == QStringLiteral("L’image")) {
            sousTitre = &r.image;
        } else if (ligne.startsWith(QStringLiteral("Le nombre")) ||
                   ligne.startsWith(QStringLiteral("L’absence de nombre"))) {
            sousTitre = &r.nombre;
        } else if (r.motsCles.isEmpty() && CommencePar(ligne, motsCles)) {
            r.motsCles = ApresDeuxPoints(ligne);
            // A final period is dropped: "Mots clés : force, élan." gives "force, élan".
            if (r.motsCles.endsWith(u'.'))
                r.motsCles.chop(1);
        } else if (r.lumiere.isEmpty() && CommencePar(ligne, lumiere)) {
            r.lumiere = Rubrique(lumiere, ApresDeuxPoints(ligne));
        } else if (r.ombre.isEmpty() && CommencePar(ligne, ombre)) {
            r.ombre = Rubrique(ombre, ApresDeuxPoints(ligne));
        }
    }
    return r;
}

QString PremiereLigne(const QString &texte)
{
    for (const QString &ligne : texte.split(u'\n'))
        if (const QString l = SansBlancs(ligne); !l.isEmpty())
            return l;
    return {};
}

QString PremierePhraseApresTitre(const QString &texte)
{
    // Example: "Titre\nTexte. Suite" gives "Texte.". An empty text gives an empty result, because
    // indexOf of an empty string returns 0.
    const qsizetype titre = texte.indexOf(PremiereLigne(texte));
    return titre < 0 ? QString() : PremierePhrase(texte.mid(titre + PremiereLigne(texte).size()));
}

TextesDuProgramme::TextesDuProgramme(QString dossierProgramme) : dossier_(std::move(dossierProgramme))
{
}

QString TextesDuProgramme::Section(const char *fichier, const std::string &cle)
{
    const auto k = std::pair{std::string(fichier), cle};
    if (const auto i = sections_.find(k); i != sections_.end())
        return i->second;
    const QString chemin = dossier_ + QLatin1String(fichier);
    // The absence is checked only on the first lookup of a key; the set keeps each path once.
    if (ChoisitFichier(QFile::encodeName(chemin).toStdString()).absent)
        absents_.insert(chemin);
    // The result is cached even when empty, so a missing file or section is not read again for
    // that key.
    return sections_[k] = TexteSection(dossier_, fichier, cle);
}

TexteLecon TextesDuProgramme::Lecon(qint16 carte)
{
    return AnalyseLecon(Section(fichiers::kLecons, CleLecon(carte, ModeTexte::Ecran)));
}

QString TextesDuProgramme::Lecture(qint16 carte, int position, const std::string &theme)
{
    return PremierePhrase(Section(fichiers::kCroix, CleLecture(carte, position, theme)));
}

QString TextesDuProgramme::Position(int position)
{
    // Position and IntroPosition read the same section: the first reads its title line, the second
    // the first sentence after it.
    return PremiereLigne(Section(fichiers::kCroix, "TIR4 " + DeuxChiffres(position) + " INTRO"));
}

QString TextesDuProgramme::Theme(const std::string &theme)
{
    return PremiereLigne(Section(fichiers::kCroix, "00" + theme + "00"));
}

bool TextesDuProgramme::AImage(qint16 carte)
{
    return QFileInfo(FichierImageLame(dossier_, carte)).isFile();
}

QString TextesDuProgramme::IntroPosition(int position)
{
    return PremierePhraseApresTitre(Section(fichiers::kCroix, "TIR4 " + DeuxChiffres(position) + " INTRO"));
}

QString TextesDuProgramme::Maison(int maison)
{
    return PremiereLigne(Section(fichiers::kRoue, "MAIS " + DeuxChiffres(maison) + " INTRO"));
}

QString TextesDuProgramme::IntroMaison(int maison)
{
    return PremierePhraseApresTitre(Section(fichiers::kRoue, "MAIS " + DeuxChiffres(maison) + " INTRO"));
}
