// Pages 3 to 7 of the editor: the row editors (teaching questions, vocabulary, questions to
// the pupils, artistic references, evaluation). For now each page lays out its navigation
// only; its rows, and the loaders' rows, come with the row editors.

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

void TAVO_Sequence_Prof::stack_phase_6()
{
    page_sans_lignes(w_menu_stack_6, 4, 6);
}

void TAVO_Sequence_Prof::stack_phase_7()
{
    page_sans_lignes(w_menu_stack_7, 5, 7);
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

void TAVO_Sequence_Prof::chargement_gestion_ref_artistique(const QVariantList &)
{
    liste_ref_artistiques_finale.reset();
}

void TAVO_Sequence_Prof::chargement_gestion_eval(const QVariantList &)
{
    liste_evaluation_finale.reset();
}

void TAVO_Sequence_Prof::vider_pages_3_a_7()
{
    liste_questions_enseignement_finale.reset();
    liste_mots_vocabulaire_finale.reset();
    liste_questions_pos_elev_finale.reset();
    liste_ref_artistiques_finale.reset();
    liste_evaluation_finale.reset();
}
