/*
 * Program entry point: Demarrage::lancer does the work and its result is the exit code.
 */
#include "tavo_gui/demarrage.h"

int main(int argc, char *argv[])
{
    return Demarrage::lancer(argc, argv);
}
