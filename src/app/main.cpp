// Velarcane: the main program.
#include "programme.h"

int main(int argc, char *argv[])
{
    return Velarcane(argc, argv);
}
