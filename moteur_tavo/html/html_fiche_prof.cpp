/*
 * Builds the teacher's sheet as one HTML string, a fixed sequence of tables in the order of the
 * printed page. Sections are printed with their headings even when they hold no text, so the page
 * keeps its structure from one sequence to another; the tables of the evaluation are the
 * exception, as they need at least one criterion. parametres_de takes the values from a sequence,
 * and the constructor passes construire to produire. The helpers of the unnamed namespace return
 * finished fragments and keep no state, so the order is settled in construire alone.
 */
#include "moteur_tavo/html/html_fiche_prof.h"

#include "moteur_tavo/html/html_outils.h"

using namespace Html_outils;

namespace {

// This text and the two grey ones below end with the `>` that closes the opening tag of the table.
// A replacement has to keep it, or the first row would be taken for attributes.
const QString espacement = QStringLiteral("cellspacing=\"0.5\">");
const QString gris_06 = QStringLiteral("cellspacing=\"0.6\" bgcolor=\"#cccccc\">");
const QString gris_05 = QStringLiteral("cellspacing=\"0.5\" bgcolor=\"#cccccc\">");

// A full-width table of one cell on the plain background. The cell comes complete with its tags
// and already escaped; bloc_gris differs only in letting the caller choose the attributes, and so
// the grey.
QString bloc(const QString &cellule)
{
    return table(QStringLiteral("2"), 8, espacement, { cellule });
}

QString bloc_gris(const QString &suite, const QString &cellule)
{
    return table(QStringLiteral("2"), 8, suite, { cellule });
}

// Gives the texts alone: the places and the answer lines, which the pupils' sheet prints, do not
// appear here. The break is put between questions and not after each, so two questions give one
// break, and an empty list gives an empty text.
QString questions(const QList<Question_Eleve> &questions)
{
    questions_seules(questions);
    QStringList textes;
    for (const Question_Eleve &question : questions)
        textes << echapper(question.question);
    return textes.join(QStringLiteral("<br />"));
}

// Block 18: the opening, the rows, a newline and the closing, even without rows.
QString oeuvres(const QList<Oeuvre_Imprimee> &entrees, const QString &s)
{
    QString lignes;
    for (const Oeuvre_Imprimee &oeuvre : entrees) {
        // The name is printed composed: a name made on a Mac ("e" and an accent apart) prints as
        // the same letters.
        const QString nom_complet = oeuvre.nom.value_or(oeuvre.chemin);
        // The image source takes the path exactly as stored, and only the printed name is
        // composed. Composing the path as well could miss the file on a file system that compares
        // names byte by byte. When the artwork has no name, its path supplies the printed one.
        lignes += QStringLiteral("<tr>\n<td width=\"20%\"><div align=\"center\"><img src=\"")
            + source_fichier(oeuvre.chemin) + QStringLiteral("\" width=\"")
            + QString::number(oeuvre.taille.largeur) + QStringLiteral("\" height=\"")
            + QString::number(oeuvre.taille.hauteur)
            + QStringLiteral(
                "\" /></div></td>\n<td width=\"80%\"><div align=\"left\"><font color=\"#000000\" "
                "size=\"")
            + s + QStringLiteral("\" family=\"DejaVu Sans\"><b><p><u>Image :</u> ")
            + QStringLiteral("<span class=\"tel_quel\">")
            + echapper(nom_de_fichier(nom_complet).normalized(QString::NormalizationForm_C))
            + QStringLiteral("</span></p><u>Commentaire :</u> ") + echapper(oeuvre.commentaire)
            + QStringLiteral("</b></font><br /></div></td></tr>");
    }
    return QStringLiteral("<table width=\"100%\" cellpadding=\"2\"\n        ") + espacement
        + QLatin1Char('\n') + lignes + QStringLiteral("\n</table>\n");
}

// Blocks 20 to 25. The headings of the points and of the domains follow the first row alone; a
// row without domain drops the domain tables gathered before it.
QString evaluation(const QList<Critere_Evaluation> &lignes, const QString &s)
{
    // Protects the calls to first() below, which need a non-empty list. The "EVALUATION" heading
    // is added by construire and stays even then.
    if (lignes.isEmpty())
        return QString();
    // Headings in black on a light tint, which a black-and-white photocopy keeps readable.
    const QString police = QStringLiteral("<font color=\"#000000\" size=\"") + s
        + QStringLiteral("\" family=\"DejaVu Sans\">");
    // Starts with a space and ends with `>`, so it completes a cell opening that already has its
    // width. It serves the title cells; the rows of criteria write their own grey.
    const QString fond = QStringLiteral(" bgcolor=\"") + fond_titre + QStringLiteral("\">");
    const QString police_noire = QStringLiteral("<font color=\"#000000\" size=\"") + s
        + QStringLiteral("\" family=\"DejaVu Sans\">");
    const QString p = QStringLiteral("2");
    const QString p_ligne = QStringLiteral("0.5");

    QString html = table(p, 12, espacement,
        { QStringLiteral("<td width=\"100%\"") + fond + police
            + QStringLiteral("<p><b>Compétences travailées (version prof) : </b></p></font></td>") });

    // The list is walked three times, for the competences, their translations and the domains, so
    // that each group is printed whole under its heading and in the order of the criteria.
    for (const Critere_Evaluation &ligne : lignes)
        html += table(p_ligne, 16, espacement,
            { QStringLiteral("<td width=\"100%\" bgcolor=\"#cccccc\">") + police_noire
                + QStringLiteral("<p><b>") + echapper(ligne.competence)
                + QStringLiteral("</b></p></font></td>") });

    // The end of the heading cell, without its width, so that the same text serves both layouts:
    // 92.05% beside the 7.95% points heading, which make 100, or 100% when the first criterion has
    // no points.
    const QString titre = fond + police
        + QStringLiteral("<p><b>Traduction pour l'élève des compétences travaillées : </b></p></font></td>");
    if (lignes.first().points)
        html += table(p, 16, espacement,
            { QStringLiteral("<td width=\"92.05%\"") + titre,
                QStringLiteral("<td width=\"7.95%\" bgcolor=\"") + fond_titre_clair
                    + QStringLiteral("\"><font color=\"#000000\" size=\"") + s
                    + QStringLiteral("\"><p><b>Pts chif : </b></p></font></td>") });
    else
        html += table(p, 16, espacement, { QStringLiteral("<td width=\"100%\"") + titre });

    // Each row chooses its own layout, whatever the heading shows. A criterion with 4 points gets
    // a second cell reading "/4"; one without points takes the full width, even under a heading
    // with two columns.
    for (const Critere_Evaluation &ligne : lignes) {
        const QString texte = QStringLiteral(" bgcolor=\"#cccccc\">") + police_noire + QStringLiteral("<b>")
            + echapper(ligne.traduction) + QStringLiteral("</b></font></td>");
        QStringList cellules;
        if (ligne.points)
            cellules << QStringLiteral("<td width=\"92.05%\"") + texte
                     << QStringLiteral(
                            "<td width=\"7.95%\" bgcolor=\"#99ffcc\"><font color=\"#000000\" size=\"")
                    + s + QStringLiteral("pt\" family=\"DejaVu Sans\"><b><div align=\"center\"> /")
                    + echapper(*ligne.points) + QStringLiteral("</div></b></font></td>");
        else
            cellules << QStringLiteral("<td width=\"100%\"") + texte;
        html += table(p_ligne, 16, QStringLiteral("cellspacing=\"0.5\" border=\"0.5\">"), cellules);
    }

    if (lignes.first().socle)
        html += table(p, 16, espacement,
            { QStringLiteral("<td width=\"100%\"") + fond + police
                + QStringLiteral("<p><b>Domaines du socle (version prof) : </b></p></font></td>") });

    // Gathered apart from `html` so that a row without a domain can drop them. With the domains A,
    // none, C, the first table is cleared at the second row and only C is printed; with A, B,
    // none, nothing is left under the heading.
    QString tables;
    for (const Critere_Evaluation &ligne : lignes) {
        if (!ligne.socle)
            tables.clear();
        else
            tables += table(p_ligne, 16, espacement,
                { QStringLiteral("<td width=\"100%\" bgcolor=\"#cccccc\">") + police_noire
                    + QStringLiteral("<p><b>") + echapper(*ligne.socle)
                    + QStringLiteral("</b></p></font></td>") });
    }
    return html + tables;
}

} // namespace

// Adds every section without testing whether it is empty, unlike the pupils' sheet. The class
// differs in one way: a level that is absent prints "0ème", while one that is present is escaped
// and printed as it is, "6" giving "6ème".
QString Html_fiche_prof::construire(const Parametres &v)
{
    const QString s = QString::number(v.police_petits_caracteres);
    // A level never chosen is printed as the 0 the sequence file stores for it.
    const QString classe = v.niv_de_classe ? echapper(*v.niv_de_classe) : QStringLiteral("0");

    QString html = entete(QStringLiteral("body { background-color:#ffffff;color:#000000 } table { "
                                         "border-collapse:collapse;border-style:solid;border-width:1px;"
                                         "border-color:#3c3c3c;font-size:")
        + QString::number(v.police_normaux_caracteres)
        + QStringLiteral("pt;font-family: \"DejaVu Sans\"} td { border: 1px solid black; }"));

    // The widths of each of these two tables add up to 100: 25, 45 and 30, then 50 and 50. Moving
    // a border means taking from one cell what is given to another.
    html += table(QStringLiteral("2"), 8, espacement,
        { QStringLiteral("<td width=\"25%\"><p><b><u>Classe :</u> ") + classe
                + QStringLiteral("ème</b></p></td>"),
            QStringLiteral("<td width=\"45%\"><p><b><u>Durée :</u> ") + echapper(v.nbre_seances)
                + QStringLiteral("</b></p></td>"),
            QStringLiteral("<td width=\"30%\"><p><b><u>Séquence n° :</u> ") + echapper(v.num_seq)
                + QStringLiteral("</b></p></td>") });
    html += table(QStringLiteral("2"), 8, espacement,
        { QStringLiteral("<td width=\"50%\"><p><b><u>Titre de la progression :</u> ") + echapper(v.titre_prog)
                + QStringLiteral("</b></p></td>"),
            QStringLiteral("<td width=\"50%\"><p><b><u>Incitation :</u> ") + echapper(v.incitation)
                + QStringLiteral("</b></p></td>") });

    // Inserts both arguments as they are, so each call below escapes its text before passing it.
    const auto rubrique = [](const QString &titre, const QString &texte) {
        return bloc(QStringLiteral("<td width=\"100%\"><b><u>") + titre + QStringLiteral("</u></b> ") + texte
            + QStringLiteral("</td>"));
    };
    html += rubrique(QStringLiteral("Demande :"), echapper(v.demande));
    // Instructions and constraints go through echapper_avec_sauts and not echapper, because they
    // are written on several lines. They call bloc directly, as their labels are followed by a
    // break.
    html += bloc(QStringLiteral("<td width=\"100%\"><b><u>Consignes :<br /></u></b> ")
        + echapper_avec_sauts(v.consignes) + QStringLiteral("</td>"));
    html += bloc(QStringLiteral("<td width=\"100%\"><b><u>Contraintes :</u></b><br /> ")
        + echapper_avec_sauts(v.contraintes) + QStringLiteral("</td>"));
    html += rubrique(QStringLiteral("Notions abordées :"), echapper(v.notions_abordees));
    html += rubrique(
        QStringLiteral("Entrée(s) principale(s) du programme :"), echapper(v.entree_principal_programme));
    html += rubrique(QStringLiteral("Questionnement :"), echapper(v.questionnement));
    html += rubrique(QStringLiteral("Que vont apprendre les élèves :"), echapper(v.que_vont_app_les_elev));

    // Grey headings are one-cell tables, each followed by the table of its content. The content is
    // added even when the list is empty, which leaves an empty box under the heading.
    const auto titre_gris = [](const QString &suite, const QString &titre) {
        return bloc_gris(suite,
            QStringLiteral("<td width=\"100%\"><p><b><u>") + titre + QStringLiteral("</u></b></p></td>"));
    };
    const auto paragraphe = [](const QString &texte) {
        return bloc(QStringLiteral("<td width=\"100%\"><p>") + texte + QStringLiteral("</p></td>"));
    };
    html += titre_gris(QStringLiteral("cellspacing=\"0.6\"bgcolor=\"#cccccc\">"),
        QStringLiteral("Champ(s) des pratiques plastiques :"));
    html += paragraphe(champs_pratique(v.l_champ_pratiqu_plast));
    html += titre_gris(gris_06, QStringLiteral("Question(s) d'enseignement :"));
    html += paragraphe(questions_enseignement(v.l_question_dens));
    html += titre_gris(gris_06, QStringLiteral("Vocabulaire :"));
    html += paragraphe(vocabulaire(v.l_vocabulaire));

    const auto titre_gris_souligne = [](const QString &titre) {
        return bloc_gris(gris_05,
            QStringLiteral("<td width=\"100%\"><p><u><b>") + titre + QStringLiteral("</b></u></p></td>"));
    };
    html += titre_gris_souligne(QStringLiteral("Questions posées aux élèves :"));
    html += bloc(QStringLiteral("<td width=\"100%\"><p><b>") + questions(v.l_questions)
        + QStringLiteral("</b></p></td>"));
    html += titre_gris_souligne(QStringLiteral("Travaux d'artistes (références) :"));
    // This fragment builds its own table, so it is appended directly and not wrapped in bloc.
    html += oeuvres(v.l_ref_art, s);
    html += titre_gris_souligne(QStringLiteral("EVALUATION :"));
    html += evaluation(v.l_comp_et_pts_chiffres, s);

    html += rubrique(QStringLiteral("Observations :"), echapper(v.observations));
    html += rubrique(QStringLiteral("Prolongements possibles :"), echapper(v.prolongements_possibles));
    return html + fin_document;
}

// Fills only the Rubriques base of the result; the layout and the other values are the caller's to
// set. The guillemets are asked for without inner blanks, where the pupils' sheet asks for them
// with blanks, so the two sheets cannot share one set of filled texts.
Html_fiche_prof::Parametres Html_fiche_prof::parametres_de(const Sequence &s)
{
    Parametres p;
    static_cast<Rubriques &>(p) = rubriques_de(s, Guillemets::Colles);
    return p;
}

// The lambda refers to the caller's `parametres` without copying it, so it has to run before this
// constructor returns.
Html_fiche_prof::Html_fiche_prof(const Parametres &parametres)
{
    produire([&parametres] { return construire(parametres); });
}
