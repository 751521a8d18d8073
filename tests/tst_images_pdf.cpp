// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures with the names, shapes and orientations of teachers' own files, from a sequence of
// the older form (which names the files) through the real renderer onto the teacher's and the
// pupils' sheets: every picture is on the pages, the right way up, and none is cut by a page
// break.

#include "aide_editeur.h"
#include "aide_fiche_eleve.h"
#include "aide_pdf.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

const QString termine = QStringLiteral("Traitement terminé. Tout s'est bien passé !");
const QString dossier_images = QStringLiteral(TAVOREL_IMAGES_TEST);

// The names teachers' files have, each picture in a colour of its own (a step of 120 on some
// channel from every other colour, and far from the greys of the page).
struct Oeuvre_Nommee
{
    QString nom;
    QColor couleur;
};
const QList<Oeuvre_Nommee> &oeuvres_nommees()
{
    static const QList<Oeuvre_Nommee> oeuvres {
        { "Duchamp #1.jpg"_t, QColor(240, 0, 0) },
        { "Picasso 100%.jpg"_t, QColor(0, 240, 0) },
        { "Pourquoi ?.jpg"_t, QColor(0, 0, 240) },
        { "Matisse & Derain.jpg"_t, QColor(240, 240, 0) },
        { "L'atelier.jpg"_t, QColor(240, 0, 240) },
        { "Le \"cri\".jpg"_t, QColor(0, 240, 240) },
        { "« Nymphéas ».jpg"_t, QColor(120, 0, 0) },
        { "Esquisse [2].jpg"_t, QColor(0, 120, 0) },
        { "Un; deux.jpg"_t, QColor(0, 0, 120) },
        { "  blancs  en trop .jpg"_t, QColor(240, 120, 0) },
        { "Œuvre #1 & «test» 50%.jpg"_t, QColor(120, 0, 240) },
        { "%20 déjà codé.jpg"_t, QColor(0, 120, 240) },
        { "Été composé.jpg"_t.normalized(QString::NormalizationForm_C), QColor(240, 0, 120) },
        { "Été décomposé.jpg"_t.normalized(QString::NormalizationForm_D), QColor(120, 240, 0) },
        { "?#%&;'.jpg"_t, QColor(0, 240, 120) },
    };
    return oeuvres;
}

const QColor violet(130, 60, 200); // the very tall picture
const QColor bleu_quartier(16, 16, 224);
const QColor vert_quartier(16, 192, 16);

// Where a colour is drawn: the pages it is on and its bounding box on the last of them.
struct Zone
{
    int pages = 0;
    QRect rect;
    int pixels = 0;
};

Zone zone(const QList<QImage> &pages, const QColor &couleur)
{
    Zone z;
    for (const QImage &page : pages) {
        QRect rect;
        int n = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (qAbs(c.red() - couleur.red()) < 40 && qAbs(c.green() - couleur.green()) < 40
                    && qAbs(c.blue() - couleur.blue()) < 40) {
                    rect |= QRect(x, y, 1, 1);
                    ++n;
                }
            }
        }
        // A few pixels of another picture's anti-aliased edge are not this picture.
        if (n > 20) {
            ++z.pages;
            z.rect = rect;
            z.pixels += n;
        }
    }
    return z;
}

} // namespace

class TestImagesPdf : public Test_Editeur
{
    Q_OBJECT

private:
    QString maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

    // A sequence of the older form naming `fichiers`, written as `nom`.
    QString sequence(const QStringList &fichiers, const QString &nom) const
    {
        QVariantList e = enregistrement_eleve();
        QVariantList oeuvres;
        for (int i = 0; i < fichiers.size(); ++i)
            oeuvres << QVariant(QVariantList { fichiers.at(i), "OEUVRE_%1"_t.arg(i + 1), qint64(i) });
        e[Enregistrement::liste_ref_artistiques] = oeuvres;
        // No evaluation grid: its coloured cells would be mistaken for pictures.
        e[Enregistrement::liste_evaluation] = QVariantList();
        const QString chemin = maison(nom);
        if (!ecrire_sequence(e, chemin))
            qFatal("séquence non écrite");
        return chemin;
    }

    // The teacher's sheet of a sequence file opened in the editor; its pages drawn at 72 dpi.
    QList<QImage> fiche_prof(const QString &fichier, const QString &pdf, QString *texte)
    {
        ouvrir(10);
        // The file dialog, the question before the pictures the file names are taken (answered
        // Yes), then the warnings that name the example's entries kept outside the lists and its
        // values the pages cannot show (main entry, field of practice).
        {
            Dialogues::Scenario scenario;
            scenario.repondre(fichier);
            scenario.repondre(QMessageBox::Yes);
            widget<QPushButton>(*editeur, QStringLiteral("bout_charger_donnees"))->click();
            if (scenario.appels.size() != 4)
                return {};
        }
        return rendre(TAVO_Sequence_Prof::ouvrir_avancement, Genre_Fiche::Prof, pdf, texte, [&] {
            Dialogues::Scenario scenario;
            scenario.repondre(QMessageBox::Yes);
            scenario.repondre(pdf);
            cliquer(*editeur, QStringLiteral("bout_creer_seq_prof"));
            return scenario.appels;
        });
    }

    // The pupils' sheet of a sequence file opened in its tab.
    QList<QImage> fiche_eleve(const QString &fichier, const QString &pdf, QString *texte)
    {
        MiseEnPageSequenceEleve onglet;
        {
            // The file dialog, then the question before the pictures the file names are taken.
            Dialogues::Scenario scenario;
            scenario.repondre(fichier);
            scenario.repondre(QMessageBox::Yes);
            enfant<QPushButton>(onglet, QStringLiteral("bout_ouvrir_seq_prof"))->click();
            if (scenario.appels.size() != 2)
                qWarning("%s", qPrintable(scenario.appels.last().texte));
        }
        return rendre(MiseEnPageSequenceEleve::ouvrir_avancement, Genre_Fiche::Eleve, pdf, texte, [&] {
            Dialogues::Scenario scenario;
            scenario.repondre(pdf);
            enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->click();
            return scenario.appels;
        });
    }

    // Makes a sheet with `creer` (which presses its button and answers its dialogs), runs the
    // progress dialog to its end and reads the PDF. What went wrong is said as a warning.
    QList<QImage> rendre(std::function<void(const Document_A_Rendre &)> &ouvrir_avancement, Genre_Fiche genre,
        const QString &pdf, QString *texte, const std::function<QList<Dialogues::Scenario::Appel>()> &creer)
    {
        QString fin;
        rendre_a_l_ouverture(ouvrir_avancement, genre, &fin);
        const QList<Dialogues::Scenario::Appel> appels = creer();
        for (const Dialogues::Scenario::Appel &appel : appels) {
            if (appel.genre == Dialogues::Scenario::Genre::Avertissement)
                qWarning("%s", qPrintable(appel.texte));
        }
        garder_document(pdf);
        if (fin != termine)
            qWarning("%s", qPrintable(fin + QStringLiteral(" / ") + contenu_texte(journal())));
        return lire_pdf(pdf, texte);
    }

    static QList<QImage> lire_pdf(const QString &pdf, QString *texte)
    {
        texte->clear();
        for (const Texte_Page &page : textes_du_pdf(pdf, 10))
            *texte += page.tout + QLatin1Char(' ');
        return pages_dessinees(pdf, 72);
    }

private slots:
    // Every name: the picture is on the sheet (pixels of its colour), and the teacher's sheet
    // prints the name as it is.
    // Each sheet with each renderer (one not installed skips its rows, saying so).
    void noms_de_fichiers_data()
    {
        QTest::addColumn<bool>("prof");
        QTest::addColumn<QString>("moteur");
        for (const QString &moteur : { "wkhtmltopdf"_t, "webengine"_t }) {
            QTest::addRow("fiche du professeur, %s", qPrintable(moteur)) << true << moteur;
            QTest::addRow("fiche élève, %s", qPrintable(moteur)) << false << moteur;
        }
    }
    void noms_de_fichiers()
    {
        MOTEUR_DE_LA_LIGNE();
        QFETCH(bool, prof);
        const QString dossier = maison("Mes images #2 & « 100% »"_t);
        QVERIFY(QDir().mkpath(dossier));
        QStringList fichiers;
        for (const Oeuvre_Nommee &oeuvre : oeuvres_nommees()) {
            fichiers << dossier + QLatin1Char('/') + oeuvre.nom;
            QVERIFY2(ecrire_jpeg(fichiers.last(), oeuvre.couleur), qPrintable(oeuvre.nom));
        }
        const QString fichier = sequence(fichiers, "noms.tvsq"_t);
        QString texte;
        const QList<QImage> pages = prof ? fiche_prof(fichier, maison("fiche prof noms.pdf"_t), &texte)
                                         : fiche_eleve(fichier, maison("fiche élève noms.pdf"_t), &texte);
        QVERIFY(!pages.isEmpty());
        for (const Oeuvre_Nommee &oeuvre : oeuvres_nommees()) {
            const Zone z = zone(pages, oeuvre.couleur);
            QVERIFY2(z.pixels > 400, qPrintable(oeuvre.nom + " : %1 pixels"_t.arg(z.pixels)));
            if (prof) {
                const QString nom = oeuvre.nom.normalized(QString::NormalizationForm_C).simplified();
                // The sheet puts a narrow no-break space before the colon, never inside the name.
                QVERIFY2(QString(texte).replace(QChar(0x202F), QLatin1Char(' ')).contains("Image : "_t + nom)
                        && texte.contains(nom),
                    qPrintable(nom));
            }
        }
    }

    // A picture ten times taller than wide prints no taller than the page, its proportions
    // kept; a phone photo prints the right way up.
    void formes_et_orientation_data() { noms_de_fichiers_data(); }
    void formes_et_orientation()
    {
        MOTEUR_DE_LA_LIGNE();
        QFETCH(bool, prof);
        const QString haute = maison("haute.jpg"_t);
        QVERIFY(ecrire_jpeg(haute, violet, QSize(400, 4000)));
        const QString photo = maison("IMG_0042.jpg"_t);
        QVERIFY(QFile::copy(dossier_images + "/orientation_6.jpg"_t, photo));
        const QString fichier = sequence({ haute, photo }, "formes.tvsq"_t);
        QString texte;
        const QList<QImage> pages = prof ? fiche_prof(fichier, maison("fiche prof formes.pdf"_t), &texte)
                                         : fiche_eleve(fichier, maison("fiche élève formes.pdf"_t), &texte);
        QVERIFY(!pages.isEmpty());

        // At 72 dpi a pixel is a point: the page's printable height is 842 less the margins.
        const Zone z = zone(pages, violet);
        QCOMPARE(z.pages, 1);
        QVERIFY2(z.rect.height() <= 842 - 2 * 28, qPrintable(QString::number(z.rect.height())));
        QVERIFY2(z.rect.height() > 400, qPrintable(QString::number(z.rect.height())));
        const double rapport = double(z.rect.width()) / double(z.rect.height());
        QVERIFY2(qAbs(rapport - 0.1) < 0.015, qPrintable(QString::number(rapport)));

        // Upright: blue at the top left, green at the bottom right, taller than wide.
        const Zone b = zone(pages, bleu_quartier);
        const Zone v = zone(pages, vert_quartier);
        QVERIFY(b.pages == 1 && v.pages == 1);
        QVERIFY2(b.rect.center().y() < v.rect.center().y() && b.rect.center().x() < v.rect.center().x(),
            qPrintable("bleu %1,%2 vert %3,%4"_t.arg(b.rect.center().x())
                           .arg(b.rect.center().y())
                           .arg(v.rect.center().x())
                           .arg(v.rect.center().y())));
        const QRect photo_entiere = b.rect | v.rect;
        QVERIFY(photo_entiere.height() > photo_entiere.width());
        if (prof)
            QVERIFY2(texte.contains("Image : IMG_0042.jpg"_t), qPrintable(texte));
    }
};

QTEST_MAIN(TestImagesPdf)
#include "tst_images_pdf.moc"
