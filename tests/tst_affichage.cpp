// Display services: the icon push buttons, the dialog seam and the console tab.

#include "aide_cas.h"

#include "affichage_tavo/console_gui.h"
#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/push_button_icone_droite.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "affichage_tavo/tavo_print.h"

#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

QIcon icone_rouge()
{
    QPixmap image(64, 64);
    image.fill(Qt::red);
    return QIcon(image);
}

QString sortie_console(Console_Terminal &console)
{
    console.findChild<QPushButton *>(QStringLiteral("bout_afficher_console"))->click();
    return console.findChild<QTextEdit *>(QStringLiteral("console_vue"))->toPlainText();
}

} // namespace

class TestAffichage : public Test_Environnement
{
    Q_OBJECT

private slots:

    // --- Icon push buttons ---

    void bouton_icone_data()
    {
        QTest::addColumn<bool>("gauche");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("gauche 16") << true << QSize(16, 16);
        QTest::newRow("droite 16") << false << QSize(16, 16);
        QTest::newRow("gauche 13") << true << QSize(13, 13);
    }
    void bouton_icone()
    {
        QFETCH(bool, gauche);
        QFETCH(QSize, taille);
        std::unique_ptr<QPushButton> bouton;
        if (gauche)
            bouton = std::make_unique<PushButtonIconeGauche>(QStringLiteral("Ouvrir"), icone_rouge(), taille);
        else
            bouton = std::make_unique<PushButtonIconeDroite>(
                QStringLiteral("Page suivante"), icone_rouge(), taille);
        bouton->setFixedWidth(200);
        bouton->show();
        QVERIFY(QTest::qWaitForWindowExposed(bouton.get()));

        // QPushButton draws the text only; the label draws the icon at one edge.
        QVERIFY(bouton->icon().isNull());
        auto *etiquette = bouton->findChild<QLabel *>();
        QVERIFY(etiquette);
        QCOMPARE(etiquette->pixmap(Qt::ReturnByValue).size(), taille);
        const QRect zone = etiquette->geometry();
        if (gauche)
            QVERIFY2(zone.left() < 20, qPrintable(QString::number(zone.left())));
        else
            QVERIFY2(zone.right() > bouton->width() - 20, qPrintable(QString::number(zone.right())));
        QCOMPARE(etiquette->testAttribute(Qt::WA_TransparentForMouseEvents), gauche);
        if (gauche) // (negative margins on the right-edge form mean the style's own)
            QCOMPARE(bouton->layout()->contentsMargins(), QMargins(5, 0, 5, 0));
        QVERIFY(bouton->styleSheet().contains(QStringLiteral("QPushButton:pressed")));
        QVERIFY(bouton->styleSheet().contains(QStringLiteral("stop: 0 #6190F2, stop: 1 #fdfbf7")));
    }

    void clic_sur_l_icone_declenche_le_bouton()
    {
        PushButtonIconeGauche bouton(QStringLiteral("Ouvrir"), icone_rouge(), QSize(16, 16));
        bouton.setFixedWidth(200);
        bouton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bouton));
        QSignalSpy clics(&bouton, &QPushButton::clicked);
        auto *etiquette = bouton.findChild<QLabel *>();
        // A click where the icon is drawn reaches the button.
        const QPoint centre_icone = etiquette->geometry().center();
        QWidget *cible = bouton.childAt(centre_icone);
        QTest::mouseClick(cible ? cible : &bouton, Qt::LeftButton, Qt::NoModifier,
            cible ? cible->mapFrom(&bouton, centre_icone) : centre_icone);
        QCOMPARE(clics.count(), 1);
    }

    void bouton_sans_icone()
    {
        PushButtonIconeGauche bouton(QStringLiteral("Fermer"));
        auto *etiquette = bouton.findChild<QLabel *>();
        QVERIFY(etiquette);
        QVERIFY(etiquette->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(bouton.text(), QStringLiteral("Fermer"));
        PushButtonIconeDroite illisible(QStringLiteral("Suite"), QIcon(QStringLiteral("/nulle/part.png")));
        QVERIFY(illisible.findChild<QLabel *>()->pixmap(Qt::ReturnByValue).isNull());
    }

    // --- Dialog seam ---

    void suffixe_ajoute_data()
    {
        QTest::addColumn<QString>("choisi");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("sans suffixe") << "/m/restaure"
                                      << "/m/restaure.tvsq";
        QTest::newRow("avec suffixe") << "/m/seq.tvsq"
                                      << "/m/seq.tvsq";
        QTest::newRow("autre suffixe") << "/m/seq.txt"
                                       << "/m/seq.txt";
        QTest::newRow("point dans le dossier") << "/m/dossier.v2/seq"
                                               << "/m/dossier.v2/seq.tvsq";
        QTest::newRow("annulé") << ""
                                << "";
    }
    void suffixe_ajoute()
    {
        QFETCH(QString, choisi);
        QFETCH(QString, attendu);
        Dialogues::Scenario scenario;
        scenario.repondre(choisi);
        QCOMPARE(Dialogues::fichier_a_enregistrer(nullptr, QStringLiteral("Titre"), QStringLiteral("/m"),
                     QStringLiteral("Filtre (*.tvsq)"), QStringLiteral(".tvsq")),
            attendu);
        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(scenario.appels.at(0).genre, Dialogues::Scenario::Genre::Enregistrer);
        QCOMPARE(scenario.appels.at(0).titre, QStringLiteral("Titre"));
        QCOMPARE(scenario.appels.at(0).depart, QStringLiteral("/m"));
        QCOMPARE(scenario.appels.at(0).filtre, QStringLiteral("Filtre (*.tvsq)"));
    }

    void scenario_epuise_annule_et_repond_par_defaut()
    {
        Dialogues::Scenario scenario;
        scenario.repondre(QMessageBox::Yes);
        QCOMPARE(Dialogues::question(nullptr, QStringLiteral("Message"), QStringLiteral("Sûr ?")),
            QMessageBox::Yes);
        QCOMPARE(Dialogues::question(nullptr, QStringLiteral("Message"), QStringLiteral("Sûr ?")),
            QMessageBox::No);
        QCOMPARE(Dialogues::avertissement(nullptr, QStringLiteral("Message"), QStringLiteral("Attention")),
            QMessageBox::Ok);
        QCOMPARE(
            Dialogues::fichier_a_ouvrir(nullptr, QStringLiteral("Ouvrir"), QString(), QString()), QString());
        QCOMPARE(Dialogues::repertoire_existant(nullptr, QStringLiteral("Dossier"), QString()), QString());
        QCOMPARE(scenario.appels.size(), 5);
        QCOMPARE(scenario.appels.at(2).texte, QStringLiteral("Attention"));
        QCOMPARE(scenario.appels.at(2).genre, Dialogues::Scenario::Genre::Avertissement);
    }

    // --- Console tab ---

    void console_vide_avant_le_bouton_puis_le_journal()
    {
        QVERIFY(env->creer_rep_tavo());
        TAVO_Print(QStringLiteral("Démarrage"));
        TAVO_Print(QStringLiteral(" "));
        Console_Terminal console;
        auto *vue = console.findChild<QTextEdit *>(QStringLiteral("console_vue"));
        QVERIFY(vue->isReadOnly());
        QCOMPARE(vue->toPlainText(), QString());
        QCOMPARE(vue->minimumHeight(), 550);
        QCOMPARE(vue->maximumHeight(), 550);
        QCOMPARE(vue->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(vue->font().pointSize(), 9);
        QCOMPARE(vue->palette().color(QPalette::Active, QPalette::Base), QColor(100, 100, 100));
        QCOMPARE(vue->palette().color(QPalette::Active, QPalette::Text), QColor(255, 255, 255));

        QCOMPARE(sortie_console(console), QStringLiteral("Démarrage\n \n"));
        // Same text again without new messages; new lines at the end afterwards.
        QCOMPARE(sortie_console(console), QStringLiteral("Démarrage\n \n"));
        TAVO_Print(QStringLiteral("deux\nlignes"));
        QCOMPARE(sortie_console(console), QStringLiteral("Démarrage\n \ndeux\nlignes\n"));
    }

    // A log longer than the view opens at its end, where the newest lines are.
    void console_ouverte_sur_les_dernieres_lignes()
    {
        QVERIFY(env->creer_rep_tavo());
        for (int i = 1; i <= 200; ++i)
            TAVO_Print(QStringLiteral("ligne %1").arg(i));
        Console_Terminal console;
        console.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console));
        auto *vue = console.findChild<QTextEdit *>(QStringLiteral("console_vue"));
        for (int fois = 0; fois < 2; ++fois) {
            sortie_console(console);
            QScrollBar *barre = vue->verticalScrollBar();
            QVERIFY(barre->maximum() > 0);
            QTRY_COMPARE(barre->value(), barre->maximum());
            QVERIFY(vue->viewport()->rect().contains(vue->cursorRect()));
            // Scrolled back up, a new press goes to the end again.
            barre->setValue(0);
        }
    }

    void console_montre_le_texte_tel_quel()
    {
        QVERIFY(env->creer_rep_tavo());
        TAVO_Print(QStringLiteral("<b>Titre : taille < 30 cm & <i>"));
        TAVO_Print(QStringLiteral("suite"));
        Console_Terminal console;
        QCOMPARE(sortie_console(console), QStringLiteral("<b>Titre : taille < 30 cm & <i>\nsuite\n"));
    }

    void console_sans_journal()
    {
        QVERIFY(env->creer_rep_tavo());
        Console_Terminal console;
        const QString texte = sortie_console(console);
        QVERIFY2(texte.contains(QStringLiteral("introuvable")), qPrintable(texte));
        QVERIFY(texte.contains(env->rep_tavo()));
    }
};

QTEST_MAIN(TestAffichage)
#include "tst_affichage.moc"
