// velarcane-textes: authoring and checking of the program's text files.
#include "commandes.h"

#include <iostream>

int main(int argc, char *argv[])
{
    // Without a command name, the help for both command sets is printed and the exit code is 64.
    if (argc < 2) {
        std::cerr << "usage : velarcane-textes COMMANDE ...\n" << AideCommandesTexte() << AideCommandesRtf();
        return 64;
    }
    const std::string nom = argv[1];
    const Arguments args(argv + 2, argv + argc);
    // The first dispatcher that knows the name ends the program with its code, even 0, since
    // presence of the optional is tested, not its value.
    for (auto commande : {ExecuteCommandeTexte, ExecuteCommandeRtf})
        if (const auto code = commande(nom, args))
            return *code;
    std::cerr << "velarcane-textes : commande inconnue « " << nom << " »\n"
              << AideCommandesTexte() << AideCommandesRtf();
    return 64;
}
