// The preview image assembled from the page images.

#include "aide_cas.h"

#include "moteur_tavo/rendu/traitement_image_pour_visionnage.h"

#include <QDir>
#include <QImage>
#include <QtTest>

namespace {

using Traitement = Traitement_Image_Pour_Visionnage;

// The border colour expected around the pages, compared pixel by pixel with the saved preview, so
// it has to equal exactly what the rendering paints.
const QColor gris(100, 100, 100);

// A colour of its own for each page.
QColor couleur_page(int numero)
{
    // Hues advance by 37 degrees, so pages 1 to 12 all differ: page 1 gets 37, page 10 gets 370 %
    // 360 = 10. Going through rgb() matters because QColor equality also compares the colour
    // model, and pixelColor() returns an RGB colour that would never equal an HSV one.
    return QColor(QColor::fromHsv((numero * 37) % 360, 255, 220).rgb());
}

bool ecrire_page(const QString &chemin, const QSize &taille, const QColor &couleur)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    return image.save(chemin, "PNG");
}

} // namespace

// Apart from the file name table, the cases prepare a directory, build a Traitement on it, then
// check its accessors and the files on disk. The constructor does the whole job, since nothing is
// called between it and the checks, so pages and stop flag must be ready before it. Sizes follow
// from a 10 pixel border on each side of a page: 20 more in width and in height.
class TestTraitementImage : public Test_Environnement
{
    Q_OBJECT

public:
    TestTraitementImage()
        : Test_Environnement(true)
    { }

private:
    // Several cases write the same pdf_png_tavo-1.png here and expect only their own pages in the
    // result, so each one relies on starting without pages from another.
    QString rep() const { return env->rep_tavo(); }
    QString chemin(const QString &nom) const { return rep() + QLatin1Char('/') + nom; }

private slots:

    void noms_de_pages_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("numero");
        QTest::newRow("1 chiffre") << "pdf_png_tavo-7.png" << 7;
        QTest::newRow("complété") << "pdf_png_tavo-07.png" << 7;
        QTest::newRow("3 chiffres") << "pdf_png_tavo-123.png" << 123;
        QTest::newRow("six chiffres") << "pdf_png_tavo_000042.png" << 42;
        // The preview shares the prefix of the pages, so it must give -1 or it would be stacked as
        // a page itself.
        QTest::newRow("aperçu") << "pdf_png_tavo_final.png" << -1;
        QTest::newRow("autre préfixe") << "xpdf_png_tavo-1.png" << -1;
        QTest::newRow("jpeg") << "pdf_png_tavo-1.jpg" << -1;
    }
    void noms_de_pages()
    {
        QFETCH(QString, nom);
        QFETCH(int, numero);
        QCOMPARE(Traitement::numero_de_page(nom), numero);
    }

    // Pages written 1..12 or 01..12 end up with the same six-digit names, stacked 1, 2, ..., 12.
    void renommage_et_ordre_data()
    {
        QTest::addColumn<int>("chiffres");
        // Without padding, an alphabetical sort would put 10, 11 and 12 before 2, so this row
        // fails unless pages are ordered by number.
        QTest::newRow("1 à 12 sans zéros") << 1;
        QTest::newRow("01 à 12 complétés") << 2;
    }
    void renommage_et_ordre()
    {
        QFETCH(int, chiffres);
        const QSize taille(50, 30);
        for (int n = 1; n <= 12; ++n) {
            const QString nom = QStringLiteral("pdf_png_tavo-%1.png").arg(n, chiffres, 10, QLatin1Char('0'));
            // Each page is one pixel taller than the one before, from 31 to 42, so a swapped pair
            // shows in the positions as well as in the colours.
            QVERIFY(ecrire_page(chemin(nom), taille + QSize(0, n), couleur_page(n)));
        }
        const Traitement traitement(rep());
        QVERIFY2(traitement.reussi(), qPrintable(traitement.erreur()));

        QStringList attendus;
        for (int n = 1; n <= 12; ++n)
            attendus << QStringLiteral("pdf_png_tavo_%1.png").arg(n, 6, 10, QLatin1Char('0'));
        QCOMPARE(traitement.pages(), attendus);
        QStringList presents
            = QDir(rep()).entryList({ QStringLiteral("pdf_png_tavo*") }, QDir::Files, QDir::Name);
        // The wildcard also matches the preview. Once it is removed, any page left under its old
        // name would make the lists differ.
        presents.removeOne(Traitement::nom_final);
        QCOMPARE(presents, attendus);

        const QImage apercu(chemin(Traitement::nom_final));
        QVERIFY(!apercu.isNull());
        QVERIFY(!apercu.hasAlphaChannel());
        int y = 0;
        for (int n = 1; n <= 12; ++n) {
            // Page height plus the two borders: page 1 takes 30 + 1 + 20 = 51 rows, and the twelve
            // pages add up to 678.
            const int hauteur = 30 + n + 20;
            QCOMPARE(apercu.pixelColor(0, y), gris);
            // Samples the middle of the page: x is half of the 70 pixel width, and y skips the top
            // border before going down half the page.
            QCOMPARE(apercu.pixelColor(25 + 10, y + 10 + (30 + n) / 2), couleur_page(n));
            y += hauteur;
        }
        QCOMPARE(apercu.size(), QSize(70, y));
        QCOMPARE(traitement.taille(), apercu.size());
    }

    // Widths 820/794/794 after the border: 794 wide, the first page scaled with its height truncated.
    void largeur_la_plus_etroite()
    {
        // With its border this page is 820 x 1020 and the other two are 794 x 1120, so it is the
        // only one that has to shrink.
        QVERIFY(ecrire_page(chemin(QStringLiteral("pdf_png_tavo-1.png")), QSize(800, 1000), Qt::red));
        QVERIFY(ecrire_page(chemin(QStringLiteral("pdf_png_tavo-2.png")), QSize(774, 1100), Qt::green));
        QVERIFY(ecrire_page(chemin(QStringLiteral("pdf_png_tavo-3.png")), QSize(774, 1100), Qt::blue));
        const Traitement traitement(rep());
        QVERIFY2(traitement.reussi(), qPrintable(traitement.erreur()));
        // Same truncation as expected of the rendering; rounding to 988 would shift the pages
        // below by one row.
        const int premiere = int(1020.0 / 820.0 * 794.0); // 987.66 -> 987
        QCOMPARE(premiere, 987);
        const QImage apercu(chemin(Traitement::nom_final));
        QCOMPARE(apercu.size(), QSize(794, premiere + 1120 + 1120));
        QCOMPARE(apercu.pixelColor(397, premiere / 2), QColor(Qt::red));
        QCOMPARE(apercu.pixelColor(397, premiere + 560), QColor(Qt::green));
        QCOMPARE(apercu.pixelColor(397, premiere + 1120 + 560), QColor(Qt::blue));
        // The pages of the narrowest width are not resampled: their border stays sharp.
        QCOMPARE(apercu.pixelColor(9, premiere + 560), gris);
        // Columns 9 and 10 are the last of the border and the first of the page; resampling would
        // blend the two colours there.
        QCOMPARE(apercu.pixelColor(10, premiere + 560), QColor(Qt::green));
    }

    void une_seule_page()
    {
        const QColor couleur(12, 200, 40);
        QVERIFY(ecrire_page(chemin(QStringLiteral("pdf_png_tavo-1.png")), QSize(100, 50), couleur));
        const Traitement traitement(rep());
        QVERIFY2(traitement.reussi(), qPrintable(traitement.erreur()));
        const QImage apercu(chemin(Traitement::nom_final));
        QCOMPARE(apercu.size(), QSize(120, 70));
        // Both outer corners, the inner corner of the border, then the first column right of the
        // page (110) and the first row below it (60).
        for (const QPoint &bord :
            { QPoint(0, 0), QPoint(9, 9), QPoint(119, 69), QPoint(110, 35), QPoint(60, 60) })
            QCOMPARE(apercu.pixelColor(bord), gris);
        // The opposite corners of the page, (10, 10) and (109, 59), show that the border covers
        // none of it.
        for (const QPoint &dedans : { QPoint(10, 10), QPoint(109, 59), QPoint(60, 35) })
            QCOMPARE(apercu.pixelColor(dedans), couleur);
        // The bordered page replaces the page image.
        QCOMPARE(QImage(chemin(QStringLiteral("pdf_png_tavo_000001.png"))).size(), QSize(120, 70));
    }

    void echecs_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("page");
        // The flag, not the content, decides whether a file is written, so this row leaves the
        // directory without pages.
        QTest::newRow("aucune page") << QByteArray() << false;
        QTest::newRow("page illisible") << QByteArray("ceci n'est pas une image") << true;
    }
    void echecs()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, page);
        if (page)
            QVERIFY(ecrire_fichier(chemin(QStringLiteral("pdf_png_tavo-1.png")), contenu));
        const Traitement traitement(rep());
        QVERIFY(!traitement.reussi());
        QVERIFY(!traitement.erreur().isEmpty());
        // A failure must not leave a preview behind that could be taken for a finished one.
        QVERIFY(!QFile::exists(chemin(Traitement::nom_final)));
    }

    // A stop asked by the worker: no preview, and the failure says so.
    void arret_demande()
    {
        for (int n = 1; n <= 3; ++n)
            QVERIFY(
                ecrire_page(chemin(QStringLiteral("pdf_png_tavo-%1.png").arg(n)), QSize(40, 60), Qt::red));
        // Raised before construction because the work is done in the constructor. The three pages
        // are valid, so only the flag can explain the failure.
        const std::atomic_bool arret { true };
        const Traitement traitement(rep(), &arret);
        QVERIFY(!traitement.reussi());
        QVERIFY(!QFile::exists(chemin(Traitement::nom_final)));
    }

    void repertoire_absent()
    {
        const Traitement traitement(env->base() + QStringLiteral("/absent"));
        QVERIFY(!traitement.reussi());
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included after its
// definition.
QTEST_MAIN(TestTraitementImage)
#include "tst_traitement_image.moc"
