// The pictures of the resource directory: each one exists with its size in pixels, in the build
// tree and in an installed tree; the animation plays; the smileys have their colours; the
// documentation picture holds text and keeps its exact size.

#include "aide_tests.h"

#include "affichage_tavo/outils_gui.h"

#include <QColor>
#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One row of the picture table, turned into test rows by the data functions. The path goes through
// QString::fromLatin1, so it must stay within Latin-1.
struct Ressource
{
    const char *chemin; // relative to the resource directory
    int largeur;
    int hauteur;
    bool coin_transparent; // icons sit on coloured buttons; printed pictures are opaque
};

// A row added here is tested at once in several places: fichiers checks it in both trees and coins
// checks its corner in the build tree. A size of exactly 256 by 256 also makes icones_reduites
// demand a reduced copy for every small size, again in both trees.
const Ressource ressources[] = {
    { "ressources_tavo/icone_2_fleches_droite_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_2_fleches_gauche_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_3_fleches_droite_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_3_fleches_gauche_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_aide_version_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_arreter_le_traitement_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_creation_fiche_pdf_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_dossier_charger_liste_eleves_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_dossier_charger_seq_prof_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_enregistrer_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_evaluation_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_imprimer_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_lancer_le_traitement_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_loupe_moins_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_loupe_plus_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_moins_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_ouvrir_pdf_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_plus_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_png_dossier_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_revenir_aux_reglages_par_defaut_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_rubriques_combobox_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_terminal_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_tete_d_eleve_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_tete_de_prof_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_visualisation_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_vue_par_defaut_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/logo_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/icone_arborescence_historique_tavo.png", 256, 256, true },
    { "ressources_tavo/icone_historique_tavo.png", 256, 256, true },
    { "ressources_tavo/icone_png_configuration.png", 256, 256, true },
    { "ressources_tavo/icone_png_fermeture.png", 256, 256, true },
    { "ressources_tavo/icone_sauver_tvsq_historique_tavo.png", 256, 256, true },
    { "logo_png_tavo/icone_tete_de_prof_tavo_256x256.png", 256, 256, true },
    { "logo_png_tavo/icone_tete_d_eleve_tavo_256x256.png", 256, 256, true },
    { "logo_png_tavo/icone_evaluation_tavo_256x256.png", 256, 256, true },
    { "logo_png_tavo/icone_visualisation_tavo_256x256.png", 256, 256, true },
    { "logo_png_tavo/icone_terminal_tavo_256x256.png", 256, 256, true },
    { "logo_png_tavo/icone_aide_version_tavo_256x256.png", 256, 256, true },
    { "ressources_tavo/logo_tavo_bandeau_804x260.png", 804, 260, true },
    { "ressources_tavo/smiley_pas_content_orange_18x18.png", 18, 18, true },
    { "ressources_tavo/smiley_neutre_jaune_18x18.png", 18, 18, true },
    { "ressources_tavo/smiley_content_vert_18x18.png", 18, 18, true },
    { "ressources_tavo/throbber.gif", 500, 30, true },
    { "ressources_tavo/vue_page_inexistante.png", 794, 1123, false },
    { "ressources_tavo/tavo_oubli_de_charger_une_ref_art.png", 600, 450, false },
    { "ressources_tavo/pdf_png_assemblage_documentation_finale_tavo_1024x76351.png", 1024, 76351, false },
};

// Must stay identical to the path in the table's last row, because coins_data leaves that picture
// out by comparing the two strings.
const QString documentation
    = QStringLiteral("ressources_tavo/pdf_png_assemblage_documentation_finale_tavo_1024x76351.png");

// The macro must expand to a string literal: the compiler joins it with the slash before
// QStringLiteral sees it.
QString dans_construction(const QString &chemin_relatif)
{
    return QStringLiteral(TAVOREL_RESSOURCES_ATTENDUES "/") + chemin_relatif;
}

// The most frequent hue, in degrees rounded down to a multiple of 10, among the opaque and
// clearly coloured pixels of the picture; -1 when it has none.
int teinte_dominante(const QImage &image)
{
    // Hues run from 0 to 359, so dividing by 10 gives an index from 0 to 35.
    QVector<int> compte(36, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // fromRgba keeps the alpha of the pixel; the plain QColor constructor taking a QRgb
            // would make each pixel opaque and defeat the alpha test below.
            const QColor couleur = QColor::fromRgba(image.pixel(x, y));
            // The saturation test also keeps greys out. Their hue is -1, which integer division by
            // 10 turns into 0, so they would otherwise be counted as red.
            if (couleur.alpha() >= 200 && couleur.hsvSaturation() >= 100 && couleur.value() >= 100)
                ++compte[couleur.hsvHue() / 10];
        }
    // On a tie max_element returns the first maximum, so the lower hue wins. A picture whose
    // coloured pixels are mostly around hue 57 fills box 5 and gives 50.
    const auto maximum = std::max_element(compte.cbegin(), compte.cend());
    return *maximum == 0 ? -1 : int(maximum - compte.cbegin()) * 10;
}

} // namespace

// Qt Test runs initTestCase first and cleanupTestCase last, and calls each test once per row of
// its _data function. The build tree is read where it stands; the installed tree is made once and
// shared by the rows that have installe set.
class TestRessources : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Environnement_Test> env;
    // Owns the install prefix on disk; destroying it deletes the installed tree.
    std::unique_ptr<QTemporaryDir> installation;
    // Stays false until cmake has finished normally with code 0. Rows on the installed tree check
    // it before they look for a file, while rows on the build tree run whatever its value.
    bool installation_reussie = false;

    // Dereferences installation, so it can be called only between initTestCase and
    // cleanupTestCase. The macro is a path relative to the install prefix.
    QString dans_installation(const QString &chemin_relatif) const
    {
        return installation->path() + QStringLiteral("/" TAVOREL_REP_RESSOURCES_INSTALLEES "/")
            + chemin_relatif;
    }

private slots:
    void initTestCase()
    {
        env = std::make_unique<Environnement_Test>();
        // Install the whole build into a fresh prefix, as a packager would.
        installation = std::make_unique<QTemporaryDir>();
        // A failure here fails initTestCase, and Qt Test then runs none of the tests, unlike a
        // failed install, which only gives a warning below.
        QVERIFY(installation->isValid());
        QProcess cmake;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        // cmake puts DESTDIR in front of the prefix. If the caller's environment had it set, the
        // files would land outside the temporary directory and the installed rows would not find
        // them.
        environnement.remove(QStringLiteral("DESTDIR"));
        cmake.setProcessEnvironment(environnement);
        // Merged so that the readAll in the warning below also returns what cmake wrote on its
        // error output.
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(TAVOREL_CMAKE_COMMAND),
            { QStringLiteral("--install"), QStringLiteral(TAVOREL_CMAKE_BINARY_DIR),
                QStringLiteral("--prefix"), installation->path() });
        // Waits at most four minutes. The result is also false when cmake could not be started.
        const bool fini = cmake.waitForFinished(240000);
        // The order matters: the exit status means something only once the process has finished,
        // and the exit code only after a normal exit.
        installation_reussie = fini && cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0;
        if (!installation_reussie)
            qWarning("cmake --install a échoué :\n%s", cmake.readAll().constData());
    }

    void cleanupTestCase()
    {
        // Deletes the installed tree while the test environment still exists, the reverse of the
        // order of creation.
        installation.reset();
        env.reset();
    }

    void fichiers_data()
    {
        QTest::addColumn<bool>("installe");
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QSize>("taille");
        // Two rows per picture. The name holds the tree and the whole path, since some file names
        // occur in both ressources_tavo and logo_png_tavo.
        for (const bool installe : { false, true })
            for (const Ressource &ressource : ressources)
                QTest::addRow("%s %s", installe ? "installation" : "construction", ressource.chemin)
                    << installe << QString::fromLatin1(ressource.chemin)
                    << QSize(ressource.largeur, ressource.hauteur);
    }

    void fichiers()
    {
        QFETCH(bool, installe);
        QFETCH(QString, chemin);
        QFETCH(QSize, taille);
        // Tells the real cause first; otherwise a failed install would show up as a long list of
        // absent files.
        if (installe)
            QVERIFY2(installation_reussie, "cmake --install a échoué (compte rendu plus haut)");
        const QString fichier = installe ? dans_installation(chemin) : dans_construction(chemin);
        QVERIFY2(QFileInfo(fichier).isFile(), qPrintable(fichier + QStringLiteral(" est absent")));
        QImageReader lecteur(fichier);
        QVERIFY2(lecteur.canRead(), qPrintable(fichier + QStringLiteral(" : ") + lecteur.errorString()));
        // The reader gets the size without a call to read(), which spares decoding the very tall
        // documentation picture here.
        QCOMPARE(lecteur.size(), taille);
    }

    // Each icon drawn again at every small size the program reads it at ("16x16/<name>"…),
    // in both trees: a picture of that size with something drawn on it.
    void icones_reduites_data()
    {
        QTest::addColumn<bool>("installe");
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<int>("cote");
        for (const bool installe : { false, true })
            for (const Ressource &ressource : ressources) {
                const QString chemin = QString::fromLatin1(ressource.chemin);
                if (ressource.largeur != 256 || ressource.hauteur != 256)
                    continue;
                // The list belongs to Outils_Gui, so a size added there requires new pictures in
                // both trees without a change to this test.
                for (const int cote : Outils_Gui::tailles_reduites()) {
                    // The size becomes a directory level and the file name stays as it is. For
                    // ressources_tavo/logo_tavo_256x256.png and 16, the slash is at index 15 and
                    // the result is ressources_tavo/16x16/logo_tavo_256x256.png. The slash is kept
                    // by both left and mid, so a path needs one.
                    const int barre = chemin.indexOf(QLatin1Char('/'));
                    const QString reduite
                        = chemin.left(barre + 1) + QStringLiteral("%1x%1").arg(cote) + chemin.mid(barre);
                    QTest::addRow("%s %s", installe ? "installation" : "construction", qPrintable(reduite))
                        << installe << reduite << cote;
                }
            }
    }
    void icones_reduites()
    {
        QFETCH(bool, installe);
        QFETCH(QString, chemin);
        QFETCH(int, cote);
        if (installe)
            QVERIFY2(installation_reussie, "cmake --install a échoué (compte rendu plus haut)");
        const QString fichier = installe ? dans_installation(chemin) : dans_construction(chemin);
        const QImage image(fichier);
        QVERIFY2(!image.isNull(), qPrintable(fichier));
        // Ends the test on a wrong size, which keeps the pixel reads below within the picture.
        QCOMPARE(image.size(), QSize(cote, cote));
        int opaques = 0;
        for (int y = 0; y < cote; ++y)
            for (int x = 0; x < cote; ++x)
                opaques += qAlpha(image.pixel(x, y)) > 200;
        // More than a tenth of the square must be nearly opaque. At 16 pixels a side, 256 / 10
        // gives 25, so at least 26 such pixels are needed.
        QVERIFY2(opaques > cote * cote / 10, qPrintable(fichier));
    }

    void coins_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<bool>("coin_transparent");
        // The documentation picture is left to image_documentation, which decodes it and looks at
        // its pixels.
        for (const Ressource &ressource : ressources)
            if (QLatin1String(ressource.chemin) != documentation)
                QTest::newRow(ressource.chemin)
                    << QString::fromLatin1(ressource.chemin) << ressource.coin_transparent;
    }

    // Icons, badges, smileys, banner and animation are drawn on a transparent background, so
    // that they sit on any button or page; the printed and previewed pages are opaque.
    void coins()
    {
        QFETCH(QString, chemin);
        QFETCH(bool, coin_transparent);
        const QImage image(dans_construction(chemin));
        QVERIFY(!image.isNull());
        // Checks both ways: a transparent picture needs an alpha of exactly 0 in its top left
        // pixel, and an opaque one fails if that alpha is 0.
        QCOMPARE(qAlpha(image.pixel(0, 0)) == 0, coin_transparent);
        if (coin_transparent) {
            // Something is drawn: the middle row is not empty.
            bool dessin = false;
            for (int x = 0; x < image.width() && !dessin; ++x)
                dessin = qAlpha(image.pixel(x, image.height() / 2)) > 0;
            QVERIFY(dessin);
        }
    }

    void animation()
    {
        QMovie film(dans_construction(QStringLiteral("ressources_tavo/throbber.gif")));
        QVERIFY(film.isValid());
        QCOMPARE(film.format(), QByteArray("gif"));
        // At least two frames also ensure that the loop below advances, since 2 / 2 is one step.
        QVERIFY2(film.frameCount() > 1, qPrintable(QString::number(film.frameCount())));
        QCOMPARE(film.loopCount(), -1); // loops for ever
        // Loads the first frame, so that currentImage has a picture to return. The copy kept in
        // premiere does not change when the film moves on.
        QVERIFY(film.jumpToFrame(0));
        const QImage premiere = film.currentImage();
        QCOMPARE(premiere.size(), QSize(500, 30));
        // GIF frames are decoded in order only.
        for (int i = 0; i < film.frameCount() / 2; ++i)
            QVERIFY(film.jumpToNextFrame());
        QCOMPARE(film.currentImage().size(), QSize(500, 30));
        // Compares the pixels of the first frame with those of the one halfway through; with 12
        // frames that is index 6.
        QVERIFY2(film.currentImage() != premiere, "the frames differ: something moves");
    }

    void smileys_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<int>("teinte_min");
        QTest::addColumn<int>("teinte_max");
        // The bounds are compared with a hue rounded down to a multiple of 10. Orange, 15 to 40,
        // thus accepts 20, 30 and 40, which are true hues from 20 to 49; yellow accepts 50 and 60,
        // and green 90 to 150.
        QTest::newRow("orange") << QStringLiteral("ressources_tavo/smiley_pas_content_orange_18x18.png") << 15
                                << 40;
        QTest::newRow("jaune") << QStringLiteral("ressources_tavo/smiley_neutre_jaune_18x18.png") << 45 << 65;
        QTest::newRow("vert") << QStringLiteral("ressources_tavo/smiley_content_vert_18x18.png") << 90 << 150;
    }

    void smileys()
    {
        QFETCH(QString, chemin);
        QFETCH(int, teinte_min);
        QFETCH(int, teinte_max);
        const QImage image(dans_construction(chemin));
        QVERIFY(!image.isNull());
        const int teinte = teinte_dominante(image);
        // A picture without clearly coloured pixels gives -1, below each lower bound, and fails
        // here too.
        QVERIFY2(teinte >= teinte_min && teinte <= teinte_max,
            qPrintable(QStringLiteral("teinte dominante %1").arg(teinte)));
    }

    void image_documentation()
    {
        QImageReader lecteur(dans_construction(documentation));
        QCOMPARE(lecteur.size(), QSize(1024, 76351));
        // Shown by a text field at full size: an 8-bit picture keeps the memory it takes small.
        QVERIFY2(QImage::toPixelFormat(lecteur.imageFormat()).bitsPerPixel() <= 8,
            qPrintable(QStringLiteral("format %1").arg(lecteur.imageFormat())));
        // The size and format checks come before this full decoding. The picture has about 78
        // million pixels, hence some 78 MB at 8 bits each and four times that at 32.
        const QImage image = lecteur.read();
        QCOMPARE(image.size(), QSize(1024, 76351));

        // The top holds text: many dark pixels.
        int sombres = 0;
        // The first 1500 rows hold 1,536,000 pixels, so the 5000 dark ones asked for below are
        // about a third of one percent.
        for (int y = 0; y < 1500; ++y)
            for (int x = 0; x < image.width(); ++x)
                sombres += qGray(image.pixel(x, y)) < 100;
        QVERIFY2(sombres > 5000, qPrintable(QString::number(sombres)));

        // The bottom is the white padding.
        for (int y = image.height() - 200; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is not white").arg(x).arg(y)));
    }
};

// Supplies main and the application object. The .moc include has to follow because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestRessources)
#include "tst_ressources.moc"
