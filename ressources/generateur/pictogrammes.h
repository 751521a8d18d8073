#pragma once

// The pictograms of the application's icons. Each function draws one pictogram on a
// 256 x 256 canvas (see dessin_tavo.h for the shared style); the caller owns the painter and
// may have scaled it (the tab badges draw a pictogram smaller inside a disc).

class QPainter;

// Navigation and actions (pictogrammes_actions.cpp).
void dessiner_fleches_droite(QPainter &peintre, int nombre);
void dessiner_fleches_gauche(QPainter &peintre, int nombre);
void dessiner_lancer(QPainter &peintre);
void dessiner_arreter(QPainter &peintre);
void dessiner_plus(QPainter &peintre);
void dessiner_moins(QPainter &peintre);
void dessiner_loupe_plus(QPainter &peintre);
void dessiner_loupe_moins(QPainter &peintre);
void dessiner_vue_par_defaut(QPainter &peintre);
void dessiner_reglages_par_defaut(QPainter &peintre);
void dessiner_rubriques(QPainter &peintre);
void dessiner_fermeture(QPainter &peintre);
void dessiner_configuration(QPainter &peintre);
void dessiner_historique(QPainter &peintre);

// Objects, people and the logo (pictogrammes_objets.cpp).
void dessiner_aide(QPainter &peintre);
void dessiner_creation_fiche_pdf(QPainter &peintre);
void dessiner_ouvrir_pdf(QPainter &peintre);
void dessiner_imprimante(QPainter &peintre);
void dessiner_dossier(QPainter &peintre);
void dessiner_dossier_sequence(QPainter &peintre);
void dessiner_dossier_eleves(QPainter &peintre);
void dessiner_enregistrer(QPainter &peintre);
void dessiner_evaluation(QPainter &peintre);
void dessiner_terminal(QPainter &peintre);
void dessiner_tete_eleve(QPainter &peintre);
void dessiner_tete_prof(QPainter &peintre);
void dessiner_visualisation(QPainter &peintre);
void dessiner_arborescence(QPainter &peintre);
void dessiner_copie_fichier(QPainter &peintre);
void dessiner_logo(QPainter &peintre);
// A sequence file (.tvsq): a sheet marked with the logo.
void dessiner_fichier_sequence(QPainter &peintre);
