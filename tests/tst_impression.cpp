// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the sheet the preview tab shows: the pages a printer's settings ask for, the
// resolution pages are drawn at, and real sheets (made by the worker through its dialog)
// printed through "Imprimer…" into Qt's own PDF output, then read back page by page.

#include "aide_cas.h"
#include "aide_pdf.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/impression_pdf.h"
#include "affichage_tavo/visionnage_gui.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QMap>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <poppler-qt5.h>

#include <memory>

Q_DECLARE_METATYPE(Genre_Fiche)

namespace {

using Genre = Dialogues::Scenario::Genre;


// The share of a page's pixels that carry ink, and of those that are the picture's red.
struct Encre
{
    double encre = 0;
    double rouge = 0;
};
Encre encre(const QImage &page)
{
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    qint64 encre = 0;
    qint64 rouge = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *ligne = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(ligne[x]) < 200)
                ++encre;
            if (qRed(ligne[x]) > 180 && qGreen(ligne[x]) < 80 && qBlue(ligne[x]) < 80)
                ++rouge;
        }
    }
    const double pixels = double(image.width()) * image.height();
    return { encre / pixels, rouge / pixels };
}

struct Onglet
{
    Visionnage widget;
    QPushButton *imprimer() const { return widget.findChild<QPushButton *>(QStringLiteral("bout_imprimer")); }
    void afficher() const { widget.findChild<QPushButton *>(QStringLiteral("bout_visio"))->click(); }
};

} // namespace

class TestImpression : public Test_Environnement
{
    Q_OBJECT

public:
    TestImpression()
        : Test_Environnement(true)
    { }

private:
    // The sheets made once and shared by the cases (each case has its own home).
    QTemporaryDir m_fiches;
    QMap<Genre_Fiche, QString> m_fiche;

    QString tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }

    // A real sheet of `genre` (teacher's: three portrait pages or more with a picture;
    // evaluation: landscape pages), made the first time by the worker through its dialog, then
    // left as the preview tab finds it after a rendering: its options file and its preview.
    QString fiche_affichee(Genre_Fiche genre)
    {
        const QString pdf = m_fiches.filePath(
            genre == Genre_Fiche::Prof ? QStringLiteral("fiche prof.pdf") : QStringLiteral("évaluation.pdf"));
        const Rendu_Pdf::Options_Fiche options { pdf,
            genre == Genre_Fiche::Prof ? QStringLiteral("5") : QStringLiteral("4e B"),
            QStringLiteral("Le portrait"), QStringLiteral("3") };
        if (!m_fiche.contains(genre)) {
            const QString image = tavo(QStringLiteral("image_tempo_0000001.jpg"));
            if (!ecrire_jpeg(image, Qt::red))
                return QString();
            const Document_A_Rendre document { QString(),
                genre == Genre_Fiche::Prof ? document_html(90, image) : document_html(30, QString()),
                options };
            Reglages::ecrire(Reglages::nom_ens_et_college, QStringLiteral("A. Martin\nCollège Renoir"));
            if (!Fenetre_barre_Seq_Prof::preparer(
                    nullptr, genre, QStringLiteral("La fiche"), std::nullopt, document))
                return QString();
            Fenetre_barre_Seq_Prof fenetre(genre, document, false);
            fenetre.show();
            const QString fin = rendre_jusqu_a_la_fin(fenetre);
            if (fin != QStringLiteral("Traitement terminé. Tout s'est bien passé !")) {
                qWarning("%s", qPrintable(fin));
                return QString();
            }
            m_fiche.insert(genre, pdf);
            return pdf;
        }
        Rendu_Pdf::preparer_rendu(genre);
        Reglages::ecrire(Rendu_Pdf::nom_options(genre),
            Rendu_Pdf::texte_options(Rendu_Pdf::valeurs_fichier(genre, options)));
        QImage apercu(200, 280, QImage::Format_RGB32);
        apercu.fill(Qt::white);
        apercu.save(tavo(QStringLiteral("pdf_png_tavo_final.png")));
        return pdf;
    }

    // Prints the sheet shown through the tab, the print dialog answered by `reglage` (which
    // gets the printer once its output is set to `sortie`); the dialogs asked.
    QList<Dialogues::Scenario::Appel> imprimer(
        const QString &sortie, const std::function<void(QPrinter &)> &reglage, bool accepter = true)
    {
        Onglet onglet;
        onglet.widget.show();
        onglet.afficher();
        if (!onglet.imprimer()->isEnabled())
            qWarning("« Imprimer… » désactivé : %s", qPrintable(onglet.imprimer()->toolTip()));
        Dialogues::Scenario scenario;
        scenario.repondre_impression([=](QPrinter &imprimante) {
            imprimante.setOutputFileName(sortie);
            if (reglage)
                reglage(imprimante);
            return accepter;
        });
        QTest::mouseClick(onglet.imprimer(), Qt::LeftButton);
        return scenario.appels;
    }

private slots:

    // --- The pages a printer's settings ask for ---

    void ordre_des_pages_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("assembler");
        QTest::addColumn<bool>("dernier_d_abord");
        QTest::addColumn<QList<int>>("ordre");
        QTest::newRow("toutes") << 3 << 0 << 0 << 1 << true << false << QList<int> { 1, 2, 3 };
        QTest::newRow("de 2 à 3") << 4 << 2 << 3 << 1 << true << false << QList<int> { 2, 3 };
        QTest::newRow("au-delà de la fin") << 3 << 2 << 9 << 1 << true << false << QList<int> { 2, 3 };
        QTest::newRow("hors du document") << 3 << 5 << 9 << 1 << true << false << QList<int> {};
        QTest::newRow("2 copies assemblées")
            << 2 << 0 << 0 << 2 << true << false << QList<int> { 1, 2, 1, 2 };
        QTest::newRow("2 copies non assemblées")
            << 2 << 0 << 0 << 2 << false << false << QList<int> { 1, 1, 2, 2 };
        QTest::newRow("dernière d'abord") << 3 << 0 << 0 << 1 << true << true << QList<int> { 3, 2, 1 };
        QTest::newRow("tout à la fois")
            << 5 << 2 << 4 << 2 << false << true << QList<int> { 4, 4, 3, 3, 2, 2 };
        QTest::newRow("aucune copie demandée") << 1 << 0 << 0 << 0 << true << false << QList<int> { 1 };
    }
    void ordre_des_pages()
    {
        QFETCH(int, pages);
        QFETCH(int, de);
        QFETCH(int, a);
        QFETCH(int, copies);
        QFETCH(bool, assembler);
        QFETCH(bool, dernier_d_abord);
        QFETCH(QList<int>, ordre);
        QCOMPARE(Impression_Pdf::ordre_des_pages(pages, de, a, copies, assembler, dernier_d_abord), ordre);
    }

    // The printer's resolution, within 300 dots per inch and 16 million pixels a page.
    void resolution_data()
    {
        QTest::addColumn<int>("imprimante");
        QTest::addColumn<double>("largeur");
        QTest::addColumn<double>("hauteur");
        QTest::addColumn<double>("attendue");
        const double a4_l = 210 / 25.4;
        const double a4_h = 297 / 25.4;
        QTest::newRow("150 ppp") << 150 << a4_l << a4_h << 150.0;
        QTest::newRow("300 ppp") << 300 << a4_l << a4_h << 300.0;
        QTest::newRow("1200 ppp") << 1200 << a4_l << a4_h << 300.0;
        QTest::newRow("A0 à 1200 ppp") << 1200 << 841 / 25.4 << 1189 / 25.4 << 101.0;
    }
    void resolution()
    {
        QFETCH(int, imprimante);
        QFETCH(double, largeur);
        QFETCH(double, hauteur);
        QFETCH(double, attendue);
        const double r = Impression_Pdf::resolution_de_rendu(imprimante, largeur, hauteur);
        QVERIFY2(qAbs(r - attendue) < 1, qPrintable(QString::number(r)));
        QVERIFY(r * largeur * r * hauteur <= double(Impression_Pdf::pixels_maximum) + 1);
    }

    // --- Real sheets printed through the tab ---

    // The printed PDF has the pages asked for, in the order asked, each on A4 in the sheet's
    // orientation, not blank, and holding what the sheet's page holds (as much ink, the red
    // picture where the sheet has it).
    void impression_data()
    {
        QTest::addColumn<Genre_Fiche>("genre");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("assembler");
        QTest::addColumn<bool>("dernier_d_abord");
        QTest::addColumn<QList<int>>("pages"); // empty: every page of the sheet, once
        QTest::newRow("fiche prof") << Genre_Fiche::Prof << 0 << 0 << 1 << true << false << QList<int> {};
        QTest::newRow("fiche prof, pages 2 à 3")
            << Genre_Fiche::Prof << 2 << 3 << 1 << true << false << QList<int> { 2, 3 };
        QTest::newRow("fiche prof, 2 copies de la page 1")
            << Genre_Fiche::Prof << 1 << 1 << 2 << true << false << QList<int> { 1, 1 };
        QTest::newRow("fiche prof, pages 1 à 2 dernière d'abord, 2 copies non assemblées")
            << Genre_Fiche::Prof << 1 << 2 << 2 << false << true << QList<int> { 2, 2, 1, 1 };
        QTest::newRow("grille d'évaluation (paysage)")
            << Genre_Fiche::Evaluation << 0 << 0 << 1 << true << false << QList<int> {};
        QTest::newRow("grille d'évaluation, 2 copies assemblées")
            << Genre_Fiche::Evaluation << 0 << 0 << 2 << true << false << QList<int> {};
    }
    void impression()
    {
        QFETCH(Genre_Fiche, genre);
        QFETCH(int, de);
        QFETCH(int, a);
        QFETCH(int, copies);
        QFETCH(bool, assembler);
        QFETCH(bool, dernier_d_abord);
        QFETCH(QList<int>, pages);
        const QString pdf = fiche_affichee(genre);
        QVERIFY(!pdf.isEmpty());
        const QList<QImage> fiche = pages_dessinees(pdf, 30);
        QVERIFY(fiche.size() >= (genre == Genre_Fiche::Prof ? 3 : 2));
        if (pages.isEmpty()) {
            for (int copie = 0; copie < copies; ++copie)
                for (int i = 1; i <= fiche.size(); ++i)
                    pages << i;
        }

        const QString sortie = env->base() + QStringLiteral("/imprimée.pdf");
        const auto appels = imprimer(sortie, [=](QPrinter &imprimante) {
            if (de > 0) {
                imprimante.setPrintRange(QPrinter::PageRange);
                imprimante.setFromTo(de, a);
            }
            imprimante.setCopyCount(copies);
            imprimante.setCollateCopies(assembler);
            imprimante.setPageOrder(dernier_d_abord ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        });
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().genre, Genre::Impression);
        QCOMPARE(appels.first().titre, QStringLiteral("Imprimer la fiche"));
        QCOMPARE(appels.first().texte, QStringLiteral("pages 1 à %1").arg(fiche.size()));

        const std::unique_ptr<Poppler::Document> imprime(Poppler::Document::load(sortie));
        QVERIFY(imprime);
        QCOMPARE(imprime->numPages(), pages.size());
        const QList<QImage> dessinees = pages_dessinees(sortie, 30);
        for (int k = 0; k < pages.size(); ++k) {
            const std::unique_ptr<Poppler::Page> page(imprime->page(k));
            const QSizeF taille = page->pageSizeF();
            const QSizeF a4 = genre == Genre_Fiche::Evaluation ? QSizeF(842, 595) : QSizeF(595, 842);
            QVERIFY2(qAbs(taille.width() - a4.width()) < 2 && qAbs(taille.height() - a4.height()) < 2,
                qPrintable(
                    QStringLiteral("page %1 : %2 x %3").arg(k + 1).arg(taille.width()).arg(taille.height())));
            // Not blank, and the page asked for: as much ink as the sheet's page (the margins the
            // printer keeps make it a little smaller), the red picture where the sheet has it.
            const Encre imprimee = encre(dessinees.at(k));
            const Encre source = encre(fiche.at(pages.at(k) - 1));
            const QString cas = QStringLiteral("page imprimée %1 (page %2 de la fiche) : encre %3 / %4, rouge %5 / %6")
                                    .arg(k + 1)
                                    .arg(pages.at(k))
                                    .arg(imprimee.encre)
                                    .arg(source.encre)
                                    .arg(imprimee.rouge)
                                    .arg(source.rouge);
            QVERIFY2(imprimee.encre > 0.01, qPrintable(cas));
            QVERIFY2(imprimee.encre > 0.6 * source.encre && imprimee.encre < 1.5 * source.encre, qPrintable(cas));
            QVERIFY2((imprimee.rouge > 0.005) == (source.rouge > 0.005), qPrintable(cas));
        }
        const QString journal_texte = contenu_texte(journal());
        QVERIFY2(journal_texte.contains(
                     QStringLiteral("Impression de « %1 » vers le fichier « %2 »\nImpression envoyée.\n")
                         .arg(pdf, sortie)),
            qPrintable(journal_texte));
    }

    // Cancelled in the dialog: nothing printed, nothing said.
    void impression_annulee()
    {
        const QString pdf = fiche_affichee(Genre_Fiche::Evaluation);
        QVERIFY(!pdf.isEmpty());
        const QString sortie = env->base() + QStringLiteral("/imprimée.pdf");
        const auto appels = imprimer(sortie, nullptr, false);
        QCOMPARE(appels.size(), 1);
        QVERIFY(!QFile::exists(sortie));
        QVERIFY(!contenu_texte(journal()).contains(QStringLiteral("Impression")));
    }

    // What cannot be printed is said, with the reason: a printer output that cannot be written,
    // pages outside the sheet, a file that is no PDF any more.
    void impression_impossible_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison");
        QTest::newRow("sortie impossible") << "sortie"_t
                                           << "Le fichier « %1 » ne peut pas être écrit."_t;
        QTest::newRow("pages hors de la fiche")
            << "pages"_t
            << "Les pages demandées (7 à 9) ne sont pas dans le PDF, qui en a "_t;
        QTest::newRow("plus un PDF") << "abime"_t
                                     << "Le fichier « %2 » n'est pas un PDF lisible."_t;
    }
    void impression_impossible()
    {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        const QString fiche = fiche_affichee(Genre_Fiche::Evaluation);
        QVERIFY(!fiche.isEmpty());
        // A copy of the sheet, which the case may spoil.
        const QString pdf = env->base() + QStringLiteral("/fiche.pdf");
        QVERIFY(QFile::copy(fiche, pdf));
        Reglages::ecrire(
            Rendu_Pdf::nom_options(Genre_Fiche::Evaluation), pdf + QStringLiteral("\n4e B\nLe portrait\n3"));
        const QString sortie = cas == "sortie"_t ? env->base() + QStringLiteral("/absent/imprimée.pdf")
                                                 : env->base() + QStringLiteral("/imprimée.pdf");

        Onglet onglet;
        onglet.widget.show();
        onglet.afficher();
        QVERIFY(onglet.imprimer()->isEnabled());
        if (cas == "abime"_t)
            QVERIFY(ecrire_fichier(pdf, "ceci n'est plus un PDF"));
        Dialogues::Scenario scenario;
        scenario.repondre_impression([&](QPrinter &imprimante) {
            imprimante.setOutputFileName(sortie);
            if (cas == "pages"_t) {
                imprimante.setPrintRange(QPrinter::PageRange);
                imprimante.setFromTo(7, 9);
            }
            return true;
        });
        QTest::mouseClick(onglet.imprimer(), Qt::LeftButton);
        QCOMPARE(scenario.appels.size(), cas == "abime"_t ? 1 : 2);
        const Dialogues::Scenario::Appel &message = scenario.appels.constLast();
        QCOMPARE(message.genre, Genre::Avertissement);
        const QString attendu = QString(raison).replace("%1"_t, sortie).replace("%2"_t, pdf);
        QVERIFY2(message.texte.contains(attendu.toHtmlEscaped()), qPrintable(message.texte));
        QVERIFY(message.texte.startsWith(cas == "abime"_t
                ? "<p><b>La fiche ne peut pas être imprimée.</b></p>"_t
                : "<p><b>La fiche n'a pas pu être imprimée.</b></p>"_t));
        QVERIFY(!QFile::exists(sortie));
        QVERIFY(contenu_texte(journal()).contains(QStringLiteral("Impression impossible : ")));
    }
};

QTEST_MAIN(TestImpression)
#include "tst_impression.moc"
