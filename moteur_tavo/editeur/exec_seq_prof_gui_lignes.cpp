// What the five row-editor pages (3 to 7) share in the frame: emptying them all.

#include "moteur_tavo/editeur/exec_seq_prof_gui.h"

#include <QCheckBox>

void TAVO_Sequence_Prof::vider_pages_3_a_7()
{
    lignes_quest_ens->vider();
    lignes_mots_vocab->vider();
    lignes_quest_eleves->vider();
    lignes_ref_art->vider();
    lignes_eval->vider();
    case_eval_3->setEnabled(true);
    case_eval_4->setEnabled(true);
}
