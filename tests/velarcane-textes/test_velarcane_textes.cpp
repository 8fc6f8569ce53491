// The authoring command, run as a user runs it.
#include "../text/fichiertemporaire.h"
#include "crypteligne.h"
#include "lecteursection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

// Holds one run's exit status and captured output. code stays −1 unless the tool exited normally.
struct Sortie {
    int code = -1;
    std::string octets;
    std::string erreurs;
};

// Runs the tool with the arguments (already quoted) and the bytes as input.
Sortie Lance(const DossierTemporaire &d, const std::string &arguments, const std::string &entree = {})
{
    const std::string in = d.Ecrit("entree", entree);
    const std::string out = d.Chemin("sortie"), err = d.Chemin("erreurs");
    // The tool path and the redirection files are single-quoted for the shell. arguments go in as
    // given, so callers quote their own.
    const std::string commande =
        std::string("'") + VELARCANE_TEXTES + "' " + arguments + " < '" + in + "' > '" + out + "' 2> '" + err + "'";
    Sortie s;
    const int r = std::system(commande.c_str());
    // A run killed by a signal, or one that did not exit normally, counts as −1.
    s.code = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    auto lit = [](const std::string &c) {
        std::ifstream f(c, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        return o.str();
    };
    s.octets = lit(out);
    s.erreurs = lit(err);
    return s;
}

}  // namespace

TEST(VelarcaneTextes, CrypteAndDecrypteWorkLineByLine)
{
    DossierTemporaire d;
    // The input has a CR LF line, an empty line, a bare LF line and a last line with no line end.
    // Each must come back byte for byte after crypte then decrypte.
    const std::string texte = "\\pard Le Bateleur\\par\r\n\r\nune ligne   avec espaces\nfin sans saut";
    const Sortie b = Lance(d, "crypte", texte);
    ASSERT_EQ(b.code, 0) << b.erreurs;
    EXPECT_NE(b.octets, texte);
    const Sortie c = Lance(d, "decrypte", b.octets);
    ASSERT_EQ(c.code, 0);
    EXPECT_EQ(c.octets, texte);
}

TEST(VelarcaneTextes, SectionGivesTheReadersBytesOrExitCode2)
{
    DossierTemporaire d;
    const std::string f =
        d.Ecrit("TarLecon.RTF", "{\\rtf1 x\r\n_DEBUT\r\n_LECON 01\\par\r\nTexte \\'e9\\par\r\n_FIN\r\n}");
    // The section command's output must equal LitSection's own bytes for the same header and
    // closing flags.
    const Sortie s = Lance(d, "section '" + f + "' 'LECON 01' --entete --fermeture");
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.octets, LitSection(f, "LECON 01", true, true));
    EXPECT_EQ(s.octets, "{\\rtf1 x\r\nTexte \\'e9\\par" + std::string(kFermetureSection));

    // A missing file gives exit code 2, nothing on stdout, and the absent-file message followed by
    // a newline on stderr.
    const Sortie absent = Lance(d, "section '" + d.Chemin("Absent.RTF") + "' 'LECON 01'");
    EXPECT_EQ(absent.code, 2);
    EXPECT_EQ(absent.octets, "");
    EXPECT_EQ(absent.erreurs, "Fichier " + d.Chemin("Absent.RTF") + " absent !\n");

    // Missing arguments, an unknown option or an unknown command each give exit code 64.
    EXPECT_EQ(Lance(d, "section").code, 64);
    EXPECT_EQ(Lance(d, "section a b --inconnu").code, 64);
    EXPECT_EQ(Lance(d, "inconnue").code, 64);
}

TEST(VelarcaneTextes, GenereThenBrouilleThenReadBack)
{
    DossierTemporaire d;
    const std::string source = d.Ecrit("s.txt", "@ A\nUn texte avec un_souligné.\n@ B\nDeux.\n");
    ASSERT_EQ(Lance(d, "genere '" + source + "' '" + d.Chemin("T.RTF") + "'").code, 0);
    ASSERT_EQ(Lance(d, "brouille '" + d.Chemin("T.RTF") + "' '" + d.Chemin("T.Ryy") + "'").code, 0);
    // The scrambled twin must read back as the plain section with one leading line feed.
    EXPECT_EQ("\n" + LitSection(d.Chemin("T.RTF"), "A", false, false),
              LitSection(d.Chemin("T.Ryy"), "A", false, false));

    const std::string mauvaise = d.Ecrit("m.txt", "@ A\nun\n@ A\ndeux\n");
    const Sortie refus = Lance(d, "genere '" + mauvaise + "' '" + d.Chemin("M.RTF") + "'");
    // A duplicate key makes genere exit with 1 and report the line of the second key.
    EXPECT_EQ(refus.code, 1);
    EXPECT_NE(refus.erreurs.find("m.txt:3:"), std::string::npos) << refus.erreurs;
}
