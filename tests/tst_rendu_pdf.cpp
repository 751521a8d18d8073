// The rendering of a sheet: options and command line, the progress dialog and its worker,
// end to end with each installed renderer (wkhtmltopdf, the Qt WebEngine helper) and Poppler.

#include "aide_cas.h"
#include "aide_pdf.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/ecriture_sure.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"
#include "moteur_tavo/rendu/traitement_image_pour_visionnage.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include <poppler-qt5.h>

#include <cerrno>
#include <memory>

// Checks the path a sheet takes from its option values to the finished PDF and the stacked preview
// image. The first tests call the Rendu_Pdf functions directly and compare options, arguments and
// authorised paths; the later ones open the progress dialog, press its start button and read back
// the PDF, the page images and the log. For a full run, `preparer` fills the shared `document` and
// writes the options file, then a dialog is built on that `document`, then `lancer_et_attendre`
// runs it. Tests that change PATH or replace the helper program restore them before their first
// assertion on the result. The metatype declared here lets the kind of sheet be a column of a
// QtTest data table.
Q_DECLARE_METATYPE(Genre_Fiche)

namespace {

// The line that closes the log of a successful run: two characters, 80 equal signs and two more,
// 84 in all. The several-pages test escapes it and expects it as the log's last line, so its
// length has to follow the one the rendering writes.
const QString separateur = QStringLiteral("# ") + QString(80, QLatin1Char('=')) + QStringLiteral(" #");


// A document whose script keeps wkhtmltopdf busy for a minute.
QString html_sans_fin()
{
    // The loop is synchronous, so the page cannot finish loading before 60000 ms have gone by. A
    // test that acts after 800 ms therefore finds the program still at work, and one that sees it
    // end within 3 seconds knows that it was stopped.
    return QStringLiteral("<html><body><p>Texte</p><script>var debut = Date.now(); "
                          "while (Date.now() - debut < 60000) {}</script></body></html>");
}

// Heights (points) of the words in the top and in the bottom margin of the first page.
QPair<double, double> hauteurs_des_mots_en_marge(const QString &chemin, double marge_mm)
{
    // Poppler hands over ownership of the document and of the page, hence the two smart pointers.
    // The page is declared second so that it is destroyed before the document it came from.
    const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(chemin));
    // A file that cannot be loaded gives a null document, then a null page, and the function
    // returns { 0, 0 }. The caller checks that the first height is above zero before it divides by
    // it.
    const std::unique_ptr<Poppler::Page> page(document ? document->page(0) : nullptr);
    if (!page)
        return { 0, 0 };
    // Millimetres to points: a margin of 10 mm is 10 * 72 / 25.4, about 28.3 points. On an A4 page
    // 842 points high the bottom margin then starts at about 813.7.
    const double marge = marge_mm * 72.0 / 25.4;
    const double hauteur_page = page->pageSizeF().height();
    double haut = 0;
    double bas = 0;
    // Each word is counted when its box lies wholly inside one of the two margins; a word of the
    // body, or one that crosses the limit, counts for neither. The tallest box of each margin is
    // kept, so a comma or a short word does not lower the result.
    for (Poppler::TextBox *mot : page->textList()) {
        const QRectF boite = mot->boundingBox();
        if (boite.bottom() <= marge)
            haut = qMax(haut, boite.height());
        else if (boite.top() >= hauteur_page - marge)
            bas = qMax(bas, boite.height());
        // The list holds plain pointers whose boxes belong to the caller, so each one is freed
        // here once it is measured.
        delete mot;
    }
    return { haut, bas };
}

// The label is looked up by its object name and is null as long as the dialog has not created it.
// Its appearance is the sign of the end for `lancer_et_attendre`, and its absence shows in the
// closing test that nothing was reported, so the name must stay the same in the dialog.
QLabel *message_fin(QWidget &fenetre)
{
    return fenetre.findChild<QLabel *>(QStringLiteral("message_fin"));
}

} // namespace

// QtTest runs each slot once per row of the table filled by the slot of the same name ending in
// _data, or once if there is none. The helpers above the slots are not private slots, so QtTest
// does not take them for tests.
class TestRenduPdf : public Test_Environnement
{
    Q_OBJECT

public:
    TestRenduPdf()
        : Test_Environnement(true)
    { }

private:
    // Page images, the stacked preview and the options files are all looked for in this one
    // directory, which is also the one the renderer is allowed to read whole.
    QString tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }
    QString journal_texte() const { return contenu_texte(journal()); }

    // The document a sheet tab hands to the dialog, prepared as the tab prepares it.
    void preparer(Genre_Fiche genre, const QString &html, const QString &pdf)
    {
        // Starts from a sheet with nothing but its PDF path, so that values of an earlier call do
        // not linger; the switch then fills in what its kind of sheet needs. Margins that are not
        // given are 10 mm, as the options file compared in `preparation_avant_dialogue` shows.
        document = Document_A_Rendre { QString(), html, Rendu_Pdf::Options_Fiche { pdf } };
        switch (genre) {
        case Genre_Fiche::Prof:
            // Class, title and sequence number, which come out in the footer as "5ème  Le portrait
            // SEQ3".
            document.options
                = { pdf, QStringLiteral("5"), QStringLiteral("Le portrait"), QStringLiteral("3") };
            // The teacher's name and the school are the two lines of a setting, not options of the
            // sheet. The header is built from them, so they must be written before the rendering
            // starts: "réalisée par A. Martin, professeur d'arts plastiques au Collège Renoir".
            QVERIFY(
                Reglages::ecrire(Reglages::nom_ens_et_college, QStringLiteral("A. Martin\nCollège Renoir")));
            break;
        case Genre_Fiche::Eleve:
            // No class, title or number here, which leaves the left footer blank. The margins are
            // in the order top, left, right, bottom, so tests that read this sheet's margins must
            // use 12 mm at the top and not 10.
            document.options = { pdf, QString(), QString(), QString(), 12, 15, 15, 12 };
            break;
        case Genre_Fiche::Evaluation:
            // The class is a whole name here, "4e B", and goes into the footer without "ème".
            document.options
                = { pdf, QStringLiteral("4e B"), QStringLiteral("Le portrait"), QStringLiteral("3") };
            break;
        }
        // Does the same work as a sheet tab before its dialog: writes the options file and clears
        // what earlier sheets left. The nullopt says that the HTML was made without failure; a
        // null parent is enough since no dialog is expected.
        QVERIFY(Fenetre_barre_Seq_Prof::preparer(
            nullptr, genre, QStringLiteral("La fiche"), std::nullopt, document));
    }

    // The document of the last `preparer`.
    Document_A_Rendre document;

    // Presses "Lancer le traitement" and waits for the end text.
    QString lancer_et_attendre(Fenetre_barre_Seq_Prof &fenetre)
    {
        // The click starts the worker and returns at once; the result comes later through the
        // event loop, which the next line keeps running.
        fenetre.findChild<QPushButton *>(QStringLiteral("depart"))->click();
        // The macro contains a plain `return;`, which would not compile in a function that returns
        // a QString, hence the lambda around it. On a timeout, after 150 seconds, only the lambda
        // is left; the label is still null and an empty text is returned, which fails the caller's
        // comparison.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(message_fin(fenetre) != nullptr, 150000); }();
        return message_fin(fenetre) ? message_fin(fenetre)->text() : QString();
    }

private slots:

    // --- Options and command line ---

    void options_data()
    {
        // In `valeurs` the order is PDF path, class, title, sequence number, then the margins top,
        // left, right and bottom. Rows with fewer values check what stands in for the missing
        // ones.
        QTest::addColumn<Genre_Fiche>("genre");
        QTest::addColumn<QStringList>("valeurs");
        QTest::addColumn<QString>("pied");
        QTest::addColumn<QString>("entete");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QStringList>("marges");
        // Shared by the pupil's sheet and the evaluation: their header names neither teacher nor
        // school, though the test passes "A" and "B" for every row.
        const QString entete_eleve
            = QStringLiteral("Mise en page de la séquence réalisée en utilisant Tavorel.");
        // The footer is the class with "ème", two blanks, the title, two blanks, then "SEQ" and
        // the number. In the next row a single blank as title sits between the two pairs, which
        // makes the five blanks of "0ème     SEQ ".
        QTest::newRow("prof")
            << Genre_Fiche::Prof
            << QStringList { "/d/f.pdf"_t, "5"_t, "Le portrait"_t, "3"_t, "10"_t, "10"_t, "10"_t, "10"_t }
            << "5ème  Le portrait  SEQ3"
            << "Séquence réalisée par A, professeur d'arts plastiques au B, en utilisant Tavorel."
            << "Portrait"_t << QStringList { "10"_t, "10"_t, "10"_t, "10"_t };
        // A record without texts there: the tab writes "0" and two single blanks.
        QTest::newRow("prof sans textes")
            << Genre_Fiche::Prof
            << QStringList { "/d/f.pdf"_t, "0"_t, " "_t, " "_t, "10"_t, "10"_t, "10"_t, "10"_t }
            << "0ème     SEQ "_t
            << "Séquence réalisée par A, professeur d'arts plastiques au B, en utilisant Tavorel."_t
            << "Portrait"_t << QStringList { "10"_t, "10"_t, "10"_t, "10"_t };
        // With only the path, class, title and number are empty but the fixed words stay: "ème",
        // two blanks, nothing, two blanks, "SEQ". The margins fall back to 10.
        QTest::newRow("prof lignes manquantes")
            << Genre_Fiche::Prof << QStringList { "/d/f.pdf"_t } << "ème    SEQ"_t
            << "Séquence réalisée par A, professeur d'arts plastiques au B, en utilisant Tavorel."_t
            << "Portrait"_t << QStringList { "10"_t, "10"_t, "10"_t, "10"_t };
        // The ordinary blanks inside the French quotes come out as U+202F, the narrow no-break
        // space. The four margins all differ, so a swap of left and right, or of top and bottom,
        // would show.
        QTest::newRow("élève complète")
            << Genre_Fiche::Eleve
            << QStringList { "/d/f.pdf"_t, "5"_t, "« Le portrait »"_t, "3"_t, "12"_t, "15"_t, "16"_t, "13"_t }
            << "5ème  «\u202FLe portrait\u202F»  SEQ3"_t << entete_eleve << "Portrait"
            << QStringList { "12"_t, "15"_t, "16"_t, "13"_t };
        // On a pupil's sheet a missing part takes its fixed word with it and leaves one blank.
        // With none of the three that makes three blanks; with the title alone, in the next row, "
        // Titre " has one for the class and one for the number.
        QTest::newRow("élève sans rubrique")
            << Genre_Fiche::Eleve
            << QStringList { "/d/f.pdf"_t, ""_t, ""_t, ""_t, "12"_t, "15"_t, "15"_t, "12"_t } << "   "_t
            << entete_eleve << "Portrait"_t << QStringList { "12"_t, "15"_t, "15"_t, "12"_t };
        QTest::newRow("élève titre seul")
            << Genre_Fiche::Eleve
            << QStringList { "/d/f.pdf"_t, ""_t, "Titre"_t, ""_t, "10"_t, "10"_t, "10"_t, "10"_t }
            << " Titre "_t << entete_eleve << "Portrait"_t << QStringList { "10"_t, "10"_t, "10"_t, "10"_t };
        // The sole kind of sheet in landscape. Its class is written as given, without "ème", and
        // the row passes no margins, so the expected ones are the default 10.
        QTest::newRow("évaluation") << Genre_Fiche::Evaluation
                                    << QStringList { "/d/f.pdf"_t, "4e B"_t, "Le portrait"_t, "3"_t }
                                    << "4e B  Le portrait  SEQ3"_t << entete_eleve << "Landscape"_t
                                    << QStringList { "10"_t, "10"_t, "10"_t, "10"_t };
        // Unlike the pupil's sheet, the evaluation keeps "SEQ" when there is no number: an empty
        // class, two blanks, an empty title, two blanks, then the word.
        QTest::newRow("évaluation lignes manquantes")
            << Genre_Fiche::Evaluation << QStringList { "/d/f.pdf"_t } << "    SEQ"_t << entete_eleve
            << "Landscape"_t << QStringList { "10"_t, "10"_t, "10"_t, "10"_t };
    }
    void options()
    {
        QFETCH(Genre_Fiche, genre);
        QFETCH(QStringList, valeurs);
        QFETCH(QString, pied);
        QFETCH(QString, entete);
        QFETCH(QString, orientation);
        QFETCH(QStringList, marges);
        // "A" and "B" stand for the teacher and the school, passed in directly so that this test
        // does not depend on the settings file.
        const Rendu_Pdf::Options_Rendu o = Rendu_Pdf::options_depuis_valeurs(
            genre, fiche_de(valeurs), QStringLiteral("A"), QStringLiteral("B"));
        QCOMPARE(o.chemin_pdf, QStringLiteral("/d/f.pdf"));
        QCOMPARE(o.pied_gauche, pied);
        QCOMPARE(o.entete_centre, entete);
        QCOMPARE(o.orientation, orientation);
        // The list is built in the order of the `marges` column (top, left, right, bottom), and
        // the checks on the command line below use the same indexes.
        QCOMPARE((QStringList { o.marge_haut, o.marge_gauche, o.marge_droite, o.marge_bas }), marges);

        const QStringList autorises { QStringLiteral("/maison/.tavo"), QStringLiteral("/img/a.jpg") };
        const QStringList avec = Rendu_Pdf::arguments_wkhtmltopdf(o, true, autorises);
        // Returns the argument that follows an option. The marker "<absent>" keeps an option that
        // is missing, or that ends the list without a value, from passing for one whose value is
        // an empty text.
        const auto suivi_de = [](const QStringList &args, const QString &option) {
            const int i = args.indexOf(option);
            return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QStringLiteral("<absent>");
        };
        QCOMPARE(suivi_de(avec, "--orientation"_t), orientation);
        QCOMPARE(suivi_de(avec, "--footer-left"_t), pied);
        QCOMPARE(suivi_de(avec, "--header-center"_t), entete);
        // "[page]" is a placeholder that wkhtmltopdf itself replaces with the number of each page,
        // so it must reach the program untouched.
        QCOMPARE(suivi_de(avec, "--footer-right"_t), QStringLiteral("[page]"));
        QCOMPARE(suivi_de(avec, "--footer-font-size"_t), QStringLiteral("10"));
        QCOMPARE(suivi_de(avec, "--header-font-size"_t), QStringLiteral("7"));
        QCOMPARE(suivi_de(avec, "--page-size"_t), QStringLiteral("A4"));
        QCOMPARE(suivi_de(avec, "--dpi"_t), QStringLiteral("400"));
        QCOMPARE(suivi_de(avec, "--encoding"_t), QStringLiteral("UTF-8"));
        QCOMPARE(suivi_de(avec, "--margin-top"_t), marges.at(0) + "mm"_t);
        QCOMPARE(suivi_de(avec, "--margin-left"_t), marges.at(1) + "mm"_t);
        QCOMPARE(suivi_de(avec, "--margin-right"_t), marges.at(2) + "mm"_t);
        QCOMPARE(suivi_de(avec, "--margin-bottom"_t), marges.at(3) + "mm"_t);
        QVERIFY(avec.contains("--footer-line"_t));
        // Local files are closed as a whole, then opened one path at a time with --allow. The
        // opposite option must be absent, as it would open the whole disk to the page and make the
        // list of paths pointless.
        QVERIFY(avec.contains("--disable-local-file-access"_t));
        QVERIFY(!avec.contains("--enable-local-file-access"_t));
        // One --allow for each authorised path, and two paths were given.
        QCOMPARE(avec.count("--allow"_t), 2);
        // The input and the output come last, after the options: "-" makes the program read the
        // HTML from its standard input, and the PDF path is the final argument.
        QCOMPARE(avec.mid(avec.size() - 2), (QStringList { "-"_t, "/d/f.pdf"_t }));

        // Without header and footer support the program is not asked for them.
        const QStringList sans = Rendu_Pdf::arguments_wkhtmltopdf(o, false, autorises);
        for (const QString &option :
            { "--footer-left"_t, "--footer-right"_t, "--footer-line"_t, "--header-center"_t })
            QVERIFY2(!sans.contains(option), qPrintable(option));
        // The margins are asked for even without header and footer, because the text stamped
        // afterwards needs that free space on the page.
        QCOMPARE(suivi_de(sans, "--margin-bottom"_t), marges.at(3) + "mm"_t);
    }

    // The whole command line, in its order, with and without the program's own header and footer.
    void ordre_des_arguments_data()
    {
        QTest::addColumn<bool>("entete_par_programme");
        QTest::newRow("wkhtmltopdf avec en-têtes") << true;
        QTest::newRow("en-têtes apposés ensuite") << false;
    }
    void ordre_des_arguments()
    {
        QFETCH(bool, entete_par_programme);
        // Four different margins, so that the comparison of the whole list also catches two of
        // them exchanged.
        const Rendu_Pdf::Options_Rendu o = Rendu_Pdf::options_depuis_valeurs(
            Genre_Fiche::Prof, { "/d/f.pdf"_t, "5"_t, "Le portrait"_t, "3"_t, 11, 12, 13, 14 }, "A"_t, "B"_t);
        QStringList attendus { "--log-level"_t, "warn"_t, "--encoding"_t, "UTF-8"_t, "--page-size"_t, "A4"_t,
            "--dpi"_t, "400"_t, "--orientation"_t, "Portrait"_t };
        // These arguments are inserted between the orientation and the margins. Without them the
        // list goes straight from one to the other; nothing else changes between the two rows.
        if (entete_par_programme)
            attendus << "--footer-right"_t
                     << "[page]"_t
                     << "--footer-line"_t
                     << "--footer-font-size"_t
                     << "10"_t
                     << "--footer-spacing"_t
                     << "2"_t
                     << "--footer-left"_t
                     << "5ème  Le portrait  SEQ3"_t
                     << "--header-center"_t
                     << "Séquence réalisée par A, professeur d'arts plastiques au B, en utilisant Tavorel."_t
                     << "--header-spacing"_t
                     << "1"_t
                     << "--header-font-size"_t
                     << "7"_t;
        attendus << "--margin-top"_t
                 << "11mm"_t
                 << "--margin-left"_t
                 << "12mm"_t
                 << "--margin-right"_t
                 << "13mm"_t
                 << "--margin-bottom"_t
                 << "14mm"_t
                 << "--disable-local-file-access"_t
                 << "--allow"_t << QDir::toNativeSeparators("/maison/.tavo"_t) << "--allow"_t
                 << QDir::toNativeSeparators("/img/a b.jpg"_t) << "-"_t
                 << "/d/f.pdf"_t;
        // The blank in "/img/a b.jpg" needs no quoting: arguments go to the program as a list, not
        // through a shell, and the path stays a single element.
        QCOMPARE(Rendu_Pdf::arguments_wkhtmltopdf(
                     o, entete_par_programme, { "/maison/.tavo"_t, "/img/a b.jpg"_t }),
            attendus);
    }

    // A PDF path that could pass for an option goes to the programs as an absolute path.
    void chemin_du_pdf_data()
    {
        QTest::addColumn<QString>("valeur");
        // A lone "-" as output would mean standard output to wkhtmltopdf, and a name starting with
        // two dashes would be read as an option. Made absolute, each begins with a slash instead.
        QTest::newRow("tiret") << "-"_t;
        QTest::newRow("option") << "--quiet.pdf"_t;
        QTest::newRow("blancs et guillemets") << "-a b \"c\" 'd'.pdf"_t;
        QTest::newRow("absolu") << "/d/-f.pdf"_t;
    }
    void chemin_du_pdf()
    {
        QFETCH(QString, valeur);
        QString erreur;
        // The result is empty on failure, with the reason in `erreur`, which is why it is tested
        // before it is read below.
        const auto o = Rendu_Pdf::options_du_document(Genre_Fiche::Eleve, { valeur }, &erreur);
        QVERIFY2(o, qPrintable(erreur));
        // A relative name is taken from the working directory of the process. The absolute row is
        // expected unchanged, since the dash in "/d/-f.pdf" is not at the start of the argument.
        const QString attendu
            = QDir::isAbsolutePath(valeur) ? valeur : QDir::current().absoluteFilePath(valeur);
        QCOMPARE(o->chemin_pdf, attendu);
        // Puts the raw name back into the options to check the second barrier:
        // `arguments_wkhtmltopdf` makes the path absolute by itself, even for options that did not
        // come from `options_du_document`.
        Rendu_Pdf::Options_Rendu brut = *o;
        brut.chemin_pdf = valeur;
        QCOMPARE(Rendu_Pdf::arguments_wkhtmltopdf(brut, false, {}).last(), attendu);
    }

    // An empty school name (the file ends with the newline after the teacher's name).
    void entete_prof_sans_college()
    {
        // The newline is kept although nothing follows it: the setting then has a first line with
        // the name and an empty second one.
        QVERIFY(Reglages::ecrire(Reglages::nom_ens_et_college, QStringLiteral("A. Martin\n")));
        QString erreur;
        const auto o = Rendu_Pdf::options_du_document(
            Genre_Fiche::Prof, { "/d/f.pdf"_t, "5"_t, "Le portrait"_t, "3"_t }, &erreur);
        QVERIFY2(o, qPrintable(erreur));
        QCOMPARE(o->entete_centre,
            QStringLiteral(
                "Séquence réalisée par A. Martin, professeur d'arts plastiques au , en utilisant Tavorel."));
        // No PDF path: refused with the reason.
        QVERIFY(!Rendu_Pdf::options_du_document(Genre_Fiche::Eleve, {}, &erreur));
        QVERIFY(!erreur.isEmpty());
    }

    void fichiers_locaux()
    {
        // Covers the ways a picture can be written: upper case, single quotes, blanks around the
        // equal sign, a file URL with an encoded blank. The web address, the relative path and the
        // embedded data are not absolute local files and must not be listed.
        const QString html
            = QStringLiteral("<img src=\"/a/b.jpg\"><IMG SRC='file:///c/d%20e.png'>"
                             "<img src=\"http://exemple.fr/x.png\"><img src=\"relatif.png\">"
                             "<img src = \"/a/./b.jpg\"><img src=\"data:image/png;base64,AAAA\">");
        // Six pictures give two paths. "/a/./b.jpg" is simplified to "/a/b.jpg", already in the
        // list, so it is not repeated, and "d%20e.png" is decoded to "d e.png", the name the file
        // has on disk.
        QCOMPARE(Rendu_Pdf::fichiers_locaux_references(html), (QStringList { "/a/b.jpg"_t, "/c/d e.png"_t }));
        // The authorised paths are the program's own directory plus the files the HTML refers to.
        // Nothing in this test creates /a/b.jpg or /c/d e.png, and they are listed all the same.
        const QStringList autorises = Rendu_Pdf::chemins_autorises(html);
        QVERIFY(autorises.contains(QDir::cleanPath(env->rep_tavo())));
        QVERIFY(autorises.contains("/a/b.jpg"_t));
        QVERIFY(autorises.contains("/c/d e.png"_t));

        // A src naming a directory does not open it.
        const QString dossier = env->base() + QStringLiteral("/dossier");
        // The directory must really exist, as that is what tells it from a file. Authorising a
        // directory would open what lies under it, and a src of "/" would open the whole disk.
        QVERIFY(QDir().mkpath(dossier));
        const QString image = dossier + QStringLiteral("/image.jpg");
        const QStringList seuls_fichiers = Rendu_Pdf::chemins_autorises(
            QStringLiteral("<img src=\"%1\"><img src=\"%2\"><img src=\"/\">").arg(dossier, image));
        QVERIFY(seuls_fichiers.contains(image));
        QVERIFY(!seuls_fichiers.contains(dossier));
        QVERIFY(!seuls_fichiers.contains("/"_t));
    }

    // Steps 3 and 4 of a sheet tab: old page images go with their log lines; so do the other
    // sheets' options files.
    void preparation_par_l_onglet()
    {
        // One numbered page image and the stacked preview: the cleaning has to find both by their
        // common beginning.
        for (const QString &nom : { "pdf_png_tavo_000001.png"_t, "pdf_png_tavo_final.png"_t })
            QVERIFY(ecrire_fichier(tavo(nom), "x"));
        for (Genre_Fiche g : { Genre_Fiche::Prof, Genre_Fiche::Eleve, Genre_Fiche::Evaluation })
            QVERIFY(Reglages::ecrire(Rendu_Pdf::nom_options(g), QStringLiteral("/d/f.pdf")));
        // An options file under its second name goes too.
        const QString second = tavo(QStringLiteral("data_options_pdf_feuille_eval_tavo.txt"));
        QVERIFY(ecrire_fichier(second, "x"));
        // Preparing the pupil's sheet must keep that sheet's own options file and remove those of
        // the two others.
        Rendu_Pdf::preparer_rendu(Genre_Fiche::Eleve);
        QVERIFY(!QFile::exists(second));
        QVERIFY(QDir(env->rep_tavo()).entryList({ "pdf_png_tavo*"_t }).isEmpty());
        QVERIFY(Reglages::present(Reglages::options_pdf_fich_eleve));
        QVERIFY(!Reglages::present(Reglages::options_pdf_fich_prof));
        QVERIFY(!Reglages::present(Reglages::options_pdf_feuille_eval));
        const QString prefixe = QStringLiteral(
            "Le fichier temporaire contient déjà des fiches (prof, élève ou évaluation) ; le fichier ");
        // The two entries come in the order of the names, "_000001" before "_final", each followed
        // by a line that holds a single blank. The options files removed in the same call leave no
        // entry.
        QCOMPARE(journal_texte(),
            prefixe + "pdf_png_tavo_000001.png est éliminé\n \n"_t + prefixe
                + "pdf_png_tavo_final.png est éliminé\n \n"_t);

        // Nothing to remove: nothing logged.
        QVERIFY(QFile::remove(journal()));
        // The page images are gone by now, but the pupil's options file is still there from the
        // first call. Clearing it is silent, so the log is not created again.
        Rendu_Pdf::preparer_rendu(Genre_Fiche::Prof);
        QVERIFY(!QFile::exists(journal()));
    }

    // What a sheet does before its progress dialog, the same for the three: an HTML that could
    // not be made or an options file that cannot be written is logged and shown, and nothing of
    // the earlier documents is removed; otherwise the options are written and the rest cleared.
    void preparation_avant_dialogue_data()
    {
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("sujet");
        QTest::addColumn<QString>("echec");
        QTest::addColumn<QString>("journal");
        const QString html_refuse = QStringLiteral("image <illisible>");
        // Adds three rows for a kind of sheet: HTML that could not be made, options that cannot be
        // written, and success, marked by an empty `echec`. The sheet's name is passed twice
        // because it starts one message with a capital and sits inside the other.
        const auto cas
            = [&](const QString &nom, Genre_Fiche g, const QString &sujet, const QString &options) {
                  QTest::newRow(qPrintable(nom + "/html"_t)) << int(
                      g) << sujet << "html"_t << sujet + " n'a pas pu être préparée : "_t + html_refuse;
                  QTest::newRow(qPrintable(nom + "/options"_t))
                      << int(g) << sujet << "options"_t
                      << "Les options de "_t + options + " n'ont pas pu être écrites."_t;
                  QTest::newRow(qPrintable(nom + "/réussie"_t)) << int(g) << sujet << QString() << QString();
              };
        cas("prof"_t, Genre_Fiche::Prof, "La fiche du professeur"_t, "la fiche du professeur"_t);
        cas("élève"_t, Genre_Fiche::Eleve, "La fiche élève"_t, "la fiche élève"_t);
        cas("évaluation"_t, Genre_Fiche::Evaluation, "La feuille d'évaluation"_t,
            "la feuille d'évaluation"_t);
    }
    void preparation_avant_dialogue()
    {
        QFETCH(int, genre);
        QFETCH(QString, sujet);
        QFETCH(QString, echec);
        QFETCH(QString, journal);
        const Genre_Fiche g = Genre_Fiche(genre);
        // The options file of another kind of sheet, like the old preview image below, is a
        // witness: it must vanish when the preparation succeeds and remain when it fails.
        const Genre_Fiche autre = g == Genre_Fiche::Prof ? Genre_Fiche::Eleve : Genre_Fiche::Prof;
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("pdf_png_tavo_final.png")), "ancien"));
        QVERIFY(Reglages::ecrire(Rendu_Pdf::nom_options(autre), QStringLiteral("/d/autre.pdf")));
        const QString nom = Rendu_Pdf::nom_options(g);
        if (echec == "options"_t) {
            // A folder in the way of the file under both names, in both places.
            QVERIFY(QDir().mkpath(tavo(nom + ".txt"_t)));
            // A file cannot be written where a folder of the same name stands. Both names and both
            // directories are blocked, as a single free one would let the writing succeed.
            QVERIFY(QDir().mkpath(env->travail() + QLatin1Char('/') + Reglages::second_nom(nom) + ".txt"_t));
        }
        // The HTML failure is not provoked but handed over as a reason, the way a tab reports it;
        // nullopt means that the HTML is ready.
        const std::optional<QString> echec_html
            = echec == "html"_t ? std::optional<QString>(QStringLiteral("image <illisible>")) : std::nullopt;

        // Created before the call so that the warning the call raises is recorded in `appels`,
        // where its kind, title and text are checked.
        Dialogues::Scenario scenario;
        const bool pret = Fenetre_barre_Seq_Prof::preparer(nullptr, g, sujet, echec_html,
            Document_A_Rendre {
                QString(), QString(), { QStringLiteral("/d/fiche.pdf"), QStringLiteral("5") } });
        QCOMPARE(pret, echec.isEmpty());
        if (pret) {
            QCOMPARE(scenario.appels.size(), 0);
            // The options file names the PDF for the preview tab.
            QCOMPARE(contenu_texte(tavo(nom + ".txt"_t)),
                g == Genre_Fiche::Evaluation ? "/d/fiche.pdf\n5\n\n"_t
                                             : "/d/fiche.pdf\n5\n\n\n10\n10\n10\n10"_t);
            // Success clears the witnesses: the old preview is gone, and so are the options of the
            // other sheet.
            QVERIFY(!QFile::exists(tavo(QStringLiteral("pdf_png_tavo_final.png"))));
            QVERIFY(!Reglages::present(Rendu_Pdf::nom_options(autre)));
            return;
        }
        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(int(scenario.appels.at(0).genre), int(Dialogues::Scenario::Genre::Avertissement));
        QCOMPARE(scenario.appels.at(0).titre, QStringLiteral("Message"));
        // The reason is shown as text, not read as markup.
        QVERIFY(scenario.appels.at(0).texte.contains(journal.section(" : "_t, 0, 0).toHtmlEscaped()));
        // The angle brackets were put in the reason on purpose. Unescaped, "<illisible>" could be
        // taken for a tag and disappear from the message.
        if (echec == "html"_t)
            QVERIFY(scenario.appels.at(0).texte.contains("image &lt;illisible&gt;"_t));
        // The log is plain text, so it holds the reason as it is, without the escaping used on
        // screen.
        QCOMPARE(journal_texte(), journal + QLatin1Char('\n'));
        // On failure both witnesses must still be there: the cleaning may start only once the new
        // options are written.
        QVERIFY(QFile::exists(tavo(QStringLiteral("pdf_png_tavo_final.png"))));
        QVERIFY(Reglages::present(Rendu_Pdf::nom_options(autre)));
        // When the HTML failed, no options file may have been written. The other failure is left
        // out of this check because a folder occupies that very name.
        if (echec == "html"_t)
            QVERIFY(!Reglages::present(nom));
    }

    // --- The dialog ---

    // A failure's reason is shown whole: the dialog grows as tall as its lines need (here five
    // or so at 500 pixels), never past the screen, and the close button stays below it.
    void raison_d_echec_affichee_en_entier_data()
    {
        QTest::addColumn<QString>("raison");
        QTest::newRow("courte") << QStringLiteral("le programme wkhtmltopdf est introuvable");
        QTest::newRow("longue") << QStringLiteral(
            "la conversion par wkhtmltopdf a échoué (code 1) : Exit with code 1 due to network "
            "error: ProtocolUnknownError; le fichier local /home/professeur/Documents/Arts "
            "plastiques/Séquences 2026-2027/Cinquièmes/images/Œuvre « Les Ménines » de "
            "Velázquez, 1656.jpg n'a pas pu être lu, et la fiche n'a pas été écrite. Vérifiez "
            "les images de la page 6 puis recommencez.");
    }
    void raison_d_echec_affichee_en_entier()
    {
        QFETCH(QString, raison);
        // The dialog is not started here; the failure is announced by a direct call, so neither a
        // renderer nor a prepared document is needed.
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Prof, document, false);
        fenetre.show();
        // Sizes are read below, and they have a meaning only once the window is on screen and its
        // layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        fenetre.echec(raison);
        auto *message = fenetre.findChild<QLabel *>(QStringLiteral("message_fin"));
        auto *fermer = fenetre.findChild<QPushButton *>(QStringLiteral("bout_fermer"));
        QVERIFY(message && fermer);
        QCOMPARE(message->text(), QStringLiteral("Échec du traitement : ") + raison);
        // A label that wraps its lines needs a height that depends on its width. The new size
        // comes through the event loop, so the check is repeated until the label is tall enough.
        QTRY_VERIFY2(message->height() >= message->heightForWidth(message->width()),
            qPrintable(QStringLiteral("%1 < %2")
                           .arg(message->height())
                           .arg(message->heightForWidth(message->width()))));
        const auto texte_de = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QVERIFY2(fenetre.rect().contains(message->geometry()),
            qPrintable(
                texte_de(message->geometry()) + QStringLiteral(" hors de ") + texte_de(fenetre.rect())));
        QVERIFY2(fenetre.rect().contains(fermer->geometry()),
            qPrintable(
                texte_de(fermer->geometry()) + QStringLiteral(" hors de ") + texte_de(fenetre.rect())));
        QVERIFY(fermer->geometry().top() >= message->geometry().bottom());
        QVERIFY(fenetre.screen()->availableGeometry().contains(fenetre.frameGeometry()));
        // The minimum height follows the text as well; otherwise the window could be shrunk by
        // hand until the last lines are cut off.
        QVERIFY(fenetre.minimumHeight() >= fenetre.layout()->totalHeightForWidth(fenetre.width()));
    }

    // The state before the start: two buttons above an empty bar that already has its final size,
    // and no worker.
    void dialogue_avant_lancement()
    {
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Prof, document, false);
        fenetre.show();
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("TAVO : avancement du traitement"));
        auto *depart = fenetre.findChild<QPushButton *>(QStringLiteral("depart"));
        auto *arret = fenetre.findChild<QPushButton *>(QStringLiteral("arret"));
        auto *barre = fenetre.findChild<QLabel *>(QStringLiteral("barre"));
        QVERIFY(depart && arret && barre);
        QCOMPARE(sans_lettre(depart->text()), QStringLiteral("Lancer le traitement"));
        QCOMPARE(sans_lettre(arret->text()), QStringLiteral("Arrêter le traitement"));
        // Size, minimum and maximum are equal, so the bar is fixed at 500 x 30 and the window does
        // not jump when the animation, scaled to that same size, appears in it.
        QCOMPARE(barre->size(), QSize(500, 30));
        QCOMPARE(barre->minimumSize(), QSize(500, 30));
        QCOMPARE(barre->maximumSize(), QSize(500, 30));
        QCOMPARE(barre->styleSheet(), QStringLiteral("background-color:rgba(255, 255, 255, 0);"));
        QCOMPARE(barre->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        QVERIFY(!barre->movie());
        QVERIFY(barre->text().isEmpty());
        for (QPushButton *bouton : { depart, arret }) {
            // The icon is a label placed inside the button, not the button's own icon, so it is
            // found among its children.
            auto *icone = bouton->findChild<QLabel *>();
            QVERIFY(icone);
            QCOMPARE(icone->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
        }
        auto *posit = qobject_cast<QGridLayout *>(fenetre.layout());
        QVERIFY(posit);
        // Gives row, column, number of rows and number of columns of a widget in the grid. The bar
        // at 1, 0, 2, 2 thus covers two rows and both columns, the place where the end message is
        // later expected.
        const auto place = [posit](QWidget *w) {
            int ligne, colonne, lignes, colonnes;
            posit->getItemPosition(posit->indexOf(w), &ligne, &colonne, &lignes, &colonnes);
            return QList<int> { ligne, colonne, lignes, colonnes };
        };
        QCOMPARE(place(depart), (QList<int> { 0, 0, 1, 1 }));
        QCOMPARE(place(arret), (QList<int> { 0, 1, 1, 1 }));
        QCOMPARE(place(barre), (QList<int> { 1, 0, 2, 2 }));
        // At least 500 x 100, centred on the available area of the screen (give or take the
        // window frame, unknown before the first show).
        QVERIFY(fenetre.width() >= 500 && fenetre.height() == 100);
        const QPoint centre = fenetre.screen()->availableGeometry().center();
        QVERIFY2((fenetre.frameGeometry().center() - centre).manhattanLength() <= 6, "décentrée");
        // "Arrêter" before the start does nothing; closing renders nothing.
        arret->click();
        QVERIFY(fenetre.isVisible());
        // There is no worker until the start button is pressed, which explains why the stop button
        // had nothing to stop.
        QVERIFY(!fenetre.calcul());
        fenetre.close();
        QVERIFY(!fenetre.isVisible());
        QVERIFY(!QFile::exists(journal()));
    }

    // --- End to end ---

    void fiche_prof_plusieurs_pages_data() { lignes_par_moteur(); }
    void fiche_prof_plusieurs_pages()
    {
        MOTEUR_DE_LA_LIGNE();
        // The picture is put in the program's own directory, which the renderer may read. Plain
        // red makes it easy to find again in the page images.
        const QString image = tavo(QStringLiteral("image_tempo_0000001.jpg"));
        QVERIFY(ecrire_jpeg(image, Qt::red));
        const QString pdf = env->base() + QStringLiteral("/fiche prof.pdf");
        // Sixty paragraphs are more than one page holds; the test needs at least two pages to
        // check the numbering and the stacking.
        preparer(Genre_Fiche::Prof, document_html(60, image), pdf);

        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Prof, document, false);
        fenetre.show();
        QCOMPARE(lancer_et_attendre(fenetre), QStringLiteral("Traitement terminé. Tout s'est bien passé !"));
        auto *fermer = fenetre.findChild<QPushButton *>(QStringLiteral("bout_fermer"));
        QVERIFY(fermer);
        QCOMPARE(fermer->text(), QStringLiteral("Fermer la boîte de dialogue"));
        QVERIFY(fermer->findChild<QLabel *>());
        QCOMPARE(fermer->findChild<QLabel *>()->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
        QCOMPARE(message_fin(fenetre)->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        {
            auto *posit = qobject_cast<QGridLayout *>(fenetre.layout());
            int ligne, colonne, lignes, colonnes;
            posit->getItemPosition(
                posit->indexOf(message_fin(fenetre)), &ligne, &colonne, &lignes, &colonnes);
            QCOMPARE((QList<int> { ligne, colonne, lignes, colonnes }), (QList<int> { 1, 0, 2, 2 }));
            // The PDF made can be opened, or its folder; the close button comes under them.
            const auto place = [&](QWidget *w) {
                posit->getItemPosition(posit->indexOf(w), &ligne, &colonne, &lignes, &colonnes);
                return QList<int> { ligne, colonne, lignes, colonnes };
            };
            QCOMPARE(place(fenetre.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_pdf"))),
                (QList<int> { 3, 0, 1, 1 }));
            QCOMPARE(place(fenetre.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_dossier"))),
                (QList<int> { 3, 1, 1, 1 }));
            QCOMPARE(place(fermer), (QList<int> { 4, 0, 1, 2 }));
        }
        // The null test comes first because the bar may have no animation left; if there is one,
        // it must have stopped.
        QVERIFY(fenetre.findChild<QLabel *>(QStringLiteral("barre"))->movie() == nullptr
            || fenetre.findChild<QLabel *>(QStringLiteral("barre"))->movie()->state() != QMovie::Running);

        const QList<Texte_Page> pages = textes_du_pdf(pdf, 10);
        QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
        for (int i = 0; i < pages.size(); ++i) {
            const Texte_Page &page = pages.at(i);
            // A4 upright is 210 x 297 mm, about 595 x 842 points; the 2 points of tolerance absorb
            // the rounding of each renderer.
            QVERIFY(qAbs(page.taille.width() - 595) < 2 && qAbs(page.taille.height() - 842) < 2);
            QVERIFY2(
                page.haut.contains(QStringLiteral("Séquence réalisée par A. Martin, professeur d'arts "
                                                  "plastiques au Collège Renoir, en utilisant Tavorel.")),
                qPrintable(page.haut));
            QVERIFY2(page.bas.contains(QStringLiteral("5ème"))
                    && page.bas.contains(QStringLiteral("Le portrait"))
                    && page.bas.contains(QStringLiteral("SEQ3")),
                qPrintable(page.bas));
            // The page number ends the footer and starts at 1, while the loop starts at 0.
            QVERIFY2(page.bas.endsWith(QString::number(i + 1)), qPrintable(page.bas));
        }
        // The header is set at 7 points, the footer at 10.
        const QPair<double, double> hauteurs = hauteurs_des_mots_en_marge(pdf, 10);
        // Comparing the two heights makes the check independent of the font: 10 / 7 is about 1.43,
        // whatever the exact height of a word box at a given size. The first condition also
        // prevents a division by zero when no header was found.
        QVERIFY2(hauteurs.first > 0 && qAbs(hauteurs.second / hauteurs.first - 10.0 / 7.0) < 0.1,
            qPrintable(QStringLiteral("%1 %2").arg(hauteurs.first).arg(hauteurs.second)));
        QVERIFY(pages.first().tout.contains(
            QStringLiteral("Paragraphe 1 : les élèves observent « le portrait »")));

        // Page images, bordered, and the preview stacking them.
        int hauteur = 0;
        // Points to pixels at 96 per inch, plus 20 for the borders of both sides: a width of 595
        // points gives 793 pixels, then 813.
        const int premiere_largeur = qRound(pages.first().taille.width() * 96 / 72) + 20;
        for (int n = 1; n <= pages.size(); ++n) {
            // The number is padded to six digits, so page 1 is "pdf_png_tavo_000001.png" and the
            // names sort in page order.
            const QImage page(tavo(QStringLiteral("pdf_png_tavo_%1.png").arg(n, 6, 10, QLatin1Char('0'))));
            const QSizeF points = pages.at(n - 1).taille;
            QCOMPARE(page.size(),
                QSize(qRound(points.width() * 96 / 72) + 20, qRound(points.height() * 96 / 72) + 20));
            // Adds up the bordered pages; the preview is expected to be exactly that high, with no
            // gap between them.
            hauteur += page.height();
        }
        // There must be no image after the last page, such as one left by a longer sheet.
        QVERIFY(!QFile::exists(
            tavo(QStringLiteral("pdf_png_tavo_%1.png").arg(pages.size() + 1, 6, 10, QLatin1Char('0')))));
        const QImage apercu(tavo(QStringLiteral("pdf_png_tavo_final.png")));
        // The preview is as wide as the first page and as high as all of them together: two pages
        // of 1143 pixels make 2286.
        QCOMPARE(apercu.size(), QSize(premiere_largeur, hauteur));
        // The picture is drawn on the first page, near its top.
        const QImage premiere(tavo(QStringLiteral("pdf_png_tavo_000001.png")));
        QVERIFY2(pixels_rouges(premiere.copy(0, 0, premiere.width(), 400)) > 2000,
            qPrintable(QString::number(pixels_rouges(premiere.copy(0, 0, premiere.width(), 400)))));
        // The band from 500 to 1100 pixels must hold no red at all, so the picture is where it
        // belongs and has not been stretched down the page.
        QCOMPARE(pixels_rouges(premiere.copy(0, 500, premiere.width(), 600)), 0);

        const QString log = journal_texte();
        // The time has two decimals and is followed by a line with a single blank, then the
        // separator, which must be the end of the log.
        QVERIFY2(QRegularExpression(QStringLiteral("Secondes écoulées : \\d+\\.\\d\\d\n \n")
                     + QRegularExpression::escape(separateur) + "\n$"_t)
                     .match(log)
                     .hasMatch(),
            qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("Échec")));
        // The log says which renderer made the sheet.
        const QString par = moteur == "webengine"_t ? "PDF produit par Qt WebEngine ("_t
                                                    : "PDF produit par wkhtmltopdf ("_t;
        // A newline is put in front of both texts so that the sentence must begin a line, the
        // first one of the log included.
        QVERIFY2((QLatin1Char('\n') + log).contains(QLatin1Char('\n') + par), qPrintable(log));
        fenetre.findChild<QPushButton *>(QStringLiteral("bout_fermer"))->click();
        QVERIFY(!fenetre.isVisible());
    }

    // A wkhtmltopdf that draws headers and footers itself is given them and its PDF is not
    // stamped again.
    void wkhtmltopdf_avec_en_tetes()
    {
        // The real program is looked up before PATH is changed. Its full path goes into the
        // script, which therefore cannot end up calling itself.
        const QString reel = QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
        if (reel.isEmpty())
            QSKIP("wkhtmltopdf n'est pas installé sur ce système");
        const QString dossier = env->base() + QStringLiteral("/programmes");
        QVERIFY(QDir().mkpath(dossier));
        const QString arguments = env->base() + QStringLiteral("/arguments.txt");
        const QString faux = dossier + QStringLiteral("/wkhtmltopdf");
        // Asked for its version, the script claims to be the patched build, which is what makes
        // the rendering pass it headers and footers. Otherwise it writes its arguments, one per
        // line, to a file and gives way to the real program with exec, so the HTML on standard
        // input and the exit code pass straight through.
        QVERIFY(ecrire_fichier(faux,
            QStringLiteral(
                "#!/bin/sh\n"
                "if [ \"$1\" = --version ]; then echo 'wkhtmltopdf 0.12.6 (with patched qt)'; exit 0; fi\n"
                "printf '%s\\n' \"$@\" > '%1'\n"
                "exec '%2' \"$@\"\n")
                .arg(arguments, reel)
                .toUtf8()));
        // Without the right to execute, the search through PATH would skip the script and find the
        // real program.
        QVERIFY(QFile::setPermissions(faux, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString pdf = env->base() + QStringLiteral("/fiche.pdf");
        preparer(Genre_Fiche::Prof, document_html(3, QString()), pdf);
        const QByteArray ancien_path = qgetenv("PATH");
        // The script's folder goes in front, so that it is found first, while the rest of PATH
        // stays available to it.
        qputenv("PATH", QFile::encodeName(dossier) + ':' + ancien_path);
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Prof, document, false);
        fenetre.show();
        const QString texte = lancer_et_attendre(fenetre);
        // PATH is restored before the first comparison: a failed check leaves the function at once
        // and would hand the altered PATH to the tests that follow.
        qputenv("PATH", ancien_path);
        QCOMPARE(texte, QStringLiteral("Traitement terminé. Tout s'est bien passé !"));
        // The script wrote one argument per line, so a split on newlines gives the list back.
        const QStringList recus = QString::fromUtf8(contenu_octets(arguments)).split(QLatin1Char('\n'));
        QVERIFY2(recus.contains(QStringLiteral("--header-center"))
                && recus.contains(QStringLiteral("--footer-left")),
            qPrintable(recus.join(QLatin1Char(' '))));
        // Debian's program, standing in for the patched one, ignores them: nothing in the margins.
        const QList<Texte_Page> pages = textes_du_pdf(pdf, 10);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages.first().haut.isEmpty() && pages.first().bas.isEmpty(),
            qPrintable(pages.first().haut + QLatin1Char('|') + pages.first().bas));
    }

    void fiche_evaluation_paysage_data() { lignes_par_moteur(); }
    void fiche_evaluation_paysage()
    {
        MOTEUR_DE_LA_LIGNE();
        const QString pdf = env->base() + QStringLiteral("/évaluation.pdf");
        preparer(Genre_Fiche::Evaluation, document_html(3, QString()), pdf);
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Evaluation, document, false);
        fenetre.show();
        QCOMPARE(lancer_et_attendre(fenetre), QStringLiteral("Traitement terminé. Tout s'est bien passé !"));
        const QList<Texte_Page> pages = textes_du_pdf(pdf, 10);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().taille.width() > pages.first().taille.height());
        // The class must appear as "4e B" and "ème" nowhere in the footer, which would betray the
        // teacher's form of the text. The sheet has a single page, hence the 1 at the end.
        QVERIFY2(pages.first().bas.contains(QStringLiteral("4e B")) && pages.first().bas.contains("SEQ3"_t)
                && !pages.first().bas.contains(QStringLiteral("ème")) && pages.first().bas.endsWith("1"_t),
            qPrintable(pages.first().bas));
        QVERIFY(pages.first().haut.contains(
            QStringLiteral("Mise en page de la séquence réalisée en utilisant Tavorel.")));
        const QSizeF points = pages.first().taille;
        // With one page the preview has the size of that page with its borders: 842 x 595 points
        // lying down give 1143 x 813 pixels.
        QCOMPARE(QImage(tavo(QStringLiteral("pdf_png_tavo_final.png"))).size(),
            QSize(qRound(points.width() * 96 / 72) + 20, qRound(points.height() * 96 / 72) + 20));
    }

    void echecs_signales_data()
    {
        // `cas` says what is broken before the start, `moteur` which renderer is imposed, and
        // `raison` how the message must begin after "Échec du traitement : ".
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("moteur");
        QTest::addColumn<QString>("raison");
        QTest::newRow("wkhtmltopdf absent") << "path"_t
                                            << "wkhtmltopdf"_t
                                            << "le programme wkhtmltopdf est introuvable"_t;
        QTest::newRow("tavorel-pdf absent") << "aide"_t
                                            << "webengine"_t
                                            << "le programme tavorel-pdf est introuvable"_t;
        QTest::newRow("aucun des deux")
            << "aucun"_t << QString() << "aucun programme de conversion en PDF n'est installé"_t;
        QTest::newRow("moteur inconnu") << "inconnu"_t
                                        << "chromium"_t
                                        << "TAVOREL_RENDU vaut « chromium » ; les valeurs possibles sont "
                                           "wkhtmltopdf et webengine"_t;
        // Both renderers must give the same reason for a PDF that cannot be written, so the row is
        // made once for each.
        for (const QString &moteur : { "wkhtmltopdf"_t, "webengine"_t }) {
            QTest::newRow(qPrintable("PDF non inscriptible/"_t + moteur))
                << "pdf"_t << moteur << "le PDF ne peut pas être écrit"_t;
        }
        QTest::newRow("marges refusées/wkhtmltopdf") << "marges"_t
                                                     << "wkhtmltopdf"_t
                                                     << "la marge du haut dépasse 50 mm : « 60 »"_t;
        QTest::newRow("marges refusées/webengine") << "marges"_t
                                                   << "webengine"_t
                                                   << "la marge du haut dépasse 50 mm : « 60 »"_t;
    }
    void echecs_signales()
    {
        QFETCH(QString, cas);
        QFETCH(QString, moteur);
        QFETCH(QString, raison);
        const Moteur_Impose impose(moteur);
        // The renderer is needed where the failure comes after it is found.
        if (!impose.absent().isEmpty() && cas != "path"_t && cas != "inconnu"_t)
            QSKIP(qPrintable(impose.absent()));
        QString pdf = env->base() + QStringLiteral("/fiche.pdf");
        if (cas == "pdf"_t) {
            // An ordinary file takes the place of the folder, so nothing can be created under it.
            // Unlike a folder without write permission, this also fails for an administrator.
            QVERIFY(ecrire_fichier(env->base() + QStringLiteral("/un_fichier"), "x"));
            pdf = env->base() + QStringLiteral("/un_fichier/fiche.pdf");
        }
        preparer(Genre_Fiche::Eleve, document_html(2, QString()), pdf);
        // Changed after `preparer`, so the options file still has the accepted margin: the value
        // in `document` is the one that must be refused, 60 being above the limit of 50.
        if (cas == "marges"_t)
            document.options.marge_haut = 60;
        const QByteArray ancien_path = qgetenv("PATH");
        // With an empty PATH, wkhtmltopdf cannot be found even where it is installed; the case
        // "aucun" takes the helper away as well.
        if (cas == "path"_t || cas == "aucun"_t)
            qputenv("PATH", "");
        if (cas == "aide"_t || cas == "aucun"_t)
            Rendu_Pdf::remplacer_tavorel_pdf(QString());
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, false);
        fenetre.show();
        const QString texte = lancer_et_attendre(fenetre);
        // PATH and the helper are put back before the checks, for a failed one would leave the
        // function here. The second dialog further down also needs them.
        qputenv("PATH", ancien_path);
        Rendu_Pdf::remplacer_tavorel_pdf(std::nullopt);
        // Only the beginning is compared, as details from the system or the program may follow the
        // reason.
        QVERIFY2(texte.startsWith(QStringLiteral("Échec du traitement : ") + raison), qPrintable(texte));
        QVERIFY(fenetre.findChild<QLabel *>(QStringLiteral("barre"))->movie() == nullptr
            || fenetre.findChild<QLabel *>(QStringLiteral("barre"))->movie()->state() != QMovie::Running);
        QVERIFY(fenetre.findChild<QPushButton *>(QStringLiteral("bout_fermer")));
        // The log ends with the very text the dialog shows, and a failed run has no elapsed time.
        QVERIFY(journal_texte().endsWith(texte + QLatin1Char('\n')));
        QVERIFY(!journal_texte().contains(QStringLiteral("Secondes écoulées")));
        QVERIFY(!QFile::exists(tavo(QStringLiteral("pdf_png_tavo_final.png"))));

        // The dialog's job is over; once the cause is gone, a new dialog (as the tab opens one
        // for each sheet) makes the sheet from the same files.
        QVERIFY(!fenetre.findChild<QPushButton *>(QStringLiteral("depart"))->isEnabled());
        // These two causes vanish when the program can be found again. A refused margin or a
        // blocked PDF path would still be in `document`, and the sheet could not succeed.
        if ((cas == "path"_t || cas == "aide"_t) && impose.absent().isEmpty()) {
            Fenetre_barre_Seq_Prof nouvelle(Genre_Fiche::Eleve, document, false);
            nouvelle.show();
            QCOMPARE(
                lancer_et_attendre(nouvelle), QStringLiteral("Traitement terminé. Tout s'est bien passé !"));
            QVERIFY(QFile::exists(pdf));
        }
    }

    // Both rasterisers give one image per page; the assembly reads either naming.
    void rasteriseurs_data()
    {
        QTest::addColumn<bool>("interne");
        QTest::newRow("Poppler") << true;
        QTest::newRow("pdftoppm") << false;
    }
    void rasteriseurs()
    {
        QFETCH(bool, interne);
        const QString pdf = env->base() + QStringLiteral("/douze.pdf");
        {
            // The block makes the painter, then the writer, go away before the file is read: the
            // PDF is complete only after that.
            QPdfWriter ecrivain(pdf);
            ecrivain.setPageSize(QPageSize(QPageSize::A4));
            QPainter peintre(&ecrivain);
            // Twelve pages because the two namings differ from ten on: with two digits needed,
            // pdftoppm writes "01" where the other writes "1".
            for (int page = 1; page <= 12; ++page) {
                // The writer opens on a first page; asking for a new one there too would give
                // thirteen.
                if (page > 1)
                    ecrivain.newPage();
                peintre.drawText(QPointF(100, 100), QString::number(page));
            }
        }
        QString erreur;
        const bool fait = interne
            ? Rendu_Pdf::rasteriser_en_interne(pdf, env->rep_tavo(), nullptr, &erreur)
            : Rendu_Pdf::rasteriser_par_programme(pdf, env->rep_tavo(), nullptr, &erreur);
        QVERIFY2(fait, qPrintable(erreur));
        const QStringList pages = QDir(env->rep_tavo()).entryList({ QStringLiteral("pdf_png_tavo-*.png") });
        QCOMPARE(pages.size(), 12);
        // The padded name exists only in pdftoppm's output, which confirms that each row really
        // went through its own rasteriser.
        QCOMPARE(pages.contains(QStringLiteral("pdf_png_tavo-01.png")), !interne);
        // The constructor does the whole assembly, with its outcome in `reussi` and `erreur`. It
        // must cope with both namings and give its own six-digit names in return.
        const Traitement_Image_Pour_Visionnage assemblage(env->rep_tavo());
        QVERIFY2(assemblage.reussi(), qPrintable(assemblage.erreur()));
        QCOMPARE(assemblage.pages().size(), 12);
        QCOMPARE(assemblage.pages().last(), QStringLiteral("pdf_png_tavo_000012.png"));
    }

    // A local file outside the allowed places is refused by wkhtmltopdf: the failure names it.
    void fichier_local_refuse_data() { lignes_par_moteur(); }
    void fichier_local_refuse()
    {
        MOTEUR_DE_LA_LIGNE();
        // The file exists and can be read, so the failure can come only from the refusal. It lies
        // beside the authorised directory, and a style sheet in a link is not one of the pictures
        // whose paths are authorised.
        const QString dehors = env->base() + QStringLiteral("/dehors.css");
        QVERIFY(ecrire_fichier(dehors, "p { color: red; }"));
        const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"file://%1\"></head>"
                                            "<body><p>Texte</p></body></html>")
                                 .arg(dehors);
        preparer(Genre_Fiche::Eleve, html, env->base() + QStringLiteral("/fiche.pdf"));
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, false);
        fenetre.show();
        const QString texte = lancer_et_attendre(fenetre);
        QVERIFY2(texte.startsWith(QStringLiteral("Échec du traitement : ")) && texte.contains(dehors),
            qPrintable(texte));
    }

    // A picture that no longer exists is left blank; the rendering goes on.
    void image_manquante_data() { lignes_par_moteur(); }
    void image_manquante()
    {
        MOTEUR_DE_LA_LIGNE();
        // The picture is never written. Its path is inside the authorised directory, so it is
        // missing rather than refused, and that must not stop the sheet.
        const QString absente = tavo(QStringLiteral("image_tempo_0000009.jpg"));
        preparer(Genre_Fiche::Eleve, document_html(2, absente), env->base() + QStringLiteral("/fiche.pdf"));
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, false);
        fenetre.show();
        QCOMPARE(lancer_et_attendre(fenetre), QStringLiteral("Traitement terminé. Tout s'est bien passé !"));
        // The log is cut into lines so that the message has to be a whole line, with the full path
        // and nothing after it.
        QVERIFY2(journal_texte()
                     .split(QLatin1Char('\n'))
                     .contains(QStringLiteral("Image introuvable, laissée en blanc : ") + absente),
            qPrintable(journal_texte()));
        QVERIFY(QFile::exists(tavo(QStringLiteral("pdf_png_tavo_final.png"))));
    }

    // Closing while working, by "Arrêter le traitement", by the title bar or by destroying the
    // dialog: the outside program is killed, the worker ends at once and reports nothing.
    void fermeture_pendant_le_travail_data()
    {
        QTest::addColumn<QString>("facon");
        QTest::newRow("Arrêter le traitement") << "arret"_t;
        QTest::newRow("barre de titre") << "close"_t;
        QTest::newRow("destruction") << "delete"_t;
    }
    void fermeture_pendant_le_travail()
    {
        QFETCH(QString, facon);
        // The document keeps wkhtmltopdf busy with a script; the helper, which runs none, has a
        // test of its own.
        const Moteur_Impose impose("wkhtmltopdf"_t);
        if (!impose.absent().isEmpty())
            QSKIP(qPrintable(impose.absent()));
        const QString pdf = env->base() + QStringLiteral("/longue.pdf");
        preparer(Genre_Fiche::Eleve, html_sans_fin(), pdf);
        // `preparer` may already have written to the log, so the comparison at the end is with
        // this text and not with an empty one.
        const QString journal_avant = journal_texte();
        // Held by a smart pointer so that the row "destruction" can destroy the dialog in the
        // middle of the work.
        auto fenetre = std::make_unique<Fenetre_barre_Seq_Prof>(Genre_Fiche::Eleve, document, false);
        fenetre->show();
        fenetre->findChild<QPushButton *>(QStringLiteral("depart"))->click();
        // This pointer becomes null by itself when the worker is destroyed, so it can be
        // questioned after the dialog is gone.
        QPointer<CalculThreadSeqProf> calcul = fenetre->calcul();
        QVERIFY(calcul);
        // Gives the outside program time to start; its script lasts 60 seconds, so the worker must
        // still be running afterwards.
        QTest::qWait(800);
        QVERIFY(calcul->isRunning());
        QMovie *movie = fenetre->findChild<QLabel *>(QStringLiteral("barre"))->movie();
        QVERIFY(movie);
        QCOMPARE(movie->state(), QMovie::Running);
        QCOMPARE(movie->scaledSize(), QSize(500, 30));
        QVERIFY(movie->fileName().endsWith(QStringLiteral("ressources_tavo/throbber.gif")));
        // A second press while it works does nothing.
        fenetre->findChild<QPushButton *>(QStringLiteral("depart"))->click();
        // The same worker as before the second press: a new one would leave two of them writing
        // the same files.
        QCOMPARE(fenetre->calcul(), calcul.data());

        if (facon == "delete"_t) {
            // The dialog waits for its worker, which goes with it.
            fenetre.reset();
            QVERIFY(!calcul);
        } else {
            if (facon == "arret"_t)
                fenetre->findChild<QPushButton *>(QStringLiteral("arret"))->click();
            else
                fenetre->close();
            QVERIFY(!fenetre->isVisible());
            // Three seconds against the script's sixty: the worker can end in time only if the
            // outside program was killed.
            QVERIFY(calcul->wait(3000));
            // What the worker sent from its thread is delivered by the event loop; without this
            // turn, an end message still waiting would escape the next check.
            QCoreApplication::processEvents();
            QVERIFY(!message_fin(*fenetre));
            QCOMPARE(movie->state(), QMovie::NotRunning);
        }
        QCoreApplication::processEvents();
        QCOMPARE(journal_texte(), journal_avant);
        QVERIFY(!QFile::exists(tavo(QStringLiteral("pdf_png_tavo_final.png"))));
        // wkhtmltopdf was killed before it wrote the PDF, and the file it was writing is gone.
        QVERIFY(!QFile::exists(pdf));
        // Only files are listed, hidden ones included, so a temporary file left next to the PDF
        // would show, while the test's directories do not count.
        QCOMPARE(QDir(env->base()).entryList(QDir::Files | QDir::Hidden), QStringList());
        fenetre.reset();
    }

    // A PDF whose name could pass for an option, with blanks and quotes, given relative to the
    // working directory: converted, stamped and rasterised like any other.
    void pdf_au_nom_trompeur_data() { lignes_par_moteur(); }
    void pdf_au_nom_trompeur()
    {
        MOTEUR_DE_LA_LIGNE();
        // Two dashes in front, blanks, an apostrophe and double quotes, with no folder: each
        // program called on the way has to receive it as one path.
        const QString nom = QStringLiteral("--fiche d'essai \"1\".pdf");
        preparer(Genre_Fiche::Eleve, document_html(2, QString()), nom);
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, false);
        fenetre.show();
        QCOMPARE(lancer_et_attendre(fenetre), QStringLiteral("Traitement terminé. Tout s'est bien passé !"));
        const QString pdf = QDir::current().absoluteFilePath(nom);
        // 12 is the top margin `preparer` gives a pupil's sheet, so the header is looked for in
        // the right band.
        const QList<Texte_Page> pages = textes_du_pdf(pdf, 12);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages.first().haut.contains(
                     QStringLiteral("Mise en page de la séquence réalisée en utilisant Tavorel.")),
            qPrintable(pages.first().haut));
        QVERIFY(QFile::exists(tavo(QStringLiteral("pdf_png_tavo_final.png"))));
    }

    // The disk fills up as the finished PDF is put in place: the teacher's earlier PDF stays byte
    // for byte, the dialog says why and that it is intact (not that the rasterisation failed), and
    // nothing of the new sheet is left in her folder.
    void disque_plein_a_la_mise_en_place_data() { lignes_par_moteur(); }
    void disque_plein_a_la_mise_en_place()
    {
        MOTEUR_DE_LA_LIGNE();
        // The PDF gets a folder of its own, so that the list at the end must hold that one file
        // and anything more is a remnant.
        const QString dossier = env->base() + QStringLiteral("/fiches");
        QVERIFY(QDir().mkpath(dossier));
        const QString pdf = dossier + QStringLiteral("/fiche.pdf");
        QVERIFY(ecrire_fichier(pdf, "ancien PDF"));
        preparer(Genre_Fiche::Eleve, document_html(2, QString()), pdf);
        QString texte;
        {
            // The failure is simulated as long as this object lives. It is declared before the
            // dialog, which is therefore destroyed first, and the worker meets the failure for its
            // whole run.
            const Ecriture_Sure::Panne_Simulee panne(
                { Ecriture_Sure::Panne::Etape::synchronisation, 0, ENOSPC });
            Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, false);
            fenetre.show();
            texte = lancer_et_attendre(fenetre);
            // The end text may appear just before the thread finishes; waiting for it keeps the
            // simulated failure in place until the worker has done its last cleaning.
            QVERIFY(fenetre.calcul()->wait(3000));
        }
        QCOMPARE(texte,
            "Échec du traitement : le PDF "_t + pdf
                + " n'a pas pu être écrit : il n'y a plus assez de place (disque ou clé USB plein, quota "
                  "atteint, "
                  "ou fichier trop gros pour ce support) ; le PDF qui s'y trouvait déjà est intact"_t);
        QCOMPARE(contenu_octets(pdf), QByteArray("ancien PDF"));
        // Hidden entries are listed too, because a half-written temporary file could have such a
        // name.
        QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "fiche.pdf"_t });
        QVERIFY(!QFile::exists(tavo(QStringLiteral("pdf_png_tavo_final.png"))));
    }
};

// This main creates the full QApplication that widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestRenduPdf)
#include "tst_rendu_pdf.moc"
