#pragma once

#include "moteur_tavo/html/html_outils.h"

#include "config_tavo/sequence.h"

#include <QString>

// The HTML of the teacher sheet: every field of a sequence in one-row tables with grey headings,
// the artworks with their thumbnails, and the evaluation rows in the teacher's and the pupils'
// wordings. Constructing it builds the document, which the editor hands to the rendering worker
// in memory. Widget-free; writes nothing to the message log.
class Html_fiche_prof : public Html_outils::Document_Html
{
public:
    // The values of the sheet: the sections (Html_outils::Rubriques), the margins and font
    // sizes (Html_outils::Mise_En_Page) and the PDF's path.
    struct Parametres : Html_outils::Mise_En_Page, Html_outils::Rubriques
    {
        QString chemin_nom_pdf_final;
    };

    // The values a sequence gives the sheet, the title and the prompt between guillemets set
    // against the text; the artworks, the layout and the PDF's path are left to the caller.
    static Parametres parametres_de(const Sequence &sequence);

    explicit Html_fiche_prof(const Parametres &parametres);

    // The document for these values, without handing it over. Throws Html_outils::Donnees_invalides.
    static QString construire(const Parametres &parametres);
};
