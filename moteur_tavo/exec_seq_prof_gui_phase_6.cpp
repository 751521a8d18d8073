// Page 6 of the editor: the artistic references.

#include "moteur_tavo/exec_seq_prof_gui.h"

void TAVO_Sequence_Prof::stack_phase_6()
{
    page_sans_lignes(w_menu_stack_6, 4, 6);
}

void TAVO_Sequence_Prof::chargement_gestion_ref_artistique(const QVariantList &)
{
    liste_ref_artistiques_finale.reset();
}
