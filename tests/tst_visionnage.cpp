// The preview tab: its buttons, the PDF path read from the last options file, the preview
// image (or the placeholder page) in the view, the zoom, and the lines it logs.

#include "aide_cas.h"

#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/visionnage_gui.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include <cmath>

namespace {

const QString texte_initial = QStringLiteral("Pas de chemin spécifié pour l'instant");
const QString separateur = QStringLiteral("# ") + QString(80, QLatin1Char('=')) + QStringLiteral(" #");

// A preview image as the rendering leaves it: A4 pages at 96 dpi, each with a 10-pixel grey
// border, stacked without gaps.
QImage apercu(int pages, int largeur = 794 + 20, int hauteur = 1123 + 20)
{
    QImage image(largeur, hauteur * pages, QImage::Format_RGB32);
    image.fill(QColor(100, 100, 100));
    QPainter peintre(&image);
    for (int i = 0; i < pages; ++i) {
        peintre.fillRect(10, i * hauteur + 10, largeur - 20, hauteur - 20, Qt::white);
        peintre.fillRect(60, i * hauteur + 80, largeur - 120, 30, QColor(30, 30, 120));
    }
    return image;
}

// An options file of eight lines, value 1 being the PDF path.
QByteArray options(const QString &pdf)
{
    return (pdf + QStringLiteral("\n4e B\nLe portrait\n3\n10\n10\n10\n10\n")).toUtf8();
}

QStringList lignes_journal(const QString &chemin)
{
    QStringList lignes = contenu_texte(chemin).split(QLatin1Char('\n'));
    if (!lignes.isEmpty() && lignes.constLast().isEmpty())
        lignes.removeLast();
    return lignes;
}

struct Onglet
{
    Visionnage widget;
    QPushButton *bouton(const char *nom) const
    {
        auto *b = widget.findChild<QPushButton *>(QLatin1String(nom));
        if (!b)
            qFatal("bouton %s introuvable", nom);
        return b;
    }
    QLineEdit *ligne() const
    {
        return widget.findChild<QLineEdit *>(QStringLiteral("ligne_aff_chem_prepa_prof"));
    }
    QGraphicsView *vue() const { return widget.findChild<QGraphicsView *>(QStringLiteral("graphique_vue")); }
    // The one picture of the scene; null when the scene holds anything else.
    QGraphicsPixmapItem *image() const
    {
        const QList<QGraphicsItem *> elements = vue()->scene()->items();
        return elements.size() == 1 ? qgraphicsitem_cast<QGraphicsPixmapItem *>(elements.constFirst())
                                    : nullptr;
    }
};

} // namespace

class TestVisionnage : public Test_Environnement
{
    Q_OBJECT

public:
    TestVisionnage()
        : Test_Environnement(true)
    { }

private:
    QString image_finale() const { return env->rep_tavo() + QStringLiteral("/pdf_png_tavo_final.png"); }
    static QSize taille_page_inexistante()
    {
        return QImageReader(Visionnage::chemin_page_inexistante()).size();
    }

private slots:
    void initTestCase()
    {
        // The placeholder page is a resource of the build tree.
        QVERIFY2(taille_page_inexistante().isValid(), qPrintable(Visionnage::chemin_page_inexistante()));
    }

    // --- Construction ---

    void boutons_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("bulle");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<int>("icone");
        QTest::addColumn<int>("largeur"); // 0: free
        QTest::addColumn<bool>("visible");
        QTest::newRow("affichage") << QStringLiteral("bout_visio") << QStringLiteral("Affichage de la fiche")
                                   << QStringLiteral("Vue de la page du document")
                                   << QStringLiteral("icone_visualisation_tavo_256x256.png") << 16 << 0
                                   << true;
        QTest::newRow("zoom +") << QStringLiteral("bout_zoom_avant") << QStringLiteral("Zoom +")
                                << QStringLiteral("Zoom avant (agrandir la vue)")
                                << QStringLiteral("icone_loupe_plus_tavo_256x256.png") << 13 << 90 << false;
        QTest::newRow("zoom -") << QStringLiteral("bout_zoom_arriere") << QStringLiteral("Zoom -")
                                << QStringLiteral("Zoom arrière (rapetisser la vue)")
                                << QStringLiteral("icone_loupe_moins_tavo_256x256.png") << 13 << 90 << false;
        QTest::newRow("défaut") << QStringLiteral("bout_zoom_taille_defaut")
                                << QStringLiteral("Revenir à la vue par défaut")
                                << QStringLiteral("Vue par défaut (la page à sa taille réelle)")
                                << QStringLiteral("icone_vue_par_defaut_tavo_256x256.png") << 13 << 210
                                << false;
    }
    void boutons()
    {
        QFETCH(QString, nom);
        QFETCH(QString, texte);
        QFETCH(QString, bulle);
        QFETCH(QString, fichier);
        QFETCH(int, icone);
        QFETCH(int, largeur);
        QFETCH(bool, visible);
        Onglet onglet;
        onglet.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&onglet.widget));
        auto *bouton = onglet.bouton(qPrintable(nom));
        QCOMPARE(bouton->text(), texte);
        QCOMPARE(bouton->toolTip(), bulle);
        QCOMPARE(bouton->isVisible(), visible);
        auto *etiquette = bouton->findChild<QLabel *>();
        QVERIFY(etiquette);
        QCOMPARE(etiquette->pixmap(Qt::ReturnByValue).size(), QSize(icone, icone));
        // The picture of the named resource file, not one of the other buttons': the one drawn
        // at the button's size.
        const QImage attendue
            = QImage(Outils_Gui::chemin_image(QStringLiteral("%1x%1/").arg(icone) + fichier))
                  .convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!attendue.isNull(), qPrintable(fichier));
        QCOMPARE(
            etiquette->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32), attendue);
        if (largeur) {
            QCOMPARE(bouton->minimumWidth(), largeur);
            QCOMPARE(bouton->maximumWidth(), largeur);
        } else {
            QVERIFY(bouton->maximumWidth() > 1000);
        }
    }

    void etat_initial()
    {
        Onglet onglet;
        onglet.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&onglet.widget));
        QCOMPARE(onglet.ligne()->text(), texte_initial);
        QVERIFY(onglet.ligne()->isReadOnly());
        QGraphicsScene *scene = onglet.vue()->scene();
        QVERIFY(scene);
        QCOMPARE(scene->objectName(), QStringLiteral("scene"));
        QCOMPARE(scene->backgroundBrush().color(), QColor(100, 100, 100));
        QVERIFY(scene->items().isEmpty());
        // Nothing is read at construction.
        QVERIFY(!QFile::exists(journal()));
    }

    // --- Display ---

    // Before any rendering: the placeholder page, the path line as it was, and one empty list
    // logged for each directory searched.
    void affichage_sans_rendu()
    {
        Onglet onglet;
        onglet.widget.show();
        onglet.bouton("bout_visio")->click();

        QCOMPARE(onglet.ligne()->text(), texte_initial);
        QGraphicsPixmapItem *image = onglet.image();
        QVERIFY(image);
        QCOMPARE(image->pixmap().size(), taille_page_inexistante());
        QCOMPARE(image->transformationMode(), Qt::SmoothTransformation);
        QCOMPARE(onglet.vue()->sceneRect(), QRectF(QPointF(0, 0), taille_page_inexistante()));
        for (const char *nom :
            { "bout_visio", "bout_zoom_avant", "bout_zoom_arriere", "bout_zoom_taille_defaut" })
            QVERIFY2(onglet.bouton(nom)->isVisible(), nom);
        QCOMPARE(lignes_journal(journal()),
            QStringList({ QStringLiteral("Liste/chemin temporaire : []"),
                QStringLiteral("Liste/chemin temporaire : []") }));
    }

    // After a rendering: the PDF path of the first options file (by name), the preview image
    // and a scene of its size; the log names the list, the file used and the separator.
    void affichage_apres_rendu_data()
    {
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<QString>("utilise");
        QTest::newRow("fiche prof") << QStringList { QStringLiteral("data_options_pdf_fich_prof_tavo_.txt") }
                                    << QStringLiteral("data_options_pdf_fich_prof_tavo_.txt");
        QTest::newRow("fiche élève") << QStringList {
            QStringLiteral("data_options_pdf_fich_eleve_tavo_.txt")
        } << QStringLiteral("data_options_pdf_fich_eleve_tavo_.txt");
        QTest::newRow("deux fichiers")
            << QStringList { QStringLiteral("data_options_pdf_fich_prof_tavo_.txt"),
                   QStringLiteral("data_options_pdf_feuille_eval_tavo_.txt") }
            << QStringLiteral("data_options_pdf_feuille_eval_tavo_.txt");
    }
    void affichage_apres_rendu()
    {
        QFETCH(QStringList, fichiers);
        QFETCH(QString, utilise);
        QStringList chemins;
        for (const QString &nom : qAsConst(fichiers)) {
            const QString pdf = QStringLiteral("/home/prof/Fiches/%1 l'été.pdf").arg(nom.mid(17, 9));
            QVERIFY(ecrire_fichier(env->rep_tavo() + QLatin1Char('/') + nom, options(pdf)));
        }
        fichiers.sort();
        for (const QString &nom : qAsConst(fichiers))
            chemins << QLatin1Char('\'') + env->rep_tavo() + QLatin1Char('/') + nom + QLatin1Char('\'');
        QVERIFY(apercu(3).save(image_finale()));
        // Another file of the directory that only contains the name is not an options file.
        QVERIFY(ecrire_fichier(env->rep_tavo() + QStringLiteral("/copie_data_options_pdf.txt"), "x\n"));

        Onglet onglet;
        onglet.widget.show();
        onglet.bouton("bout_visio")->click();

        const QString pdf = QStringLiteral("/home/prof/Fiches/%1 l'été.pdf").arg(utilise.mid(17, 9));
        QCOMPARE(onglet.ligne()->text(), QStringLiteral("Chemin et nom de fichier : ") + pdf);
        QGraphicsPixmapItem *image = onglet.image();
        QVERIFY(image);
        QCOMPARE(image->pixmap().size(), QSize(814, 3 * 1143));
        QCOMPARE(image->pixmap().toImage().pixelColor(5, 5), QColor(100, 100, 100));
        QCOMPARE(image->pixmap().toImage().pixelColor(400, 1143 + 500), QColor(Qt::white));
        QCOMPARE(onglet.vue()->sceneRect(), QRectF(0, 0, 814, 3 * 1143));
        QCOMPARE(lignes_journal(journal()),
            QStringList({ QStringLiteral("Liste/chemin temporaire : [") + chemins.join(QStringLiteral(", "))
                    + QLatin1Char(']'),
                QStringLiteral("Fichier temporaire utilisé : ") + utilise, separateur }));

        // A second display finds the same and keeps a single picture in the scene.
        onglet.bouton("bout_visio")->click();
        QVERIFY(onglet.image());
    }

    // A rendering that failed leaves its options file but no preview image: the empty page
    // shows, with no path (the PDF it names was never made), even after an earlier sheet.
    void apres_un_rendu_echoue()
    {
        const QString nom = QStringLiteral("data_options_pdf_fich_prof_tavo_.txt");
        QVERIFY(ecrire_fichier(
            env->rep_tavo() + QLatin1Char('/') + nom, options(QStringLiteral("/d/reussie.pdf"))));
        QVERIFY(apercu(1).save(image_finale()));
        Onglet onglet;
        onglet.bouton("bout_visio")->click();
        QCOMPARE(onglet.ligne()->text(), QStringLiteral("Chemin et nom de fichier : /d/reussie.pdf"));

        // The next rendering removes the preview first, then fails.
        QVERIFY(QFile::remove(image_finale()));
        QVERIFY(ecrire_fichier(
            env->rep_tavo() + QLatin1Char('/') + nom, options(QStringLiteral("/d/ratee.pdf"))));
        onglet.bouton("bout_visio")->click();
        QCOMPARE(onglet.ligne()->text(), texte_initial);
        QVERIFY(onglet.image());
        QCOMPARE(onglet.image()->pixmap().size(), taille_page_inexistante());
        // The log still says which options file was read.
        QVERIFY(lignes_journal(journal()).contains(QStringLiteral("Fichier temporaire utilisé : ") + nom));
    }

    // The display button leaves its wide cell for column 0, next to the zoom buttons.
    void disposition_apres_affichage()
    {
        Onglet onglet;
        auto *grille = qobject_cast<QGridLayout *>(onglet.bouton("bout_visio")->parentWidget()->layout());
        QVERIFY(grille);
        auto position = [grille](QWidget *w) {
            int ligne = 0, colonne = 0, lignes = 0, colonnes = 0;
            grille->getItemPosition(grille->indexOf(w), &ligne, &colonne, &lignes, &colonnes);
            return QRect(colonne, ligne, colonnes, lignes);
        };
        QCOMPARE(position(onglet.ligne()), QRect(0, 0, 4, 1));
        QCOMPARE(position(onglet.bouton("bout_visio")), QRect(0, 1, 4, 1));
        QCOMPARE(position(onglet.bouton("bout_zoom_avant")), QRect(1, 1, 1, 1));
        QCOMPARE(position(onglet.bouton("bout_zoom_arriere")), QRect(2, 1, 1, 1));
        QCOMPARE(position(onglet.bouton("bout_zoom_taille_defaut")), QRect(3, 1, 1, 1));

        // Two group boxes one above the other: the view alone, then the path and the buttons;
        // both grids with spacing 8 and margins 4.
        auto *groupe_vue = qobject_cast<QGroupBox *>(onglet.vue()->parentWidget());
        auto *groupe_boutons = qobject_cast<QGroupBox *>(grille->parentWidget());
        QVERIFY(groupe_vue && groupe_boutons && groupe_vue != groupe_boutons);
        auto *grille_vue = qobject_cast<QGridLayout *>(groupe_vue->layout());
        QVERIFY(grille_vue);
        QCOMPARE(grille_vue->count(), 1);
        for (QGridLayout *g : { grille_vue, grille }) {
            QCOMPARE(g->spacing(), 8);
            QCOMPARE(g->contentsMargins(), QMargins(4, 4, 4, 4));
        }
        auto *grille_onglet = qobject_cast<QGridLayout *>(onglet.widget.layout());
        QVERIFY(grille_onglet);
        QCOMPARE(grille_onglet->itemAtPosition(0, 0)->widget(), groupe_vue);
        QCOMPARE(grille_onglet->itemAtPosition(1, 0)->widget(), groupe_boutons);

        onglet.bouton("bout_visio")->click();
        QCOMPARE(position(onglet.bouton("bout_visio")), QRect(0, 1, 1, 1));
        QCOMPARE(position(onglet.bouton("bout_zoom_avant")), QRect(1, 1, 1, 1));
        QCOMPARE(position(onglet.bouton("bout_zoom_arriere")), QRect(2, 1, 1, 1));
        QCOMPARE(position(onglet.bouton("bout_zoom_taille_defaut")), QRect(3, 1, 1, 1));
        QCOMPARE(position(onglet.ligne()), QRect(0, 0, 4, 1));
    }

    // No options file in the user data directory: the working directory's is used.
    void repli_sur_le_repertoire_de_travail()
    {
        const QString nom = QStringLiteral("data_options_pdf_fich_prof_tavo.txt");
        QVERIFY(ecrire_fichier(
            env->travail() + QLatin1Char('/') + nom, options(QStringLiteral("/tmp/fiche.pdf"))));
        QVERIFY(apercu(1).save(image_finale()));
        Onglet onglet;
        onglet.bouton("bout_visio")->click();
        QCOMPARE(onglet.ligne()->text(), QStringLiteral("Chemin et nom de fichier : /tmp/fiche.pdf"));
        QCOMPARE(lignes_journal(journal()),
            QStringList({ QStringLiteral("Liste/chemin temporaire : []"),
                QStringLiteral("Liste/chemin temporaire : ['") + env->travail() + QLatin1Char('/') + nom
                    + QStringLiteral("']"),
                QStringLiteral("Fichier temporaire utilisé : ") + nom, separateur }));
        QCOMPARE(onglet.vue()->sceneRect(), QRectF(0, 0, 814, 1143));
    }

    // An options file of the user data directory that cannot be read: the working directory's
    // is used. (The reader takes the last entry whose name holds the listed file's name, here a
    // dangling link, so the read fails even for a privileged user.)
    void options_illisibles_repli_sur_le_repertoire_de_travail()
    {
        const QString nom = QStringLiteral("data_options_pdf_fich_prof_tavo_.txt");
        QVERIFY(ecrire_fichier(
            env->rep_tavo() + QLatin1Char('/') + nom, options(QStringLiteral("/tmp/illisible.pdf"))));
        QVERIFY(QFile::link(env->rep_tavo() + QStringLiteral("/absent"),
            env->rep_tavo() + QLatin1Char('/') + nom + QStringLiteral(".lien")));
        QVERIFY(ecrire_fichier(
            env->travail() + QLatin1Char('/') + nom, options(QStringLiteral("/tmp/fiche.pdf"))));
        QVERIFY(apercu(1).save(image_finale()));
        Onglet onglet;
        onglet.bouton("bout_visio")->click();
        QCOMPARE(onglet.ligne()->text(), QStringLiteral("Chemin et nom de fichier : /tmp/fiche.pdf"));
        QCOMPARE(lignes_journal(journal()),
            QStringList({ QStringLiteral("Liste/chemin temporaire : ['") + env->rep_tavo() + QLatin1Char('/')
                    + nom + QStringLiteral("']"),
                QStringLiteral("Fichier temporaire utilisé : ") + nom, separateur,
                QStringLiteral("Liste/chemin temporaire : ['") + env->travail() + QLatin1Char('/') + nom
                    + QStringLiteral("']"),
                QStringLiteral("Fichier temporaire utilisé : ") + nom, separateur }));
    }

    // A preview that cannot be decoded shows the placeholder page and says why in the log.
    void apercu_illisible()
    {
        QVERIFY(ecrire_fichier(image_finale(), QByteArray("\x89PNG\r\n\x1a\n tronqué", 16)));
        Onglet onglet;
        onglet.bouton("bout_visio")->click();
        QGraphicsPixmapItem *image = onglet.image();
        QVERIFY(image);
        QCOMPARE(image->pixmap().size(), taille_page_inexistante());
        QCOMPARE(onglet.vue()->sceneRect(), QRectF(QPointF(0, 0), taille_page_inexistante()));
        const QStringList lignes = lignes_journal(journal());
        QCOMPARE(lignes.size(), 3);
        QVERIFY2(lignes.at(2).startsWith(
                     QStringLiteral("Aperçu illisible (") + image_finale() + QStringLiteral(") : ")),
            qPrintable(lignes.at(2)));
    }

    // --- Zoom ---

    // Each press multiplies the scale; the default view goes back to scale 1. "+" zoom in,
    // "-" zoom out, "d" default view, "a" display.
    void zoom_data()
    {
        QTest::addColumn<QString>("appuis");
        QTest::addColumn<double>("echelle");
        const double avant = 1.0 / 0.95;
        QTest::newRow("+") << QStringLiteral("+") << avant;
        QTest::newRow("++") << QStringLiteral("++") << avant * avant;
        QTest::newRow("++d") << QStringLiteral("++d") << 1.0;
        QTest::newRow("-") << QStringLiteral("-") << 0.95;
        QTest::newRow("---") << QStringLiteral("---") << std::pow(0.95, 3);
        QTest::newRow("+-") << QStringLiteral("+-") << 1.0;
        QTest::newRow("--d+") << QStringLiteral("--d+") << avant;
        // The display button reloads without touching the zoom.
        QTest::newRow("+a") << QStringLiteral("+a") << avant;
        QTest::newRow("-a-") << QStringLiteral("-a-") << 0.95 * 0.95;
    }
    void zoom()
    {
        QFETCH(QString, appuis);
        QFETCH(double, echelle);
        QVERIFY(apercu(2).save(image_finale()));
        Onglet onglet;
        onglet.widget.show();
        onglet.bouton("bout_visio")->click();
        for (const QChar c : appuis) {
            if (c == QLatin1Char('+'))
                onglet.bouton("bout_zoom_avant")->click();
            else if (c == QLatin1Char('-'))
                onglet.bouton("bout_zoom_arriere")->click();
            else if (c == QLatin1Char('a'))
                onglet.bouton("bout_visio")->click();
            else
                onglet.bouton("bout_zoom_taille_defaut")->click();
        }
        const QTransform transformation = onglet.vue()->transform();
        QVERIFY2(
            qFuzzyCompare(transformation.m11(), echelle), qPrintable(QString::number(transformation.m11())));
        QVERIFY2(
            qFuzzyCompare(transformation.m22(), echelle), qPrintable(QString::number(transformation.m22())));
        QCOMPARE(transformation.type(), echelle == 1.0 ? QTransform::TxNone : QTransform::TxScale);
        QVERIFY(onglet.image());
        QCOMPARE(onglet.image()->pixmap().size(), QSize(814, 2 * 1143));
    }

    // A zoom reloads the picture, so a new rendering shows without pressing the display
    // button; the scene rectangle stays the one the display set.
    void zoom_recharge_l_image()
    {
        QVERIFY(apercu(2).save(image_finale()));
        Onglet onglet;
        onglet.bouton("bout_visio")->click();
        QVERIFY(apercu(4).save(image_finale()));
        onglet.bouton("bout_zoom_arriere")->click();
        QCOMPARE(onglet.image()->pixmap().size(), QSize(814, 4 * 1143));
        QCOMPARE(onglet.vue()->sceneRect(), QRectF(0, 0, 814, 2 * 1143));

        // The same file, unchanged, is not read again; rewritten with the same size, it is.
        QGraphicsPixmapItem *avant = onglet.image();
        onglet.bouton("bout_zoom_avant")->click();
        QCOMPARE(onglet.image(), avant);
        QImage autre = apercu(4);
        autre.fill(Qt::black);
        QVERIFY(autre.save(image_finale()));
        QFile fichier(image_finale());
        QVERIFY(fichier.open(QIODevice::ReadWrite));
        QVERIFY(
            fichier.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        fichier.close();
        onglet.bouton("bout_zoom_avant")->click();
        QCOMPARE(onglet.image()->pixmap().toImage().pixelColor(400, 400), QColor(Qt::black));

        QVERIFY(QFile::remove(image_finale()));
        onglet.bouton("bout_zoom_taille_defaut")->click();
        QCOMPARE(onglet.image()->pixmap().size(), taille_page_inexistante());
    }
};

QTEST_MAIN(TestVisionnage)
#include "tst_visionnage.moc"
