#pragma once

#include <QStringList>

// The wording of the lower-secondary visual-arts curriculum, offered by the editor's combo
// boxes. Seven fixed lists, in combo order; they are saved into sequence files and printed on
// the sheets exactly as they stand, so a row must never change by a single character.
//
// Every row is a key between square brackets, one blank, then the text; no row holds another
// square bracket. Competence keys are a capital letter (E, P, A, R) and a digit, so the first
// four characters of a competence row are its short mark ("[E1]"). Common-core rows read
// "[" key "] " group " > " item, the key being the group key, "-" and the item's number in its
// group. Teaching-question keys are "QS-n" (main entries) and "QS-n-m" (secondary entries).
namespace Referentiels {

// Teaching questions of level "6": main entries (3 rows) and secondary entries (13 rows).
const QStringList &liste_quest_dens_entree_princ_6e();
const QStringList &liste_quest_dens_entree_second_6e();

// Teaching questions of levels "5", "4" and "3": main entries (3 rows), secondary entries (15 rows).
const QStringList &liste_quest_dens_entree_princ_5e4e3e();
const QStringList &liste_quest_dens_entree_second_5e4e3e();

// Competences worked on: level "6" (14 rows), levels "5", "4" and "3" (20 rows).
const QStringList &liste_c_t_6e();
const QStringList &liste_c_t_5e4e3e();

// Items of the common core of knowledge, skills and culture, the same for every level (101 rows).
const QStringList &liste_items_socle();

// The secondary entries of `secondaires` that belong to the main entry `principale`: those whose
// key extends the main entry's ("[QS-2] ..." owns "[QS-2-1] ...", "[QS-2-2] ..."), in list order.
// A main entry the lists do not know (no key, or a key that owns none of them) narrows nothing:
// every secondary entry is given back.
QStringList sous_questions(const QString &principale, const QStringList &secondaires);

} // namespace Referentiels
