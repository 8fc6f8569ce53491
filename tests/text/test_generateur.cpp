/*
 * Runs GenereFichierTextes on small sources written to a scratch folder and checks both its
 * refusals and the rich text it writes. A refused source must produce a first error that starts
 * with file:line and names the key or section concerned. An accepted source must produce output
 * that starts with EnteteTextes and ends with the _FIN line and a closing brace. That output,
 * written as TarLecon.RTF, must read back through LitSection with the expected escapes. LitSources
 * is checked on its own for keeping "#!" data lines and producing plain text.
 */
#include "fichiertemporaire.h"
#include "generateur.h"
#include "lecteursection.h"

#include <gtest/gtest.h>

namespace {

// One source the generator must refuse. Only the start of its first error is compared.
struct Refus {
    const char *nom;
    std::string source;
    std::string erreur;  // expected start of the first error
};

ResultatGeneration Genere(const DossierTemporaire &d, const std::string &source)
{
    // Always names the file source.txt, so every expected error names that file, and each case
    // overwrites the last one in the same folder.
    return GenereFichierTextes(d.Ecrit("source.txt", source));
}

}  // namespace

TEST(Generateur, RefusesWhatTheReaderCouldNotServe)
{
    DossierTemporaire d;
    // The cases cover a repeated key, and two keys equal on their first eleven characters. They
    // also cover keys differing only in case, a character outside Windows-1252, '_' or '{' in a
    // key, and text before any key.
    const std::vector<Refus> cas = {
        {"deux fois", "@ A\ntexte\n\n@ A\nautre\n", "source.txt:4: clé « A » : déjà écrite en source.txt:1"},
        {"onze caractères", "@ MAIS 01 INTRO\nun\n@ MAIS 01 INTRUS\ndeux\n",
         "source.txt:3: clé « MAIS 01 INTRUS » : se confond avec « MAIS 01 INTRO »"},
        {"casse", "@ lecon 01\nun\n@ LECON 01\ndeux\n", "source.txt:3:"},
        {"hors Windows-1252", "@ A\nune flèche → ici\n", "source.txt:1: section « A » : un caractère n'existe pas"},
        {"clé illisible", "@ A_B\ntexte\n", "source.txt:1: clé « A_B » refusée"},
        {"clé avec accolade", "@ A{B\ntexte\n", "source.txt:1: clé « A{B » refusée"},
        {"texte sans clé", "orphelin\n@ A\n", "source.txt:1: texte avant la première clé"},
    };
    for (const auto &c : cas) {
        const auto r = Genere(d, c.source);
        ASSERT_FALSE(r.erreurs.empty()) << c.nom;
        // Comparing only a prefix lets the wording after the expected part change without breaking
        // the case.
        EXPECT_EQ(r.erreurs.front().substr(0, c.erreur.size()), c.erreur) << c.nom << ": " << r.erreurs.front();
    }
}

TEST(Generateur, WritesTheLayoutTheReaderReads)
{
    DossierTemporaire d;
    // The source exercises comments, "#!" data lines, "=" and "==" headings, bold and italic
    // markers, and French punctuation. It also has an escaped star, braces, a blank line, and a
    // list whose first item continues on the next line.
    const auto r = Genere(d, "# un commentaire\n"
                             "@ LECON 01\n"
                             "#! donnees 1 2 3\n"
                             "= I – Le Bateleur\n"
                             "== L’image, l'aube\n"
                             "Un jeune homme **habile** et *léger*,\n"
                             "devant sa table : « Voilà ! » snake_case \\* {x}\n"
                             "\n"
                             "- premier point\n"
                             "  qui continue\n"
                             "- second point\n"
                             "@ LECON 02\n"
                             "Deuxième.\n");
    ASSERT_TRUE(r.erreurs.empty()) << r.erreurs.front();
    EXPECT_TRUE(r.rtf.starts_with(EnteteTextes()));
    EXPECT_TRUE(r.rtf.ends_with("_FIN\r\n}\r\n"));
    const std::string f = d.Ecrit("TarLecon.RTF", r.rtf);
    const std::string s = LitSection(f, "LECON 01", false, false);
    // The expected escapes are: the dash becomes \'96, the typographic apostrophe \'92 and é \'e9.
    // A no-break space \'a0 goes before ':' and '!' and inside guillemets. '_' becomes \'5f, "\*"
    // becomes a plain star, and braces are escaped.
    const std::vector<std::string> doitContenir = {
        "\\qc\\cf1\\b\\fs28 I \\'96 Le Bateleur\\b0\\cf0\\fs20\\par",
        " L\\'92image, l'aube\\",  // the typographic apostrophe is Windows-1252's 0x92
        "\\b habile\\b0  et \\i l\\'e9ger\\i0 ,",
        "table\\'a0: \\'ab\\'a0Voil\\'e0\\'a0!\\'a0\\'bb snake\\'5fcase * \\{x\\}",
        "\\'95\\tab premier point qui continue\\par",
        "\\'95\\tab second point\\par"};
    for (const auto &m : doitContenir)
        EXPECT_NE(s.find(m), std::string::npos) << m << "\n--\n" << s;
    // Comments and data lines never reach the file; no body line holds "_".
    EXPECT_EQ(r.rtf.find("commentaire"), std::string::npos);
    EXPECT_EQ(r.rtf.find("donnees"), std::string::npos);
    EXPECT_EQ(s.find('_'), std::string::npos);
    // A section with no headings or list items comes out as one justified paragraph.
    EXPECT_EQ(LitSection(f, "LECON 02", false, false), "\\pard\\sa60\\qj Deuxi\\'e8me.\\par");
}

TEST(Generateur, SourcesKeepDataLinesAndPlainText)
{
    DossierTemporaire d;
    const auto s = LitSources(d.Ecrit("s.txt", "@ EXERCICE 01\n#! croix SEN 01 02 03 04\n= Titre\nUn **mot** ici.\n"));
    ASSERT_EQ(s.sections.size(), 1u);
    EXPECT_EQ(s.sections[0].donnees, std::vector<std::string>{"croix SEN 01 02 03 04"});
    // TexteBrut drops the heading and emphasis markers and joins lines with a newline.
    EXPECT_EQ(s.sections[0].TexteBrut(), "Titre\nUn mot ici.");
}
