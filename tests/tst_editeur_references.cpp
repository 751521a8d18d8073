// Page 6 of the editor, the artistic references, driven through its buttons: the row pattern,
// the working copies and their thumbnails, the cache of the final list, what a bad picture or a
// cancel does, loading both saved forms, and a save then load of pages 6 and 7 with real images.

#include "aide_references.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/editeur/page_editeur.h"
#include "moteur_tavo/images/lecture_images.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

using Enregistrement::identiques;

namespace {

// A picture file of the given size; `transparent`: a PNG whose left half is fully transparent.
QString ecrire_image(const QString &chemin, int largeur, int hauteur, bool transparent = false)
{
    // Callers rely on distinct contents for distinct sizes: the third argument follows the
    // dimensions, so 100 x 50 passes 150 and 60 x 60 passes 120. A failed write ends the program
    // through qFatal, because no test can go on without its input.
    if (!transparent) {
        if (!ecrire_fichier(chemin, jpeg_de_test(largeur, hauteur, quint32(largeur + hauteur))))
            qFatal("écriture impossible");
        return chemin;
    }
    // The format needs an alpha channel, or the transparent pixels written below would be lost
    // before the file is saved.
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 30));
    // Integer division sets the border: for a width of 300, columns 0 to 149 become transparent
    // and columns 150 to 299 stay red. copies_de_travail samples one point on each side.
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur / 2; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    // The format is passed explicitly, so the file is a PNG whatever extension `chemin` carries.
    if (!image.save(chemin, "PNG"))
        qFatal("écriture impossible");
    return chemin;
}

} // namespace

// Most tests open page 6, click its buttons to add rows, then compare two views of the same data:
// the widgets in the list and the final list given by lignes_references(). Helpers take a row's
// rank on screen, counted from 0, while button texts and copy names carry a number counted from 1
// that stays with the row when it moves.
class TestEditeurReferences : public Test_Editeur
{
    Q_OBJECT

private:
    // The qualified call is required: this overload hides the one of the base class, so a plain
    // ouvrir(6) would not compile.
    void ouvrir() { Test_Editeur::ouvrir(6); }
    QString dans_maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }
    QString dans_tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }
    // The widget is looked up again at each call, so the result stays right after
    // enregistrer_puis_charger() replaces the editor.
    QListWidget *liste() const
    {
        return widget<QListWidget>(*editeur, QStringLiteral("listwidget_refs_artistiques"));
    }

    // The row shown at `rang` (its widgets, read from the list widget itself).
    QTextEdit *commentaire_affiche(int rang) const
    {
        // A row holds two text fields, the image field first and the comment second, hence index
        // 1. `rang` must be an existing row: beyond the end, item() gives null and so does
        // itemWidget().
        return liste()->itemWidget(liste()->item(rang))->findChildren<QTextEdit *>().at(1);
    }
    QPushButton *bouton_affiche(int rang) const
    {
        // Going through the item gives the button now at that rank, so after a move the number
        // read from it tells which row has arrived there.
        return liste()->itemWidget(liste()->item(rang))->findChild<QPushButton *>();
    }
    // Chooses `image` for the row shown at `rang` through its load button, and waits until it
    // has been read (a warning about it included).
    QList<Dialogues::Scenario::Appel> choisir(int rang, const QString &image)
    {
        // The scenario must exist and hold its answer before the click, since the click itself
        // opens the dialog. An empty `image` plays the part of a cancel.
        Dialogues::Scenario scenario;
        scenario.repondre(image);
        QTest::mouseClick(bouton_affiche(rang), Qt::LeftButton);
        // The picture may still be loading when the click returns. Without this wait, callers
        // could look for the working copy or the thumbnail too early. A timeout is only reported
        // here, and the caller's own comparisons then decide.
        if (!attendre_images(*editeur))
            qWarning("image toujours en lecture");
        // The calls are returned by value because the scenario ends with this method. One call
        // means the file dialog alone, two mean that a warning followed it.
        return scenario.appels;
    }
    // What the list shows, top to bottom: "comment/button number".
    QStringList affiche() const
    {
        QStringList rangs;
        // The number is what follows the last space of the button text: "Ouvrir référence art. 2"
        // gives "2", so a row commented "R2" reads "R2/2".
        for (int i = 0; i < liste()->count(); ++i)
            rangs << commentaire_affiche(i)->toPlainText() + QLatin1Char('/')
                    + bouton_affiche(i)->text().section(QLatin1Char(' '), -1);
        return rangs;
    }
    // The final list as "comment/button number", checking each entry's position and path.
    QStringList finale() const
    {
        // An entry has four items: picture, comment, position and path of the working copy. It has
        // no row number, so the number is taken from the button at the same rank. A comment placed
        // at the wrong rank therefore gives a pair such as "R1/2", which differs from affiche().
        QStringList rangs;
        const QVariantList lignes = lignes_references(*editeur);
        for (int i = 0; i < lignes.size(); ++i) {
            const QVariantList e = lignes.at(i).toList();
            // The last condition keeps bouton_affiche() from being asked for a row that does not
            // exist when the final list is longer than the screen. The one-item result then makes
            // the caller's comparison fail with a readable value.
            if (!identiques(e.at(2), qint64(i)) || e.size() != 4 || i >= liste()->count())
                return { QStringLiteral("entrée fausse") };
            rangs << e.at(1).toString() + QLatin1Char('/')
                    + bouton_affiche(i)->text().section(QLatin1Char(' '), -1);
        }
        return rangs;
    }

private slots:
    void motif_data()
    {
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("attendu");
        // The row expected to be current at the end, -1 standing for none.
        QTest::addColumn<int>("courante");
        // "+": add (its comment "R" + its button number), "-": remove, "0".."9": make that row
        // current, "^" / "v": move up / down.
        QTest::newRow("trois ajouts")
            << QStringList { "+"_t, "+"_t, "+"_t } << QStringList { "R1/1"_t, "R2/2"_t, "R3/3"_t } << -1;
        // With no current row, the removal takes the last one: R3 goes, R1 and R2 stay.
        QTest::newRow("retrait sans courante")
            << QStringList { "+"_t, "+"_t, "+"_t, "-"_t } << QStringList { "R1/1"_t, "R2/2"_t } << -1;
        // The current index stays at 1 after the removal and now designates R3, which has moved up
        // into the gap.
        QTest::newRow("retrait de la courante")
            << QStringList { "+"_t, "+"_t, "+"_t, "1"_t, "-"_t } << QStringList { "R1/1"_t, "R3/3"_t } << 1;
        // The moved row stays current, so the index goes from 1 to 0 with it and a second press
        // would act on the same row.
        QTest::newRow("monter la deuxième") << QStringList { "+"_t, "+"_t, "+"_t, "1"_t, "^"_t }
                                            << QStringList { "R2/2"_t, "R1/1"_t, "R3/3"_t } << 0;
        // At the top edge the move does nothing: same order, same current row. The last row moved
        // down is the mirror case.
        QTest::newRow("monter la première") << QStringList { "+"_t, "+"_t, "+"_t, "0"_t, "^"_t }
                                            << QStringList { "R1/1"_t, "R2/2"_t, "R3/3"_t } << 0;
        QTest::newRow("descendre la dernière") << QStringList { "+"_t, "+"_t, "+"_t, "2"_t, "v"_t }
                                               << QStringList { "R1/1"_t, "R2/2"_t, "R3/3"_t } << 2;
        QTest::newRow("descendre la première") << QStringList { "+"_t, "+"_t, "+"_t, "0"_t, "v"_t }
                                               << QStringList { "R2/2"_t, "R1/1"_t, "R3/3"_t } << 1;
        // Removing from an empty list must be harmless and leave no current row.
        QTest::newRow("retrait sur liste vide") << QStringList { "-"_t } << QStringList {} << -1;
        QTest::newRow("retrait de la seule") << QStringList { "+"_t, "-"_t } << QStringList {} << -1;
        // Removing R1 leaves one row, yet the next one is number 3. A number taken from the row
        // count would give 2 again and clash with R2, which is still shown.
        QTest::newRow("numéros uniques après retrait")
            << QStringList { "+"_t, "+"_t, "0"_t, "-"_t, "+"_t } << QStringList { "R2/2"_t, "R3/3"_t } << 0;
    }
    void motif()
    {
        QFETCH(QStringList, operations);
        QFETCH(QStringList, attendu);
        QFETCH(int, courante);
        ouvrir();
        for (const QString &op : operations) {
            if (op == QLatin1String("+")) {
                cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
                // New rows are expected at the bottom, whichever row is current.
                const int dernier = liste()->count() - 1;
                // The size is compared before the comment is filled in, because editing a comment
                // also makes the page rebuild its list and would hide an addition that had not
                // reached it.
                QTextEdit *commentaire = commentaire_affiche(dernier);
                // A new row is in the final list at once.
                QCOMPARE(finale().size(), liste()->count());
                // The comment repeats the button number, which ties the two together: if a move
                // carried one without the other, affiche() would show a mixed pair such as "R2/1".
                commentaire->setPlainText(
                    QLatin1Char('R') + bouton_affiche(dernier)->text().section(QLatin1Char(' '), -1));
            } else if (op == QLatin1String("-")) {
                cliquer(*editeur, QStringLiteral("bouton_supprime_ligne_ref_art"));
            } else if (op == QLatin1String("^")) {
                cliquer(*editeur, QStringLiteral("bouton_monter_ref_art"));
            } else if (op == QLatin1String("v")) {
                cliquer(*editeur, QStringLiteral("bouton_descendre_ref_art"));
            } else {
                // Any other operation is a row index counted from 0, so "1" selects the second
                // row.
                liste()->setCurrentRow(op.toInt());
            }
            // After every step the final list follows the rows on screen.
            QCOMPARE(finale(), affiche());
        }
        // The loop only proves that the screen and the final list agree. These comparisons prove
        // that both hold the right rows, since two identical mistakes would pass the loop.
        QCOMPARE(affiche(), attendu);
        QCOMPARE(liste()->currentRow(), courante);
        QCOMPARE(lignes_references(*editeur).size(), attendu.size());
    }

    // The page's frame and a new row's fields: texts, tooltips, spacings, margins, sizes, fonts.
    void cadre_et_rangee()
    {
        ouvrir();
        const auto *grille_1 = widget<QGridLayout>(*editeur, QStringLiteral("grille_1_stack_6"));
        const auto *grille_2 = widget<QGridLayout>(*editeur, QStringLiteral("grille_2_stack_6"));
        const auto *grille_4 = widget<QGridLayout>(*editeur, QStringLiteral("grille_4_stack_6"));
        QCOMPARE(grille_1->spacing(), 10);
        QCOMPARE(grille_2->spacing(), 136);
        QCOMPARE(grille_4->spacing(), 10);
        QStringList entetes;
        // The headings are read from row 0 of the grid, left to right, so their order is checked
        // as well as their words. Each column must hold a label there, as the pointers are used
        // directly.
        for (int colonne = 0; colonne < grille_2->columnCount(); ++colonne)
            entetes << qobject_cast<QLabel *>(grille_2->itemAtPosition(0, colonne)->widget())->text();
        QCOMPARE(entetes,
            QStringList(
                { "Chemin de l'image"_t, "Commentaire sur l'oeuvre"_t, "Bouton pour charger l'image"_t }));
        verifier_outils(*editeur, grille_1,
            { QStringLiteral("bouton_ajout_ligne_ref_art"), QStringLiteral("bouton_supprime_ligne_ref_art"),
                QStringLiteral("bouton_monter_ref_art"), QStringLiteral("bouton_descendre_ref_art") },
            "Ajouter une référence artistique"_t, "Supprimer une référence artistique"_t);
        // A failed check inside a helper returns from that helper only. Without this test the
        // method would go on with a page already known to be wrong.
        if (QTest::currentTestFailed())
            return;

        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        // Two rows are added so that the fields at index 1 can show that numbering starts from 1:
        // they read "2. " and "Ouvrir référence art. 2".
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        const Ligne_Ref_Art ligne { champ_image(*editeur, 1), champ_commentaire(*editeur, 1),
            bouton_image(*editeur, 1) };
        QCOMPARE(ligne.chemin->parentWidget()->layout()->contentsMargins(), QMargins(10, 4, 10, 4));
        QCOMPARE(ligne.chemin->toPlainText(), QStringLiteral("2. "));
        QVERIFY(ligne.chemin->isReadOnly());
        // Equal minimum and maximum sizes fix the image field at 180 x 94, so a tall thumbnail
        // cannot stretch the row.
        QCOMPARE(ligne.chemin->minimumSize(), QSize(180, 94));
        QCOMPARE(ligne.chemin->maximumSize(), QSize(180, 94));
        // The image field keeps Qt's default font; the comment takes the form font.
        QTextEdit defaut;
        // Both expected fonts are read from fresh widgets rather than written out, because the
        // default font depends on the platform.
        QCOMPARE(ligne.chemin->font(), defaut.font());
        QTextEdit formulaire;
        Style_Editeur::fonte(&formulaire);
        QCOMPARE(ligne.commentaire->font(), formulaire.font());
        QVERIFY(!ligne.commentaire->isReadOnly());
        // The comment's height is fixed at 94, while only a minimum is checked for its width.
        QCOMPARE(ligne.commentaire->minimumWidth(), 442);
        QCOMPARE(ligne.commentaire->minimumHeight(), 94);
        QCOMPARE(ligne.commentaire->maximumHeight(), 94);
        QCOMPARE(ligne.bouton->text(), QStringLiteral("Ouvrir référence art. 2"));
        QCOMPARE(ligne.bouton->maximumWidth(), 190);
        QCOMPARE(ligne.bouton->styleSheet(), Style_Editeur::style_combo(2));
        // The row shows its image field, comment and button, in that order, and nothing else.
        QCOMPARE(ligne.chemin->parentWidget()->layout()->count(), 3);
        QCOMPARE(ligne.chemin->parentWidget()->layout()->itemAt(2)->widget(), ligne.bouton);
        // The first row carries the selection flag; no row is current.
        QVERIFY(liste()->item(0)->isSelected());
        // Qt keeps selection and current row apart. The row that looks selected is therefore not
        // the one a removal takes: with -1 as current row, the last row goes, as motif_data()
        // shows.
        QCOMPARE(liste()->currentRow(), -1);
        // The expected colour comes from the list's own palette, so the check holds under light
        // and dark themes.
        QCOMPARE(liste()->styleSheet(),
            QStringLiteral("QListWidget{background: %1;}")
                .arg(liste()->palette().color(QPalette::Window).name()));
    }

    void copies_de_travail_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<QSize>("copie");
        QTest::addColumn<int>("hauteur_vignette");
        QTest::addColumn<QString>("nom");
        // Too wide, so halved: 1400 x 700 becomes 700 x 350. The thumbnail is 120 wide, hence 120
        // x 350 / 700 = 60 high.
        QTest::newRow("large") << QSize(1400, 700) << false << 1 << QSize(700, 350) << 60
                               << "image_tempo_0000001.jpg"_t;
        // The limit is on the width alone: 500 is under 700, so the height of 1000 is kept. The
        // thumbnail height has no cap either, 120 x 1000 / 500 = 240.
        QTest::newRow("haute") << QSize(500, 1000) << false << 1 << QSize(500, 1000) << 240
                               << "image_tempo_0000001.jpg"_t;
        QTest::newRow("transparente")
            << QSize(300, 200) << true << 1 << QSize(300, 200) << 80 << "image_tempo_0000001.jpg"_t;
        // The tenth row, index 9, gives the number 10. The number stays padded to seven digits, so
        // the name keeps its length.
        QTest::newRow("ligne numéro 9")
            << QSize(200, 100) << false << 10 << QSize(200, 100) << 60 << "image_tempo_0000010.jpg"_t;
    }
    void copies_de_travail()
    {
        QFETCH(QSize, source);
        QFETCH(bool, transparent);
        QFETCH(int, lignes);
        QFETCH(QSize, copie);
        QFETCH(int, hauteur_vignette);
        QFETCH(QString, nom);
        // JPEG has no alpha channel, so the transparent case needs a PNG source.
        const QString fichier = ecrire_image(dans_maison(transparent ? "oeuvre.png"_t : "oeuvre.jpg"_t),
            source.width(), source.height(), transparent);
        ouvrir();
        for (int i = 0; i < lignes; ++i)
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        const QList<Dialogues::Scenario::Appel> appels = choisir(lignes - 1, fichier);
        // A single call means that the file dialog opened and that no warning followed.
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().titre, QStringLiteral("Ouvrir une image"));
        QCOMPARE(appels.first().filtre, Lecture_Images::filtre_dialogue());

        const QString chemin = dans_tavo(nom);
        QImageReader lecteur(chemin);
        // The working copy is a JPEG even when the chosen file is a PNG, which is why its name can
        // always end in .jpg.
        QCOMPARE(lecteur.format(), QByteArray("jpeg"));
        const QImage image = lecteur.read();
        QCOMPARE(image.size(), copie);
        QVERIFY(!image.hasAlphaChannel());
        if (transparent) {
            // Transparent areas become white; the rest keeps its colour.
            QVERIFY(qRed(image.pixel(10, 10)) > 245 && qGreen(image.pixel(10, 10)) > 245);
            QVERIFY(qGreen(image.pixel(copie.width() - 10, 10)) < 60);
        }
        const Ligne_Ref_Art ligne { champ_image(*editeur, lignes - 1),
            champ_commentaire(*editeur, lignes - 1), bouton_image(*editeur, lignes - 1) };
        QCOMPARE(vignette_affichee(ligne.chemin), std::make_optional(std::make_pair(120, hauteur_vignette)));
        // Two characters stand before the path once a picture is shown. The skip is the same for
        // row 10, so the "10. " of the empty field is no longer there.
        QCOMPARE(ligne.chemin->toPlainText().mid(2), chemin);
        QVERIFY(ligne.chemin->toHtml().contains(QStringLiteral("height=\"%1\"").arg(hauteur_vignette)));
        // The thumbnail is drawn from the working copy.
        const QVariant vignette
            = ligne.chemin->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(chemin));
        // The stored resource has the full size of the copy, not 120 pixels of width: the
        // reduction comes from the dimensions written in the HTML.
        QCOMPARE(vignette.value<QImage>().size(), copie);
        const QVariantList entree = lignes_references(*editeur).at(lignes - 1).toList();
        // What gets saved is the reduced copy encoded in base64, not the file that was chosen.
        QVERIFY(identiques(entree.at(0), contenu_octets(chemin).toBase64()));
        QVERIFY(identiques(entree.at(3), chemin));
    }

    void noms_des_copies()
    {
        // The argument is an index counted from 0 and the name carries index + 1.
        QCOMPARE(Copies_De_Travail::nom_copie(0), QStringLiteral("image_tempo_0000001.jpg"));
        QCOMPARE(Copies_De_Travail::nom_copie(9), QStringLiteral("image_tempo_0000010.jpg"));
        QCOMPARE(Copies_De_Travail::nom_copie(99), QStringLiteral("image_tempo_0000100.jpg"));
        const QByteArray base64 = jpeg_de_test(1400, 700, 1).toBase64();
        // The second argument is the wanted width and the height follows the proportions: 120 x
        // 700 / 1400 = 60. Data that cannot be decoded, or a missing file, gives no size at all,
        // so callers must test the result before using it.
        QCOMPARE(Copies_De_Travail::taille_vignette_base64(base64, 120), QSize(120, 60));
        QVERIFY(!Copies_De_Travail::taille_vignette_base64("pas une image", 120));
        QVERIFY(!Copies_De_Travail::taille_vignette(dans_maison("absente.jpg"_t), 120));
    }

    // A row removed leaves its number unused: the next row gets a new one, and choosing its
    // picture leaves the other rows' working copies alone.
    void numeros_uniques_apres_retrait()
    {
        const QString a = ecrire_image(dans_maison("a.jpg"_t), 100, 50);
        const QString b = ecrire_image(dans_maison("b.jpg"_t), 60, 60);
        ouvrir();
        for (int i = 0; i < 3; ++i)
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        // Index 2 is row number 3 here. Once the first row is removed below, the same row stands
        // at index 1 but keeps its number and its file.
        choisir(2, a);
        liste()->setCurrentRow(0);
        cliquer(*editeur, QStringLiteral("bouton_supprime_ligne_ref_art"));
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        // Two rows are left, numbers 2 and 3, so the new one must be 4. With 3 again, choosing its
        // picture would overwrite the copy of the row above.
        QCOMPARE(bouton_affiche(2)->text(), QStringLiteral("Ouvrir référence art. 4"));
        choisir(2, b);
        // The two sources differ in size, so the dimensions alone tell which picture each file
        // holds.
        QCOMPARE(QImage(dans_tavo("image_tempo_0000003.jpg"_t)).size(), QSize(100, 50));
        QCOMPARE(QImage(dans_tavo("image_tempo_0000004.jpg"_t)).size(), QSize(60, 60));
        QCOMPARE(lignes_references(*editeur).at(1).toList().at(3).toString(),
            dans_tavo("image_tempo_0000003.jpg"_t));
        QCOMPARE(lignes_references(*editeur).at(2).toList().at(3).toString(),
            dans_tavo("image_tempo_0000004.jpg"_t));
    }

    // A second picture for the same row replaces its working copy, thumbnail and final entry.
    void nouvelle_image_meme_ligne()
    {
        // The proportions differ on purpose: the first picture gives a thumbnail 60 high, the
        // second 120 x 60 / 60 = 120.
        const QString a = ecrire_image(dans_maison("a.jpg"_t), 100, 50);
        const QString b = ecrire_image(dans_maison("b.jpg"_t), 60, 60);
        ouvrir();
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        choisir(0, a);
        choisir(0, b);
        const QString copie = dans_tavo("image_tempo_0000001.jpg"_t);
        QCOMPARE(QImage(copie).size(), QSize(60, 60));
        const QTextEdit *champ = champ_image(*editeur, 0);
        QVERIFY(champ->toHtml().contains(QStringLiteral("height=\"120\"")));
        // The copy keeps its name, so both pictures share one resource address in the document.
        // This check fails if the first picture stays registered under it.
        QCOMPARE(champ->document()
                     ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(copie))
                     .value<QImage>()
                     .size(),
            QSize(60, 60));
        QVERIFY(identiques(
            lignes_references(*editeur).first().toList().first(), contenu_octets(copie).toBase64()));
    }

    void cache_des_images_data()
    {
        QTest::addColumn<bool>("actif");
        QTest::newRow("avec cache") << true;
        QTest::newRow("sans cache") << false;
    }
    // A file changed behind the page is read again at the next rebuild.
    void cache_des_images()
    {
        QFETCH(bool, actif);
        // The switch belongs to the cache and not to a page, so it is set before the page opens
        // and stays as set until it is assigned again.
        Copies_De_Travail::Cache_Base64::actif = actif;
        const QString a = ecrire_image(dans_maison("a.jpg"_t), 100, 50);
        ouvrir();
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        choisir(0, a);
        const QString copie = dans_tavo("image_tempo_0000001.jpg"_t);
        QVERIFY(
            identiques(lignes_references(*editeur).at(0).toList().at(0), contenu_octets(copie).toBase64()));

        // Same size, other bytes, another modification time.
        QByteArray octets = contenu_octets(copie);
        // XOR with a non-zero value is certain to change the byte, and the length of the file
        // stays the same.
        octets[octets.size() - 3] = char(octets.at(octets.size() - 3) ^ 0x55);
        QVERIFY(ecrire_fichier(copie, octets));
        QFile fichier(copie);
        // setFileTime() needs an open file, and ReadWrite opens it without emptying it as
        // WriteOnly would.
        QVERIFY(fichier.open(QIODevice::ReadWrite));
        QVERIFY(
            fichier.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        fichier.close();
        // Typing in the comment is what makes the page rebuild its list. With or without the cache
        // the new bytes are expected, since the modification time no longer matches.
        taper(commentaire_affiche(0), QStringLiteral("x"));
        QVERIFY(identiques(lignes_references(*editeur).at(0).toList().at(0), octets.toBase64()));

        // Other bytes again, but the same size and time: only a page that keeps the picture in
        // its cache goes on giving what it read before.
        QByteArray encore = octets;
        encore[encore.size() - 3] = char(encore.at(encore.size() - 3) ^ 0x11);
        // The time is noted before the write, which would change it, and put back afterwards so
        // that size and time both match what the page last saw.
        const QDateTime moment = QFileInfo(copie).lastModified();
        QVERIFY(ecrire_fichier(copie, encore));
        QVERIFY(fichier.open(QIODevice::ReadWrite));
        QVERIFY(fichier.setFileTime(moment, QFileDevice::FileModificationTime));
        fichier.close();
        taper(commentaire_affiche(0), QStringLiteral("y"));
        // With the cache the earlier bytes come back, which shows that size and time decide
        // whether a file is read again, not its contents. Without it the file is read at each
        // rebuild and gives the newest bytes.
        QVERIFY(identiques(
            lignes_references(*editeur).at(0).toList().at(0), (actif ? octets : encore).toBase64()));
        Copies_De_Travail::Cache_Base64::actif = true;
    }

    void choix_sans_image_data()
    {
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("avertissement");
        QTest::newRow("annulé") << QString() << false;
        QTest::newRow("pas une image") << "texte.jpg"_t << true;
        QTest::newRow("fichier absent") << "absent.png"_t << true;
    }
    // A cancel, or a file that is no picture, leaves the row as it was.
    void choix_sans_image()
    {
        QFETCH(QString, reponse);
        QFETCH(bool, avertissement);
        // The name has a picture's extension but the content is text, so the refusal has to come
        // from reading the file and not from its name.
        QVERIFY(ecrire_fichier(dans_maison("texte.jpg"_t), "bonjour"));
        const QString a = ecrire_image(dans_maison("a.jpg"_t), 100, 50);
        ouvrir();
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        // Only the second row gets a picture, so the loop below covers both an empty row and a
        // filled one.
        choisir(1, a);
        const QString avant = champ_image(*editeur, 1)->toHtml();
        const QByteArray copie_avant = contenu_octets(dans_tavo("image_tempo_0000002.jpg"_t));

        for (int rang : { 0, 1 }) {
            // The empty answer is passed on unchanged: joined to the home directory it would
            // become a path and no longer mean a cancel.
            const auto appels = choisir(rang, reponse.isEmpty() ? reponse : dans_maison(reponse));
            QCOMPARE(appels.size(), avertissement ? 2 : 1);
            if (avertissement) {
                QCOMPARE(int(appels.at(1).genre), int(Dialogues::Scenario::Genre::Avertissement));
                QCOMPARE(appels.at(1).titre, QStringLiteral("Message"));
                QVERIFY(
                    appels.at(1).texte.contains(QStringLiteral("n'a pas pu être ouvert comme une image")));
            }
        }
        // The empty row keeps its number as text and no copy was created for it. The filled row
        // keeps its display and its copy byte for byte, so a bad file must be refused before
        // anything is overwritten.
        QCOMPARE(champ_image(*editeur, 0)->toPlainText(), QStringLiteral("1. "));
        QCOMPARE(champ_image(*editeur, 1)->toHtml(), avant);
        QVERIFY(!QFileInfo::exists(dans_tavo("image_tempo_0000001.jpg"_t)));
        QCOMPARE(contenu_octets(dans_tavo("image_tempo_0000002.jpg"_t)), copie_avant);
    }

    void repertoire_de_depart_data()
    {
        QTest::addColumn<bool>("reglage");
        QTest::newRow("sans réglage") << false;
        QTest::newRow("réglage de l'utilisateur") << true;
    }
    // The image dialog starts in the directory of the settings, or in the home directory with
    // three log lines saying so.
    void repertoire_de_depart()
    {
        QFETCH(bool, reglage);
        const QString images = dans_maison("images"_t);
        QVERIFY(QDir().mkpath(images));
        if (reglage)
            QVERIFY(Reglages::ecrire(Reglages::chem_charg_rep_ref_art, images));
        ouvrir();
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        // The log may not exist yet, in which case it counts as empty.
        const QString avant = QFileInfo::exists(journal()) ? contenu_texte(journal()) : QString();
        const auto appels = choisir(0, QString());
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().depart, reglage ? images : QDir::homePath());
        const QString apres = QFileInfo::exists(journal()) ? contenu_texte(journal()) : QString();
        // The old text must still be at the start, since only then does cutting avant.size()
        // characters leave exactly what this click added.
        QVERIFY(apres.startsWith(avant));
        // With the setting present nothing may be logged.
        const QString attendu = reglage
            ? QString()
            : " \nLe répertoire par défaut de chargement des références artistiques "
              "n'a pas été modifié\npar l'utilisateur dans la configuration ; le "
              "chemin "_t
                + QDir::homePath() + " est utilisé à la place.\n \n"_t;
        QCOMPARE(apres.mid(avant.size()), attendu);
    }

    // The picture dialog offers every extension of the formats the reader takes, in both
    // cases, and opens where the last picture was taken while that folder exists.
    void boite_des_images()
    {
        const QString filtre = Lecture_Images::filtre_dialogue();
        // Takes what stands between the first pair of brackets and splits it at the spaces:
        // "Images (*.png *.PNG)" would give "*.png" and "*.PNG".
        const QStringList motifs
            = filtre.section(QLatin1Char('('), 1, 1).section(QLatin1Char(')'), 0, 0).split(QLatin1Char(' '));
        QStringList attendus { "png"_t, "jpg"_t, "jpeg"_t, "gif"_t, "bmp"_t };
        // WebP depends on an image plugin of Qt that is not installed everywhere, so it is
        // expected only where the reader lists it.
        if (QImageReader::supportedImageFormats().contains("webp"))
            attendus << "webp"_t;
        for (const QString &extension : attendus) {
            QVERIFY2(motifs.contains("*."_t + extension), qPrintable(extension));
            QVERIFY2(motifs.contains("*."_t + extension.toUpper()), qPrintable(extension));
        }
        QVERIFY(!motifs.contains("*.svg"_t));

        const QString photos = dans_maison("photos"_t);
        QVERIFY(QDir().mkpath(photos));
        const QString image = ecrire_image(photos + "/oeuvre.JPG"_t, 80, 60);
        ouvrir();
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        // The second row then starts where the first one found its picture, so the folder is
        // remembered for the page and not for each row. The cancel on that row takes no picture.
        // Once the folder is deleted, the dialog falls back to the home directory.
        QCOMPARE(choisir(0, image).first().depart, QDir::homePath());
        QCOMPARE(choisir(1, QString()).first().depart, photos);
        QVERIFY(QDir(photos).removeRecursively());
        QCOMPARE(choisir(1, QString()).first().depart, QDir::homePath());
    }

    // Each press of a load button opens the dialog once.
    void une_boite_par_appui()
    {
        ouvrir();
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
        Dialogues::Scenario scenario;
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(bouton_affiche(0), Qt::LeftButton);
        // Each opening is recorded even though no answer was prepared. A button connected twice
        // would give six calls instead of three.
        QCOMPARE(scenario.appels.size(), 3);
    }

    void chargement_data()
    {
        QTest::addColumn<bool>("ancienne_forme");
        QTest::newRow("forme actuelle") << false;
        QTest::newRow("forme ancienne") << true;
    }
    // A picture that cannot be shown on loading: one warning naming the reference and why, page
    // 6 shown, "(ECHEC !)" and the reason in the row, and the other rows loaded all the same.
    // The older form names its pictures: the teacher is asked once before they are taken.
    void chargement()
    {
        QFETCH(bool, ancienne_forme);
        const QString bonne = ecrire_image(dans_maison("bonne.jpg"_t), 900, 600);
        const QString absente = dans_maison("absente.jpg"_t);
        QVariantList e = Enregistrement::vide();
        // Item 16 of the record holds the references. The older rows have three items with the
        // path first. The current ones have four, with the encoded picture first and the path
        // last. In both, the first reference is the broken one, so the second shows that loading
        // goes on after a failure.
        if (ancienne_forme)
            e[16] = QVariantList { QVariantList { absente, "Un"_t, qint64(0) },
                QVariantList { bonne, "Deux"_t, qint64(1) } };
        else
            e[16] = QVariantList { QVariantList { QByteArray("AAAA"), "Un"_t, qint64(0), absente },
                QVariantList { contenu_octets(bonne).toBase64(), "Deux"_t, qint64(1), bonne } };
        const QString fichier = dans_maison("seq.tvsq"_t);
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, fichier));

        ouvrir();
        // Starts from another page, so that finding index 5 at the end proves that the loading
        // itself switched to page 6.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(9);
        Dialogues::Scenario scenario;
        scenario.repondre(fichier);
        // Answers are used in the order they were prepared: first the file, then the question. The
        // current form asks no question, so this one stays unused there.
        scenario.repondre(QMessageBox::Yes);
        widget<QPushButton>(*editeur, QStringLiteral("bout_charger_donnees"))->click();
        // The older form gives file dialog, question and warning. The current form gives file
        // dialog and warning.
        QCOMPARE(scenario.appels.size(), ancienne_forme ? 3 : 2);
        if (ancienne_forme) {
            const Dialogues::Scenario::Appel &question = scenario.appels.at(1);
            QCOMPARE(int(question.genre), int(Dialogues::Scenario::Genre::Question));
            QCOMPARE(question.titre, QStringLiteral("Images de cet ordinateur"));
            // The question lists the pictures that can really be taken from this computer, so the
            // missing file must not be in it and appears in the warning alone.
            QVERIFY2(
                question.texte.contains("- Référence artistique 2 : "_t + bonne), qPrintable(question.texte));
            QVERIFY(!question.texte.contains(absente));
        }
        const Dialogues::Scenario::Appel &avertissement = scenario.appels.last();
        QCOMPARE(avertissement.titre, QStringLiteral("Echec chargement référence artistique !"));
        QCOMPARE(avertissement.texte,
            "Ces références artistiques sont chargées sans leur image :\n- Référence artistique 1 : "_t
                + (ancienne_forme ? "le fichier "_t + absente + " est introuvable"_t
                                  : "l'image enregistrée dans la séquence ne peut pas être lue"_t)
                + "\n\nChaque référence garde son commentaire. Rechargez son image avec son bouton 'Ouvrir "
                  "référence art. …'."_t);
        QCOMPARE(widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->currentIndex(), 5);
        QCOMPARE(champ_image(*editeur, 0)->toPlainText(),
            ancienne_forme
                ? QStringLiteral("(ECHEC !) Le fichier absente.jpg avec le chemin %1 n'existe pas !")
                      .arg(absente)
                : QStringLiteral("(ECHEC !) L'image enregistrée dans la séquence ne peut pas être lue !"));
        QVERIFY(champ_image(*editeur, 0)->toHtml().contains(QStringLiteral("<h6")));
        QCOMPARE(champ_commentaire(*editeur, 0)->toPlainText(), QStringLiteral("Un"));

        // The second row shows its picture as a working copy, whose path then stands in the
        // loaded record: 700 x 466, shown 79 pixels high.
        const QTextEdit *deux = champ_image(*editeur, 1);
        const QString montre = dans_tavo("image_tempo_0000002.jpg"_t);
        QCOMPARE(deux->toPlainText().mid(2), montre);
        // Both divisions round down: 600 x 700 / 900 = 466.67 gives 466, then 120 x 466 / 700 =
        // 79.89 gives 79.
        QCOMPARE(vignette_affichee(deux), std::make_optional(std::make_pair(120, 79)));
        QCOMPARE(QImage(montre).size(), QSize(700, 466));
        // Until the page is rebuilt, saving takes the loaded rows, each naming its working copy.
        const QVariantList charge = lignes_references(*editeur);
        // In this state the first item is a path and not base64, unlike in a list rebuilt from the
        // widgets. Code reading these entries must accept both forms.
        QVERIFY(identiques(charge.at(1).toList().at(0), montre));
        // The undecodable picture stays as it was saved; a path left without its picture is
        // named no more.
        QVERIFY(identiques(
            charge.at(0).toList().at(0), ancienne_forme ? QVariant(" "_t) : QVariant(QByteArray("AAAA"))));
        QVERIFY(widget<QTextEdit>(*editeur, QStringLiteral("console_sequence_prof"))
                    ->toPlainText()
                    .contains(QStringLiteral("--> Image 2 : %1\n").arg(QFileInfo(montre).fileName())));
    }

    // Pages 6 and 7 filled through their widgets, saved, loaded in a new editor and saved again:
    // the same record, pictures included.
    void enregistrer_puis_charger()
    {
        const QString a = ecrire_image(dans_maison("a.jpg"_t), 1400, 700);
        const QString b = ecrire_image(dans_maison("b.png"_t), 300, 200, true);
        ouvrir();
        widget<QRadioButton>(*editeur, QStringLiteral("caseClasse5"))->click();
        // The menu counts from 0: index 5 is page 6, and index 6, chosen further down, is page 7.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(5);
        for (const QString &image : { a, b }) {
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
            choisir(liste()->count() - 1, image);
            taper(commentaire_affiche(liste()->count() - 1),
                QStringLiteral("Œuvre « %1 »").arg(liste()->count()));
        }
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(6);
        cliquer(*editeur, QStringLiteral("case_eval_3"));
        cliquer(*editeur, QStringLiteral("case_eval_4"));
        // The values differ from one row to the other, so swapped rows would be noticed: the first
        // gets 3, 0 and 4 points, the second 4, 10 and 5 points.
        for (int i = 0; i < 2; ++i) {
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_eval"));
            const Ligne_Eval ligne = derniere_evaluation(*editeur);
            ligne.competence->setCurrentIndex(3 + i);
            ligne.socle->setCurrentIndex(10 * i);
            ligne.points->setValue(4 + i);
        }
        const QString premier = dans_maison("premier.tvsq"_t);
        QCOMPARE(cliquer_en_choisissant(
                     widget<QPushButton>(*editeur, QStringLiteral("bout_sauv_donnees")), premier),
            1);
        const QVariantList enregistre = Config_Seq_Prof().lectureConfig(premier).toList();
        QCOMPARE(enregistre.at(16).toList().size(), 2);
        QVERIFY(identiques(enregistre.at(17), lignes_evaluation(*editeur)));

        // The new editor is built before the old one is destroyed. Widget pointers taken earlier
        // are dead from here on, which is why each widget is looked up again below.
        editeur = std::make_unique<TAVO_Sequence_Prof>();
        const QString second = dans_maison("second.tvsq"_t);
        {
            // One scenario serves two clicks, so the order of the answers matters: the first path
            // is loaded, the second is written.
            Dialogues::Scenario scenario;
            scenario.repondre(premier);
            scenario.repondre(second);
            widget<QPushButton>(*editeur, QStringLiteral("bout_charger_donnees"))->click();
            widget<QPushButton>(*editeur, QStringLiteral("bout_sauv_donnees"))->click();
            // Two file dialogs and nothing else: pictures stored in the record load without a
            // question or a warning.
            QCOMPARE(scenario.appels.size(), 2);
        }
        QVERIFY(widget<QCheckBox>(*editeur, QStringLiteral("case_eval_3"))->isChecked()
            && widget<QCheckBox>(*editeur, QStringLiteral("case_eval_4"))->isChecked());
        QCOMPARE(rangee_evaluation(*editeur, 1).points->value(), 5);
        QCOMPARE(champ_commentaire(*editeur, 0)->toPlainText(), QStringLiteral("Œuvre « 1 »"));
        QCOMPARE(QImage(dans_tavo("image_tempo_0000001.jpg"_t)).size(), QSize(700, 350));
        const QVariantList relu = Config_Seq_Prof().lectureConfig(second).toList();
        // The save comes straight after the load, with no edit in between. It must still give the
        // whole record back, pictures included.
        QVERIFY2(identiques(relu, enregistre), qPrintable(Enregistrement::en_texte(relu.at(17))));

        // Rebuilding both pages after the load gives the same rows again.
        taper(champ_commentaire(*editeur, 0), QStringLiteral("x"));
        QTest::keyClick(champ_commentaire(*editeur, 0), Qt::Key_Backspace);
        QSpinBox *points = rangee_evaluation(*editeur, 0).points;
        points->setValue(points->value() + 1);
        points->setValue(points->value() - 1);
        QVERIFY(identiques(lignes_references(*editeur), enregistre.at(16)));
        QVERIFY(identiques(lignes_evaluation(*editeur), enregistre.at(17)));
    }
};

// Supplies main() and runs the private slots, each with the rows of its _data companion where
// there is one. The .moc file must be included below because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(TestEditeurReferences)
#include "tst_editeur_references.moc"
