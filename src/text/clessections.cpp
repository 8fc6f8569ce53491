/*
 * Builds ordered lists of (file, key) sections for each display. Cross interpretations read
 * Tar04Txt and wheel interpretations Tar12Txt, each list opening with "00XXX00" and adding three
 * keys for each filled position. Course lessons choose their keys from the text mode, and the
 * other course tabs take a single section from the introduction or exercise files. Empty positions
 * add nothing and can be reported back to the caller.
 */
#include "clessections.h"

namespace {
// The order SEN, TRA, FIN is the order used whenever all three themes are listed.
const char *const kThemes[] = {"SEN", "TRA", "FIN"};

// The theme whose header, or whose lesson, a mode of the cross prints.
const char *ThemeDeLEnTete(ModeTexte mode)
{
    switch (mode) {
    case ModeTexte::EnTeteSentiments: return kThemes[0];
    case ModeTexte::EnTeteTravail: return kThemes[1];
    case ModeTexte::EnTeteFinances: return kThemes[2];
    default: return nullptr;
    }
}
const char *ThemeDeLaLecon(ModeTexte mode)
{
    switch (mode) {
    case ModeTexte::LeconSentiments: return kThemes[0];
    case ModeTexte::LeconTravail: return kThemes[1];
    case ModeTexte::LeconFinances: return kThemes[2];
    default: return nullptr;
    }
}
}  // namespace

// Pads to two digits: 7 gives "07", while 12 and 123 stay as they are.
std::string DeuxChiffres(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

std::string CleLecon(int carte, ModeTexte mode)
{
    return mode == ModeTexte::Introduction ? "00XXX00" : "LECON " + DeuxChiffres(carte);
}

std::vector<EntreeSection> ClesInterpretationCroix(const std::array<int, 5> &cases, const std::string &theme,
                                                   std::vector<int> *casesVides)
{
    std::vector<EntreeSection> r;
    auto ajoute = [&](std::string cle) { r.push_back({fichiers::kCroix, std::move(cle)}); };
    ajoute("00XXX00");
    std::vector<std::string> themes;
    // With all three themes, an empty position is reported once for each theme, so `casesVides`
    // can hold it three times.
    if (theme.empty())
        themes.assign(std::begin(kThemes), std::end(kThemes));
    else
        themes.push_back(theme);
    for (const auto &t : themes) {
        ajoute("00" + t + "00");
        // Cards {3,0,0,0,0} with theme "TRA" give "00XXX00", "00TRA00", "TIR4 01 INTRO", "LAM 03
        // INTRO" and "03TRA-1"; positions 2 to 5 are reported empty.
        for (int k = 0; k < 5; ++k) {
            const int position = k + 1;
            const int carte = cases[static_cast<std::size_t>(k)];
            if (carte == 0) {
                if (casesVides)
                    casesVides->push_back(position);
                continue;
            }
            ajoute("TIR4 " + DeuxChiffres(position) + " INTRO");
            ajoute("LAM " + DeuxChiffres(carte) + " INTRO");
            // The synthesis card is read with the texts of position 4.
            ajoute(DeuxChiffres(carte) + t + "-" + std::to_string(position <= 4 ? position : 4));
        }
    }
    return r;
}

std::vector<EntreeSection> ClesInterpretationRoue(const std::array<int, 12> &cases, std::vector<int> *casesVides)
{
    std::vector<EntreeSection> r;
    auto ajoute = [&](std::string cle) { r.push_back({fichiers::kRoue, std::move(cle)}); };
    ajoute("00XXX00");
    for (int k = 0; k < 12; ++k) {
        const int maison = k + 1;
        const int carte = cases[static_cast<std::size_t>(k)];
        if (carte == 0) {
            if (casesVides)
                casesVides->push_back(maison);
            continue;
        }
        ajoute("MAIS " + DeuxChiffres(maison) + " INTRO");
        ajoute("LAM " + DeuxChiffres(carte) + " INTRO");
        // Card 5 in house 11 gives "05XXX11".
        ajoute(DeuxChiffres(carte) + "XXX" + DeuxChiffres(maison));
    }
    return r;
}

std::vector<EntreeSection> ClesCoursLecon(int nombreDeCartes, ModeTexte mode, int carte)
{
    const std::string nn = DeuxChiffres(carte);
    std::vector<EntreeSection> r;
    // 4 means the cross, and any other count is treated as the wheel.
    if (nombreDeCartes == 4) {
        auto ajoute = [&](std::string cle) { r.push_back({fichiers::kCroix, std::move(cle)}); };
        // Each of positions 1..4 gives an empty-key entry, then "nnTjj" and "nnT-j": card 7 with
        // SEN at position 2 gives "07SEN02" and "07SEN-2".
        auto positions = [&](const std::string &t) {
            for (int j = 1; j <= 4; ++j) {
                r.push_back({fichiers::kCroix, {}});  // the "\par " line
                ajoute(nn + t + DeuxChiffres(j));
                ajoute(nn + t + "-" + std::to_string(j));
            }
        };
        if (mode == ModeTexte::Introduction) {
            ajoute("00XXX00");
        } else if (const char *tete = ThemeDeLEnTete(mode)) {
            ajoute("00" + std::string(tete) + "00");
        } else if (const char *lecon = ThemeDeLaLecon(mode)) {
            ajoute(nn + "FIN00");
            positions(lecon);
        } else {
            if (mode == ModeTexte::Ecran)
                ajoute("00XXX00");
            ajoute(nn + "FIN00");
            for (const char *t : kThemes) {
                ajoute("00" + std::string(t) + "00");
                positions(t);
            }
        }
    } else {
        auto ajoute = [&](std::string cle) { r.push_back({fichiers::kRoue, std::move(cle)}); };
        if (mode == ModeTexte::Introduction) {
            ajoute("00XXX00");
        } else {
            if (mode == ModeTexte::Ecran)
                ajoute("00XXX00");
            ajoute(nn + "XXX00");
            for (int h = 1; h <= 12; ++h)
                ajoute(nn + "XXX" + DeuxChiffres(h));
        }
    }
    return r;
}

// Tabs 0, 1, 3 and 4 each name one section, and any other tab gives an empty entry.
EntreeSection CleCoursOnglet(int nombreDeCartes, int onglet, int position)
{
    const bool croix = nombreDeCartes == 4;
    switch (onglet) {
    case 0: return {fichiers::kIntro, "TAROT INTRO"};
    case 1: return {fichiers::kIntro, croix ? "TIR04 INTRO" : "TIR12 INTRO"};
    case 3: return {croix ? fichiers::kExercicesCroix : fichiers::kExercicesRoue, "EXERCICE " + DeuxChiffres(position)};
    case 4: return {croix ? fichiers::kExercicesCroix : fichiers::kExercicesRoue, "CORRIGE " + DeuxChiffres(position)};
    default: return {};
    }
}

// Tab 2 has 22 positions, the exercise and answer tabs 6 for the cross and 3 for the wheel, and
// every other tab 1.
int PositionsOnglet(int nombreDeCartes, int onglet)
{
    switch (onglet) {
    case 2: return 22;
    case 3:
    case 4: return nombreDeCartes == 4 ? 6 : 3;
    default: return 1;
    }
}
