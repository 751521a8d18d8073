// Page 7 of the editor: competences worked on and evaluation.

#include "moteur_tavo/exec_seq_prof_gui.h"

void TAVO_Sequence_Prof::stack_phase_7()
{
    page_sans_lignes(w_menu_stack_7, 5, 7);
}

void TAVO_Sequence_Prof::chargement_gestion_eval(const QVariantList &)
{
    liste_evaluation_finale.reset();
}
