// The teacher sheet document: whole documents for a few records, the evaluation blocks, escaping
// of the sequence's texts and the hand-over to the rendering worker.

#include "aide_html.h"

#include "moteur_tavo/html/html_fiche_prof.h"
#include "moteur_tavo/html/html_outils.h"

#include <QDir>
#include <QtTest>

// Builds teacher sheets from hand-written records and checks the HTML, the success flag and the
// error text that come back. Two record builders feed the tests: a full one and a bare one, each
// paired with a literal of the whole expected document; other tests start from one of them or from
// a default record and change only the fields under test. Data flows one way: a Parametres goes
// into the Html_fiche_prof constructor, then reussi(), erreur() and html_total() are read from the
// finished object. Qt Test runs each function ending in _data first, then its partner once per
// row. The last pair of functions checks the quoting helper directly, without building a sheet.
Q_DECLARE_METATYPE(Html_fiche_prof::Parametres)
Q_DECLARE_METATYPE(QList<Critere_Evaluation>)

namespace {

// A question stored in the older shape, its text alone.
Question_Eleve question_seule(const QString &texte)
{
    // The trailing true marks the question as a bare text. The full questions of fiche_complete()
    // leave that member out and so keep its default; valeurs_refusees() relies on this difference
    // to mix both shapes in one list.
    return Question_Eleve { texte, QString(), QString(), true };
}

// A full record: class level, artworks with their names, evaluation rows with points and domains.
Html_fiche_prof::Parametres fiche_complete()
{
    Html_fiche_prof::Parametres p;
    // Only the figure is given here; the sheet adds the ending, so "5" is printed as "5ème".
    p.niv_de_classe = QStringLiteral("5");
    p.nbre_seances = QStringLiteral("3 séances");
    // The title and the prompt are stored with their chevrons already in place, and
    // document_complet shows them once, so the sheet is expected to add no second pair.
    p.titre_prog = QStringLiteral("«Le cercle»");
    p.num_seq = QStringLiteral("2");
    p.incitation = QStringLiteral("«Tourne & vire»");
    // The newline in this field stays a plain newline in the expected document, unlike those of
    // consignes and contraintes just below, which become <br />. Moving a text from one field to
    // another therefore changes the markup expected.
    p.demande = QStringLiteral("Trace un cercle\nsur la feuille");
    p.notions_abordees = QStringLiteral("Forme, cercle");
    p.consignes = QStringLiteral("Prends un compas\nTrace\nColorie");
    p.contraintes = QStringLiteral("Format A4\nCrayon");
    p.entree_principal_programme = QStringLiteral("La représentation");
    p.questionnement = QStringLiteral("Comment tourner ?");
    p.que_vont_app_les_elev = QStringLiteral("Observer");
    // Six slots of which two are filled. Empty slots must leave neither a blank line nor a
    // separator: the expected cell is the first and fourth texts joined by a single <br />.
    p.l_champ_pratiqu_plast = { QStringLiteral("Pratiques bidimensionnelles"), std::nullopt, std::nullopt,
        QStringLiteral("Pratiques numériques"), std::nullopt, std::nullopt };
    // Each pair becomes one numbered line, counted from 1: the first gives "1) La représentation
    // >>> La ressemblance". The ">>>" comes from the sheet and stands unescaped in the expected
    // text.
    p.l_question_dens = { { QStringLiteral("La représentation"), QStringLiteral("La ressemblance") },
        { QStringLiteral("La matérialité"), QStringLiteral("La couleur") } };
    p.l_vocabulaire = { { QStringLiteral("Cadrage"), QStringLiteral("Choix de ce qui est montré") },
        { QStringLiteral("Compas"), QStringLiteral("Outil") } };
    // Each question carries its text, where the answer goes and a number. Only the text reaches
    // the teacher's document; the other two values are absent from document_complet, so this also
    // checks that they are left out.
    p.l_questions = { { QStringLiteral("Qu'as-tu vu ?"),
                          QStringLiteral("Réponse directement en dessous de la question"), QStringLiteral("3") },
        { QStringLiteral("Pourquoi ?"), QStringLiteral("Réponse autre part (par ex : derrière la feuille)"),
            QStringLiteral("0") } };
    // Kept equal to the number of entries in l_ref_art below; change both together when adding an
    // artwork.
    p.nbre_ref_art = 2;
    // An entry holds the printed size, the picture to load, the comment and the name of the
    // original file. The size and the second member make the img tag (width 190, height 142),
    // while only the last part of the fourth is shown: "/home/prof/images/soleil.png" gives
    // "soleil.png", and "lune.jpg", which has no folder, is shown as it is.
    p.l_ref_art = { { { 190, 142 }, QStringLiteral("/home/prof/.tavo/image_tempo_0000001.jpg"),
                        QStringLiteral("Delaunay"), QStringLiteral("/home/prof/images/soleil.png") },
        { { 140, 105 }, QStringLiteral("/home/prof/.tavo/image_tempo_0000002.jpg"), QStringLiteral("Kandinsky"),
            QStringLiteral("lune.jpg") } };
    // The members are the competence, its wording for the pupil, the domain and the points. The
    // sheet does not print them row by row: it lists both competences, then both wordings with
    // their points, then both domains, each group under its own heading.
    p.l_comp_et_pts_chiffres = { { QStringLiteral("[E1] Choisir des gestes"), QStringLiteral("Je choisis"),
                                     QStringLiteral("D1 Langages"), QStringLiteral("4") },
        { QStringLiteral("[E2] Dire"), QStringLiteral("Je dis"), QStringLiteral("D2 Méthodes"),
            QStringLiteral("6") } };
    p.observations = QStringLiteral("Bien");
    p.prolongements_possibles = QStringLiteral("Musée");
    // The first size appears as "font-size:9pt" in the style sheet, the second as size="2" in the
    // font tags. Both differ from what the bare record yields (8pt and 1), so a sheet that ignored
    // these fields would fail.
    p.police_normaux_caracteres = 9;
    p.police_petits_caracteres = 2;
    // This path appears nowhere in the expected document: it does not influence the HTML.
    p.chemin_nom_pdf_final = QStringLiteral("/home/prof/fiche.pdf");
    return p;
}

// The literal is raw, so its line breaks, its indentation inside the tags and its entities are
// characters of the expected text, not formatting of the source; reindenting it changes the
// expectation. It must be edited together with fiche_complete(), whose values it contains, and
// with the markup of the sheet. Its evaluation part shows the case where every row has points: the
// wording column takes 92.05 % and the points column 7.95 %, which together make the full width.
const char *const document_complet = R"DOC(<html><head><title></title>
<style type="text/css">
body { background-color:#ffffff;color:#000000 } table { border-collapse:collapse;border-style:solid;border-width:1px;border-color:#3c3c3c;font-size:9pt;font-family: "DejaVu Sans"} td { border: 1px solid black; }
body, table { line-height: 1.25; } table[cellpadding="0.5"] td, table[cellpadding="1"] td { padding: 1.5px 2px; } thead { display: table-header-group; }
</style>
</head>
<body><meta http-equiv="Content-Type" content="text/html; charset=UTF-8">
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="25%"><p><b><u>Classe :</u> 5ème</b></p></td>
<td width="45%"><p><b><u>Durée :</u> 3 séances</b></p></td>
<td width="30%"><p><b><u>Séquence n° :</u> 2</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="50%"><p><b><u>Titre de la progression :</u> «Le cercle»</b></p></td>
<td width="50%"><p><b><u>Incitation :</u> «Tourne &amp; vire»</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Demande :</u></b> Trace un cercle
sur la feuille</td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Consignes :<br /></u></b> Prends un compas<br />Trace<br />Colorie</td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Contraintes :</u></b><br /> Format A4<br />Crayon</td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Notions abordées :</u></b> Forme, cercle</td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Entrée(s) principale(s) du programme :</u></b> La représentation</td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Questionnement :</u></b> Comment tourner ?</td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Que vont apprendre les élèves :</u></b> Observer</td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.6"bgcolor="#cccccc">
<tr>
<td width="100%"><p><b><u>Champ(s) des pratiques plastiques :</u></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><p>Pratiques bidimensionnelles<br />Pratiques numériques</p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.6" bgcolor="#cccccc">
<tr>
<td width="100%"><p><b><u>Question(s) d'enseignement :</u></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><p>1) La représentation >>> La ressemblance<br />2) La matérialité >>> La couleur</p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.6" bgcolor="#cccccc">
<tr>
<td width="100%"><p><b><u>Vocabulaire :</u></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><p><b><u>Cadrage :</u></b> Choix de ce qui est montré<br /><b><u>Compas :</u></b> Outil</p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5" bgcolor="#cccccc">
<tr>
<td width="100%"><p><u><b>Questions posées aux élèves :</b></u></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><p><b>Qu'as-tu vu ?<br />Pourquoi ?</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5" bgcolor="#cccccc">
<tr>
<td width="100%"><p><u><b>Travaux d'artistes (références) :</b></u></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="20%"><div align="center"><img src="file:///home/prof/.tavo/image_tempo_0000001.jpg" width="190" height="142" /></div></td>
<td width="80%"><div align="left"><font color="#000000" size="2" family="DejaVu Sans"><b><p><u>Image :</u> <span class="tel_quel">soleil.png</span></p><u>Commentaire :</u> Delaunay</b></font><br /></div></td></tr><tr>
<td width="20%"><div align="center"><img src="file:///home/prof/.tavo/image_tempo_0000002.jpg" width="140" height="105" /></div></td>
<td width="80%"><div align="left"><font color="#000000" size="2" family="DejaVu Sans"><b><p><u>Image :</u> <span class="tel_quel">lune.jpg</span></p><u>Commentaire :</u> Kandinsky</b></font><br /></div></td></tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5" bgcolor="#cccccc">
<tr>
<td width="100%"><p><u><b>EVALUATION :</b></u></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
            cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#c8c8c8"><font color="#000000" size="2" family="DejaVu Sans"><p><b>Compétences travailées (version prof) : </b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="0.5"
                cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#cccccc"><font color="#000000" size="2" family="DejaVu Sans"><p><b>[E1] Choisir des gestes</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="0.5"
                cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#cccccc"><font color="#000000" size="2" family="DejaVu Sans"><p><b>[E2] Dire</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="2"
                cellspacing="0.5">
<tr>
<td width="92.05%" bgcolor="#c8c8c8"><font color="#000000" size="2" family="DejaVu Sans"><p><b>Traduction pour l'élève des compétences travaillées : </b></p></font></td>
<td width="7.95%" bgcolor="#dedede"><font color="#000000" size="2"><p><b>Pts chif : </b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="0.5"
                cellspacing="0.5" border="0.5">
<tr>
<td width="92.05%" bgcolor="#cccccc"><font color="#000000" size="2" family="DejaVu Sans"><b>Je choisis</b></font></td>
<td width="7.95%" bgcolor="#99ffcc"><font color="#000000" size="2pt" family="DejaVu Sans"><b><div align="center"> /4</div></b></font></td>
</tr>
</table>
<table width="100%" cellpadding="0.5"
                cellspacing="0.5" border="0.5">
<tr>
<td width="92.05%" bgcolor="#cccccc"><font color="#000000" size="2" family="DejaVu Sans"><b>Je dis</b></font></td>
<td width="7.95%" bgcolor="#99ffcc"><font color="#000000" size="2pt" family="DejaVu Sans"><b><div align="center"> /6</div></b></font></td>
</tr>
</table>
<table width="100%" cellpadding="2"
                cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#c8c8c8"><font color="#000000" size="2" family="DejaVu Sans"><p><b>Domaines du socle (version prof) : </b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="0.5"
                cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#cccccc"><font color="#000000" size="2" family="DejaVu Sans"><p><b>D1 Langages</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="0.5"
                cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#cccccc"><font color="#000000" size="2" family="DejaVu Sans"><p><b>D2 Méthodes</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Observations :</u></b> Bien</td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Prolongements possibles :</u></b> Musée</td>
</tr>
</table>
</body></html>)DOC";

// A bare record: no class level, empty texts and lists, fields as an empty text, questions as
// texts, and evaluation rows without points or domains.
const char *const document_sans_points = R"DOC(<html><head><title></title>
<style type="text/css">
body { background-color:#ffffff;color:#000000 } table { border-collapse:collapse;border-style:solid;border-width:1px;border-color:#3c3c3c;font-size:8pt;font-family: "DejaVu Sans"} td { border: 1px solid black; }
body, table { line-height: 1.25; } table[cellpadding="0.5"] td, table[cellpadding="1"] td { padding: 1.5px 2px; } thead { display: table-header-group; }
</style>
</head>
<body><meta http-equiv="Content-Type" content="text/html; charset=UTF-8">
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="25%"><p><b><u>Classe :</u> 0ème</b></p></td>
<td width="45%"><p><b><u>Durée :</u> </b></p></td>
<td width="30%"><p><b><u>Séquence n° :</u> </b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="50%"><p><b><u>Titre de la progression :</u> «»</b></p></td>
<td width="50%"><p><b><u>Incitation :</u> «»</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Demande :</u></b> </td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Consignes :<br /></u></b> </td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Contraintes :</u></b><br /> </td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Notions abordées :</u></b> </td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Entrée(s) principale(s) du programme :</u></b> </td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Questionnement :</u></b> </td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Que vont apprendre les élèves :</u></b> </td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.6"bgcolor="#cccccc">
<tr>
<td width="100%"><p><b><u>Champ(s) des pratiques plastiques :</u></b></p></td>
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
<td width="100%"><p><b><u>Question(s) d'enseignement :</u></b></p></td>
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
<td width="100%"><p><b><u>Vocabulaire :</u></b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><p></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5" bgcolor="#cccccc">
<tr>
<td width="100%"><p><u><b>Questions posées aux élèves :</b></u></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><p><b>Un ?<br />Deux ?</b></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5" bgcolor="#cccccc">
<tr>
<td width="100%"><p><u><b>Travaux d'artistes (références) :</b></u></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">

</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5" bgcolor="#cccccc">
<tr>
<td width="100%"><p><u><b>EVALUATION :</b></u></p></td>
</tr>
</table>
<table width="100%" cellpadding="2"
            cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#c8c8c8"><font color="#000000" size="1" family="DejaVu Sans"><p><b>Compétences travailées (version prof) : </b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="0.5"
                cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#cccccc"><font color="#000000" size="1" family="DejaVu Sans"><p><b>C1</b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="2"
                cellspacing="0.5">
<tr>
<td width="100%" bgcolor="#c8c8c8"><font color="#000000" size="1" family="DejaVu Sans"><p><b>Traduction pour l'élève des compétences travaillées : </b></p></font></td>
</tr>
</table>
<table width="100%" cellpadding="0.5"
                cellspacing="0.5" border="0.5">
<tr>
<td width="100%" bgcolor="#cccccc"><font color="#000000" size="1" family="DejaVu Sans"><b>T1</b></font></td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Observations :</u></b> </td>
</tr>
</table>
<table width="100%" cellpadding="2"
        cellspacing="0.5">
<tr>
<td width="100%"><b><u>Prolongements possibles :</u></b> </td>
</tr>
</table>
</body></html>)DOC";

// Gives the record matching document_sans_points. Fields not assigned here keep the defaults of
// Parametres, and the expected document depends on them: the 8pt text and the size="1" fonts come
// from there, so changing a default changes that literal too.
Html_fiche_prof::Parametres fiche_sans_points()
{
    Html_fiche_prof::Parametres p;
    // Without a class level the sheet still prints the cell, as "0ème".
    p.niv_de_classe = std::nullopt;
    // A pair of chevrons around nothing is what an untitled sequence holds here; it must come out
    // unchanged, not be dropped as an empty text.
    p.titre_prog = QStringLiteral("«»");
    p.incitation = QStringLiteral("«»");
    p.l_champ_pratiqu_plast = {};
    // All the questions are bare texts, a list the sheet accepts because the shapes agree. They
    // print just as full questions do, joined by <br />.
    p.l_questions = { question_seule(QStringLiteral("Un ?")), question_seule(QStringLiteral("Deux ?")) };
    // One row with neither points nor domain. The wording heading and its cell then take the full
    // width instead of leaving a points column, and the domain section vanishes with its heading,
    // so the observations follow directly.
    p.l_comp_et_pts_chiffres = { { QStringLiteral("C1"), QStringLiteral("T1"), std::nullopt, std::nullopt } };
    return p;
}

// The part of a teacher document after the "EVALUATION :" heading and before the observations.
QString partie_evaluation(const QString &document)
{
    // The search text runs to the end of the heading's table, so the slice starts at the first
    // evaluation table. U+202F is the narrow no-break space before the colon; an ordinary space
    // would not match.
    const QString titre = QStringLiteral("<p><u><b>EVALUATION\u202F:</b></u></p></td>\n</tr>\n</table>\n");
    // indexOf gives the start of the heading, hence its length is added to step past it. The slice
    // means something only if the heading is in the document, so call this on a sheet that was
    // built successfully.
    const int debut = document.indexOf(titre) + titre.size();
    // The end marker begins at the opening tag of the observations table, not at its title;
    // otherwise that table's first tags would be left at the end of the slice. Many tables share
    // the same opening, so the word "Observations" is what makes the match unique.
    const int fin = document.indexOf(
        QStringLiteral("<table width=\"100%\" cellpadding=\"2\"\n        "
                       "cellspacing=\"0.5\">\n<tr>\n<td width=\"100%\"><b><u>Observations"));
    return document.mid(debut, fin - debut);
}

} // namespace

// The base class supplies env, whose folders the tests look into for stray files. The private
// slots are the tests; a slot taking QFETCH values needs the partner of the same name ending in
// _data.
class TestHtmlFicheProf : public Test_Environnement
{
    Q_OBJECT

public:
    TestHtmlFicheProf()
        : Test_Environnement(true)
    { }

private slots:
    void documents_entiers_data()
    {
        // Column names must equal the variable names given to QFETCH, and the types must match
        // too, since Qt Test looks the values up by name at run time. Storing a Parametres in a
        // row is what needs the metatype declarations at the top, which have to stay at global
        // scope.
        QTest::addColumn<Html_fiche_prof::Parametres>("parametres");
        QTest::addColumn<QString>("attendu");
        // The literals are UTF-8 bytes, so they are decoded explicitly before being compared with
        // a QString; the accents and the narrow spaces depend on it.
        QTest::newRow("points, domaines, œuvres nommées")
            << fiche_complete() << QString::fromUtf8(document_complet);
        QTest::newRow("sans niveau, points ni domaines, listes vides")
            << fiche_sans_points() << QString::fromUtf8(document_sans_points);
    }
    void documents_entiers()
    {
        QFETCH(Html_fiche_prof::Parametres, parametres);
        QFETCH(QString, attendu);
        const Html_fiche_prof fiche(parametres);
        // QVERIFY leaves the function when it fails, so a refused record is reported here and not
        // as a long difference between an empty text and a whole document.
        QVERIFY(fiche.reussi());
        QVERIFY(fiche.erreur().isEmpty());
        COMPARER_DOCUMENTS(fiche.html_total(), attendu);
    }

    void blocs_evaluation_data()
    {
        QTest::addColumn<QList<Critere_Evaluation>>("lignes");
        QTest::addColumn<QString>("attendu");

        // The expected blocks are assembled from these pieces instead of being written out per
        // row, so each case shows which tables appear and in what order. The fonts are size 1
        // because blocs_evaluation() leaves the font fields at their defaults.
        const QString titre_competences = QStringLiteral(
            "<table width=\"100%\" cellpadding=\"2\"\n            cellspacing=\"0.5\">\n<tr>\n<td "
            "width=\"100%\" "
            "bgcolor=\"#c8c8c8\"><font color=\"#000000\" size=\"1\" family=\"DejaVu Sans\"><p><b>Compétences "
            "travailées (version prof) : </b></p></font></td>\n</tr>\n</table>\n");
        // Gives the full-width table of one competence. The text is inserted as it stands, so it
        // must already be in its escaped form; the rows below use only names such as "C1" that
        // need no escaping.
        const auto competence = [](const QString &texte) {
            return QStringLiteral(
                       "<table width=\"100%\" cellpadding=\"0.5\"\n                cellspacing=\"0.5\">\n"
                       "<tr>\n<td width=\"100%\" bgcolor=\"#cccccc\"><font color=\"#000000\" size=\"1\" "
                       "family=\"DejaVu Sans\"><p><b>")
                + texte + QStringLiteral("</b></p></font></td>\n</tr>\n</table>\n");
        };
        // The heading in its two-column form, used when the first row has points. Its widths must
        // agree with those of traduction_points_3 for the columns to line up: 92.05 % and 7.95 %.
        const QString titre_traduction_points = QStringLiteral(
            "<table width=\"100%\" cellpadding=\"2\"\n                cellspacing=\"0.5\">\n<tr>\n<td "
            "width=\"92.05%\" bgcolor=\"#c8c8c8\"><font color=\"#000000\" size=\"1\" family=\"DejaVu "
            "Sans\"><p><b>"
            "Traduction pour l'élève des compétences travaillées : </b></p></font></td>\n<td width=\"7.95%\" "
            "bgcolor=\"#dedede\"><font color=\"#000000\" size=\"1\"><p><b>Pts chif : "
            "</b></p></font></td>\n</tr>\n"
            "</table>\n");
        const QString titre_domaines
            = QStringLiteral("<table width=\"100%\" cellpadding=\"2\"\n                "
                             "cellspacing=\"0.5\">\n<tr>\n<td width=\"100%\" "
                             "bgcolor=\"#c8c8c8\"><font color=\"#000000\" size=\"1\" family=\"DejaVu "
                             "Sans\"><p><b>Domaines du socle "
                             "(version prof) : </b></p></font></td>\n</tr>\n</table>\n");
        // The wording "T1" with its points cell. The blank before "/3" is part of the expected
        // text, leaving room for the mark to be written in.
        const QString traduction_points_3 = QStringLiteral(
            "<table width=\"100%\" cellpadding=\"0.5\"\n                cellspacing=\"0.5\" "
            "border=\"0.5\">\n<tr>\n"
            "<td width=\"92.05%\" bgcolor=\"#cccccc\"><font color=\"#000000\" size=\"1\" family=\"DejaVu "
            "Sans\"><b>T1</b></font></td>\n<td width=\"7.95%\" bgcolor=\"#99ffcc\"><font color=\"#000000\" "
            "size=\"1pt\" family=\"DejaVu Sans\"><b><div align=\"center\"> /3</div></b></font></td>\n</tr>\n"
            "</table>\n");
        // The form of a row without points: a single cell at 100 %, even when the heading above it
        // has two columns.
        const QString traduction_sans_points_t2 = QStringLiteral(
            "<table width=\"100%\" cellpadding=\"0.5\"\n                cellspacing=\"0.5\" "
            "border=\"0.5\">\n<tr>\n"
            "<td width=\"100%\" bgcolor=\"#cccccc\"><font color=\"#000000\" size=\"1\" family=\"DejaVu "
            "Sans\"><b>T2</b></font></td>\n</tr>\n</table>\n");

        // With no rows there are no sub-headings either. The "EVALUATION" heading itself remains
        // in the sheet, which is why partie_evaluation() can still find its start and returns an
        // empty text.
        QTest::newRow("aucune ligne") << QList<Critere_Evaluation>() << QString();
        // Rows that disagree: the headings follow the first row, each row's table its own values; a
        // row without domain drops the domain tables gathered before it.
        QTest::newRow("premier avec points et domaine, second sans")
            << QList<Critere_Evaluation> {
                   { QStringLiteral("C1"), QStringLiteral("T1"), QStringLiteral("D1"), QStringLiteral("3") },
                   { QStringLiteral("C2"), QStringLiteral("T2"), std::nullopt, std::nullopt }
               }
            << titre_competences + competence(QStringLiteral("C1")) + competence(QStringLiteral("C2"))
                + titre_traduction_points + traduction_points_3 + traduction_sans_points_t2 + titre_domaines;
        // The text "0" is a value, unlike the integer 0.
        QTest::newRow("points en texte \"0\"")
            << QList<Critere_Evaluation> { { QStringLiteral("C1"), QStringLiteral("T1"), std::nullopt,
                   QStringLiteral("0") } }
            << titre_competences + competence(QStringLiteral("C1")) + titre_traduction_points
                + QString(traduction_points_3).replace(QStringLiteral(" /3"), QStringLiteral(" /0"));
    }
    // Only the evaluation rows are set, and the comparison covers just the slice between the two
    // markers, so a change elsewhere in the sheet does not break these cases as long as the
    // markers stay.
    void blocs_evaluation()
    {
        QFETCH(QList<Critere_Evaluation>, lignes);
        QFETCH(QString, attendu);
        Html_fiche_prof::Parametres p;
        p.l_comp_et_pts_chiffres = lignes;
        const Html_fiche_prof fiche(p);
        QVERIFY(fiche.reussi());
        COMPARER_DOCUMENTS(partie_evaluation(fiche.html_total()), attendu);
    }

    void textes_echappes()
    {
        // Starting from the full record keeps every section present; only the fields holding
        // markup characters are replaced.
        Html_fiche_prof::Parametres p = fiche_complete();
        p.demande = QStringLiteral("taille < 30 cm & plus");
        // The newline falls inside what looks like a tag. Escaping first gives "&lt;b", newline,
        // "fin&gt;", and the newline then becomes <br />. In the other order the added <br />
        // would itself be escaped and shown to the reader as text.
        p.consignes = QStringLiteral("<b\nfin>");
        p.l_vocabulaire = { { QStringLiteral("<i>"), QStringLiteral("a&b") } };
        // The "&" and the angle brackets are placed in the three texts of the entry because they
        // reach different places: the path goes into an attribute, the comment and the file name
        // into the text of the cell.
        p.l_ref_art = { { { 70, 50 }, QStringLiteral("/tmp/a&b.jpg"), QStringLiteral("<script>"),
            QStringLiteral("/x/R&D <1>.png") } };
        p.l_comp_et_pts_chiffres
            = { { QStringLiteral("<E1>"), QStringLiteral("x<y"), QStringLiteral("&D"), QStringLiteral("2") } };
        const Html_fiche_prof fiche(p);
        QVERIFY(fiche.reussi());
        const QString html = fiche.html_total();
        QVERIFY(html.contains(QStringLiteral("<b><u>Demande\u202F:</u></b> taille &lt; 30 cm &amp; plus</td>")));
        // Escaped first, then the newline becomes markup.
        QVERIFY(html.contains(QStringLiteral("<b><u>Consignes\u202F:<br /></u></b> &lt;b<br />fin&gt;</td>")));
        QVERIFY(html.contains(QStringLiteral("<p><b><u>&lt;i&gt;\u202F:</u></b> a&amp;b</p>")));
        // The image path is a file URL, escaped for its attribute; the name and comment are texts.
        QVERIFY(html.contains(
            QStringLiteral("<img src=\"file:///tmp/a&amp;b.jpg\" width=\"70\" height=\"50\" />")));
        // The folder "/x/" is removed before escaping, leaving "R&D <1>.png", which is then
        // written as "R&amp;D &lt;1&gt;.png".
        QVERIFY(html.contains(QStringLiteral("<u>Image\u202F:</u> <span class=\"tel_quel\">R&amp;D &lt;1&gt;.png</span></p><u>Commentaire\u202F:</u> "
                                             "&lt;script&gt;</b>")));
        QVERIFY(html.contains(QStringLiteral("<p><b>&lt;E1&gt;</b></p>")));
        QVERIFY(html.contains(QStringLiteral("<b>x&lt;y</b>")));
        QVERIFY(html.contains(QStringLiteral("<p><b>&amp;D</b></p>")));
        // The positive checks above would still pass if a raw copy of a text appeared somewhere
        // else in the document; these last two rule that out for the comment and for the
        // instructions.
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        QVERIFY(!html.contains(QStringLiteral("<b\n")));
    }

    void oeuvres_a_trois_elements()
    {
        Html_fiche_prof::Parametres p;
        // The original file name is missing, as the test's name suggests with its three elements.
        // The sheet falls back on the last part of the picture's own path: "/images/vague.jpg" is
        // shown as "vague.jpg".
        p.l_ref_art = { { { 190, 142 }, QStringLiteral("/images/vague.jpg"), QStringLiteral("Hokusai"), std::nullopt } };
        const Html_fiche_prof fiche(p);
        QVERIFY(fiche.reussi());
        // The search text runs from the opening of the table to its end, so it also proves that a
        // single artwork gives a single row, with no empty row opened after it.
        QVERIFY(fiche.html_total().contains(QStringLiteral(
            "<table width=\"100%\" cellpadding=\"2\"\n        cellspacing=\"0.5\">\n<tr>\n<td "
            "width=\"20%\"><div "
            "align=\"center\"><img src=\"file:///images/vague.jpg\" width=\"190\" height=\"142\" "
            "/></div></td>\n<td "
            "width=\"80%\"><div align=\"left\"><font color=\"#000000\" size=\"1\" family=\"DejaVu "
            "Sans\"><b><p><u>"
            "Image\u202F:</u> <span class=\"tel_quel\">vague.jpg</span></p><u>Commentaire\u202F:</u> Hokusai</b></font><br "
            "/></div></td></tr>\n</table>\n")));
    }

    void valeurs_refusees_data()
    {
        // The pupils' questions of a file in both shapes: the sheet prints them in one.
        QTest::addColumn<int>("cas");
        QTest::addColumn<QString>("raison");
        // The first question fixes the shape expected of the others, so the same mixture is
        // refused with a different message depending on its order: after a bare text a text is
        // wanted, after a full question a list is.
        QTest::newRow("texte seul, puis question complète")
            << 0 << QStringLiteral("Question posée aux élèves : un texte est attendu.");
        QTest::newRow("question complète, puis texte seul")
            << 1 << QStringLiteral("Question posée aux élèves : une liste est attendue.");
    }
    void valeurs_refusees()
    {
        QFETCH(int, cas);
        QFETCH(QString, raison);
        // An earlier document must not be rendered in place of the refused one.
        QVERIFY(Html_fiche_prof(fiche_complete()).reussi());
        Html_fiche_prof::Parametres p = fiche_complete();
        // Case 0 puts the bare question before the two full ones, case 1 after them. The rest of
        // the record is the valid one, so the questions alone can cause the refusal.
        if (cas == 0)
            p.l_questions.prepend(question_seule(QStringLiteral("Seule ?")));
        else
            p.l_questions.append(question_seule(QStringLiteral("Seule ?")));
        const Html_fiche_prof fiche(p);
        // A refusal is reported through the object and not by an exception: the flag is false,
        // erreur() gives the reason and html_total() is empty, so no partly built document can be
        // handed on.
        QVERIFY(!fiche.reussi());
        QCOMPARE(fiche.erreur(), raison);
        QVERIFY(fiche.html_total().isEmpty());
        QVERIFY(
            QDir(env->rep_tavo()).entryList({ QStringLiteral("*data_html_tavo*") }, QDir::Files).isEmpty());
    }

    void aucun_fichier_ecrit()
    {
        // The document goes to the rendering worker in memory: building it writes no file.
        const Html_fiche_prof fiche(fiche_sans_points());
        // The document is checked as well as the folders; otherwise a sheet that failed to build
        // would pass simply because it had written nothing.
        QVERIFY(fiche.reussi());
        COMPARER_DOCUMENTS(fiche.html_total(), QString::fromUtf8(document_sans_points));
        QVERIFY(QDir(env->rep_tavo()).entryList({ QStringLiteral("*html*") }, QDir::Files).isEmpty());
        QVERIFY(QDir(env->travail()).entryList({ QStringLiteral("*html*") }, QDir::Files).isEmpty());
    }

    // The title and the prompt quoted the teacher's way (marks against the text) and the other
    // sheets' way (a blank inside each mark).
    void guillemets_data()
    {
        // Each row gives a text and its result in both styles. One matching pair of straight
        // quotes, apostrophes or chevrons around the text is replaced, not nested.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("colles");
        QTest::addColumn<QString>("avec_espaces");
        QTest::newRow("texte nu") << "Le portrait"_t
                                  << "«Le portrait»"_t
                                  << "« Le portrait »"_t;
        QTest::newRow("guillemets droits") << "\"Le portrait\""_t
                                           << "«Le portrait»"_t
                                           << "« Le portrait »"_t;
        QTest::newRow("apostrophes") << "'Le portrait'"_t
                                     << "«Le portrait»"_t
                                     << "« Le portrait »"_t;
        QTest::newRow("déjà en chevrons") << "«Le portrait»"_t
                                          << "«Le portrait»"_t
                                          << "« Le portrait »"_t;
        // The two ends do not match, so they count as part of the text: both are kept and the
        // chevrons go around them.
        QTest::newRow("marques différentes") << "\"Le portrait'"_t
                                             << "«\"Le portrait'»"_t
                                             << "« \"Le portrait' »"_t;
        // An apostrophe inside the text is not a surrounding mark and must survive.
        QTest::newRow("apostrophe intérieure") << "L'objet"_t
                                               << "«L'objet»"_t
                                               << "« L'objet »"_t;
        QTest::newRow("une seule marque") << "\""_t
                                          << "»"_t
                                          << "»"_t;
        // Two marks with nothing between them become a pair of chevrons. In the spaced style each
        // brings its own blank, hence two blanks in the middle.
        QTest::newRow("deux marques") << "''"_t
                                      << "«»"_t
                                      << "«  »"_t;
        // An empty text stays empty: no chevrons are put around nothing.
        QTest::newRow("vide") << QString() << QString() << QString();
    }

    void guillemets()
    {
        QFETCH(QString, texte);
        QFETCH(QString, colles);
        QFETCH(QString, avec_espaces);
        // Both styles are checked on the same input, so a change to how surrounding marks are
        // recognised shows in both columns, while a change to the blanks shows only in the second.
        QCOMPARE(Html_outils::quote_specifique(texte, Html_outils::Guillemets::Colles), colles);
        QCOMPARE(Html_outils::quote_specifique(texte, Html_outils::Guillemets::AvecEspaces), avec_espaces);
    }
};

// This macro makes a main() with a QCoreApplication, so tests added here cannot use what needs a
// GUI application, such as fonts or pixmaps. The include that follows brings in the moc output,
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHtmlFicheProf)
#include "tst_html_fiche_prof.moc"
