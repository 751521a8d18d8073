// SPDX-License-Identifier: GPL-3.0-or-later
#include "sequence.h"

// Texts are compared exactly, case included, but a null QString equals an empty one.
bool Question_Enseignement::operator==(const Question_Enseignement &autre) const
{
    return principale == autre.principale && secondaire == autre.secondaire;
}

bool Mot_Vocabulaire::operator==(const Mot_Vocabulaire &autre) const
{
    return mot == autre.mot && definition == autre.definition;
}

// `question_seule` counts too: a question stored as its text alone differs from one stored with a
// place and lines, even when the three texts match.
bool Question_Eleve::operator==(const Question_Eleve &autre) const
{
    return question == autre.question && lieu == autre.lieu && lignes == autre.lignes
        && question_seule == autre.question_seule;
}

// Two rows without an `image` can match, but a missing `image` differs from one that is present
// and empty.
bool Reference_Artistique::operator==(const Reference_Artistique &autre) const
{
    return image == autre.image && fichier == autre.fichier && commentaire == autre.commentaire
        && position == autre.position && chemin == autre.chemin && chemin_seul == autre.chemin_seul;
}

// Absent `points` differ from "0" and from a present empty text; `socle` follows the same rule.
bool Critere_Evaluation::operator==(const Critere_Evaluation &autre) const
{
    return competence == autre.competence && traduction == autre.traduction && socle == autre.socle
        && points == autre.points;
}

// Lists match only with equal rows in the same order. A `classe` holding nothing differs from one
// holding the empty text, so a default Sequence is unequal to one saved without a level.
bool Sequence::operator==(const Sequence &autre) const
{
    return classe == autre.classe && duree == autre.duree && sequence == autre.sequence
        && progression == autre.progression && incitation == autre.incitation && demande == autre.demande
        && notions == autre.notions && consignes == autre.consignes && contraintes == autre.contraintes
        && entree_principale_prog == autre.entree_principale_prog && questionnement == autre.questionnement
        && que_vont_app_eleves == autre.que_vont_app_eleves && champs_pratique == autre.champs_pratique
        && questions_enseignement == autre.questions_enseignement
        && mots_vocabulaire == autre.mots_vocabulaire && questions_eleves == autre.questions_eleves
        && references == autre.references && evaluation == autre.evaluation
        && observations == autre.observations && prolong_possibles == autre.prolong_possibles;
}
