// The teacher sheet from end to end: a sequence typed into an empty editor through its widgets,
// saved, then the sheet made through "Créer la fiche du professeur" with the real progress
// dialog, each installed renderer and Poppler, and the PDF read back. The same after editing
// page 1 once saved, and from the saved file loaded into a new editor.

#include "aide_lignes_3_5.h"
#include "aide_pdf.h"
#include "aide_references.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/visionnage_gui.h"
#include "moteur_tavo/editeur/page_programme.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

#include <poppler-qt5.h>

#include <memory>

namespace {

const QString termine = QStringLiteral("Traitement terminé. Tout s'est bien passé !");
const QString entete = QStringLiteral(
    "Séquence réalisée par Mme Durand, professeur d'arts plastiques au Collège Jean Moulin, en utilisant "
    "Tavorel.");

// The three artworks: their colours, sizes and formats.
struct Oeuvre
{
    const char *nom;
    QColor couleur;
    QSize taille;
};
const Oeuvre oeuvres[3] = {
    { "large.jpg", QColor(220, 20, 20), QSize(1400, 700) },
    { "transparente.png", QColor(20, 40, 220), QSize(320, 200) },
    { "haute.jpg", QColor(20, 170, 40), QSize(500, 1000) },
};

} // namespace

class TestFicheProfPdf : public Test_Environnement
{
    Q_OBJECT

public:
    TestFicheProfPdf()
        : Test_Environnement(true)
    { }

private:
    // The document of the last teacher sheet handed to the progress dialog.
    QString html_remis;

    // What the sheet must show, gathered while the sequence is typed.
    QStringList attendus;

    QString maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

    static std::unique_ptr<TAVO_Sequence_Prof> nouvel_editeur()
    {
        auto editeur = std::make_unique<TAVO_Sequence_Prof>();
        editeur->resize(1200, 900);
        editeur->show();
        if (!QTest::qWaitForWindowExposed(editeur.get()))
            qFatal("fenêtre non exposée");
        return editeur;
    }

    static void page(TAVO_Sequence_Prof &editeur, int numero)
    {
        widget<QComboBox>(editeur, QStringLiteral("liste_menu"))->setCurrentIndex(numero - 1);
    }

    // Types into the field named `nom` and remembers the text as expected on the sheet.
    void saisir(TAVO_Sequence_Prof &editeur, const QString &nom, const QString &texte, bool attendu = true)
    {
        QWidget *champ = widget<QWidget>(editeur, nom);
        champ->setFocus();
        taper(champ, texte);
        if (attendu)
            attendus << texte.simplified();
    }

    static void choisir_mode(TAVO_Sequence_Prof &editeur, int mode)
    {
        page(editeur, 10);
        widget<QComboBox>(editeur, QStringLiteral("combo_choix_mode"))->setCurrentIndex(mode);
    }

    // The whole sequence typed into an empty editor, page by page.
    void remplir(TAVO_Sequence_Prof &editeur)
    {
        choisir_mode(editeur, 1);
        page(editeur, 1);
        cliquer(editeur, QStringLiteral("caseClasse5"));
        saisir(editeur, QStringLiteral("ligne_duree"), QStringLiteral("3 séances"), false);
        saisir(editeur, QStringLiteral("ligne_sequence"), QStringLiteral("3"), false);
        saisir(editeur, QStringLiteral("ligne_progression"), QStringLiteral("Le portrait"), false);
        saisir(editeur, QStringLiteral("ligne_incitation"), QStringLiteral("\"Qui suis-je ?\""), false);
        // As the sheet prints them: narrow no-break spaces inside « » and before "?".
        attendus << QStringLiteral("« Le portrait »") << QStringLiteral("« Qui suis-je ? »");
        saisir(editeur, QStringLiteral("texte_demande"),
            QStringLiteral("DEMANDE_TXT Réalise ton autoportrait."));
        saisir(
            editeur, QStringLiteral("texte_notions_abordees"), QStringLiteral("NOTIONS_TXT forme, couleur"));
        saisir(editeur, QStringLiteral("texte_consignes"), QStringLiteral("CONSIGNES_TXT format A3"));
        saisir(editeur, QStringLiteral("texte_contraintes"), QStringLiteral("CONTRAINTES_TXT deux couleurs"));

        page(editeur, 2);
        saisir(editeur, QStringLiteral("texte_questionnement"), QStringLiteral("QUESTIONNEMENT_TXT"));
        saisir(editeur, QStringLiteral("texte_que_vont_app_eleves"), QStringLiteral("APPRENTISSAGES_TXT"));
        cliquer(editeur, QStringLiteral("caseEntr_2_Prog"));
        cliquer(editeur, QStringLiteral("case_prat_plast_1"));
        cliquer(editeur, QStringLiteral("case_prat_plast_3"));
        attendus << Page_Programme::valeur_champ_pratique(1).simplified()
                 << Page_Programme::valeur_champ_pratique(3).simplified();

        page(editeur, 3);
        for (int i = 0; i < 3; ++i) {
            cliquer(editeur, QStringLiteral("bouton_ajout_ligne_quest_ens"));
            const Rangee_Quest_Ens l = rangee_3(editeur, -1);
            l.entree_1->setCurrentIndex(i);
            l.entree_2->setCurrentIndex(2 * i + 1);
            attendus << l.entree_2->currentText().simplified().left(40);
        }

        page(editeur, 4);
        const QStringList mots = { QStringLiteral("Autoportrait"), QStringLiteral("Cadrage") };
        for (int i = 0; i < mots.size(); ++i) {
            cliquer(editeur, QStringLiteral("bouton_ajout_ligne_vocabulaire"));
            const Rangee_Mot_Vocab l = rangee_4(editeur, -1);
            taper(l.mot, mots.at(i));
            taper(l.definition, QStringLiteral("DEFINITION_%1 de l'élève").arg(i + 1));
            attendus << mots.at(i) << QStringLiteral("DEFINITION_%1 de l'élève").arg(i + 1);
        }

        page(editeur, 5);
        for (int i = 0; i < 2; ++i) {
            cliquer(editeur, QStringLiteral("bouton_ajout_ligne_question"));
            const Rangee_Quest_Eleve l = rangee_5(editeur, -1);
            taper(l.question, QStringLiteral("QUESTION_%1 : qui vois-tu ?").arg(i + 1));
            l.nbre_lignes->setValue(3 + i);
            attendus << QStringLiteral("QUESTION_%1 : qui vois-tu ?").arg(i + 1);
        }

        page(editeur, 6);
        for (int i = 0; i < 3; ++i) {
            cliquer(editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
            QCOMPARE(
                cliquer_en_choisissant(bouton_image(editeur, i), maison(QString::fromUtf8(oeuvres[i].nom))),
                1);
            QVERIFY(attendre_images(editeur));
            taper(champ_commentaire(editeur, i), QStringLiteral("OEUVRE_%1 Œuvre").arg(i + 1));
            attendus << QStringLiteral("OEUVRE_%1 Œuvre").arg(i + 1);
        }

        page(editeur, 7);
        cliquer(editeur, QStringLiteral("case_eval_3"));
        cliquer(editeur, QStringLiteral("case_eval_4"));
        const int points[3] = { 4, 6, 10 };
        for (int i = 0; i < 3; ++i) {
            cliquer(editeur, QStringLiteral("bouton_ajout_ligne_eval"));
            const Ligne_Eval l = derniere_evaluation(editeur);
            l.competence->setCurrentIndex(1 + 4 * i);
            l.socle->setCurrentIndex(1 + 5 * i);
            l.points->setValue(points[i]);
            attendus << l.competence->currentText().simplified().left(40)
                     << QStringLiteral("/%1").arg(points[i]);
        }

        page(editeur, 8);
        saisir(editeur, QStringLiteral("texte_observations"), QStringLiteral("OBSERVATIONS_TXT"));
        saisir(editeur, QStringLiteral("texte_prolong_possibles"), QStringLiteral("PROLONGEMENTS_TXT"));

        // Wider thumbnails: the sheet runs over two pages.
        page(editeur, 9);
        widget<QSpinBox>(editeur, QStringLiteral("spin_ref_plast"))->setValue(300);
        saisir(editeur, QStringLiteral("ligne_nom_prof"), QStringLiteral("Mme Durand"), false);
        saisir(editeur, QStringLiteral("ligne_nom_college"), QStringLiteral("Collège Jean Moulin"), false);
    }

    void enregistrer(TAVO_Sequence_Prof &editeur, const QString &chemin)
    {
        page(editeur, 10);
        QCOMPARE(cliquer_en_choisissant(
                     widget<QAbstractButton>(editeur, QStringLiteral("bout_sauv_donnees")), chemin),
            1);
        QVERIFY(QFileInfo(chemin).isFile());
    }

    void charger(TAVO_Sequence_Prof &editeur, const QString &chemin)
    {
        choisir_mode(editeur, 2);
        QCOMPARE(cliquer_en_choisissant(
                     widget<QAbstractButton>(editeur, QStringLiteral("bout_charger_donnees")), chemin),
            1);
    }

    // Presses "Créer la fiche du professeur", answers Yes and `pdf`, and runs the progress dialog
    // to its end. The dialogs asked, and the end message.
    QString faire_fiche(
        TAVO_Sequence_Prof &editeur, const QString &pdf, QList<Dialogues::Scenario::Appel> *appels)
    {
        QString fin = QStringLiteral("<pas de dialogue>");
        TAVO_Sequence_Prof::ouvrir_avancement = [&fin, this](const Document_A_Rendre &document) {
            html_remis = document.html;
            Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Prof, document, false);
            fenetre.show();
            fin = rendre_jusqu_a_la_fin(fenetre);
        };
        page(editeur, 10);
        Dialogues::Scenario scenario;
        scenario.repondre(QMessageBox::Yes);
        scenario.repondre(pdf);
        cliquer(editeur, QStringLiteral("bout_creer_seq_prof"));
        *appels = scenario.appels;
        garder_document(pdf);
        return fin;
    }

    // The sheet's pages: the header and footer on each, everything typed somewhere, every
    // artwork drawn; the options file and the preview.
    void verifier_fiche(const QString &pdf, const QStringList &en_plus = {})
    {
        const QList<Texte_Page> pages = textes_du_pdf(pdf, 10, 10);
        QVERIFY(pages.size() >= 2);
        QString tout;
        for (int i = 0; i < pages.size(); ++i) {
            // A4 within a point: Chromium rounds it to 595.92 x 841.92.
            const QSizeF taille = pages.at(i).taille;
            QVERIFY2(qAbs(taille.width() - 595.28) < 1 && qAbs(taille.height() - 841.89) < 1,
                qPrintable(QStringLiteral("%1 x %2").arg(taille.width()).arg(taille.height())));
            QCOMPARE(pages.at(i).haut, entete);
            QCOMPARE(pages.at(i).bas, "5ème « Le portrait » SEQ3 "_t + QString::number(i + 1));
            tout += pages.at(i).tout + QLatin1Char(' ');
        }
        for (const QString &attendu : attendus + en_plus)
            QVERIFY2(tout.contains(attendu), qPrintable(attendu + QStringLiteral(" absent de : ") + tout));

        const QList<QImage> images = pages_dessinees(pdf, 100);
        for (const Oeuvre &oeuvre : oeuvres) {
            int n = 0;
            for (const QImage &image : images)
                n += pixels_de_couleur(image, oeuvre.couleur);
            QVERIFY2(n > 200,
                qPrintable(QStringLiteral("%1 : %2 pixels").arg(QString::fromUtf8(oeuvre.nom)).arg(n)));
        }

        QCOMPARE(contenu_texte(env->rep_tavo() + QStringLiteral("/data_options_pdf_fich_prof_tavo_.txt")),
            pdf + "\n5\n«Le portrait»\n3\n10\n10\n10\n10"_t);
        QVERIFY(!QImage(env->rep_tavo() + QStringLiteral("/pdf_png_tavo_final.png")).isNull());
        // The preview tab shows this sheet.
        Visionnage visionnage;
        visionnage.afficher();
        QCOMPARE(widget<QLineEdit>(visionnage, QStringLiteral("ligne_aff_chem_prepa_prof"))->text(),
            QStringLiteral("Chemin et nom de fichier : ") + pdf);
    }

private slots:
    void fiche_depuis_un_editeur_vide_puis_chargee_data() { lignes_par_moteur(); }
    void fiche_depuis_un_editeur_vide_puis_chargee()
    {
        MOTEUR_DE_LA_LIGNE();
        attendus.clear();
        for (const Oeuvre &oeuvre : oeuvres) {
            QImage image(oeuvre.taille, QImage::Format_ARGB32);
            image.fill(oeuvre.couleur);
            QVERIFY(image.save(maison(QString::fromUtf8(oeuvre.nom))));
        }
        std::unique_ptr<TAVO_Sequence_Prof> editeur = nouvel_editeur();
        remplir(*editeur);
        const QString sequence = maison(QStringLiteral("le portrait.tvsq"));
        enregistrer(*editeur, sequence);

        QList<Dialogues::Scenario::Appel> appels;
        const QString premiere = maison(QStringLiteral("fiche prof.pdf"));
        QCOMPARE(faire_fiche(*editeur, premiere, &appels), termine);
        QCOMPARE(appels.size(), 2);
        QCOMPARE(appels.at(0).titre, QStringLiteral("Répondez par Oui ou par Non"));
        QCOMPARE(appels.at(1).titre, QStringLiteral("Enregistrer la fiche du professeur"));
        QCOMPARE(appels.at(1).filtre, QStringLiteral("Fiche prof (.pdf) (*.pdf)"));
        verifier_fiche(premiere, { "3 séances"_t });

        // Page 1 edited after the save: the lists of pages 3 to 7 are all still on the sheet.
        page(*editeur, 1);
        QLineEdit *duree = widget<QLineEdit>(*editeur, QStringLiteral("ligne_duree"));
        duree->selectAll();
        taper(duree, QStringLiteral("4 séances"));
        const QString modifiee = maison(QStringLiteral("fiche prof modifiée.pdf"));
        QCOMPARE(faire_fiche(*editeur, modifiee, &appels), termine);
        verifier_fiche(modifiee, { "4 séances"_t });
        editeur.reset();

        // The saved file opened in a new editor (simplified mode): the same sheet, each artwork
        // under the name of the working copy that the load made.
        std::unique_ptr<TAVO_Sequence_Prof> charge = nouvel_editeur();
        charger(*charge, sequence);
        // The layout settings and the names belong to the editor, not to the sequence: given again.
        page(*charge, 9);
        widget<QSpinBox>(*charge, QStringLiteral("spin_ref_plast"))->setValue(300);
        saisir(*charge, QStringLiteral("ligne_nom_prof"), QStringLiteral("Mme Durand"), false);
        saisir(*charge, QStringLiteral("ligne_nom_college"), QStringLiteral("Collège Jean Moulin"), false);
        const QString chargee = maison(QStringLiteral("fiche prof chargée.pdf"));
        QCOMPARE(faire_fiche(*charge, chargee, &appels), termine);
        verifier_fiche(chargee,
            { "3 séances"_t, QStringLiteral("image_tempo_0000001.jpg"),
                QStringLiteral("image_tempo_0000003.jpg") });
        // Three artworks, each named after its own picture.
        const QList<Oeuvre_Fiche> oeuvres = oeuvres_de_la_fiche(html_remis);
        QCOMPARE(oeuvres.size(), 3);
        for (const Oeuvre_Fiche &oeuvre : oeuvres)
            QCOMPARE(oeuvre.nom, QFileInfo(oeuvre.image).fileName());
    }
};

QTEST_MAIN(TestFicheProfPdf)
#include "tst_fiche_prof_pdf.moc"
