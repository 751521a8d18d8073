/*
 * Builds the pupils' sheet as one HTML string, appended table by table in the order of the printed
 * page. The values come from parametres_de, sections that are not wanted are emptied with
 * laisser_de_cote, and the constructor then passes construire to produire. Emptying a value is how
 * a section disappears: construire tests each section for an empty text, an empty list, a zero
 * count or a flag, and only the date cell is there in every case. The helpers of the unnamed
 * namespace keep no state; questions, oeuvres and evaluation each return a finished fragment that
 * construire adds as it is.
 */
#include "moteur_tavo/html/html_fiche_eleve.h"

#include "moteur_tavo/html/html_outils.h"

#include "config_tavo/chemin_ressources.h"

#include <algorithm>

using namespace Html_outils;

namespace {

// Ends with the `>` that closes the opening tag of the table, as does every other text passed as
// `suite` below. Without it the first row would be read as part of that tag.
const QString espacement = QStringLiteral("cellspacing=\"0.5\">");
// Compared character for character with the place stored in a question, accents included, so the
// two texts have to stay identical. With any other place the question is printed without answer
// lines.
const QString reponse_dessous = QStringLiteral("Réponse directement en dessous de la question");
// Widths of the thumbnails that still stand side by side, in pixels.
constexpr qint64 largeur_max_cote_a_cote = 900;

// A table of a single cell. `cellule` is a whole cell, from its opening tag to its closing one,
// and goes in unescaped; the grey headings replace `suite` to add their background colour.
QString bloc(
    const QString &cellule, const QString &p = QStringLiteral("3"), const QString &suite = espacement)
{
    return table(p, 12, suite, { cellule });
}

// Part of a section label: kept, or left out with its markup in place.
class Etiquettes
{
public:
    explicit Etiquettes(bool garder)
        : m_garder(garder)
    { }
    // Gives an empty text instead of removing the cell, so the tags around the label and the value
    // after it stay. With the labels off, "Durée : 2" is printed as "2" and the date cell is still
    // there, without its text.
    QString operator()(const QString &etiquette) const { return m_garder ? etiquette : QString(); }

private:
    bool m_garder;
};

// All the questions as one fragment, each escaped and followed by a line break. When
// questions_seules returns true the loop stops at the text; otherwise the place of each question
// decides whether answer lines follow it. The caller puts the result inside a bold paragraph.
QString questions(const QList<Question_Eleve> &questions)
{
    const QString quoi = QStringLiteral("Question posée aux élèves");
    const bool seules = questions_seules(questions);
    QString html;
    for (const Question_Eleve &question : questions) {
        html += echapper(question.question) + QStringLiteral("<br />");
        if (seules)
            continue;
        if (question.lieu == reponse_dessous) {
            // A count of 3 gives three lines, 40 is cut to 24, and -2 becomes 0, which adds no
            // span at all. The limits are applied in 64 bits, before the cast to int below, so a
            // huge count cannot wrap around or make `repeated` build an enormous text.
            const qint64 lignes = std::clamp<qint64>(
                nombre_entier(question.lignes, quoi), 0, Html_fiche_eleve::lignes_de_reponse_max);
            // The dots and their line breaks as they are, each line the height a pupil writes in.
            if (lignes > 0)
                html += QStringLiteral("<span class=\"lignes_reponse\">")
                    + QStringLiteral(".<br />").repeated(static_cast<int>(lignes))
                    + QStringLiteral("</span>");
            html += QLatin1Char('\n');
        }
    }
    return html;
}

// Block 21: side by side for one to three artworks up to 900 pixels wide in all, else one per row.
QString oeuvres(const QList<Oeuvre_Imprimee> &liste, const QString &s)
{
    // The limit applies to the sum of the widths, not to each image. Three images of 300 pixels
    // make 900 and stay side by side; 300, 300 and 301 make 901 and go one per row. Four images of
    // 100 pixels also go one per row, because of their number.
    qint64 largeur_totale = 0;
    for (const Oeuvre_Imprimee &oeuvre : liste)
        largeur_totale += oeuvre.taille.largeur;
    const auto image = [](const Oeuvre_Imprimee &oeuvre) {
        return QStringLiteral("<img src=\"") + source_fichier(oeuvre.chemin) + QStringLiteral("\" width=\"")
            + QString::number(oeuvre.taille.largeur) + QStringLiteral("\" height=\"")
            + QString::number(oeuvre.taille.hauteur) + QStringLiteral("\" />");
    };
    // Opens both the font and the bold text; each cell below has to close the two after the
    // comment.
    const QString police = QStringLiteral("<font color=\"#000000\" size=\"") + s
        + QStringLiteral("\" family=\"DejaVu Sans\"><b>");
    const QString ouverture = QStringLiteral("<table width=\"100%\" cellpadding=\"3\"\n            ")
        + espacement + QLatin1Char('\n');

    if (!liste.isEmpty() && liste.size() <= 3 && largeur_totale <= largeur_max_cote_a_cote) {
        // Indexed by the number of artworks less one: 100% for one, 50% for two, 34% for three.
        // The condition above keeps the index between 0 and 2, an empty list being refused because
        // it would ask for -1. Allowing a fourth artwork side by side needs a fourth width here.
        static const QStringList parts { QStringLiteral("100%"), QStringLiteral("50%"),
            QStringLiteral("34%") };
        QString cellules;
        for (const Oeuvre_Imprimee &oeuvre : liste)
            cellules += QStringLiteral("<td width=\"") + parts.at(liste.size() - 1)
                + QStringLiteral("\"><div align=\"left\">") + police + echapper(oeuvre.commentaire)
                + QStringLiteral("</b></font></div><br /><div align=\"center\">") + image(oeuvre)
                + QStringLiteral("</div><p /></td>\n");
        return ouverture + QStringLiteral("<tr>\n") + cellules + QStringLiteral("\n</tr>\n</table>\n");
    }
    // One row per artwork, the image in the left fifth and its comment beside it, whereas the
    // side-by-side layout puts the comment above the image. An empty list also ends here and gives
    // a table without rows, so the caller checks its count first.
    QString lignes;
    for (const Oeuvre_Imprimee &oeuvre : liste)
        lignes += QStringLiteral("<tr>\n<td width=\"20%\"><div align=\"center\">") + image(oeuvre)
            + QStringLiteral("</div></td>\n<td width=\"80%\"><div align=\"left\">") + police
            + echapper(oeuvre.commentaire) + QStringLiteral("</b></font></div></td></tr>");
    return ouverture + lignes + QStringLiteral("\n</table>\n");
}

// Blocks 24 to 26: the headings follow the first row's points, each row its own.
QString evaluation(const QList<Critere_Evaluation> &lignes, const QString &s)
{
    // Has to come before the call to first() below, which requires a non-empty list. It also
    // spares the caller a test: without criteria neither the headings nor the grid are printed.
    if (lignes.isEmpty())
        return QString();
    const bool points = lignes.first().points.has_value();
    const QString famille = QStringLiteral("\" family=\"DejaVu Sans\">");
    const QString police = QStringLiteral("<font color=\"#000000\" size=\"") + s + famille;
    // Headings in black on light tints, which a black-and-white photocopy keeps readable.
    const QString police_titre = police;

    // These headings stand over columns that belong to separate tables, so the widths have to be
    // changed together. The pupil's 12% covers three smileys of 4%; the teacher's 12% covers four
    // levels of 3%, and becomes 19% when the 7% points column is added.
    QString html = table(points ? QStringLiteral("1") : QStringLiteral("3"), 16, espacement,
        { QStringLiteral("<td width=\"") + (points ? QStringLiteral("65%") : QStringLiteral("76%"))
                + QStringLiteral("\" bgcolor=\"") + fond_titre + QStringLiteral("\">") + police_titre
                + QStringLiteral(
                    "<p>Les élèves, évaluez votre travail en utilisant les smileys juste en dessous de "
                    "Eval Elève</p></font></td>"),
            QStringLiteral("<td width=\"12%\" bgcolor=\"") + fond_titre_clair
                + QStringLiteral("\"><font color=\"#000000\" size=\"") + s
                + QStringLiteral("\"><p><b>Eval Elève</b></p></font></td>"),
            QStringLiteral("<td width=\"") + (points ? QStringLiteral("19%") : QStringLiteral("12%"))
                + QStringLiteral("\" bgcolor=\"") + fond_titre + QStringLiteral("\">") + police_titre
                + QStringLiteral("<p><b>Eval Prof</b></p></font></td>") });

    QStringList criteres { QStringLiteral("<td width=\"")
        + (points ? QStringLiteral("65%") : QStringLiteral("76%")) + QStringLiteral("\" bgcolor=\"")
        + fond_titre_clair + QStringLiteral("\"><font color=\"#000000\" size=\"") + s + famille
        + QStringLiteral(
            "<p>Ci-dessous se trouvent les critères d'évaluation des compétences travaillées en arts "
            "plastiques</p></font></td>") };
    const QStringList smileys { QStringLiteral("ressources_tavo/smiley_pas_content_orange_18x18.png"),
        QStringLiteral("ressources_tavo/smiley_neutre_jaune_18x18.png"),
        QStringLiteral("ressources_tavo/smiley_content_vert_18x18.png") };
    for (const QString &smiley : smileys)
        criteres << QStringLiteral("<td align=\"center\" width=\"4%\">\n<img src=\"")
                + source_fichier(chemin_ressources(smiley))
                + QStringLiteral("\" width=\"18\" height=\"18\">");
    // Closes the third smiley's cell. This must run before the level cells are appended, while
    // last() is still that smiley.
    criteres.last() += QStringLiteral("\n</td>");
    // Opens a level's cell with its background; the caller adds the font, the text and the closing
    // tags. The index runs from 0 to 3 for I, F, S and TB, both in the headings and in the rows,
    // so couleurs_niveaux needs at least four entries, in that order.
    const auto niveau = [](int k) {
        return QStringLiteral("<td width=\"3%\" bgcolor=\"") + couleurs_niveaux.at(k) + QStringLiteral("\">");
    };
    criteres << niveau(0) + police + QStringLiteral("<p><b>I</b></p></font></td>")
             << niveau(1) + QStringLiteral("<font color=\"#000000\" size=\"") + s
            + QStringLiteral("\"><p><b>F</b></p></font></td>")
             << niveau(2) + police + QStringLiteral("<p><b>S</b></p></font></td>")
             << niveau(3) + police + QStringLiteral("<p><b>TB</b></p></font></td>");
    if (points)
        criteres << QStringLiteral("<td width=\"7%\" bgcolor=\"#99ffcc\">") + police
                + QStringLiteral("<p><b>Pts Chif</b></p></font></td>");
    html += table(QStringLiteral("3"), 16, QStringLiteral("cellspacing=\"0.6\">"), criteres);

    // Left without its closing `>`, because each cell below finishes the tag itself, with or
    // without a font family.
    const QString police_pt = QStringLiteral("<font color=\"#000000\" size=\"") + s + QStringLiteral("pt\"");
    const QString niveau_vide = QStringLiteral("<p><b> </b></p></font></td>");
    for (const Critere_Evaluation &ligne : lignes) {
        // Decided for each row, not copied from the headings. If the first criterion has no points
        // and the second has 4, the headings show no points column, yet the second row ends with a
        // "/4" cell and its text cell goes from 76% to 64.5%. The same flag guards the dereference
        // of the points further down.
        const bool avec_points = ligne.points.has_value();
        QStringList cellules { QStringLiteral("<td width=\"")
            + (avec_points ? QStringLiteral("64.5%") : QStringLiteral("76%"))
            + QStringLiteral("\" bgcolor=\"#cccccc\">") + police + QStringLiteral("<p><b>")
            + echapper(ligne.traduction) + QStringLiteral("</b></p></font></td>") };
        cellules << QStringLiteral("<td width=\"4%\">\n ") << QStringLiteral("<td width=\"4%\">\n ")
                 << QStringLiteral("<td width=\"4%\">\n \n</td>");
        cellules << niveau(0) + police_pt + QStringLiteral(" family=\"DejaVu Sans\">") + niveau_vide
                 << niveau(1) + police_pt + QStringLiteral(">") + niveau_vide
                 << niveau(2) + police_pt + QStringLiteral(" family=\"DejaVu Sans\">") + niveau_vide
                 << niveau(3) + police_pt + QStringLiteral(" family=\"DejaVu Sans\">") + niveau_vide;
        if (avec_points)
            cellules << QStringLiteral("<td width=\"7%\" bgcolor=\"#99ffcc\">") + police_pt
                    + QStringLiteral(" family=\"DejaVu Sans\"><b><div align=\"right\"> /")
                    + echapper(*ligne.points) + QStringLiteral("</div></b></font></td>");
        // The boxes a pupil and the teacher tick: the rows get their height from the style.
        html += table(QStringLiteral("1"), 20,
            QStringLiteral("cellspacing=\"0.6\" class=\"auto_evaluation\">"), cellules);
    }
    return html;
}

} // namespace

// Works on `v` alone and returns the text, so it can be called without creating an object. The
// order of the appends is the order on paper, and a section that is left out adds nothing, so the
// next ones move up.
QString Html_fiche_eleve::construire(const Parametres &v)
{
    const Etiquettes etiquette(v.garder_les_entetes == 1);
    const QString s = QString::number(v.police_petits_caracteres);

    // The two classes tie this style sheet to the helpers: `lignes_reponse` is the span written by
    // questions, `auto_evaluation` the tables written by evaluation. Renaming one on a single side
    // loses the height. With 8 mm a line, five answer lines take 40 mm; the 6 mm of a cell is a
    // least height, which a longer criterion stretches.
    QString html = entete(QStringLiteral("body { background-color:#ffffff;color:#000000 } table { "
                                         "border-collapse:collapse;border-style:solid;border-width:1px;"
                                         "border-color:#3c3c3c;font-size:")
        + QString::number(v.police_normaux_caracteres)
        + QStringLiteral("pt;font-family: \"DejaVu Sans\" } td { border: 1px solid black; }")
        + QStringLiteral(" span.lignes_reponse { display: block; line-height: ")
        + longueur_imprimee(hauteur_ligne_reponse_mm)
        + QStringLiteral("; } table.auto_evaluation td { height: ")
        + longueur_imprimee(hauteur_case_auto_evaluation_mm) + QStringLiteral("; }"));

    // Block 1: class, date and duration; no class cell without a level.
    const QString niveau = v.niv_de_classe.value_or(QString());
    // Starts with the quote that ends the width attribute, as do the date, the duration, the title
    // and the number below. The same fragment can thus follow an opening of 22%, 50% or another
    // width, but it has to be joined to one to form a valid cell.
    const QString classe
        = QStringLiteral("\"><p><b>Classe : ") + echapper(niveau) + QStringLiteral("ème</b></p></td>");
    const QString date
        = QStringLiteral("\"><p><b>") + etiquette(QStringLiteral("Date :")) + QStringLiteral("</b></p></td>");
    const QString duree = QStringLiteral("\"><p><b>") + etiquette(QStringLiteral("Durée :"))
        + QLatin1Char(' ') + echapper(v.nbre_seances) + QStringLiteral("</b></p></td>");
    const QString cellule_50 = QStringLiteral("<td width=\"50%");
    QStringList premiere_ligne;
    // A missing level or duration removes its cell and the others widen. With both, the widths are
    // 22, 35 and 43, which make 100; with one of them, it shares the row equally with the date.
    // The date cell is in all four cases, so this table has at least one cell.
    if (!niveau.isEmpty() && !v.nbre_seances.isEmpty())
        premiere_ligne << QStringLiteral("<td width=\"22%") + classe
                       << QStringLiteral("<td width=\"35%") + date
                       << QStringLiteral("<td width=\"43%") + duree;
    else if (!niveau.isEmpty())
        premiere_ligne << cellule_50 + classe << cellule_50 + date;
    else if (!v.nbre_seances.isEmpty())
        premiere_ligne << cellule_50 + date << cellule_50 + duree;
    else
        premiere_ligne << cellule_50 + date;
    html += table(QStringLiteral("3"), 12, espacement, premiere_ligne);

    // Any value other than 1 removes the whole row. Turning the labels off is different: the two
    // cells stay, without their text.
    if (v.nom_prenom == 1)
        html += table(QStringLiteral("3"), 12, espacement,
            { cellule_50 + QStringLiteral("\"><p><b>") + etiquette(QStringLiteral("Nom :"))
                    + QStringLiteral("</b></p></td>"),
                cellule_50 + QStringLiteral("\"><p><b>") + etiquette(QStringLiteral("Prénom :"))
                    + QStringLiteral("</b></p></td>") });

    // Block 3: title and number.
    const QString titre = QStringLiteral("\"><p><b><u>")
        + etiquette(QStringLiteral("Titre de la progression :")) + QStringLiteral("</u> ")
        + echapper(v.titre_prog) + QStringLiteral("</b></p></td>");
    const QString numero = QStringLiteral("\"><p><u><b>") + etiquette(QStringLiteral("Séquence n° :"))
        + QStringLiteral("</u> <b>") + echapper(v.num_seq) + QStringLiteral("</b></p></td>");
    const QString cellule_100 = QStringLiteral("<td width=\"100%");
    QStringList titre_et_numero;
    if (!v.titre_prog.isEmpty() && !v.num_seq.isEmpty())
        titre_et_numero << QStringLiteral("<td width=\"83%") + titre
                        << QStringLiteral("<td width=\"17%") + numero;
    else if (!v.titre_prog.isEmpty())
        titre_et_numero << cellule_100 + titre;
    else if (!v.num_seq.isEmpty())
        titre_et_numero << cellule_100 + numero;
    // The list is empty when neither the title nor the number is given, and the test avoids
    // printing an empty table. With both, they share the row 83% to 17%; one alone takes the full
    // width.
    if (!titre_et_numero.isEmpty())
        html += table(QStringLiteral("3"), 12, QStringLiteral("cellspacing=\"0.6\">"), titre_et_numero);

    if (!v.incitation.isEmpty())
        html
            += bloc(QStringLiteral("<td width=\"100%\"><p><b><u>") + etiquette(QStringLiteral("Incitation :"))
                + QStringLiteral("</u> ") + echapper(v.incitation) + QStringLiteral("</b></p></td>"));

    // Inserts `titre` and `texte` as they are, so the caller escapes the text first. A raw `<` in
    // a teacher's text would otherwise be read as markup.
    const auto rubrique
        = [](const QString &titre, const QString &texte, const QString &p = QStringLiteral("3")) {
              return bloc(QStringLiteral("<td width=\"100%\"><b><u>") + titre + QStringLiteral("</u></b> ")
                      + texte + QStringLiteral("</td>"),
                  p);
          };
    if (!v.demande.isEmpty())
        html += rubrique(etiquette(QStringLiteral("Demande :")), echapper(v.demande));
    // Escapes the text itself, unlike `rubrique`, and so takes it raw. Passing a text already
    // escaped would print the entities instead of the characters.
    const auto avec_sauts = [](const QString &titre, const QString &texte) {
        return bloc(QStringLiteral("<td width=\"100%\"><b><u>") + titre + QStringLiteral("</u></b><br /> ")
            + echapper_avec_sauts(texte) + QStringLiteral("</td>"));
    };
    if (!v.consignes.isEmpty())
        html += avec_sauts(QStringLiteral("Consignes :"), v.consignes);
    if (!v.contraintes.isEmpty())
        html += avec_sauts(QStringLiteral("Contraintes :"), v.contraintes);
    if (!v.notions_abordees.isEmpty())
        html += rubrique(etiquette(QStringLiteral("Notions abordées :")), echapper(v.notions_abordees));
    if (!v.entree_principal_programme.isEmpty())
        html += rubrique(etiquette(QStringLiteral("Entrée principale du programme :")),
            echapper(v.entree_principal_programme));
    if (!v.questionnement.isEmpty())
        html += rubrique(etiquette(QStringLiteral("Questionnement :")), echapper(v.questionnement));
    if (!v.que_vont_app_les_elev.isEmpty())
        html += rubrique(
            etiquette(QStringLiteral("Que vont apprendre les élèves :")), echapper(v.que_vont_app_les_elev));

    // A grey heading in a table of its own, followed by the content in another. Each caller gives
    // the same `p` to this lambda and to `paragraphe`, so that the heading and its content match.
    const auto titre_gris = [](const QString &titre, const QString &p, const QString &suite) {
        return bloc(
            QStringLiteral("<td width=\"100%\"><p><b><u>") + titre + QStringLiteral("</u></b></p></td>"), p,
            suite);
    };
    // Takes finished HTML: the calls below pass what the formatting functions for the fields,
    // teaching questions and vocabulary return.
    const auto paragraphe = [](const QString &texte, const QString &p) {
        return bloc(QStringLiteral("<td width=\"100%\"><p>") + texte + QStringLiteral("</p></td>"), p);
    };
    const QString gris_06 = QStringLiteral("cellspacing=\"0.6\" bgcolor=\"#cccccc\">");
    if (!v.l_champ_pratiqu_plast.isEmpty()) {
        html += titre_gris(etiquette(QStringLiteral("Champ(s) des pratiques plastiques :")),
            QStringLiteral("2"), QStringLiteral("cellspacing=\"0.6\"bgcolor=\"#cccccc\">"));
        html += paragraphe(champs_pratique(v.l_champ_pratiqu_plast), QStringLiteral("2"));
    }
    if (!v.l_question_dens.isEmpty()) {
        html += titre_gris(
            etiquette(QStringLiteral("Question(s) d'enseignement :")), QStringLiteral("2"), gris_06);
        html += paragraphe(questions_enseignement(v.l_question_dens), QStringLiteral("2"));
    }
    if (!v.l_vocabulaire.isEmpty()) {
        html += titre_gris(etiquette(QStringLiteral("Vocabulaire :")), QStringLiteral("3"), gris_06);
        html += paragraphe(vocabulaire(v.l_vocabulaire), QStringLiteral("3"));
    }
    const auto titre_gris_souligne = [](const QString &titre, const QString &p) {
        return bloc(
            QStringLiteral("<td width=\"100%\"><p><u><b>") + titre + QStringLiteral("</b></u></p></td>"), p,
            QStringLiteral("cellspacing=\"0.5\" bgcolor=\"#cccccc\">"));
    };
    if (!v.l_questions.isEmpty()) {
        html += titre_gris_souligne(
            etiquette(QStringLiteral("Questions posées aux élèves :")), QStringLiteral("3"));
        html += bloc(QStringLiteral("<td width=\"100%\"><p><b>") + questions(v.l_questions)
            + QStringLiteral("</b></p></td>"));
    }
    // The count decides, not the list. Whoever fills l_ref_art has to set nbre_ref_art too, or the
    // artworks are not printed; a positive count with an empty list would print the heading over
    // an empty table.
    if (v.nbre_ref_art > 0) {
        html += titre_gris_souligne(
            etiquette(QStringLiteral("Travaux d'artistes (références) :")), QStringLiteral("2"));
        html += oeuvres(v.l_ref_art, s);
    }
    if (!v.observations.isEmpty())
        html += rubrique(
            etiquette(QStringLiteral("Observations :")), echapper(v.observations), QStringLiteral("2"));
    if (!v.prolongements_possibles.isEmpty())
        html += rubrique(etiquette(QStringLiteral("Prolongements possibles :")),
            echapper(v.prolongements_possibles), QStringLiteral("2"));
    // Needs no test here, since evaluation returns an empty text for an empty list.
    html += evaluation(v.l_comp_et_pts_chiffres, s);
    return html + fin_document;
}

// Assigns only the Rubriques part of the result. The cast selects that base, so the layout and the
// sheet's own choices keep their default values, among them the name row and the labels, both at
// 1.
Html_fiche_eleve::Parametres Html_fiche_eleve::parametres_de(const Sequence &s)
{
    Parametres p;
    static_cast<Rubriques &>(p) = rubriques_de(s, Guillemets::AvecEspaces);
    return p;
}

// Puts one value in the state that construire treats as absent, and is called once for each
// section to leave out. It has to come after the parameters are filled, since filling them again
// would bring the section back. The pointer is used without a test and must not be null.
void Html_fiche_eleve::laisser_de_cote(Parametres *p, Rubrique_Fiche_Eleve rubrique)
{
    using R = Rubrique_Fiche_Eleve;
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // a section added to the enumeration but not handled here. At run time such a value would
    // change nothing.
    switch (rubrique) {
    case R::niveau_classe:
        p->niv_de_classe.reset();
        break;
    case R::duree:
        p->nbre_seances.clear();
        break;
    case R::sequence:
        p->num_seq.clear();
        break;
    case R::titre_progression:
        p->titre_prog.clear();
        break;
    case R::incitation:
        p->incitation.clear();
        break;
    case R::demande:
        p->demande.clear();
        break;
    case R::notions:
        p->notions_abordees.clear();
        break;
    case R::consignes:
        p->consignes.clear();
        break;
    case R::contraintes:
        p->contraintes.clear();
        break;
    case R::entree_principale_prog:
        p->entree_principal_programme.clear();
        break;
    case R::questionnement:
        p->questionnement.clear();
        break;
    case R::que_vont_app_eleves:
        p->que_vont_app_les_elev.clear();
        break;
    case R::champ_prat_plast:
        p->l_champ_pratiqu_plast.clear();
        break;
    case R::questions_enseignement:
        p->l_question_dens.clear();
        break;
    case R::vocabulaire:
        p->l_vocabulaire.clear();
        break;
    case R::questions_pos_elev:
        p->l_questions.clear();
        break;
    case R::ref_artistiques:
        // The list and its count go together: construire reads the count to decide on printing the
        // heading, so clearing the list alone would leave that heading in place.
        p->l_ref_art.clear();
        p->nbre_ref_art = 0;
        break;
    case R::evaluation:
        p->l_comp_et_pts_chiffres.clear();
        break;
    case R::observations:
        p->observations.clear();
        break;
    case R::prolong_possibles:
        p->prolongements_possibles.clear();
        break;
    // This box and the next clear a flag instead of a text. The first removes a whole row; the
    // second removes labels and keeps their sections.
    case R::nom_prenom:
        p->nom_prenom = 0;
        break;
    case R::garder_les_entetes:
        p->garder_les_entetes = 0;
        break;
    }
}

// The lambda holds a reference to `parametres`, which is valid only as long as the caller's
// object. It is meant to run within this call and must not be kept for later.
Html_fiche_eleve::Html_fiche_eleve(const Parametres &parametres)
{
    produire([&parametres] { return construire(parametres); });
}
