// Start-up and the main window: user data directory, log reset, tabs in the three display
// modes, menus, style choice and Qt's translation.

#include "aide_cas.h"

#include "affichage_tavo/console_gui.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/visionnage_gui.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/exec_fiche_eval_gui.h"
#include "moteur_tavo/exec_seq_eleve_gui.h"
#include "moteur_tavo/exec_seq_prof_gui.h"
#include "tavo_gui/configuration_general.h"
#include "tavo_gui/demarrage.h"
#include "tavo_gui/historique.h"
#include "tavo_gui/info.h"
#include "tavo_gui/tavo_gui.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

bool memes_pixels(const QIcon &a, const QIcon &b, int taille)
{
    return !a.isNull() && !b.isNull()
        && a.pixmap(taille).toImage().convertToFormat(QImage::Format_ARGB32)
        == b.pixmap(taille).toImage().convertToFormat(QImage::Format_ARGB32);
}

const QStringList etiquettes = { QStringLiteral("Séquence prof"), QStringLiteral("Fiche élève"),
    QStringLiteral("Feuille d'évaluation"), QStringLiteral("Visualisation"),
    QStringLiteral("Retour commandes"), QStringLiteral("Aide/Informations") };
const QStringList icones = { QStringLiteral("icone_tete_de_prof_tavo_256x256.png"),
    QStringLiteral("icone_tete_d_eleve_tavo_256x256.png"),
    QStringLiteral("icone_evaluation_tavo_256x256.png"),
    QStringLiteral("icone_visualisation_tavo_256x256.png"), QStringLiteral("icone_terminal_tavo_256x256.png"),
    QStringLiteral("icone_aide_version_tavo_256x256.png") };

QStringList cles_de(const char *liste)
{
    return QString::fromLatin1(liste).split(QLatin1Char(','));
}

} // namespace

class TestFenetrePrincipale : public Test_Environnement
{
    Q_OBJECT

private slots:

    void premier_demarrage_cree_le_repertoire_et_le_journal()
    {
        QVERIFY(!QFileInfo::exists(env->rep_tavo()));
        TAVO_GUI fenetre;
        QVERIFY(QFileInfo(env->rep_tavo()).isDir());
        const QStringList lignes = contenu_texte(journal()).split(QLatin1Char('\n'));
        QCOMPARE(lignes.size(), 3);
        QVERIFY2(lignes.at(0).endsWith(QStringLiteral("et Qt ") + QLatin1String(QT_VERSION_STR)),
            qPrintable(lignes.at(0)));
        QCOMPARE(lignes.at(1), QStringLiteral(" "));
        QCOMPARE(lignes.at(2), QString());
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Tavorel"));
        QCOMPARE(fenetre.minimumSize(), QSize(900, 760));
        QCOMPARE(fenetre.onglets()->count(), 6);
        QVERIFY(fenetre.onglets()->tabIcon(0).isNull());
    }

    void le_journal_ne_garde_que_la_session()
    {
        QVERIFY(env->creer_rep_tavo());
        QVERIFY(ecrire_fichier(journal(), QByteArray("ligne d'une session précédente\n")));
        TAVO_GUI fenetre;
        const QString texte = contenu_texte(journal());
        QVERIFY(!texte.contains(QStringLiteral("session précédente")));
        QVERIFY(texte.endsWith(QStringLiteral("\n \n")));
    }

    void onglets_selon_le_mode_data()
    {
        QTest::addColumn<QString>("contenu"); // empty: no settings file
        QTest::addColumn<QString>("dossier"); // empty: no icons
        QTest::addColumn<bool>("avec_etiquettes");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("aucun fichier") << QString() << QString() << true << QSize();
        QTest::newRow("texte") << QStringLiteral("Texte uniquement\n") << QString() << true << QSize();
        QTest::newRow("texte et icônes") << QStringLiteral("Texte et icônes\n")
                                         << QStringLiteral("logo_png_tavo") << true << QSize(24, 24);
        QTest::newRow("icônes") << QStringLiteral("Icônes uniquement\n") << QStringLiteral("ressources_tavo")
                                << false << QSize(32, 32);
        QTest::newRow("valeur inconnue") << QStringLiteral("Icônes\n") << QString() << true << QSize();
        QTest::newRow("casse différente")
            << QStringLiteral("icônes uniquement\n") << QString() << true << QSize();
        QTest::newRow("fichier vide") << QStringLiteral("\n") << QString() << true << QSize();
    }
    void onglets_selon_le_mode()
    {
        QFETCH(QString, contenu);
        QFETCH(QString, dossier);
        QFETCH(bool, avec_etiquettes);
        QFETCH(QSize, taille);
        QVERIFY(env->creer_rep_tavo());
        if (!contenu.isEmpty())
            QVERIFY(ecrire_fichier(
                env->rep_tavo() + QStringLiteral("/data_affichage_onglets_tavo_.txt"), contenu.toUtf8()));
        // Other entries of the user data directory change nothing.
        for (int i = 0; i < 30; ++i)
            QVERIFY(
                ecrire_fichier(env->rep_tavo() + QStringLiteral("/autre_%1.tvsq").arg(i), QByteArray("x")));

        TAVO_GUI fenetre;
        QTabWidget *onglets = fenetre.onglets();
        QCOMPARE(onglets->count(), 6);
        const QList<QWidget *> pages
            = { fenetre.findChild<TAVO_Sequence_Prof *>(), fenetre.findChild<MiseEnPageSequenceEleve *>(),
                  fenetre.findChild<FeuilleEvaluation *>(), fenetre.findChild<Visionnage *>(),
                  fenetre.findChild<Console_Terminal *>(), fenetre.findChild<Info *>() };
        for (int i = 0; i < 6; ++i) {
            QVERIFY(pages.at(i));
            QCOMPARE(onglets->widget(i), pages.at(i));
            QCOMPARE(onglets->tabText(i), avec_etiquettes ? etiquettes.at(i) : QString());
            if (dossier.isEmpty()) {
                QVERIFY(onglets->tabIcon(i).isNull());
            } else {
                QVERIFY2(memes_pixels(
                             onglets->tabIcon(i), Outils_Gui::icone(icones.at(i), dossier), taille.width()),
                    qPrintable(icones.at(i)));
            }
        }
        if (taille.isValid())
            QCOMPARE(onglets->iconSize(), taille);
        QCOMPARE(onglets->styleSheet(), QStringLiteral("QTabWidget::tab-bar {alignment: center;}"));
        // Reading the mode writes nothing.
        QCOMPARE(QDir(env->rep_tavo()).entryList({ QStringLiteral("data_affichage*") }, QDir::Files).size(),
            contenu.isEmpty() ? 0 : 1);
    }

    void les_onglets_tiennent_dans_la_fenetre_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("texte") << "Texte uniquement";
        QTest::newRow("texte et icônes") << "Texte et icônes";
        QTest::newRow("icônes") << "Icônes uniquement";
    }
    void les_onglets_tiennent_dans_la_fenetre()
    {
        QFETCH(QString, mode);
        QVERIFY(env->creer_rep_tavo());
        QVERIFY(ecrire_fichier(
            env->rep_tavo() + QStringLiteral("/data_affichage_onglets_tavo_.txt"), mode.toUtf8()));
        // The desktop's usual font (the offscreen platform's own default is larger).
        const QFont ancienne = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        auto remettre = qScopeGuard([&ancienne] { QApplication::setFont(ancienne); });
        TAVO_GUI fenetre;
        for (const int largeur : { 900, 1400, 900 }) {
            fenetre.resize(largeur, 760);
            fenetre.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
            QTabBar *barre = fenetre.onglets()->tabBar();
            QTRY_VERIFY2(barre->width() >= barre->sizeHint().width(),
                qPrintable(QStringLiteral("%1: barre %2, voulue %3")
                               .arg(largeur)
                               .arg(barre->width())
                               .arg(barre->sizeHint().width())));
            for (int i = 0; i < barre->count(); ++i)
                QVERIFY2(barre->rect().contains(barre->tabRect(i)), qPrintable(barre->tabText(i)));
            QVERIFY(barre->font().pointSizeF() >= 7.0);
            // Room enough: the normal font.
            if (largeur > 1000)
                QCOMPARE(barre->font().pointSizeF(), 9.0);
        }
    }

    void menus_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("raccourci");
        QTest::addColumn<QString>("astuce");
        QTest::newRow("quitter") << 0 << "&Quitter"
                                 << "action_quitter"
                                 << "Quitter"
                                 << "Ctrl+Q"
                                 << "Quitter l'application.";
        QTest::newRow("configuration") << 1 << "&Configuration"
                                       << "action_config"
                                       << "Réglages divers"
                                       << "Ctrl+C"
                                       << "Réglages divers.";
        QTest::newRow("historique") << 2 << "&Historique"
                                    << "action_historique"
                                    << "Collecter"
                                    << "Ctrl+H"
                                    << "Collecter et restaurer les fichiers des préparations profs.";
    }
    void menus()
    {
        QFETCH(int, position);
        QFETCH(QString, titre);
        QFETCH(QString, nom);
        QFETCH(QString, texte);
        QFETCH(QString, raccourci);
        QFETCH(QString, astuce);
        TAVO_GUI fenetre;
        const QList<QAction *> menus = fenetre.menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus.at(position)->text(), titre);
        const QList<QAction *> actions = menus.at(position)->menu()->actions();
        QCOMPARE(actions.size(), 1);
        QAction *action = actions.first();
        QCOMPARE(action->objectName(), nom);
        QCOMPARE(action->text(), texte);
        QCOMPARE(action->shortcut(), QKeySequence(raccourci));
        QCOMPARE(action->statusTip(), astuce);
        QVERIFY(!action->icon().isNull());
    }

    void chaque_menu_ouvre_une_nouvelle_fenetre_non_modale()
    {
        TAVO_GUI fenetre;
        fenetre.findChild<QAction *>(QStringLiteral("action_config"))->trigger();
        fenetre.findChild<QAction *>(QStringLiteral("action_config"))->trigger();
        fenetre.findChild<QAction *>(QStringLiteral("action_historique"))->trigger();
        const auto configs = fenetre.findChildren<Configuration_General *>();
        const auto historiques = fenetre.findChildren<Historique *>();
        QCOMPARE(configs.size(), 2);
        QCOMPARE(historiques.size(), 1);
        for (QDialog *d : { static_cast<QDialog *>(configs.at(0)), static_cast<QDialog *>(configs.at(1)),
                 static_cast<QDialog *>(historiques.at(0)) }) {
            QVERIFY(d->isVisible());
            QVERIFY(!d->isModal());
        }
        // Opening the dialogs writes no settings file.
        QCOMPARE(QDir(env->rep_tavo()).entryList({ QStringLiteral("data_*") }, QDir::Files),
            QStringList { QStringLiteral("data_imprime_log_tavo.log") });
        // A closed dialog goes away.
        configs.at(0)->close();
        QTRY_COMPARE(fenetre.findChildren<Configuration_General *>().size(), 1);
    }

    void les_raccourcis_n_agissent_que_dans_la_fenetre_principale()
    {
        TAVO_GUI fenetre;
        fenetre.show();
        QApplication::setActiveWindow(&fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QSignalSpy quitter(
            fenetre.findChild<QAction *>(QStringLiteral("action_quitter")), &QAction::triggered);
        QSignalSpy historique(
            fenetre.findChild<QAction *>(QStringLiteral("action_historique")), &QAction::triggered);
        QTest::keyClick(&fenetre, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(historique.count(), 1);
        auto *dialogue = fenetre.findChild<Historique *>();
        QVERIFY(dialogue);
        QApplication::setActiveWindow(dialogue);
        QVERIFY(QTest::qWaitForWindowActive(dialogue));
        QTest::keyClick(dialogue, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quitter.count(), 0);
        QApplication::setActiveWindow(&fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QTest::keyClick(&fenetre, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quitter.count(), 1);
    }

    void quitter_termine_la_boucle_avec_le_statut_0()
    {
        TAVO_GUI fenetre;
        fenetre.show();
        QTimer::singleShot(0, &fenetre,
            [&fenetre] { fenetre.findChild<QAction *>(QStringLiteral("action_quitter"))->trigger(); });
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void choix_du_style_data()
    {
        QTest::addColumn<QStringList>("cles");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("Windows et Fusion") << cles_de("Windows,Fusion") << "Fusion"
                                           << "* Utilisation du style Fusion";
        QTest::newRow("Oxygen présent") << cles_de("Windows,Fusion,Oxygen") << "Oxygen"
                                        << "";
        QTest::newRow("Windows seul") << cles_de("Windows") << "Windows"
                                      << "* Utilisation du style Windows";
        QTest::newRow("Fusion d'abord") << cles_de("Fusion,Windows") << "Fusion"
                                        << "* Utilisation du style Fusion";
        QTest::newRow("aucune clé") << QStringList() << ""
                                    << "";
    }
    void choix_du_style()
    {
        QFETCH(QStringList, cles);
        QFETCH(QString, style);
        QFETCH(QString, ligne);
        QString imprimee = QStringLiteral("non vide");
        QCOMPARE(Demarrage::choisir_style(cles, &imprimee), style);
        QCOMPARE(imprimee, ligne);
    }

    void ligne_des_cles()
    {
        QCOMPARE(Demarrage::ligne_cles({ QStringLiteral("Windows"), QStringLiteral("Fusion") }),
            QStringLiteral("['Windows', 'Fusion']"));
        QCOMPARE(Demarrage::ligne_cles({}), QStringLiteral("[]"));
    }

    void traduction_de_qt_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("chargee");
        QTest::addColumn<QString>("annuler");
        QTest::newRow("fr_FR") << "fr_FR" << true << "Annuler";
        QTest::newRow("fr_BE") << "fr_BE" << true << "Annuler";
        QTest::newRow("C") << "C" << false << "Cancel";
    }
    void traduction_de_qt()
    {
        QFETCH(QString, locale);
        QFETCH(bool, chargee);
        QFETCH(QString, annuler);
        QTranslator traducteur;
        QCOMPARE(Demarrage::charger_traduction_qt(traducteur, locale), chargee);
        QCoreApplication::installTranslator(&traducteur);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), annuler);
        QCoreApplication::removeTranslator(&traducteur);
    }
};

QTEST_MAIN(TestFenetrePrincipale)
#include "tst_fenetre_principale.moc"
