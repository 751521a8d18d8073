// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of page 6 of the editor as teachers have them: phone photos with an orientation
// tag, big pictures read on a worker thread (the editor answers meanwhile), choices made while
// another picture is still being read, damaged or oversized files, extreme shapes, and both
// saved forms loaded with an oriented picture.

#include "aide_references.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/page_references_artistiques.h"
#include "moteur_tavo/images/copies_de_travail.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QThreadPool>
#include <QtTest>

namespace {

const QString dossier_images = QStringLiteral(TAVOREL_IMAGES_TEST);

bool bleu(const QColor &c)
{
    return c.blue() > 180 && c.red() < 60 && c.green() < 60;
}

} // namespace

class TestEditeurImages : public Test_Editeur
{
    Q_OBJECT

private:
    QString maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }
    QString tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }
    // A copy of a picture of the test folder in the home, under `nom`.
    QString copier(const QString &image, const QString &nom) const
    {
        const QString chemin = maison(nom);
        QFile::remove(chemin);
        if (!QFile::copy(dossier_images + QLatin1Char('/') + image, chemin))
            qFatal("copie impossible");
        return chemin;
    }
    QString grande_jpeg(const QString &nom) const
    {
        const QString chemin = maison(nom);
        if (!ecrire_fichier(chemin, jpeg_de_test(4000, 3000, 11)))
            qFatal("écriture impossible");
        return chemin;
    }

    void ajouter(int nombre)
    {
        for (int i = 0; i < nombre; ++i)
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
    }
    QPushButton *bouton(int rang) const { return bouton_image(*editeur, rang); }
    // Presses the load button of the row shown at `rang`, the dialog answering `image`; returns
    // at once, the picture still being read.
    void demander(int rang, const QString &image, Dialogues::Scenario &scenario)
    {
        scenario.repondre(image);
        QTest::mouseClick(bouton(rang), Qt::LeftButton);
    }
    QSize copie(int numero) const { return QImage(tavo(Copies_De_Travail::nom_copie(numero))).size(); }

private slots:
    // A phone photo (orientation 6) gets an upright working copy and thumbnail.
    void photo_orientee()
    {
        const QString photo = copier("orientation_6.jpg"_t, "IMG_0042.jpg"_t);
        ouvrir(6);
        ajouter(1);
        Dialogues::Scenario scenario;
        demander(0, photo, scenario);
        QVERIFY(attendre_images(*editeur));
        QCOMPARE(scenario.appels.size(), 1);
        const QImage image(tavo("image_tempo_0000001.jpg"_t));
        QCOMPARE(image.size(), QSize(40, 80));
        QVERIFY(bleu(image.pixelColor(3, 3)));
        QCOMPARE(vignette_affichee(champ_image(*editeur, 0)), std::make_optional(std::make_pair(120, 240)));
    }

    // A picture that is damaged, too big or no picture: one warning naming the file, and the row
    // keeps what it had.
    void refus_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("message");
        QTest::newRow("jpeg tronqué") << "tronqué"_t
                                      << "est incomplète ou abîmée"_t;
        QTest::newRow("trop grande") << "immense"_t
                                     << "est trop grande pour être chargée"_t;
        QTest::newRow("pas une image") << "texte"_t
                                       << "n'a pas pu être ouvert comme une image"_t;
    }
    void refus()
    {
        QFETCH(QString, genre);
        QFETCH(QString, message);
        const QString bonne = copier("quartiers.jpg"_t, "bonne.jpg"_t);
        const QString mauvaise = maison("Œuvre #1 & « mauvaise ».jpg"_t);
        if (genre == "tronqué"_t) {
            const QByteArray entier = jpeg_de_test(600, 400, 5);
            QVERIFY(ecrire_fichier(mauvaise, entier.left(entier.size() / 2)));
        } else if (genre == "immense"_t) {
            QImage immense(12000, 9000, QImage::Format_Mono);
            immense.fill(0);
            QVERIFY(immense.save(mauvaise, "PNG"));
        } else {
            QVERIFY(ecrire_fichier(mauvaise, "bonjour"));
        }
        ouvrir(6);
        ajouter(1);
        {
            Dialogues::Scenario scenario;
            demander(0, bonne, scenario);
            QVERIFY(attendre_images(*editeur));
        }
        const QString avant = champ_image(*editeur, 0)->toHtml();
        const QByteArray copie_avant = contenu_octets(tavo("image_tempo_0000001.jpg"_t));

        Dialogues::Scenario scenario;
        demander(0, mauvaise, scenario);
        QVERIFY(attendre_images(*editeur));
        QCOMPARE(scenario.appels.size(), 2);
        QCOMPARE(int(scenario.appels.at(1).genre), int(Dialogues::Scenario::Genre::Avertissement));
        QVERIFY2(scenario.appels.at(1).texte.contains(message), qPrintable(scenario.appels.at(1).texte));
        QVERIFY2(scenario.appels.at(1).texte.contains(QDir::toNativeSeparators(mauvaise)),
            qPrintable(scenario.appels.at(1).texte));
        QCOMPARE(champ_image(*editeur, 0)->toHtml(), avant);
        QCOMPARE(contenu_octets(tavo("image_tempo_0000001.jpg"_t)), copie_avant);
    }

    // A very wide, very low picture still has a thumbnail, one pixel high.
    void bande()
    {
        QImage bande(5000, 6, QImage::Format_RGB32);
        bande.fill(Qt::darkGreen);
        const QString chemin = maison("bande.png"_t);
        QVERIFY(bande.save(chemin));
        ouvrir(6);
        ajouter(1);
        Dialogues::Scenario scenario;
        demander(0, chemin, scenario);
        QVERIFY(attendre_images(*editeur));
        QCOMPARE(copie(0), QSize(700, 1));
        QCOMPARE(vignette_affichee(champ_image(*editeur, 0)), std::make_optional(std::make_pair(120, 1)));
    }

    // While a big picture is read the editor answers (a busy cursor says it works); a second
    // choice for the same row wins over the first, whatever ends first.
    void second_choix_meme_ligne()
    {
        const QString grande = grande_jpeg("grande.jpg"_t);
        const QString petite = copier("quartiers.jpg"_t, "petite.jpg"_t);
        ouvrir(6);
        ajouter(1);
        Dialogues::Scenario scenario;
        demander(0, grande, scenario);
        QVERIFY(images_en_lecture());
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // The page still takes a comment meanwhile.
        taper(champ_commentaire(*editeur, 0), "Vu au musée"_t);
        demander(0, petite, scenario);
        QVERIFY(attendre_images(*editeur));
        QCOMPARE(scenario.appels.size(), 2);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(copie(0), QSize(80, 40));
        // The first picture, read to its end and delivered, changes nothing.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
        QCOMPARE(copie(0), QSize(80, 40));
        QCOMPARE(vignette_affichee(champ_image(*editeur, 0)), std::make_optional(std::make_pair(120, 60)));
        const QVariantList entree = lignes_references(*editeur).first().toList();
        QVERIFY(Enregistrement::identiques(
            entree.at(0), contenu_octets(tavo("image_tempo_0000001.jpg"_t)).toBase64()));
        QCOMPARE(entree.at(1).toString(), "Vu au musée"_t);
    }

    // Two rows read at once each get their own picture.
    void deux_lignes_a_la_fois()
    {
        const QString grande = grande_jpeg("grande.jpg"_t);
        const QString photo = copier("orientation_8.jpg"_t, "photo.jpg"_t);
        ouvrir(6);
        ajouter(2);
        Dialogues::Scenario scenario;
        demander(0, grande, scenario);
        demander(1, photo, scenario);
        QVERIFY(attendre_images(*editeur));
        QCOMPARE(copie(0), QSize(700, 525));
        QCOMPARE(copie(1), QSize(40, 80));
        QCOMPARE(Page_References_Artistiques::chemin_affiche(champ_image(*editeur, 1)),
            tavo("image_tempo_0000002.jpg"_t));
    }

    // A row removed, a page loaded anew or the editor closed while a picture is read: the
    // picture is dropped, nothing is written for it.
    void ligne_partie_pendant_la_lecture_data()
    {
        QTest::addColumn<QString>("evenement");
        QTest::newRow("ligne retirée") << "retrait"_t;
        QTest::newRow("séquence chargée") << "chargement"_t;
        QTest::newRow("éditeur fermé") << "fermeture"_t;
    }
    void ligne_partie_pendant_la_lecture()
    {
        QFETCH(QString, evenement);
        const QString grande = grande_jpeg("grande.jpg"_t);
        const QString sequence = maison("seq.tvsq"_t);
        QVariantList e = Enregistrement::vide();
        e[16] = QVariantList { QVariantList { contenu_octets(dossier_images + "/quartiers.jpg"_t).toBase64(),
            "Chargée"_t, qint64(0), "/ailleurs/image_tempo_0000001.jpg"_t } };
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, sequence));
        ouvrir(6);
        ajouter(1);
        Dialogues::Scenario scenario;
        demander(0, grande, scenario);
        int appels = 1;
        if (evenement == "retrait"_t) {
            cliquer(*editeur, QStringLiteral("bouton_supprime_ligne_ref_art"));
        } else if (evenement == "chargement"_t) {
            widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(9);
            appels += abandonner_les_modifications(*editeur, scenario) + 1;
            scenario.repondre(sequence);
            widget<QPushButton>(*editeur, QStringLiteral("bout_charger_donnees"))->click();
        } else {
            editeur.reset();
            QThreadPool::globalInstance()->waitForDone();
            QTest::qWait(50);
            QVERIFY(!QGuiApplication::overrideCursor());
            QVERIFY(!QFileInfo::exists(tavo("image_tempo_0000001.jpg"_t)));
            return;
        }
        QVERIFY(attendre_images(*editeur));
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(scenario.appels.size(), appels);
        if (evenement == "retrait"_t) {
            QVERIFY(!QFileInfo::exists(tavo("image_tempo_0000001.jpg"_t)));
            QCOMPARE(nombre_de_rangees(*editeur, nom_liste_references), 0);
            QVERIFY(lignes_references(*editeur).isEmpty());
        } else {
            // The loaded row keeps the loaded picture.
            QCOMPARE(copie(0), QSize(80, 40));
            QCOMPARE(champ_commentaire(*editeur, 0)->toPlainText(), "Chargée"_t);
        }
    }

    // Both saved forms holding a phone photo load it the right way up as an upright working copy:
    // the current form from the picture it holds, the older form from the file it names, once the
    // teacher has accepted it.
    void chargement_oriente_data()
    {
        QTest::addColumn<bool>("ancienne_forme");
        QTest::newRow("forme actuelle") << false;
        QTest::newRow("forme ancienne") << true;
    }
    void chargement_oriente()
    {
        QFETCH(bool, ancienne_forme);
        const QString photo = copier("orientation_6.jpg"_t, "Photo #1 de l'élève.jpg"_t);
        QVariantList e = Enregistrement::vide();
        if (ancienne_forme)
            e[16] = QVariantList { QVariantList { photo, "Photo"_t, qint64(0) } };
        else
            e[16] = QVariantList { QVariantList {
                contenu_octets(photo).toBase64(), "Photo"_t, qint64(0), photo } };
        const QString sequence = maison("seq.tvsq"_t);
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, sequence));
        ouvrir(10);
        {
            Dialogues::Scenario scenario;
            scenario.repondre(sequence);
            scenario.repondre(QMessageBox::Yes);
            widget<QPushButton>(*editeur, QStringLiteral("bout_charger_donnees"))->click();
            QCOMPARE(scenario.appels.size(), ancienne_forme ? 2 : 1);
        }

        const QTextEdit *champ = champ_image(*editeur, 0);
        QVERIFY(champ->toHtml().contains("height=\"240\""_t));
        const QString montre = tavo("image_tempo_0000001.jpg"_t);
        QCOMPARE(Page_References_Artistiques::chemin_affiche(champ), montre);
        // The field draws it upright: its top row shows blue on the left, red on the right.
        const QImage rendu = champ->viewport()->grab().toImage();
        int x_bleu = -1;
        int x_rouge = -1;
        for (int y = 0; y < rendu.height() && (x_bleu < 0 || x_rouge < 0); ++y) {
            for (int x = 0; x < rendu.width(); ++x) {
                const QColor c = rendu.pixelColor(x, y);
                if (x_bleu < 0 && bleu(c))
                    x_bleu = x;
                if (x_rouge < 0 && c.red() > 180 && c.green() < 60 && c.blue() < 60)
                    x_rouge = x;
            }
        }
        QVERIFY2(x_bleu >= 0 && x_rouge > x_bleu + 20, qPrintable("%1 %2"_t.arg(x_bleu).arg(x_rouge)));
        const QImage copie_faite(montre);
        QCOMPARE(copie_faite.size(), QSize(40, 80));
        QVERIFY(bleu(copie_faite.pixelColor(3, 3)));
    }
};

QTEST_MAIN(TestEditeurImages)
#include "tst_editeur_images.moc"
