#include "moteur_tavo/html/html_fiche_prof.h"

#include "moteur_tavo/html/html_outils.h"

#include "config_tavo/enregistrement_sequence.h"

#include <optional>

using namespace Html_outils;

namespace {

const QString espacement = QStringLiteral("cellspacing=\"0.5\">");
const QString gris_06 = QStringLiteral("cellspacing=\"0.6\" bgcolor=\"#cccccc\">");
const QString gris_05 = QStringLiteral("cellspacing=\"0.5\" bgcolor=\"#cccccc\">");

QString bloc(const QString &cellule)
{
    return table(QStringLiteral("2"), 8, espacement, { cellule });
}

QString bloc_gris(const QString &suite, const QString &cellule)
{
    return table(QStringLiteral("2"), 8, suite, { cellule });
}

QString questions(const QVariantList &questions)
{
    const QString quoi = QStringLiteral("Question posée aux élèves");
    const bool en_listes = !questions.isEmpty() && Enregistrement::est_liste(questions.first());
    QStringList textes;
    for (const QVariant &question : questions)
        textes << texte_echappe(en_listes ? liste_de(question, 1, quoi).first() : question, quoi);
    return textes.join(QStringLiteral("<br />"));
}

// Block 18: the opening, the rows, a newline and the closing, even without rows.
QString oeuvres(const QVariantList &entrees, const QString &s)
{
    const QString quoi = QStringLiteral("Référence artistique");
    const bool avec_nom = !entrees.isEmpty() && Enregistrement::liste(entrees.first()).size() >= 4;
    QString lignes;
    for (const QVariant &element : entrees) {
        const QVariantList entree = liste_de(element, avec_nom ? 4 : 3, quoi);
        const Vignette taille = vignette(entree.at(0), quoi);
        if (!Enregistrement::est_texte(entree.at(1))
            || (avec_nom && !Enregistrement::est_texte(entree.at(3))))
            throw Donnees_invalides { quoi
                + QStringLiteral(" : le chemin et le nom de l'image sont attendus.") };
        const QString chemin = entree.at(1).toString();
        // The name is printed composed: a name made on a Mac ("e" and an accent apart) prints as
        // the same letters.
        const QString nom_complet = avec_nom ? entree.at(3).toString() : chemin;
        lignes += QStringLiteral("<tr>\n<td width=\"20%\"><div align=\"center\"><img src=\"")
            + source_fichier(chemin) + QStringLiteral("\" width=\"") + QString::number(taille.largeur)
            + QStringLiteral("\" height=\"") + QString::number(taille.hauteur)
            + QStringLiteral(
                "\" /></div></td>\n<td width=\"80%\"><div align=\"left\"><font color=\"#000000\" "
                "size=\"")
            + s + QStringLiteral("\" family=\"DejaVu Sans\"><b><p><u>Image :</u> ")
            + QStringLiteral("<span class=\"tel_quel\">")
            + echapper(nom_de_fichier(nom_complet).normalized(QString::NormalizationForm_C))
            + QStringLiteral("</span></p><u>Commentaire :</u> ") + texte_echappe(entree.at(2), quoi)
            + QStringLiteral("</b></font><br /></div></td></tr>");
    }
    return QStringLiteral("<table width=\"100%\" cellpadding=\"2\"\n        ") + espacement
        + QLatin1Char('\n') + lignes + QStringLiteral("\n</table>\n");
}

// The four elements of an evaluation row: competence, translation, domain, points.
constexpr int elements_d_une_ligne = 4;

bool ligne_complete(const QVariant &ligne)
{
    return Enregistrement::est_liste(ligne) && Enregistrement::liste(ligne).size() >= elements_d_une_ligne;
}

// Element `i` of every evaluation row in its text form, escaped; nothing when a row is not a
// full row or its element has no text form, which leaves the block that reads them empty.
std::optional<QStringList> colonne(const QVariantList &lignes, int i)
{
    QStringList valeurs;
    for (const QVariant &ligne : lignes) {
        const QVariantList elements = Enregistrement::liste(ligne);
        QString texte;
        if (!ligne_complete(ligne) || !forme_texte(elements.at(i), &texte))
            return std::nullopt;
        valeurs << echapper(texte);
    }
    return valeurs;
}

// Whether element `i` of every row is the integer 0; nothing when a row is not a full row.
std::optional<QList<bool>> zeros(const QVariantList &lignes, int i)
{
    QList<bool> valeurs;
    for (const QVariant &ligne : lignes) {
        if (!ligne_complete(ligne))
            return std::nullopt;
        valeurs << Enregistrement::est_zero(Enregistrement::liste(ligne).at(i));
    }
    return valeurs;
}

// Blocks 20 to 25. Each block that cannot be built from the rows is left empty on its own: a row
// of fewer than four elements empties the blocks that go through every row (21, 23, 25), and
// the headings 22 and 24 when it is the first.
QString evaluation(const QVariantList &lignes, const QString &s)
{
    if (lignes.isEmpty())
        return QString();
    // Headings in black on a light tint, which a black-and-white photocopy keeps readable.
    const QString police = QStringLiteral("<font color=\"#000000\" size=\"") + s
        + QStringLiteral("\" family=\"DejaVu Sans\">");
    const QString fond = QStringLiteral(" bgcolor=\"") + fond_titre + QStringLiteral("\">");
    const QString police_noire = QStringLiteral("<font color=\"#000000\" size=\"") + s
        + QStringLiteral("\" family=\"DejaVu Sans\">");
    const QString p = QStringLiteral("2");
    const QString p_ligne = QStringLiteral("0.5");

    QString html = table(p, 12, espacement,
        { QStringLiteral("<td width=\"100%\"") + fond + police
            + QStringLiteral("<p><b>Compétences travailées (version prof) : </b></p></font></td>") });

    if (const auto competences = colonne(lignes, 0)) {
        for (const QString &competence : *competences)
            html += table(p_ligne, 16, espacement,
                { QStringLiteral("<td width=\"100%\" bgcolor=\"#cccccc\">") + police_noire
                    + QStringLiteral("<p><b>") + competence + QStringLiteral("</b></p></font></td>") });
    }

    // The heading's variant and the domains heading follow the first row alone.
    const auto premier_sans_points = zeros(lignes.mid(0, 1), 3);
    if (premier_sans_points) {
        const QString titre = fond + police
            + QStringLiteral(
                "<p><b>Traduction pour l'élève des compétences travaillées : </b></p></font></td>");
        if (!premier_sans_points->first())
            html += table(p, 16, espacement,
                { QStringLiteral("<td width=\"92.05%\"") + titre,
                    QStringLiteral("<td width=\"7.95%\" bgcolor=\"") + fond_titre_clair
                        + QStringLiteral("\"><font color=\"#000000\" size=\"") + s
                        + QStringLiteral("\"><p><b>Pts chif : </b></p></font></td>") });
        else
            html += table(p, 16, espacement, { QStringLiteral("<td width=\"100%\"") + titre });
    }

    const auto traductions = colonne(lignes, 1);
    const auto points = colonne(lignes, 3);
    const auto sans_points = zeros(lignes, 3);
    if (traductions && points && sans_points) {
        for (int i = 0; i < lignes.size(); ++i) {
            const QString texte = QStringLiteral(" bgcolor=\"#cccccc\">") + police_noire
                + QStringLiteral("<b>") + traductions->at(i) + QStringLiteral("</b></font></td>");
            QStringList cellules;
            if (!sans_points->at(i))
                cellules << QStringLiteral("<td width=\"92.05%\"") + texte
                         << QStringLiteral(
                                "<td width=\"7.95%\" bgcolor=\"#99ffcc\"><font color=\"#000000\" size=\"")
                        + s + QStringLiteral("pt\" family=\"DejaVu Sans\"><b><div align=\"center\"> /")
                        + points->at(i) + QStringLiteral("</div></b></font></td>");
            else
                cellules << QStringLiteral("<td width=\"100%\"") + texte;
            html += table(p_ligne, 16, QStringLiteral("cellspacing=\"0.5\" border=\"0.5\">"), cellules);
        }
    }

    const auto premier_sans_domaine = zeros(lignes.mid(0, 1), 2);
    if (premier_sans_domaine && !premier_sans_domaine->first())
        html += table(p, 16, espacement,
            { QStringLiteral("<td width=\"100%\"") + fond + police
                + QStringLiteral("<p><b>Domaines du socle (version prof) : </b></p></font></td>") });

    const auto domaines = colonne(lignes, 2);
    const auto sans_domaine = zeros(lignes, 2);
    if (domaines && sans_domaine) {
        QString tables;
        for (int i = 0; i < lignes.size(); ++i) {
            // A row without domain drops the domain tables gathered before it.
            if (sans_domaine->at(i))
                tables.clear();
            else
                tables += table(p_ligne, 16, espacement,
                    { QStringLiteral("<td width=\"100%\" bgcolor=\"#cccccc\">") + police_noire
                        + QStringLiteral("<p><b>") + domaines->at(i)
                        + QStringLiteral("</b></p></font></td>") });
        }
        html += tables;
    }
    return html;
}

} // namespace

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

    const auto rubrique = [](const QString &titre, const QString &texte) {
        return bloc(QStringLiteral("<td width=\"100%\"><b><u>") + titre + QStringLiteral("</u></b> ") + texte
            + QStringLiteral("</td>"));
    };
    html += rubrique(QStringLiteral("Demande :"), echapper(v.demande));
    html += bloc(QStringLiteral("<td width=\"100%\"><b><u>Consignes :<br /></u></b> ")
        + echapper_avec_sauts(v.consignes) + QStringLiteral("</td>"));
    html += bloc(QStringLiteral("<td width=\"100%\"><b><u>Contraintes :</u></b><br /> ")
        + echapper_avec_sauts(v.contraintes) + QStringLiteral("</td>"));
    html += rubrique(QStringLiteral("Notions abordées :"), echapper(v.notions_abordees));
    html += rubrique(
        QStringLiteral("Entrée(s) principale(s) du programme :"), echapper(v.entree_principal_programme));
    html += rubrique(QStringLiteral("Questionnement :"), echapper(v.questionnement));
    html += rubrique(QStringLiteral("Que vont apprendre les élèves :"), echapper(v.que_vont_app_les_elev));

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
    html += oeuvres(v.l_ref_art, s);
    html += titre_gris_souligne(QStringLiteral("EVALUATION :"));
    html += evaluation(v.l_comp_et_pts_chiffres, s);

    html += rubrique(QStringLiteral("Observations :"), echapper(v.observations));
    html += rubrique(QStringLiteral("Prolongements possibles :"), echapper(v.prolongements_possibles));
    return html + fin_document;
}

Html_fiche_prof::Parametres Html_fiche_prof::parametres_de(const Sequence &s)
{
    Parametres p;
    static_cast<Rubriques &>(p) = rubriques_de(s, Guillemets::Colles);
    return p;
}

Html_fiche_prof::Html_fiche_prof(const Parametres &parametres)
{
    produire([&parametres] { return construire(parametres); });
}
