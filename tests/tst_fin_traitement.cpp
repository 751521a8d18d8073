// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a job in the progress dialog: the start button stays disabled (Enter closes the
// dialog, nothing is made again), a late signal of the worker changes nothing, and a PDF made
// is handed to the desktop ("Ouvrir le PDF", "Ouvrir le dossier") through its seam.

#include "aide_cas.h"
#include "aide_pdf.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/ouverture_bureau.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

using Genre = Dialogues::Scenario::Genre;

const QString texte_reussite = QStringLiteral("Traitement terminé. Tout s'est bien passé !");

QPushButton *bouton(QWidget &fenetre, const char *nom)
{
    return fenetre.findChild<QPushButton *>(QLatin1String(nom));
}

QLabel *message_fin(QWidget &fenetre)
{
    return fenetre.findChild<QLabel *>(QStringLiteral("message_fin"));
}

} // namespace

class TestFinTraitement : public Test_Environnement
{
    Q_OBJECT

public:
    TestFinTraitement()
        : Test_Environnement(true)
    { }

private:
    // What a sheet tab hands to the dialog, prepared as the tab does: a student sheet of one
    // short paragraph, its PDF at `pdf`.
    void preparer(const QString &pdf)
    {
        document = Document_A_Rendre { QString(),
            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                           "<p>Les élèves décrivent « le portrait ».</p></body></html>\n"),
            { pdf, QString(), QString(), QString(), 12, 15, 15, 12 } };
        QVERIFY(Fenetre_barre_Seq_Prof::preparer(
            nullptr, Genre_Fiche::Eleve, QStringLiteral("La fiche élève"), std::nullopt, document));
    }

    // The document of the last `preparer`.
    Document_A_Rendre document;

    // Presses "Lancer le traitement" with the mouse and waits for the end text.
    QString lancer_et_attendre(Fenetre_barre_Seq_Prof &fenetre)
    {
        QTest::mouseClick(bouton(fenetre, "depart"), Qt::LeftButton);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(message_fin(fenetre) != nullptr, 150000); }();
        return message_fin(fenetre) ? message_fin(fenetre)->text() : QString();
    }

    // A dialog run to a successful end: its PDF at `*pdf`.
    std::unique_ptr<Fenetre_barre_Seq_Prof> reussite(QString *pdf)
    {
        *pdf = env->base() + QStringLiteral("/Fiche élève « portrait ».pdf");
        preparer(*pdf);
        auto fenetre = std::make_unique<Fenetre_barre_Seq_Prof>(Genre_Fiche::Eleve, document, false);
        fenetre->show();
        const QString fin = lancer_et_attendre(*fenetre);
        if (fin != texte_reussite) {
            qWarning("%s", qPrintable(fin));
            return nullptr;
        }
        return fenetre;
    }

private slots:

    // Made or failed, the job is over: the start button is disabled and Enter closes the
    // dialog without a second run, which would replace the PDF.
    void fin_du_travail_data()
    {
        QTest::addColumn<bool>("reussi");
        QTest::newRow("traitement terminé") << true;
        QTest::newRow("échec du traitement") << false;
    }
    void fin_du_travail()
    {
        QFETCH(bool, reussi);
        // A failure at once: the helper is imposed, and missing.
        std::optional<Moteur_Impose> impose;
        if (!reussi) {
            impose.emplace("webengine"_t);
            Rendu_Pdf::remplacer_tavorel_pdf(QString());
        }
        const QString pdf = env->base() + QStringLiteral("/fiche.pdf");
        preparer(pdf);
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, false);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        const QString fin = lancer_et_attendre(fenetre);
        Rendu_Pdf::remplacer_tavorel_pdf(std::nullopt);
        QVERIFY2(reussi ? fin == texte_reussite : fin.startsWith("Échec du traitement : "_t), qPrintable(fin));
        QPointer<CalculThreadSeqProf> calcul = fenetre.calcul();
        QVERIFY(calcul && calcul->wait(5000));
        QVERIFY(fenetre.termine());
        QCOMPARE(QFileInfo::exists(pdf), reussi);
        const QDateTime fait = QFileInfo(pdf).lastModified();
        const QString journal_fin = contenu_texte(journal());

        QPushButton *depart = bouton(fenetre, "depart");
        QPushButton *fermer = bouton(fenetre, "bout_fermer");
        QVERIFY(fermer);
        QVERIFY(!depart->isEnabled());
        QVERIFY(!bouton(fenetre, "arret")->isEnabled());
        QVERIFY(fermer->isDefault());
        QVERIFY(!depart->isDefault() && !depart->autoDefault());
        // The buttons that open the PDF come with a PDF only.
        QCOMPARE(bouton(fenetre, "bout_ouvrir_pdf") != nullptr, reussi);
        QCOMPARE(bouton(fenetre, "bout_ouvrir_dossier") != nullptr, reussi);
        if (reussi) {
            QCOMPARE(bouton(fenetre, "bout_ouvrir_pdf")->text(), QStringLiteral("Ouvrir le PDF"));
            QCOMPARE(bouton(fenetre, "bout_ouvrir_dossier")->text(), QStringLiteral("Ouvrir le dossier"));
            // Below the message, above the close button, all inside the window.
            for (const char *nom : { "bout_ouvrir_pdf", "bout_ouvrir_dossier" }) {
                const QRect place = bouton(fenetre, nom)->geometry();
                QVERIFY(place.top() >= message_fin(fenetre)->geometry().bottom());
                QVERIFY(place.bottom() <= fermer->geometry().top());
                QVERIFY(fenetre.rect().contains(place));
            }
        }

        // A click on the disabled button, then Enter, as a teacher in a hurry would.
        QTest::mouseClick(depart, Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(fenetre.calcul(), calcul.data());
        QVERIFY(fenetre.isVisible());
        QTest::keyClick(&fenetre, Qt::Key_Return);
        QVERIFY(!fenetre.isVisible());
        QTest::qWait(300);
        QCOMPARE(fenetre.calcul(), calcul.data());
        QVERIFY(!calcul->isRunning());
        QCOMPARE(QFileInfo(pdf).lastModified(), fait);
        QCOMPARE(contenu_texte(journal()), journal_fin);
    }

    // A signal of the worker still queued after the end (or sent late) changes nothing: the
    // first end is the job's.
    void signal_apres_la_fin()
    {
        const Moteur_Impose impose("webengine"_t);
        Rendu_Pdf::remplacer_tavorel_pdf(QString());
        preparer(env->base() + QStringLiteral("/fiche.pdf"));
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, false);
        fenetre.show();
        const QString texte = lancer_et_attendre(fenetre);
        Rendu_Pdf::remplacer_tavorel_pdf(std::nullopt);
        QVERIFY2(texte.startsWith("Échec du traitement : "_t), qPrintable(texte));
        QPointer<CalculThreadSeqProf> calcul = fenetre.calcul();
        QVERIFY(calcul && calcul->wait(3000));
        emit calcul->fini(false);
        emit calcul->echec(QStringLiteral("ancienne raison"));
        emit calcul->fini_en_partie(QStringLiteral("ancien bilan"));
        QTest::qWait(200);
        QCOMPARE(fenetre.findChildren<QLabel *>(QStringLiteral("message_fin")).size(), 1);
        QCOMPARE(message_fin(fenetre)->text(), texte);
        QCOMPARE(fenetre.findChildren<QPushButton *>(QStringLiteral("bout_fermer")).size(), 1);
        QVERIFY(!bouton(fenetre, "bout_ouvrir_pdf") && !bouton(fenetre, "bout_ouvrir_dossier"));
        QVERIFY(!bouton(fenetre, "depart")->isEnabled());
    }

    // "Ouvrir le PDF" and "Ouvrir le dossier" hand the file or its folder to the desktop, and
    // say in French when it cannot be done: the desktop has no program for it, or the file has
    // gone since it was made.
    void ouverture_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("bureau_repond");
        QTest::addColumn<bool>("pdf_supprime");
        QTest::addColumn<QString>("message"); // empty: none; %1 the PDF, %2 its folder
        QTest::newRow("PDF") << "bout_ouvrir_pdf"_t << true << false << QString();
        QTest::newRow("dossier") << "bout_ouvrir_dossier"_t << true << false << QString();
        QTest::newRow("aucun lecteur de PDF")
            << "bout_ouvrir_pdf"_t << false << false
            << "Le PDF « %1 » n'a pas pu être ouvert : aucun programme de cet ordinateur n'est prévu pour "
               "lire les fichiers PDF. Installez un lecteur de PDF, ou ouvrez le fichier depuis son dossier."_t;
        QTest::newRow("aucun gestionnaire de fichiers")
            << "bout_ouvrir_dossier"_t << false << false
            << "Le dossier « %2 » n'a pas pu être ouvert : aucun gestionnaire de fichiers n'est prévu sur "
               "cet ordinateur pour ouvrir les dossiers."_t;
        QTest::newRow("PDF supprimé depuis")
            << "bout_ouvrir_pdf"_t << true << true
            << "Le PDF « %1 » n'existe plus : il a été déplacé ou supprimé."_t;
    }
    void ouverture()
    {
        QFETCH(QString, nom);
        QFETCH(bool, bureau_repond);
        QFETCH(bool, pdf_supprime);
        QFETCH(QString, message);
        QString pdf;
        const std::unique_ptr<Fenetre_barre_Seq_Prof> fenetre = reussite(&pdf);
        QVERIFY(fenetre);
        if (pdf_supprime)
            QVERIFY(QFile::remove(pdf));
        const QString dossier = QFileInfo(pdf).absolutePath();

        const Ouverture_Bureau::Substitut bureau(bureau_repond);
        const Dialogues::Scenario scenario;
        QTest::mouseClick(fenetre->findChild<QPushButton *>(nom), Qt::LeftButton);
        if (pdf_supprime) {
            QVERIFY(bureau.urls.isEmpty());
        } else {
            QCOMPARE(bureau.urls.size(), 1);
            const QUrl attendue
                = QUrl::fromLocalFile(nom == "bout_ouvrir_pdf"_t ? QFileInfo(pdf).absoluteFilePath() : dossier);
            QCOMPARE(bureau.urls.first(), attendue);
            QVERIFY(bureau.urls.first().isLocalFile());
        }
        if (message.isEmpty()) {
            QCOMPARE(scenario.appels.size(), 0);
        } else {
            QCOMPARE(scenario.appels.size(), 1);
            QCOMPARE(scenario.appels.first().genre, Genre::Avertissement);
            QCOMPARE(scenario.appels.first().texte,
                message.replace("%1"_t, QDir::toNativeSeparators(pdf))
                    .replace("%2"_t, QDir::toNativeSeparators(dossier)));
        }
        // The dialog stays open: the teacher may open the other one, then close it.
        QVERIFY(fenetre->isVisible());
        QVERIFY(!bouton(*fenetre, "depart")->isEnabled());
    }
};

QTEST_MAIN(TestFinTraitement)
#include "tst_fin_traitement.moc"
