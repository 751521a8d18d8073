// The whole road of the three documents: a record handed to its HTML builder, then the progress
// dialog's worker with each installed renderer (wkhtmltopdf, the Qt WebEngine helper) and
// Poppler, then the PDF read back page by page.

#include "aide_cas.h"
#include "aide_pdf.h"

#include "config_tavo/reglages.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/html/html_feuille_eval.h"
#include "moteur_tavo/html/html_fiche_eleve.h"
#include "moteur_tavo/html/html_fiche_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <poppler-qt5.h>

#include <memory>

namespace {

// Every rendering test compares this whole sentence with what rendre() returns, so a dialog that
// ends on any other message fails the test and the message shows in the report.
const QString termine = QStringLiteral("Traitement terminé. Tout s'est bien passé !");
// 210 x 297 mm at 72 points to the inch: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 = 841.9.
const QSizeF a4_portrait(595.3, 841.9); // points

// The same three rows feed all three documents. The teacher's sheet test later looks for some of
// these values in the PDF ("[E1]", "D2-1-2", and the 8 points as "/8"), so changing a row here
// means changing those expectations too.
QList<Critere_Evaluation> evaluation_complete()
{
    return {
        { "[E1] Expérimenter, produire, créer"_t, "Je sais choisir mes outils"_t, QStringLiteral("D1-4-1"),
            QStringLiteral("8") },
        { "[P2] Mettre en œuvre un projet"_t, "Je mène mon projet à son terme"_t, QStringLiteral("D2-1-2"),
            QStringLiteral("6") },
        { "[R1] Se repérer dans les domaines liés aux arts plastiques"_t, "Je reconnais une œuvre"_t,
            QStringLiteral("D5-2-3"), QStringLiteral("6") },
    };
}

} // namespace

// Each test follows the same path: fill a Parametres record, build the HTML from it, pass that
// HTML to rendre(), then have verifier_pages() read the PDF and collect its text for the checks on
// content. The output path stands both in the record and in the options, and is the one read back.
class TestChaineDocuments : public Test_Environnement
{
    Q_OBJECT

public:
    TestChaineDocuments()
        : Test_Environnement(true)
    { }

private:
    QString tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }

    // Runs the progress dialog of `genre` on the document `html` with `options`, as a sheet tab
    // hands it over, and returns the dialog's end text.
    QString rendre(Genre_Fiche genre, const QString &html, const Rendu_Pdf::Options_Fiche &options)
    {
        const Document_A_Rendre document { QString(), html, options };
        // The options have to be written before the dialog is built. On failure the returned
        // marker can't equal the expected end text, so the caller's QCOMPARE fails and shows why.
        if (!Fenetre_barre_Seq_Prof::preparer(
                nullptr, genre, QStringLiteral("La fiche"), std::nullopt, document))
            return QStringLiteral("<options non écrites>");
        Fenetre_barre_Seq_Prof fenetre(genre, document, false);
        fenetre.show();
        return rendre_jusqu_a_la_fin(fenetre, 180000);
    }

    // Checks every page of the PDF: its size in points, the header (when one is given), the
    // footer followed by the page number. Gives back the text of all the pages.
    static void verifier_pages(const QString &pdf, const QSizeF &taille, double haut_mm, double bas_mm,
        const QString &entete, const QString &pied, QString *tout)
    {
        // Called ahead of the checks because a failed QVERIFY or QCOMPARE returns from this
        // function at once.
        garder_document(pdf);
        // The two heights set the bands at the top and bottom of the page whose text is compared
        // as header and footer; the callers pass the page's margins.
        const QList<Texte_Page> pages = textes_du_pdf(pdf, haut_mm, bas_mm);
        // Without this an empty list would skip the loop and the check would pass on no page at
        // all.
        QVERIFY(!pages.isEmpty());
        for (int i = 0; i < pages.size(); ++i) {
            const Texte_Page &page = pages.at(i);
            // The tolerance of 1.5 points is about half a millimetre, enough for rounding of the
            // page size but far too small to confuse portrait with landscape.
            QVERIFY2(qAbs(page.taille.width() - taille.width()) < 1.5
                    && qAbs(page.taille.height() - taille.height()) < 1.5,
                qPrintable(QStringLiteral("%1 x %2").arg(page.taille.width()).arg(page.taille.height())));
            if (!entete.isEmpty())
                QCOMPARE(page.haut, entete);
            // Page numbers start at 1 while i starts at 0: the first page must end with the footer
            // text, a space and "1".
            QCOMPARE(page.bas, pied + QLatin1Char(' ') + QString::number(i + 1));
            *tout += page.tout + QLatin1Char(' ');
        }
    }

    // The texts deliberately hold characters that mean something in HTML (&, <, apostrophes) as
    // well as line breaks and French quotes. fiche_prof() then expects "&" and "taille < 30 cm" to
    // read the same in the PDF.
    Html_fiche_prof::Parametres fiche_prof_complete(const QStringList &images) const
    {
        Html_fiche_prof::Parametres p;
        p.niv_de_classe = QStringLiteral("5");
        p.nbre_seances = QStringLiteral("4 séances de 55 min");
        p.titre_prog = "« Le portrait & ses métamorphoses »"_t;
        p.num_seq = QStringLiteral("3");
        p.incitation = "« Qui suis-je quand je ne suis pas moi ? »"_t;
        p.demande = QStringLiteral("Réaliser un autoportrait transformé, format A3, taille < 30 cm.");
        p.notions_abordees = QStringLiteral("Forme, couleur, lumière\nespace, matière");
        p.consignes = QStringLiteral("Travail individuel.\nUtiliser au moins deux médiums.");
        p.contraintes = QStringLiteral("Pas de photographie du visage entier.");
        p.entree_principal_programme = QStringLiteral("La représentation ; images, réalité et fiction");
        p.questionnement = QStringLiteral("Comment se représenter sans se montrer ?");
        p.que_vont_app_les_elev = QStringLiteral("Faire des choix plastiques et les justifier.");
        // Six positions, of which the first and third are filled; std::nullopt marks a position
        // with no choice.
        p.l_champ_pratiqu_plast = { QStringLiteral("Pratiques bidimensionnelles"), std::nullopt,
            QStringLiteral("Pratiques artistiques de l'image fixe et animée"), std::nullopt, std::nullopt,
            std::nullopt };
        p.l_question_dens = { { QStringLiteral("[QS-1] La représentation plastique et les dispositifs de "
                                               "présentation"),
            QStringLiteral("[QS-1-2] La ressemblance") } };
        p.l_vocabulaire = { { QStringLiteral("Autoportrait"), "Portrait de l'artiste par lui-même."_t },
            { QStringLiteral("Cadrage"), QStringLiteral("Choix de ce qui est montré dans l'image.") } };
        // The two questions take different answer places, one directly below the question and one
        // elsewhere, so both cases go through the builder.
        p.l_questions = { { QStringLiteral("Qu'est-ce qu'un portrait ?"),
                              "Réponse directement en dessous de la question"_t, QStringLiteral("3") },
            { QStringLiteral("Que montre le cadrage ?"),
                QStringLiteral("Réponse autre part (par ex : derrière la feuille)"), QStringLiteral("2") } };
        // Taken from the list itself so that the announced count always equals the number of
        // artworks added below.
        p.nbre_ref_art = images.size();
        for (int i = 0; i < images.size(); ++i) {
            // Numbers shown to the reader start at 1: with two images, i = 1 gives "oeuvre_2.jpg",
            // which the test looks for in the PDF.
            p.l_ref_art << Html_outils::Oeuvre_Imprimee { { 120, 60 }, images.at(i),
                QStringLiteral("Commentaire de l'œuvre %1").arg(i + 1), QStringLiteral("oeuvre_%1.jpg").arg(i + 1) };
        }
        p.l_comp_et_pts_chiffres = evaluation_complete();
        p.observations = QStringLiteral("Prévoir des miroirs.");
        p.prolongements_possibles = QStringLiteral("Exposition au CDI.");
        p.chemin_nom_pdf_final = env->base() + QStringLiteral("/fiche_prof.pdf");
        return p;
    }

private slots:
    // Qt Test runs this slot first and then calls fiche_prof() once for each row it added, here
    // one row per renderer.
    void fiche_prof_data() { lignes_par_moteur(); }
    // The teacher's sheet from a full record: A4 portrait, the header and the footer with its
    // page number on every page, the record's texts, the artworks drawn where they stand.
    void fiche_prof()
    {
        MOTEUR_DE_LA_LIGNE();
        const QString rouge = tavo(QStringLiteral("image_tempo_fiche_1.jpg"));
        const QString bleu = tavo(QStringLiteral("image_tempo_fiche_2.jpg"));
        // Plain colours let the drawn artworks be recognised by pixel colour later. 700 x 350 has
        // the same 2:1 shape as the 120 x 60 thumbnail.
        QVERIFY(ecrire_jpeg(rouge, QColor(220, 20, 20), QSize(700, 350)));
        QVERIFY(ecrire_jpeg(bleu, QColor(20, 40, 220), QSize(700, 350)));
        const Html_fiche_prof::Parametres p = fiche_prof_complete({ rouge, bleu });
        const Html_fiche_prof fiche(p);
        QVERIFY2(fiche.reussi(), qPrintable(fiche.erreur()));
        // Must be written before the rendering: the header expected below takes the teacher's name
        // from the first line of this setting and the school from the second.
        QVERIFY(Reglages::ecrire(Reglages::nom_ens_et_college, "A. Martin\nCollège Jean Renoir"_t));

        QCOMPARE(rendre(Genre_Fiche::Prof, fiche.html_total(),
                     { p.chemin_nom_pdf_final, "5"_t, "« Le portrait & ses métamorphoses »"_t, "3"_t, 10, 10,
                         10, 10 }),
            termine);

        QString tout;
        verifier_pages(p.chemin_nom_pdf_final, a4_portrait, 10, 10,
            "Séquence réalisée par A. Martin, professeur d'arts plastiques au Collège Jean Renoir, "
            "en utilisant Tavorel."_t,
            "5ème « Le portrait & ses métamorphoses » SEQ3"_t, &tout);
        // A failed check inside verifier_pages() leaves only that function, so the test has to
        // stop itself here before using an incomplete text.
        if (QTest::currentTestFailed())
            return;
        for (const QString &attendu : { "« Le portrait & ses métamorphoses »"_t, "taille < 30 cm"_t,
                 QStringLiteral("[E1]"), QStringLiteral("Je mène mon projet à son terme"),
                 QStringLiteral("D2-1-2"), QStringLiteral("/8"), QStringLiteral("Autoportrait"),
                 QStringLiteral("Qu'est-ce qu'un portrait ?"), QStringLiteral("oeuvre_2.jpg"),
                 QStringLiteral("Exposition au CDI.") })
            QVERIFY2(tout.contains(attendu), qPrintable(attendu + QStringLiteral(" absent de : ") + tout));

        // Both artworks are drawn: their colours are found on the page images.
        int rouges = 0, bleus = 0;
        // The six question marks match exactly six characters, which leaves out
        // pdf_png_tavo_final.png ("final" has five), so that picture isn't counted with the single
        // pages.
        const QDir dossier(env->rep_tavo());
        const QStringList images
            = dossier.entryList({ QStringLiteral("pdf_png_tavo_??????.png") }, QDir::Files, QDir::Name);
        QVERIFY(!images.isEmpty());
        for (const QString &nom : images) {
            const QImage page(dossier.filePath(nom));
            QVERIFY(!page.isNull());
            // The counts add up over all the pages, so an artwork may fall on any of them.
            rouges += pixels_de_couleur(page, QColor(220, 20, 20));
            bleus += pixels_de_couleur(page, QColor(20, 40, 220));
        }
        // A 120 x 60 thumbnail is about 1800 pixels when every other one is sampled.
        QVERIFY2(rouges > 1000 && bleus > 1000, qPrintable(QStringLiteral("%1 %2").arg(rouges).arg(bleus)));
        // A QImage built from a missing or unreadable file is null, so this checks both that the
        // picture exists and that it loads.
        QVERIFY(!QImage(tavo(QStringLiteral("pdf_png_tavo_final.png"))).isNull());
    }

    void fiche_eleve_data() { lignes_par_moteur(); }
    // The pupils' sheet: the smileys of the self-evaluation grid come from the resource directory.
    void fiche_eleve()
    {
        MOTEUR_DE_LA_LIGNE();
        Html_fiche_eleve::Parametres p;
        p.niv_de_classe = QStringLiteral("5");
        p.titre_prog = "« Le portrait »"_t;
        p.num_seq = QStringLiteral("3");
        p.consignes = QStringLiteral("Travail individuel.");
        p.l_questions = { { QStringLiteral("Qu'est-ce qu'un portrait ?"),
            "Réponse directement en dessous de la question"_t, QStringLiteral("3") } };
        p.l_comp_et_pts_chiffres = evaluation_complete();
        // Four different margins, so that two of them exchanged on the way don't go unnoticed as
        // they would with equal values.
        p.marge_gauche = 12;
        p.marge_haute = 15;
        p.marge_droite = 8;
        p.marge_basse = 20;
        p.chemin_nom_pdf_final = env->base() + QStringLiteral("/fiche_eleve.pdf");
        const Html_fiche_eleve fiche(p);
        QVERIFY2(fiche.reussi(), qPrintable(fiche.erreur()));
        // The options take the margins in the order top, left, right, bottom: 15, 12, 8, 20, not
        // in the order of the record's fields above.
        QCOMPARE(rendre(Genre_Fiche::Eleve, fiche.html_total(),
                     { p.chemin_nom_pdf_final, "5"_t, "« Le portrait »"_t, "3"_t, 15, 12, 8, 20 }),
            termine);

        QString tout;
        verifier_pages(p.chemin_nom_pdf_final, a4_portrait, 15, 20,
            QStringLiteral("Mise en page de la séquence réalisée en utilisant Tavorel."),
            "5ème « Le portrait » SEQ3"_t, &tout);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(tout.contains(QStringLiteral("Je sais choisir mes outils")), qPrintable(tout));
        // The smileys are pictures: the page is not text alone.
        const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(p.chemin_nom_pdf_final));
        // Poppler returns a null pointer when it can't open the file.
        QVERIFY(document);
        int colores = 0;
        for (int i = 0; i < document->numPages(); ++i) {
            // Poppler hands over a new page object that the caller must delete, hence the
            // unique_ptr.
            const std::unique_ptr<Poppler::Page> page(document->page(i));
            // At 48 dots per inch an A4 page is only about 397 x 561 pixels, which keeps the pixel
            // loop short.
            const QImage image = page->renderToImage(48, 48);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Counts a pixel when its strongest and weakest channels differ by more than
                    // 80. Black, white and grey text edges give about 0, while a yellow such as
                    // (220, 180, 40) gives 180.
                    colores += (qMax(c.red(), qMax(c.green(), c.blue()))
                                   - qMin(c.red(), qMin(c.green(), c.blue())))
                        > 80;
                }
        }
        QVERIFY2(colores > 50, qPrintable(QString::number(colores)));
    }

    void feuille_evaluation_data() { lignes_par_moteur(); }
    // The evaluation sheet of a class of 24 pupils: A4 landscape, every pupil, the footer.
    void feuille_evaluation()
    {
        MOTEUR_DE_LA_LIGNE();
        Html_feuille_eval::Parametres p;
        p.choix_classe = QStringLiteral("5A");
        p.titre_prog = "« Le portrait »"_t;
        p.num_seq = QStringLiteral("3");
        p.incitation = "« Qui suis-je ? »"_t;
        p.l_comp_et_pts_chiffres = evaluation_complete();
        // The number is padded to two digits, NOM01 to NOM24, so that no name is part of another:
        // an unpadded NOM1 would also be found inside NOM12.
        for (int i = 1; i <= 24; ++i)
            p.liste_elev_ds_classe_choisie
                << Html_feuille_eval::Eleve { QStringLiteral("NOM%1").arg(i, 2, 10, QLatin1Char('0')),
                       "Élève%1"_t.arg(i) };
        p.nom_college = QStringLiteral("Collège Jean Renoir");
        p.chemin_nom_pdf_final = env->base() + QStringLiteral("/évaluation 5A.pdf");
        const Html_feuille_eval feuille(p);
        QVERIFY2(feuille.reussi(), qPrintable(feuille.erreur()));
        // No margins are given here, so the options keep their own defaults; the page check below
        // uses bands of 10 mm.
        QCOMPARE(rendre(Genre_Fiche::Evaluation, feuille.html_total(),
                     { p.chemin_nom_pdf_final, "5A"_t, "« Le portrait »"_t, "3"_t }),
            termine);

        QString tout;
        // transposed() swaps width and height, giving 841.9 x 595.3 points for landscape. The
        // footer starts with the class name as it is, without the "ème" added to a level.
        verifier_pages(p.chemin_nom_pdf_final, a4_portrait.transposed(), 10, 10,
            QStringLiteral("Mise en page de la séquence réalisée en utilisant Tavorel."),
            "5A « Le portrait » SEQ3"_t, &tout);
        if (QTest::currentTestFailed())
            return;
        // The text covers all the pages, so the list of pupils may run over more than one.
        for (int i = 1; i <= 24; ++i)
            QVERIFY2(
                tout.contains(QStringLiteral("NOM%1").arg(i, 2, 10, QLatin1Char('0'))), qPrintable(tout));
        QVERIFY(tout.contains(QStringLiteral("Collège Jean Renoir")));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the .moc file generated from it must be
// included after the class.
QTEST_MAIN(TestChaineDocuments)
#include "tst_chaine_documents.moc"
