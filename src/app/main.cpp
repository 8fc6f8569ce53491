// Velarcane: the main program.
#include "fenetresduprogramme.h"
#include "programme.h"

int main(int argc, char *argv[])
{
    BrancheFenetresDuProgramme();
    return Velarcane(argc, argv);
}
