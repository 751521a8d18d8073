// The evaluation sheet tab: a class list and a sequence file opened through the dialog seam,
// then the sheet made for the chosen class, up to the real PDF for a class of 24.

#include "aide_cas.h"
#include "aide_feuille_evaluation.h"
#include "aide_pdf.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

using Genre = Dialogues::Scenario::Genre;

namespace {

// Compared character for character with the box text in sans_lignes_d_evaluation. The compiler
// joins the adjacent pieces into one string, so where the literal is cut does not matter, but each
// blank, tag and quote inside it does.
const QString sans_evaluation = QStringLiteral(
    "<p><b>Le processus est stoppé !!!</b></p><p><b>Dans la construction de la séquence du professeur, vous "
    "n'avez pas inséré et/ou édité les rubriques de l'évaluation (les menus déroulants, les champ de texte "
    "et/ou la valeur numérique).</b></p><p>Sachez que pour créer la fiche d'évaluation, vous devez "
    "refaire/ré-éditer la partie évaluation !!!</p></p>Retournez dans la rubrique de l'évaluation (onglet "
    "Séquence du professeur), insérez au moins une ligne d'évaluation et éditez le champ de texte "
    "correspondant "
    "à la Traduction pour l'élève, et/ou changez l'entrée de la liste déroulante pour les Compétences "
    "travaillées et enregistrez, ensuite vous pourrez 'Ouvrir la séquence prof' que vous venez de concevoir "
    "et "
    "'''Créer la feuille d'évaluation''' à partir de cela.</p>");

// The three rows behind most sheets here. As the log test spells them out, each has a marked
// skill, a sentence for the pupil, a code or 0, and points: 4, 6 and 10, which add up to the final
// mark of 20 read back from the PDF.
QVariantList evaluation()
{
    return lignes_evaluation_de_test();
}

} // namespace

// Each test builds its own tab, drives it by object names and scripted dialog answers, then reads
// back what it left. Input files and PDFs go under env->base(); the settings and temporary files
// are looked up in env->rep_tavo(). Checks that a file is absent need that folder free of
// leftovers from another test.
class TestFeuilleEvaluation : public Test_Environnement
{
    Q_OBJECT

public:
    TestFeuilleEvaluation()
        : Test_Environnement(true)
    { }

private:
    // Builds a path without creating anything, so it serves both for files to write and for names
    // the save dialog is to answer.
    QString chemin(const QString &nom) const { return env->base() + QLatin1Char('/') + nom; }

    // The file name stays the same whatever the rows are, so a test can count on one sequence
    // file, and the console test can expect portrait.tvsq.
    QString sequence(const QVariantList &lignes) const
    {
        return ecrire_sequence_de_test(chemin(QStringLiteral("portrait.tvsq")), lignes);
    }

    // A class list: `nombre` pupils in 5A between pupils of 4B and 6C.
    QString liste(int nombre) const
    {
        // The classes come in the order 6C, 4B, 5A on purpose: with no class activated the sheet
        // is made for 4B, which shows that the first class is not simply the first one in the
        // file.
        QByteArray csv = "Nom;Prénom;Classe\nAUTRE;Une;6C\nAVANT;Deux;4B\n";
        // One arg call fills both %1 with the number padded to two digits: i = 1 gives
        // NOM01;Élève01;5A. With nombre = 2 the file holds 4 pupils in 3 classes, the counts the
        // console test expects.
        for (int i = 1; i <= nombre; ++i)
            csv += QStringLiteral("NOM%1;Élève%1;5A\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        const QString fichier = chemin(QStringLiteral("classe.csv"));
        // A failed write gives an empty path, which a scripted dialog hands on as a cancelled one;
        // the test then fails on its later checks rather than here.
        return ecrire_fichier(fichier, csv) ? fichier : QString();
    }

    static void ouvrir(FeuilleEvaluation &onglet, const QString &liste, const QString &sequence)
    {
        ouvrir_liste_et_sequence(onglet, liste, sequence);
    }

    // Presses "Créer la feuille d'évaluation", the save dialog answering `pdf`.
    static QList<Dialogues::Scenario::Appel> creer(FeuilleEvaluation &onglet, const QString &pdf)
    {
        // The answer has to be queued before the click, because the dialog asks for it while the
        // click is being handled. Message boxes are recorded in the same list, so a caller can
        // tell from its size and order what was shown.
        Dialogues::Scenario scenario;
        scenario.repondre(pdf);
        // click() runs the connected slots before it returns, and does nothing on a disabled
        // button. A test that opened no sequence would get an empty list here, and first() on it
        // would be invalid.
        onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuille_eval"))->click();
        return scenario.appels;
    }

    // Give the name without its extension but with its final underscore, as in
    // data_options_pdf_feuille_eval_tavo_. The whole content comes back, so the comparisons also
    // cover line breaks at the end.
    QString reglage(const QString &nom) const
    {
        return contenu_texte(env->rep_tavo() + QLatin1Char('/') + nom + QStringLiteral(".txt"));
    }

private slots:
    // The pupil list is the way in: the sequence button is closed until a list is loaded, which is
    // why ouvrir needs both files and the other tests open the list first.
    void etat_initial()
    {
        FeuilleEvaluation onglet;
        QVERIFY(!onglet.findChild<QComboBox *>(QStringLiteral("combo_choix_classe"))->isEnabled());
        QVERIFY(!onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuille_eval"))->isEnabled());
        QVERIFY(!onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_seq_prof"))->isEnabled());
        QVERIFY(onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_liste_eleves"))->isEnabled());
        const auto *spin = onglet.findChild<QSpinBox *>(QStringLiteral("spin_taille_police"));
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 3);
        QCOMPARE(spin->value(), 1);
    }

    void boutons_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("largeur");
        // State of the button in a fresh tab, before any file is opened.
        QTest::addColumn<bool>("actif");
        QTest::newRow("créer") << QStringLiteral("bout_creer_feuille_eval")
                               << "Créer la feuille d'évaluation"_t << 280 << false;
        QTest::newRow("séquence") << QStringLiteral("bout_ouvrir_seq_prof") << "Ouvrir la séquence prof"_t
                                  << 240 << false;
        QTest::newRow("liste") << QStringLiteral("bout_ouvrir_liste_eleves") << "Ouvrir la liste des élèves"_t
                               << 240 << true;
        QTest::newRow("toutes les classes") << QStringLiteral("bout_creer_feuilles_toutes_classes")
                                            << "Créer les feuilles de toutes les classes"_t << 320 << false;
    }

    // The buttons with their 16 x 16 icons.
    void boutons()
    {
        QFETCH(QString, nom);
        QFETCH(QString, texte);
        QFETCH(int, largeur);
        QFETCH(bool, actif);
        FeuilleEvaluation onglet;
        const auto *b = onglet.findChild<QPushButton *>(nom);
        QVERIFY(b);
        QCOMPARE(sans_lettre(b->text()), texte);
        // Equal minimum and maximum make the width fixed, so the layout cannot stretch or shrink
        // the button.
        QCOMPARE(b->minimumWidth(), largeur);
        QCOMPARE(b->maximumWidth(), largeur);
        QCOMPARE(b->isEnabled(), actif);
        // The icon is a child label of the button, not the button's own icon property, so it has
        // to be found by its object name.
        const auto *icone = b->findChild<QLabel *>(QStringLiteral("etiquette_icone"));
        QVERIFY(icone && !icone->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(icone->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
    }

    void boutons_de_creation_data()
    {
        QTest::addColumn<bool>("avec_liste");
        // A word, not a path: "lue" opens a real sequence, "illisible" opens a class list in its
        // place, and an empty text leaves the sequence button unpressed.
        QTest::addColumn<QString>("sequence_lue"); // "lue", "illisible" or nothing
        QTest::addColumn<bool>("une");
        QTest::addColumn<bool>("toutes");
        QTest::newRow("rien") << false << QString() << false << false;
        QTest::newRow("liste seule") << true << QString() << false << false;
        QTest::newRow("liste et séquence") << true << QStringLiteral("lue") << true << true;
        QTest::newRow("séquence illisible") << true << QStringLiteral("illisible") << false << false;
    }

    // The create buttons follow what is loaded: the sheets of all classes need a list and a
    // sequence.
    void boutons_de_creation()
    {
        QFETCH(bool, avec_liste);
        QFETCH(QString, sequence_lue);
        QFETCH(bool, une);
        QFETCH(bool, toutes);
        FeuilleEvaluation onglet;
        {
            // One scenario covers both clicks. Its answers are used in order, so each one is
            // queued just before the click that needs it, and the warning for an unreadable file
            // is caught here too.
            Dialogues::Scenario scenario;
            if (avec_liste) {
                scenario.repondre(liste(2));
                onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_liste_eleves"))->click();
            }
            if (!sequence_lue.isEmpty()) {
                // In the unreadable case liste(1) rewrites classe.csv, the file opened as the list
                // just above. That does no harm to this test, which needs it only as a file that
                // is not a sequence.
                scenario.repondre(sequence_lue == QLatin1String("lue") ? sequence(evaluation()) : liste(1));
                onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_seq_prof"))->click();
            }
        }
        QCOMPARE(
            onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuille_eval"))->isEnabled(), une);
        QCOMPARE(onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuilles_toutes_classes"))
                     ->isEnabled(),
            toutes);
    }

    // The console says which list and which sequence are loaded.
    void console_de_ce_qui_est_ouvert()
    {
        FeuilleEvaluation onglet;
        ouvrir(onglet, liste(2), sequence(evaluation()));
        const QString console = onglet.findChild<QTextEdit *>(QStringLiteral("texte_console"))->toPlainText();
        // The 4 pupils are the two of 5A plus AUTRE and AVANT. The files are named without their
        // folder, and only the start is compared, so the list of pupils that follows can change
        // freely.
        QVERIFY2(console.startsWith("Liste des élèves : classe.csv (4 élèves, 3 classes)\n"
                                    "Séquence : portrait.tvsq\n\nListe des élèves de l'établissement :"_t),
            qPrintable(console));
    }

    // A title with a line break (a sequence file written elsewhere) keeps the options file at its
    // four lines.
    void options_sur_quatre_lignes()
    {
        FeuilleEvaluation onglet;
        // With rendu_modal off, the click returns while the rendering window is still open. The
        // test can then look at the files and at fenetre_rendu(), and closes the window itself.
        onglet.rendu_modal = false;
        ouvrir(onglet, liste(2),
            ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), evaluation(), "Le\nportrait"_t));
        creer(onglet, chemin(QStringLiteral("f.pdf")));
        // The lines are the PDF path, the class, the title and the sequence number. The last 3 is
        // not the font size, which is left at 1 here; the PDF footer shows the same number as
        // SEQ3. The break inside the title has become a blank, and no line break follows the last
        // line.
        QCOMPARE(reglage(QStringLiteral("data_options_pdf_feuille_eval_tavo_")),
            chemin(QStringLiteral("f.pdf")) + "\n4B\n« Le portrait »\n3"_t);
        onglet.fenetre_rendu()->close();
    }

    // The settings and the console as the tab lays them out.
    void reglages_et_console()
    {
        FeuilleEvaluation onglet;
        QStringList etiquettes;
        // findChildren also goes down into the buttons, whose icon labels must be left out. The
        // others come in the order of the widget tree, so moving a setting changes the list
        // compared below.
        for (const QLabel *l : onglet.findChildren<QLabel *>()) {
            if (l->objectName() != QLatin1String("etiquette_icone"))
                etiquettes << l->text();
        }
        // Each label ends with 70 blanks that belong to its text, so the comparison fails if their
        // number changes.
        const QString blancs(70, QLatin1Char(' '));
        QCOMPARE(etiquettes,
            (QStringList { "Taille de la police :"_t + blancs, "Nom du collège : "_t + blancs,
                "Choix d'une classe :"_t + blancs }));

        const auto *spin = onglet.findChild<QSpinBox *>(QStringLiteral("spin_taille_police"));
        QCOMPARE(spin->singleStep(), 1);
        QCOMPARE(spin->maximumWidth(), 120);
        QCOMPARE(spin->minimumWidth(), 120);
        const auto *ligne = onglet.findChild<QLineEdit *>(QStringLiteral("ligne_nom_college"));
        QVERIFY(ligne->text().isEmpty());
        QCOMPARE(ligne->maximumWidth(), 350);
        QCOMPARE(ligne->minimumWidth(), 350);
        const auto *combo = onglet.findChild<QComboBox *>(QStringLiteral("combo_choix_classe"));
        // The style sheet is compared as plain text: even a change of spacing with no visible
        // effect has to be repeated here.
        QCOMPARE(combo->styleSheet(),
            QStringLiteral(
                "* {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, "
                "stop: 1 #6190F2);border-style: solid;border-width: 2px;border-radius: 8px;"
                "border-color: #9BB7F0;padding: 2px} QComboBox:focus {border-color: #1c45b0; "
                "outline: none}"));
        const auto *console = onglet.findChild<QTextEdit *>(QStringLiteral("texte_console"));
        QVERIFY(console->isReadOnly());
        // The tab's spare height, a few lines at least.
        QCOMPARE(console->minimumHeight(), 80);
        // QWIDGETSIZE_MAX is Qt's value for no limit, so the console may grow with the window.
        QCOMPARE(console->maximumHeight(), QWIDGETSIZE_MAX);
        // The casts give both elements the same type, without which the braced list could not be
        // deduced for the loop.
        for (const QWidget *w :
            { static_cast<const QWidget *>(console), static_cast<const QWidget *>(ligne) }) {
            // family() gives the font asked for, not the one the system found, so this holds on a
            // machine without Liberation Sans.
            QCOMPARE(w->font().family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(w->font().pointSize(), 9);
            QVERIFY(w->font().fixedPitch());
        }
        const auto *zone = onglet.findChild<QScrollArea *>(QStringLiteral("zone_reglages"));
        // Its three rows whole, 180 pixels high when the window has room.
        QVERIFY(zone->minimumHeight() <= 180 && zone->minimumHeight() >= zone->widget()->minimumSizeHint().height());
        QCOMPARE(zone->maximumHeight(), 180);
        QVERIFY(zone->widgetResizable());
        const auto *grille = onglet.findChild<QGridLayout *>(QStringLiteral("grille_reglages"));
        QCOMPARE(grille->spacing(), 6);
        // Rows and columns count from 0: the class list sits in the third row, second column.
        QCOMPARE(grille->itemAtPosition(2, 1)->widget(), combo);
        QCOMPARE(onglet.findChildren<QGroupBox *>().size(), 3);
        QCOMPARE(onglet.layout()->spacing(), 4);
    }

    void quote_specifique_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        // An empty text must not become an empty pair of guillemets. Straight quotes are replaced
        // rather than wrapped, and guillemets already there are not doubled but get their inner
        // blanks.
        QTest::newRow("vide") << QString() << QString();
        QTest::newRow("nu") << QStringLiteral("Le portrait") << "« Le portrait »"_t;
        QTest::newRow("entre guillemets droits") << QStringLiteral("\"Le portrait\"") << "« Le portrait »"_t;
        QTest::newRow("déjà entre guillemets") << "«Le portrait»"_t
                                               << "« Le portrait »"_t;
    }

    // The title and the prompt between guillemets with a blank inside; an empty text stays empty.
    void quote_specifique()
    {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(FeuilleEvaluation::quote_specifique(texte), attendu);
    }

    void feuille_data()
    {
        QTest::addColumn<QString>("activee");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QStringList>("eleves");
        // An empty name means that no signal is sent, so the tab falls back on its first class,
        // 4B.
        QTest::newRow("combo non touché")
            << QString() << QStringLiteral("4B") << QStringList { QStringLiteral("AVANT") };
        QTest::newRow("5A activée") << QStringLiteral("5A") << QStringLiteral("5A")
                                    << QStringList { QStringLiteral("NOM01"), QStringLiteral("NOM02") };
        QTest::newRow("6C activée") << QStringLiteral("6C") << QStringLiteral("6C")
                                    << QStringList { QStringLiteral("AUTRE") };
    }

    // The sheet is made for the class activated, else the first one; the options file holds its
    // four lines; the HTML holds the class's pupils only, with the school and the font size.
    void feuille()
    {
        QFETCH(QString, activee);
        QFETCH(QString, classe);
        QFETCH(QStringList, eleves);
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir(onglet, liste(2), sequence(evaluation()));
        // Qt sends textActivated for a choice made by the user, not for a change made by code, so
        // setting the current text would not do. Emitting it leaves the combo's own selection as
        // it was: the tab has to take the class from the signal.
        if (!activee.isEmpty())
            emit onglet.findChild<QComboBox *>(QStringLiteral("combo_choix_classe"))->textActivated(activee);
        onglet.findChild<QLineEdit *>(QStringLiteral("ligne_nom_college"))
            ->setText(QStringLiteral("Collège Renoir"));
        onglet.findChild<QSpinBox *>(QStringLiteral("spin_taille_police"))->setValue(3);

        // The name has no extension: the options file must show that .pdf was added, while the
        // other tests give f.pdf and get it back unchanged.
        const QString pdf = chemin(QStringLiteral("feuille"));
        const auto appels = creer(onglet, pdf);
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().genre, Genre::Enregistrer);
        QCOMPARE(appels.first().titre, "Enregistrer la feuille d'évaluation"_t);
        QCOMPARE(appels.first().filtre, "Feuille d'évaluation (.pdf) (*.pdf)"_t);
        // No save folder has been written to the settings in this test, so the dialog starts in
        // the home folder.
        QCOMPARE(appels.first().dossier, QDir::homePath());

        QCOMPARE(reglage(QStringLiteral("data_options_pdf_feuille_eval_tavo_")),
            pdf + ".pdf\n"_t + classe + "\n« Le portrait »\n3"_t);
        QVERIFY(onglet.fenetre_rendu());
        QCOMPARE(onglet.fenetre_rendu()->documents().size(), 1);
        const QString html = onglet.fenetre_rendu()->documents().first().html;
        // A narrow no-break space stands before the colon, so a search with an ordinary blank
        // would not find this text.
        QVERIFY(html.contains("Classe\u202F: "_t + classe));
        QVERIFY(html.contains("Feuille d'évaluation en arts plastiques au Collège Renoir"_t));
        QVERIFY(html.contains(QStringLiteral("font-size:3pt")));
        // One name from each class, each expected to be present or absent according to the row:
        // for 5A, NOM01 is there and AUTRE and AVANT are not.
        for (const QString &nom :
            { QStringLiteral("AUTRE"), QStringLiteral("AVANT"), QStringLiteral("NOM01") })
            QCOMPARE(html.contains(nom), eleves.contains(nom));
        QVERIFY(onglet.fenetre_rendu());
        QVERIFY(onglet.fenetre_rendu()->isVisible());
        onglet.fenetre_rendu()->close();
    }

    // The log says what the sheet is made of, rows and pupils in the bracketed list notation.
    void journal_de_la_feuille()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir(onglet, liste(2), sequence(evaluation()));
        emit onglet.findChild<QComboBox *>(QStringLiteral("combo_choix_classe"))
            ->textActivated(QStringLiteral("5A"));
        // Opening the files has already written to the log. Removing it here lets the expected
        // text be matched from the very start.
        QFile::remove(journal());
        // An old page image and an old pupil sheet option are planted so that the test can see
        // creation clear them away.
        QVERIFY(ecrire_fichier(env->rep_tavo() + QStringLiteral("/pdf_png_tavo-1.png"), "x"));
        QVERIFY(Reglages::ecrire(Reglages::options_pdf_fich_eleve, QStringLiteral("/ancienne.pdf")));
        creer(onglet, chemin(QStringLiteral("f.pdf")));
        // Texts stand in single quotes, or in double quotes when they hold an apostrophe, as in
        // the row of P2. Its code 0 is a number and stays bare, while the points are texts and are
        // quoted.
        const QString attendu
            = " \nEléments utilisés dans la feuille d'évaluation :\n\n5A\n« Le portrait »\n3\n"
              "« Qui suis-je ? »\n"
              "[['[E1] Expérimenter, produire, créer', 'Je sais choisir mes outils', 'D1-4-1', '4'], "
              "['[P2] Mettre en œuvre un projet', \"J'ai mené mon projet à son terme\", 0, '6'], "
              "['[R1] Se repérer dans les domaines liés aux arts plastiques', "
              "'Je reconnais une œuvre', 'D5-2-3', '10']]\n"
              "[['NOM01', 'Élève01', '5A'], ['NOM02', 'Élève02', '5A']]\n\n"_t
              // The save dialog starts in the home folder, which the log says between blanks; then
              // the old page images go.
              " \nLe répertoire par défaut de sauvegarde n'a pas été modifié par l'utilisateur\n"
              "dans la configuration ; le chemin "_t
            + QDir::homePath()
            + " est utilisé à la place.\n \n"
              "Le fichier temporaire contient déjà des fiches (prof, élève ou évaluation) ; "
              "le fichier pdf_png_tavo-1.png est éliminé\n \n"_t;
        QVERIFY2(contenu_texte(journal()).startsWith(attendu), qPrintable(contenu_texte(journal())));
        QVERIFY(entrees(QStringLiteral("pdf_png_tavo")).isEmpty());
        QVERIFY(entrees(QStringLiteral("data_options_pdf_fich_eleve")).isEmpty());
        // Exactly one: the clearing of old options must come before the new file is written, or it
        // would take that one too.
        QCOMPARE(entrees(QStringLiteral("data_options_pdf_feuille_eval")).size(), 1);
        onglet.fenetre_rendu()->close();
    }

    // The save dialog starts in the folder kept in the settings, and the log says nothing of it.
    void dossier_d_enregistrement()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir(onglet, liste(2), sequence(evaluation()));
        // Written after the tab was built and filled, so the folder has to be read from the
        // settings when the button is pressed.
        QVERIFY(Reglages::ecrire(Reglages::chem_sauv_rep_fiche_eval, env->base()));
        QFile::remove(journal());
        QCOMPARE(creer(onglet, chemin(QStringLiteral("f.pdf"))).first().dossier, env->base());
        QVERIFY(!contenu_texte(journal()).contains(QStringLiteral("par défaut")));
        onglet.fenetre_rendu()->close();
    }

    // Without evaluation rows: the critical box, then nothing is asked or written.
    void sans_lignes_d_evaluation()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir(onglet, liste(2), sequence({}));
        // A sequence without rows is still a readable one, so the button is open and the refusal
        // comes on the click.
        QVERIFY(onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuille_eval"))->isEnabled());
        const auto appels = creer(onglet, chemin(QStringLiteral("f.pdf")));
        // One call in all: the queued PDF path is never asked for, which shows that the rows are
        // checked before the save dialog.
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().genre, Genre::Critique);
        QCOMPARE(appels.first().titre, "Message concernant l'évaluation"_t);
        QCOMPARE(appels.first().texte, sans_evaluation);
        QVERIFY(entrees(QStringLiteral("data_options_pdf")).isEmpty());
        QVERIFY(entrees(QStringLiteral("data_html_tavo")).isEmpty());
        QVERIFY(!onglet.fenetre_rendu());
    }

    // A file whose values no sequence has (an evaluation row too short) opens; its sheet is
    // refused with the reason once its PDF is chosen, and nothing is written or rendered.
    void valeurs_refusees()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        // The row has three elements where a full one has four: the points are missing. The
        // explicit QVariant keeps it as one element of the outer list; a lone list inside braces
        // could be taken for the outer list itself.
        ouvrir(onglet, liste(2),
            sequence(QVariantList {
                QVariant(QVariantList { QStringLiteral("[E1] C"), QStringLiteral("T"), qint64(0) }) }));
        QVERIFY(onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuille_eval"))->isEnabled());
        const auto appels = creer(onglet, chemin(QStringLiteral("f.pdf")));
        QCOMPARE(appels.size(), 2);
        QCOMPARE(appels.at(0).genre, Genre::Enregistrer);
        QCOMPARE(appels.at(1).genre, Genre::Avertissement);
        const QString raison = "Évaluation : une ligne n'a pas le nombre d'éléments attendu (3)."_t;
        QVERIFY2(appels.at(1).texte.contains(raison), qPrintable(appels.at(1).texte));
        QVERIFY(contenu_texte(journal()).contains(
            "La feuille d'évaluation n'a pas pu être préparée : "_t + raison));
        QVERIFY(entrees(QStringLiteral("data_options_pdf")).isEmpty());
        QVERIFY(entrees(QStringLiteral("data_html_tavo")).isEmpty());
        QVERIFY(!onglet.fenetre_rendu());
    }

    // A cancelled save dialog ends the operation: no sheet under a bare ".pdf", no files.
    void enregistrement_annule()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir(onglet, liste(2), sequence(evaluation()));
        // Options left by another kind of sheet. They must survive the cancel, so the clearing of
        // old files may only start once a PDF has been chosen.
        QVERIFY(Reglages::ecrire(Reglages::options_pdf_fich_prof, QStringLiteral("/ancienne.pdf")));
        const auto appels = creer(onglet, QString());
        QCOMPARE(appels.size(), 1);
        QVERIFY(entrees(QStringLiteral("data_options_pdf_feuille_eval")).isEmpty());
        QVERIFY(entrees(QStringLiteral("data_html_tavo")).isEmpty());
        QCOMPARE(entrees(QStringLiteral("data_options_pdf_fich_prof")).size(), 1);
        // An empty answer with the extension added would give a file of this name in the working
        // folder.
        QVERIFY(!QFile::exists(env->travail() + QStringLiteral("/.pdf")));
        QVERIFY(!onglet.fenetre_rendu());
    }

    void ouvrir_sequence_data()
    {
        // A key that the test turns into a path once it has written the files; empty stands for a
        // cancelled dialog.
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("lue");
        QTest::addColumn<bool>("avertie");
        QTest::newRow("lue") << QStringLiteral("seq") << true << false;
        QTest::newRow("annulée") << QString() << false << false;
        QTest::newRow("illisible") << QStringLiteral("liste") << false << true;
    }

    // Reading the sequence file: the log line with the path, and the create button open only
    // when a record was read; a file that is no sequence says so.
    void ouvrir_sequence()
    {
        QFETCH(QString, reponse);
        QFETCH(bool, lue);
        QFETCH(bool, avertie);
        const QString seq = sequence(evaluation());
        const QString classe = liste(1);
        const QString fichier = reponse == QLatin1String("seq") ? seq
            : reponse.isEmpty()                                 ? QString()
                                                                : classe;
        FeuilleEvaluation onglet;
        // A good sequence is loaded first, so both create buttons are open before the second
        // opening. The cancelled and unreadable rows thus show that they close again: the earlier
        // sequence does not stay in use.
        ouvrir(onglet, classe, seq);
        // The first opening logged the same path in the "lue" case; without this removal its line
        // could pass for the one expected from the second.
        QFile::remove(journal());
        Dialogues::Scenario scenario;
        scenario.repondre(fichier);
        onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_seq_prof"))->click();
        QCOMPARE(scenario.appels.first().titre, QStringLiteral("Ouvrir un fichier de préparation prof"));
        QCOMPARE(scenario.appels.first().filtre, QStringLiteral("Fichier préparation prof (.tvsq) (*.tvsq)"));
        QCOMPARE(scenario.appels.size(), avertie ? 2 : 1);
        if (avertie)
            QCOMPARE(scenario.appels.at(1).texte,
                "Le fichier "_t + fichier + " ne peut pas être lu comme une séquence du professeur !"_t);
        // The line is written in all three cases. After a cancel the path is empty and the line
        // ends right after the colon and its blank.
        QVERIFY(contenu_texte(journal()).endsWith(
            " \nFichier chargé (pour mise en page de la feuille d'évaluation) : "_t + fichier
            + QLatin1Char('\n')));
        QCOMPARE(
            onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuille_eval"))->isEnabled(), lue);
        QCOMPARE(onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuilles_toutes_classes"))
                     ->isEnabled(),
            lue);
    }

    // The whole road for a class of 24: the tab, the progress dialog, each installed renderer,
    // the PDF read back: landscape, 24 pupils and 5 blank rows numbered, the markers with their
    // points.
    void pdf_classe_de_24_data() { lignes_par_moteur(); }
    void pdf_classe_de_24()
    {
        MOTEUR_DE_LA_LIGNE();
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir(onglet, liste(24), sequence(evaluation()));
        emit onglet.findChild<QComboBox *>(QStringLiteral("combo_choix_classe"))
            ->textActivated(QStringLiteral("5A"));
        onglet.findChild<QLineEdit *>(QStringLiteral("ligne_nom_college"))
            ->setText(QStringLiteral("Collège Renoir"));
        // The accent and the blank in the name check that such a path reaches the renderer whole.
        const QString pdf = chemin(QStringLiteral("évaluation 5A.pdf"));
        creer(onglet, pdf);
        Fenetre_barre_Seq_Prof *fenetre = onglet.fenetre_rendu();
        QVERIFY(fenetre);
        // The PDF can be read only after this: the call carries the rendering through to its end
        // and gives back the closing message.
        QCOMPARE(rendre_jusqu_a_la_fin(*fenetre), "Traitement terminé. Tout s'est bien passé !"_t);
        garder_document(pdf, QStringLiteral("feuille_evaluation_5A.pdf"));
        const QList<Texte_Page> pages = textes_du_pdf(pdf, 10);
        QVERIFY(!pages.isEmpty());
        QString tout;
        for (const Texte_Page &page : pages) {
            QVERIFY2(page.taille.width() > page.taille.height(), "la page n'est pas à l'italienne");
            // 841.9 points is the long side of A4, 297 mm at 72 points to 25.4 mm; the margin of
            // 1.5 points allows for the rounding of each renderer.
            QVERIFY(qAbs(page.taille.width() - 841.9) < 1.5);
            QVERIFY2(page.bas.startsWith("5A « Le portrait » SEQ3"_t), qPrintable(page.bas));
            // The pages are joined because the class may run over several; the blank keeps the
            // last word of one from sticking to the first of the next.
            tout += page.tout + QLatin1Char(' ');
        }
        for (int k = 1; k <= 24; ++k) {
            // The first arg fills %1 with the plain number, the second fills both %2 with the
            // padded one: k = 7 gives "7. NOM07 Élève07".
            const QString ligne = QStringLiteral("%1. NOM%2 Élève%2").arg(k).arg(k, 2, 10, QLatin1Char('0'));
            QVERIFY2(tout.contains(ligne), qPrintable(ligne + QStringLiteral(" absent de : ") + tout));
        }
        // The blank rows go on with the numbering, 24 + 5 = 29, so 30 must not appear. The blanks
        // around the number keep it from matching inside a longer one.
        for (int k = 25; k <= 29; ++k)
            QVERIFY2(tout.contains(QStringLiteral(" %1. ").arg(k)), qPrintable(QString::number(k)));
        QVERIFY(!tout.contains(QStringLiteral(" 30. ")));
        QVERIFY(!tout.contains(QStringLiteral("AVANT")));
        // The header pairs each marker with its points, then the final mark (the PDF's text may
        // drop the blank of "/ 4" in these narrow cells, so blanks are left out of the comparison).
        const QString sans_blancs = QString(tout).remove(QLatin1Char(' '));
        QVERIFY2(sans_blancs.contains(QStringLiteral("[E1]/4[P2]/6[R1]/10Notefinale:/20")), qPrintable(tout));
        for (const QString &attendu :
            { "Feuille d'évaluation en arts plastiques au Collège Renoir"_t, QStringLiteral("Classe : 5A"),
                "Progression : « Le portrait »"_t, "Incitation : « Qui suis-je ? »"_t })
            QVERIFY2(tout.contains(attendu), qPrintable(attendu + QStringLiteral(" absent de : ") + tout));
    }

private:
    // Lists the files whose name holds the fragment anywhere. A short fragment such as
    // data_options_pdf therefore covers every kind of sheet, while a longer one picks out a single
    // kind. A folder that does not exist gives an empty list as well.
    QStringList entrees(const QString &fragment) const
    {
        return QDir(env->rep_tavo())
            .entryList({ QLatin1Char('*') + fragment + QLatin1Char('*') }, QDir::Files);
    }
};

// The tab is made of widgets, so the main function generated here has to create a QApplication.
// The include after it brings in the meta-object code, needed because the Q_OBJECT class is
// declared in a source file and not in a header.
QTEST_MAIN(TestFeuilleEvaluation)
#include "tst_feuille_evaluation.moc"
