// SPDX-License-Identifier: GPL-3.0-or-later
// Tavorel started exactly as its executable starts it, linked as it is linked; the watcher of
// mesure_affichage.h ends it once its window is painted. Run by banc_demarrage.

#include "mesure_affichage.h"

#include "tavo_gui/demarrage.h"

Q_COREAPP_STARTUP_FUNCTION(guetter_l_affichage)

int main(int argc, char *argv[])
{
    return Demarrage::lancer(argc, argv);
}
