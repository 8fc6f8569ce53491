// The sections of the six sources against what the windows ask for, and the
// length each kind of section must have.
#include "textes.h"

#include "clessections.h"

#include <gtest/gtest.h>

#include <regex>

// Standalone dashes and punctuation are not words, while elided and hyphenated words count as one.
// For example, "« Voilà ! » dit-il : 1ère carte, XIIII, 5 + 6 = 11…" counts Voilà, dit-il, 1ère,
// carte, XIIII, 5, 6 and 11, giving 8.
TEST(OutilsTextes, WordsAndSentencesFollowTheCountingRule)
{
    const struct {
        const char *texte;
        int mots;
    } mots[] = {
        {"", 0},
        {"L'Amoureux hésite — peut-être — aujourd'hui.", 4},
        {"« Voilà\u00a0! » dit-il : 1ère carte, XIIII, 5 + 6 = 11…", 8},
        {"l' image - d'abord -- fin-", 4},
        {"cœur, Œuvre, ÉTÉ\nsuite", 4},
    };
    for (const auto &m : mots)
        EXPECT_EQ(CompteMots(m.texte), m.mots) << m.texte;

    // Sentences are lowercased, accented capitals included, their runs of spaces collapsed, and
    // split on ! ? … . and newlines; the final newline adds no empty sentence.
    EXPECT_EQ(Phrases("Une Œuvre  ÉCRITE\u00a0! Oui ? non… deux.\ntrois\n"),
              (std::vector<std::string>{"une œuvre écrite", "oui", "non", "deux", "trois"}));
}

TEST(ContenuTextes, EachFileHoldsExactlyTheKeysTheWindowsAskFor)
{
    const auto demandees = ClesDemandees();
    for (const auto &f : FichiersTextes()) {
        const SourcesTextes &sources = Sources(f.dossier);
        EXPECT_TRUE(sources.erreurs.empty()) << f.dossier << ": " << Joint(sources.erreurs, "\n");
        // The generator refuses what the reader could not find (a key written
        // twice, two keys alike on 11 characters): the build stops on those.
        const auto generation = GenereRtf(sources);
        EXPECT_TRUE(generation.erreurs.empty()) << f.dossier << ":\n" << Joint(generation.erreurs, "\n");

        const auto it = demandees.find(f.nom);
        ASSERT_NE(it, demandees.end()) << "nothing asks for " << f.nom;
        // The keys still missing once each section has been erased from this copy.
        std::set<std::string> manquantes = it->second;
        std::vector<std::string> inattendues;
        // A key seen a second time is no longer in the copy but is still in it->second, so it is
        // not listed as unexpected; duplicates are left to the generator's check above.
        for (const auto &s : sources.sections)
            if (manquantes.erase(s.cle) == 0 && !it->second.contains(s.cle))
                inattendues.push_back(Lieu(f.dossier, s) + " nothing asks for this key");
        EXPECT_TRUE(manquantes.empty()) << f.nom << ": " << manquantes.size()
                                        << " missing key(s): " << Joint({manquantes.begin(), manquantes.end()}, ", ");
        EXPECT_TRUE(inattendues.empty()) << f.nom << ": " << inattendues.size() << " unexpected key(s):\n"
                                         << Joint(inattendues, "\n");
    }
}

TEST(ContenuTextes, EachSectionIsWithinTheWordRangeOfItsKind)
{
    // Card numbers 01 to 22 only, always two digits; 00 never matches, so "00XXX00" keys never
    // fall into a card family.
    const std::string nn = "(0[1-9]|1[0-9]|2[0-2])";
    const std::string theme = "(SEN|TRA|FIN)";
    const struct Famille {
        std::string fichier;
        // regex_match needs the whole key to match: "05SEN-2" in Tar04Txt matches nn + theme +
        // "-[1-4]" and must have 60 to 140 words.
        std::string motif;  // the first family whose pattern matches the key
        int minimum, maximum;
    } familles[] = {
        {"TarLecon", "00XXX00", 500, 900},
        // A lesson prints on one page under its header (test_petitcours_pages
        // prints them): about 560 words at most, headings and all.
        {"TarLecon", "LECON " + nn, 400, 560},
        {"TarIntro", "TAROT INTRO", 700, 1200},
        {"TarIntro", "TIR04 INTRO", 600, 1000},
        {"TarIntro", "TIR12 INTRO", 700, 1200},
        {"Tar04Txt", "00XXX00", 200, 400},
        {"Tar04Txt", "00" + theme + "00", 60, 150},
        {"Tar04Txt", "TIR4 0[1-5] INTRO", 30, 80},
        {"Tar04Txt", "LAM " + nn + " INTRO", 20, 60},
        {"Tar04Txt", nn + theme + "-[1-4]", 60, 140},
        {"Tar04Txt", nn + "FIN00", 120, 250},
        {"Tar04Txt", nn + theme + "0[1-4]", 30, 80},
        {"Tar12Txt", "00XXX00", 250, 450},
        {"Tar12Txt", "MAIS (0[1-9]|1[0-2]) INTRO", 60, 150},
        {"Tar12Txt", "LAM " + nn + " INTRO", 20, 60},
        {"Tar12Txt", nn + "XXX(0[1-9]|1[0-2])", 60, 140},
        {"Tar12Txt", nn + "XXX00", 120, 250},
        {"Tar04Ex", "EXERCICE 0[1-6]", 120, 300},
        {"Tar04Ex", "CORRIGE 0[1-6]", 300, 700},
        {"Tar12Ex", "EXERCICE 0[1-3]", 150, 350},
        {"Tar12Ex", "CORRIGE 0[1-3]", 500, 1000},
    };
    // Each pattern is compiled once, at the same index as its family.
    std::vector<std::regex> motifs;
    for (const auto &famille : familles)
        motifs.emplace_back(famille.motif);
    for (const auto &f : FichiersTextes()) {
        std::vector<std::string> horsLimites;
        for (const auto &s : Sources(f.dossier).sections) {
            const Famille *famille = nullptr;
            // The first matching family of the same folder wins, so within a folder the table's
            // order decides a key that several patterns would match.
            for (std::size_t i = 0; i < std::size(familles) && !famille; ++i)
                if (familles[i].fichier == f.dossier && std::regex_match(s.cle, motifs[i]))
                    famille = &familles[i];
            if (!famille)
                continue;  // a key nothing asks for: the key check reports it
            // Words are counted on the section's raw text, by the same rule as the test above.
            const int n = CompteMots(s.TexteBrut());
            if (n < famille->minimum || n > famille->maximum)
                horsLimites.push_back(Lieu(f.dossier, s) + " " + std::to_string(n) + " words, wanted " +
                                      std::to_string(famille->minimum) + "-" + std::to_string(famille->maximum) +
                                      (n < famille->minimum ? " (too short)" : " (too long)"));
        }
        // Every section out of range is collected first, so a single run lists them all for the
        // file.
        EXPECT_TRUE(horsLimites.empty()) << f.nom << ": " << horsLimites.size()
                                         << " section(s) out of their word range:\n"
                                         << Joint(horsLimites, "\n");
    }
}
