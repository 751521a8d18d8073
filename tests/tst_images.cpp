// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the pictures teachers pick, without a window: the orientation a camera writes in the
// file, big pictures decoded at the size needed or refused, damaged files, the shapes of
// thumbnails, and the file URLs by which the sheets name their pictures.

#include "aide_cas.h"

#include "moteur_tavo/html/html_outils.h"
#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/images/images_oeuvres.h"
#include "moteur_tavo/images/lecture_images.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

namespace {

const QString dossier_images = QStringLiteral(TAVOREL_IMAGES_TEST);

QString image_test(const QString &nom)
{
    return dossier_images + QLatin1Char('/') + nom;
}

// The four quarters of the test pictures.
const QColor rouge(224, 16, 16);
const QColor vert(16, 192, 16);
const QColor bleu(16, 16, 224);
const QColor jaune(224, 224, 16);

bool proche(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

QImage decoder(const QByteArray &octets)
{
    return QImage::fromData(octets);
}

// The bytes of a whole JPEG, then the same cut at 60 %.
QByteArray jpeg_tronque()
{
    const QByteArray entier = jpeg_de_test(600, 400, 7);
    return entier.left(entier.size() * 6 / 10);
}

QByteArray png(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// The bytes of `image` in `format`, by Qt's writer (progressive for a JPEG when asked).
QByteArray ecrit(const QImage &image, const char *format, bool progressif = false)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter redacteur(&tampon, format);
    redacteur.setProgressiveScanWrite(progressif);
    redacteur.write(image);
    return octets;
}

QImage bruit(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    QRandomGenerator aleatoire(11);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            image.setPixel(x, y, aleatoire.generate() | 0xff000000u);
    return image;
}

// A progressive JPEG of 64 x 64 pixels whose frame then declares `taille`.
QByteArray jpeg_progressif_declarant(const QSize &taille)
{
    QByteArray jpeg = ecrit(bruit(64, 64), "jpeg", true);
    auto *sof = reinterpret_cast<uchar *>(jpeg.data() + jpeg.indexOf("\xff\xc2"));
    qToBigEndian<quint16>(quint16(taille.height()), sof + 5);
    qToBigEndian<quint16>(quint16(taille.width()), sof + 7);
    return jpeg;
}

// An icon file of the given entries' data; the directory gives each entry the sides
// `cote` (0 standing for 256).
QByteArray icone(const QList<QByteArray> &entrees, const QList<int> &cotes)
{
    QByteArray repertoire(6 + 16 * entrees.size(), '\0');
    auto *d = reinterpret_cast<uchar *>(repertoire.data());
    qToLittleEndian<quint16>(1, d + 2);
    qToLittleEndian<quint16>(quint16(entrees.size()), d + 4);
    QByteArray donnees;
    for (int i = 0; i < entrees.size(); ++i) {
        uchar *e = d + 6 + 16 * i;
        e[0] = uchar(cotes.at(i));
        e[1] = uchar(cotes.at(i));
        qToLittleEndian<quint16>(1, e + 4);
        qToLittleEndian<quint16>(32, e + 6);
        qToLittleEndian<quint32>(quint32(entrees.at(i).size()), e + 8);
        qToLittleEndian<quint32>(quint32(repertoire.size() + donnees.size()), e + 12);
        donnees += entrees.at(i);
    }
    return repertoire + donnees;
}

// The data of the only entry of an icon Qt wrote (a bitmap entry).
QByteArray entree_bitmap(const QImage &image)
{
    const QByteArray ico = ecrit(image, "ico");
    return ico.mid(qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(ico.constData()) + 18));
}

} // namespace

Q_DECLARE_METATYPE(QColor)
Q_DECLARE_METATYPE(Lecture_Images::Echec)

class TestImages : public Test_Environnement
{
    Q_OBJECT

public:
    TestImages()
        : Test_Environnement(true)
    { }

private:
    QString maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

private slots:
    // A camera's picture is shown, copied and measured the right way up.
    void orientation_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QColor>("haut_gauche");
        QTest::addColumn<QColor>("bas_droite");
        QTest::newRow("sans orientation") << "quartiers.jpg"_t << QSize(80, 40) << rouge << jaune;
        QTest::newRow("3 : demi-tour") << "orientation_3.jpg"_t << QSize(80, 40) << jaune << rouge;
        QTest::newRow("6 : quart de tour horaire") << "orientation_6.jpg"_t << QSize(40, 80) << bleu << vert;
        QTest::newRow("8 : quart de tour antihoraire")
            << "orientation_8.jpg"_t << QSize(40, 80) << vert << bleu;
    }
    void orientation()
    {
        QFETCH(QString, fichier);
        QFETCH(QSize, taille);
        QFETCH(QColor, haut_gauche);
        QFETCH(QColor, bas_droite);
        const QString chemin = image_test(fichier);
        const auto coins_justes = [&](const QImage &image) {
            return image.size() == taille && proche(image.pixelColor(3, 3), haut_gauche)
                && proche(image.pixelColor(image.width() - 4, image.height() - 4), bas_droite);
        };

        // The working copy of the chosen file, and of the same bytes stored in a sequence.
        const Copies_De_Travail::Copie copie = Copies_De_Travail::preparer_fichier(chemin);
        QVERIFY2(copie.reussie(), qPrintable(copie.erreur));
        QCOMPARE(copie.taille, taille);
        QVERIFY(coins_justes(decoder(copie.jpeg)));
        const Copies_De_Travail::Copie stockee
            = Copies_De_Travail::preparer_octets(contenu_octets(chemin), fichier);
        QVERIFY(coins_justes(decoder(stockee.jpeg)));
        // Only a picture with nothing to turn is kept byte for byte.
        QCOMPARE(stockee.jpeg == contenu_octets(chemin), fichier == "quartiers.jpg"_t);

        // Sizes read from the header alone.
        QCOMPARE(Copies_De_Travail::taille_vignette(chemin, 120),
            std::optional<QSize>(QSize(120, 120 * taille.height() / taille.width())));
        QCOMPARE(Copies_De_Travail::taille_vignette_base64(contenu_octets(chemin).toBase64(), 120),
            std::optional<QSize>(QSize(120, 120 * taille.height() / taille.width())));
        QCOMPARE(Images_Oeuvres::taille_image(chemin), std::optional<QSize>(taille));

        // What a sheet prints: the file itself, or a copy the right way up.
        QString erreur;
        const QString imprimee
            = Images_Oeuvres::image_imprimable(chemin, "image_tempo_essai_0000001.jpg"_t, &erreur);
        QVERIFY2(!imprimee.isEmpty(), qPrintable(erreur));
        QCOMPARE(imprimee == chemin, fichier == "quartiers.jpg"_t);
        QVERIFY(coins_justes(QImage(imprimee)));
        QImageReader lecteur(imprimee);
        QCOMPARE(lecteur.transformation(), QImageIOHandler::TransformationNone);
    }

    // What a sheet prints of a picture file: the file itself when every renderer draws it
    // alike, else a copy the size of a working copy.
    void imprimables_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QSize>("imprimee");
        QTest::newRow("petit png") << "PNG"_t << QSize(300, 200) << QSize();
        QTest::newRow("jpeg haut") << "JPEG"_t << QSize(400, 4000) << QSize();
        QTest::newRow("jpeg large") << "JPEG"_t << QSize(1400, 700) << QSize(700, 350);
        QTest::newRow("bmp") << "BMP"_t << QSize(300, 200) << QSize(300, 200);
    }
    void imprimables()
    {
        QFETCH(QString, format);
        QFETCH(QSize, taille);
        QFETCH(QSize, imprimee);
        QImage image(taille, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString chemin = maison("œuvre."_t + format.toLower());
        QVERIFY(image.save(chemin, format.toLatin1().constData()));
        QString erreur;
        const QString imprime
            = Images_Oeuvres::image_imprimable(chemin, "image_tempo_essai_0000001.jpg"_t, &erreur);
        QVERIFY2(!imprime.isEmpty(), qPrintable(erreur));
        if (!imprimee.isValid()) {
            QCOMPARE(imprime, chemin);
            return;
        }
        QCOMPARE(imprime, env->rep_tavo() + "/image_tempo_essai_0000001.jpg"_t);
        QImageReader lecteur(imprime);
        QCOMPARE(lecteur.format(), QByteArray("jpeg"));
        QCOMPARE(lecteur.size(), imprimee);
    }

    // A big JPEG is decoded at the size of its copy; the copy keeps the picture's proportions.
    void grande_jpeg()
    {
        const QString chemin = maison("grande.jpg"_t);
        QVERIFY(ecrire_fichier(chemin, jpeg_de_test(4000, 3000, 3)));
        const Copies_De_Travail::Copie copie = Copies_De_Travail::preparer_fichier(chemin);
        QVERIFY2(copie.reussie(), qPrintable(copie.erreur));
        QCOMPARE(decoder(copie.jpeg).size(), QSize(700, 525));
        QCOMPARE(copie.taille, QSize(700, 525));
    }

    // Beyond the budget a picture is refused, with its name and size, before it is decoded;
    // its thumbnail size can still be read from its header.
    void trop_grande()
    {
        QImage immense(20000, 15000, QImage::Format_Mono);
        immense.fill(1);
        const QString chemin = maison("scan géant.png"_t);
        QVERIFY(immense.save(chemin, "PNG"));
        immense = QImage();

        const Copies_De_Travail::Copie copie = Copies_De_Travail::preparer_fichier(chemin);
        QVERIFY(!copie.reussie());
        QCOMPARE(copie.echec, Lecture_Images::Echec::TropGrande);
        QVERIFY2(copie.erreur.contains(QDir::toNativeSeparators(chemin)), qPrintable(copie.erreur));
        QVERIFY2(copie.erreur.contains("20000 × 15000 pixels, 300 mégapixels"_t), qPrintable(copie.erreur));
        QCOMPARE(Copies_De_Travail::taille_vignette(chemin, 120), std::optional<QSize>(QSize(120, 90)));

        QString erreur;
        QVERIFY(
            Images_Oeuvres::image_imprimable(chemin, "image_tempo_essai_0000001.jpg"_t, &erreur).isEmpty());
        QVERIFY2(erreur.contains("trop grande"_t) && erreur.contains(QDir::toNativeSeparators(chemin)),
            qPrintable(erreur));
        QVERIFY(Images_Oeuvres::ecrire_image_temporaire(
            contenu_octets(chemin).toBase64(), "image_tempo_essai_0000002.jpg"_t, &erreur)
                    .isEmpty());
        QVERIFY2(erreur.contains("trop grande (20000 × 15000 pixels)"_t), qPrintable(erreur));
    }

    // What the reader tells of a damaged file: a JPEG cut short decodes with its missing rows
    // grey and is refused as incomplete; a PNG cut short does not decode.
    void abimees_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<int>("echec");
        QTest::addColumn<QString>("message");
        QTest::newRow("jpeg entier") << jpeg_de_test(600, 400, 7) << int(Lecture_Images::Echec::Aucun)
                                     << QString();
        QTest::newRow("jpeg tronqué")
            << jpeg_tronque() << int(Lecture_Images::Echec::Abimee) << "est incomplète ou abîmée"_t;
        QImage motif(600, 400, QImage::Format_RGB32);
        for (int y = 0; y < motif.height(); ++y)
            for (int x = 0; x < motif.width(); ++x)
                motif.setPixel(x, y, qRgb((x * y) & 0xff, (x ^ y) & 0xff, (x + 3 * y) & 0xff));
        const QByteArray entier = png(motif);
        QTest::newRow("png tronqué") << entier.left(entier.size() / 2)
                                     << int(Lecture_Images::Echec::Illisible)
                                     << "n'a pas pu être ouvert comme une image"_t;
        QTest::newRow("texte") << QByteArray("bonjour") << int(Lecture_Images::Echec::Illisible)
                               << "n'a pas pu être ouvert comme une image"_t;
    }
    void abimees()
    {
        QFETCH(QByteArray, octets);
        QFETCH(int, echec);
        QFETCH(QString, message);
        const QString chemin = maison("œuvre téléchargée.jpg"_t);
        QVERIFY(ecrire_fichier(chemin, octets));
        const Copies_De_Travail::Copie copie = Copies_De_Travail::preparer_fichier(chemin);
        QCOMPARE(int(copie.echec), echec);
        QCOMPARE(copie.reussie(), message.isEmpty());
        if (!message.isEmpty()) {
            QVERIFY2(copie.erreur.contains(message), qPrintable(copie.erreur));
            QVERIFY2(copie.erreur.contains(QDir::toNativeSeparators(chemin)), qPrintable(copie.erreur));
        }
    }

    // A picture is known by its content, never by its name; only raster formats are taken: an
    // SVG, which can draw other files into the picture, is refused whatever its name.
    void formats_par_le_contenu_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<Lecture_Images::Echec>("echec");
        QTest::addColumn<QByteArray>("format");
        const QImage image = bruit(40, 30);
        const QByteArray svg
            = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/"
              "xlink\" width=\"40\" height=\"30\"><image xlink:href=\".tavo/grille.png\" "
              "width=\"40\" height=\"30\"/></svg>";
        QTest::newRow("png nommé .svg")
            << "dessin.svg"_t << ecrit(image, "png") << Lecture_Images::Echec::Aucun << QByteArray("png");
        QTest::newRow("jpeg nommé .gif")
            << "photo.gif"_t << ecrit(image, "jpeg") << Lecture_Images::Echec::Aucun << QByteArray("jpeg");
        QTest::newRow("bmp") << "scan.bmp"_t << ecrit(image, "bmp") << Lecture_Images::Echec::Aucun
                             << QByteArray("bmp");
        QTest::newRow("ppm") << "scan.ppm"_t << ecrit(image, "ppm") << Lecture_Images::Echec::Aucun
                             << QByteArray("ppm");
        QTest::newRow("xpm") << "icone.xpm"_t << ecrit(image, "xpm") << Lecture_Images::Echec::Aucun
                             << QByteArray("xpm");
        QTest::newRow("svg") << "dessin.svg"_t << svg << Lecture_Images::Echec::FormatRefuse
                             << QByteArray("svg");
        QTest::newRow("svg nommé .png")
            << "dessin.png"_t << svg << Lecture_Images::Echec::FormatRefuse << QByteArray("svg");
        QTest::newRow("texte nommé .jpg") << "notes.jpg"_t << QByteArray("Nom;Note\nDupont;12\n")
                                          << Lecture_Images::Echec::Illisible << QByteArray();
    }
    void formats_par_le_contenu()
    {
        QFETCH(QString, nom);
        QFETCH(QByteArray, octets);
        QFETCH(Lecture_Images::Echec, echec);
        QFETCH(QByteArray, format);
        const QString chemin = maison(nom);
        QVERIFY(ecrire_fichier(chemin, octets));
        const Lecture_Images::Examen examen = Lecture_Images::examiner_fichier(chemin, 700);
        QCOMPARE(int(examen.echec), int(echec));
        QCOMPARE(examen.format, format);
        const Copies_De_Travail::Copie copie = Copies_De_Travail::preparer_fichier(chemin);
        QCOMPARE(int(copie.echec), int(echec));
        if (echec == Lecture_Images::Echec::Aucun) {
            QCOMPARE(QImage::fromData(copie.jpeg, "JPEG").size(), QSize(40, 30));
        } else if (echec == Lecture_Images::Echec::FormatRefuse) {
            QVERIFY2(
                copie.erreur.contains("est une image SVG, que Tavorel refuse"_t), qPrintable(copie.erreur));
            QVERIFY(copie.jpeg.isEmpty());
        }
        // The same bytes stored in a sequence.
        QCOMPARE(int(Copies_De_Travail::preparer_octets(octets, nom).echec), int(echec));
    }

    // The real size of every picture an icon holds, known before anything is decoded: a PNG entry
    // by its own header, a bitmap entry by its header where the directory says 0 (256).
    void icones_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<Lecture_Images::Echec>("echec");
        QTest::addColumn<QSize>("taille");
        QImage geante(16000, 16000, QImage::Format_Mono);
        geante.fill(1);
        const QByteArray png_geant = ecrit(geante, "png");
        geante = QImage();
        const QByteArray petite = entree_bitmap(bruit(32, 32));
        QTest::newRow("icône de Qt") << ecrit(bruit(48, 48), "ico") << Lecture_Images::Echec::Aucun
                                     << QSize(48, 48);
        QTest::newRow("PNG dans une icône")
            << icone({ ecrit(bruit(40, 20), "png") }, { 1 }) << Lecture_Images::Echec::Aucun << QSize(40, 20);
        QTest::newRow("PNG géant, répertoire 1 x 1")
            << icone({ png_geant }, { 1 }) << Lecture_Images::Echec::TropGrande << QSize(16000, 16000);
        QTest::newRow("PNG géant en seconde entrée")
            << icone({ petite, png_geant }, { 32, 1 }) << Lecture_Images::Echec::TropGrande
            << QSize(16000, 16000);
        // A bitmap header declaring 20000 x 40000 (colours and mask): 20000 x 20000 pixels.
        QByteArray bitmap = petite;
        qToLittleEndian<quint32>(20000, reinterpret_cast<uchar *>(bitmap.data()) + 4);
        qToLittleEndian<quint32>(40000, reinterpret_cast<uchar *>(bitmap.data()) + 8);
        QTest::newRow("bitmap déclarée 0 x 0, en-tête géant")
            << icone({ bitmap }, { 0 }) << Lecture_Images::Echec::TropGrande << QSize(20000, 20000);
    }
    void icones()
    {
        QFETCH(QByteArray, octets);
        QFETCH(Lecture_Images::Echec, echec);
        QFETCH(QSize, taille);
        QBuffer tampon;
        tampon.setData(octets);
        tampon.open(QIODevice::ReadOnly);
        const Lecture_Images::Examen examen = Lecture_Images::examiner(&tampon, 700);
        QCOMPARE(examen.format, QByteArray("ico"));
        QCOMPARE(int(examen.echec), int(echec));
        QCOMPARE(examen.taille, taille);
        const Copies_De_Travail::Copie copie = Copies_De_Travail::preparer_octets(octets, "icône"_t);
        QCOMPARE(int(copie.echec), int(echec));
        if (echec == Lecture_Images::Echec::TropGrande)
            QVERIFY2(copie.erreur.contains("%1 × %2 pixels"_t.arg(taille.width()).arg(taille.height())),
                qPrintable(copie.erreur));
        else
            QCOMPARE(QImage::fromData(copie.jpeg, "JPEG").size(), taille);
    }

    // A progressive JPEG makes libjpeg keep every coefficient of the whole picture, whatever the
    // scale it is decoded at: counted in the budget, from the frame header.
    void jpeg_progressifs_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<Lecture_Images::Echec>("echec");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("progressif 1400 x 1050")
            << ecrit(bruit(1400, 1050), "jpeg", true) << Lecture_Images::Echec::Aucun << QSize(700, 525);
        // 10000 x 10000 in 4:2:0: 300 MB of coefficients, 75 megapixels' worth, and a 1250 x 1250
        // picture decoded: within the budget, then found cut short.
        QTest::newRow("progressif déclarant 10000 x 10000")
            << jpeg_progressif_declarant(QSize(10000, 10000)) << Lecture_Images::Echec::Abimee
            << QSize(10000, 10000);
        QTest::newRow("progressif déclarant 30000 x 30000")
            << jpeg_progressif_declarant(QSize(30000, 30000)) << Lecture_Images::Echec::TropGrande
            << QSize(30000, 30000);
        // 480 MB of coefficients, though the picture decoded at 1/8 would be small.
        QTest::newRow("progressif déclarant 20000 x 8000")
            << jpeg_progressif_declarant(QSize(20000, 8000)) << Lecture_Images::Echec::TropGrande
            << QSize(20000, 8000);
    }
    void jpeg_progressifs()
    {
        QFETCH(QByteArray, octets);
        QFETCH(Lecture_Images::Echec, echec);
        QFETCH(QSize, taille);
        const Copies_De_Travail::Copie copie = Copies_De_Travail::preparer_octets(octets, "photo.jpg"_t);
        QCOMPARE(int(copie.echec), int(echec));
        QCOMPARE(copie.taille, taille);
        if (echec == Lecture_Images::Echec::Aucun)
            QCOMPARE(QImage::fromData(copie.jpeg, "JPEG").size(), taille);
    }

    // Extreme shapes: a thumbnail is never 0 pixels high, and a picture printed taller than
    // the page is reduced to the page, its proportions kept.
    void formes()
    {
        QCOMPARE(Copies_De_Travail::redim_img(QSize(5000, 6), 120), std::optional<QSize>(QSize(120, 1)));
        QCOMPARE(Copies_De_Travail::redim_img(QSize(5000, 6), 140), std::optional<QSize>(QSize(140, 1)));
        QCOMPARE(Lecture_Images::reduite(QSize(5000, 6), 700), QSize(700, 1));
        QImage bande(5000, 6, QImage::Format_RGB32);
        bande.fill(Qt::darkRed);
        const QString chemin = maison("bande.png"_t);
        QVERIFY(bande.save(chemin));
        QCOMPARE(Copies_De_Travail::preparer_fichier(chemin).taille, QSize(700, 1));

        // A4 is 297 mm high; the documents' pixels are 96 to the inch.
        const int page = Images_Oeuvres::hauteur_imprimable(10, 10);
        QVERIFY2(page > 950 && page <= int(277 / 25.4 * 96), qPrintable(QString::number(page)));
        QVERIFY(Images_Oeuvres::hauteur_imprimable(20, 20) < page);
        QCOMPARE(Images_Oeuvres::dans_la_page(QSize(140, 500), 10, 10), QSize(140, 500));
        const QSize reduite = Images_Oeuvres::dans_la_page(QSize(140, 1400), 10, 10);
        QCOMPARE(reduite.height(), page);
        QCOMPARE(reduite.width(), 140 * page / 1400);
        QCOMPARE(Images_Oeuvres::dans_la_page(QSize(140, 1400), 20, 20).height(),
            Images_Oeuvres::hauteur_imprimable(20, 20));
        QCOMPARE(Images_Oeuvres::dans_la_page(QSize(1, 100000), 10, 10), QSize(1, page));
    }

    // Every file name a teacher's picture may have is written as a file URL the renderer reads
    // back as that same file, and the allow list holds it.
    void sources_de_fichiers_data()
    {
        QTest::addColumn<QString>("nom");
        for (const QString &nom : { "Duchamp #1.jpg"_t, "Picasso 100%.jpg"_t, "Pourquoi ?.jpg"_t,
                 "Matisse & Derain.jpg"_t, "L'atelier.jpg"_t, "Le \"cri\".jpg"_t, "« Nymphéas ».jpg"_t,
                 "Esquisse [2].jpg"_t, "Un; deux.jpg"_t, "  blancs  .jpg"_t, "Œuvre #1 & «test» 50%.jpg"_t,
                 "%20 déjà codé.jpg"_t, "<b>gras</b>.jpg"_t, "a=b+c,d@e$f!(g)*~.jpg"_t })
            QTest::newRow(qPrintable(nom)) << nom;
        QTest::newRow("accents composés") << "Été à Giverny.jpg"_t.normalized(QString::NormalizationForm_C);
        QTest::newRow("accents décomposés") << "Été à Giverny.jpg"_t.normalized(QString::NormalizationForm_D);
    }
    void sources_de_fichiers()
    {
        QFETCH(QString, nom);
        const QString chemin = env->maison() + "/Mes images #2/"_t + nom;
        const QString source = Html_outils::source_fichier(chemin);
        QVERIFY2(source.startsWith("file:///"_t), qPrintable(source));
        // Nothing in it that ends the attribute, starts markup or a fragment or a query.
        for (const QChar c : { QLatin1Char('"'), QLatin1Char('\''), QLatin1Char('<'), QLatin1Char('>'),
                 QLatin1Char('#'), QLatin1Char('?'), QLatin1Char(' ') })
            QVERIFY2(!source.contains(c), qPrintable(source));
        QCOMPARE(QString(source).remove("&amp;"_t).count(QLatin1Char('&')), 0);

        for (const QString &html : { "<img src=\"%1\" width=\"10\" height=\"10\" />"_t.arg(source),
                 "<img src='%1'>"_t.arg(source) }) {
            QCOMPARE(Rendu_Pdf::fichiers_locaux_references(html), QStringList { chemin });
            QVERIFY(Rendu_Pdf::chemins_autorises(html).contains(chemin));
        }
    }

    // Attribute values are read as the HTML parser reads them: a "#" written as a character
    // reference still starts the URL's fragment.
    void references_de_caracteres()
    {
        const QString html = "<img src=\"file:///a/l&#39;atelier.jpg\"><img "
                             "src='file:///a/R&amp;D%20%23.jpg'><img src=\"file:///a/fragment&#x23;x.jpg\">"
                             "<img src=\"/b/x&y.jpg\"><img src=\"/c/&eacute;t&#233;.jpg\">"_t;
        QCOMPARE(Rendu_Pdf::fichiers_locaux_references(html),
            (QStringList { "/a/l'atelier.jpg"_t, "/a/R&D #.jpg"_t, "/a/fragment"_t, "/b/x&y.jpg"_t,
                "/c/&eacute;té.jpg"_t }));
        QCOMPARE(Html_outils::source_fichier(QString()), QString());
    }
};

QTEST_MAIN(TestImages)
#include "tst_images.moc"
