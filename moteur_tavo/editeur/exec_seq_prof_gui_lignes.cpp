// What the five row-editor pages (3 to 7) share in the frame: emptying them all.

#include "moteur_tavo/editeur/exec_seq_prof_gui.h"

#include "moteur_tavo/editeur/page_evaluation.h"
#include "moteur_tavo/editeur/page_references_artistiques.h"

void TAVO_Sequence_Prof::vider_pages_3_a_7()
{
    lignes_quest_ens->vider();
    lignes_mots_vocab->vider();
    lignes_quest_eleves->vider();
    w_menu_stack_6->vider();
    w_menu_stack_7->vider();
}
