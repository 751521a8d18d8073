#pragma once

#include "moteur_tavo/html/html_outils.h"

#include "config_tavo/sequence.h"

#include <QList>
#include <QString>

// The HTML of a class's evaluation sheet: one landscape grid with a numbered row per pupil and,
// per evaluated competence, the levels I, F, S, TB and, when the sequence gives points, a points
// cell and the final mark. Constructing it builds the document, which the tab hands to the
// rendering worker in memory. Widget-free; writes nothing to the message log.
class Html_feuille_eval : public Html_outils::Document_Html
{
public:
    // A pupil of the class, as a row of the grid names them.
    struct Eleve
    {
        QString nom;
        QString prenom;
    };

    // The values of the sheet, in the order the evaluation sheet tab gives them.
    struct Parametres
    {
        QString choix_classe;
        QString titre_prog; // between guillemets
        QString num_seq;
        QString incitation; // between guillemets
        // Evaluation rows, at least one; their points, when given, the text of a whole number.
        QList<Critere_Evaluation> l_comp_et_pts_chiffres;
        QList<Eleve> liste_elev_ds_classe_choisie;
        int marge_gauche = 10;
        int marge_haute = 10;
        int marge_droite = 10;
        int marge_basse = 10;
        int police_petits_caracteres = 1; // HTML font size of every text, and points in the style sheet
        QString nom_college;
        QString chemin_nom_pdf_final;
    };

    // The title, the number, the prompt and the evaluation rows of a sequence, the title and the
    // prompt between guillemets with a blank inside each mark; the class, its pupils, the layout,
    // the school and the PDF's path are left to the caller.
    static Parametres parametres_de(const Sequence &sequence);

    // The numbered rows left blank after the class, for pupils not on the list.
    static constexpr int rangees_vides = 5;
    // The printed height of a pupil's row, in millimetres: the rows share the height the page
    // leaves under the sheet's headings (its text lines estimated from the font size and the
    // cells' widths), at least `rangee_min_mm`, at most `rangee_max_mm`. A class that does not fit
    // on one page at the least height spreads over as few pages as it needs, which the rows then
    // fill, one row's height kept free on the last; the sheet then breaks its pages itself.
    static double hauteur_rangee_mm(const Parametres &parametres);
    // That height, and how many rows (pupils, then the blank ones) each page of the grid holds.
    struct Disposition
    {
        double hauteur_mm = rangee_min_mm;
        QList<int> rangees_par_page;
    };
    static Disposition disposition(const Parametres &parametres);
    static constexpr double rangee_min_mm = 7.0;
    static constexpr double rangee_max_mm = 15.0;

    explicit Html_feuille_eval(const Parametres &parametres);

    // The document for these values, without handing it over. Throws Html_outils::Donnees_invalides.
    static QString construire(const Parametres &parametres);
};
