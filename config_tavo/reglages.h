#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Tavorel's settings files: their first names (the second name is the same without the
// final "_") and the usual ways of writing and reading them between the user data directory
// and the working directory.
namespace Reglages {

// The seven default directories.
inline const QString chem_charg_rep_ref_art = QStringLiteral("data_chem_charg_rep_ref_art_tavo_");
inline const QString chem_charg_rep_seq_prof = QStringLiteral("data_chem_charg_rep_seq_prof_tavo_");
inline const QString chem_sauv_rep_seq_prof = QStringLiteral("data_chem_sauv_rep_seq_prof_tavo_");
inline const QString chem_sauv_rep_fiche_prof = QStringLiteral("data_chem_sauv_rep_fiche_prof_tavo_");
inline const QString chem_sauv_rep_fiche_elev = QStringLiteral("data_chem_sauv_rep_fiche_elev_tavo_");
inline const QString chem_charg_rep_liste_elev_xls
    = QStringLiteral("data_chem_charg_rep_liste_elev_xls_tavo_");
inline const QString chem_sauv_rep_fiche_eval = QStringLiteral("data_chem_sauv_rep_fiche_eval_tavo_");

// The folder where the teacher last took or put a file of each kind (Dossiers_Retenus).
inline const QString dossier_retenu_sequences = QStringLiteral("data_dossier_retenu_sequences_tavo_");
inline const QString dossier_retenu_images = QStringLiteral("data_dossier_retenu_images_tavo_");
inline const QString dossier_retenu_listes_eleves = QStringLiteral("data_dossier_retenu_listes_eleves_tavo_");
inline const QString dossier_retenu_pdf = QStringLiteral("data_dossier_retenu_pdf_tavo_");

inline const QString affichage_onglets = QStringLiteral("data_affichage_onglets_tavo_");
inline const QString nbre_fich_tvsq_gardes = QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire_");
inline const QString nom_ens_et_college = QStringLiteral("data_reglages_nom_ens_et_college_tavo_");
inline const QString options_pdf_fich_prof = QStringLiteral("data_options_pdf_fich_prof_tavo_");
inline const QString options_pdf_fich_eleve = QStringLiteral("data_options_pdf_fich_eleve_tavo_");
inline const QString options_pdf_feuille_eval = QStringLiteral("data_options_pdf_feuille_eval_tavo_");
inline const QString html = QStringLiteral("data_html_tavo_");
// The sequence files opened or saved last (Sequences_Recentes).
inline const QString sequences_recentes = QStringLiteral("data_sequences_recentes_tavo_");

inline const QString suffixe = QStringLiteral(".txt");

// "data_html_tavo_" -> "data_html_tavo": the name used in the working directory.
QString second_nom(const QString &premier_nom);

// Writes a settings file (user data directory, else working directory). False when both fail.
bool ecrire(const QString &premier_nom, const QString &texte);

// True when the user data directory holds the setting's file (its first name + suffix, or the
// Windows form with a random part between them).
bool present(const QString &premier_nom);

// Removes the setting's files from the user data directory (its names under the first name, and
// the second name + suffix); when that fails, from the working directory (the second name +
// suffix there). Only those exact names go. False when both fail.
bool supprimer(const QString &premier_nom);
// The same in both directories.
void supprimer_partout(const QString &premier_nom);

// The lines of a settings file, read without testing presence first (as the rendering worker
// does). Nothing when no file is found or it cannot be read.
std::optional<QStringList> lire(const QString &premier_nom);

// Value k (from 1) of a settings file that the user data directory holds; nothing when it
// holds none or the file cannot be read, so that the caller takes its default.
std::optional<QString> valeur(const QString &premier_nom, int k = 1);

// Default-directory lookup: value 1 of one of the seven "data_chem_" files, or empty text when
// the file is absent or its value is empty (the dialogs then start in the home directory).
// Whether the directory still exists is not tested.
QString repertoire_par_defaut(const QString &premier_nom);

} // namespace Reglages
