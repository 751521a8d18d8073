// The pupils' sheet tab: its widgets, loading sequence files of both artwork shapes, the
// thumbnail sizes, the values handed to the sheet's builder, the options file and the clean-up.

#include "aide_cas.h"
#include "aide_fiche_eleve.h"

#include "config_tavo/reglages.h"
#include "moteur_tavo/html/html_fiche_eleve.h"
#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/images/images_oeuvres.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

namespace {

// The conversion drops the fraction, so a height of 142.5 is compared as 142.
QSize taille(const Html_outils::Oeuvre_Imprimee &oeuvre)
{
    return QSize(int(oeuvre.taille.largeur), int(oeuvre.taille.hauteur));
}

// Compared letter for letter with the warning's title and with a line of the log, so the
// unaccented capital is part of the expected text.
const QString titre_echec = "Echec pour la gestion d'au moins une référence artistique !"_t;

// The third argument is worked out from the size, 3100 for 400 x 300, so asking twice for a size
// gives the same arguments.
QByteArray jpeg_de_taille(int largeur, int hauteur)
{
    return jpeg_de_test(largeur, hauteur, quint32(largeur * 7 + hauteur));
}

// JPEG is lossy, so a colour read back is seldom exactly the one stored. Each channel may differ
// by up to 11.
bool pixels_proches(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

} // namespace

// The entries of a user data directory but the folders the dialogs remember (written whenever
// a file is chosen in them).
static QStringList sans_dossiers_retenus(const QStringList &noms)
{
    // Tests that compare a whole directory listing pass it through here. Otherwise the choice of a
    // file in a dialog would add an entry that has nothing to do with the sheet.
    QStringList autres;
    for (const QString &nom : noms) {
        if (!nom.startsWith(QStringLiteral("data_dossier_retenu_")))
            autres << nom;
    }
    return autres;
}

class TestFicheEleve : public Test_Environnement
{
    Q_OBJECT

public:
    TestFicheEleve()
        : Test_Environnement(true)
    { }

private:
    // The document of the last sheet handed to the progress dialog.
    QString html_remis;

    // A path in the user data directory, where these tests look for the temporary images, the
    // options files and the page images.
    QString tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }
    // A path in the home folder of the test, where sequence files are read and sheets saved.
    QString maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

    // A tab with `e` loaded from a sequence file.
    void charger_enregistrement(MiseEnPageSequenceEleve &onglet, const QVariantList &e)
    {
        // The name is the same for each load, so a second call in a test replaces the file of the
        // first.
        const QString chemin = maison(QStringLiteral("sequence.tvsq"));
        // A QVERIFY that fails here leaves this helper and not the test that called it; the test
        // is marked as failed but goes on.
        QVERIFY(ecrire_sequence(e, chemin));
        Dialogues::Scenario scenario;
        charger(onglet, chemin, scenario);
        QVERIFY(enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        // One dialog means the open dialog alone: the load raised neither a question nor a
        // warning.
        QVERIFY(scenario.appels.size() == 1);
    }

    // Makes the sheet, the save dialog answering `pdf`; true when the progress dialog opened.
    // `a_l_ouverture` gets the files of the user data directory as the dialog opens.
    bool faire_fiche(MiseEnPageSequenceEleve &onglet, const QString &pdf, Dialogues::Scenario &scenario,
        QStringList *a_l_ouverture = nullptr)
    {
        bool ouvert = false;
        // The opening of the progress dialog is a replaceable function. For the length of one
        // click it is swapped for one that records the document, so nothing is rendered and the
        // test can inspect what would have been.
        MiseEnPageSequenceEleve::ouvrir_avancement = [&ouvert, a_l_ouverture, this](
                                                         const Document_A_Rendre &document) {
            ouvert = true;
            html_remis = document.html;
            if (a_l_ouverture)
                *a_l_ouverture
                    = sans_dossiers_retenus(QDir(env->rep_tavo()).entryList(QDir::Files, QDir::Name));
        };
        // Queued before the click, because the save dialog asks for its answer while the click is
        // being handled. An empty path plays a cancelled dialog.
        scenario.repondre(pdf);
        enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->click();
        // Put back before returning: the recording function refers to the local `ouvert`, which is
        // gone once this method ends. From here on an opening is a failure again.
        MiseEnPageSequenceEleve::ouvrir_avancement
            = [](const Document_A_Rendre &) { QFAIL("progress dialog opened"); };
        return ouvert;
    }

private slots:
    void initTestCase()
    {
        // By default an opening fails the test, so a sheet made when none is expected cannot go
        // unnoticed. faire_fiche() lifts this for a single click.
        MiseEnPageSequenceEleve::ouvrir_avancement
            = [](const Document_A_Rendre &) { QFAIL("progress dialog opened"); };
    }

    // A new tab: the start-up boxes, the layout defaults, three placeholder rows, no sheet yet,
    // and the temporary images of an earlier run gone (other files of the folder stay).
    void construction()
    {
        // The files must exist before the tab is built, since it is the constructor that cleans
        // up. Both prefixes are covered, the tab's own and the one without "eleve"; the third file
        // shares the extension but not the prefix.
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("image_tempo_0000001.jpg")), "x"));
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("image_tempo_eleve_0000004.jpg")), "x"));
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("autre.jpg")), "x"));
        MiseEnPageSequenceEleve onglet;
        QCOMPARE(QDir(env->rep_tavo()).entryList(QDir::Files), QStringList { QStringLiteral("autre.jpg") });

        for (int n = 1; n <= MiseEnPageSequenceEleve::nombre_de_cases; ++n) {
            QCheckBox *c = case_eleve(onglet, n);
            // Finding the box again by its object name shows that no other box carries that name.
            QCOMPARE(onglet.findChild<QCheckBox *>(c->objectName()), c);
            // Boxes 1 to 6, 15 to 18, 21 and 22 start checked, twelve in all.
            // reglages_par_defaut() expects the same set from the button.
            QCOMPARE(c->isChecked(), (n <= 6) || (n >= 15 && n <= 18) || n >= 21);
        }
        QCOMPARE(case_eleve(onglet, 22)->text(), QStringLiteral("** Garder les entêtes **"));
        const QList<QPair<QString, int>> spins = { { QStringLiteral("spin_marge_gauche"), 10 },
            { QStringLiteral("spin_marge_droite"), 10 }, { QStringLiteral("spin_marge_haute"), 10 },
            { QStringLiteral("spin_marge_basse"), 10 }, { QStringLiteral("spin_police_generale"), 8 },
            { QStringLiteral("spin_police_secondaire"), 1 } };
        for (const auto &[nom, valeur] : spins) {
            auto *s = onglet.findChild<QSpinBox *>(nom);
            QVERIFY2(s, qPrintable(nom));
            QCOMPARE(s->value(), valeur);
        }
        // These three rows stand in until a sequence is loaded; a load replaces them with one row
        // for each artwork, or with none.
        QCOMPARE(spins_visibles(onglet).size(), 3);
        QCOMPARE(enfant<QScrollArea>(onglet, QStringLiteral("zone_vignettes"))->height(), 140);
        // No sheet can be made before a record is loaded, and the failed loads tested further down
        // must bring the button back to this state.
        QVERIFY(!enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        QVERIFY(onglet.findChild<QTextEdit *>(QStringLiteral("texte_console"))->isReadOnly());
    }

    // A load writes its framed lines to the log and one paragraph to the console; a second load
    // adds its own paragraph under the first.
    void journal_et_console_du_chargement()
    {
        MiseEnPageSequenceEleve onglet;
        const QString chemin = maison(QStringLiteral("sequence.tvsq"));
        QVERIFY(ecrire_sequence(enregistrement_eleve(), chemin));
        Dialogues::Scenario scenario;
        charger(onglet, chemin, scenario);
        QVERIFY(enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        // Kept apart because the second load is checked against it: the first paragraph must still
        // be there, unchanged, at the top.
        const QString bloc = "============================\nChemin du fichier chargé\n"
                             "============================\n\n"_t
            + chemin + QLatin1Char('\n');
        QCOMPARE(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->toPlainText(), bloc);
        // The whole log is compared, so an extra line would fail. No save folder is set here,
        // hence the note about falling back on the home folder before the line that names the
        // file.
        QCOMPARE(contenu_texte(journal()),
            " \nLe répertoire par défaut de sauvegarde n'a pas été modifié par l'utilisateur\n"
            "dans la configuration ; le chemin "_t
                + QDir::homePath() + " est utilisé à la place.\n \nFichier chargé : "_t + chemin + "\n \n"_t);

        // Another file name, so that the two paragraphs can be told apart.
        const QString second = maison(QStringLiteral("seconde.tvsq"));
        QVERIFY(ecrire_sequence(enregistrement_eleve(), second));
        charger(onglet, second, scenario);
        // The second paragraph begins with a line break of its own, which leaves an empty line
        // between the two.
        QCOMPARE(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->toPlainText(),
            bloc
                + "\n============================\nChemin du fichier chargé\n"
                  "============================\n\n"_t
                + second + QLatin1Char('\n'));
    }

    // The sheet's log lines: the save folder's note framed by blanks, then one line and a blank
    // for each page image removed.
    void journal_de_la_fiche()
    {
        MiseEnPageSequenceEleve onglet;
        charger_enregistrement(onglet, enregistrement_eleve());
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("pdf_png_tavo_final.png")), "ancien"));
        // The load has already written to the log. Remembering its length lets mid() keep what
        // making the sheet adds.
        const QString avant = contenu_texte(journal());
        Dialogues::Scenario scenario;
        QVERIFY(faire_fiche(onglet, maison(QStringLiteral("fiche.pdf")), scenario));
        // The leftover page image was put there before the click, and its removal accounts for the
        // last line and the blank after it.
        QCOMPARE(contenu_texte(journal()).mid(avant.size()),
            " \nLe répertoire par défaut de sauvegarde n'a pas été modifié par l'utilisateur\n"
            "dans la configuration ; le chemin "_t
                + QDir::homePath()
                + " est utilisé à la place.\n \nLe fichier temporaire contient déjà des fiches (prof, élève "
                  "ou "
                  "évaluation) ; le fichier pdf_png_tavo_final.png est éliminé\n \n"_t);
    }

    // Images that can no longer be measured: a list computed since the load stays and is used;
    // without one, the sheet gets no artworks.
    void vignettes_impossibles_data()
    {
        QTest::addColumn<bool>("deja_calculee");
        QTest::newRow("list computed before") << true;
        QTest::newRow("no list yet") << false;
    }
    void vignettes_impossibles()
    {
        QFETCH(bool, deja_calculee);
        MiseEnPageSequenceEleve onglet;
        charger_enregistrement(
            onglet, enregistrement_eleve({ jpeg_de_taille(400, 300), jpeg_de_taille(300, 300) }));
        // Changing a width computes the list of artworks. In the other data row this step is left
        // out, so no list exists when the image disappears.
        if (deja_calculee)
            spin_vignette(onglet, 1)->setValue(200);
        // The tab measures its temporary copies, so removing the second one makes the next
        // computation fail as a whole.
        QVERIFY(QFile::remove(tavo(QStringLiteral("image_tempo_eleve_0000002.jpg"))));
        // Triggers that computation. In neither case may it change what was there: a list computed
        // before stays, and a missing one stays missing.
        spin_vignette(onglet, 2)->setValue(100);
        QCOMPARE(onglet.vignettes_calculees().has_value(), deja_calculee);

        const Html_fiche_eleve::Parametres p = onglet.parametres_fiche();
        if (deja_calculee) {
            QCOMPARE(p.nbre_ref_art, 2);
            // 200 x 300 / 400 = 150: the first artwork has the width set before the file was
            // removed.
            QCOMPARE(taille(p.l_ref_art.at(0)), QSize(200, 150));
            // Still 190, the width of a new row, and not the 100 just entered, since the
            // computation with 100 failed.
            QCOMPARE(taille(p.l_ref_art.at(1)), QSize(190, 190));
        } else {
            // The sheet is still possible without a list, but with no artwork: the count and the
            // list must both be empty.
            QCOMPARE(p.nbre_ref_art, 0);
            QVERIFY(p.l_ref_art.isEmpty());
        }
    }

    // An options file that cannot be written: logged, a warning, and nothing removed or opened.
    void options_non_ecrites()
    {
        MiseEnPageSequenceEleve onglet;
        charger_enregistrement(onglet, enregistrement_eleve());
        // A folder in the way of the file in both places.
        QVERIFY(QDir().mkpath(tavo(QStringLiteral("data_options_pdf_fich_eleve_tavo_.txt"))));
        // A file cannot be opened for writing where a folder has its name. Both places have to be
        // blocked, the user data directory and the working directory, and the names differ by the
        // final underscore.
        QVERIFY(QDir().mkpath(env->travail() + QStringLiteral("/data_options_pdf_fich_eleve_tavo.txt")));
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("pdf_png_tavo_final.png")), "ancien"));
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("data_options_pdf_fich_prof_tavo_.txt")), "ancien"));
        Dialogues::Scenario scenario;
        QVERIFY(!faire_fiche(onglet, maison(QStringLiteral("fiche.pdf")), scenario));
        // The save dialog, then the warning.
        QCOMPARE(scenario.appels.size(), 2);
        QCOMPARE(int(scenario.appels.at(1).genre), int(Dialogues::Scenario::Genre::Avertissement));
        QCOMPARE(scenario.appels.at(1).titre, QStringLiteral("Message"));
        QVERIFY(
            contenu_texte(journal()).contains("Les options de la fiche élève n'ont pas pu être écrites."_t));
        // Old page images and the other sheets' options are removed once the new options are
        // written. As writing failed, the files of the former document must still be there.
        QVERIFY(QFile::exists(tavo(QStringLiteral("pdf_png_tavo_final.png"))));
        QVERIFY(QFile::exists(tavo(QStringLiteral("data_options_pdf_fich_prof_tavo_.txt"))));
    }

    // Twelve stored images: twelve temporary images of the tab's own names, twelve rows, the
    // sheet's artworks pointing at them; the editor's working copies are left as they were.
    void chargement_de_douze_images()
    {
        MiseEnPageSequenceEleve onglet;
        // Written after the tab is built, because its constructor removes files with this prefix,
        // as construction() checks. What is tested here is that a load leaves the file alone.
        const QString copie_editeur = tavo(QStringLiteral("image_tempo_0000001.jpg"));
        QVERIFY(ecrire_fichier(copie_editeur, "copie de travail de l'éditeur"));
        QList<QByteArray> images;
        // Widths run from 200 to 310, all different, so an image stored under the wrong number
        // would show in its size.
        for (int i = 0; i < 12; ++i)
            images << jpeg_de_taille(200 + 10 * i, 100);
        charger_enregistrement(onglet, enregistrement_eleve(images));

        QCOMPARE(contenu_octets(copie_editeur), QByteArray("copie de travail de l'éditeur"));
        const QList<Html_outils::Oeuvre_Imprimee> oeuvres = onglet.parametres_fiche().l_ref_art;
        QCOMPARE(oeuvres.size(), 12);
        for (int i = 0; i < 12; ++i) {
            // The rank is padded with zeros to seven digits: the first image is
            // image_tempo_eleve_0000001.jpg and the last ends in 0000012.
            const QString nom
                = QStringLiteral("image_tempo_eleve_%1.jpg").arg(i + 1, 7, 10, QLatin1Char('0'));
            QCOMPARE(oeuvres.at(i).chemin, QDir::toNativeSeparators(tavo(nom)));
            // The reader takes the format from the content of the file, so a .jpg name on other
            // data would not pass.
            QImageReader lecteur(tavo(nom));
            QCOMPARE(lecteur.format(), QByteArray("jpeg"));
            QCOMPARE(lecteur.size(), QSize(200 + 10 * i, 100));
        }
        const QList<QSpinBox *> rangs = spins_visibles(onglet);
        QCOMPARE(rangs.size(), 12);
        // Each new row starts at a width of 190 and accepts up to 700.
        for (QSpinBox *s : rangs) {
            QCOMPARE(s->value(), 190);
            QCOMPARE(s->maximum(), 700);
        }
        QVERIFY(enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        QVERIFY(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))
                    ->toPlainText()
                    .contains(maison(QStringLiteral("sequence.tvsq"))));
        QVERIFY(contenu_texte(journal()).contains(
            "Fichier chargé : "_t + maison(QStringLiteral("sequence.tvsq"))));
    }

    // A stored PNG with transparent parts becomes a JPEG whose transparent parts are white.
    void image_transparente()
    {
        // The left half is opaque blue and the right half stays transparent.
        QImage png(100, 50, QImage::Format_ARGB32);
        png.fill(Qt::transparent);
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 50; ++y)
                png.setPixelColor(x, y, QColor(0, 0, 200));
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        QVERIFY(png.save(&tampon, "PNG"));
        MiseEnPageSequenceEleve onglet;
        charger_enregistrement(onglet, enregistrement_eleve({ octets }));
        const QImage jpeg(tavo(QStringLiteral("image_tempo_eleve_0000001.jpg")));
        QCOMPARE(jpeg.size(), QSize(100, 50));
        // JPEG has no transparency, and Qt's transparent colour is black with zero opacity, so
        // dropping the alpha would give black here. Both points are 30 pixels from the edge
        // between the halves, away from the blur of compression.
        QVERIFY(pixels_proches(jpeg.pixelColor(80, 25), Qt::white));
        QVERIFY(pixels_proches(jpeg.pixelColor(20, 25), QColor(0, 0, 200)));
    }

    // A sequence without artworks is a normal load: the placeholder rows go, no row replaces them,
    // and the sheet can still be made.
    void chargement_sans_oeuvres()
    {
        MiseEnPageSequenceEleve onglet;
        charger_enregistrement(onglet, enregistrement_eleve());
        QCOMPARE(spins_visibles(onglet).size(), 0);
        QVERIFY(enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        QCOMPARE(onglet.parametres_fiche().nbre_ref_art, 0);
    }

    // The height is width x image height / image width with the fraction dropped: 190 x 300 / 400
    // = 142.5 gives 142, 190 x 400 / 300 gives 253, and 200 x 1 / 3 = 66.7 gives 66 where rounding
    // would give 67.
    void taille_des_vignettes_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::newRow("400 x 300 at 190") << QSize(400, 300) << 190 << 142;
        QTest::newRow("portrait") << QSize(300, 400) << 190 << 253;
        QTest::newRow("square") << QSize(640, 640) << 50 << 50;
        QTest::newRow("cut, not rounded") << QSize(3, 1) << 200 << 66;
    }
    void taille_des_vignettes()
    {
        QFETCH(QSize, image);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        // Two functions resize, one from a size and the other from an image. They must agree, or
        // the artwork would change shape depending on which one was used.
        QCOMPARE(Copies_De_Travail::redim_img(image, largeur), std::optional<QSize>(QSize(largeur, hauteur)));
        QCOMPARE(MiseEnPageSequenceEleve::redim_img(QImage(image, QImage::Format_RGB32), largeur),
            std::optional<QSize>(QSize(largeur, hauteur)));
    }

    // A width changed on one row recomputes every artwork; a second load gives new rows at 190.
    void largeurs_modifiees_puis_second_chargement()
    {
        MiseEnPageSequenceEleve onglet;
        charger_enregistrement(
            onglet, enregistrement_eleve({ jpeg_de_taille(400, 300), jpeg_de_taille(300, 400) }));
        // A load does not compute the list; it exists from the first change of a width.
        QVERIFY(!onglet.vignettes_calculees());
        spin_vignette(onglet, 1)->setValue(200);
        QVERIFY(onglet.vignettes_calculees());
        const QList<Html_outils::Oeuvre_Imprimee> liste = *onglet.vignettes_calculees();
        QCOMPARE(liste.size(), 2);
        QCOMPARE(taille(liste.at(0)), QSize(200, 150));
        // The second row was not touched, yet its artwork is in the list, at the starting width:
        // 190 x 400 / 300 = 253.
        QCOMPARE(taille(liste.at(1)), QSize(190, 253));
        QCOMPARE(liste.at(1).commentaire, QStringLiteral("OEUVRE_2"));
        // Moves the second row away from 190, so that finding 190 after the next load proves the
        // rows are new.
        spin_vignette(onglet, 2)->setValue(300);

        charger_enregistrement(onglet,
            enregistrement_eleve(
                { jpeg_de_taille(400, 300), jpeg_de_taille(400, 300), jpeg_de_taille(400, 300) }));
        // The list belonged to the former record. If it survived the load, the next sheet would
        // print two artworks of the old sequence in place of three.
        QVERIFY(!onglet.vignettes_calculees());
        const QList<QSpinBox *> rangs = spins_visibles(onglet);
        QCOMPARE(rangs.size(), 3);
        for (QSpinBox *s : rangs)
            QCOMPARE(s->value(), 190);
        const Html_fiche_eleve::Parametres p = onglet.parametres_fiche();
        QCOMPARE(p.nbre_ref_art, 3);
        // With no computed list and all images readable, the sizes come from the rows as they
        // stand: 190 x 300 / 400, cut to 142.
        QCOMPARE(taille(p.l_ref_art.at(2)), QSize(190, 142));
    }

    // The default-settings button restores the twelve start-up marks and leaves the numbers.
    void reglages_par_defaut()
    {
        MiseEnPageSequenceEleve onglet;
        // Each box is turned to the opposite of its start-up state, so the button has to check
        // twelve of them and clear the other ten. A box it forgot would show.
        for (QCheckBox *c : cases_eleve(onglet))
            c->setChecked(!c->isChecked());
        // Values other than the start-up ones, which the button must not reset; the same goes for
        // the secondary font and the placeholder row below.
        enfant<QSpinBox>(onglet, QStringLiteral("spin_marge_gauche"))->setValue(17);
        enfant<QSpinBox>(onglet, QStringLiteral("spin_police_secondaire"))->setValue(3);
        spin_attente(onglet, 1)->setValue(250);
        auto *bouton = onglet.findChild<QPushButton *>(QStringLiteral("bout_reglages_par_defaut"));
        QCOMPARE(sans_lettre(bouton->text()), "Revenir aux réglages par défaut (arts plastiques)"_t);
        bouton->click();
        const QList<int> cochees = { 1, 2, 3, 4, 5, 6, 15, 16, 17, 18, 21, 22 };
        for (int n = 1; n <= MiseEnPageSequenceEleve::nombre_de_cases; ++n)
            QCOMPARE(case_eleve(onglet, n)->isChecked(), cochees.contains(n));
        QCOMPARE(enfant<QSpinBox>(onglet, QStringLiteral("spin_marge_gauche"))->value(), 17);
        // Read from the sheet's values as well, so the kept margin is the one that would be
        // printed.
        QCOMPARE(onglet.parametres_fiche().marge_gauche, 17);
        QCOMPARE(enfant<QSpinBox>(onglet, QStringLiteral("spin_police_secondaire"))->value(), 3);
        QCOMPARE(spin_attente(onglet, 1)->value(), 250);
    }

    // Each section box decides whether its section reaches the sheet.
    void effet_des_cases_data()
    {
        // Each mark must occur in its own section and nowhere else on the sheet, otherwise it
        // would still be found with the box cleared. Most are values of the record; for boxes 21
        // and 22 the mark is a label printed by the sheet.
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("marque");
        const QList<QPair<int, QString>> cas = { { 1, "Classe : 5ème"_t }, { 2, QStringLiteral("3 séances") },
            { 3, QStringLiteral("<b>3</b>") }, { 4, "« Le cercle »"_t }, { 5, "« Tout rond »"_t },
            { 6, QStringLiteral("DEMANDE_TXT") }, { 7, QStringLiteral("NOTIONS_TXT") },
            { 8, QStringLiteral("CONSIGNES_TXT") }, { 9, QStringLiteral("CONTRAINTES_TXT") },
            { 10, QStringLiteral("ENTREE_TXT") }, { 11, QStringLiteral("QUESTIONNEMENT_TXT") },
            { 12, QStringLiteral("APPRENDRE_TXT") }, { 13, QStringLiteral("CHAMP_TXT") },
            { 14, QStringLiteral("QENS_TXT") }, { 15, QStringLiteral("VOCAB_TXT") },
            { 16, QStringLiteral("QUESTION_TXT") }, { 17, QStringLiteral("image_tempo_eleve_0000001.jpg") },
            { 18, QStringLiteral("EVAL_TXT") }, { 19, QStringLiteral("OBSERVATIONS_TXT") },
            { 20, QStringLiteral("PROLONGEMENTS_TXT") }, { 21, "Prénom :"_t },
            { 22, QStringLiteral("Demande :") } };
        for (const auto &[numero, marque] : cas)
            QTest::addRow("box %d", numero) << numero << marque;
    }
    void effet_des_cases()
    {
        QFETCH(int, numero);
        QFETCH(QString, marque);
        MiseEnPageSequenceEleve onglet;
        charger_enregistrement(onglet, enregistrement_eleve({ jpeg_de_taille(400, 300) }));
        // Several boxes start cleared. Checking them all first gives a sheet with all the
        // sections, and clearing one then changes a single thing.
        for (QCheckBox *c : cases_eleve(onglet))
            c->setChecked(true);
        const QString avec = Html_fiche_eleve::construire(onglet.parametres_fiche());
        // Shows that the mark can be found at all. Without this, a misspelt mark would pass the
        // second check whatever the box did.
        QVERIFY2(avec.contains(marque), qPrintable(avec));
        case_eleve(onglet, numero)->setChecked(false);
        const QString sans = Html_fiche_eleve::construire(onglet.parametres_fiche());
        QVERIFY2(!sans.contains(marque), qPrintable(sans));
    }

    // The title (and the prompt) between guillemets with a blank inside each mark, whatever
    // quotes the teacher typed; an empty title leaves its block out.
    void guillemets_du_titre_data()
    {
        // The typed quotes are replaced, not wrapped: a title already in guillemets does not get a
        // second pair, and an empty title stays empty instead of becoming an empty pair of marks.
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("plain") << QStringLiteral("Le cercle") << "« Le cercle »"_t;
        QTest::newRow("double quotes") << QStringLiteral("\"Le cercle\"") << "« Le cercle »"_t;
        QTest::newRow("single quotes") << QStringLiteral("'Le cercle'") << "« Le cercle »"_t;
        QTest::newRow("guillemets") << "«Le cercle»"_t
                                    << "« Le cercle »"_t;
        QTest::newRow("empty") << QString() << QString();
    }
    void guillemets_du_titre()
    {
        QFETCH(QString, titre);
        QFETCH(QString, attendu);
        // Checked first on the function alone, then through a loaded record, to show that the tab
        // applies it to the title it hands over.
        QCOMPARE(MiseEnPageSequenceEleve::quote_specifique(titre), attendu);
        MiseEnPageSequenceEleve onglet;
        QVariantList e = enregistrement_eleve();
        e[Enregistrement::progression] = titre;
        e[Enregistrement::sequence] = QString();
        charger_enregistrement(onglet, e);
        const Html_fiche_eleve::Parametres p = onglet.parametres_fiche();
        QCOMPARE(p.titre_prog, attendu);
        // The block's heading is on the sheet exactly when there is a title.
        QCOMPARE(Html_fiche_eleve::construire(p).contains("Titre de la progression :"_t), !attendu.isEmpty());
    }

    // Making the sheet: the HTML, the options file with the margins in their order, the old
    // page images and the other sheets' options files gone, then the progress dialog.
    void fiche_et_fichier_d_options()
    {
        MiseEnPageSequenceEleve onglet;
        charger_enregistrement(onglet, enregistrement_eleve());
        // Four different margins, so that their order in the options file can be read: in the
        // comparison below 15 is the top, 12 the left, 8 the right and 20 the bottom.
        enfant<QSpinBox>(onglet, QStringLiteral("spin_marge_gauche"))->setValue(12);
        enfant<QSpinBox>(onglet, QStringLiteral("spin_marge_haute"))->setValue(15);
        enfant<QSpinBox>(onglet, QStringLiteral("spin_marge_droite"))->setValue(8);
        enfant<QSpinBox>(onglet, QStringLiteral("spin_marge_basse"))->setValue(20);
        // Leftovers of an earlier document: a numbered page image, a final one, and the options of
        // the two other kinds of sheet.
        for (const QString &nom :
            { QStringLiteral("pdf_png_tavo_000001.png"), QStringLiteral("pdf_png_tavo_final.png"),
                QStringLiteral("data_options_pdf_fich_prof_tavo_.txt"),
                QStringLiteral("data_options_pdf_feuille_eval_tavo_.txt") })
            QVERIFY(ecrire_fichier(tavo(nom), "ancien"));

        Dialogues::Scenario scenario;
        QStringList a_l_ouverture;
        // The name is given without its extension; the options file must hold it as fiche.pdf.
        QVERIFY(faire_fiche(onglet, maison(QStringLiteral("fiche")), scenario, &a_l_ouverture));
        // Everything is ready before the progress dialog opens.
        QCOMPARE(a_l_ouverture,
            (QStringList { QStringLiteral("data_imprime_log_tavo.log"),
                QStringLiteral("data_options_pdf_fich_eleve_tavo_.txt") }));
        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(scenario.appels.first().titre, "Enregistrer la fiche élève"_t);
        QCOMPARE(scenario.appels.first().filtre, "Fiche élève (.pdf) (*.pdf)"_t);
        QCOMPARE(scenario.appels.first().dossier, QDir::homePath());

        // One value to a line: the path, the class, the title, the number of the sequence, then
        // the four margins. No line break follows the last one.
        QCOMPARE(contenu_texte(tavo(QStringLiteral("data_options_pdf_fich_eleve_tavo_.txt"))),
            maison(QStringLiteral("fiche.pdf")) + "\n5\n« Le cercle »\n3\n15\n12\n8\n20"_t);
        // The HTML has a narrow no-break space, U+202F, inside the guillemets, so a line cannot
        // break between a mark and the text.
        QVERIFY(html_remis.contains("«\u202FTout rond\u202F»"_t));
        QCOMPARE(
            QDir(env->rep_tavo())
                .entryList({ QStringLiteral("pdf_png_tavo*"), QStringLiteral("data_options*") }, QDir::Files),
            QStringList { QStringLiteral("data_options_pdf_fich_eleve_tavo_.txt") });
        const QString log = contenu_texte(journal());
        QVERIFY(log.contains("le fichier pdf_png_tavo_final.png est éliminé"_t));
        QVERIFY(log.contains("Le répertoire par défaut de sauvegarde n'a pas été modifié"_t));
    }

    // The save dialog starts in the folder kept in the settings, the open dialog too.
    void dossiers_de_depart()
    {
        // Two different folders, so a dialog that started from the other one's setting would be
        // caught. They are stored before the tab is built.
        QVERIFY(Reglages::ecrire(Reglages::chem_charg_rep_seq_prof, env->base()));
        QVERIFY(Reglages::ecrire(Reglages::chem_sauv_rep_fiche_elev, env->travail()));
        MiseEnPageSequenceEleve onglet;
        const QString chemin = maison(QStringLiteral("s.tvsq"));
        QVERIFY(ecrire_sequence(enregistrement_eleve(), chemin));
        Dialogues::Scenario scenario;
        charger(onglet, chemin, scenario);
        QVERIFY(faire_fiche(onglet, maison(QStringLiteral("f.pdf")), scenario));
        QCOMPARE(scenario.appels.size(), 2);
        QCOMPARE(scenario.appels.at(0).titre, QStringLiteral("Ouvrir un fichier de préparation prof"));
        QCOMPARE(scenario.appels.at(0).filtre, "Fichier préparation prof (.tvsq) (*.tvsq)"_t);
        QCOMPARE(scenario.appels.at(0).depart, env->base());
        QCOMPARE(scenario.appels.at(1).dossier, env->travail());
        // The note about the default folder belongs to the case where no save folder is set; here
        // one is.
        QVERIFY(!contenu_texte(journal()).contains(QStringLiteral("n'a pas été modifié")));
    }

    // A class level never chosen (integer 0) with its box checked: no class cell, an empty class
    // line in the options file.
    void niveau_de_classe_absent()
    {
        MiseEnPageSequenceEleve onglet;
        QVariantList e = enregistrement_eleve();
        e[Enregistrement::classe] = qint64(0);
        charger_enregistrement(onglet, e);
        // The box is checked, so a missing class cell comes from the value and not from the box.
        QVERIFY(case_eleve(onglet, 1)->isChecked());
        Dialogues::Scenario scenario;
        QVERIFY(faire_fiche(onglet, maison(QStringLiteral("fiche.pdf")), scenario));
        // The label is searched for with the narrow no-break space that the sheet puts before a
        // colon; with an ordinary blank it would not be found even if it were there.
        QVERIFY(!html_remis.contains(QStringLiteral("Classe\u202F:")));
        // The class is the second line of the options. It is left empty rather than dropped, so
        // the title and the lines after it keep their place.
        QCOMPARE(contenu_texte(tavo(QStringLiteral("data_options_pdf_fich_eleve_tavo_.txt")))
                     .split(QLatin1Char('\n'))
                     .at(1),
            QString());
    }

    // A cancelled save dialog ends the operation: nothing written, nothing removed.
    void enregistrement_annule()
    {
        MiseEnPageSequenceEleve onglet;
        charger_enregistrement(onglet, enregistrement_eleve());
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("pdf_png_tavo_final.png")), "ancien"));
        Dialogues::Scenario scenario;
        // An empty answer is how the scenario plays the cancel.
        QVERIFY(!faire_fiche(onglet, QString(), scenario));
        QCOMPARE(sans_dossiers_retenus(
                     QDir(env->rep_tavo()).entryList({ QStringLiteral("data_*.txt") }, QDir::Files)),
            QStringList());
        // The working directory is the other place where options may be written, so it has to be
        // empty too.
        QCOMPARE(QDir(env->travail()).entryList(QDir::Files), QStringList());
        QVERIFY(QFile::exists(tavo(QStringLiteral("pdf_png_tavo_final.png"))));
    }

    // Values the sheet cannot use: the file opens, then making the sheet gives a warning saying
    // why, no options file, no rendering.
    void fiche_refusee_data()
    {
        QTest::addColumn<int>("rang");
        QTest::addColumn<QVariant>("valeur");
        QTest::addColumn<QString>("raison");
        // The row has two elements, and the reason quotes that count in brackets.
        QTest::newRow("evaluation row too short")
            << int(Enregistrement::liste_evaluation)
            << QVariant(QVariantList {
                   QVariant(QVariantList { QStringLiteral("[E1]"), QStringLiteral("court") }) })
            << "Évaluation : une ligne n'a pas le nombre d'éléments attendu (2)."_t;
        QTest::newRow("duration as a number")
            << int(Enregistrement::duree) << QVariant(qint64(3)) << "Durée : un texte est attendu."_t;
        // The number of answer lines is the third element of a question; "trois" is a text that
        // cannot be read as an integer.
        QTest::newRow("answer lines no number")
            << int(Enregistrement::liste_questions_pos_elev)
            << QVariant(QVariantList { QVariant(QVariantList { QStringLiteral("1) Q"),
                   QStringLiteral("Réponse directement en dessous de la question"),
                   QStringLiteral("trois") }) })
            << "Question posée aux élèves : un nombre entier est attendu."_t;
    }
    void fiche_refusee()
    {
        QFETCH(int, rang);
        QFETCH(QVariant, valeur);
        QFETCH(QString, raison);
        MiseEnPageSequenceEleve onglet;
        QVariantList e = enregistrement_eleve();
        e[rang] = valeur;
        // This helper checks that the load succeeds with the sheet button enabled. The value is
        // therefore judged when the sheet is made, not when the file is opened.
        charger_enregistrement(onglet, e);
        // The former document's files stay while no new one is on its way.
        const QStringList anciens = { QStringLiteral("data_options_pdf_feuille_eval_tavo_.txt"),
            QStringLiteral("pdf_png_tavo_final.png") };
        // fiche_et_fichier_d_options() expects files of these names to be removed. Here no sheet
        // is produced, so the same files have to stay.
        for (const QString &nom : anciens)
            QVERIFY(ecrire_fichier(tavo(nom), "ancien"));
        Dialogues::Scenario scenario;
        QVERIFY(!faire_fiche(onglet, maison(QStringLiteral("fiche.pdf")), scenario));
        QCOMPARE(scenario.appels.size(), 2);
        QCOMPARE(int(scenario.appels.at(1).genre), int(Dialogues::Scenario::Genre::Avertissement));
        // The listing must equal the two former files exactly, so a pupils' options file written
        // before the refusal would appear as a third entry.
        QCOMPARE(
            sans_dossiers_retenus(
                QDir(env->rep_tavo())
                    .entryList({ QStringLiteral("data_*.txt"), QStringLiteral("pdf_png*") }, QDir::Files)),
            anciens);
        QVERIFY(contenu_texte(journal()).contains("La fiche élève n'a pas pu être préparée : "_t + raison));
        // The warning is shown as rich text, so the reason is expected in its HTML-escaped form,
        // whereas the log above has it plain.
        QVERIFY2(scenario.appels.at(1).texte.contains(raison.toHtmlEscaped()),
            qPrintable(scenario.appels.at(1).texte));
    }

    // Older records hold image paths: once the teacher accepts the pictures, asked once, rows
    // for them, printed from copies of the tab's own; a file that is missing, or pictures
    // declined, stop the load, a missing file with a warning naming the reference and why.
    void chemins_d_images_data()
    {
        QTest::addColumn<bool>("tous_presents");
        QTest::addColumn<bool>("acceptees");
        QTest::newRow("all present") << true << true;
        QTest::newRow("declined") << true << false;
        QTest::newRow("one missing") << false << true;
    }
    void chemins_d_images()
    {
        QFETCH(bool, tous_presents);
        QFETCH(bool, acceptees);
        const QString a = maison(QStringLiteral("a.jpg"));
        const QString b = maison(QStringLiteral("b.jpg"));
        QVERIFY(ecrire_fichier(a, jpeg_de_taille(400, 300)));
        // In the last data row the second file is never created, so its path leads nowhere.
        if (tous_presents)
            QVERIFY(ecrire_fichier(b, jpeg_de_taille(300, 300)));
        QVariantList e = enregistrement_eleve();
        // The second path is relative: from the sequence file's folder.
        e[Enregistrement::liste_ref_artistiques]
            = QVariantList { QVariant(QVariantList { a, QStringLiteral("A"), qint64(0) }),
                  QVariant(QVariantList { QStringLiteral("b.jpg"), QStringLiteral("B"), qint64(1) }) };
        const QString chemin = maison(QStringLiteral("ancienne.tvsq"));
        QVERIFY(ecrire_sequence(e, chemin));

        MiseEnPageSequenceEleve onglet;
        Dialogues::Scenario scenario;
        // Both answers are queued before the click, in the order the dialogs open: the path for
        // the open dialog, then the teacher's reply about the pictures.
        scenario.repondre(chemin);
        scenario.repondre(acceptees ? QMessageBox::Yes : QMessageBox::No);
        enfant<QPushButton>(onglet, QStringLiteral("bout_ouvrir_seq_prof"))->click();
        QCOMPARE(scenario.appels.size(), 2);
        if (tous_presents) {
            const Dialogues::Scenario::Appel &question = scenario.appels.at(1);
            QCOMPARE(int(question.genre), int(Dialogues::Scenario::Genre::Question));
            // The question lists complete paths. The second was stored as b.jpg alone, so seeing
            // it in full shows that it was resolved from the folder of the sequence file.
            QVERIFY2(question.texte.contains("- Référence artistique 1 : "_t + a)
                    && question.texte.contains("- Référence artistique 2 : "_t + b),
                qPrintable(question.texte));
            QCOMPARE(enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled(),
                acceptees);
            if (!acceptees) {
                // Declining stops the load: no rows are left, not even the placeholders, and the
                // button stays disabled.
                QCOMPARE(spins_visibles(onglet).size(), 0);
                return;
            }
            QCOMPARE(spins_visibles(onglet).size(), 2);
            const Html_fiche_eleve::Parametres p = onglet.parametres_fiche();
            QCOMPARE(p.nbre_ref_art, 2);
            // The sheet points to the tab's own copy and not to a.jpg, so the original can change
            // or move without affecting the print.
            QCOMPARE(p.l_ref_art.at(0).chemin, tavo(QStringLiteral("image_tempo_eleve_0000001.jpg")));
            // A square image of 300 x 300 keeps its shape at the starting width.
            QCOMPARE(taille(p.l_ref_art.at(1)), QSize(190, 190));
            return;
        }
        // The warning comes straight after the open dialog: with a file missing, the teacher is
        // not asked about the pictures at all.
        const Dialogues::Scenario::Appel &avertissement = scenario.appels.at(1);
        QCOMPARE(int(avertissement.genre), int(Dialogues::Scenario::Genre::Avertissement));
        QCOMPARE(avertissement.titre, titre_echec);
        // The whole message is compared. It names reference 2 and its resolved path, and says
        // nothing of the first one, which is usable.
        QCOMPARE(avertissement.texte,
            "<p><b>Le chemin d'au moins une image ne mène pas à une image utilisable !</b></p><p>- Référence "
            "artistique 2 : le fichier "_t
                + b
                + " est introuvable</p>Rechargez (et réeditez) la séquence du professeur correspondante (en "
                  "intégrant correctement les références artistiques)\net revenez vers ce menu ensuite."_t);
        QVERIFY(contenu_texte(journal()).contains(titre_echec + QLatin1Char('\n')));
        // An empty title is how these tests recognise that the tab holds no record.
        QCOMPARE(onglet.parametres_fiche().titre_prog, QString());
        QVERIFY(!enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        QCOMPARE(spins_visibles(onglet).size(), 0);
        QVERIFY(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->toPlainText().isEmpty());
    }

    // A stored image that cannot be decoded: the load says so and leaves no record, even after
    // an earlier good load.
    void image_illisible_data()
    {
        // Three ways to fail at different points: text that is not Base64, Base64 that decodes to
        // bytes of no image, and nothing at all.
        QTest::addColumn<QByteArray>("stockee");
        QTest::newRow("not Base64") << QByteArray("@@ pas du base64 @@");
        QTest::newRow("Base64 of no image") << QByteArray("pas une image").toBase64();
        QTest::newRow("empty") << QByteArray();
    }
    void image_illisible()
    {
        QFETCH(QByteArray, stockee);
        MiseEnPageSequenceEleve onglet;
        // A good load first, so that the empty state checked at the end is the work of the failed
        // load and not simply that of a new tab.
        charger_enregistrement(onglet, enregistrement_eleve({ jpeg_de_taille(400, 300) }));
        QVariantList e = enregistrement_eleve({ jpeg_de_taille(400, 300), jpeg_de_taille(400, 300) });
        // toList() returns a copy, so changing one element takes three steps: take out the list of
        // artworks, then the second artwork, change it, and put each back into the one that holds
        // it.
        QVariantList oeuvres = e.at(Enregistrement::liste_ref_artistiques).toList();
        QVariantList seconde = oeuvres.at(1).toList();
        seconde[0] = stockee;
        oeuvres[1] = seconde;
        e[Enregistrement::liste_ref_artistiques] = oeuvres;
        const QString chemin = maison(QStringLiteral("abimee.tvsq"));
        QVERIFY(ecrire_sequence(e, chemin));

        Dialogues::Scenario scenario;
        charger(onglet, chemin, scenario);
        QCOMPARE(scenario.appels.size(), 2);
        QCOMPARE(int(scenario.appels.at(1).genre), int(Dialogues::Scenario::Genre::Avertissement));
        // The first image is readable, so the warning has to name the second.
        QVERIFY(scenario.appels.at(1).texte.contains(QStringLiteral("référence artistique 2")));
        QCOMPARE(onglet.parametres_fiche().titre_prog, QString());
        QVERIFY(!enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        QCOMPARE(spins_visibles(onglet).size(), 0);
    }

    // A cancelled open dialog or an unreadable file: logged, no record any more; the unreadable
    // file is also named in a warning, the cancel says nothing.
    void fichier_non_charge_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("annule");
        QTest::newRow("cancelled") << QByteArray() << true;
        QTest::newRow("not a sequence") << QByteArray("pas une séquence") << false;
    }
    void fichier_non_charge()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, annule);
        MiseEnPageSequenceEleve onglet;
        // As for an unreadable image, a record is loaded first, so that its disappearance can be
        // seen. A cancel drops it too.
        charger_enregistrement(onglet, enregistrement_eleve({ jpeg_de_taille(400, 300) }));
        const QString chemin = maison(QStringLiteral("autre.tvsq"));
        QVERIFY(ecrire_fichier(chemin, contenu));
        Dialogues::Scenario scenario;
        charger(onglet, annule ? QString() : chemin, scenario);
        // The open dialog is counted in both rows; the unreadable file adds the warning.
        QCOMPARE(scenario.appels.size(), annule ? 1 : 2);
        if (!annule) {
            QCOMPARE(int(scenario.appels.at(1).genre), int(Dialogues::Scenario::Genre::Avertissement));
            QCOMPARE(scenario.appels.at(1).titre, QStringLiteral("Message"));
            QCOMPARE(scenario.appels.at(1).texte,
                "Le fichier "_t + chemin + " ne peut pas être lu comme une séquence du professeur !"_t);
        }
        QCOMPARE(onglet.parametres_fiche().titre_prog, QString());
        QVERIFY(!enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        QCOMPARE(spins_visibles(onglet).size(), 0);
        // The line is written in both rows. After a cancel it has no path, so the line break
        // follows the colon and its blank directly.
        QVERIFY(contenu_texte(journal()).contains(
            "Fichier chargé : "_t + (annule ? QString() : chemin) + QLatin1Char('\n')));
    }
};

// Widgets need the application object created by QTEST_MAIN, and the .moc file has to be included
// because the Q_OBJECT class is declared in this source.
QTEST_MAIN(TestFicheEleve)
#include "tst_fiche_eleve.moc"
