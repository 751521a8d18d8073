#pragma once

#include "config_tavo/sequence.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the three HTML builders of the sheets share: escaping the sequence's texts, the text
// conversions, the frame of the one-row tables, and the finished document that the sheet hands
// over to the rendering worker.
namespace Html_outils {

// Thrown while a document is built when a value of the sequence has a shape the document cannot
// use; the builder then reports `raison` and hands nothing over.
struct Donnees_invalides
{
    QString raison;
};

// "&", "<" and ">" as entities, so that a text of the sequence is shown, never read as markup.
QString echapper(const QString &texte);

// The text escaped, then every newline written as "<br />".
QString echapper_avec_sauts(const QString &texte);

// The whole number a text holds (blanks around it allowed); throws Donnees_invalides (naming
// `quoi`) when it holds none.
qint64 nombre_entier(const QString &texte, const QString &quoi);

// How the title and the prompt are quoted on a sheet.
enum class Guillemets {
    Colles, // «text» (the teacher's sheet)
    AvecEspaces, // « text » (the pupils' and evaluation sheets)
};

// `texte` between French quotation marks. A text that already begins and ends with the same
// kind of mark (straight double quotes, straight single quotes, or « and ») has its first and
// last characters replaced; any other text gets the marks put around it. An empty text stays
// empty, so that a sheet leaves the block out rather than printing bare marks.
QString quote_specifique(const QString &texte, Guillemets forme);

// The src of a local file in a document: its absolute path as a file URL, percent-encoded
// (so that "#", "%", "?", blanks, quotes and accents name the file and are never read as URL
// syntax), then escaped for an attribute. The rendering reads it back with
// `Rendu_Pdf::fichiers_locaux_references`. Empty text for an empty path.
QString source_fichier(const QString &chemin);

// The last component of a file path, as the running system splits paths.
QString nom_de_fichier(const QString &chemin);

// The six lines that open a document, the third being `regles_style`, followed inside the style
// element by `regles_communes`.
QString entete(const QString &regles_style);

// A length on the printed page, in millimetres, as the sheets' CSS writes it: both renderers print
// the CSS at the scale wkhtmltopdf shrinks it to, so the CSS length is the printed one over that
// scale ("10.09mm" for 8 mm printed).
QString longueur_imprimee(double millimetres);

// What every sheet's style sets itself rather than leaving it to the renderer, so that both give
// the same line breaks and pages: the line height (the renderers' "normal" differs), a little room
// around the text of the tightest cells (accented capitals stay clear of the borders), and a
// table's header row repeated on each page it spans.
QString regles_communes();

// The greys behind the four levels I, F, S, TB (a hue each, for colour printing): light enough to
// write on, each distinct from its neighbours once photocopied in black and white (grey levels
// about 205, 245, 225 and 185), so the columns stay told apart.
inline const QStringList couleurs_niveaux { QStringLiteral("#ffc080"), QStringLiteral("#ffffa8"),
    QStringLiteral("#d0f5b0"), QStringLiteral("#9ccf94") };

// The tint behind a heading written in black (grey level about 200): it survives a photocopy.
inline const QString fond_titre = QStringLiteral("#c8c8c8");
// A lighter tint for a second heading beside it.
inline const QString fond_titre_clair = QStringLiteral("#dedede");

// The closing text of every document.
inline const QString fin_document = QStringLiteral("</body></html>");

// The layout of a teacher's or pupils' sheet: its margins in millimetres, which the rendering
// uses, and its two font sizes.
struct Mise_En_Page
{
    int marge_gauche = 10;
    int marge_haute = 10;
    int marge_droite = 10;
    int marge_basse = 10;
    int police_normaux_caracteres = 8; // points, in the style sheet
    int police_petits_caracteres = 1; // HTML font size 1 to 3 of the smaller texts
};

// Thumbnail width and height, in pixels.
struct Vignette
{
    qint64 largeur = 0;
    qint64 hauteur = 0;
};

// An artwork as a sheet prints it: its thumbnail's size, the picture file, the comment and, on
// the teacher's sheet, the name of the picture the teacher chose (nothing: the file's name).
struct Oeuvre_Imprimee
{
    Vignette taille;
    QString chemin;
    QString commentaire;
    std::optional<QString> nom;
};

// The sections of a sequence as the teacher's and the pupils' sheets print them, one type and
// one name each; the lists hold the sequence's rows. A section the pupils' sheet leaves out is an
// empty text or an empty list.
struct Rubriques
{
    // "6", "5", "4", "3"; nothing when no level was chosen, which the teacher's sheet prints as
    // the 0 the file stores and the pupils' sheet leaves out, as it leaves out an empty level.
    std::optional<QString> niv_de_classe;
    QString nbre_seances;
    QString titre_prog; // between guillemets
    QString num_seq;
    QString incitation; // between guillemets
    QString demande;
    QString notions_abordees;
    QString consignes;
    QString contraintes;
    QString entree_principal_programme;
    QString questionnement;
    QString que_vont_app_les_elev;
    // The six fields of practice, each its text when checked; empty when the section is left out.
    QList<std::optional<QString>> l_champ_pratiqu_plast;
    QList<Question_Enseignement> l_question_dens;
    QList<Mot_Vocabulaire> l_vocabulaire;
    // The teacher's sheet prints the questions alone; the pupils' sheet their answer lines too.
    QList<Question_Eleve> l_questions;
    int nbre_ref_art = 0;
    QList<Oeuvre_Imprimee> l_ref_art;
    QList<Critere_Evaluation> l_comp_et_pts_chiffres;
    QString observations;
    QString prolongements_possibles;
};

// The sections of `sequence`, the title and the prompt quoted in `forme`; no artworks (the
// sheets make their entries from the pictures).
Rubriques rubriques_de(const Sequence &sequence, Guillemets forme);

// A one-row table: `<table width="100%" cellpadding="P"`, a newline, `indentation` blanks,
// `suite` (the spacing and further attributes up to ">"), a newline, then the row holding
// `cellules`, each followed by a newline.
QString table(const QString &cellpadding, int indentation, const QString &suite, const QStringList &cellules);

// The fields of practice checked, escaped, with "<br />" between them.
QString champs_pratique(const QList<std::optional<QString>> &champs);

// The teaching questions, numbered from 1: "1) first >>> second", with "<br />" between them.
QString questions_enseignement(const QList<Question_Enseignement> &questions);

// The vocabulary words: "<b><u>word :</u></b> definition", with "<br />" between them.
QString vocabulaire(const QList<Mot_Vocabulaire> &mots);

// Whether the pupils' questions are all stored in the one shape the first has; throws
// Donnees_invalides when they are not (a sheet prints them in one shape).
bool questions_seules(const QList<Question_Eleve> &questions);

// What the three builders share: the document, and why it was not handed over.
class Document_Html
{
public:
    // The document; empty when the values were refused.
    QString html_total() const { return m_html_total; }
    // True when the document was built.
    bool reussi() const { return m_erreur.isEmpty(); }
    // Why it was not, in French, for the message log.
    QString erreur() const { return m_erreur; }

protected:
    // Runs `construire`, gives the document's printed text its French typography
    // (`Typographie::html`). When the data are refused, the error is kept and the document is
    // empty.
    void produire(const std::function<QString()> &construire);

private:
    QString m_html_total;
    QString m_erreur;
};

} // namespace Html_outils
