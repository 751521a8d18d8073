// Start-up and the main window: user data directory, log reset, tabs in the three display
// modes, menus, style choice and Qt's translation.

#include "aide_cas.h"
#include "aide_editeur.h"

#include "affichage_tavo/console_gui.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/visionnage_gui.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"
#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"
#include "tavo_gui/configuration_general.h"
#include "tavo_gui/demarrage.h"
#include "tavo_gui/historique.h"
#include "tavo_gui/info.h"
#include "tavo_gui/reception_sequences.h"
#include "tavo_gui/tavo_gui.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// QIcon has no equality operator, so both icons are rendered at the same size and their images
// compared. The conversion to ARGB32 is needed because QImage treats images of different formats
// as unequal even when they look the same. Two null icons do not count as equal: a missing icon
// must fail the check.
bool memes_pixels(const QIcon &a, const QIcon &b, int taille)
{
    return !a.isNull() && !b.isNull()
        && a.pixmap(taille).toImage().convertToFormat(QImage::Format_ARGB32)
        == b.pixmap(taille).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The index is the tab's position. This list, icones and the pages list in onglets_selon_le_mode()
// are read with the same index, so a reordering of the tabs has to be made in all three.
const QStringList etiquettes = { QStringLiteral("Séquence prof"), QStringLiteral("Fiche élève"),
    QStringLiteral("Feuille d'évaluation"), QStringLiteral("Visualisation"),
    QStringLiteral("Retour commandes"), QStringLiteral("Aide/Informations") };
// File names only; the folder comes from the test row, because the two modes with icons expect
// them from different folders.
const QStringList icones = { QStringLiteral("icone_tete_de_prof_tavo_256x256.png"),
    QStringLiteral("icone_tete_d_eleve_tavo_256x256.png"),
    QStringLiteral("icone_evaluation_tavo_256x256.png"),
    QStringLiteral("icone_visualisation_tavo_256x256.png"), QStringLiteral("icone_terminal_tavo_256x256.png"),
    QStringLiteral("icone_aide_version_tavo_256x256.png") };

// Turns "Windows,Fusion" into two keys. An empty text would give a list holding one empty string,
// not an empty list, so the row without any key uses QStringList() instead.
QStringList cles_de(const char *liste)
{
    return QString::fromLatin1(liste).split(QLatin1Char(','));
}

} // namespace

// Qt Test runs the private slots one by one; a slot ending in _data fills the table whose rows are
// then passed to the slot of the same name. Tests that need a file in the user data directory
// create the directory and the file before building their TAVO_GUI, since the constructor is what
// they examine. A failed QVERIFY or QCOMPARE returns from the function at once, so whatever must
// be undone is left to a scope guard or a destructor.
class TestFenetrePrincipale : public Test_Environnement
{
    Q_OBJECT

private slots:

    // Covers the constructor alone: the window is never shown, yet the directory, the log, the
    // title and the tabs must already be there.
    void premier_demarrage_cree_le_repertoire_et_le_journal()
    {
        // The expected minimum size depends on the screen, so it is computed with the same
        // function instead of being written as a constant.
        const QSize minimum
            = TAVO_GUI::placement(QGuiApplication::primaryScreen()->availableGeometry()).minimum;
        // Without this check, a directory left from before would make the next one pass for
        // nothing.
        QVERIFY(!QFileInfo::exists(env->rep_tavo()));
        TAVO_GUI fenetre;
        QVERIFY(QFileInfo(env->rep_tavo()).isDir());
        // The log holds a version line and a line with one space, both ended by a line break.
        // Splitting "version\n \n" therefore gives three parts, the last one empty.
        const QStringList lignes = contenu_texte(journal()).split(QLatin1Char('\n'));
        QCOMPARE(lignes.size(), 3);
        // QT_VERSION_STR is the version the test was compiled with, so only the end of the line is
        // fixed here.
        QVERIFY2(lignes.at(0).endsWith(QStringLiteral("et Qt ") + QLatin1String(QT_VERSION_STR)),
            qPrintable(lignes.at(0)));
        QCOMPARE(lignes.at(1), QStringLiteral(" "));
        QCOMPARE(lignes.at(2), QString());
        // The title names the sequence, a new one at start, and marks unsaved changes.
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Nouvelle séquence[*] — Tavorel"));
        // windowTitle() returns the [*] marker whether or not there are changes, so the unsaved
        // state has to be read from the flag.
        QVERIFY(!fenetre.isWindowModified());
        QCOMPARE(fenetre.minimumSize(), minimum);
        QCOMPARE(fenetre.onglets()->count(), 6);
        QVERIFY(fenetre.onglets()->tabIcon(0).isNull());
    }

    void le_journal_ne_garde_que_la_session()
    {
        // The directory is made by hand so that an old log can be waiting in it when the window is
        // built.
        QVERIFY(env->creer_rep_tavo());
        QVERIFY(ecrire_fichier(journal(), QByteArray("ligne d'une session précédente\n")));
        TAVO_GUI fenetre;
        const QString texte = contenu_texte(journal());
        QVERIFY(!texte.contains(QStringLiteral("session précédente")));
        // Same ending as on a first start: the new session's lines replace the old text instead of
        // following it.
        QVERIFY(texte.endsWith(QStringLiteral("\n \n")));
    }

    // The first three rows are the modes that the file can name, after the case without a file.
    // The last three hold text that matches no mode exactly and must give the same result as no
    // file: labels and no icons.
    void onglets_selon_le_mode_data()
    {
        QTest::addColumn<QString>("contenu"); // empty: no settings file
        QTest::addColumn<QString>("dossier"); // empty: no icons
        QTest::addColumn<bool>("avec_etiquettes");
        // An invalid QSize() means that the row makes no demand on the icon size.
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
        // Not the same case as the first row: the content is a line break, so a file is written,
        // but it names no mode.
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

        // Built only now, because the mode file must be in place when the tabs are created.
        TAVO_GUI fenetre;
        QTabWidget *onglets = fenetre.onglets();
        QCOMPARE(onglets->count(), 6);
        // Pages are looked up by type and listed in tab order, so comparing the pointers checks
        // both that a page is in the tabs and that it is at the right place.
        const QList<QWidget *> pages
            = { fenetre.findChild<TAVO_Sequence_Prof *>(), fenetre.findChild<MiseEnPageSequenceEleve *>(),
                  fenetre.findChild<FeuilleEvaluation *>(), fenetre.findChild<Visionnage *>(),
                  fenetre.findChild<Console_Terminal *>(), fenetre.findChild<Info *>() };
        for (int i = 0; i < 6; ++i) {
            QVERIFY(pages.at(i));
            QCOMPARE(onglets->widget(i), pages.at(i));
            // With icons alone, the tab's text itself must be empty, not merely hidden.
            QCOMPARE(onglets->tabText(i), avec_etiquettes ? etiquettes.at(i) : QString());
            if (dossier.isEmpty()) {
                QVERIFY(onglets->tabIcon(i).isNull());
            } else {
                // Both icons are rendered at the size the tabs use, for example 24 pixels for
                // "Texte et icônes", so the comparison is made on what is displayed.
                QVERIFY2(memes_pixels(
                             onglets->tabIcon(i), Outils_Gui::icone(icones.at(i), dossier), taille.width()),
                    qPrintable(icones.at(i)));
            }
        }
        // QSize() is -1 by -1 and so not valid: rows without icons skip this check.
        if (taille.isValid())
            QCOMPARE(onglets->iconSize(), taille);
        // Tabs centred, and no style sheet that every page would go through.
        QCOMPARE(
            onglets->style()->styleHint(QStyle::SH_TabBar_Alignment, nullptr, onglets), int(Qt::AlignCenter));
        QCOMPARE(onglets->styleSheet(), QString());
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
        // Set before the window is built, so that its widgets start with this font. 9 points is
        // also the size expected further down when there is room enough.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        // The font belongs to the whole application and would leak into the following rows. The
        // guard also runs when a check fails and returns early; being declared before the window,
        // it acts after the window is destroyed.
        auto remettre = qScopeGuard([&ancienne] { QApplication::setFont(ancienne); });
        TAVO_GUI fenetre;
        // The test platform's screen is small: the window would open maximised.
        fenetre.setWindowState(Qt::WindowNoState);
        // The second 900 checks the way back: tabs that had room at 1400 must fit again once the
        // window is narrowed.
        for (const int largeur : { 900, 1400, 900 }) {
            fenetre.resize(largeur, 760);
            fenetre.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
            QTabBar *barre = fenetre.onglets()->tabBar();
            // A bar narrower than its size hint would have to cut or scroll its tabs. The check is
            // retried because the layout settles through events that follow the resize.
            QTRY_VERIFY2(barre->width() >= barre->sizeHint().width(),
                qPrintable(QStringLiteral("%1: barre %2, voulue %3")
                               .arg(largeur)
                               .arg(barre->width())
                               .arg(barre->sizeHint().width())));
            for (int i = 0; i < barre->count(); ++i)
                QVERIFY2(barre->rect().contains(barre->tabRect(i)), qPrintable(barre->tabText(i)));
            // The bar may use a smaller font to fit in a narrow window, but not below 7 points,
            // where the labels would be hard to read.
            QVERIFY(barre->font().pointSizeF() >= 7.0);
            // Room enough: the normal font, and the tabs in the middle.
            if (largeur > 1000) {
                QCOMPARE(barre->font().pointSizeF(), 9.0);
                // The bar's rectangle is in its own coordinates, so its centre is translated into
                // those of the tab widget before comparing. The 2 pixels allow for rounding when
                // widths are halved.
                const int milieu_barre = barre->mapTo(fenetre.onglets(), barre->rect().center()).x();
                QVERIFY2(qAbs(milieu_barre - fenetre.onglets()->rect().center().x()) <= 2,
                    qPrintable(QString::number(milieu_barre)));
            }
        }
    }

    // A sequence named on the command line opens in the editor's tab, brought to the front.
    void ouvrir_une_sequence_montre_l_editeur()
    {
        QVERIFY(env->creer_rep_tavo());
        QVariantList e = Enregistrement::vide();
        // A sequence is a list indexed by the constants of Enregistrement. Starting from vide()
        // keeps the other fields present and blank.
        e[Enregistrement::progression] = QStringLiteral("Le portrait");
        const QString chemin = env->maison() + QStringLiteral("/portrait.tvsq");
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, chemin));
        TAVO_GUI fenetre;
        // Moves away from the editor's tab first; otherwise the check on the current tab would
        // pass without ouvrir_sequence() doing anything.
        fenetre.onglets()->setCurrentIndex(5);
        QVERIFY(fenetre.ouvrir_sequence(chemin));
        auto *editeur = fenetre.findChild<TAVO_Sequence_Prof *>();
        QCOMPARE(fenetre.onglets()->currentWidget(), editeur);
        QCOMPARE(widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->text(),
            QStringLiteral("Le portrait"));
    }

    // Files handed over by second starts wait while a dialog of Tavorel is open, then open in
    // the order they came, in the editor's tab.
    void sequences_recues_apres_le_dialogue_ouvert()
    {
        QVERIFY(env->creer_rep_tavo());
        // Paths in the order they will be handed over; the waiting list is compared with this one
        // as a whole, order included.
        QStringList chemins;
        for (const QString &titre : { QStringLiteral("Le portrait"), QStringLiteral("Le paysage") }) {
            QVariantList e = Enregistrement::vide();
            e[Enregistrement::progression] = titre;
            chemins << env->maison() + QLatin1Char('/') + titre + QStringLiteral(".tvsq");
            QVERIFY(Config_Seq_Prof().ecritureConfig(e, chemins.last()));
        }
        TAVO_GUI fenetre;
        fenetre.show();
        fenetre.onglets()->setCurrentIndex(3);
        auto *editeur = fenetre.findChild<TAVO_Sequence_Prof *>();
        // Holds on to the window it is given, so it is declared after it and destroyed before it.
        Reception_Sequences reception(fenetre);

        // A child of the window but on the stack: it must be declared after the window so that it
        // is destroyed first. In the other order the window would delete an object that it did not
        // allocate.
        QDialog dialogue(&fenetre);
        dialogue.setModal(true);
        dialogue.show();
        // The files are handed over only once the application knows of the modal dialog; before
        // that, nothing would tell the reception to wait.
        QTRY_COMPARE(QApplication::activeModalWidget(), &dialogue);
        reception.recevoir(chemins.at(0));
        reception.recevoir(chemins.at(1));
        // Keeps the event loop running for a while, so that files opened too early, behind the
        // dialog, would have time to show.
        QTest::qWait(600);
        QCOMPARE(reception.en_attente(), chemins);
        QCOMPARE(widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->text(), QString());

        // Nothing more is asked of the reception: it has to notice by itself that the dialog is
        // gone and empty its list.
        dialogue.close();
        QTRY_COMPARE(reception.en_attente(), QStringList());
        // The editor shows the last sequence opened, so finding the second title also proves the
        // order. Opened the other way round, it would end on "Le portrait".
        QCOMPARE(widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->text(),
            QStringLiteral("Le paysage"));
        QCOMPARE(fenetre.onglets()->currentWidget(), editeur);
        QVERIFY(fenetre.isVisible());
    }

    // Where the window goes: the usual place and size when the screen's free area holds them
    // with the window's frame, else no larger than that area (its minimum size as well), and
    // maximised.
    void placement_data()
    {
        QTest::addColumn<QRect>("disponible");
        QTest::addColumn<QRect>("geometrie");
        QTest::addColumn<bool>("agrandie");
        const QRect usuelle(20, 40, 900, 760);
        QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << usuelle << false;
        QTest::newRow("1600 x 900, barre en haut") << QRect(0, 27, 1600, 873) << usuelle << false;
        // The exact limit: 900 + 16 = 916 and 760 + 48 = 808, so the usual size is still accepted
        // without maximising.
        QTest::newRow("juste assez") << QRect(0, 0, 916, 808) << usuelle << false;
        // Only the height falls short: 728 - 48 = 680, while the width stays at 900.
        QTest::newRow("1366 x 768, tableau de bord en bas")
            << QRect(0, 0, 1366, 728) << QRect(20, 40, 900, 680) << true;
        // The free area starts at 32, so the top becomes 32 + 40 = 72, and the height 736 - 48 =
        // 688.
        QTest::newRow("1366 x 768, barre en haut")
            << QRect(0, 32, 1366, 736) << QRect(20, 72, 900, 688) << true;
        QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600) << QRect(20, 40, 900, 552) << true;
        // Both dimensions fall short: 800 - 16 = 784 and 600 - 48 = 552. The left edge also moves
        // from 20 to 8, so that the frame stays within the area.
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QRect(8, 40, 784, 552) << true;
    }
    void placement()
    {
        QFETCH(QRect, disponible);
        QFETCH(QRect, geometrie);
        QFETCH(bool, agrandie);
        const TAVO_GUI::Placement place = TAVO_GUI::placement(disponible);
        QCOMPARE(place.geometrie, geometrie);
        // The minimum follows the chosen size, reduced or not; a fixed minimum of 900 x 760 would
        // force the window beyond a small screen.
        QCOMPARE(place.minimum, geometrie.size());
        QCOMPARE(place.agrandie, agrandie);
    }

    // The window takes its place on the screen it opens on.
    void fenetre_a_la_mesure_de_l_ecran()
    {
        TAVO_GUI fenetre;
        const TAVO_GUI::Placement place
            = TAVO_GUI::placement(QGuiApplication::primaryScreen()->availableGeometry());
        QCOMPARE(fenetre.minimumSize(), place.minimum);
        QCOMPARE(fenetre.geometry(), place.geometrie);
        // Only the maximised bit matters; the conversion gives QCOMPARE the same type on both
        // sides.
        QCOMPARE(bool(fenetre.windowState() & Qt::WindowMaximized), place.agrandie);
    }

    // Every button of every page can be reached: on a screen too low for the pages (1366 x 768
    // with a panel leaves a window of 900 x 680), each page scrolls up and down to it, or it
    // stays in view beside the scrolling part; at the usual size, no page needs to scroll.
    void boutons_a_portee_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<bool>("defilement_permis");
        QTest::newRow("900 x 680") << QSize(900, 680) << true;
        QTest::newRow("900 x 760, la taille usuelle") << QSize(900, 760) << false;
    }
    void boutons_a_portee()
    {
        QFETCH(QSize, taille);
        QFETCH(bool, defilement_permis);
        // The desktop's usual font (the offscreen platform's own default is larger).
        const QFont ancienne = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        // Puts the application's font back even if a check returns early.
        auto remettre = qScopeGuard([&ancienne] { QApplication::setFont(ancienne); });
        TAVO_GUI fenetre;
        // The test platform's screen is small: the window would open maximised.
        fenetre.setWindowState(Qt::WindowNoState);
        // A resize cannot go below the minimum size, so 900 x 680 would be refused if the minimum
        // were 900 x 760. boundedTo() takes the smaller value in each direction, so a minimum that
        // is already lower, such as 784 x 552, stays as it is.
        fenetre.setMinimumSize(taille.boundedTo(fenetre.minimumSize()));
        fenetre.resize(taille);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto *editeur = fenetre.findChild<TAVO_Sequence_Prof *>();
        // Mode 3 shows the three buttons of page 10.
        widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode"))->setCurrentIndex(3);

        // Checks one page, which must already be the one on display. A failed check inside returns
        // from the lambda only: the test is marked as failed, but the callers go on with the next
        // page.
        const auto verifier_page = [&](QWidget *page, const QString &nom) {
            // Direct children only, so that a scroll area nested deeper in the page is not taken
            // for the one that carries the page.
            auto *zone
                = page->findChild<QScrollArea *>(QStringLiteral("defilement_page"), Qt::FindDirectChildrenOnly);
            QVERIFY2(zone, qPrintable(nom));
            // Lets the layout catch up with the page change; until then the scroll range and the
            // buttons' positions may be out of date.
            QCoreApplication::processEvents();
            if (!defilement_permis)
                QVERIFY2(zone->verticalScrollBar()->maximum() == 0, qPrintable(nom));
            for (QAbstractButton *bouton : page->findChildren<QAbstractButton *>()) {
                // Buttons hidden within the page, for instance by the current mode, need not be
                // reachable, and those placed directly in a scroll bar are not the page's own.
                // Visibility is judged relative to the page, whatever hides the page itself.
                if (!bouton->isVisibleTo(page) || qobject_cast<QScrollBar *>(bouton->parentWidget()))
                    continue;
                // The main actions stay in view beside the scrolling part (see tst_ecrans).
                if (!zone->widget()->isAncestorOf(bouton)) {
                    // The whole button must be inside, not just its corner, hence a rectangle in
                    // the page's coordinates.
                    QVERIFY2(page->rect().contains(QRect(bouton->mapTo(page, QPoint(0, 0)), bouton->size())),
                        qPrintable(nom + QStringLiteral(" : ") + bouton->text()));
                    continue;
                }
                // Up and down only: across, the pages keep their width.
                zone->ensureWidgetVisible(bouton, 0, 0);
                // ensureWidgetVisible() may also have scrolled sideways. Returning to the left
                // edge makes a button fail if it can be seen only by scrolling across.
                zone->horizontalScrollBar()->setValue(0);
                const QRect place(bouton->mapTo(zone->viewport(), QPoint(0, 0)), bouton->size());
                QVERIFY2(zone->viewport()->rect().contains(place),
                    qPrintable(QStringLiteral("%1 : %2 (%3,%4 %5x%6) hors de %7x%8")
                                   .arg(nom, bouton->text())
                                   .arg(place.x())
                                   .arg(place.y())
                                   .arg(place.width())
                                   .arg(place.height())
                                   .arg(zone->viewport()->width())
                                   .arg(zone->viewport()->height())));
            }
        };
        // The editor is a stack of pages chosen through liste_menu, where entry i shows page i.
        // The messages count from 1, as the page names do.
        for (int i = 0; i < widget<QStackedWidget>(*editeur, QStringLiteral("stack"))->count(); ++i) {
            widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(i);
            verifier_page(widget<QStackedWidget>(*editeur, QStringLiteral("stack"))->widget(i),
                QStringLiteral("page %1").arg(i + 1));
        }
        // Starts at 1 because tab 0 is the editor, whose pages have just been checked one by one.
        for (int onglet = 1; onglet < 6; ++onglet) {
            fenetre.onglets()->setCurrentIndex(onglet);
            verifier_page(fenetre.onglets()->widget(onglet), fenetre.onglets()->tabText(onglet));
        }
        // Page 10's mode combo shows its longest entry whole.
        fenetre.onglets()->setCurrentIndex(0);
        // Index 9 is page 10. The combo's width means something only once its page is displayed
        // and laid out.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(9);
        QCoreApplication::processEvents();
        QComboBox *modes = widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode"));
        QVERIFY2(modes->width() >= modes->sizeHint().width(),
            qPrintable(QStringLiteral("%1 < %2").arg(modes->width()).arg(modes->sizeHint().width())));
        // The size hint depends on the combo's sizing policy and may ignore long entries, so the
        // widest text is measured as well. The combo must be strictly wider, since its frame and
        // arrow need room too.
        int plus_large = 0;
        for (int i = 0; i < modes->count(); ++i)
            plus_large = qMax(plus_large, modes->fontMetrics().horizontalAdvance(modes->itemText(i)));
        QVERIFY(modes->width() > plus_large);
    }

    void menus_data()
    {
        // Index in the menu bar. Position 0, "Fichier", has no row and is checked in the test
        // itself.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("raccourci");
        QTest::addColumn<QString>("astuce");
        QTest::newRow("quitter") << 1 << "&Quitter"
                                 << "action_quitter"
                                 << "Quitter"
                                 << "Ctrl+Q"
                                 << "Quitter l'application.";
        QTest::newRow("configuration") << 2 << "&Configuration"
                                       << "action_config"
                                       << "Réglages divers"
                                       << "Ctrl+,"
                                       << "Réglages divers.";
        QTest::newRow("historique") << 3 << "&Historique"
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
        // "Fichier" first, then the three others.
        const QList<QAction *> menus = fenetre.menuBar()->actions();
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus.first()->text(), QStringLiteral("&Fichier"));
        QCOMPARE(menus.at(position)->text(), titre);
        const QList<QAction *> actions = menus.at(position)->menu()->actions();
        // The count is checked before first() is called, which must not be done on an empty list.
        QCOMPARE(actions.size(), 1);
        QAction *action = actions.first();
        QCOMPARE(action->objectName(), nom);
        QCOMPARE(action->text(), texte);
        // Both sides are compared as key sequences, so the way the shortcut is spelled does not
        // matter.
        QCOMPARE(action->shortcut(), QKeySequence(raccourci));
        QCOMPARE(action->statusTip(), astuce);
        QVERIFY(!action->icon().isNull());
    }

    void chaque_menu_ouvre_une_nouvelle_fenetre_non_modale()
    {
        TAVO_GUI fenetre;
        fenetre.findChild<QAction *>(QStringLiteral("action_config"))->trigger();
        // Triggered a second time on purpose: it must open another window, not bring the first one
        // back.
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
        // The dialog leaves the window's children only when it is destroyed, which can happen
        // after close() returns, hence the retries. configs.at(0) must not be used from here on.
        QTRY_COMPARE(fenetre.findChildren<Configuration_General *>().size(), 1);
    }

    void les_raccourcis_n_agissent_que_dans_la_fenetre_principale()
    {
        TAVO_GUI fenetre;
        fenetre.show();
        // Shortcuts are matched against the active window, so each change of window is waited for
        // before a key is sent.
        QApplication::setActiveWindow(&fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QSignalSpy quitter(
            fenetre.findChild<QAction *>(QStringLiteral("action_quitter")), &QAction::triggered);
        QSignalSpy historique(
            fenetre.findChild<QAction *>(QStringLiteral("action_historique")), &QAction::triggered);
        // Shows that the shortcuts do work from the main window, and opens the dialog needed for
        // the next step.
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
        // The same keys now succeed, so the zero counted in the dialog came from where they were
        // typed and not from a dead shortcut.
        QTest::keyClick(&fenetre, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quitter.count(), 1);
    }

    void quitter_termine_la_boucle_avec_le_statut_0()
    {
        TAVO_GUI fenetre;
        fenetre.show();
        // The timer fires only once exec() is running; triggering the action before that would
        // leave no loop to end.
        QTimer::singleShot(0, &fenetre,
            [&fenetre] { fenetre.findChild<QAction *>(QStringLiteral("action_quitter"))->trigger(); });
        // A way out if the action does not end the loop: after ten seconds exec() returns 99 and
        // the comparison fails, instead of the test hanging.
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
    }

    // Oxygen wins when present and prints nothing. Otherwise Fusion is preferred to Windows,
    // wherever it stands in the list, and the choice is announced by a line. With no key at all,
    // both the style and the line are empty.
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
        // Starts with some text, so that the rows expecting an empty line prove that the function
        // clears it.
        QString imprimee = QStringLiteral("non vide");
        QCOMPARE(Demarrage::choisir_style(cles, &imprimee), style);
        QCOMPARE(imprimee, ligne);
    }

    void ligne_des_cles()
    {
        // The keys are written between brackets and single quotes, separated by a comma and a
        // space; an empty list still gives its brackets.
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
        // Nothing is loaded for this locale, so translate() falls back on the source text,
        // "Cancel".
        QTest::newRow("C") << "C" << false << "Cancel";
    }
    void traduction_de_qt()
    {
        QFETCH(QString, locale);
        QFETCH(bool, chargee);
        QFETCH(QString, annuler);
        QTranslator traducteur;
        // The return value alone would not prove that the right catalogue was loaded, so a known
        // button text is looked up afterwards.
        QCOMPARE(Demarrage::charger_traduction_qt(traducteur, locale), chargee);
        QCoreApplication::installTranslator(&traducteur);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), annuler);
        // Translators apply to the whole application: left in place, a French one would answer in
        // the following row.
        QCoreApplication::removeTranslator(&traducteur);
    }
};

// Creates the QApplication that the widgets need, then runs the slots. The class is declared in a
// .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(TestFenetrePrincipale)
#include "tst_fenetre_principale.moc"
