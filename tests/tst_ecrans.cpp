// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the screens teachers have: a school laptop (1366 x 768, of which a panel takes
// 48 pixels) and a 1920 x 1080 laptop shown at 150 % or 200 % (QT_SCALE_FACTOR, given to this
// program by CTest). On every page of the editor and every tab, the main actions lie inside the
// window's visible area without scrolling, whether the window is maximised or at its smallest.

#include "aide_cas.h"
#include "aide_editeur.h"

#include "affichage_tavo/listes_lisibles.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "tavo_gui/configuration_general.h"
#include "tavo_gui/tavo_gui.h"

#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

namespace {

// The scale the test runs at (QT_SCALE_FACTOR, 1 without it).
qreal echelle()
{
    bool ok = false;
    const qreal valeur = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && valeur > 0 ? valeur : 1.0;
}

// The screen's free area in logical pixels: the school laptop's at scale 1, a 1920 x 1080
// screen's at any other scale; a panel of 48 device pixels taken off its height.
QRect zone_disponible()
{
    const qreal e = echelle();
    const QSize ecran = qFuzzyCompare(e, 1.0) ? QSize(1366, 768) : QSize(1920, 1080);
    return QRect(0, 0, qRound(ecran.width() / e), qRound((ecran.height() - 48) / e));
}

// A title bar's height, which a maximised window loses.
constexpr int barre_de_titre = 30;

// The main actions of a page: the widgets (by objectName) that must be visible whole.
struct Actions
{
    int onglet;
    int page; // the editor's page (menu index), -1 for another tab
    QStringList noms;
};

QList<Actions> actions_principales()
{
    const QStringList navigation = { QStringLiteral("liste_menu"), QStringLiteral("bout_page_precedente"),
        QStringLiteral("bout_page_suivante") };
    const auto lignes = [&](const char *ajout, const char *suppression, const char *monter,
                            const char *descendre) {
        return navigation
            + QStringList { QString::fromLatin1(ajout), QString::fromLatin1(suppression),
                  QString::fromLatin1(monter), QString::fromLatin1(descendre) };
    };
    return {
        { 0, 0,
            { QStringLiteral("liste_menu"), QStringLiteral("bout_page_maintenance"),
                QStringLiteral("bout_page_suivante") } },
        { 0, 1, navigation },
        { 0, 2,
            lignes("bouton_ajout_ligne_quest_ens", "bouton_supprime_ligne_quest_ens", "bouton_monter_quest_ens",
                "bouton_descendre_quest_ens") },
        { 0, 3,
            lignes("bouton_ajout_ligne_vocabulaire", "bouton_supprime_ligne_vocabulaire",
                "bouton_monter_ligne_vocabulaire", "bouton_descendre_ligne_vocabulaire") },
        { 0, 4,
            lignes("bouton_ajout_ligne_question", "bouton_supprime_ligne_question",
                "bouton_monter_ligne_question", "bouton_descendre_ligne_question") },
        { 0, 5,
            lignes("bouton_ajout_ligne_ref_art", "bouton_supprime_ligne_ref_art", "bouton_monter_ref_art",
                "bouton_descendre_ref_art") },
        { 0, 6,
            lignes("bouton_ajout_ligne_eval", "bouton_supprime_ligne_eval", "bouton_monter_eval",
                "bouton_descendre_eval") },
        { 0, 7, navigation },
        { 0, 8, navigation },
        { 0, 9,
            { QStringLiteral("liste_menu"), QStringLiteral("combo_choix_mode"),
                QStringLiteral("bout_creer_seq_prof"), QStringLiteral("bout_sauv_donnees"),
                QStringLiteral("bout_charger_donnees"), QStringLiteral("bout_page_precedente"),
                QStringLiteral("bout_retour_page_1") } },
        { 1, -1,
            { QStringLiteral("bout_ouvrir_seq_prof"), QStringLiteral("bout_creer_fiche_eleve"),
                QStringLiteral("bout_reglages_par_defaut") } },
        { 2, -1,
            { QStringLiteral("bout_ouvrir_liste_eleves"), QStringLiteral("bout_ouvrir_seq_prof"),
                QStringLiteral("bout_creer_feuille_eval"), QStringLiteral("bout_creer_feuilles_toutes_classes"),
                QStringLiteral("combo_choix_classe") } },
        { 3, -1, { QStringLiteral("bout_visio") } },
        { 4, -1, { QStringLiteral("bout_afficher_console") } },
    };
}

// Why `w` is not seen whole in its window, or an empty text: hidden, outside an ancestor (the
// window, a scroll area's viewport, a group box...), or covered.
QString pourquoi_cache(QWidget *w)
{
    if (!w->isVisible())
        return QStringLiteral("caché");
    for (QWidget *parent = w->parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect place(w->mapTo(parent, QPoint(0, 0)), w->size());
        if (!parent->rect().contains(place))
            return QStringLiteral("(%1,%2 %3x%4) hors de %5 (%6x%7)")
                .arg(place.x())
                .arg(place.y())
                .arg(place.width())
                .arg(place.height())
                .arg(parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                                    : parent->objectName())
                .arg(parent->width())
                .arg(parent->height());
        if (parent->isWindow())
            break;
    }
    if (w->visibleRegion().isEmpty())
        return QStringLiteral("couvert");
    return QString();
}

} // namespace

class TestEcrans : public Test_Environnement
{
    Q_OBJECT

private slots:

    void actions_visibles_data()
    {
        QTest::addColumn<QSize>("taille");
        const QRect zone = zone_disponible();
        const QString ecran = QStringLiteral("%1 x %2 à %3 %")
                                  .arg(zone.width())
                                  .arg(zone.height())
                                  .arg(qRound(echelle() * 100));
        QTest::newRow(qPrintable(ecran + QStringLiteral(", agrandie")))
            << QSize(zone.width(), zone.height() - barre_de_titre);
        QTest::newRow(qPrintable(ecran + QStringLiteral(", à sa place")))
            << TAVO_GUI::placement(zone).geometrie.size();
    }
    void actions_visibles()
    {
        QFETCH(QSize, taille);
        // The desktop's usual font (the offscreen platform's own default is larger).
        const QFont ancienne = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        auto remettre = qScopeGuard([&ancienne] { QApplication::setFont(ancienne); });
        TAVO_GUI fenetre;
        fenetre.setWindowState(Qt::WindowNoState);
        fenetre.setMinimumSize(TAVO_GUI::placement(zone_disponible()).minimum);
        fenetre.resize(taille);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QCOMPARE(fenetre.size(), taille);
        auto *editeur = fenetre.findChild<TAVO_Sequence_Prof *>();
        auto *menu = widget<QComboBox>(*editeur, QStringLiteral("liste_menu"));
        auto *pile = widget<QStackedWidget>(*editeur, QStringLiteral("stack"));
        // Mode 3 shows the three buttons of page 10.
        widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode"))->setCurrentIndex(3);

        QStringList caches;
        for (const Actions &a : actions_principales()) {
            fenetre.onglets()->setCurrentIndex(a.onglet);
            QWidget *page = fenetre.onglets()->widget(a.onglet);
            if (a.page >= 0) {
                menu->setCurrentIndex(a.page);
                page = pile->widget(a.page);
            }
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const QString nom_page = a.page >= 0 ? QStringLiteral("page %1").arg(a.page + 1)
                                                 : fenetre.onglets()->tabText(a.onglet);
            for (const QString &nom : a.noms) {
                QList<QWidget *> trouves = page->findChildren<QWidget *>(nom);
                if (nom == QLatin1String("liste_menu"))
                    trouves = { menu };
                QVERIFY2(!trouves.isEmpty(), qPrintable(nom_page + QStringLiteral(" : ") + nom));
                for (QWidget *w : trouves) {
                    const QString raison = pourquoi_cache(w);
                    if (!raison.isEmpty())
                        caches << QStringLiteral("%1 : %2 %3").arg(nom_page, nom, raison);
                }
            }
        }
        QVERIFY2(caches.isEmpty(), qPrintable(caches.join(QLatin1Char('\n'))));
    }

    // Every kind of combo box of the program: its pop-up list opens as wide as its longest
    // entry (within the screen), and the closed combo box tells its whole entry as its tooltip,
    // following the choice.
    void listes_deroulantes_data()
    {
        QTest::addColumn<QString>("combo");
        for (const char *nom : { "liste_menu", "combo_choix_mode", "page 3, entrée principale",
                 "page 3, entrée secondaire", "page 5, lieu", "page 7, compétence", "page 7, socle",
                 "combo_choix_classe", "combo_mode_affichage_onglets" })
            QTest::newRow(nom) << QString::fromUtf8(nom);
    }
    void listes_deroulantes()
    {
        QFETCH(QString, combo);
        const QFont ancienne = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        auto remettre = qScopeGuard([&ancienne] { QApplication::setFont(ancienne); });
        TAVO_GUI fenetre;
        fenetre.setWindowState(Qt::WindowNoState);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto *editeur = fenetre.findChild<TAVO_Sequence_Prof *>();
        widget<QRadioButton>(*editeur, QStringLiteral("caseClasse5"))->click();
        auto *menu = widget<QComboBox>(*editeur, QStringLiteral("liste_menu"));
        const auto rangee = [&](int page, const char *liste, const char *ajout, int n) {
            menu->setCurrentIndex(page - 1);
            QTest::mouseClick(widget<QAbstractButton>(*editeur, QString::fromLatin1(ajout)), Qt::LeftButton);
            return champs_de_rangee<QComboBox>(*editeur, QString::fromLatin1(liste), 0).value(n);
        };
        std::unique_ptr<Configuration_General> configuration;
        QComboBox *c = nullptr;
        if (combo == "page 3, entrée principale"_t)
            c = rangee(3, "listwidget_quest_ens", "bouton_ajout_ligne_quest_ens", 0);
        else if (combo == "page 3, entrée secondaire"_t)
            c = rangee(3, "listwidget_quest_ens", "bouton_ajout_ligne_quest_ens", 1);
        else if (combo == QLatin1String("page 5, lieu"))
            c = rangee(5, "listwidget_questions_eleves", "bouton_ajout_ligne_question", 0);
        else if (combo.startsWith(QLatin1String("page 7"))) {
            menu->setCurrentIndex(6);
            widget<QCheckBox>(*editeur, QStringLiteral("case_eval_3"))->setChecked(true);
            c = rangee(7, "listwidget_evaluation", "bouton_ajout_ligne_eval", combo.endsWith(QLatin1String("socle")));
        } else if (combo == QLatin1String("combo_mode_affichage_onglets")) {
            configuration = std::make_unique<Configuration_General>(&fenetre);
            configuration->show();
            c = configuration->findChild<QComboBox *>(combo);
        } else {
            fenetre.onglets()->setCurrentIndex(combo == QLatin1String("combo_choix_classe") ? 2 : 0);
            if (combo == QLatin1String("combo_choix_mode"))
                menu->setCurrentIndex(9);
            c = fenetre.findChild<QComboBox *>(combo);
        }
        QVERIFY(c);
        if (c->count() == 0) // the classes of a list
            c->addItems({ QStringLiteral("3ème A"), QStringLiteral("3ème B - section européenne arts plastiques") });
        c->setEnabled(true);
        QVERIFY(c->count() >= 2);
        QCoreApplication::processEvents();

        // The tooltip follows the choice.
        for (const int i : { c->count() - 1, 0 }) {
            c->setCurrentIndex(i);
            QVERIFY2(c->toolTip().startsWith(c->itemText(i)), qPrintable(c->toolTip()));
            QCOMPARE(c->toolTip(), Listes_Lisibles::info_bulle(c));
        }

        // The pop-up as wide as the longest entry, within the screen.
        int plus_longue = 0;
        for (int i = 0; i < c->count(); ++i)
            plus_longue = qMax(plus_longue, c->view()->fontMetrics().horizontalAdvance(c->itemText(i)));
        c->showPopup();
        QWidget *cadre = c->view()->window();
        QTRY_VERIFY(cadre->isVisible());
        QCoreApplication::processEvents();
        const QRect ecran = c->screen()->availableGeometry();
        // Across (Qt places it up and down). The test platform may set a window 2 device pixels
        // off its place, as a frame.
        QVERIFY2(cadre->width() <= ecran.width() && cadre->x() >= ecran.left()
                && cadre->geometry().right() <= ecran.right() + 2,
            qPrintable(QStringLiteral("%1x%2 à %3,%4")
                           .arg(cadre->width())
                           .arg(cadre->height())
                           .arg(cadre->x())
                           .arg(cadre->y())));
        const int voulue = qMin(plus_longue, ecran.width() - 40);
        QVERIFY2(c->view()->viewport()->width() >= voulue,
            qPrintable(QStringLiteral("liste %1 < texte %2").arg(c->view()->viewport()->width()).arg(voulue)));
        c->hidePopup();
    }
};

QTEST_MAIN(TestEcrans)
#include "tst_ecrans.moc"
