/*
 * Checks a template SVG and a card SVG, then puts the card's drawing into the template. LitRacine
 * walks one document with a streaming XML reader and records the root's viewBox, its data-chiffre
 * and data-nom attributes, and the character offsets where the root's content starts and ends.
 * AssembleCarte reads the template first and requires each marker exactly once. It then reads the
 * card, requires both attributes and an identical viewBox, and splices the card's raw inner text
 * in place of the figure marker. Any failure comes back as a CarteAssemblee with an empty drawing
 * and a reason.
 */
#include "assemblage.h"

#include <QXmlStreamReader>

namespace {

const QString MarqueFigure = QStringLiteral("<g id=\"figure\"/>");
const QString MarqueChiffre = QStringLiteral("@CHIFFRE@");
const QString MarqueNom = QStringLiteral("@NOM@");

CarteAssemblee Erreur(const QString &texte)
{
    // A non-empty erreur is what callers test to detect failure.
    return {QByteArray(), texte};
}

QString EchappeXml(const QString &texte)
{
    // Escapes &, <, > and the double quote, so a name such as "A & B" becomes "A &amp; B" and
    // cannot break the surrounding markup.
    return texte.toHtmlEscaped();
}

struct Racine {
    QString viewBox;
    QString chiffre, nom;
    bool aChiffre = false, aNom = false;
    // Offsets index the same QString the reader was given, so mid() can cut the content straight
    // out of it.
    qint64 debutContenu = -1, finContenu = -1;
};

// Reads a whole document; fills the root's attributes and where its content
// starts and ends (in characters of the decoded text).
QString LitRacine(const QString &texte, Racine &racine)
{
    QXmlStreamReader lecteur(texte);
    int profondeur = 0;
    while (!lecteur.atEnd()) {
        const auto jeton = lecteur.readNext();
        if (jeton == QXmlStreamReader::StartElement) {
            if (profondeur == 0) {
                if (lecteur.name() != QLatin1String("svg"))
                    return QStringLiteral("la racine n'est pas <svg>");
                const auto attributs = lecteur.attributes();
                // simplified() collapses runs of whitespace, so "0  0 250 502" and "0 0 250 502"
                // compare equal.
                racine.viewBox = attributs.value(QLatin1String("viewBox")).toString().simplified();
                // Presence is tested apart from the value because a missing attribute and an empty
                // one both read as an empty string.
                racine.aChiffre = attributs.hasAttribute(QLatin1String("data-chiffre"));
                racine.aNom = attributs.hasAttribute(QLatin1String("data-nom"));
                racine.chiffre = attributs.value(QLatin1String("data-chiffre")).toString();
                racine.nom = attributs.value(QLatin1String("data-nom")).toString();
                racine.debutContenu = lecteur.characterOffset();
            }
            ++profondeur;
        } else if (jeton == QXmlStreamReader::EndElement) {
            --profondeur;
            // The reader has gone past the end tag: it starts at the last "</".
            if (profondeur == 0)
                racine.finContenu = texte.lastIndexOf(QLatin1String("</"), lecteur.characterOffset() - 1);
        }
    }
    if (lecteur.hasError())
        return QStringLiteral("XML invalide ligne %1 : %2").arg(lecteur.lineNumber()).arg(lecteur.errorString());
    if (racine.debutContenu < 0)
        return QStringLiteral("document vide");
    // An empty root (<svg .../>) ends where it starts.
    if (racine.finContenu < racine.debutContenu)
        racine.finContenu = racine.debutContenu;
    return {};
}

}  // namespace

CarteAssemblee AssembleCarte(const QByteArray &modele, const QByteArray &carte)
{
    const QString texteModele = QString::fromUtf8(modele);
    Racine racineModele;
    if (const QString e = LitRacine(texteModele, racineModele); !e.isEmpty())
        return Erreur(QStringLiteral("modèle : ") + e);
    // Zero markers and duplicated markers are both rejected; the count runs over the whole
    // template text, comments and attributes included.
    for (const QString &marque : {MarqueFigure, MarqueChiffre, MarqueNom}) {
        if (texteModele.count(marque) != 1)
            return Erreur(QStringLiteral("modèle : la marque %1 doit paraître une fois").arg(marque));
    }

    const QString texteCarte = QString::fromUtf8(carte);
    Racine racineCarte;
    if (const QString e = LitRacine(texteCarte, racineCarte); !e.isEmpty())
        return Erreur(e);
    if (!racineCarte.aChiffre || !racineCarte.aNom)
        return Erreur(QStringLiteral("la racine doit porter data-chiffre et data-nom"));
    if (racineCarte.viewBox != racineModele.viewBox)
        return Erreur(
            QStringLiteral("viewBox « %1 » au lieu de « %2 »").arg(racineCarte.viewBox, racineModele.viewBox));

    // The content is the exact source text between the root tags, comments and whitespace
    // included, and is not re-serialised.
    const QString figure = texteCarte.mid(racineCarte.debutContenu, racineCarte.finContenu - racineCarte.debutContenu);
    // The texts first, so that nothing in the figure is taken for a marker.
    QString resultat = texteModele;
    resultat.replace(MarqueChiffre, EchappeXml(racineCarte.chiffre));
    resultat.replace(MarqueNom, EchappeXml(racineCarte.nom));
    // The self-closing marker becomes an open group with the same id that wraps the figure.
    resultat.replace(MarqueFigure, QStringLiteral("<g id=\"figure\">") + figure + QStringLiteral("</g>"));
    return {resultat.toUtf8(), QString()};
}
