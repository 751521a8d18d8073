// The evaluation sheet document: whole documents with and without points, the numbering of
// classes of 24 pupils and of none, the competence markers, escaping and refused values.

#include "aide_html.h"

#include "moteur_tavo/html/html_feuille_eval.h"

#include <QtTest>

// Builds evaluation sheets from parameter sets and compares their HTML with text written out here.
// A whole expected document is joined in a fixed order: opening tables, grid header, pupil rows,
// blank rows; then {F} becomes the font element and {H} the row height. The height, and for the
// class of 24 the split into pages, are asked of the class under test, so a separate layout test
// checks the row total and the height limits. The remaining tests cut out a slice or search for
// single cells. The metatype declarations serve the QTest data columns that carry these types.
Q_DECLARE_METATYPE(Html_feuille_eval::Parametres)
Q_DECLARE_METATYPE(QList<Critere_Evaluation>)

namespace {

using Lignes = QList<Critere_Evaluation>;
using Eleves = QList<Html_feuille_eval::Eleve>;

// In the expected texts below, {F} stands for the font element every cell carries.
QString police(QString texte, int taille)
{
    // The text comes in by value because replace() edits in place, so a caller's template stays
    // intact. A size of 2 gives size="2"; cells whose expected size has a unit, such as "2pt", are
    // spelled out in the template instead of using {F}.
    return texte.replace(QStringLiteral("{F}"),
        QStringLiteral("<font color=\"#000000\" size=\"%1\" family=\"DejaVu Sans\">").arg(taille));
}

// Line breaks and indentation belong to the expected text. The title and legend tables indent
// cellspacing by 8 spaces and the competence tables by 12, a difference that a later test uses to
// find the first competence. Column widths add up to 100: 35+7+26+26+6 for the title, 50 plus five
// times 10 for the legend, 90+10 for each competence with its points.
const char *const debut_avec_points = R"DOC(<html><head><title></title>
<style type="text/css">
@page { size: landscape; } body { background-color:#ffffff;color:#000000 } table { border-collapse:collapse;border-style:solid;border-width:1px;border-color:#3c3c3c;font-size:2pt;font-family: "DejaVu Sans"} td { border: 1px solid black; } table.grille tr { page-break-inside: avoid; } table.grille tbody td { height: {H}; }
body, table { line-height: 1.25; } table[cellpadding="0.5"] td, table[cellpadding="1"] td { padding: 1.5px 2px; } thead { display: table-header-group; }
</style>
</head>
<body><meta http-equiv="Content-Type" content="text/html; charset=UTF-8">
<table width="100%" cellpadding="3"
        cellspacing="0.5">
<tr>
<td width="35%" bgcolor="#e3e5e5">{F}<p><b>Feuille d'évaluation en arts plastiques au Collège Jean Moulin</b></p></font></td>
<td width="7%" bgcolor="#e3e5e5">{F}<p><b>Classe : 5A</b></p></font></td>
<td width="26%" bgcolor="#e3e5e5">{F}<p><b>Progression : « Le cercle »</b></p></font></td>
<td width="26%" bgcolor="#e3e5e5">{F}<p><b>Incitation : « Tourne »</b></p></font></td>
<td width="6%" bgcolor="#e3e5e5">{F}<p><b>Séq n° : 2</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="1"
        cellspacing="0.5">
<tr>
<td width="50%" bgcolor="#cbcbcb">{F}<p><b>&nbsp;Juste en dessous : intitulé de chaque compétence (avec son repère)</b></p></font></td>
<td width="10%" bgcolor="#ffc080">{F}<p><b>&nbsp;Insuffisant (I)</b></p></font></td>
<td width="10%" bgcolor="#ffffa8">{F}<p><b>&nbsp;Fragile (F)</b></p></font></td>
<td width="10%" bgcolor="#d0f5b0">{F}<p><b>&nbsp;Satisfaisant (S)</b></p></font></td>
<td width="10%" bgcolor="#9ccf94">{F}<p><b>&nbsp;Très Bien (TB)</b></p></font></td>
<td width="10%" bgcolor="#b4d1cb">{F}<p><b>&nbsp;Points Chiffrés</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="90%" bgcolor="#e3e5e5">{F}<b>[E1] Choisir&nbsp;<u>Traduction pour l'élève :</u>&nbsp;&nbsp;Je choisis [E1], bien</b></font></td>
<td width="10%" bgcolor="#b4d1cb"><font color="#000000" size="2pt" family="DejaVu Sans"><b><div align="center"> /4</div></b></font></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="90%" bgcolor="#e3e5e5">{F}<b>[E2] Dire&nbsp;<u>Traduction pour l'élève :</u>&nbsp;&nbsp;Je dis</b></font></td>
<td width="10%" bgcolor="#b4d1cb"><font color="#000000" size="2pt" family="DejaVu Sans"><b><div align="center"> /6</div></b></font></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="90%" bgcolor="#e3e5e5">{F}<b>[E3] Voir&nbsp;<u>Traduction pour l'élève :</u>&nbsp;&nbsp;Je vois</b></font></td>
<td width="10%" bgcolor="#b4d1cb"><font color="#000000" size="2pt" family="DejaVu Sans"><b><div align="center"> /10</div></b></font></td>
</tr>
</table>
)DOC";

// The grid's header row, repeated on each page: the markers over their level columns.
const char *const entete_avec_points = R"DOC(<thead>
<tr>
<td width="54" colspan="2">{F}<p><b>&nbsp;</b></p></font></td>
<td width="8%" colspan="4" bgcolor="#e3e5e5">{F}<b><div align="center">[E1]</div></b></font></td>
<td width="4%" bgcolor="#b4d1cb">{F}<b><div align="center">/ 4</div></b></font></td>
<td width="8%" colspan="4" bgcolor="#e3e5e5">{F}<b><div align="center">[E2]</div></b></font></td>
<td width="4%" bgcolor="#b4d1cb">{F}<b><div align="center">/ 6</div></b></font></td>
<td width="8%" colspan="4" bgcolor="#e3e5e5">{F}<b><div align="center">[E3]</div></b></font></td>
<td width="4%" bgcolor="#b4d1cb">{F}<b><div align="center">/ 10</div></b></font></td>
<td width="10%" bgcolor="#c8faf0">{F}<b><div align="center">Note finale : / 20</div></b></font></td>
</tr>
</thead>
)DOC";

// One pupil row of a sheet of three rows with points: {K}, {NOM}, {PRENOM} to fill in.
const char *const rangee_avec_points = R"DOC(<tr>
<td width="27.0">{F}<b>&nbsp;{K}. {NOM}</b></font></td><td width="27.0">{F}<b>&nbsp;{PRENOM}</b></font></td>
<td width="2%" bgcolor="#ffc080">{F}<b><div align="center">I</div></b></font></td><td width="2%" bgcolor="#ffffa8">{F}<b><div align="center">F</div></b></font></td><td width="2%" bgcolor="#d0f5b0">{F}<b><div align="center">S</div></b></font></td><td width="2%" bgcolor="#9ccf94">{F}<b><div align="center">TB</div></b></font></td>
<td width="4%" bgcolor="#ffffff">{F}<b><div align="center"></div></b></font></td><td width="2%" bgcolor="#ffc080">{F}<b><div align="center">I</div></b></font></td><td width="2%" bgcolor="#ffffa8">{F}<b><div align="center">F</div></b></font></td><td width="2%" bgcolor="#d0f5b0">{F}<b><div align="center">S</div></b></font></td><td width="2%" bgcolor="#9ccf94">{F}<b><div align="center">TB</div></b></font></td>
<td width="4%" bgcolor="#ffffff">{F}<b><div align="center"></div></b></font></td><td width="2%" bgcolor="#ffc080">{F}<b><div align="center">I</div></b></font></td><td width="2%" bgcolor="#ffffa8">{F}<b><div align="center">F</div></b></font></td><td width="2%" bgcolor="#d0f5b0">{F}<b><div align="center">S</div></b></font></td><td width="2%" bgcolor="#9ccf94">{F}<b><div align="center">TB</div></b></font></td>
<td width="4%" bgcolor="#ffffff">{F}<b><div align="center"></div></b></font></td>
<td width="10%">{F}<b><div align="center"></div></b></font></td>
</tr>)DOC";

// Without points the legend loses its last column and the four levels share the freed space: 50
// plus four times 12.5 makes 100. Each competence cell takes the full width. The school name is
// left unset in the parameters, so the title ends with "au " and its trailing space.
const char *const debut_sans_points = R"DOC(<html><head><title></title>
<style type="text/css">
@page { size: landscape; } body { background-color:#ffffff;color:#000000 } table { border-collapse:collapse;border-style:solid;border-width:1px;border-color:#3c3c3c;font-size:1pt;font-family: "DejaVu Sans"} td { border: 1px solid black; } table.grille tr { page-break-inside: avoid; } table.grille tbody td { height: {H}; }
body, table { line-height: 1.25; } table[cellpadding="0.5"] td, table[cellpadding="1"] td { padding: 1.5px 2px; } thead { display: table-header-group; }
</style>
</head>
<body><meta http-equiv="Content-Type" content="text/html; charset=UTF-8">
<table width="100%" cellpadding="3"
        cellspacing="0.5">
<tr>
<td width="35%" bgcolor="#e3e5e5">{F}<p><b>Feuille d'évaluation en arts plastiques au </b></p></font></td>
<td width="7%" bgcolor="#e3e5e5">{F}<p><b>Classe : 3B</b></p></font></td>
<td width="26%" bgcolor="#e3e5e5">{F}<p><b>Progression : « T »</b></p></font></td>
<td width="26%" bgcolor="#e3e5e5">{F}<p><b>Incitation : « I »</b></p></font></td>
<td width="6%" bgcolor="#e3e5e5">{F}<p><b>Séq n° : 1</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="1"
        cellspacing="0.5">
<tr>
<td width="50%" bgcolor="#cbcbcb">{F}<p><b>&nbsp;Juste en dessous : intitulé de chaque compétence (avec son repère)</b></p></font></td>
<td width="12.5%" bgcolor="#ffc080">{F}<p><b>&nbsp;Insuffisant (I)</b></p></font></td>
<td width="12.5%" bgcolor="#ffffa8">{F}<p><b>&nbsp;Fragile (F)</b></p></font></td>
<td width="12.5%" bgcolor="#d0f5b0">{F}<p><b>&nbsp;Satisfaisant (S)</b></p></font></td>
<td width="12.5%" bgcolor="#9ccf94">{F}<p><b>&nbsp;Très Bien (TB)</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#e3e5e5">{F}<b>[E1] A&nbsp;<u>Traduction pour l'élève :</u>&nbsp;&nbsp;T1</b></font></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#e3e5e5">{F}<b>[E1] B&nbsp;<u>Traduction pour l'élève :</u>&nbsp;&nbsp;T2</b></font></td>
</tr>
</table>
)DOC";

// The first cell takes what the other columns leave: 100 less two markers of 8 is 84. With points,
// each competence also has a column of 4 and the total one of 10, so three competences leave 100 -
// 3 x 12 - 10 = 54. Both competences here carry [E1]; the second cell is empty because a marker
// already shown is not repeated.
const char *const entete_sans_points = R"DOC(<thead>
<tr>
<td width="84" colspan="2">{F}<p><b>&nbsp;</b></p></font></td>
<td width="8%" colspan="4" bgcolor="#e3e5e5">{F}<b><div align="center">[E1]</div></b></font></td>
<td width="8%" colspan="4" bgcolor="#e3e5e5">{F}<b><div align="center"></div></b></font></td>
</tr>
</thead>
)DOC";

// One pupil row of a sheet of two rows without points.
const char *const rangee_sans_points = R"DOC(<tr>
<td width="33.0">{F}<b>&nbsp;{K}. {NOM}</b></font></td><td width="33.0">{F}<b>&nbsp;{PRENOM}</b></font></td>
<td width="2%" bgcolor="#ffc080">{F}<b><div align="center">I</div></b></font></td><td width="2%" bgcolor="#ffffa8">{F}<b><div align="center">F</div></b></font></td><td width="2%" bgcolor="#d0f5b0">{F}<b><div align="center">S</div></b></font></td><td width="2%" bgcolor="#9ccf94">{F}<b><div align="center">TB</div></b></font></td>
<td width="2%" bgcolor="#ffc080">{F}<b><div align="center">I</div></b></font></td><td width="2%" bgcolor="#ffffa8">{F}<b><div align="center">F</div></b></font></td><td width="2%" bgcolor="#d0f5b0">{F}<b><div align="center">S</div></b></font></td><td width="2%" bgcolor="#9ccf94">{F}<b><div align="center">TB</div></b></font></td>


</tr>)DOC";

// Fills one pupil row. A null name or first name means a blank row, which keeps its number but
// shows "&nbsp;" as first name.
QString rangee(const char *modele, int k, const QString &nom, const QString &prenom)
{
    // The number and the name are replaced as one piece, so a blank row becomes "6. " with the
    // space kept after the dot.
    return QString::fromUtf8(modele)
        .replace(QStringLiteral("{K}. {NOM}"),
            nom.isNull() ? QStringLiteral("%1. ").arg(k) : QStringLiteral("%1. %2").arg(k).arg(nom))
        .replace(QStringLiteral("{PRENOM}"), prenom.isNull() ? QStringLiteral("&nbsp;") : prenom);
}

// The grid: its header row, the pupils' rows, then five blank rows, in one table per page
// (`par_page` rows on each; all on one page when empty), each page's table with the header row.
QString eleves_et_lignes_vides(
    const char *entete, const char *modele, const QStringList &noms, QList<int> par_page = {})
{
    // Rows are built first as one flat list and cut into pages afterwards, so the numbering runs
    // on across page breaks.
    QStringList rangees;
    // k is the printed number and starts at 1, hence the k - 1 when reading the list. The first
    // names "Prénom k" must match those given by classe_de().
    for (int k = 1; k <= noms.size(); ++k)
        rangees << rangee(modele, k, noms.at(k - 1), QStringLiteral("Prénom %1").arg(k));
    // Blank rows carry on from the class: 24 pupils give blanks 25 to 29, and an empty class gives
    // 1 to 5.
    for (int k = noms.size() + 1; k <= noms.size() + 5; ++k)
        rangees << rangee(modele, k, QString(), QString());
    // An empty split means one page holding the whole list, for example 2 pupils + 5 blanks = 7
    // rows.
    if (par_page.isEmpty())
        par_page = { int(rangees.size()) };
    QString html;
    int debut = 0;
    // The page sizes must add up to the number of rows: a smaller sum would silently leave the
    // last rows out of the expected text.
    for (int page = 0; page < par_page.size(); ++page) {
        const int fin = debut + par_page.at(page);
        // Clamps the number of pupils to this page, giving the index where pupils stop and blanks
        // begin. With 24 pupils and a split of, say, 20 and 9, the first page gets 20 (no blanks)
        // and the second gets 24: four pupils, then five blanks.
        const int fin_eleves = qBound(debut, int(noms.size()), fin);
        html += QStringLiteral(
                    "<table width=\"100%\" cellpadding=\"0.5\" cellspacing=\"0.5\" class=\"grille\"")
            + (page > 0 ? QStringLiteral(" style=\"page-break-before: always\"") : QString())
            + QStringLiteral(">\n") + QString::fromUtf8(entete);
        // The first page has a pupils' body even for an empty class, where it holds nothing
        // between its tags. Later pages get one just when pupils remain for them.
        if (page == 0 || fin_eleves > debut)
            html += QStringLiteral("<tbody>\n") + rangees.mid(debut, fin_eleves - debut).join(QString())
                + QStringLiteral("\n</tbody>\n");
        // Blank rows go in a body of their own, left out on a page that pupils fill entirely.
        if (fin > fin_eleves)
            html += QStringLiteral("<tbody>\n") + rangees.mid(fin_eleves, fin - fin_eleves).join(QString())
                + QStringLiteral("\n</tbody>\n");
        html += QStringLiteral("</table>\n");
        // The next page starts where this one ended; fin is exclusive, so no row is repeated or
        // skipped.
        debut = fin;
    }
    return html;
}

// The expected document with the row height the sheet computes for these values.
QString avec_hauteur(QString document, const Html_feuille_eval::Parametres &p)
{
    // The height is computed by the class under test from p, so p must be the same parameters the
    // document is built from. A comparison made with it shows that the height reaches the style
    // sheet, not that its value is right; disposition() checks the range.
    return document.replace(
        QStringLiteral("{H}"), Html_outils::longueur_imprimee(Html_feuille_eval::hauteur_rangee_mm(p)));
}

// Pairs each name with "Prénom k", k counting from 1, which is the same text that
// eleves_et_lignes_vides() writes into the expected rows. Changing one without the other breaks
// the whole-document comparisons.
Eleves classe_de(const QStringList &noms)
{
    Eleves eleves;
    for (int k = 1; k <= noms.size(); ++k)
        eleves << Html_feuille_eval::Eleve { noms.at(k - 1), QStringLiteral("Prénom %1").arg(k) };
    return eleves;
}

// Numbered from 1, so the name ends in the number its row should print: row 24 holds "Élève24".
// Zero gives an empty list.
QStringList noms(int nombre)
{
    QStringList liste;
    for (int k = 1; k <= nombre; ++k)
        liste << QStringLiteral("Élève%1").arg(k);
    return liste;
}

// The pupils vary from test to test and the rest stays fixed, matching the opening and header
// templates with points.
Html_feuille_eval::Parametres feuille_avec_points(const QStringList &eleves)
{
    Html_feuille_eval::Parametres p;
    p.choix_classe = QStringLiteral("5A");
    p.titre_prog = QStringLiteral("« Le cercle »");
    p.num_seq = QStringLiteral("2");
    p.incitation = QStringLiteral("« Tourne »");
    // The points 4 + 6 + 10 make the "/ 20" of the final mark column. The first translation holds
    // "[E1]," with a comma stuck to it, which must not count as a second marker. The third field
    // is set in two rows, once as "[D3]", yet appears nowhere in the expected text.
    p.l_comp_et_pts_chiffres
        = { { QStringLiteral("[E1] Choisir"), QStringLiteral("Je choisis [E1], bien"), QStringLiteral("D1"),
                QStringLiteral("4") },
              { QStringLiteral("[E2] Dire"), QStringLiteral("Je dis"), std::nullopt, QStringLiteral("6") },
              { QStringLiteral("[E3] Voir"), QStringLiteral("Je vois"), QStringLiteral("[D3]"),
                  QStringLiteral("10") } };
    p.liste_elev_ds_classe_choisie = classe_de(eleves);
    // This size reaches both the style sheet (font-size:2pt) and the font elements, so police()
    // must be called with 2 for these parameters.
    p.police_petits_caracteres = 2;
    p.nom_college = QStringLiteral("Collège Jean Moulin");
    return p;
}

// No pupils, no school name and no small font size are set here; the expected texts for it rely on
// the default size being 1.
Html_feuille_eval::Parametres feuille_sans_points()
{
    Html_feuille_eval::Parametres p;
    p.choix_classe = QStringLiteral("3B");
    p.titre_prog = QStringLiteral("« T »");
    p.num_seq = QStringLiteral("1");
    p.incitation = QStringLiteral("« I »");
    // Both rows share the marker [E1] on purpose: the expected header shows it once and leaves the
    // second cell empty.
    p.l_comp_et_pts_chiffres
        = { { QStringLiteral("[E1] A"), QStringLiteral("T1"), std::nullopt, std::nullopt },
              { QStringLiteral("[E1] B"), QStringLiteral("T2"), std::nullopt, std::nullopt } };
    return p;
}

} // namespace

class TestHtmlFeuilleEval : public Test_Environnement
{
    Q_OBJECT

public:
    TestHtmlFeuilleEval()
        : Test_Environnement(true)
    { }

private slots:
    void documents_entiers_data()
    {
        QTest::addColumn<Html_feuille_eval::Parametres>("parametres");
        QTest::addColumn<QString>("attendu");
        const QStringList deux { QStringLiteral("Martin"), QStringLiteral("Durand") };
        // No split is passed, so the expected grid is a single table; this holds because 2 + 5 = 7
        // rows fit on one page.
        QTest::newRow("points, deux élèves")
            << feuille_avec_points(deux)
            << avec_hauteur(police(QString::fromUtf8(debut_avec_points)
                                    + eleves_et_lignes_vides(entete_avec_points, rangee_avec_points, deux)
                                    + QStringLiteral("</body></html>"),
                                2),
                   feuille_avec_points(deux));
        // 24 + 5 = 29 rows need two pages. The split is read from disposition(), so this case
        // checks how the pages are written, with the repeated header and the forced page break,
        // and leaves the sizes themselves to the layout test.
        QTest::newRow("points, classe de 24")
            << feuille_avec_points(noms(24))
            << avec_hauteur(
                   police(QString::fromUtf8(debut_avec_points)
                           + eleves_et_lignes_vides(entete_avec_points, rangee_avec_points, noms(24),
                               Html_feuille_eval::disposition(feuille_avec_points(noms(24))).rangees_par_page)
                           + QStringLiteral("</body></html>"),
                       2),
                   feuille_avec_points(noms(24)));
        // No pupil: no pupil row, then five blank rows numbered 1. to 5.
        QTest::newRow("sans points, aucun élève")
            << feuille_sans_points()
            << avec_hauteur(police(QString::fromUtf8(debut_sans_points)
                                    + eleves_et_lignes_vides(entete_sans_points, rangee_sans_points, {})
                                    + QStringLiteral("</body></html>"),
                                1),
                   feuille_sans_points());
    }
    void documents_entiers()
    {
        QFETCH(Html_feuille_eval::Parametres, parametres);
        QFETCH(QString, attendu);
        const Html_feuille_eval feuille(parametres);
        // Checked before the comparison so that a refused sheet reports its reason; a refusal
        // leaves html_total() empty and the comparison would show just a missing document.
        QVERIFY2(feuille.reussi(), qPrintable(feuille.erreur()));
        COMPARER_DOCUMENTS(feuille.html_total(), attendu);
    }

    // The pages the grid takes, and the height of its rows, for classes of a few sizes.
    void disposition_data()
    {
        // The five blank rows count towards the pages: the classes below make 5, 17, 29, 35 and 65
        // rows.
        QTest::addColumn<int>("eleves");
        QTest::addColumn<int>("pages");
        QTest::newRow("aucun élève") << 0 << 1;
        QTest::newRow("12 élèves") << 12 << 1;
        QTest::newRow("24 élèves") << 24 << 2;
        QTest::newRow("30 élèves") << 30 << 2;
        QTest::newRow("60 élèves") << 60 << 3;
    }
    void disposition()
    {
        QFETCH(int, eleves);
        QFETCH(int, pages);
        const Html_feuille_eval::Disposition d
            = Html_feuille_eval::disposition(feuille_avec_points(noms(eleves)));
        QCOMPARE(d.rangees_par_page.size(), pages);
        int total = 0;
        // Adds up the pages to show that no row is lost or doubled by the split: for 60 pupils the
        // three pages must hold 65 rows together.
        for (const int n : d.rangees_par_page)
            total += n;
        QCOMPARE(total, eleves + 5);
        // Both limits are allowed values. The message gives the computed height, which a bare
        // QVERIFY would not show.
        QVERIFY2(d.hauteur_mm >= Html_feuille_eval::rangee_min_mm
                && d.hauteur_mm <= Html_feuille_eval::rangee_max_mm,
            qPrintable(QString::number(d.hauteur_mm)));
        // A class on one page has its rows share the page; on several, a row's height is kept free.
        if (pages > 1)
            QVERIFY(d.hauteur_mm < 12);
    }

    void numerotation_d_une_classe_de_24()
    {
        const Html_feuille_eval feuille(feuille_avec_points(noms(24)));
        const QString html = feuille.html_total();
        // The closing </b> right after the name matters: without it, "1. Élève1" would also be
        // found at the start of a longer name such as "Élève10".
        QVERIFY(html.contains(QStringLiteral("<b>&nbsp;1. Élève1</b>")));
        QVERIFY(html.contains(QStringLiteral("<b>&nbsp;24. Élève24</b>")));
        // In a blank row the tag closes straight after the dot and space, which shows that no name
        // was written there.
        for (int k = 25; k <= 29; ++k)
            QVERIFY(html.contains(QStringLiteral("<b>&nbsp;%1. </b>").arg(k)));
        // 24 pupils and five blanks end at 29, so a row 30 would mean one blank too many.
        QVERIFY(!html.contains(QStringLiteral("&nbsp;30. ")));
    }

    void reperes_data()
    {
        QTest::addColumn<Lignes>("lignes");
        QTest::addColumn<QString>("en_tete");
        // The final line break is chopped off in the rows below because reperes() stops its slice
        // just before "\n</tr>". The size is written as 1, the default of the parameters used.
        const QString repere = QStringLiteral(
            "<td width=\"8%\" colspan=\"4\" bgcolor=\"#e3e5e5\"><font color=\"#000000\" size=\"1\" "
            "family=\"DejaVu Sans\"><b><div align=\"center\">%1</div></b></font></td>\n");
        // Shows what counts as a marker: a whole word of four characters in square brackets.
        // "[E1]," fails because of its comma, "[E55]" has five characters and "E[6]" does not
        // start with the bracket. Tabs and no-break spaces separate words as well, and markers
        // from the translation follow those of the title, joined by single spaces.
        QTest::newRow("virgule collée, tabulation, espace insécable") << Lignes { { QStringLiteral("[E1], [E2]\t[E3]\u00a0[E4] [E55] E[6]"), QStringLiteral("[É7]"),
                   std::nullopt, std::nullopt } } << repere.arg(QStringLiteral("[E2] [E3] [E4] [É7]")).chopped(1);
        // "[<>]" has four characters before escaping and ten after, so the length must be tested
        // on the raw text and the escaping done last.
        QTest::newRow("repère échappé")
            << Lignes { { QStringLiteral("[<>] x"), QStringLiteral("t"), std::nullopt, std::nullopt } }
            << repere.arg(QStringLiteral("[&lt;&gt;]")).chopped(1);
    }
    void reperes()
    {
        QFETCH(Lignes, lignes);
        QFETCH(QString, en_tete);
        Html_feuille_eval::Parametres p = feuille_sans_points();
        p.l_comp_et_pts_chiffres = lignes;
        const Html_feuille_eval feuille(p);
        QVERIFY(feuille.reussi());
        // End of the grid's corner cell. Earlier cells put text after "&nbsp;", so the first match
        // is in the grid header.
        const QString debut = QStringLiteral("<p><b>&nbsp;</b></p></font></td>\n");
        const QString html = feuille.html_total();
        // The start is moved past the corner cell, leaving the marker cells up to the end of the
        // header row. With one competence and no points that is a single cell.
        const int i = html.indexOf(debut) + debut.size();
        COMPARER_DOCUMENTS(html.mid(i, html.indexOf(QStringLiteral("\n</tr>"), i) - i), en_tete);
    }

    // The sheet's points follow the first row; each competence's table follows its own row.
    void lignes_avec_et_sans_points_data()
    {
        QTest::addColumn<Lignes>("lignes");
        QTest::addColumn<QString>("attendu");
        // The points cell is written with size="1pt" in full, since {F} would give the size
        // without its unit.
        const QString competence_points = QStringLiteral(
            "<table width=\"100%\" cellpadding=\"3\"\n            cellspacing=\"0.5\">\n<tr>\n"
            "<td width=\"90%\" bgcolor=\"#e3e5e5\">{F}<b>%1&nbsp;<u>Traduction pour l'élève "
            ":</u>&nbsp;&nbsp;%2"
            "</b></font></td>\n<td width=\"10%\" bgcolor=\"#b4d1cb\"><font color=\"#000000\" size=\"1pt\" "
            "family=\"DejaVu Sans\"><b><div align=\"center\"> /%3</div></b></font></td>\n</tr>\n</table>\n");
        const QString competence_seule = QStringLiteral(
            "<table width=\"100%\" cellpadding=\"3\"\n            cellspacing=\"0.5\">\n<tr>\n"
            "<td width=\"100%\" bgcolor=\"#e3e5e5\">{F}<b>%1&nbsp;<u>Traduction pour l'élève "
            ":</u>&nbsp;&nbsp;%2"
            "</b></font></td>\n</tr>\n</table>\n");
        const QString repere = QStringLiteral("<td width=\"8%\" colspan=\"4\" bgcolor=\"#e3e5e5\">{F}<b><div "
                                              "align=\"center\">%1</div></b></font></td>");
        const QString points = QStringLiteral(
            "<td width=\"4%\" bgcolor=\"#b4d1cb\">{F}<b><div align=\"center\">/ %1</div></b></font></td>");
        // The width of the corner cell is left open because it depends on whether the header has
        // points columns: 84 or 66 for two competences.
        const QString en_tete = QStringLiteral(
            "<thead>\n<tr>\n<td width=\"%1\" colspan=\"2\">{F}<p><b>&nbsp;</b></p></font></td>\n");
        // The first row has no points, so the grid has neither points columns nor a final mark and
        // the corner keeps 100 - 2 x 8 = 84. The second competence's own table still shows its
        // "/5".
        QTest::newRow("première sans points")
            << Lignes { { QStringLiteral("[E1] A"), QStringLiteral("T1"), std::nullopt, std::nullopt },
                   { QStringLiteral("[E2] B"), QStringLiteral("T2"), std::nullopt, QStringLiteral("5") } }
            << competence_seule.arg(QStringLiteral("[E1] A"), QStringLiteral("T1"))
                + competence_points.arg(QStringLiteral("[E2] B"), QStringLiteral("T2"), QStringLiteral("5"))
                + en_tete.arg(84) + repere.arg(QStringLiteral("[E1]")) + QStringLiteral("\n")
                + repere.arg(QStringLiteral("[E2]")) + QStringLiteral("\n</tr>\n</thead>\n");
        // The first row has points, so both competences get a points column and the corner shrinks
        // to 100 - 2 x 12 - 10 = 66. The missing value counts as 0: the second column reads "/ 0"
        // and the final mark is out of 5 + 0 = 5.
        QTest::newRow("seconde sans points")
            << Lignes { { QStringLiteral("[E1] A"), QStringLiteral("T1"), std::nullopt, QStringLiteral("5") },
                   { QStringLiteral("[E2] B"), QStringLiteral("T2"), std::nullopt, std::nullopt } }
            << competence_points.arg(QStringLiteral("[E1] A"), QStringLiteral("T1"), QStringLiteral("5"))
                + competence_seule.arg(QStringLiteral("[E2] B"), QStringLiteral("T2")) + en_tete.arg(66)
                + repere.arg(QStringLiteral("[E1]")) + QStringLiteral("\n") + points.arg(5)
                + QStringLiteral("\n") + repere.arg(QStringLiteral("[E2]")) + QStringLiteral("\n")
                + points.arg(0)
                + QStringLiteral("\n<td width=\"10%\" bgcolor=\"#c8faf0\">{F}<b><div align=\"center\">"
                                 "Note finale : / 5</div></b></font></td>\n</tr>\n</thead>\n");
    }
    void lignes_avec_et_sans_points()
    {
        QFETCH(Lignes, lignes);
        QFETCH(QString, attendu);
        Html_feuille_eval::Parametres p = feuille_sans_points();
        p.l_comp_et_pts_chiffres = lignes;
        const Html_feuille_eval feuille(p);
        QVERIFY2(feuille.reussi(), qPrintable(feuille.erreur()));
        const QString html = feuille.html_total();
        // The twelve spaces after the line break tell a competence table from the title table,
        // which has the same opening but indents by eight.
        const int debut
            = html.indexOf(QStringLiteral("<table width=\"100%\" cellpadding=\"3\"\n            "));
        // The competences' tables, then the grid's header row.
        const int fin = html.indexOf(QStringLiteral("<table width=\"100%\" cellpadding=\"0.5\""));
        const int entete = html.indexOf(QStringLiteral("<thead>"));
        // 9 is the length of "</thead>" plus its line break, so the slice includes both.
        const int fin_entete = html.indexOf(QStringLiteral("</thead>\n")) + 9;
        // Guards the slices below. indexOf() gives -1 when a text is missing, and a missing
        // "</thead>" would give 8; either one breaks this increasing order.
        QVERIFY(debut > 0 && fin > debut && entete > fin && fin_entete > entete);
        COMPARER_DOCUMENTS(
            html.mid(debut, fin - debut) + html.mid(entete, fin_entete - entete), police(attendu, 1));
    }

    // The font and page tags must stay markup while the school name, surname and first name are
    // escaped, so each value is looked for next to a literal tag.
    void textes_echappes()
    {
        Html_feuille_eval::Parametres p = feuille_avec_points({ QStringLiteral("<b>Dupont") });
        p.nom_college = QStringLiteral("taille < 30 cm & plus");
        // Replaces the list made by the helper, whose first name would be "Prénom 1", to get a
        // special character into that field too.
        p.liste_elev_ds_classe_choisie = { { QStringLiteral("<b>Dupont"), QStringLiteral("A&B") } };
        const Html_feuille_eval feuille(p);
        QVERIFY(feuille.reussi());
        const QString html = feuille.html_total();
        QVERIFY(html.contains(QStringLiteral("arts plastiques au taille &lt; 30 cm &amp; plus</b>")));
        QVERIFY(html.contains(QStringLiteral("<b>&nbsp;1. &lt;b&gt;Dupont</b>")));
        QVERIFY(html.contains(QStringLiteral("<b>&nbsp;A&amp;B</b>")));
    }

    void valeurs_refusees_data()
    {
        QTest::addColumn<Lignes>("lignes");
        QTest::addColumn<QString>("raison");
        // An empty list is refused even though a pupil is present; without this the header, which
        // follows the first row, would have nothing to read.
        QTest::newRow("aucune ligne d'évaluation")
            << Lignes() << QStringLiteral("La séquence ne contient aucune ligne d'évaluation.");
        // Points are added up for the final mark, so text that is not a whole number refuses the
        // sheet.
        QTest::newRow("points illisibles")
            << Lignes { { QStringLiteral("C"), QStringLiteral("T"), std::nullopt, QStringLiteral("quatre") } }
            << QStringLiteral("Ligne d'évaluation : un nombre entier est attendu.");
    }
    void valeurs_refusees()
    {
        QFETCH(Lignes, lignes);
        QFETCH(QString, raison);
        // The unchanged parameters must be accepted first, so that the refusal below can be put
        // down to the rows just set.
        QVERIFY(Html_feuille_eval(feuille_sans_points()).reussi());
        Html_feuille_eval::Parametres p = feuille_sans_points();
        p.l_comp_et_pts_chiffres = lignes;
        p.liste_elev_ds_classe_choisie = classe_de({ QStringLiteral("Martin") });
        const Html_feuille_eval feuille(p);
        QVERIFY(!feuille.reussi());
        QCOMPARE(feuille.erreur(), raison);
        // A refused sheet must give no partial document, besides its error text.
        QVERIFY(feuille.html_total().isEmpty());
    }
};

// Runs the tests on a QCoreApplication, without a graphical session. The moc file is included
// after the class because Q_OBJECT is used in a source file rather than a header.
QTEST_GUILESS_MAIN(TestHtmlFeuilleEval)
#include "tst_html_feuille_eval.moc"
