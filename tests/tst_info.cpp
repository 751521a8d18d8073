// The help and information page.

#include "aide_tests.h"

#include "affichage_tavo/texte_documentation.h"
#include "affichage_tavo/tuiles_png.h"
#include "tavo_gui/guide_aide.h"
#include "tavo_gui/image_en_tuiles.h"
#include "tavo_gui/info.h"
#include "tavo_gui/tavo_gui.h"
#include "tavo_gui/texte_guide.h"
#include "tavo_gui/texte_info.h"

#include <QAbstractTextDocumentLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>

namespace {

// A cursor at the anchor `ancre`, null when the text has none.
QTextCursor curseur_de_l_ancre(QTextEdit *texte, const QString &ancre)
{
    // The cursor is built from the anchor's position in the document, not from a text search, so a
    // heading that repeats words found elsewhere is still told apart. The first fragment carrying
    // the name wins.
    QTextDocument *document = texte->document();
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(ancre)) {
                QTextCursor curseur(document);
                curseur.setPosition(it.fragment().position());
                return curseur;
            }
    return QTextCursor();
}

// The view shows the anchor at its top (or as near as the end of the text lets it).
bool ancre_en_haut(QTextEdit *texte, const QString &ancre)
{
    // cursorRect() answers in viewport coordinates, so a top of 0 means the anchor's line touches
    // the upper edge of the view, whatever the scroll position.
    const int haut = texte->cursorRect(curseur_de_l_ancre(texte, ancre)).top();
    QScrollBar *barre = texte->verticalScrollBar();
    // A view that has not scrolled never counts, so the check cannot pass before a jump has moved
    // the page. Two pixels of slack are allowed; a chapter too near the end to reach the top
    // passes when the bar is at its maximum and the anchor is still below the edge.
    return barre->value() > 0 && (qAbs(haut) <= 2 || (barre->value() == barre->maximum() && haut > 0));
}

} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data fills the table of
// rows for the slot of the same name. Every test builds its own widgets and files, so none depends
// on what another left behind.
class TestInfo : public QObject
{
    Q_OBJECT

private slots:
    // Each piece is searched for from the end of the one before, so the pieces must follow one
    // another. That gives weight to short ones: "* " counts only when it comes after the thanks
    // heading.
    void morceaux_dans_l_ordre()
    {
        const QString html = Info::html();
        const QStringList morceaux = {
            QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"804\" height=\"260\"></p>")
                .arg(Info::chemin_bandeau()),
            QStringLiteral("<p><b><u>Version du logiciel :</u></b></p>"),
            QStringLiteral("<b>Tavorel</b> version 1.6.0<br />"),
            QStringLiteral("L'application fonctionne avec "),
            QStringLiteral("et Qt ") + QLatin1String(QT_VERSION_STR),
            QStringLiteral("<p><b><u>Développement :</u></b></p>"),
            QStringLiteral("<p><b><u>Remerciements (à) :</u></b></p>"),
            QStringLiteral("* "),
            QStringLiteral("<p><b><u>Autres Renseignements :</u></b></p>"),
            QStringLiteral("Type de processeur : "),
            QStringLiteral("Système d'exploitation : Linux<br />"),
            QStringLiteral("Version du système : "),
            QStringLiteral("Version du noyau : "),
            QStringLiteral("<p><b># ========================================= #<br />")
                + QStringLiteral("&nbsp;").repeated(18)
                + QStringLiteral(
                    "DOCUMENTATION / AIDE<br /># ========================================= #</b></p>"),
            QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"1024\" height=\"76351\"></p>")
                .arg(Info::chemin_documentation()),
        };
        int position = 0;
        for (const QString &morceau : morceaux) {
            const int trouve = html.indexOf(morceau, position);
            QVERIFY2(trouve >= 0, qPrintable(morceau));
            position = trouve + morceau.size();
        }
        // Nothing may follow the picture of the documentation, not even an empty paragraph.
        QVERIFY(html.endsWith(morceaux.last()));
        QVERIFY(QFileInfo(Info::chemin_documentation()).isAbsolute());
    }

    // Select-all comes first on purpose: with the whole text selected, a single key accepted as
    // input would replace everything, so the comparison of the HTML before and after would show it
    // at once.
    void lecture_seule_et_selectionnable()
    {
        Info info;
        info.montrer_texte(false);
        auto *texte = info.findChild<QTextEdit *>(QStringLiteral("texte_info"));
        // The flags are compared whole, so adding editing or link activation to this view fails
        // here.
        QCOMPARE(texte->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        info.resize(900, 700);
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        texte->setFocus();
        QTest::keyClick(texte, Qt::Key_A, Qt::ControlModifier);
        // A selection proves that the keys do reach the widget; without it, the unchanged text
        // below would prove nothing.
        QVERIFY(texte->textCursor().hasSelection());
        const QString avant = texte->toHtml();
        QTest::keyClicks(texte, QStringLiteral("abc"));
        QTest::keyClick(texte, Qt::Key_Delete);
        QCOMPARE(texte->toHtml(), avant);
    }

    // Three moments are checked in turn: built but hidden, shown with the text in front, then
    // switched to the picture. Only painting the picture may start the reading.
    void la_documentation_n_est_lue_qu_a_l_affichage()
    {
        Info info;
        // Posted events are run before looking, so a load merely put off by the constructor would
        // be caught too.
        QCoreApplication::processEvents();
        QVERIFY(!info.texte()->documentation_chargee());
        QCOMPARE(info.texte()->images_chargees(), 0);
        info.resize(900, 700);
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        // The text comes first: the picture is not read for it.
        QVERIFY(info.findChild<QRadioButton *>(QStringLiteral("case_aide_texte"))->isChecked());
        QVERIFY(info.guide()->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(!info.texte()->documentation_chargee());

        QTest::mouseClick(info.findChild<QRadioButton *>(QStringLiteral("case_aide_image")), Qt::LeftButton);
        QVERIFY(info.texte()->isVisible());
        Image_En_Tuiles *image = info.texte()->image_en_tuiles();
        QVERIFY(image);
        Tuiles_Png *tuiles = image->tuiles();
        // The size has to be known while no tile has been waited for, since the scroll range
        // depends on it.
        QCOMPARE(tuiles->taille(), QSize(1024, 76351));
        // The page scrolls down through the whole picture, drawn a few tiles at a time.
        QScrollBar *barre = info.texte()->verticalScrollBar();
        // The range is the page height less the height of the view, at most 700 here, so it must
        // exceed 75651. It is polled because the layout may settle after the click.
        QTRY_VERIFY2(barre->maximum() > 76351 - 700, qPrintable(QString::number(barre->maximum())));
        // The number of tiles a 700 pixel view can touch, with one cut at each edge. With tiles of
        // 256 rows, for instance, 700 / 256 + 2 gives 4.
        const int en_vue = 700 / tuiles->hauteur_tuile() + 2;
        // Halfway down the page, then its very end.
        for (const int pas : { 5, 10 }) {
            barre->setValue(barre->maximum() * pas / 10);
            QTRY_VERIFY(info.texte()->documentation_chargee());
            // The order matters: wait for the reading, let its events be delivered, then repaint
            // at once so that the tiles in view are expanded before they are counted.
            tuiles->attendre();
            QCoreApplication::processEvents();
            info.texte()->viewport()->repaint();
            QVERIFY(tuiles->tuiles_developpees() > 0);
            QVERIFY2(tuiles->tuiles_developpees() <= en_vue + 2, qPrintable(QString::number(tuiles->tuiles_developpees())));
        }
        // A tile out of view is let go at the next paint.
        QVERIFY(!tuiles->tuile(0).isNull());
        info.texte()->viewport()->repaint();
        QVERIFY(tuiles->tuiles_developpees() <= en_vue + 2);
        QVERIFY(tuiles->tuiles_developpees() > 0);
        // Kept compressed, the whole picture takes far less than its 78 MB.
        QVERIFY2(tuiles->octets_compresses() < 20 * 1024 * 1024, qPrintable(QString::number(tuiles->octets_compresses())));
    }

    // The tiles, put side by side, are the picture, whatever its kind and however its height
    // divides into tiles.
    void tuiles_identiques_a_l_image_data()
    {
        // The picture is 50 rows high. Tiles of 7 make 8 with a last one of a single row, 64 gives
        // one tile shorter than asked, 8 makes 7 with 2 rows left, 5 divides exactly, and 9 leaves
        // 5 rows.
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("hauteur_tuile");
        QTest::newRow("palette, tuiles de 7") << int(QImage::Format_Indexed8) << 7;
        QTest::newRow("palette, une seule tuile") << int(QImage::Format_Indexed8) << 64;
        QTest::newRow("couleurs") << int(QImage::Format_RGB32) << 8;
        QTest::newRow("transparence") << int(QImage::Format_ARGB32) << 5;
        QTest::newRow("gris") << int(QImage::Format_Grayscale8) << 9;
    }
    void tuiles_identiques_a_l_image()
    {
        QFETCH(int, format);
        QFETCH(int, hauteur_tuile);
        QTemporaryDir dossier;
        // A width of 13 is no multiple of 4, so 8-bit rows end in padding bytes, which a careless
        // row copy would mix with the pixels.
        QImage image(13, 50, QImage::Format_ARGB32);
        // Each channel varies in its own way, so a shifted row or swapped colours would show.
        // Alpha runs from 0 at the left edge to 240 at x = 12, only for the row with transparency.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba(x * 19, y * 5, (x * y) % 256, format == QImage::Format_ARGB32 ? (x * 20) % 256 : 255));
        if (format == QImage::Format_Indexed8)
            image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        else
            image = image.convertToFormat(QImage::Format(format));
        const QString chemin = dossier.filePath(QStringLiteral("image.png"));
        // The temporary writer is destroyed at the end of this check, which closes the file before
        // the tiles are read from it.
        QVERIFY(QImageWriter(chemin, "png").write(image));

        Tuiles_Png tuiles(chemin, hauteur_tuile);
        QVERIFY(tuiles.valide());
        QCOMPARE(tuiles.taille(), image.size());
        // Division rounded up: (50 + 7 - 1) / 7 = 8.
        QCOMPARE(tuiles.nombre_tuiles(), (50 + hauteur_tuile - 1) / hauteur_tuile);
        // The first request may come back empty while the file is being read, but then the reading
        // must have begun.
        QVERIFY(tuiles.tuile(0).isNull() || tuiles.lecture_commencee());
        tuiles.attendre();
        // Compared as they are drawn (premultiplied).
        const QImage attendue = QImage(chemin).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int n = 0; n < tuiles.nombre_tuiles(); ++n) {
            const QImage tuile = tuiles.tuile(n).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // The last tile holds only the rows that remain: with tiles of 7, tile 7 has min(7, 50
            // - 49) = 1 row.
            QCOMPARE(tuile.size(), QSize(13, qMin(hauteur_tuile, 50 - n * hauteur_tuile)));
            QCOMPARE(tuile, attendue.copy(0, n * hauteur_tuile, 13, tuile.height()));
        }
        QVERIFY(tuiles.tuile(-1).isNull());
        QVERIFY(tuiles.tuile(tuiles.nombre_tuiles()).isNull());
        // Only tile 1 may stay expanded. When the picture fits in a single tile, that index does
        // not exist and nothing is left.
        tuiles.garder(1, 1);
        QCOMPARE(tuiles.tuiles_developpees(), tuiles.nombre_tuiles() > 1 ? 1 : 0);
    }

    // A missing, foreign or cut file: no tiles, or those before the cut, and no crash.
    void tuiles_d_un_fichier_abime()
    {
        QTemporaryDir dossier;
        QVERIFY(!Tuiles_Png(dossier.filePath(QStringLiteral("absente.png"))).valide());
        const QString texte = dossier.filePath(QStringLiteral("texte.png"));
        QFile f(texte);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ceci n'est pas une image");
        f.close();
        QVERIFY(!Tuiles_Png(texte).valide());

        QImage image(64, 400, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (y * 7) % 256, (x * y) % 256));
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        // Quality 100 writes a PNG without compression, so half the bytes means about half the
        // rows. A row takes 64 x 3 + 1 = 193 bytes, and the cut falls near row 200 of 400: the
        // first tile of 50 is whole, the last one is missing.
        QVERIFY(image.save(&tampon, "png", 100));
        const QString coupee = dossier.filePath(QStringLiteral("coupee.png"));
        QFile c(coupee);
        QVERIFY(c.open(QIODevice::WriteOnly));
        c.write(octets.left(octets.size() / 2));
        c.close();
        Tuiles_Png tuiles(coupee, 50);
        // The header survives the cut, so the file still counts as valid; the damage shows only in
        // the tiles.
        QVERIFY(tuiles.valide());
        // This request starts the reading; its result is ignored because the tile may not be ready
        // yet.
        tuiles.tuile(0);
        tuiles.attendre();
        QVERIFY(!tuiles.tuile(0).isNull());
        QVERIFY(tuiles.tuile(tuiles.nombre_tuiles() - 1).isNull());
    }

    // The text and the picture come from the same file: the picture records the fingerprint of
    // the HTML it was drawn from, which is the one the program carries.
    void texte_et_image_de_la_meme_source()
    {
        const QByteArray source = Texte_Documentation::source_integree();
        QVERIFY(source.contains("Guide d'utilisation de Tavorel"));
        QImageReader lecteur(Info::chemin_documentation());
        // Editing the HTML without drawing the picture again makes this comparison fail.
        QCOMPARE(lecteur.text(QString::fromLatin1(Texte_Documentation::cle_empreinte)).toLatin1(),
            Texte_Documentation::empreinte(source));
        Texte_Guide guide;
        QTextDocument autre;
        autre.setHtml(Texte_Documentation::preparer(QString::fromUtf8(source)));
        QCOMPARE(guide.toPlainText(), autre.toPlainText());
        // The French blanks do not break, in the text as in the picture.
        QVERIFY(guide.toPlainText().contains(QStringLiteral("Sommaire")));
        // toPlainText() turns no-break spaces into ordinary ones, so only the raw text can tell
        // the two apart.
        const QString brut = guide.document()->toRawText();
        QVERIFY(brut.contains(QStringLiteral("Nom du collège") + QChar(0x00A0) + QLatin1Char(':')));
        QVERIFY(!brut.contains(QStringLiteral("Nom du collège :")));
    }

    // Every chapter is in the table of contents, in order, and reached by its link in the text.
    void sommaire_complet()
    {
        Guide_Aide guide;
        auto *sommaire = guide.findChild<QListWidget *>(QStringLiteral("sommaire_aide"));
        QCOMPARE(sommaire->count(), 15);
        QCOMPARE(sommaire->item(0)->text(), QStringLiteral("1. Présentation de Tavorel"));
        QCOMPARE(sommaire->item(14)->text(), QStringLiteral("15. Questions fréquentes"));
        const QString html = guide.texte()->toHtml();
        for (int i = 0; i < sommaire->count(); ++i) {
            // The list keeps the anchor name as item data: row 0 carries "chapitre-1", row 14
            // "chapitre-15".
            const QString ancre = sommaire->item(i)->data(Qt::UserRole).toString();
            QCOMPARE(ancre, QStringLiteral("chapitre-%1").arg(i + 1));
            QVERIFY2(html.contains(QStringLiteral("href=\"#%1\"").arg(ancre)), qPrintable(ancre));
            QVERIFY(!curseur_de_l_ancre(guide.texte(), ancre).isNull());
        }
        QVERIFY(!sommaire->accessibleName().isEmpty());
        QVERIFY(!guide.champ_recherche()->accessibleName().isEmpty());
    }

    // Each row gives what is typed, the text searched and whether it must be found. The dot of
    // "a.c" must match only a dot, so "abc" is refused.
    void motif_de_recherche_data()
    {
        QTest::addColumn<QString>("cherche");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("trouve");
        QTest::newRow("sans accent ni majuscule") << QStringLiteral("evaluation") << QStringLiteral("Feuille d'Évaluation") << true;
        QTest::newRow("accent tapé") << QStringLiteral("élève") << QStringLiteral("Fiche ELEVE") << true;
        QTest::newRow("blanc insécable") << QStringLiteral("collège :") << QStringLiteral("Nom du collège\u00A0:") << true;
        QTest::newRow("apostrophe typographique") << QStringLiteral("l'objet") << QStringLiteral("l\u2019objet") << true;
        QTest::newRow("signes pris tels quels") << QStringLiteral("Ctrl+Q") << QStringLiteral("Ctrl+Q") << true;
        QTest::newRow("signes sans pouvoir") << QStringLiteral("a.c") << QStringLiteral("abc") << false;
        QTest::newRow("absent") << QStringLiteral("xyzzy") << QStringLiteral("Tavorel") << false;
    }
    void motif_de_recherche()
    {
        QFETCH(QString, cherche);
        QFETCH(QString, texte);
        QFETCH(bool, trouve);
        const QRegularExpression motif(Guide_Aide::motif_recherche(cherche),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        // An invalid pattern matches nothing, which would let the rows expecting no match pass for
        // the wrong reason.
        QVERIFY(motif.isValid());
        QCOMPARE(motif.match(texte).hasMatch(), trouve);
    }

    // Through the window: Ctrl+F in the help tab, typing, Enter, a word the guide lacks; a click
    // on a link of the table of contents and on a chapter of the list.
    void recherche_et_sommaire_dans_la_fenetre()
    {
        Environnement_Test env;
        TAVO_GUI fenetre;
        fenetre.resize(900, 760);
        fenetre.show();
        // Keyboard focus goes only to the active window; without this, focusWidget() could not
        // return the search field.
        QApplication::setActiveWindow(&fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto *info = fenetre.findChild<Info *>();
        fenetre.onglets()->setCurrentWidget(info);
        // Starting away from the text and with the focus on the tab bar, Ctrl+F has to bring the
        // guide back as well as reach the field.
        info->montrer_texte(false);
        fenetre.onglets()->tabBar()->setFocus();
        QCoreApplication::processEvents();

        QTest::keyClick(fenetre.onglets()->tabBar(), Qt::Key_F, Qt::ControlModifier);
        auto *champ = info->findChild<QLineEdit *>(QStringLiteral("champ_recherche_aide"));
        QTRY_COMPARE(QApplication::focusWidget(), champ);
        QVERIFY(info->findChild<QRadioButton *>(QStringLiteral("case_aide_texte"))->isChecked());
        QVERIFY(info->guide()->isVisible());

        Texte_Guide *texte = info->guide()->texte();
        auto *etat = info->findChild<QLabel *>(QStringLiteral("etat_recherche_aide"));
        QTest::keyClicks(champ, QStringLiteral("copie de secours"));
        // Enter has not been pressed yet: typing alone must already select the first match.
        QCOMPARE(texte->textCursor().selectedText().toLower(), QStringLiteral("copie de secours"));
        const int premier = texte->textCursor().selectionStart();
        QTest::keyClick(champ, Qt::Key_Return);
        const int second = texte->textCursor().selectionStart();
        QVERIFY2(second > premier, qPrintable(QStringLiteral("%1 %2").arg(premier).arg(second)));
        QCOMPARE(texte->textCursor().selectedText().toLower(), QStringLiteral("copie de secours"));
        QTest::keyClick(champ, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(texte->textCursor().selectionStart(), premier);
        // Accents and case do not matter.
        champ->clear();
        QTest::keyClicks(champ, QStringLiteral("FENETRE DE TRAITEMENT"));
        QCOMPARE(texte->textCursor().selectedText(), QStringLiteral("fenêtre de traitement"));
        QVERIFY(etat->text().isEmpty());
        // A word the guide lacks is said, and the last match stays.
        QTest::keyClicks(champ, QStringLiteral("zzq"));
        QVERIFY2(etat->text().contains(QStringLiteral("ne figure pas dans le guide")), qPrintable(etat->text()));
        QCOMPARE(texte->textCursor().selectedText(), QStringLiteral("fenêtre de traitement"));

        // A link of the table of contents in the text scrolls to its chapter.
        QTextCursor lien = texte->document()->find(QStringLiteral("La configuration"));
        QVERIFY(!lien.isNull());
        QVERIFY(lien.charFormat().isAnchor());
        QCOMPARE(lien.charFormat().anchorHref(), QStringLiteral("#chapitre-12"));
        QTextCursor milieu(texte->document());
        // Three characters into the link, so that the click lands inside it and not on its edge.
        milieu.setPosition(lien.selectionStart() + 3);
        texte->setTextCursor(milieu);
        texte->ensureCursorVisible();
        // The chapter must not be in place beforehand, or the check after the click would prove
        // nothing.
        QVERIFY(!ancre_en_haut(texte, QStringLiteral("chapitre-12")));
        // Taken after the scrolling, since viewport coordinates change with it.
        const QPoint point = texte->cursorRect(milieu).center();
        QTest::mouseClick(texte->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTRY_VERIFY(ancre_en_haut(texte, QStringLiteral("chapitre-12")));

        // And so does a chapter of the list beside it.
        auto *sommaire = info->findChild<QListWidget *>(QStringLiteral("sommaire_aide"));
        // Rows count from 0, so item 7 is chapter 8. The view still stands at chapter 12, so it
        // has to move again.
        const QRect case_chapitre = sommaire->visualItemRect(sommaire->item(7));
        QTest::mouseClick(sommaire->viewport(), Qt::LeftButton, Qt::NoModifier, case_chapitre.center());
        QTRY_VERIFY(ancre_en_haut(texte, QStringLiteral("chapitre-8")));
    }
};

// Generates main(), which creates the application object the widgets need and runs the slots. The
// class is declared in a .cpp file, so its moc output has to be included here.
QTEST_MAIN(TestInfo)
#include "tst_info.moc"
