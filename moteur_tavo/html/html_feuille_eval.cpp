#include "moteur_tavo/html/html_feuille_eval.h"

#include "moteur_tavo/html/html_outils.h"

#include "pdf_tavo/demande_pdf.h"

#include <algorithm>
#include <cmath>

using namespace Html_outils;

namespace {

const QString espacement = QStringLiteral("cellspacing=\"0.5\">");

struct Ligne_evaluation
{
    Critere_Evaluation critere;
    qint64 points = 0; // 0 for a row without points
};

// The competence markers: the words of four characters that begin with "[", taken from every
// text of the rows (competence, translation, domain, points), in order, each once.
QStringList reperes(const QList<Ligne_evaluation> &lignes)
{
    QStringList trouves;
    for (const Ligne_evaluation &ligne : lignes) {
        const Critere_Evaluation &c = ligne.critere;
        for (const std::optional<QString> &cellule : { std::optional<QString>(c.competence),
                 std::optional<QString>(c.traduction), c.socle, c.points }) {
            if (!cellule)
                continue;
            const QString &texte = *cellule;
            QString mot;
            const auto garder = [&] {
                if (mot.startsWith(QLatin1Char('[')) && mot.toUcs4().size() == 4 && !trouves.contains(mot))
                    trouves << mot;
                mot.clear();
            };
            for (const QChar car : texte) {
                if (car.isSpace())
                    garder();
                else
                    mot += car;
            }
            garder();
        }
    }
    return trouves;
}

// The printed page of the sheet: A4 landscape less its 10 mm margins, in millimetres.
constexpr double hauteur_utile_mm = 210.0 - 2 * 10.0;
constexpr double largeur_utile_mm = 297.0 - 2 * 10.0;
// Kept free at the foot of a page for what the estimate below cannot know exactly.
constexpr double reserve_mm = 4.0;

// The printed height of a text line in the font of HTML size `taille` (1 to 7), in millimetres:
// the CSS pixel sizes of those sizes, at the scale the renderers print, times the line height
// the sheets set.
double ligne_mm(int taille)
{
    static const double pixels[] = { 10, 13, 16, 18, 24, 32, 48 };
    const double px = pixels[std::clamp(taille, 1, 7) - 1];
    return px * 25.4 / 96.0 * Demande_Pdf::zoom_par_defaut * 1.25;
}

// How many lines a text takes in a cell of `part` percent of the page's width (bold DejaVu Sans
// is about 0.65 em a character on average; a tenth more for the words that do not fill a line).
int lignes_de(const QString &texte, double part, int taille)
{
    const double em = ligne_mm(taille) / 1.25;
    const double largeur = largeur_utile_mm * part / 100.0 - 1.5;
    const double longueur = texte.size() * 0.65 * em * 1.1;
    return std::max(1, int(std::ceil(longueur / std::max(largeur, 1.0))));
}

// A cell's printed padding of `px` CSS pixels, in millimetres.
double marge_mm(double px)
{
    return px * 25.4 / 96.0 * Demande_Pdf::zoom_par_defaut;
}

} // namespace

Html_feuille_eval::Disposition Html_feuille_eval::disposition(const Parametres &v)
{
    const int s = v.police_petits_caracteres;
    const double ligne = ligne_mm(s);
    const double bord = 0.3;
    const bool points = !v.l_comp_et_pts_chiffres.isEmpty() && v.l_comp_et_pts_chiffres.first().points;

    // Block 1: the tallest of its five cells.
    const QList<QPair<QString, double>> titres {
        { QStringLiteral("Feuille d'évaluation en arts plastiques au ") + v.nom_college, 35 },
        { QStringLiteral("Classe : ") + v.choix_classe, 7 },
        { QStringLiteral("Progression : ") + v.titre_prog, 26 },
        { QStringLiteral("Incitation : ") + v.incitation, 26 },
        { QStringLiteral("Séq n° : ") + v.num_seq, 6 },
    };
    int lignes_titre = 1;
    for (const auto &titre : titres)
        lignes_titre = std::max(lignes_titre, lignes_de(titre.first, titre.second, s));
    double entetes = lignes_titre * ligne + 2 * marge_mm(3) + bord;
    // Block 2, the legend, on one line; block 3, each competence with its translation.
    entetes += ligne + 2 * marge_mm(1.5) + bord;
    for (const Critere_Evaluation &critere : v.l_comp_et_pts_chiffres) {
        const QString texte
            = critere.competence + QStringLiteral(" Traduction pour l'élève :  ") + critere.traduction;
        entetes += lignes_de(texte, points ? 90 : 100, s) * ligne + 2 * marge_mm(3) + bord;
    }
    // The grid's header row: the final mark's cell is the one that may wrap.
    const double entete_grille
        = (points ? lignes_de(QStringLiteral("Note finale : / 100"), 10, s) : 1) * ligne + 2 * marge_mm(1.5)
        + bord;

    // A twentieth more for the headings, whose lines are estimated.
    const double premiere = hauteur_utile_mm - 1.05 * (entetes + entete_grille) - reserve_mm;
    const double suivantes = hauteur_utile_mm - 1.05 * entete_grille - reserve_mm;
    const int rangees = v.liste_elev_ds_classe_choisie.size() + rangees_vides;
    // The rows that a page holds at a height.
    const auto sur_la_page = [&](double h, bool premiere_page) {
        return int(std::floor(std::max(premiere_page ? premiere : suivantes, 0.0) / h + 1e-6));
    };
    const auto tiennent
        = [&](double h, int pages) { return sur_la_page(h, true) + (pages - 1) * sur_la_page(h, false); };
    Disposition d;
    if (premiere >= rangees * rangee_min_mm) {
        d.hauteur_mm = std::min(rangee_max_mm, premiere / rangees);
        d.rangees_par_page = { rangees };
        return d;
    }
    // As few pages as the least height needs, then the greatest height they hold the rows at.
    int pages = 2;
    while (tiennent(rangee_min_mm, pages) < rangees + 1)
        ++pages;
    double h = rangee_min_mm;
    while (h + 0.1 <= rangee_max_mm && tiennent(h + 0.1, pages) >= rangees + 1)
        h += 0.1;
    d.hauteur_mm = h;
    for (int reste = rangees; reste > 0;) {
        const int ici = std::min(reste, std::max(1, sur_la_page(h, d.rangees_par_page.isEmpty())));
        d.rangees_par_page << ici;
        reste -= ici;
    }
    return d;
}

double Html_feuille_eval::hauteur_rangee_mm(const Parametres &v)
{
    return disposition(v).hauteur_mm;
}

QString Html_feuille_eval::construire(const Parametres &v)
{
    const QString quoi = QStringLiteral("Ligne d'évaluation");
    if (v.l_comp_et_pts_chiffres.isEmpty())
        throw Donnees_invalides { QStringLiteral("La séquence ne contient aucune ligne d'évaluation.") };
    QList<Ligne_evaluation> lignes;
    qint64 total = 0;
    for (const Critere_Evaluation &critere : v.l_comp_et_pts_chiffres) {
        Ligne_evaluation ligne { critere };
        if (critere.points)
            ligne.points = nombre_entier(*critere.points, quoi);
        total += ligne.points;
        lignes << ligne;
    }
    const bool points = lignes.first().critere.points.has_value();
    const int n = lignes.size();
    const QString s = QString::number(v.police_petits_caracteres);
    const QString police = QStringLiteral("<font color=\"#000000\" size=\"") + s
        + QStringLiteral("\" family=\"DejaVu Sans\">");

    const Disposition grille = disposition(v);
    QString html = entete(
        QStringLiteral("@page { size: landscape; } body { background-color:#ffffff;color:#000000 } "
                       "table { border-collapse:collapse;border-style:solid;border-width:1px;"
                       "border-color:#3c3c3c;font-size:")
        + s + QStringLiteral("pt;font-family: \"DejaVu Sans\"} td { border: 1px solid black; }")
        + QStringLiteral(" table.grille tr { page-break-inside: avoid; } table.grille tbody td { height: ")
        + longueur_imprimee(grille.hauteur_mm) + QStringLiteral("; }"));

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
    QStringList cellules_legende { legende(QStringLiteral("50%"), QStringLiteral("#cbcbcb"),
        QStringLiteral("Juste en dessous : intitulé de chaque compétence (avec son repère)")) };
    const QStringList noms_niveaux { QStringLiteral("Insuffisant (I)"), QStringLiteral("Fragile (F)"),
        QStringLiteral("Satisfaisant (S)"), QStringLiteral("Très Bien (TB)") };
    for (int k = 0; k < noms_niveaux.size(); ++k)
        cellules_legende << legende(niveau, couleurs_niveaux.at(k), noms_niveaux.at(k));
    if (points)
        cellules_legende << legende(
            QStringLiteral("10%"), QStringLiteral("#b4d1cb"), QStringLiteral("Points Chiffrés"));
    html += table(QStringLiteral("1"), 8, espacement, cellules_legende);

    // Block 3: each competence with its translation, and its points when it has some.
    for (const Ligne_evaluation &ligne : qAsConst(lignes)) {
        const std::optional<QString> &points_ligne = ligne.critere.points;
        const QString competence = QStringLiteral("\" bgcolor=\"#e3e5e5\">") + police + QStringLiteral("<b>")
            + echapper(ligne.critere.competence)
            + QStringLiteral("&nbsp;<u>Traduction pour l'élève :</u>&nbsp;&nbsp;")
            + echapper(ligne.critere.traduction) + QStringLiteral("</b></font></td>");
        QStringList cellules;
        if (points_ligne)
            cellules << QStringLiteral("<td width=\"90%") + competence
                     << QStringLiteral(
                            "<td width=\"10%\" bgcolor=\"#b4d1cb\"><font color=\"#000000\" size=\"")
                    + s + QStringLiteral("pt\" family=\"DejaVu Sans\"><b><div align=\"center\"> /")
                    + echapper(*points_ligne) + QStringLiteral("</div></b></font></td>");
        else
            cellules << QStringLiteral("<td width=\"100%") + competence;
        html += table(QStringLiteral("3"), 12, espacement, cellules);
    }

    // The grid: one table whose header row (the markers over their level columns, the points
    // and the final mark) is repeated on every page it spans, a row per pupil, then five
    // numbered rows left blank; its rows as high as the page lets them be.
    const QString largeur_nom = QString::number(points ? 90 - 12 * n : 100 - 8 * n);
    const QString largeur_nom_eleve = QString::number((90.0 - 12.0 * n) / 2.0, 'f', 1);
    const auto centre = [&](const QString &ouverture, const QString &texte) {
        return ouverture + police + QStringLiteral("<b><div align=\"center\">") + texte
            + QStringLiteral("</div></b></font></td>");
    };
    const QStringList marqueurs = reperes(lignes);
    QString cellules_reperes;
    for (int i = 0; i < n; ++i) {
        // The markers in order over the rows' level columns; without points, any left over go
        // over the last (with points, each marker is paired with a row's points).
        QString marqueur = i < marqueurs.size() ? echapper(marqueurs.at(i)) : QString();
        if (i == n - 1 && marqueurs.size() > n && !points)
            marqueur = echapper(marqueurs.mid(i).join(QLatin1Char(' ')));
        cellules_reperes
            += centre(QStringLiteral("<td width=\"8%\" colspan=\"4\" bgcolor=\"#e3e5e5\">"), marqueur)
            + QLatin1Char('\n');
        if (points)
            cellules_reperes += centre(QStringLiteral("<td width=\"4%\" bgcolor=\"#b4d1cb\">"),
                                    QStringLiteral("/ ") + QString::number(lignes.at(i).points))
                + QLatin1Char('\n');
    }
    QString entete_grille = QStringLiteral("<thead>\n<tr>\n<td width=\"") + largeur_nom
        + QStringLiteral("\" colspan=\"2\">") + police + QStringLiteral("<p><b>&nbsp;</b></p></font></td>\n")
        + cellules_reperes;
    if (points)
        entete_grille += centre(QStringLiteral("<td width=\"10%\" bgcolor=\"#c8faf0\">"),
                             QStringLiteral("Note finale : / ") + QString::number(total))
            + QLatin1Char('\n');
    entete_grille += QStringLiteral("</tr>\n</thead>\n");

    QString groupes;
    const QStringList niveaux { QStringLiteral("I"), QStringLiteral("F"), QStringLiteral("S"),
        QStringLiteral("TB") };
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < niveaux.size(); ++k)
            groupes += centre(QStringLiteral("<td width=\"2%\" bgcolor=\"") + couleurs_niveaux.at(k)
                    + QStringLiteral("\">"),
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

    QStringList rangees;
    int numero = 0;
    for (const Eleve &eleve : v.liste_elev_ds_classe_choisie) {
        ++numero;
        rangees << rangee(
            QString::number(numero) + QStringLiteral(". ") + echapper(eleve.nom), echapper(eleve.prenom));
    }
    for (int k = 1; k <= rangees_vides; ++k)
        rangees << rangee(QString::number(numero + k) + QStringLiteral(". "), QStringLiteral("&nbsp;"));

    // A table per page, each with the header row: the page breaks are the sheet's own, so that
    // every renderer cuts the class at the same rows and repeats the headers.
    int debut = 0;
    for (int page = 0; page < grille.rangees_par_page.size(); ++page) {
        const int fin = debut + grille.rangees_par_page.at(page);
        const int fin_eleves = std::clamp(numero, debut, fin);
        html += QStringLiteral(
                    "<table width=\"100%\" cellpadding=\"0.5\" cellspacing=\"0.5\" class=\"grille\"")
            + (page > 0 ? QStringLiteral(" style=\"page-break-before: always\"") : QString())
            + QStringLiteral(">\n") + entete_grille;
        if (page == 0 || fin_eleves > debut)
            html += QStringLiteral("<tbody>\n") + rangees.mid(debut, fin_eleves - debut).join(QString())
                + QStringLiteral("\n</tbody>\n");
        if (fin > fin_eleves)
            html += QStringLiteral("<tbody>\n") + rangees.mid(fin_eleves, fin - fin_eleves).join(QString())
                + QStringLiteral("\n</tbody>\n");
        html += QStringLiteral("</table>\n");
        debut = fin;
    }
    return html + fin_document;
}

Html_feuille_eval::Parametres Html_feuille_eval::parametres_de(const Sequence &s)
{
    Parametres p;
    p.titre_prog = quote_specifique(s.progression, Guillemets::AvecEspaces);
    p.num_seq = s.sequence;
    p.incitation = quote_specifique(s.incitation, Guillemets::AvecEspaces);
    p.l_comp_et_pts_chiffres = s.evaluation;
    return p;
}

Html_feuille_eval::Html_feuille_eval(const Parametres &parametres)
{
    produire([&parametres] { return construire(parametres); });
}
