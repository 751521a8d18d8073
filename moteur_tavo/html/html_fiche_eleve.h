#pragma once

#include "moteur_tavo/html/html_outils.h"
#include "moteur_tavo/html/rubrique_fiche_eleve.h"

#include "config_tavo/sequence.h"

#include <QString>

// The HTML of the pupils' sheet: the sections of a sequence that the teacher selected and that
// are not empty, with or without their labels, the artworks laid out by their number and widths,
// and a self-evaluation grid with smileys and the levels I, F, S, TB. Constructing it builds the
// document, which the tab hands to the rendering worker in memory. Widget-free; writes nothing
// to the message log.
class Html_fiche_eleve : public Html_outils::Document_Html
{
public:
    // The values of the sheet: the sections (Html_outils::Rubriques; a section that is not
    // selected comes as an empty text or an empty list, the artworks with the count 0), the
    // margins and font sizes (Html_outils::Mise_En_Page), and the sheet's own choices.
    struct Parametres : Html_outils::Mise_En_Page, Html_outils::Rubriques
    {
        int nom_prenom = 1; // 1: a row for the pupil's surname and first name
        int garder_les_entetes = 1; // 1: the section labels are printed
        QString chemin_nom_pdf_final;
    };

    // Every section of a sequence, the title and the prompt between guillemets with a blank
    // inside each mark; the artworks, the layout, the name row, the labels and the PDF's path are
    // left to the caller, which also leaves out the sections the teacher did not select.
    static Parametres parametres_de(const Sequence &sequence);

    // The section `rubrique` left out of the sheet (an empty text or list, no artworks), or,
    // for the last two boxes, no name row or no section labels.
    static void laisser_de_cote(Parametres *parametres, Rubrique_Fiche_Eleve rubrique);

    explicit Html_fiche_eleve(const Parametres &parametres);

    // The document for these values, without handing it over. Throws Html_outils::Donnees_invalides.
    static QString construire(const Parametres &parametres);

    // The most answer lines a question gets.
    static constexpr int lignes_de_reponse_max = 24;
    // Printed heights, in millimetres: an answer line a pupil writes on, and a row of the
    // self-evaluation boxes.
    static constexpr double hauteur_ligne_reponse_mm = 8.0;
    static constexpr double hauteur_case_auto_evaluation_mm = 6.0;
};
