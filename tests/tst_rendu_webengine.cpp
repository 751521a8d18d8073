// The Qt WebEngine renderer: the tavorel-pdf helper run by hand on documents that try to read
// what they must not (confinement), its PDF written whole or not at all; then the worker with the
// helper: its failures told, a helper that crashes, a helper killed with all its processes when
// the dialog closes, and the renderer chosen when none is forced.

#include "aide_cas.h"
#include "aide_pdf.h"

#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"
#include "moteur_tavo/rendu/rendu_pdf_webengine.h"
#include "pdf_tavo/demande_pdf.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

#include <poppler-qt5.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

const QString termine = QStringLiteral("Traitement terminé. Tout s'est bien passé !");

struct Impression
{
    Rendu_Pdf::Resultat_Processus processus;
    QString erreurs; // standard error
    QString texte; // the PDF's text, all pages; empty without a PDF
    QList<QImage> pages;
};

// Whether the process still runs, from /proc (a zombie waiting for its parent no longer does).
bool vivant(qint64 pid)
{
    QFile etat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!etat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray ligne = etat.readAll();
    const int fin_nom = ligne.lastIndexOf(')');
    return fin_nom > 0 && ligne.mid(fin_nom + 2, 1) != "Z";
}

} // namespace

class TestRenduWebEngine : public Test_Environnement
{
    Q_OBJECT

public:
    TestRenduWebEngine()
        : Test_Environnement(true)
    { }

private:
    QString aide;

    QString base(const QString &nom) const { return env->base() + QLatin1Char('/') + nom; }
    QString tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }

    // The helper run on `html`, allowed `autorises`, writing `pdf`.
    Impression imprimer(const QString &html, const QStringList &autorises, const QString &pdf)
    {
        Demande_Pdf demande;
        demande.autorises = autorises;
        demande.chemin_pdf = pdf;
        Impression impression;
        impression.processus = Rendu_Pdf::executer(aide, demande.arguments(), html.toUtf8(), 120000, nullptr);
        impression.erreurs = QString::fromUtf8(impression.processus.erreurs);
        const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(pdf));
        if (document) {
            for (int i = 0; i < document->numPages(); ++i) {
                const std::unique_ptr<Poppler::Page> page(document->page(i));
                impression.texte += page->text(QRectF()) + QLatin1Char(' ');
            }
            impression.pages = pages_dessinees(pdf, 30);
        }
        return impression;
    }

    // What a sheet tab hands to the dialog, prepared as the tab does (the pupils' sheet).
    void preparer(const QString &html, const QString &pdf)
    {
        document = Document_A_Rendre { QString(), html, { pdf } };
        QVERIFY(Fenetre_barre_Seq_Prof::preparer(
            nullptr, Genre_Fiche::Eleve, QStringLiteral("La fiche élève"), std::nullopt, document));
    }

    // The document of the last `preparer`.
    Document_A_Rendre document;

    QString rendre(const QString &html, const QString &pdf)
    {
        preparer(html, pdf);
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, false);
        fenetre.show();
        return rendre_jusqu_a_la_fin(fenetre, 120000);
    }

private slots:
    void initTestCase()
    {
        aide = Rendu_Pdf::trouver_tavorel_pdf();
        QVERIFY2(!aide.isEmpty(), "tavorel-pdf est construit avec le programme");
    }

    // --- The helper alone ---

    // What a document may try: every way out is closed, and what it tried never reaches the PDF.
    // A picture, a frame or a style sheet outside the allowed places, and any network address,
    // stop the printing; frames, scripts, plugins and redirections are simply not run.
    void confinement_data()
    {
        QTest::addColumn<QString>("corps"); // %SECRET% (a text file), %IMAGE% (a picture outside), %ADRESSE%
        QTest::addColumn<bool>("secret_autorise");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("refus");
        QTest::newRow("image non autorisée") << "<img src=\"%IMAGE%\">"_t << false << 3 << "%IMAGE%"_t;
        QTest::newRow("image en URL non autorisée")
            << "<img src=\"file://%IMAGE%\">"_t << false << 3 << "%IMAGE%"_t;
        QTest::newRow("texte autorisé donné pour image")
            << "<img src=\"%SECRET%\">"_t << true << 3 << "%SECRET%"_t;
        QTest::newRow("cadre vers un fichier autorisé")
            << "<iframe src=\"file://%SECRET%\"></iframe>"_t << true << 0 << QString();
        QTest::newRow("cadre vers un fichier du système")
            << "<iframe src=\"file:///etc/passwd\" width=\"400\"></iframe>"_t << false << 0 << QString();
        QTest::newRow("objet") << "<object data=\"file://%SECRET%\"></object>"_t << true << 0 << QString();
        QTest::newRow("feuille de style locale")
            << "<link rel=\"stylesheet\" href=\"file://%SECRET%\">"_t << false << 3 << "%SECRET%"_t;
        QTest::newRow("image distante")
            << "<img src=\"%ADRESSE%/x.png\">"_t << false << 3 << "%ADRESSE%/x.png"_t;
        QTest::newRow("feuille de style distante")
            << "<link rel=\"stylesheet\" href=\"%ADRESSE%/s.css\">"_t << false << 3 << "%ADRESSE%/s.css"_t;
        QTest::newRow("cadre distant") << "<iframe src=\"%ADRESSE%/\"></iframe>"_t << false << 0 << QString();
        QTest::newRow("script") << "<script>document.write('%SECRET%' + 'SCRIPT_ACTIF')</script>"_t << true
                                << 0 << QString();
        QTest::newRow("redirection") << "<meta http-equiv=\"refresh\" content=\"0;url=file://%SECRET%\">"_t
                                     << true << 0 << QString();
        QTest::newRow("fond en CSS")
            << "<div style=\"width:300px;height:200px;background:url(file://%IMAGE%)\">"
               "</div>"_t
            << false << 0 << QString();
    }
    void confinement()
    {
        QFETCH(QString, corps);
        QFETCH(bool, secret_autorise);
        QFETCH(int, code);
        QFETCH(QString, refus);
        QVERIFY(QDir().mkpath(base("ailleurs"_t)));
        const QString secret = base("ailleurs/secret.txt"_t);
        QVERIFY(ecrire_fichier(secret, "CONTENU_SECRET"));
        const QString image = base("ailleurs/rouge.jpg"_t);
        QVERIFY(ecrire_jpeg(image, Qt::red));
        // Anything that reaches the network comes here first.
        QTcpServer serveur;
        QVERIFY(serveur.listen(QHostAddress::LocalHost));
        const QString adresse = QStringLiteral("http://127.0.0.1:%1").arg(serveur.serverPort());
        const auto remplir = [&](QString texte) {
            return texte.replace("%SECRET%"_t, secret)
                .replace("%IMAGE%"_t, image)
                .replace("%ADRESSE%"_t, adresse);
        };
        const QString html
            = "<html><head></head><body><p>Texte visible</p>"_t + remplir(corps) + "</body></html>"_t;
        QStringList autorises { env->rep_tavo() };
        if (secret_autorise)
            autorises << secret;

        const QString pdf = base("sortie.pdf"_t);
        const Impression impression = imprimer(html, autorises, pdf);
        QVERIFY(impression.processus.termine);
        QCOMPARE(impression.processus.code, code);
        if (code == 0) {
            QVERIFY2(impression.texte.contains("Texte visible"_t), qPrintable(impression.erreurs));
        } else {
            QVERIFY2(impression.erreurs.contains("tavorel-pdf : accès refusé à "_t + remplir(refus)),
                qPrintable(impression.erreurs));
            QVERIFY(!QFile::exists(pdf));
        }
        QVERIFY2(!impression.texte.contains("CONTENU_SECRET"_t), qPrintable(impression.texte));
        QVERIFY(!impression.texte.contains("SCRIPT_ACTIF"_t));
        QVERIFY(!impression.texte.contains("root:"_t));
        for (const QImage &page : impression.pages)
            QCOMPARE(pixels_rouges(page), 0);
        QTest::qWait(100);
        QVERIFY2(!serveur.hasPendingConnections(), "le réseau a été atteint");
    }

    // The allowed pictures are drawn, whichever way the document names them; a missing one is
    // left blank and named.
    void images_autorisees()
    {
        QVERIFY(QDir().mkpath(base("images/été 2024"_t)));
        const QString rouge = base("images/été 2024/rouge & noir #1.jpg"_t);
        QVERIFY(ecrire_jpeg(rouge, Qt::red));
        const QString bleu = tavo("image_tempo_0000001.jpg"_t);
        QVERIFY(ecrire_jpeg(bleu, Qt::blue));
        const QString absente = tavo("image_tempo_0000002.jpg"_t);
        const QString html
            = "<html><head></head><body><p>Texte</p><img src=\"%1\" width=\"300\" height=\"150\">"
              "<img src=\"%2\" width=\"300\" height=\"150\"><img src=\"%3\" width=\"300\" "
              "height=\"150\"></body></html>"_t.arg(
                  QString::fromLatin1(QUrl::fromLocalFile(rouge).toEncoded()).toHtmlEscaped(),
                  bleu.toHtmlEscaped(), absente);
        const Impression impression = imprimer(html, { env->rep_tavo(), rouge }, base("sortie.pdf"_t));
        QCOMPARE(impression.processus.code, 0);
        QCOMPARE(impression.pages.size(), 1);
        QVERIFY(pixels_rouges(impression.pages.first()) > 500);
        QVERIFY(pixels_de_couleur(impression.pages.first(), Qt::blue) > 500);
        QVERIFY2(impression.erreurs.contains("tavorel-pdf : image introuvable : "_t + absente),
            qPrintable(impression.erreurs));
        // Left blank: no broken-picture sign, only the two pictures and the text are drawn.
        const QImage page = impression.pages.first();
        int dessines = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dessines += qGray(page.pixel(x, y)) < 250;
        const int images = pixels_rouges(page) * 4 + pixels_de_couleur(page, Qt::blue) * 4;
        QVERIFY2(dessines < images * 1.2, qPrintable(QStringLiteral("%1 %2").arg(dessines).arg(images)));
    }

    // The PDF is replaced only when the new one is complete: a failed or killed printing leaves
    // the former file as it was.
    void pdf_ecrit_en_entier()
    {
        const QString pdf = base("fiche.pdf"_t);
        QVERIFY(ecrire_fichier(pdf, "ancien PDF"));
        const Impression refusee = imprimer("<img src=\"/etc/hostname\">"_t, {}, pdf);
        QCOMPARE(refusee.processus.code, 3);
        QCOMPARE(contenu_octets(pdf), QByteArray("ancien PDF"));

        // Stopped from another thread, as the dialog stops its worker.
        std::atomic_bool arret { false };
        std::thread arreteur([&arret] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            arret.store(true);
        });
        Demande_Pdf demande;
        demande.chemin_pdf = pdf;
        QString gros = "<html><body>"_t;
        for (int i = 0; i < 30000; ++i)
            gros += "<p>Paragraphe %1 : les élèves observent le portrait.</p>"_t.arg(i);
        const Rendu_Pdf::Resultat_Processus tue
            = Rendu_Pdf::executer(aide, demande.arguments(), gros.toUtf8(), 120000, &arret);
        arreteur.join();
        QVERIFY(tue.interrompu);
        QCOMPARE(contenu_octets(pdf), QByteArray("ancien PDF"));
        QVERIFY(QDir(env->base()).entryList({ "fiche.pdf?*"_t }, QDir::Files | QDir::Hidden).isEmpty());
    }

    // --- The worker with the helper ---

    // What the helper says when it fails reaches the dialog; a crash or a missing PDF is told too.
    void echecs_de_l_aide_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("raison");
        QTest::newRow("plantage") << QByteArray("kill -SEGV $$\n")
                                  << "tavorel-pdf s'est arrêté anormalement"_t;
        QTest::newRow("échec expliqué")
            << QByteArray("cat > /dev/null\necho '[0101:ERROR:chromium] bruit' >&2\n"
                          "echo 'tavorel-pdf : image introuvable : /a.jpg' >&2\n"
                          "echo 'tavorel-pdf : le document n'\"'\"'a pas pu être chargé' >&2\nexit 1\n")
            << "la conversion par tavorel-pdf a échoué (code 1) : le document n'a pas pu être chargé"_t;
        QTest::newRow("échec muet") << QByteArray("exit 7\n")
                                    << "la conversion par tavorel-pdf a échoué (code 7)"_t;
        QTest::newRow("pas de PDF") << QByteArray("cat > /dev/null\nexit 0\n")
                                    << "tavorel-pdf n'a pas écrit le PDF"_t;
    }
    void echecs_de_l_aide()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, raison);
        const Moteur_Impose impose("webengine"_t);
        const QString faux = base("tavorel-pdf"_t);
        QVERIFY(ecrire_programme(faux, script));
        Rendu_Pdf::remplacer_tavorel_pdf(faux);
        const QString texte = rendre("<p>Texte</p>"_t, base("fiche.pdf"_t));
        Rendu_Pdf::remplacer_tavorel_pdf(std::nullopt);
        QVERIFY2(texte.startsWith("Échec du traitement : "_t + raison), qPrintable(texte));
        QVERIFY(contenu_texte(journal()).endsWith(texte + QLatin1Char('\n')));
        QVERIFY(!contenu_texte(journal()).contains("Image introuvable"_t));
    }

    // Closing the dialog while the helper works kills it at once, and every process of the engine
    // goes with it; nothing is reported and no PDF is left.
    void fermeture_pendant_l_impression()
    {
        const Moteur_Impose impose("webengine"_t);
        QString gros = "<html><body>"_t;
        for (int i = 0; i < 30000; ++i)
            gros += "<p>Paragraphe %1 : les élèves observent le portrait.</p>"_t.arg(i);
        const QString pdf = base("longue.pdf"_t);
        preparer(gros, pdf);
        const QString journal_avant = contenu_texte(journal());
        auto fenetre = std::make_unique<Fenetre_barre_Seq_Prof>(Genre_Fiche::Eleve, document, false);
        fenetre->show();
        fenetre->findChild<QPushButton *>(QStringLiteral("depart"))->click();
        QPointer<CalculThreadSeqProf> calcul = fenetre->calcul();
        QVERIFY(calcul);
        QList<qint64> processus;
#if defined(Q_OS_LINUX)
        // The helper and the engine's processes, once they are all up.
        QTRY_VERIFY_WITH_TIMEOUT(descendants(QCoreApplication::applicationPid()).size() >= 3, 10000);
        processus = descendants(QCoreApplication::applicationPid());
#else
        QTest::qWait(1500);
#endif
        QVERIFY(calcul->isRunning());
        QElapsedTimer chrono;
        chrono.start();
        fenetre->close();
        QVERIFY(calcul->wait(3000));
        QVERIFY2(chrono.elapsed() < 3000, qPrintable(QString::number(chrono.elapsed())));
        QCoreApplication::processEvents();
        QVERIFY(!fenetre->findChild<QLabel *>(QStringLiteral("message_fin")));
        for (qint64 pid : qAsConst(processus))
            QTRY_VERIFY2_WITH_TIMEOUT(!vivant(pid), qPrintable(QString::number(pid)), 10000);
        QCOMPARE(contenu_texte(journal()), journal_avant);
        QVERIFY(!QFile::exists(pdf));
        fenetre.reset();
    }

    // Without TAVOREL_RENDU, wkhtmltopdf where it is installed, else the helper; the log names it.
    void choix_sans_preference()
    {
        const QByteArray ancien = qgetenv("TAVOREL_RENDU");
        qunsetenv("TAVOREL_RENDU");
        QString erreur;
        const std::optional<Rendu_Pdf::Programme_Rendu> choisi = Rendu_Pdf::choisir_moteur(&erreur);
        const QString wkhtmltopdf = Rendu_Pdf::trouver_wkhtmltopdf();
        QVERIFY2(choisi, qPrintable(erreur));
        QCOMPARE(choisi->moteur,
            wkhtmltopdf.isEmpty() ? Rendu_Pdf::Moteur::WebEngine : Rendu_Pdf::Moteur::Wkhtmltopdf);
        QCOMPARE(choisi->chemin, wkhtmltopdf.isEmpty() ? aide : wkhtmltopdf);

        // Without wkhtmltopdf on the PATH, the helper makes the sheet.
        const QByteArray ancien_path = qgetenv("PATH");
        qputenv("PATH", "");
        const QString texte = rendre("<p>Texte</p>"_t, base("fiche.pdf"_t));
        qputenv("PATH", ancien_path);
        if (!ancien.isNull())
            qputenv("TAVOREL_RENDU", ancien);
        QCOMPARE(texte, termine);
        QVERIFY2(contenu_texte(journal())
                     .split(QLatin1Char('\n'))
                     .contains("PDF produit par Qt WebEngine ("_t + aide + ")"_t),
            qPrintable(contenu_texte(journal())));
    }
};

QTEST_MAIN(TestRenduWebEngine)
#include "tst_rendu_webengine.moc"
