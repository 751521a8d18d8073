#pragma once

#include "config_tavo/ecriture_sure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// The three documents that the rendering worker turns into a PDF and page images.
enum class Genre_Fiche { Prof, Eleve, Evaluation };

// The steps of a rendering: options, the wkhtmltopdf command line, running outside programs,
// stamping the header and footer, rasterising the pages. No GUI object anywhere: these run
// on the worker's thread.
namespace Rendu_Pdf {

// First name of the options file of a sheet kind.
QString nom_options(Genre_Fiche genre);

// What wkhtmltopdf is told about one document.
struct Options_Rendu
{
    QString chemin_pdf;
    QString orientation; // "Portrait" or "Landscape"
    QString pied_gauche; // footer, left
    QString entete_centre; // header, centre
    // Margins in millimetres, as written in the options file ("10", "12.5").
    QString marge_haut;
    QString marge_gauche;
    QString marge_droite;
    QString marge_bas;
};

// The values of one sheet that its rendering needs, as the sheet gives them.
struct Options_Fiche
{
    QString chemin_pdf; // as chosen (made absolute for the renderers)
    QString niveau; // the level ("6"...; teacher's and pupils' sheets) or the class (evaluation sheet)
    QString titre; // the title of the progression
    QString numero; // the sequence's number
    // Margins in millimetres (teacher's and pupils' sheets; an evaluation sheet has 10 each).
    double marge_haut = 10;
    double marge_gauche = 10;
    double marge_droite = 10;
    double marge_bas = 10;
};

// The largest margin a sheet may give, in millimetres (the pupils' sheet offers 4 to 20).
inline constexpr double marge_maximale_mm = 50;

// The values of the options file that names a sheet's PDF for the preview tab, in its order: 8
// (teacher's and pupils' sheets: PDF, level, title, number, four margins) or 4 (evaluation
// sheet: PDF, class, title, number).
QStringList valeurs_fichier(Genre_Fiche genre, const Options_Fiche &fiche);

// The text of an options file: one value a line, each value's own line breaks made blanks, so
// that no text (a title, a class) can move the values that follow it.
QString texte_options(const QStringList &valeurs);

// What the renderers are told about a sheet and, for the teacher sheet, the teacher's and
// school's names.
Options_Rendu options_depuis_valeurs(
    Genre_Fiche genre, const Options_Fiche &fiche, const QString &enseignant, const QString &college);

// The same, the names read from the settings (teacher sheet), the PDF path made absolute.
// Nothing, with the reason in `erreur`, when there is no PDF path, or a margin that is no number of
// millimetres from 0 to `marge_maximale_mm`.
std::optional<Options_Rendu> options_du_document(
    Genre_Fiche genre, const Options_Fiche &fiche, QString *erreur);

// Local files that the HTML refers to by a src attribute (absolute paths and file: URLs),
// without repeats, in order of appearance.
QStringList fichiers_locaux_references(const QString &html);

// The places wkhtmltopdf may read local files from: the user data directory, the resource
// directory and each local file of the HTML (directories named by a src left out).
QStringList chemins_autorises(const QString &html);

// `chemin` made absolute against the working directory (unchanged when it already is).
QString chemin_absolu(const QString &chemin);

// The arguments of wkhtmltopdf, program name excluded: the options, the HTML on standard input
// ("-") and the PDF. `avec_entete_et_pied`: the program draws the header and footer itself.
QStringList arguments_wkhtmltopdf(
    const Options_Rendu &options, bool avec_entete_et_pied, const QStringList &autorises);

// The wkhtmltopdf program: the one packaged under the application directory, else the one on
// the PATH. Empty when there is none.
QString trouver_wkhtmltopdf();

// True when `programme --version` says it is built "with patched qt" (it then draws headers
// and footers). Asked once per program path and remembered.
bool wkhtmltopdf_avec_qt_patche(const QString &programme);

// Time limits of the outside programs.
inline constexpr int delai_conversion_ms = 10 * 60 * 1000;
inline constexpr int delai_rasterisation_ms = 5 * 60 * 1000;

struct Resultat_Processus
{
    bool lance = false; // the program started
    bool termine = false; // it ended by itself, within the time limit
    bool interrompu = false; // killed because `arret` was set
    bool delai_depasse = false; // killed at the time limit
    int code = -1; // exit code when it ended normally
    QString erreur_lancement;
    QByteArray sortie;
    QByteArray erreurs;
};

// Runs a program with an argument list, no shell; writes `entree` to its standard input
// (unless null) and waits for its end, at most `delai_ms`. Polls `arret` (when given) and
// kills the program at once when it is set.
Resultat_Processus executer(const QString &programme, const QStringList &arguments, const QByteArray &entree,
    int delai_ms, const std::atomic_bool *arret);

// Why a converter `nom` did not run to its end (not started, over its time limit, crashed), in
// French; empty when it ended by itself, whatever its exit code.
QString conversion_inachevee(const QString &nom, const Resultat_Processus &r);

// Whether the PDF can be written: its folder exists and takes new files, and an existing file
// can be replaced.
bool pdf_inscriptible(const QString &chemin);

// Runs wkhtmltopdf on `html` with `options`. False with a French reason on failure.
bool convertir(const QString &programme, const Options_Rendu &options, const QString &html,
    bool avec_entete_et_pied, const std::atomic_bool *arret, QString *erreur);

// Draws the header and footer of `options` on every page of the PDF (overlay merged with
// qpdf). The stamped PDF replaces it only once whole. False with a French reason on failure;
// `ecriture` (when given) receives why the stamped PDF could not be written, when that failed.
bool apposer_entete_et_pied(const QString &chemin_pdf, const Options_Rendu &options, QString *erreur,
    Ecriture_Sure::Resultat *ecriture = nullptr);

// Whether the file is a whole PDF: it ends as a PDF ends ("%%EOF" among its last bytes), Poppler
// opens it and it has a page at least. False with a French reason.
bool pdf_complet(const QString &chemin_pdf, QString *erreur);

// What the teacher is told when the PDF `cible` could not be written (`resultat` says why):
// that the PDF was not written and why, and that the one already there is intact, or that none
// was made.
QString pdf_non_ecrit(const QString &cible, const Ecriture_Sure::Resultat &resultat, bool existait);

// Rasterises every page of the PDF into `repertoire`, page n as "pdf_png_tavo-n.png" (96 dpi).
// In-process first; the outside rasteriser when that fails. False with a French reason.
bool rasteriser(
    const QString &chemin_pdf, const QString &repertoire, const std::atomic_bool *arret, QString *erreur);

// The same, each way alone (tests and the benchmark use them).
bool rasteriser_en_interne(
    const QString &chemin_pdf, const QString &repertoire, const std::atomic_bool *arret, QString *erreur);
bool rasteriser_par_programme(
    const QString &chemin_pdf, const QString &repertoire, const std::atomic_bool *arret, QString *erreur);

// Removes the old page images and preview image of the user data directory (else of the
// working directory), logging for each file removed its line, then " ".
void supprimer_images_de_pages();

// What a sheet tab does before it opens the progress dialog: the old page images and preview
// go (with their log lines), and so do the options files of the two other sheet kinds.
void preparer_rendu(Genre_Fiche genre);

} // namespace Rendu_Pdf
