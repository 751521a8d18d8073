// The pupils' sheet document: whole documents with labels kept and dropped, the layout of the
// artworks around 900 pixels, the first rows' variants, the answer lines, escaping and refusals.

#include "aide_html.h"

#include "config_tavo/chemin_ressources.h"
#include "moteur_tavo/html/html_fiche_eleve.h"

#include <QDir>
#include <QUrl>
#include <QtTest>

#include <functional>

// Checks the HTML of the pupils' sheet, mostly by comparing a whole document with one assembled
// here. Two complete sheets, one with labels and one without, cover how the sections follow each
// other; table-driven tests then switch on one section or value at a time and put the expected
// block between the shared document head and the closing tags. Minimal sheets still begin with a
// date row, which these tests add to what they expect. Long answer spaces, escaping and refused
// questions are checked by searching the document or reading the error. The metatype declarations
// serve the data columns.
Q_DECLARE_METATYPE(Html_fiche_eleve::Parametres)
Q_DECLARE_METATYPE(QList<Question_Eleve>)

namespace {

// A question stored in the older shape, its text alone.
Question_Eleve question_seule(const QString &texte)
{
    // The final true marks the text-alone shape, and place and line count stay empty. Questions
    // written with three fields elsewhere in these tests leave that flag at its default and count
    // as complete ones.
    return Question_Eleve { texte, QString(), QString(), true };
}

Html_outils::Oeuvre_Imprimee oeuvre(qint64 largeur, qint64 hauteur, const QString &chemin, const QString &commentaire)
{
    return Html_outils::Oeuvre_Imprimee { { largeur, hauteur }, chemin, commentaire, std::nullopt };
}

// This exact text as a question's place asks for answer lines under the question; with the other
// one, the line count has no effect.
const QString dessous = QStringLiteral("Réponse directement en dessous de la question");
const QString ailleurs = QStringLiteral("Réponse autre part (par ex : derrière la feuille)");

// The sections a new student sheet tab selects, with labels and the name row.
Html_fiche_eleve::Parametres fiche_par_defaut()
{
    // Matches document_par_defaut, so the two must change together. The name row, the labels and
    // the font sizes come from defaults: the expected text has "Nom" and "Prénom" cells, 8pt body
    // text and small text of size 1.
    Html_fiche_eleve::Parametres p;
    p.niv_de_classe = QStringLiteral("4");
    p.nbre_seances = QStringLiteral("2 heures");
    p.titre_prog = QStringLiteral("« Le cercle »");
    p.num_seq = QStringLiteral("7");
    p.incitation = QStringLiteral("« Tourne »");
    p.demande = QStringLiteral("Dessine");
    p.l_vocabulaire = { { QStringLiteral("Cadrage"), QStringLiteral("Choix") } };
    // The two questions differ in place, not just in number. The first gets its 2 dotted lines;
    // the second asks for 5, but its answer goes elsewhere, so it is followed by a plain line
    // break.
    p.l_questions = { { QStringLiteral("Qu'as-tu vu ?"), dessous, QStringLiteral("2") },
        { QStringLiteral("Où ?"), ailleurs, QStringLiteral("5") } };
    // The count switches the artworks section on and the list supplies its content; both are
    // needed for a picture to appear.
    p.nbre_ref_art = 1;
    p.l_ref_art = { oeuvre(190, 142, QStringLiteral("/tmp/img1.jpg"), QStringLiteral("Delaunay")) };
    // One competence with points and one without, so that both forms of row are seen under a
    // header that has the points column, as the first row has points.
    p.l_comp_et_pts_chiffres
        = { { QStringLiteral("[E1] C"), QStringLiteral("Je choisis"), std::nullopt, QStringLiteral("4") },
              { QStringLiteral("[E2] D"), QStringLiteral("Je dis"), std::nullopt, std::nullopt } };
    // Does not appear in the expected HTML; the document must come out the same whatever this path
    // is.
    p.chemin_nom_pdf_final = QStringLiteral("/tmp/eleve.pdf");
    return p;
}

// Shared by the tests that compare a whole document, so their parameters must all give a normal
// font size of 8. Answer lines are 10.09 mm high, which makes 242.16 mm for the 24 lines a
// question may have at most; the self-assessment cells are 7.57 mm high.
const char *const entete_eleve = R"DOC(<html><head><title></title>
<style type="text/css">
body { background-color:#ffffff;color:#000000 } table { border-collapse:collapse;border-style:solid;border-width:1px;border-color:#3c3c3c;font-size:8pt;font-family: "DejaVu Sans" } td { border: 1px solid black; } span.lignes_reponse { display: block; line-height: 10.09mm; } table.auto_evaluation td { height: 7.57mm; }
body, table { line-height: 1.25; } table[cellpadding="0.5"] td, table[cellpadding="1"] td { padding: 1.5px 2px; } thead { display: table-header-group; }
</style>
</head>
<body><meta http-equiv="Content-Type" content="text/html; charset=UTF-8">
)DOC";

// Class, date and duration share the first row as 22+35+43 = 100, title and number as 83+17. The
// class level "4" is printed as "4ème". In the questions cell the span closes before the line
// break that precedes the next question. The first competence, with points, is 64.5% wide and ends
// with a "/4" cell; the second has no such cell and is 76% wide. @RES@ is filled in by
// avec_ressources().
const char *const document_par_defaut = R"DOC(<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="22%"><p><b>Classe : 4ème</b></p></td>
<td width="35%"><p><b>Date :</b></p></td>
<td width="43%"><p><b>Durée : 2 heures</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="50%"><p><b>Nom :</b></p></td>
<td width="50%"><p><b>Prénom :</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.6">
<tr>
<td width="83%"><p><b><u>Titre de la progression :</u> « Le cercle »</b></p></td>
<td width="17%"><p><u><b>Séquence n° :</u> <b>7</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><p><b><u>Incitation :</u> « Tourne »</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><b><u>Demande :</u></b> Dessine</td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.6" bgcolor="#cccccc">
<tr>
<td width="100%"><p><b><u>Vocabulaire :</u></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><p><b><u>Cadrage :</u></b> Choix</p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5" bgcolor="#cccccc">
<tr>
<td width="100%"><p><u><b>Questions posées aux élèves :</b></u></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><p><b>Qu'as-tu vu ?<br /><span class="lignes_reponse">.<br />.<br /></span>
Où ?<br /></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
            cellspacing="0.5" bgcolor="#cccccc">
<tr>
<td width="100%"><p><u><b>Travaux d'artistes (références) :</b></u></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><div align="left"><font color="#000000" size="1" family="DejaVu Sans"><b>Delaunay</b></font></div><br /><div align="center"><img src="file:///tmp/img1.jpg" width="190" height="142" /></div><p /></td>

</tr>
</table>
<table width="100%" cellpadding="1"
                cellspacing="0.5">
<tr>
<td width="65%" bgcolor="#c8c8c8"><font color="#000000" size="1" family="DejaVu Sans"><p>Les élèves, évaluez votre travail en utilisant les smileys juste en dessous de Eval Elève</p></font></td>
<td width="12%" bgcolor="#dedede"><font color="#000000" size="1"><p><b>Eval Elève</b></p></font></td>
<td width="19%" bgcolor="#c8c8c8"><font color="#000000" size="1" family="DejaVu Sans"><p><b>Eval Prof</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="3"
                cellspacing="0.6">
<tr>
<td width="65%" bgcolor="#dedede"><font color="#000000" size="1" family="DejaVu Sans"><p>Ci-dessous se trouvent les critères d'évaluation des compétences travaillées en arts plastiques</p></font></td>
<td align="center" width="4%">
<img src="@RES@/ressources_tavo/smiley_pas_content_orange_18x18.png" width="18" height="18">
<td align="center" width="4%">
<img src="@RES@/ressources_tavo/smiley_neutre_jaune_18x18.png" width="18" height="18">
<td align="center" width="4%">
<img src="@RES@/ressources_tavo/smiley_content_vert_18x18.png" width="18" height="18">
</td>
<td width="3%" bgcolor="#ffc080"><font color="#000000" size="1" family="DejaVu Sans"><p><b>I</b></p></font></td>
<td width="3%" bgcolor="#ffffa8"><font color="#000000" size="1"><p><b>F</b></p></font></td>
<td width="3%" bgcolor="#d0f5b0"><font color="#000000" size="1" family="DejaVu Sans"><p><b>S</b></p></font></td>
<td width="3%" bgcolor="#9ccf94"><font color="#000000" size="1" family="DejaVu Sans"><p><b>TB</b></p></font></td>
<td width="7%" bgcolor="#99ffcc"><font color="#000000" size="1" family="DejaVu Sans"><p><b>Pts Chif</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="1"
                    cellspacing="0.6" class="auto_evaluation">
<tr>
<td width="64.5%" bgcolor="#cccccc"><font color="#000000" size="1" family="DejaVu Sans"><p><b>Je choisis</b></p></font></td>
<td width="4%">
 
<td width="4%">
 
<td width="4%">
 
</td>
<td width="3%" bgcolor="#ffc080"><font color="#000000" size="1pt" family="DejaVu Sans"><p><b> </b></p></font></td>
<td width="3%" bgcolor="#ffffa8"><font color="#000000" size="1pt"><p><b> </b></p></font></td>
<td width="3%" bgcolor="#d0f5b0"><font color="#000000" size="1pt" family="DejaVu Sans"><p><b> </b></p></font></td>
<td width="3%" bgcolor="#9ccf94"><font color="#000000" size="1pt" family="DejaVu Sans"><p><b> </b></p></font></td>
<td width="7%" bgcolor="#99ffcc"><font color="#000000" size="1pt" family="DejaVu Sans"><b><div align="right"> /4</div></b></font></td>
</tr>
</table>
<table width="100%" cellpadding="1"
                    cellspacing="0.6" class="auto_evaluation">
<tr>
<td width="76%" bgcolor="#cccccc"><font color="#000000" size="1" family="DejaVu Sans"><p><b>Je dis</b></p></font></td>
<td width="4%">
 
<td width="4%">
 
<td width="4%">
 
</td>
<td width="3%" bgcolor="#ffc080"><font color="#000000" size="1pt" family="DejaVu Sans"><p><b> </b></p></font></td>
<td width="3%" bgcolor="#ffffa8"><font color="#000000" size="1pt"><p><b> </b></p></font></td>
<td width="3%" bgcolor="#d0f5b0"><font color="#000000" size="1pt" family="DejaVu Sans"><p><b> </b></p></font></td>
<td width="3%" bgcolor="#9ccf94"><font color="#000000" size="1pt" family="DejaVu Sans"><p><b> </b></p></font></td>
</tr>
</table>
</body></html>)DOC";

// Labels dropped; other sections chosen, rows without points.
Html_fiche_eleve::Parametres fiche_sans_entetes()
{
    // Matches document_sans_entetes. Class, title, request and artworks stay unset, so the rows
    // they would share are laid out with fewer cells.
    Html_fiche_eleve::Parametres p;
    p.nbre_seances = QStringLiteral("1 h");
    p.num_seq = QStringLiteral("3");
    p.incitation = QStringLiteral("« X »");
    // The line break must come out as "<br />" in the instructions: "a<br />b".
    p.consignes = QStringLiteral("a\nb");
    p.contraintes = QStringLiteral("c");
    p.notions_abordees = QStringLiteral("n");
    p.questionnement = QStringLiteral("q");
    // Six unset entries still make a list that is not empty, so the grey heading is printed with
    // an empty cell under it.
    p.l_champ_pratiqu_plast
        = { std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt };
    p.l_question_dens = { { QStringLiteral("A"), QStringLiteral("B") } };
    // Both questions use the text-alone shape; mixing the two shapes in one list would refuse the
    // sheet.
    p.l_questions = { question_seule(QStringLiteral("Q1")), question_seule(QStringLiteral("Q2")) };
    p.observations = QStringLiteral("o");
    p.prolongements_possibles = QStringLiteral("p");
    // The first and sole row has no points, so the self-assessment header has no points column and
    // its text cell widens to 76%, leaving 12 + 12 for the two evaluation headings.
    p.l_comp_et_pts_chiffres = { { QStringLiteral("C"), QStringLiteral("T"), std::nullopt, std::nullopt } };
    // Must stay 8 to agree with the font size written in the shared document head.
    p.police_normaux_caracteres = 8;
    p.police_petits_caracteres = 3;
    // Removes the section labels but not the sections: their tables remain, with empty <u></u> or
    // <b></b> where the label was.
    p.garder_les_entetes = 0;
    return p;
}

// With the class missing, the date and duration cells take 50% each; with the title missing, the
// number takes the whole row. The name row is still there, its two cells empty. "Consignes" and
// "Contraintes" keep their labels even though labels are off, and so does the wording of the
// self-assessment tables. The ">>>" between the two parts of a teaching question is expected as it
// stands, not escaped.
const char *const document_sans_entetes = R"DOC(<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="50%"><p><b></b></p></td>
<td width="50%"><p><b> 1 h</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="50%"><p><b></b></p></td>
<td width="50%"><p><b></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.6">
<tr>
<td width="100%"><p><u><b></u> <b>3</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><p><b><u></u> « X »</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><b><u>Consignes :</u></b><br /> a<br />b</td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><b><u>Contraintes :</u></b><br /> c</td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><b><u></u></b> n</td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><b><u></u></b> q</td>
</tr>
</table>
<table width="100%" cellpadding="2"
            cellspacing="0.6"bgcolor="#cccccc">
<tr>
<td width="100%"><p><b><u></u></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
            cellspacing="0.5">
<tr>
<td width="100%"><p></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
            cellspacing="0.6" bgcolor="#cccccc">
<tr>
<td width="100%"><p><b><u></u></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
            cellspacing="0.5">
<tr>
<td width="100%"><p>1) A >>> B</p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5" bgcolor="#cccccc">
<tr>
<td width="100%"><p><u><b></b></u></p></td>
</tr>
</table>
<table width="100%" cellpadding="3"
            cellspacing="0.5">
<tr>
<td width="100%"><p><b>Q1<br />Q2<br /></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
            cellspacing="0.5">
<tr>
<td width="100%"><b><u></u></b> o</td>
</tr>
</table>
<table width="100%" cellpadding="2"
            cellspacing="0.5">
<tr>
<td width="100%"><b><u></u></b> p</td>
</tr>
</table>
<table width="100%" cellpadding="3"
                cellspacing="0.5">
<tr>
<td width="76%" bgcolor="#c8c8c8"><font color="#000000" size="3" family="DejaVu Sans"><p>Les élèves, évaluez votre travail en utilisant les smileys juste en dessous de Eval Elève</p></font></td>
<td width="12%" bgcolor="#dedede"><font color="#000000" size="3"><p><b>Eval Elève</b></p></font></td>
<td width="12%" bgcolor="#c8c8c8"><font color="#000000" size="3" family="DejaVu Sans"><p><b>Eval Prof</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="3"
                cellspacing="0.6">
<tr>
<td width="76%" bgcolor="#dedede"><font color="#000000" size="3" family="DejaVu Sans"><p>Ci-dessous se trouvent les critères d'évaluation des compétences travaillées en arts plastiques</p></font></td>
<td align="center" width="4%">
<img src="@RES@/ressources_tavo/smiley_pas_content_orange_18x18.png" width="18" height="18">
<td align="center" width="4%">
<img src="@RES@/ressources_tavo/smiley_neutre_jaune_18x18.png" width="18" height="18">
<td align="center" width="4%">
<img src="@RES@/ressources_tavo/smiley_content_vert_18x18.png" width="18" height="18">
</td>
<td width="3%" bgcolor="#ffc080"><font color="#000000" size="3" family="DejaVu Sans"><p><b>I</b></p></font></td>
<td width="3%" bgcolor="#ffffa8"><font color="#000000" size="3"><p><b>F</b></p></font></td>
<td width="3%" bgcolor="#d0f5b0"><font color="#000000" size="3" family="DejaVu Sans"><p><b>S</b></p></font></td>
<td width="3%" bgcolor="#9ccf94"><font color="#000000" size="3" family="DejaVu Sans"><p><b>TB</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="1"
                    cellspacing="0.6" class="auto_evaluation">
<tr>
<td width="76%" bgcolor="#cccccc"><font color="#000000" size="3" family="DejaVu Sans"><p><b>T</b></p></font></td>
<td width="4%">
 
<td width="4%">
 
<td width="4%">
 
</td>
<td width="3%" bgcolor="#ffc080"><font color="#000000" size="3pt" family="DejaVu Sans"><p><b> </b></p></font></td>
<td width="3%" bgcolor="#ffffa8"><font color="#000000" size="3pt"><p><b> </b></p></font></td>
<td width="3%" bgcolor="#d0f5b0"><font color="#000000" size="3pt" family="DejaVu Sans"><p><b> </b></p></font></td>
<td width="3%" bgcolor="#9ccf94"><font color="#000000" size="3pt" family="DejaVu Sans"><p><b> </b></p></font></td>
</tr>
</table>
</body></html>)DOC";

// The expected document, the smileys named by file URLs of the resource directory.
QString avec_ressources(const char *document)
{
    // The resource directory differs from one machine to another, so it cannot be written in the
    // templates. The URL is percent-encoded first and HTML-escaped second, since it ends up inside
    // an img attribute: a "&" in the path must appear as "&amp;". The templates add
    // "/ressources_tavo/..." after the marker.
    return QString::fromUtf8(document).replace(QStringLiteral("@RES@"),
        QUrl::fromLocalFile(repertoire_ressources()).toString(QUrl::FullyEncoded).toHtmlEscaped());
}

// The first row of a sheet with neither class nor duration, and no name row.
const QString ligne_date
    = QStringLiteral("<table width=\"100%\" cellpadding=\"3\"\n            "
                     "cellspacing=\"0.5\">\n<tr>\n<td width=\"50%\"><p><b>Date :</b></p></td>\n"
                     "</tr>\n</table>\n");

// One cell of the side-by-side layout: caption above, picture centred below. The result ends with
// a line break, so cells can be joined directly and the closing text follows with a break of its
// own.
QString cellule_oeuvre(const QString &part, int n, int largeur)
{
    // The number stands for both the caption and the file name, which is how oeuvres() builds its
    // works. The height of 100 is fixed and must equal the one given there.
    return QStringLiteral(
        "<td width=\"%1\"><div align=\"left\"><font color=\"#000000\" size=\"1\" family=\"DejaVu "
        "Sans\"><b>Œuvre %2</b></font></div><br /><div align=\"center\"><img src=\"file:///i/%2.jpg\" "
        "width=\"%3\" height=\"100\" /></div><p /></td>\n")
        .arg(part)
        .arg(n)
        .arg(largeur);
}

// One row of the stacked layout: picture in a 20% cell on the left, caption in the remaining 80%.
// Unlike the cells of the other layout, it ends without a line break, so successive rows follow
// each other directly.
QString rangee_oeuvre(int n, int largeur)
{
    return QStringLiteral(
        "<tr>\n<td width=\"20%\"><div align=\"center\"><img src=\"file:///i/%1.jpg\" width=\"%2\" "
        "height=\"100\" /></div></td>\n<td width=\"80%\"><div align=\"left\"><font "
        "color=\"#000000\" size=\"1\" family=\"DejaVu Sans\"><b>Œuvre %1</b></font></div></td></tr>")
        .arg(n)
        .arg(largeur);
}

} // namespace

class TestHtmlFicheEleve : public Test_Environnement
{
    Q_OBJECT

public:
    TestHtmlFicheEleve()
        : Test_Environnement(true)
    { }

private slots:
    void documents_entiers_data()
    {
        QTest::addColumn<Html_fiche_eleve::Parametres>("parametres");
        QTest::addColumn<QString>("attendu");
        // Covers the sections a new sheet has, with defaults left alone, one artwork and a points
        // column.
        QTest::newRow("réglages par défaut, entêtes gardées")
            << fiche_par_defaut() << QString::fromUtf8(entete_eleve) + avec_ressources(document_par_defaut);
        // Covers most of the sections missing from the first case, such as constraints, teaching
        // questions and observations, together with a small font size of 3 and no points.
        QTest::newRow("entêtes retirées, sans points")
            << fiche_sans_entetes()
            << QString::fromUtf8(entete_eleve) + avec_ressources(document_sans_entetes);
    }
    void documents_entiers()
    {
        QFETCH(Html_fiche_eleve::Parametres, parametres);
        QFETCH(QString, attendu);
        const Html_fiche_eleve fiche(parametres);
        // Gives the refusal reason when there is one, instead of a comparison against an empty
        // document.
        QVERIFY2(fiche.reussi(), qPrintable(fiche.erreur()));
        COMPARER_DOCUMENTS(fiche.html_total(), attendu);
    }

    // Works stand side by side when there are at most three of them and their widths add up to at
    // most 900 pixels; otherwise each gets its own row. The cases sit on both sides of the two
    // limits.
    void oeuvres_data()
    {
        QTest::addColumn<QList<int>>("largeurs");
        QTest::addColumn<QString>("bloc");
        const QString ouverture = QStringLiteral("<table width=\"100%\" cellpadding=\"3\"\n            "
                                                 "cellspacing=\"0.5\">\n");
        const QString cote = ouverture + QStringLiteral("<tr>\n");
        const QString fin_cote = QStringLiteral("\n</tr>\n</table>\n");
        // The stacked layout closes the table alone, as each row there already brings its own <tr>
        // and </tr>.
        const QString fin_rangees = QStringLiteral("\n</table>\n");
        QTest::newRow("une de 190") << QList<int> { 190 }
                                    << cote + cellule_oeuvre(QStringLiteral("100%"), 1, 190) + fin_cote;
        // 900 is still within the limit, so the picture keeps the full-width cell.
        QTest::newRow("une de 900") << QList<int> { 900 }
                                    << cote + cellule_oeuvre(QStringLiteral("100%"), 1, 900) + fin_cote;
        // One pixel more moves even a single work to the stacked layout, caption on the right.
        QTest::newRow("une de 901") << QList<int> { 901 } << ouverture + rangee_oeuvre(1, 901) + fin_rangees;
        QTest::newRow("deux de 300") << QList<int> { 300, 300 }
                                     << cote + cellule_oeuvre(QStringLiteral("50%"), 1, 300)
                + cellule_oeuvre(QStringLiteral("50%"), 2, 300) + fin_cote;
        // 3 x 300 = 900 just fits. Each cell is given 34%, a rounded-up third, so the three add up
        // to 102.
        QTest::newRow("trois de 300, 900 en tout") << QList<int> { 300, 300, 300 }
                                                   << cote + cellule_oeuvre(QStringLiteral("34%"), 1, 300)
                + cellule_oeuvre(QStringLiteral("34%"), 2, 300)
                + cellule_oeuvre(QStringLiteral("34%"), 3, 300) + fin_cote;
        // 3 x 301 = 903 is over the limit although no single picture is wide, which shows that the
        // sum is what counts.
        QTest::newRow("trois de 301") << QList<int> { 301, 301, 301 }
                                      << ouverture + rangee_oeuvre(1, 301) + rangee_oeuvre(2, 301)
                + rangee_oeuvre(3, 301) + fin_rangees;
        // Just 200 pixels in all, so it is the number of works that forces the stacked layout
        // here.
        QTest::newRow("quatre petites") << QList<int> { 50, 50, 50, 50 }
                                        << ouverture + rangee_oeuvre(1, 50) + rangee_oeuvre(2, 50)
                + rangee_oeuvre(3, 50) + rangee_oeuvre(4, 50) + fin_rangees;
    }
    void oeuvres()
    {
        QFETCH(QList<int>, largeurs);
        QFETCH(QString, bloc);
        Html_fiche_eleve::Parametres p;
        // Drops the name row, so that the document holds just the date row, the section heading
        // and the artworks.
        p.nom_prenom = 0;
        // Keeps the announced count equal to the list length; the case where they differ is tested
        // in rubriques_data().
        p.nbre_ref_art = largeurs.size();
        // Works are numbered from 1, and path and caption carry the same number, so a swapped
        // order would show in the comparison.
        for (int i = 0; i < largeurs.size(); ++i)
            p.l_ref_art << oeuvre(largeurs.at(i), 100, QStringLiteral("/i/%1.jpg").arg(i + 1),
                QStringLiteral("Œuvre %1").arg(i + 1));
        const Html_fiche_eleve fiche(p);
        QVERIFY(fiche.reussi());
        const QString titre = QStringLiteral("<table width=\"100%\" cellpadding=\"2\"\n            "
                                             "cellspacing=\"0.5\" bgcolor=\"#cccccc\">\n<tr>\n"
                                             "<td width=\"100%\"><p><u><b>Travaux d'artistes (références) "
                                             ":</b></u></p></td>\n</tr>\n</table>\n");
        // The whole document is compared, not just the block, which also shows that no other
        // section appears when its parameter is unset.
        COMPARER_DOCUMENTS(fiche.html_total(),
            QString::fromUtf8(entete_eleve) + ligne_date + titre + bloc + QStringLiteral("</body></html>"));
    }

    // The first two rows change their widths with the values present. Date plus class or duration
    // gives 50/50 and all three give 22/35/43. Title and number together give 83/17, and either
    // one alone takes 100%.
    void premieres_lignes_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("duree");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("garder");
        QTest::addColumn<QString>("attendu");
        const QString ouverture = QStringLiteral("<table width=\"100%\" cellpadding=\"3\"\n            "
                                                 "cellspacing=\"0.5\">\n<tr>\n");
        const QString ouverture_06 = QStringLiteral("<table width=\"100%\" cellpadding=\"3\"\n            "
                                                    "cellspacing=\"0.6\">\n<tr>\n");
        const QString fin = QStringLiteral("</tr>\n</table>\n");
        // The level "6" gains its "ème" from the sheet. With no number, the title takes the whole
        // second row.
        QTest::newRow("classe seule, titre seul")
            << QStringLiteral("6") << QString() << QStringLiteral("« T »") << QString() << 1
            << ouverture
                + QStringLiteral(
                    "<td width=\"50%\"><p><b>Classe : 6ème</b></p></td>\n<td width=\"50%\"><p><b>Date "
                    ":</b></p></td>\n")
                + fin + ouverture_06
                + QStringLiteral(
                    "<td width=\"100%\"><p><b><u>Titre de la progression :</u> « T »</b></p></td>\n")
                + fin;
        // The date cell has no parameter behind it and is printed in each case. Alone it keeps a
        // width of 50%, and the row for title and number disappears altogether.
        QTest::newRow("rien") << QString() << QString() << QString() << QString() << 1 << ligne_date;
        // A number without a title still opens the second row, with the wider cellspacing of 0.6
        // that this row has.
        QTest::newRow("numéro seul") << QString() << QString() << QString() << QStringLiteral("12") << 1
                                     << ligne_date + ouverture_06
                + QStringLiteral("<td width=\"100%\"><p><u><b>Séquence n° :</u> <b>12</b></p></td>\n") + fin;
        // Without labels "Classe :" stays; the date, duration, title and number labels go.
        QTest::newRow("tout, entêtes retirées") << QStringLiteral("3") << QStringLiteral("2 h")
                                                << QStringLiteral("« T »") << QStringLiteral("5") << 0
                                                << ouverture
                + QStringLiteral("<td width=\"22%\"><p><b>Classe : 3ème</b></p></td>\n"
                                 "<td width=\"35%\"><p><b></b></p></td>\n"
                                 "<td width=\"43%\"><p><b> 2 h</b></p></td>\n")
                + fin + ouverture_06
                + QStringLiteral("<td width=\"83%\"><p><b><u></u> « T »</b></p></td>\n"
                                 "<td width=\"17%\"><p><u><b></u> <b>5</b></p></td>\n")
                + fin;
        // The duration keeps the space that followed its label, hence " 2 h". The date cell stays
        // as an empty cell so that the 50/50 split is kept.
        QTest::newRow("durée seule, entêtes retirées")
            << QString() << QStringLiteral("2 h") << QString() << QString() << 0
            << ouverture
                + QStringLiteral("<td width=\"50%\"><p><b></b></p></td>\n"
                                 "<td width=\"50%\"><p><b> 2 h</b></p></td>\n")
                + fin;
    }
    void premieres_lignes()
    {
        QFETCH(QString, classe);
        QFETCH(QString, duree);
        QFETCH(QString, titre);
        QFETCH(QString, numero);
        QFETCH(int, garder);
        QFETCH(QString, attendu);
        Html_fiche_eleve::Parametres p;
        p.niv_de_classe = classe;
        p.nbre_seances = duree;
        p.titre_prog = titre;
        p.num_seq = numero;
        // The name row would otherwise stand between the two rows under test.
        p.nom_prenom = 0;
        p.garder_les_entetes = garder;
        const Html_fiche_eleve fiche(p);
        QVERIFY(fiche.reussi());
        COMPARER_DOCUMENTS(
            fiche.html_total(), QString::fromUtf8(entete_eleve) + attendu + QStringLiteral("</body></html>"));
    }

    // Tests each section alone, first with labels and then without: 16 cases run twice make 32
    // rows. Each one sets the section's parameter on an otherwise empty sheet, so the expected
    // text is the date row followed by that section's blocks.
    void rubriques_data()
    {
        QTest::addColumn<Html_fiche_eleve::Parametres>("parametres");
        QTest::addColumn<QString>("blocs");
        // Builds one single-cell table. The second argument runs from cellspacing to the end of
        // the opening tag, because the tables differ there in spacing and background.
        const auto bloc = [](const QString &p, const QString &suite, const QString &cellule) {
            return QStringLiteral("<table width=\"100%\" cellpadding=\"") + p + QStringLiteral("\"\n")
                + QString(12, QLatin1Char(' ')) + suite + QStringLiteral("\n<tr>\n") + cellule
                + QStringLiteral("\n</tr>\n</table>\n");
        };
        // A variable may have this name without hiding the standard library: a name in front of ::
        // is looked up among namespaces and types, so std::function and std::nullopt below still
        // resolve.
        const QString std = QStringLiteral("cellspacing=\"0.5\">");
        const QString gris_06 = QStringLiteral("cellspacing=\"0.6\" bgcolor=\"#cccccc\">");
        const QString gris_05 = QStringLiteral("cellspacing=\"0.5\" bgcolor=\"#cccccc\">");
        for (const int garder : { 1, 0 }) {
            // Gives the label in the first pass and an empty string in the second, which leaves
            // the surrounding tags in place around nothing.
            const auto e = [garder](const char *etiquette) {
                return garder ? QString::fromUtf8(etiquette) : QString();
            };
            // Added to the row name so that the two passes do not produce rows of the same name.
            const QString suffixe = garder ? QStringLiteral(", entêtes") : QStringLiteral(", sans entêtes");
            Html_fiche_eleve::Parametres p;
            p.nom_prenom = 0;
            p.garder_les_entetes = garder;
            const auto rangee
                = [&](const char *nom, const Html_fiche_eleve::Parametres &parametres, const QString &blocs) {
                      QTest::newRow(qPrintable(QString::fromUtf8(nom) + suffixe)) << parametres << blocs;
                  };
            // Works on a copy, so a value set for one section does not leak into the next case. It
            // holds p by reference and must be used within the loop turn that created p.
            const auto avec = [&p](const std::function<void(Html_fiche_eleve::Parametres &)> &remplir) {
                Html_fiche_eleve::Parametres q = p;
                remplir(q);
                return q;
            };
            rangee("incitation", avec([](auto &q) { q.incitation = QStringLiteral("« I »"); }),
                bloc(QStringLiteral("3"), std,
                    QStringLiteral("<td width=\"100%\"><p><b><u>") + e("Incitation :")
                        + QStringLiteral("</u> « I »</b></p></td>")));
            // The line break in the request comes out unchanged, whereas the same character in the
            // instructions below becomes "<br />".
            rangee("demande", avec([](auto &q) { q.demande = QStringLiteral("d\ne"); }),
                bloc(QStringLiteral("3"), std,
                    QStringLiteral("<td width=\"100%\"><b><u>") + e("Demande :")
                        + QStringLiteral("</u></b> d\ne</td>")));
            // The label is written out instead of going through e(), since it is printed in both
            // passes; the constraints below work the same way.
            rangee("consignes", avec([](auto &q) { q.consignes = QStringLiteral("c\nd"); }),
                bloc(QStringLiteral("3"), std,
                    QStringLiteral("<td width=\"100%\"><b><u>Consignes :</u></b><br /> c<br />d</td>")));
            rangee("contraintes", avec([](auto &q) { q.contraintes = QStringLiteral("k"); }),
                bloc(QStringLiteral("3"), std,
                    QStringLiteral("<td width=\"100%\"><b><u>Contraintes :</u></b><br /> k</td>")));
            rangee("notions", avec([](auto &q) { q.notions_abordees = QStringLiteral("n"); }),
                bloc(QStringLiteral("3"), std,
                    QStringLiteral("<td width=\"100%\"><b><u>") + e("Notions abordées :")
                        + QStringLiteral("</u></b> n</td>")));
            rangee("entrée du programme",
                avec([](auto &q) { q.entree_principal_programme = QStringLiteral("p"); }),
                bloc(QStringLiteral("3"), std,
                    QStringLiteral("<td width=\"100%\"><b><u>") + e("Entrée principale du programme :")
                        + QStringLiteral("</u></b> p</td>")));
            rangee("questionnement", avec([](auto &q) { q.questionnement = QStringLiteral("q"); }),
                bloc(QStringLiteral("3"), std,
                    QStringLiteral("<td width=\"100%\"><b><u>") + e("Questionnement :")
                        + QStringLiteral("</u></b> q</td>")));
            rangee("apprentissages", avec([](auto &q) { q.que_vont_app_les_elev = QStringLiteral("a"); }),
                bloc(QStringLiteral("3"), std,
                    QStringLiteral("<td width=\"100%\"><b><u>") + e("Que vont apprendre les élèves :")
                        + QStringLiteral("</u></b> a</td>")));
            // The six entries are positional and unset ones leave no trace: the second and fifth
            // give "Peinture<br />Volume", with no empty lines between them.
            rangee("champs", avec([](auto &q) {
                q.l_champ_pratiqu_plast = { std::nullopt, QStringLiteral("Peinture"), std::nullopt, std::nullopt,
                    QStringLiteral("Volume"), std::nullopt };
            }),
                bloc(QStringLiteral("2"), QStringLiteral("cellspacing=\"0.6\"bgcolor=\"#cccccc\">"),
                    QStringLiteral("<td width=\"100%\"><p><b><u>") + e("Champ(s) des pratiques plastiques :")
                        + QStringLiteral("</u></b></p></td>"))
                    + bloc(QStringLiteral("2"), std,
                        QStringLiteral("<td width=\"100%\"><p>Peinture<br />Volume</p></td>")));
            // The pairs are numbered from 1 in list order, and the separator stands between
            // entries, not after the last one.
            rangee("questions d'enseignement", avec([](auto &q) {
                q.l_question_dens = { { QStringLiteral("A"), QStringLiteral("B") },
                    { QStringLiteral("C"), QStringLiteral("D") } };
            }),
                bloc(QStringLiteral("2"), gris_06,
                    QStringLiteral("<td width=\"100%\"><p><b><u>") + e("Question(s) d'enseignement :")
                        + QStringLiteral("</u></b></p></td>"))
                    + bloc(QStringLiteral("2"), std,
                        QStringLiteral("<td width=\"100%\"><p>1) A >>> B<br />2) C >>> D</p></td>")));
            // The term is bold and underlined with its colon, even without labels: dropping labels
            // removes the section heading, not the colon after each term.
            rangee("vocabulaire", avec([](auto &q) {
                q.l_vocabulaire = { { QStringLiteral("M"), QStringLiteral("d") },
                    { QStringLiteral("N"), QStringLiteral("e") } };
            }),
                bloc(QStringLiteral("3"), gris_06,
                    QStringLiteral("<td width=\"100%\"><p><b><u>") + e("Vocabulaire :")
                        + QStringLiteral("</u></b></p></td>"))
                    + bloc(QStringLiteral("3"), std,
                        QStringLiteral(
                            "<td width=\"100%\"><p><b><u>M :</u></b> d<br /><b><u>N :</u></b> e</p></td>")));
            // Each question is followed by its own line break, including the last, unlike the
            // lists above, where the break just separates entries.
            rangee("questions", avec([](auto &q) { q.l_questions = { question_seule(QStringLiteral("Q")) }; }),
                bloc(QStringLiteral("3"), gris_05,
                    QStringLiteral("<td width=\"100%\"><p><u><b>") + e("Questions posées aux élèves :")
                        + QStringLiteral("</b></u></p></td>"))
                    + bloc(QStringLiteral("3"), std,
                        QStringLiteral("<td width=\"100%\"><p><b>Q<br /></b></p></td>")));
            // The count alone decides that the section appears. With a count of 1 and no work in
            // the list, the heading is followed by a table without rows, and the sheet is not
            // refused.
            rangee("œuvres annoncées, liste vide", avec([](auto &q) { q.nbre_ref_art = 1; }),
                bloc(QStringLiteral("2"), gris_05,
                    QStringLiteral("<td width=\"100%\"><p><u><b>") + e("Travaux d'artistes (références) :")
                        + QStringLiteral("</b></u></p></td>"))
                    + QStringLiteral(
                        "<table width=\"100%\" cellpadding=\"3\"\n            cellspacing=\"0.5\">\n"
                        "\n</table>\n"));
            rangee("observations", avec([](auto &q) { q.observations = QStringLiteral("o"); }),
                bloc(QStringLiteral("2"), std,
                    QStringLiteral("<td width=\"100%\"><b><u>") + e("Observations :")
                        + QStringLiteral("</u></b> o</td>")));
            rangee("prolongements", avec([](auto &q) { q.prolongements_possibles = QStringLiteral("r"); }),
                bloc(QStringLiteral("2"), std,
                    QStringLiteral("<td width=\"100%\"><b><u>") + e("Prolongements possibles :")
                        + QStringLiteral("</u></b> r</td>")));
            // Sections not selected come empty and give nothing, whatever the other values.
            rangee("rien de choisi", avec([](auto &q) {
                // The reverse of the case above: a work is in the list but the count stays at its
                // default, so neither heading nor picture is printed.
                q.l_ref_art = { oeuvre(10, 10, QStringLiteral("/i.jpg"), QStringLiteral("c")) };
            }),
                QString());
        }
    }
    void rubriques()
    {
        QFETCH(Html_fiche_eleve::Parametres, parametres);
        QFETCH(QString, blocs);
        const Html_fiche_eleve fiche(parametres);
        QVERIFY2(fiche.reussi(), qPrintable(fiche.erreur()));
        // Without labels the date cell remains and loses just its text. The constant is copied
        // first because remove() changes the string it is called on.
        const QString date = parametres.garder_les_entetes
            ? QString(ligne_date)
            : QString(ligne_date).remove(QStringLiteral("Date :"));
        COMPARER_DOCUMENTS(fiche.html_total(),
            QString::fromUtf8(entete_eleve) + date + blocs + QStringLiteral("</body></html>"));
    }

    // A question's text is followed by a line break, then by one dot and break per answer line
    // when the answer goes below. Dots sit in a span whose line height sets the space to write in.
    void lignes_de_reponse_data()
    {
        QTest::addColumn<QList<Question_Eleve>>("questions");
        QTest::addColumn<QString>("cellule");
        // Three fields make a complete question, so its line count is read as a number.
        const auto q = [](const QString &lieu, const QString &lignes) {
            return QList<Question_Eleve> { { QStringLiteral("Q"), lieu, lignes } };
        };
        QTest::newRow("trois lignes dessous")
            << q(dessous, QStringLiteral("3"))
            << QStringLiteral("<p><b>Q<br /><span class=\"lignes_reponse\">.<br />.<br />.<br /></span>\n</b></p>");
        // The count of 3 has no effect when the answer goes elsewhere: neither the span nor the
        // line break after it is written.
        QTest::newRow("réponse ailleurs") << q(ailleurs, QStringLiteral("3"))
                                          << QStringLiteral("<p><b>Q<br /></b></p>");
        // No span is opened for zero lines, but the line break that ends an answer below the
        // question is still there, which tells this case from the previous one.
        QTest::newRow("zéro ligne") << q(dessous, QStringLiteral("0"))
                                    << QStringLiteral("<p><b>Q<br />\n</b></p>");
        // A leading space and a minus sign still make a valid whole number, so the sheet is
        // accepted and the result is the same as for zero.
        QTest::newRow("nombre négatif") << q(dessous, QStringLiteral(" -3"))
                                        << QStringLiteral("<p><b>Q<br />\n</b></p>");
        // More lines than a page holds are cut at 24.
        QTest::newRow("un milliard de lignes")
            << q(dessous, QStringLiteral("1000000000"))
            << QStringLiteral("<p><b>Q<br /><span class=\"lignes_reponse\">") + QStringLiteral(".<br />").repeated(24)
                + QStringLiteral("</span>\n</b></p>");
    }
    void lignes_de_reponse()
    {
        QFETCH(QList<Question_Eleve>, questions);
        QFETCH(QString, cellule);
        Html_fiche_eleve::Parametres p;
        p.l_questions = questions;
        const Html_fiche_eleve fiche(p);
        QVERIFY(fiche.reussi());
        // The search includes the opening and closing cell tags, so anything added before or after
        // the question would make it fail. The rest of the document is left to the other tests.
        QVERIFY(fiche.html_total().contains(
            QStringLiteral("<td width=\"100%\">") + cellule + QStringLiteral("</td>")));
    }

    void textes_echappes()
    {
        Html_fiche_eleve::Parametres p = fiche_par_defaut();
        p.demande = QStringLiteral("taille < 30 cm & plus");
        // The line break sits inside something that looks like a tag, to show the order of the
        // steps: "<" and ">" are escaped first and the break becomes "<br />" afterwards, giving
        // "&lt;b<br />&gt;". The other way round, the inserted "<br />" would itself be escaped.
        p.contraintes = QStringLiteral("<b\n>");
        p.l_questions = { question_seule(QStringLiteral("a<b>c")) };
        // "&" is allowed in a URL path, so turning the path into a URL leaves it alone and the
        // HTML escaping has to make it "&amp;".
        p.l_ref_art = { oeuvre(190, 142, QStringLiteral("/tmp/a&b.jpg"), QStringLiteral("<i>x</i>")) };
        // This sheet prints the points as they are given, so "<2>" is accepted and escaped. The
        // evaluation sheet, which adds points up, refuses text that is not a number.
        p.l_comp_et_pts_chiffres
            = { { QStringLiteral("C"), QStringLiteral("T & <u>"), std::nullopt, QStringLiteral("<2>") } };
        const Html_fiche_eleve fiche(p);
        QVERIFY(fiche.reussi());
        const QString html = fiche.html_total();
        // The space before the colon is U+202F, a narrow no-break space. It is written as an
        // escape here because an ordinary space looks alike in an editor and would not match.
        QVERIFY(html.contains(QStringLiteral("<b><u>Demande\u202F:</u></b> taille &lt; 30 cm &amp; plus</td>")));
        QVERIFY(html.contains(QStringLiteral("<b><u>Contraintes\u202F:</u></b><br /> &lt;b<br />&gt;</td>")));
        QVERIFY(html.contains(QStringLiteral("<p><b>a&lt;b&gt;c<br /></b></p>")));
        QVERIFY(html.contains(
            QStringLiteral("<b>&lt;i&gt;x&lt;/i&gt;</b></font></div><br /><div align=\"center\">"
                           "<img src=\"file:///tmp/a&amp;b.jpg\"")));
        QVERIFY(html.contains(QStringLiteral("<p><b>T &amp; &lt;u&gt;</b></p>")));
        // The space and slash in front of the points belong to the sheet, and just the value after
        // them is escaped.
        QVERIFY(html.contains(QStringLiteral("<div align=\"right\"> /&lt;2&gt;</div>")));
    }

    // The first question decides which shape the sheet expects, and a later question in the other
    // shape refuses the whole sheet. The message names what was expected: a text if the first
    // question was text alone, a list if it was complete.
    void valeurs_refusees_data()
    {
        QTest::addColumn<QList<Question_Eleve>>("questions");
        QTest::addColumn<QString>("raison");
        const Question_Eleve complete { QStringLiteral("Q"), dessous, QStringLiteral("1") };
        // The count is read as a whole number when the sheet is built, so a number written in
        // words is refused rather than treated as zero lines.
        QTest::newRow("nombre de lignes illisible")
            << QList<Question_Eleve> { { QStringLiteral("Q"), dessous, QStringLiteral("trois") } }
            << QStringLiteral("Question posée aux élèves : un nombre entier est attendu.");
        // A file's questions in both shapes: the sheet prints them in one.
        QTest::newRow("texte seul, puis question complète")
            << QList<Question_Eleve> { question_seule(QStringLiteral("Q")), complete }
            << QStringLiteral("Question posée aux élèves : un texte est attendu.");
        // The same two questions in reverse order give the other message, which shows that the
        // order matters and not just the mixture.
        QTest::newRow("question complète, puis texte seul")
            << QList<Question_Eleve> { complete, question_seule(QStringLiteral("Q")) }
            << QStringLiteral("Question posée aux élèves : une liste est attendue.");
    }
    void valeurs_refusees()
    {
        QFETCH(QList<Question_Eleve>, questions);
        QFETCH(QString, raison);
        // The base sheet must be accepted, so that the refusal can come from nothing but the
        // questions replaced below.
        QVERIFY(Html_fiche_eleve(fiche_par_defaut()).reussi());
        Html_fiche_eleve::Parametres p = fiche_par_defaut();
        p.l_questions = questions;
        const Html_fiche_eleve fiche(p);
        QVERIFY(!fiche.reussi());
        QCOMPARE(fiche.erreur(), raison);
        // All the other sections are valid, yet nothing of them may be returned once one question
        // is refused.
        QVERIFY(fiche.html_total().isEmpty());
    }
};

// No widget or window is needed, so a QCoreApplication is enough. The moc output must follow the
// class definition, since the class with Q_OBJECT lives in this source file.
QTEST_GUILESS_MAIN(TestHtmlFicheEleve)
#include "tst_html_fiche_eleve.moc"
