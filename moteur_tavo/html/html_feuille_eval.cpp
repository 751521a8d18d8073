#include "moteur_tavo/html/html_feuille_eval.h"

#include "moteur_tavo/html/html_outils.h"

#include "config_tavo/codec_sequence.h"
#include "config_tavo/enregistrement_sequence.h"

#include <algorithm>

using namespace Html_outils;

namespace {

const QString espacement = QStringLiteral("cellspacing=\"0.5\">");

struct Ligne_evaluation
{
    QVariantList cases;
    qint64 points = 0; // 0 for a row without points
};

// The competence markers: the words of four characters that begin with "[", taken from every
// cell that is not 0, in order, each once.
QStringList reperes(const QList<Ligne_evaluation> &lignes)
{
    QStringList trouves;
    for (const Ligne_evaluation &ligne : lignes) {
        for (int i = 0; i < 4; ++i) {
            QString texte;
            if (Enregistrement::est_zero(ligne.cases.at(i)) || !forme_texte(ligne.cases.at(i), &texte))
                continue;
            QString mot;
            const auto garder = [&] {
                if (mot.startsWith(QLatin1Char('[')) && mot.toUcs4().size() == 4 && !trouves.contains(mot))
                    trouves << mot;
                mot.clear();
            };
            for (const QChar c : qAsConst(texte)) {
                if (c.isSpace())
                    garder();
                else
                    mot += c;
            }
            garder();
        }
    }
    return trouves;
}

} // namespace

QString Html_feuille_eval::construire(const Parametres &v)
{
    const QString quoi = QStringLiteral("Ligne d'évaluation");
    if (v.l_comp_et_pts_chiffres.isEmpty())
        throw Donnees_invalides { QStringLiteral("La séquence ne contient aucune ligne d'évaluation.") };
    QList<Ligne_evaluation> lignes;
    qint64 total = 0;
    for (const QVariant &element : v.l_comp_et_pts_chiffres) {
        Ligne_evaluation ligne { liste_de(element, 4, quoi) };
        if (!Enregistrement::est_zero(ligne.cases.at(3)))
            ligne.points = nombre_entier(ligne.cases.at(3), quoi);
        total += ligne.points;
        lignes << ligne;
    }
    const bool points = !Enregistrement::est_zero(lignes.first().cases.at(3));
    const int n = lignes.size();
    const QString s = QString::number(v.police_petits_caracteres);
    const QString police = QStringLiteral("<font color=\"#000000\" size=\"") + s
        + QStringLiteral("\" family=\"DejaVu Sans\">");

    QString html
        = entete(QStringLiteral("@page { size: landscape; } body { background-color:#ffffff;color:#000000 } "
                                "table { border-collapse:collapse;border-style:solid;border-width:1px;"
                                "border-color:#3c3c3c;font-size:")
            + s + QStringLiteral("pt;font-family: \"DejaVu Sans\"} td { border: 1px solid black; }"));

    // Block 1: school, class, title, prompt and number.
    const auto titre = [&](const QString &largeur, const QString &texte) {
        return QStringLiteral("<td width=\"") + largeur + QStringLiteral("\" bgcolor=\"#e3e5e5\">") + police
            + QStringLiteral("<p><b>") + texte + QStringLiteral("</b></p></font></td>");
    };
    html += table(QStringLiteral("3"), 8, espacement,
        { titre(QStringLiteral("35%"),
              QStringLiteral("Feuille d'évaluation en arts plastiques au ") + echapper(v.nom_college)),
            titre(QStringLiteral("7%"), QStringLiteral("Classe : ") + echapper(v.choix_classe)),
            titre(QStringLiteral("26%"), QStringLiteral("Progression : ") + echapper(v.titre_prog)),
            titre(QStringLiteral("26%"), QStringLiteral("Incitation : ") + echapper(v.incitation)),
            titre(QStringLiteral("6%"), QStringLiteral("Séq n° : ") + echapper(v.num_seq)) });

    // Block 2: the legend.
    const auto legende = [&](const QString &largeur, const QString &couleur, const QString &texte) {
        return QStringLiteral("<td width=\"") + largeur + QStringLiteral("\" bgcolor=\"") + couleur
            + QStringLiteral("\">") + police + QStringLiteral("<p><b>&nbsp;") + texte
            + QStringLiteral("</b></p></font></td>");
    };
    const QString niveau = points ? QStringLiteral("10%") : QStringLiteral("12.5%");
    QStringList cellules_legende {
        legende(QStringLiteral("50%"), QStringLiteral("#cbcbcb"),
            QStringLiteral("Juste en dessous : intitulé de chaque compétence (avec son repère)")),
        legende(niveau, QStringLiteral("#f8d097"), QStringLiteral("Insuffisant (I)")),
        legende(niveau, QStringLiteral("#faf99c"), QStringLiteral("Fragile (F)")),
        legende(niveau, QStringLiteral("#b8fb8b"), QStringLiteral("Satisfaisant (S)")),
        legende(niveau, QStringLiteral("#9cb99d"), QStringLiteral("Très Bien (TB)")),
    };
    if (points)
        cellules_legende << legende(
            QStringLiteral("10%"), QStringLiteral("#b4d1cb"), QStringLiteral("Points Chiffrés"));
    html += table(QStringLiteral("1"), 8, espacement, cellules_legende);

    // Block 3: each competence with its translation, and its points when it has some.
    for (const Ligne_evaluation &ligne : qAsConst(lignes)) {
        const bool avec_points = !Enregistrement::est_zero(ligne.cases.at(3));
        const QString competence = QStringLiteral("\" bgcolor=\"#e3e5e5\">") + police + QStringLiteral("<b>")
            + texte_echappe(ligne.cases.at(0), quoi)
            + QStringLiteral("&nbsp;<u>Traduction pour l'élève :</u>&nbsp;&nbsp;")
            + texte_echappe(ligne.cases.at(1), quoi) + QStringLiteral("</b></font></td>");
        QStringList cellules;
        if (avec_points)
            cellules << QStringLiteral("<td width=\"90%") + competence
                     << QStringLiteral(
                            "<td width=\"10%\" bgcolor=\"#b4d1cb\"><font color=\"#000000\" size=\"")
                    + s + QStringLiteral("pt\" family=\"DejaVu Sans\"><b><div align=\"center\"> /")
                    + texte_echappe(ligne.cases.at(3), quoi) + QStringLiteral("</div></b></font></td>");
        else
            cellules << QStringLiteral("<td width=\"100%") + competence;
        html += table(QStringLiteral("3"), 12, espacement, cellules);
    }

    // Block 4: the markers, with the points of the rows and the final mark when there are points.
    const QString largeur_nom = QString::number(points ? 90 - 12 * n : 100 - 8 * n);
    const QString largeur_nom_eleve = QString::number((90.0 - 12.0 * n) / 2.0, 'f', 1);
    const auto centre = [&](const QString &ouverture, const QString &texte) {
        return ouverture + police + QStringLiteral("<b><div align=\"center\">") + texte
            + QStringLiteral("</div></b></font></td>");
    };
    const QStringList marqueurs = reperes(lignes);
    QString cellules_reperes;
    if (points) {
        for (int i = 0; i < std::min<int>(marqueurs.size(), n); ++i)
            cellules_reperes
                += centre(QStringLiteral("<td width=\"8%\" bgcolor=\"#e3e5e5\">"), echapper(marqueurs.at(i)))
                + QLatin1Char('\n')
                + centre(QStringLiteral("<td width=\"4%\" bgcolor=\"#b4d1cb\">"),
                    QStringLiteral("/ ") + QString::number(lignes.at(i).points));
    } else {
        for (const QString &marqueur : marqueurs)
            cellules_reperes
                += centre(QStringLiteral("<td width=\"8%\" bgcolor=\"#e3e5e5\">"), echapper(marqueur))
                + QLatin1Char('\n');
    }
    html += QStringLiteral("<table width=\"100%\" cellpadding=\"1\" cellspacing=\"0.5\">\n<tr>\n<td width=\"")
        + largeur_nom + QStringLiteral("\">") + police + QStringLiteral("<p><b>&nbsp;</b></p></font></td>\n")
        + cellules_reperes + QLatin1Char('\n');
    if (points)
        html += centre(QStringLiteral("<td width=\"10%\" bgcolor=\"#c8faf0\">"),
                    QStringLiteral("Note finale : / ") + QString::number(total))
            + QLatin1Char('\n');
    html += QStringLiteral("</tr>\n</table>\n");

    // Blocks 5 and 6: a row per pupil, then five numbered rows left blank.
    QString groupes;
    const QStringList couleurs { QStringLiteral("#f8d097"), QStringLiteral("#faf99c"),
        QStringLiteral("#b8fb8b"), QStringLiteral("#9cb99d") };
    const QStringList niveaux { QStringLiteral("I"), QStringLiteral("F"), QStringLiteral("S"),
        QStringLiteral("TB") };
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < niveaux.size(); ++k)
            groupes += centre(
                QStringLiteral("<td width=\"2%\" bgcolor=\"") + couleurs.at(k) + QStringLiteral("\">"),
                niveaux.at(k));
        groupes += QLatin1Char('\n');
        if (points)
            groupes += centre(QStringLiteral("<td width=\"4%\" bgcolor=\"#ffffff\">"), QString());
    }
    const QString derniere = points ? centre(QStringLiteral("<td width=\"10%\">"), QString()) : QString();
    const auto rangee = [&](const QString &nom, const QString &prenom) {
        return QStringLiteral("<tr>\n<td width=\"") + largeur_nom_eleve + QStringLiteral("\">") + police
            + QStringLiteral("<b>&nbsp;") + nom + QStringLiteral("</b></font></td><td width=\"")
            + largeur_nom_eleve + QStringLiteral("\">") + police + QStringLiteral("<b>&nbsp;") + prenom
            + QStringLiteral("</b></font></td>\n") + groupes + QLatin1Char('\n') + derniere
            + QStringLiteral("\n</tr>");
    };
    const QString ouverture
        = QStringLiteral("<table width=\"100%\" cellpadding=\"0.5\" cellspacing=\"0.5\">\n");
    const QString fermeture = QStringLiteral("\n</table>\n");

    const QString quoi_eleve = QStringLiteral("Élève");
    QString eleves;
    int numero = 0;
    for (const QVariant &element : v.liste_elev_ds_classe_choisie) {
        const QVariantList eleve = liste_de(element, 2, quoi_eleve);
        ++numero;
        eleves
            += rangee(QString::number(numero) + QStringLiteral(". ") + texte_echappe(eleve.at(0), quoi_eleve),
                texte_echappe(eleve.at(1), quoi_eleve));
    }
    html += ouverture + eleves + fermeture;

    QString vides;
    for (int k = 1; k <= 5; ++k)
        vides += rangee(QString::number(numero + k) + QStringLiteral(". "), QStringLiteral("&nbsp;"));
    html += ouverture + vides + fermeture;
    return html + fin_document;
}

Html_feuille_eval::Parametres Html_feuille_eval::parametres_de(const Sequence &s)
{
    Parametres p;
    p.titre_prog = quote_specifique(s.progression, Guillemets::AvecEspaces);
    p.num_seq = s.sequence;
    p.incitation = quote_specifique(s.incitation, Guillemets::AvecEspaces);
    p.l_comp_et_pts_chiffres = Codec_Sequence::liste(s.evaluation);
    return p;
}

Html_feuille_eval::Html_feuille_eval(const Parametres &parametres)
{
    produire([&parametres] { return construire(parametres); });
}
