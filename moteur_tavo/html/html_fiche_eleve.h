#pragma once

#include "moteur_tavo/html/html_outils.h"

#include <QString>
#include <QVariantList>

// The HTML of the pupils' sheet: the sections of a sequence that the teacher selected and that
// are not empty, with or without their labels, the artworks laid out by their number and widths,
// and a self-evaluation grid with smileys and the levels I, F, S, TB. Constructing it builds the
// document and hands it to the rendering worker as the settings file "data_html_tavo_".
// Widget-free; writes nothing to the message log.
class Html_fiche_eleve : public Html_outils::Document_Html
{
public:
    // The values of the sheet, in the order the student sheet tab gives them; a section that is
    // not selected comes as an empty text or an empty list.
    // The margins and font sizes come from Html_outils::Mise_En_Page.
    struct Parametres : Html_outils::Mise_En_Page
    {
        QString niv_de_classe; // "6", "5", "4", "3" or empty
        QString nbre_seances;
        QString titre_prog; // between guillemets when selected
        QString num_seq;
        QString incitation; // between guillemets when selected
        QString demande;
        QString notions_abordees;
        QString consignes;
        QString contraintes;
        QString entree_principal_programme;
        QString questionnement;
        QString que_vont_app_les_elev;
        QVariantList liste_champ_pratiqu_plast; // six entries, text or 0; or empty
        QVariantList liste_question_denseignement; // pairs of texts
        QVariantList vocabulaire; // pairs of texts: word, definition
        // Texts, or triples: question, answer place, number of answer lines (0 to 24).
        QVariantList liste_questions;
        int nbre_ref_art = 0; // 0 when the section is off
        QVariantList liste_ref_art; // [[w, h], path, comment]
        // Evaluation rows: competence, translation for the pupils, domain or 0, points or 0.
        QVariantList liste_comp_et_pts_chiffres;
        QString observations;
        QString prolongements_possibles;
        int nom_prenom = 1; // 1: a row for the pupil's surname and first name
        int garder_les_entetes = 1; // 1: the section labels are printed
        QString chemin_nom_pdf_final;
    };

    explicit Html_fiche_eleve(const Parametres &parametres);

    // The document for these values, without handing it over. Throws Html_outils::Donnees_invalides.
    static QString construire(const Parametres &parametres);

    // The most answer lines a question gets.
    static constexpr int lignes_de_reponse_max = 24;
};
