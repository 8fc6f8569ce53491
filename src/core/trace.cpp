/*
 * Keeps one replaceable display callback in a function-local static. Trace does nothing until a
 * callback is installed.
 */
#include "trace.h"

namespace {
std::function<void(const QString &)> &afficheur()
{
    static std::function<void(const QString &)> a;
    return a;
}
}  // namespace

void Trace(const QString &texte)
{
    if (afficheur())
        afficheur()(texte);
}

void DefinitAfficheurTrace(std::function<void(const QString &)> a)
{
    afficheur() = std::move(a);
}
