#pragma once

#include "moteur_tavo/html/html_outils.h"

#include "config_tavo/sequence.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// The HTML of the teacher sheet: every field of a sequence in one-row tables with grey headings,
// the artworks with their thumbnails, and the evaluation rows in the teacher's and the pupils'
// wordings. Constructing it builds the document and hands it to the rendering worker as the
// settings file "data_html_tavo_". Widget-free; writes nothing to the message log.
class Html_fiche_prof : public Html_outils::Document_Html
{
public:
    // The values of the sheet, in the order the teacher sheet generation gives them.
    // The margins and font sizes come from Html_outils::Mise_En_Page.
    struct Parametres : Html_outils::Mise_En_Page
    {
        QVariant niv_de_classe = qint64(0); // "6", "5", "4", "3", or integer 0 when not chosen
        QString nbre_seances;
        QString titre_prog; // already between guillemets
        QString num_seq;
        QString incitation; // already between guillemets
        QString demande;
        QString notions_abordees;
        QString consignes;
        QString contraintes;
        QString entree_principal_programme;
        QString questionnement;
        QString que_vont_app_les_elev;
        QVariant l_champ_pratiqu_plast = QVariantList(); // six entries, text or 0; or an empty text
        QVariantList l_question_dens; // pairs of texts
        QVariantList l_vocabulaire; // pairs of texts: word, definition
        QVariantList l_questions; // texts, or lists whose first element is the question
        int nbre_ref_art = 0;
        // Artwork entries: [[w, h], path, comment] or [[w, h], path, comment, image name]; the
        // first entry's shape decides for the whole list.
        QVariantList l_ref_art;
        // Evaluation rows: competence, translation for the pupils, domain or 0, points or 0.
        QVariantList l_comp_et_pts_chiffres;
        QString observations;
        QString prolongements_possibles;
        QString chemin_nom_pdf_final;
    };

    // The values a sequence gives the sheet, the title and the prompt between guillemets set
    // against the text; the artworks, the layout and the PDF's path are left to the caller.
    static Parametres parametres_de(const Sequence &sequence);

    explicit Html_fiche_prof(const Parametres &parametres);

    // The document for these values, without handing it over. Throws Html_outils::Donnees_invalides.
    static QString construire(const Parametres &parametres);
};
