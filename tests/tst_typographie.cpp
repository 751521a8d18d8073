// SPDX-License-Identifier: GPL-3.0-or-later
// French typography of the printed sheets: the narrow no-break space before : ; ? ! and inside
// « », in plain texts and in documents, where tags, entities and escaping must stay intact; the
// three sheets quoting alike; the saved sequence never touched.

#include "aide_cas.h"

#include "config_tavo/sequence.h"
#include "moteur_tavo/html/html_feuille_eval.h"
#include "moteur_tavo/html/html_fiche_eleve.h"
#include "moteur_tavo/html/html_fiche_prof.h"
#include "moteur_tavo/html/typographie.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QtTest>

namespace {

// In the tables, "_" stands for the narrow no-break space and "~" for the no-break space.
QString lisible(QString texte)
{
    // Makes the two special spaces visible in failure messages. An ordinary "_" or "~" in a text
    // would be confused with them, so the tables use these characters only as marks.
    return texte.replace(Typographie::espace_fine, QLatin1Char('_')).replace(QChar(0x00A0), QLatin1Char('~'));
}

// The reverse of lisible(), so that a table entry can already hold special spaces.
QString reel(QString texte)
{
    return texte.replace(QLatin1Char('_'), Typographie::espace_fine).replace(QLatin1Char('~'), QChar(0x00A0));
}

} // namespace

// The table cases send marked texts through reel(), the typography function and lisible(), then
// compare them with the expected marks. The last two cases check the same rules where they are
// applied: in the sheets built from one Sequence, and in the footer of the PDF options.
class TestTypographie : public Test_Environnement
{
    Q_OBJECT

private slots:
    void texte_data()
    {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<QString>("attendu");
        // The literals hold accents and guillemets, so they are decoded as UTF-8 explicitly.
        const auto ligne = [](const char *nom, const char *entree, const char *attendu) {
            QTest::newRow(nom) << QString::fromUtf8(entree) << QString::fromUtf8(attendu);
        };
        ligne("blanc avant deux-points", "Classe : 5A", "Classe_: 5A");
        ligne("deux-points collé", "Classe: 5A", "Classe_: 5A");
        // A semicolon glued between two words stays as it is, while the one after a blank gets the
        // narrow space.
        ligne("point-virgule", "forme ; couleur;lumière", "forme_; couleur;lumière");
        ligne("point d'interrogation", "Qui suis-je ?", "Qui suis-je_?");
        ligne("interrogation collée", "Qui suis-je?", "Qui suis-je_?");
        ligne("exclamation", "Bravo !", "Bravo_!");
        // A run of signs takes a single space, before its first sign: "!!" becomes "_!!", not
        // "_!_!".
        ligne("signes en série", "Quoi ?! Vraiment!!", "Quoi_?! Vraiment_!!");
        ligne("plusieurs blancs", "Titre   : fin", "Titre_: fin");
        // Any blank before a sign is replaced, line break and tab included, but the tab after "?"
        // is kept.
        ligne("tabulation et saut de ligne", "Et puis\n?\tNon\t!", "Et puis_?\tNon_!");
        // A no-break space already typed is respected, neither narrowed nor doubled.
        ligne("insécable gardée", "Classe~: 5A", "Classe~: 5A");
        ligne("fine gardée", "Classe_: 5A", "Classe_: 5A");
        ligne("heure", "Rendu à 10:30 ou 10 h 30", "Rendu à 10:30 ou 10 h 30");
        // The ":" and "?" inside the address must stay glued or the link would break; only the
        // final "!" is spaced.
        ligne(
            "adresse", "voir https://exemple.fr/page?id=3&x=1 !", "voir https://exemple.fr/page?id=3&x=1_!");
        // With no text before it, a sign has nothing to be kept with, so no space is added.
        ligne("signe en tête", ": liste", ": liste");
        ligne("guillemets avec blancs", "« Le portrait »", "«_Le portrait_»");
        ligne("guillemets collés", "«Le portrait»", "«_Le portrait_»");
        ligne("guillemets et question", "«Qui suis-je ?»", "«_Qui suis-je_?_»");
        ligne("guillemets et guillemets droits", "«\"Qui ?\"»", "«_\"Qui_?\"_»");
        // Both guillemets ask for a space on their inner side, yet an empty pair gets one, not
        // two.
        ligne("guillemets vides", "«»", "«_»");
        ligne("guillemet seul", "»", "»");
        ligne("rien à faire", "Le portrait, l'autoportrait.", "Le portrait, l'autoportrait.");
        ligne("vide", "", "");
    }
    void texte()
    {
        QFETCH(QString, entree);
        QFETCH(QString, attendu);
        // A mark missing here means a missing space, and an extra one a doubled space, which the
        // raw strings would not show.
        QCOMPARE(lisible(Typographie::texte(reel(entree))), attendu);
        // Once is enough: a second pass changes nothing.
        QCOMPARE(lisible(Typographie::texte(Typographie::texte(reel(entree)))), attendu);
    }

    void html_data()
    {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<QString>("attendu");
        const auto ligne = [](const char *nom, const char *entree, const char *attendu) {
            QTest::newRow(nom) << QString::fromUtf8(entree) << QString::fromUtf8(attendu);
        };
        // The colon ends the text inside its tag, so the rule has to work right up to a closing
        // tag.
        ligne("étiquette soulignée", "<td><b><u>Classe :</u> 5A</b></td>",
            "<td><b><u>Classe_:</u> 5A</b></td>");
        // The ";" closing an entity is not punctuation; a space before it would break the entity.
        ligne("entités laissées", "<p>A &amp; B &lt; D &gt; E &#233;</p>",
            "<p>A &amp; B &lt; D &gt; E &#233;</p>");
        ligne("entité puis signe", "<p>A &amp;B ; ok</p>", "<p>A &amp;B_; ok</p>");
        // The entity counts as a no-break space already in place and keeps its written form.
        ligne("insécable par entité", "<p>Note&nbsp;: 3</p>", "<p>Note&nbsp;: 3</p>");
        ligne("attributs laissés", "<td width=\"50%\" title=\"a : b\">x</td>",
            "<td width=\"50%\" title=\"a : b\">x</td>");
        ligne("feuille de style laissée", "<style>td { border: 1px; }</style><p>a :</p>",
            "<style>td { border: 1px; }</style><p>a_:</p>");
        // Inline tags do not interrupt the sentence. The glued "!" gets its space after the
        // closing tag, and the blank before the opening tag is the one replaced for "?".
        ligne("balise en ligne traversée", "<b>Bravo</b>! <u>Qui</u> <b>?</b>",
            "<b>Bravo</b>_! <u>Qui</u>_<b>?</b>");
        // A cell starts a new text, so its colon is treated like a sign at the very beginning.
        ligne("nouvelle cellule", "<td>x</td><td>: y</td>", "<td>x</td><td>: y</td>");
        ligne("saut de ligne", "x<br />? y", "x<br />? y");
        ligne("guillemets", "<b>Progression : « Le cercle »</b>", "<b>Progression_: «_Le cercle_»</b>");
        ligne("adresse d'image", "<img src=\"file:///a%20b/c.png?x=1\" />!",
            "<img src=\"file:///a%20b/c.png?x=1\" />!");
    }
    void html()
    {
        QFETCH(QString, entree);
        QFETCH(QString, attendu);
        QCOMPARE(lisible(Typographie::html(reel(entree))), attendu);
    }

    // The three sheets print the same title and prompt alike, the program's and the teacher's
    // texts spaced, every "&", "<" and ">" of the teacher's escaped; the record is left as it was.
    void trois_feuilles()
    {
        Sequence s;
        s.classe = QStringLiteral("5");
        s.progression = QStringLiteral("Le portrait & ses <masques>");
        // The straight quotes typed here are expected to come out as guillemets, and the title,
        // typed without quotes, gets guillemets too.
        s.incitation = QStringLiteral("\"Qui suis-je ?\"");
        s.sequence = QStringLiteral("3");
        s.demande = QStringLiteral("Dessiner; peindre: vite!");
        s.evaluation = { Critere_Evaluation { QStringLiteral("[E1] Choisir"), QStringLiteral("Je choisis !"),
            std::nullopt, QStringLiteral("4") } };
        // Copied before any sheet is built, so the final comparison would reveal a change made by
        // any of the three.
        const Sequence avant = s;

        const QString titre = QStringLiteral("«_Le portrait &amp; ses &lt;masques&gt;_»");
        const QString incitation = QStringLiteral("«_Qui suis-je_?_»");
        Html_fiche_prof prof(Html_fiche_prof::parametres_de(s));
        QVERIFY2(prof.reussi(), qPrintable(prof.erreur()));
        Html_fiche_eleve::Parametres pe = Html_fiche_eleve::parametres_de(s);
        Html_fiche_eleve eleve(pe);
        QVERIFY2(eleve.reussi(), qPrintable(eleve.erreur()));
        Html_feuille_eval::Parametres pf = Html_feuille_eval::parametres_de(s);
        // The class group is set here by hand, on top of what is taken from the sequence.
        pf.choix_classe = QStringLiteral("5A");
        Html_feuille_eval grille(pf);
        QVERIFY2(grille.reussi(), qPrintable(grille.erreur()));

        for (const QString &document : { prof.html_total(), eleve.html_total(), grille.html_total() }) {
            const QString vu = lisible(document);
            QVERIFY2(vu.contains(titre), qPrintable(vu));
            QVERIFY2(vu.contains(incitation), qPrintable(vu));
            // The search covers the whole document, tags and any style rules included, so a plain
            // space before one of these signs in the fixed parts of a sheet fails as well.
            QVERIFY2(!vu.contains(QStringLiteral(" :")) && !vu.contains(QStringLiteral(" ?"))
                    && !vu.contains(QStringLiteral(" !")) && !vu.contains(QStringLiteral(" ;")),
                qPrintable(vu));
            // These broken forms would appear if the spacing treated the end of an entity as a
            // semicolon, "&amp;" turning into "&amp_;".
            for (const char *entite : { "&amp_;", "&lt_;", "&gt_;" })
                QVERIFY2(!vu.contains(QLatin1String(entite)), entite);
        }
        // Signs glued to the word before them get their space in the teacher's own text as well.
        QVERIFY(lisible(prof.html_total()).contains(QStringLiteral("Dessiner_; peindre_: vite_!")));
        QVERIFY(lisible(eleve.html_total()).contains(QStringLiteral("Je choisis_!")));
        QVERIFY(s == avant);
    }

    // The header and footer printed on the pages follow the same rules.
    void entete_et_pied()
    {
        const Rendu_Pdf::Options_Rendu options = Rendu_Pdf::options_depuis_valeurs(Genre_Fiche::Eleve,
            { QStringLiteral("/tmp/x.pdf"), QStringLiteral("5"), QStringLiteral("« Qui ? »"),
                QStringLiteral("3") },
            QString(), QString());
        // The class "5" and the number "3" come out as "5ème" and "SEQ3". The pairs of ordinary
        // spaces separating the parts must survive, as only blanks next to a sign or inside
        // guillemets are changed.
        QCOMPARE(lisible(options.pied_gauche), QStringLiteral("5ème  «_Qui_?_»  SEQ3"));
    }
};

// As the class is defined in this .cpp, its moc output is included below it.
QTEST_MAIN(TestTypographie)
#include "tst_typographie.moc"
