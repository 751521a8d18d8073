/*
 * Two tables tie PNG file names to what is painted in them: one maps a name to a drawing function,
 * the other maps a name to the two colours of a round badge. The file name is the only link
 * between them, so dessin_icone can turn a name from the badge table into its drawing. Both tables
 * are built on first use and are only handed out as const references.
 */
#include "icones_tavo.h"

#include "dessin_tavo.h"
#include "pictogrammes.h"

using namespace Couleurs_Tavo;

namespace {

// The table stores plain pointers of type void (*)(QPainter &), but the arrow drawings also take a
// count. These four small functions fix the count so that the arrows fit the table like the other
// drawings.
void deux_fleches_droite(QPainter &peintre)
{
    dessiner_fleches_droite(peintre, 2);
}
void deux_fleches_gauche(QPainter &peintre)
{
    dessiner_fleches_gauche(peintre, 2);
}
void trois_fleches_droite(QPainter &peintre)
{
    dessiner_fleches_droite(peintre, 3);
}
void trois_fleches_gauche(QPainter &peintre)
{
    dessiner_fleches_gauche(peintre, 3);
}

} // namespace

// The table is a function-local static: it is built on the first call and lives until the program
// ends, so callers may keep the reference or pointers to its entries.
const QVector<Icone_Tavo> &icones_tavo()
{
    static const QVector<Icone_Tavo> icones = {
        { QStringLiteral("icone_2_fleches_droite_tavo_256x256.png"), &deux_fleches_droite },
        { QStringLiteral("icone_2_fleches_gauche_tavo_256x256.png"), &deux_fleches_gauche },
        { QStringLiteral("icone_3_fleches_droite_tavo_256x256.png"), &trois_fleches_droite },
        { QStringLiteral("icone_3_fleches_gauche_tavo_256x256.png"), &trois_fleches_gauche },
        { QStringLiteral("icone_aide_version_tavo_256x256.png"), &dessiner_aide },
        { QStringLiteral("icone_arreter_le_traitement_tavo_256x256.png"), &dessiner_arreter },
        { QStringLiteral("icone_creation_fiche_pdf_tavo_256x256.png"), &dessiner_creation_fiche_pdf },
        { QStringLiteral("icone_dossier_charger_liste_eleves_tavo_256x256.png"), &dessiner_dossier_eleves },
        { QStringLiteral("icone_dossier_charger_seq_prof_tavo_256x256.png"), &dessiner_dossier_sequence },
        { QStringLiteral("icone_enregistrer_tavo_256x256.png"), &dessiner_enregistrer },
        { QStringLiteral("icone_evaluation_tavo_256x256.png"), &dessiner_evaluation },
        { QStringLiteral("icone_imprimer_tavo_256x256.png"), &dessiner_imprimante },
        { QStringLiteral("icone_lancer_le_traitement_tavo_256x256.png"), &dessiner_lancer },
        { QStringLiteral("icone_loupe_moins_tavo_256x256.png"), &dessiner_loupe_moins },
        { QStringLiteral("icone_loupe_plus_tavo_256x256.png"), &dessiner_loupe_plus },
        { QStringLiteral("icone_moins_tavo_256x256.png"), &dessiner_moins },
        { QStringLiteral("icone_ouvrir_pdf_tavo_256x256.png"), &dessiner_ouvrir_pdf },
        { QStringLiteral("icone_plus_tavo_256x256.png"), &dessiner_plus },
        { QStringLiteral("icone_png_dossier_tavo_256x256.png"), &dessiner_dossier },
        { QStringLiteral("icone_revenir_aux_reglages_par_defaut_tavo_256x256.png"),
            &dessiner_reglages_par_defaut },
        { QStringLiteral("icone_rubriques_combobox_tavo_256x256.png"), &dessiner_rubriques },
        { QStringLiteral("icone_terminal_tavo_256x256.png"), &dessiner_terminal },
        { QStringLiteral("icone_tete_d_eleve_tavo_256x256.png"), &dessiner_tete_eleve },
        { QStringLiteral("icone_tete_de_prof_tavo_256x256.png"), &dessiner_tete_prof },
        { QStringLiteral("icone_visualisation_tavo_256x256.png"), &dessiner_visualisation },
        { QStringLiteral("icone_vue_par_defaut_tavo_256x256.png"), &dessiner_vue_par_defaut },
        { QStringLiteral("logo_tavo_256x256.png"), &dessiner_logo },
        { QStringLiteral("icone_arborescence_historique_tavo.png"), &dessiner_arborescence },
        { QStringLiteral("icone_historique_tavo.png"), &dessiner_historique },
        { QStringLiteral("icone_png_configuration.png"), &dessiner_configuration },
        { QStringLiteral("icone_png_fermeture.png"), &dessiner_fermeture },
        { QStringLiteral("icone_sauver_tvsq_historique_tavo.png"), &dessiner_copie_fichier },
    };
    return icones;
}

// Each name here must also exist in icones_tavo(), spelled identically, for dessin_icone to find
// its pictogram. The colours follow the field order: `fond` first, then `bord`.
const QVector<Pastille_Tavo> &pastilles_tavo()
{
    static const QVector<Pastille_Tavo> pastilles = {
        { QStringLiteral("icone_tete_de_prof_tavo_256x256.png"), bleu_pale, bleu_profond },
        { QStringLiteral("icone_tete_d_eleve_tavo_256x256.png"), QColor(0xFD, 0xE8, 0xD2), orange },
        { QStringLiteral("icone_evaluation_tavo_256x256.png"), QColor(0xE0, 0xF2, 0xE1), vert },
        { QStringLiteral("icone_visualisation_tavo_256x256.png"), bleu_pale, bleu },
        { QStringLiteral("icone_terminal_tavo_256x256.png"), gris_clair, gris },
        { QStringLiteral("icone_aide_version_tavo_256x256.png"), QColor(0xFF, 0xF4, 0xC8), jaune },
    };
    return pastilles;
}

// A function that takes `nom` and returns a pointer to a drawing function. The search is linear
// and compares whole names, case included; if a name were listed twice, the first entry would win.
void (*dessin_icone(const QString &nom))(QPainter &)
{
    for (const Icone_Tavo &icone : icones_tavo())
        if (icone.nom == nom)
            return icone.dessin;
    // Callers must test for this null pointer before calling the result.
    return nullptr;
}
