#include "commandes.h"

std::optional<int> ExecuteCommandeRtf(const std::string &, const Arguments &)
{
    return std::nullopt;
}

std::string AideCommandesRtf()
{
    return {};
}
