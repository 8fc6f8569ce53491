// No sentence written once and pasted into many sections of a file.
#include "textes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

TEST(ContenuTextes, NoLongSentenceStandsInMoreThanThreeSectionsOfAFile)
{
    // A sentence of at least 8 words may appear in up to 3 sections of one file; a fourth section
    // fails.
    constexpr int kMotsMinimum = 8;
    constexpr std::size_t kSectionsMaximum = 3;
    for (const auto &f : FichiersTextes()) {
        // A set of keys counts a sentence repeated within one section only once; sentences are
        // matched by exact text within a single file.
        std::map<std::string, std::set<std::string>> sectionsParPhrase;
        for (const auto &s : Sources(f.dossier).sections)
            for (const auto &b : s.blocs) {
                if (b.genre == BlocSource::Genre::Titre || b.genre == BlocSource::Genre::SousTitre)
                    continue;  // headings are not sentences
                for (const auto &phrase : Phrases(TexteBloc(b)))
                    if (CompteMots(phrase) >= kMotsMinimum)
                        sectionsParPhrase[phrase].insert(s.cle);
            }
        std::vector<std::string> rapport;
        // Each offending sentence is listed with all of its section keys.
        for (const auto &[phrase, cles] : sectionsParPhrase)
            if (cles.size() > kSectionsMaximum)
                rapport.push_back("« " + phrase + " » in " + std::to_string(cles.size()) +
                                  " sections: " + Joint({cles.begin(), cles.end()}, ", "));
        EXPECT_TRUE(rapport.empty()) << f.nom << ": " << rapport.size()
                                     << " sentence(s) repeated in more than three sections:\n"
                                     << Joint(rapport, "\n");
    }
}
