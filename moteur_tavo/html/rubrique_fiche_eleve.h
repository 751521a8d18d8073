// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The boxes of the pupils' sheet tab, in the order the tab shows them: a section of the sequence
// each, then the pupil's name row and the section labels. The tab and the pupils' sheet name
// them alike.
enum class Rubrique_Fiche_Eleve {
    niveau_classe,
    duree,
    sequence,
    titre_progression,
    incitation,
    demande,
    notions,
    consignes,
    contraintes,
    entree_principale_prog,
    questionnement,
    que_vont_app_eleves,
    champ_prat_plast,
    questions_enseignement,
    vocabulaire,
    questions_pos_elev,
    ref_artistiques,
    evaluation,
    observations,
    prolong_possibles,
    nom_prenom,
    garder_les_entetes,
};

inline constexpr int nombre_de_rubriques_fiche_eleve = int(Rubrique_Fiche_Eleve::garder_les_entetes) + 1;
