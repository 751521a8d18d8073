// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheets measured as a class gets them, with each installed renderer: room to write
// the answers, self-evaluation boxes, a class grid that uses the page and repeats its headers,
// greys that survive a black-and-white photocopy, glyphs clear of the cell borders, and the same
// pages from both renderers.

#include "aide_cas.h"
#include "aide_mesures_pdf.h"
#include "aide_pdf.h"

#include "config_tavo/reglages.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/html/html_feuille_eval.h"
#include "moteur_tavo/html/html_fiche_eleve.h"
#include "moteur_tavo/html/html_fiche_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QtTest>

#include <algorithm>

namespace {

// The builders below return this text when the sheet went all the way through. On failure they
// return the reason instead, so a QCOMPARE against this constant prints the cause in its failure
// message.
const QString termine = QStringLiteral("Traitement terminé. Tout s'est bien passé !");

// Three criteria worth 8 + 6 + 6 = 20 points. Without points each one carries std::nullopt, not
// "0" or an empty string. Tests count on there being three: four borders down a level column,
// twelve level letters on a pupil's row.
QList<Critere_Evaluation> evaluation(bool points)
{
    const auto p = [points](const char *n) {
        return points ? std::optional<QString>(QString::fromLatin1(n)) : std::nullopt;
    };
    return {
        { "[E1] Expérimenter, produire, créer"_t, "Je sais choisir mes outils"_t, QStringLiteral("D1-4-1"),
            p("8") },
        { "[P2] Mettre en œuvre un projet"_t, "Je mène mon projet à son terme"_t, QStringLiteral("D2-1-2"),
            p("6") },
        { "[R1] Se repérer dans les domaines liés aux arts plastiques"_t, "Je reconnais une œuvre"_t,
            QStringLiteral("D5-2-3"), p("6") },
    };
}

// Surnames and first names whose capitals carry accents above the letter.
QList<Html_feuille_eval::Eleve> classe_de(int n)
{
    // Both lists have six entries, so surname and first name come from the same rank and the pairs
    // repeat after six pupils. The number added to the surname keeps them distinct: pupils 1 and 7
    // become ÉTIENNE1 and ÉTIENNE7.
    static const QStringList noms { "ÉTIENNE"_t, "ÈVE-MARIE"_t, "ÜLKER"_t, "DE LA FONTAINE"_t, "N'DIAYE"_t,
        "LE GOFF"_t };
    static const QStringList prenoms { "Éloïse"_t, "Émile"_t, "Ève"_t, "Ünal"_t, "Aïssatou"_t, "Zoé"_t };
    QList<Html_feuille_eval::Eleve> eleves;
    for (int i = 0; i < n; ++i)
        eleves << Html_feuille_eval::Eleve { noms.at(i % noms.size()) + QString::number(i + 1),
            prenoms.at(i % prenoms.size()) };
    return eleves;
}

double mm(double points)
{
    // Word boxes are in PDF points, 72 to the inch, so one millimetre is about 2.83 points and a
    // gap of 22.7 points comes out as 8 mm.
    return points / pt_par_mm;
}

} // namespace

class TestFeuillesImprimees : public Test_Environnement
{
    Q_OBJECT

public:
    TestFeuillesImprimees()
        : Test_Environnement(true)
    { }

private:
    // Runs the progress dialog of `genre` on the document `html` with these options, as a sheet
    // tab hands it over.
    QString rendre(Genre_Fiche genre, const QString &html, const Rendu_Pdf::Options_Fiche &options)
    {
        const Document_A_Rendre document { QString(), html, options };
        // The options have to be prepared before the dialog is built on the same document. The
        // text in angle brackets can never equal `termine`, so a refusal here fails the caller's
        // comparison and says at which step it stopped.
        if (!Fenetre_barre_Seq_Prof::preparer(
                nullptr, genre, QStringLiteral("La fiche"), std::nullopt, document))
            return QStringLiteral("<options non écrites>");
        Fenetre_barre_Seq_Prof fenetre(genre, document, false);
        fenetre.show();
        return rendre_jusqu_a_la_fin(fenetre, 180000);
    }

    // The path does not depend on the renderer. In parite() both renderers write to the same path
    // in turn, which is why each PDF is read before the next one is made.
    QString pdf(const QString &nom) const { return env->base() + QLatin1Char('/') + nom; }

    // A pupils' sheet: one question answered below it on four lines, the evaluation with points.
    QString fiche_eleve(const QString &chemin)
    {
        Html_fiche_eleve::Parametres p;
        p.niv_de_classe = QStringLiteral("5");
        p.titre_prog = "« Le portrait »"_t;
        p.num_seq = QStringLiteral("3");
        p.incitation = "« Qui suis-je ? »"_t;
        p.consignes = QStringLiteral("Travail individuel : deux médiums au moins ; pas de photographie !");
        // The answer lines asked for, 4 and 2, are the six dots that lignes_de_reponse() looks
        // for, and the break between the questions falls between the fourth and the fifth.
        // Changing these numbers means changing that test too.
        p.l_questions = { { QStringLiteral("Qu'est-ce qu'un portrait ?"),
                              "Réponse directement en dessous de la question"_t, QStringLiteral("4") },
            { QStringLiteral("Que montre le cadrage ?"), "Réponse directement en dessous de la question"_t,
                QStringLiteral("2") } };
        p.l_comp_et_pts_chiffres = evaluation(true);
        p.chemin_nom_pdf_final = chemin;
        const Html_fiche_eleve fiche(p);
        // Nothing is rendered when the sheet could not be built; the builder's own error becomes
        // the result and shows up in the caller's QCOMPARE.
        if (!fiche.reussi())
            return fiche.erreur();
        return rendre(Genre_Fiche::Eleve, fiche.html_total(), { chemin, "5"_t, "« Le portrait »"_t, "3"_t });
    }

    // Class size and the presence of points are the two things that vary here. The rest stays
    // fixed, so a difference in page count or row height between two data rows comes from these
    // two or from the renderer.
    QString feuille_evaluation(const QString &chemin, int eleves, bool points)
    {
        Html_feuille_eval::Parametres p;
        p.choix_classe = QStringLiteral("5A");
        p.titre_prog = "« Le portrait »"_t;
        p.num_seq = QStringLiteral("3");
        p.incitation = "« Qui suis-je ? »"_t;
        p.l_comp_et_pts_chiffres = evaluation(points);
        p.liste_elev_ds_classe_choisie = classe_de(eleves);
        p.nom_college = QStringLiteral("Collège Jean Renoir");
        p.chemin_nom_pdf_final = chemin;
        const Html_feuille_eval feuille(p);
        if (!feuille.reussi())
            return feuille.erreur();
        return rendre(
            Genre_Fiche::Evaluation, feuille.html_total(), { chemin, "5A"_t, "« Le portrait »"_t, "3"_t });
    }

    // A teacher's sheet with every text field filled. The values are chosen for characters that
    // have a meaning in HTML or in French typography, and the length for giving the renderers many
    // lines and page breaks to disagree on.
    QString fiche_prof(const QString &chemin)
    {
        Html_fiche_prof::Parametres p;
        p.niv_de_classe = QStringLiteral("5");
        p.nbre_seances = QStringLiteral("4 séances de 55 min");
        // The ampersand has to be escaped to appear as itself in HTML, and the guillemets are
        // typed without inner blanks.
        p.titre_prog = "«Le portrait & ses métamorphoses»"_t;
        p.num_seq = QStringLiteral("3");
        // Straight double quotes inside guillemets: both kinds of quotation mark around the same
        // text.
        p.incitation = "«\"Qui suis-je quand je ne suis pas moi ?\"»"_t;
        // A "<" that must not open a tag, and colons in three roles: French punctuation after a
        // word, the separator of a time and part of a web address.
        p.demande
            = QStringLiteral("Réaliser un autoportrait transformé, format A3 : taille < 30 cm ; au "
                             "moins deux techniques ! Rendu le 12/03 à 10:30 (voir https://exemple.fr).");
        // Line breaks inside a value, here and in the instructions below, are part of what the
        // sheet has to lay out.
        p.notions_abordees = QStringLiteral("Forme, couleur, lumière\nespace, matière");
        p.consignes = QStringLiteral("Travail individuel.\nUtiliser au moins deux médiums.\nEt puis ?");
        p.contraintes = QStringLiteral("Pas de photographie du visage entier.");
        p.entree_principal_programme = QStringLiteral("La représentation ; images, réalité et fiction");
        p.questionnement = QStringLiteral("Comment se représenter sans se montrer ?");
        p.que_vont_app_les_elev = QStringLiteral("Faire des choix plastiques et les justifier.");
        // Six slots, one per field of practice, where std::nullopt stands for a field not chosen.
        // The first and the third are filled, so the chosen ones are not next to each other.
        p.l_champ_pratiqu_plast = { QStringLiteral("Pratiques bidimensionnelles"), std::nullopt,
            QStringLiteral("Pratiques artistiques de l'image fixe et animée"), std::nullopt, std::nullopt,
            std::nullopt };
        p.l_question_dens = { { QStringLiteral("[QS-1] La représentation plastique"),
            QStringLiteral("[QS-1-2] La ressemblance") } };
        // Forty definitions of more than a hundred characters each make a long table, where a
        // small difference in text width between renderers moves line and page breaks.
        for (int i = 0; i < 40; ++i)
            p.l_vocabulaire << Mot_Vocabulaire { QStringLiteral("Mot %1").arg(i + 1),
                QStringLiteral("Une définition assez longue pour tenir une ligne entière de la fiche du "
                               "professeur, voire davantage ; avec une question ?") };
        p.l_questions = { { QStringLiteral("Qu'est-ce qu'un portrait ?"),
            "Réponse directement en dessous de la question"_t, QStringLiteral("3") } };
        p.l_comp_et_pts_chiffres = evaluation(true);
        p.observations = QStringLiteral("Prévoir des miroirs !");
        p.prolongements_possibles = QStringLiteral("Exposition au CDI.");
        p.chemin_nom_pdf_final = chemin;
        const Html_fiche_prof fiche(p);
        if (!fiche.reussi())
            return fiche.erreur();
        // Teacher and school reach the sheet through the settings, not through Parametres: name on
        // the first line, school on the second. They are stored before html_total() is called and
        // the dialog runs.
        if (!Reglages::ecrire(Reglages::nom_ens_et_college, "A. Martin\nCollège Jean Renoir"_t))
            return QStringLiteral("<enseignant non écrit>");
        return rendre(Genre_Fiche::Prof, fiche.html_total(), { chemin, "5"_t, "«Le portrait»"_t, "3"_t });
    }

private slots:
    void lignes_de_reponse_data() { lignes_par_moteur(); }
    // Each answer line is about 8 mm high, its dot kept; the self-evaluation boxes are at least
    // 5 mm each way.
    void lignes_de_reponse()
    {
        // Comes before any sheet is made, so that the sheet is rendered with the renderer of the
        // data row, which is also the `moteur` named in the messages below.
        MOTEUR_DE_LA_LIGNE();
        const QString chemin = pdf(QStringLiteral("fiche élève.pdf"));
        QCOMPARE(fiche_eleve(chemin), termine);
        garder_document(chemin);
        const Mots_Pdf mots = mots_du_pdf(chemin);
        QVERIFY2(mots.erreur.isEmpty(), qPrintable(mots.erreur));

        QList<Mot_Pdf> points = mots.nommes(QStringLiteral("."));
        // One dot for each answer line: 4 for the first question and 2 for the second. An extra or
        // missing dot would shift the index skipped in the loop below.
        QCOMPARE(points.size(), 6);
        QList<double> ecarts;
        for (int i = 1; i < points.size(); ++i) {
            // Dot 4 is the first of the second question, and its distance from dot 3 spans that
            // question's text. Skipping it leaves four gaps: three in the first question, one in
            // the second.
            if (i == 4)
                continue; // between the two questions
            // Heights are counted within a page, so a gap between dots on two pages would be
            // meaningless.
            QCOMPARE(points.at(i).page, points.at(i - 1).page);
            ecarts << mm(points.at(i).boite.center().y() - points.at(i - 1).boite.center().y());
        }
        for (const double e : qAsConst(ecarts))
            QVERIFY2(e >= 7.5 && e <= 9.0, qPrintable(QStringLiteral("ligne de %1 mm").arg(e)));
        qInfo("%s : lignes de réponse de %.2f à %.2f mm", qPrintable(moteur),
            *std::min_element(ecarts.begin(), ecarts.end()), *std::max_element(ecarts.begin(), ecarts.end()));

        // The boxes under the level headings: each cell of a criterion row.
        QString erreur;
        // At 300 pixels to the inch one pixel is about 0.085 mm, fine enough to measure a 5 mm box
        // from its borders. The factors 300/72 and 72/300 below convert between points and these
        // pixels.
        const QList<QImage> pages = pages_en_gris(chemin, env->base(), 300, &erreur);
        QVERIFY2(!pages.isEmpty(), qPrintable(erreur));
        const QList<Mot_Pdf> titres_tb = mots.nommes(QStringLiteral("TB"));
        const QList<Mot_Pdf> titres_i = mots.nommes(QStringLiteral("I"));
        QVERIFY(!titres_tb.isEmpty() && !titres_i.isEmpty());
        // The last "I" and the last "TB" of the document are taken as the level headings, so the
        // same letters earlier in the text do not matter. The page image comes from TB and the
        // coordinates from I, so both must be on one page.
        const Mot_Pdf i = titres_i.last();
        const Mot_Pdf tb = titres_tb.last();
        const QImage &page = pages.at(tb.page);
        // Going down the I column from its heading: the heading's lower border, then one border
        // per criterion row.
        const QList<double> traits = traits_horizontaux(
            page, 300, i.boite.center().x(), i.boite.bottom(), page.height() * 72.0 / 300);
        // Four borders close three rows: the one under the heading, then one below each of the
        // three criteria of evaluation(). The loop that follows reads indexes 0 to 3.
        QVERIFY2(traits.size() >= 4, qPrintable(QString::number(traits.size())));
        double hauteur_min = 1000;
        for (int k = 1; k <= 3; ++k)
            hauteur_min = std::min(hauteur_min, mm(traits.at(k) - traits.at(k - 1)));
        // Across: the borders on each side of the I column, on the first criterion row.
        const double y = (traits.at(0) + traits.at(1)) / 2;
        QImage ligne = page.copy(0, int(y * 300 / 72), page.width(), 1);
        QList<double> bords;
        int debut = -1;
        // Each run of dark pixels is one border, recorded at its middle so that its thickness does
        // not count. A run from 600 to 603 ends when x is 604: (600 + 604 - 1) / 2 = 601.5 pixels,
        // or 144.36 points.
        for (int x = 0; x < ligne.width(); ++x) {
            const bool sombre = qGray(ligne.pixel(x, 0)) < 110;
            if (sombre && debut < 0)
                debut = x;
            if (!sombre && debut >= 0) {
                bords << (debut + x - 1) / 2.0 * 72.0 / 300;
                debut = -1;
            }
        }
        // The width is that of the two neighbouring borders on either side of the heading's
        // centre. If no pair encloses it, the width stays 0 and the 5 mm check fails.
        double largeur = 0;
        for (int k = 1; k < bords.size(); ++k)
            if (bords.at(k - 1) < i.boite.center().x() && bords.at(k) > i.boite.center().x())
                largeur = mm(bords.at(k) - bords.at(k - 1));
        qInfo("%s : cases d'auto-évaluation de %.2f mm de haut, %.2f mm de large", qPrintable(moteur),
            hauteur_min, largeur);
        QVERIFY2(hauteur_min >= 5.0, qPrintable(QString::number(hauteur_min)));
        QVERIFY2(largeur >= 5.0, qPrintable(QString::number(largeur)));
    }

    // The expected page counts follow from the row height. 30 pupils and 5 spare rows at 7 mm need
    // 245 mm, more than the 210 mm height of the page; 12 pupils make 17 rows, 119 mm, and leave
    // room for the headings.
    void grille_de_classe_data()
    {
        QTest::addColumn<QString>("moteur");
        QTest::addColumn<int>("eleves");
        QTest::addColumn<bool>("points");
        QTest::addColumn<int>("pages");
        QTest::addColumn<double>("hauteur_min");
        for (const QString &m : { QStringLiteral("wkhtmltopdf"), QStringLiteral("webengine") }) {
            QTest::addRow("%s, 30 élèves", qPrintable(m)) << m << 30 << true << 2 << 7.0;
            QTest::addRow("%s, 30 élèves sans points", qPrintable(m)) << m << 30 << false << 2 << 7.0;
            QTest::addRow("%s, 12 élèves", qPrintable(m)) << m << 12 << true << 1 << 7.0;
        }
    }
    // The rows of the class grid are at least 7 mm high and use the page; a class that does not
    // fit goes on to a second page that repeats the grid's headers; every pupil once, no row cut;
    // no capital's accent touches a border.
    void grille_de_classe()
    {
        MOTEUR_DE_LA_LIGNE();
        QFETCH(int, eleves);
        QFETCH(bool, points);
        QFETCH(int, pages);
        QFETCH(double, hauteur_min);
        const QString chemin = pdf(QStringLiteral("évaluation 5A.pdf"));
        QCOMPARE(feuille_evaluation(chemin, eleves, points), termine);
        // The flag is formatted as a number, so the copies kept for 30 pupils with and without
        // points have different names: "évaluation 30 1.pdf" and "évaluation 30 0.pdf".
        garder_document(chemin, QStringLiteral("évaluation %1 %2.pdf").arg(eleves).arg(points));
        const Mots_Pdf mots = mots_du_pdf(chemin);
        QVERIFY2(mots.erreur.isEmpty(), qPrintable(mots.erreur));
        QCOMPARE(mots.pages, pages);

        // The numbered rows: "1." to the class's size + 5.
        QList<Mot_Pdf> numeros;
        // A class of 30 gives "1." to "35.", the last five being rows without a pupil. Finding a
        // number twice means a row repeated across the page break, and not finding it means a row
        // lost.
        for (int k = 1; k <= eleves + 5; ++k) {
            const QList<Mot_Pdf> trouves = mots.nommes(QString::number(k) + QLatin1Char('.'));
            QVERIFY2(trouves.size() == 1,
                qPrintable(QStringLiteral("rangée %1 : %2 fois").arg(k).arg(trouves.size())));
            numeros << trouves.first();
        }
        double plus_basse = 1000;
        double plus_haute = 0;
        for (int k = 1; k < numeros.size(); ++k) {
            // The vertical position starts again on a new page, so the pair of rows around a page
            // break gives no height.
            if (numeros.at(k).page != numeros.at(k - 1).page)
                continue;
            const double h = mm(numeros.at(k).boite.top() - numeros.at(k - 1).boite.top());
            plus_basse = std::min(plus_basse, h);
            plus_haute = std::max(plus_haute, h);
        }
        qInfo("%s, %d élèves : %d page(s), rangées de %.2f à %.2f mm", qPrintable(moteur), eleves, mots.pages,
            plus_basse, plus_haute);
        QVERIFY2(plus_basse >= hauteur_min, qPrintable(QString::number(plus_basse)));

        // The page is used: below the last row of each page but the last, less than two rows free.
        QString erreur;
        const QList<QImage> images = pages_en_gris(chemin, env->base(), 150, &erreur);
        // The number of page images is checked against the same expected count as the word list,
        // so both readings of the PDF agree.
        QCOMPARE(images.size(), pages);
        const double bas_utile = 210 - 10; // mm: the page less its bottom margin
        for (int k = 0; k + 1 < numeros.size(); ++k) {
            // Keeps just the rows followed by a row on another page, that is the last row of each
            // page but the last.
            if (numeros.at(k).page == numeros.at(k + 1).page)
                continue;
            const double libre = bas_utile - mm(numeros.at(k).boite.top());
            qInfo("%s : sous la dernière rangée de la page %d, %.1f mm", qPrintable(moteur),
                numeros.at(k).page + 1, libre);
            // The distance starts at the top of the last row, so it includes that row: less than
            // three heights means less than two free rows below it. With rows of 8 mm the limit is
            // 24 mm.
            QVERIFY2(libre < 3 * plus_haute, qPrintable(QString::number(libre)));
        }
        // A class on a single page must fill it as well. For 30 pupils the last page holds
        // whatever rows remain, so its free space is not limited.
        if (eleves <= 12) {
            const double libre = bas_utile - mm(numeros.last().boite.top());
            qInfo("%s : sous la dernière rangée, %.1f mm", qPrintable(moteur), libre);
            QVERIFY2(libre < 3 * plus_haute, qPrintable(QString::number(libre)));
        }

        // The headers of the grid on every page.
        for (int page = 0; page < mots.pages; ++page) {
            int reperes = 0;
            // [E1] is the code of the first criterion, which the grid's headers carry. The
            // comparison adds 1 for each occurrence on this page, so a page without it has lost
            // its headers.
            for (const Mot_Pdf &mot : mots.nommes(QStringLiteral("[E1]")))
                reperes += mot.page == page;
            QVERIFY2(reperes >= 1, qPrintable(QStringLiteral("page %1 sans en-têtes").arg(page + 1)));
        }

        // Accented capitals clear of the borders.
        const QList<QImage> fines = pages_en_gris(chemin, env->base(), 300, &erreur);
        QVERIFY2(fines.size() == pages, qPrintable(erreur));
        double ecart_min = 100;
        int mesures = 0;
        for (const Mot_Pdf &mot : mots.mots) {
            if (!(mot.texte.startsWith("É"_t) || mot.texte.startsWith("È"_t) || mot.texte.startsWith("Ü"_t)))
                continue;
            // -1 means no distance found. Both must be replaced before they enter the minimum, or
            // a missing border would look like a letter touching one.
            double haut = -1, bas = -1;
            ecarts_aux_bordures(fines.at(mot.page), 300, mot.boite, &haut, &bas);
            QVERIFY2(haut >= 0 && bas >= 0, qPrintable(mot.texte));
            ecart_min = std::min({ ecart_min, haut, bas });
            ++mesures;
        }
        // Guards against passing with nothing measured. Six pupils of classe_de() bring seven such
        // names, so even the class of 12 gives 14.
        QVERIFY(mesures >= 10);
        qInfo("%s : lettres accentuées à %.2f mm au moins des bordures", qPrintable(moteur), ecart_min);
        QVERIFY2(ecart_min >= 0.3, qPrintable(QString::number(ecart_min)));
    }

    void photocopie_data() { lignes_par_moteur(); }
    // In grey, as a black-and-white photocopier sees them: the headings are dark on light, and
    // each level column a grey of its own next to its neighbours.
    void photocopie()
    {
        MOTEUR_DE_LA_LIGNE();
        const QString eleve = pdf(QStringLiteral("fiche élève.pdf"));
        QCOMPARE(fiche_eleve(eleve), termine);
        const QString grille = pdf(QStringLiteral("évaluation.pdf"));
        QCOMPARE(feuille_evaluation(grille, 6, false), termine);
        const QString prof = pdf(QStringLiteral("fiche prof.pdf"));
        QCOMPARE(fiche_prof(prof), termine);
        constexpr int ppp = 150;

        // The level letters of the first pupil's row, in order: I F S TB, three times.
        const Mots_Pdf mots = mots_du_pdf(grille);
        QString erreur;
        const QList<QImage> pages = pages_en_gris(grille, env->base(), ppp, &erreur);
        QVERIFY2(!pages.isEmpty(), qPrintable(erreur));
        const QList<Mot_Pdf> premier = mots.nommes(QStringLiteral("1."));
        QCOMPARE(premier.size(), 1);
        QList<Mot_Pdf> lettres;
        // A word belongs to the first pupil's row when its centre is within 3 points, about 1 mm,
        // of the centre of "1.". The rows are several millimetres high, so the next one stays out.
        for (const Mot_Pdf &mot : mots.mots)
            if (mot.page == premier.first().page
                && qAbs(mot.boite.center().y() - premier.first().boite.center().y()) < 3
                && QStringList { QStringLiteral("I"), QStringLiteral("F"), QStringLiteral("S"),
                    QStringLiteral("TB") }
                       .contains(mot.texte))
                lettres << mot;
        // The neighbour comparison below needs the letters from left to right, whatever order the
        // words were read in.
        std::sort(lettres.begin(), lettres.end(),
            [](const Mot_Pdf &a, const Mot_Pdf &b) { return a.boite.left() < b.boite.left(); });
        // Three criteria of four levels each. A letter missed or picked up from elsewhere would
        // pair the wrong columns.
        QCOMPARE(lettres.size(), 12);
        QList<int> gris;
        for (const Mot_Pdf &lettre : qAsConst(lettres)) {
            gris << gris_de_fond(pages.at(lettre.page), ppp, lettre.boite);
            QVERIFY2(
                gris_le_plus_sombre(pages.at(lettre.page), ppp, lettre.boite) < 90, qPrintable(lettre.texte));
        }
        QString greys;
        for (const int g : qAsConst(gris))
            greys += QString::number(g) + QLatin1Char(' ');
        qInfo("%s : gris des colonnes I F S TB : %s", qPrintable(moteur), qPrintable(greys));
        for (int k = 0; k < gris.size(); ++k) {
            QVERIFY2(gris.at(k) >= 170, qPrintable(greys));
            if (k > 0)
                QVERIFY2(qAbs(gris.at(k) - gris.at(k - 1)) >= 15, qPrintable(greys));
        }

        // The headings of the pupils' and the teacher's sheets: dark words on a light tint.
        const auto titres_lisibles = [&](const QString &chemin, const QStringList &titres) {
            const Mots_Pdf m = mots_du_pdf(chemin);
            QString e;
            const QList<QImage> p = pages_en_gris(chemin, env->base(), ppp, &e);
            QVERIFY2(!p.isEmpty(), qPrintable(e));
            for (const QString &titre : titres) {
                const QList<Mot_Pdf> trouves = m.nommes(titre);
                QVERIFY2(!trouves.isEmpty(), qPrintable(titre));
                const Mot_Pdf &mot = trouves.first();
                const int fond = gris_de_fond(p.at(mot.page), ppp, mot.boite);
                const int encre = gris_le_plus_sombre(p.at(mot.page), ppp, mot.boite);
                qInfo("%s : « %s » : fond %d, texte %d", qPrintable(moteur), qPrintable(titre), fond, encre);
                // The third condition asks for more than the first two: a background of 170 with
                // text at 90 is just 80 apart. On such a background the text has to be 50 or
                // darker.
                QVERIFY2(fond >= 170 && encre <= 90 && fond - encre >= 120, qPrintable(titre));
            }
        };
        // Each heading is looked up by a single word, punctuation attached, hence the comma in
        // "élèves,".
        titres_lisibles(
            eleve, { QStringLiteral("Eval"), QStringLiteral("Ci-dessous"), QStringLiteral("élèves,") });
        titres_lisibles(prof,
            { QStringLiteral("Compétences"), QStringLiteral("Traduction"), QStringLiteral("Domaines") });
    }

    // The same documents from both renderers: the same pages, most lines broken at the same words.
    void parite()
    {
        struct Rendu
        {
            int pages = 0;
            QStringList lignes; // each line's first word, page by page
        };
        // Starts a new line when the page changes or a word's top is more than 2 points from that
        // of the line's first word. An entry such as "0:Compétences" carries its page, so the same
        // word on another page does not count as common.
        const auto lignes = [](const Mots_Pdf &mots) {
            QStringList debuts;
            double y = -1000;
            int page = -1;
            for (const Mot_Pdf &mot : mots.mots) {
                if (mot.page != page || qAbs(mot.boite.top() - y) > 2) {
                    debuts << QStringLiteral("%1:%2").arg(mot.page).arg(mot.texte);
                    page = mot.page;
                    y = mot.boite.top();
                }
            }
            return debuts;
        };
        struct Document
        {
            QString nom;
            std::function<QString(const QString &)> faire;
        };
        const QList<Document> documents {
            { QStringLiteral("fiche prof"), [this](const QString &c) { return fiche_prof(c); } },
            { QStringLiteral("fiche élève"), [this](const QString &c) { return fiche_eleve(c); } },
            { QStringLiteral("évaluation 30"),
                [this](const QString &c) { return feuille_evaluation(c, 30, true); } },
        };
        for (const Document &document : documents) {
            QList<Rendu> rendus;
            // The order matters after the loop, where index 0 is read as wkhtmltopdf and index 1
            // as WebEngine.
            for (const QString &moteur : { QStringLiteral("wkhtmltopdf"), QStringLiteral("webengine") }) {
                const Moteur_Impose impose(moteur);
                // A comparison needs both renderers, so the whole test is skipped, with the
                // reason, as soon as one is absent.
                if (!impose.absent().isEmpty())
                    QSKIP(qPrintable(impose.absent()));
                const QString chemin = pdf(document.nom + QStringLiteral(".pdf"));
                QCOMPARE(document.faire(chemin), termine);
                garder_document(chemin, QStringLiteral("parité ") + document.nom + QStringLiteral(".pdf"));
                const Mots_Pdf mots = mots_du_pdf(chemin);
                QVERIFY2(mots.erreur.isEmpty(), qPrintable(mots.erreur));
                rendus << Rendu { mots.pages, lignes(mots) };
            }
            const QStringList &a = rendus.at(0).lignes;
            const QStringList &b = rendus.at(1).lignes;
            int communes = 0;
            for (const QString &debut : a)
                communes += b.contains(debut);
            qInfo("%s : %d page(s) avec wkhtmltopdf, %d avec WebEngine ; %d lignes contre %d, %d débuts "
                  "communs",
                qPrintable(document.nom), rendus.at(0).pages, rendus.at(1).pages, int(a.size()),
                int(b.size()), communes);
            QCOMPARE(rendus.at(1).pages, rendus.at(0).pages);
            // Nine lines in ten of the longer document, in whole numbers to avoid a division. With
            // 100 lines against 96, at least 90 starts must be common.
            QVERIFY2(communes * 10 >= std::max(a.size(), b.size()) * 9, qPrintable(document.nom));
        }
    }
};

QTEST_MAIN(TestFeuillesImprimees)
#include "tst_feuilles_imprimees.moc"
