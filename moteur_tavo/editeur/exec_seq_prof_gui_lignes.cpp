// What the five row-editor pages (3 to 7) share in the frame: emptying them all.

#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/editeur/page_mots_vocabulaire.h"
#include "moteur_tavo/editeur/page_questions_eleves.h"
#include "moteur_tavo/editeur/page_questions_enseignement.h"

#include <QCheckBox>

void TAVO_Sequence_Prof::vider_pages_3_a_7()
{
    w_menu_stack_3->vider();
    w_menu_stack_4->vider();
    w_menu_stack_5->vider();
    lignes_ref_art->vider();
    lignes_eval->vider();
    case_eval_3->setEnabled(true);
    case_eval_4->setEnabled(true);
}
