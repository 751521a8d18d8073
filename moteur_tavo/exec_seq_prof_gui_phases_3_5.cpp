// Pages 3 to 5 of the editor: teaching questions, vocabulary, questions put to the pupils.

#include "moteur_tavo/exec_seq_prof_gui.h"

void TAVO_Sequence_Prof::stack_phase_3()
{
    page_sans_lignes(w_menu_stack_3, 1, 3);
}

void TAVO_Sequence_Prof::stack_phase_4()
{
    page_sans_lignes(w_menu_stack_4, 2, 4);
}

void TAVO_Sequence_Prof::stack_phase_5()
{
    page_sans_lignes(w_menu_stack_5, 3, 5);
}

// Each loader leaves its page without a final list: until the page's next rebuild, saving
// takes the loaded record's slot for it.
void TAVO_Sequence_Prof::chargement_gestion_question_denseignement(const QVariantList &)
{
    liste_questions_enseignement_finale.reset();
}

void TAVO_Sequence_Prof::chargement_gestion_mot_vocab(const QVariantList &)
{
    liste_mots_vocabulaire_finale.reset();
}

void TAVO_Sequence_Prof::chargement_gestion_question_eleves(const QVariantList &)
{
    liste_questions_pos_elev_finale.reset();
}
