// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and screen readers: Tab through every field (multi-line ones included) in reading
// order, Alt+letter on the main buttons, the page and row shortcuts of the editor, a visible
// focus mark on every kind of widget, and a name for every widget the Tab key reaches.

#include "aide_cas.h"
#include "aide_editeur.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/champ_ligne.h"
#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "affichage_tavo/style_tavorel.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/editeur/page_editeur.h"
#include "tavo_gui/configuration_general.h"
#include "tavo_gui/historique.h"
#include "tavo_gui/tavo_gui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// How a widget is named in a failure: its object name, else its accessible name, else its class.
QString designation(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(rien)");
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (!w->accessibleName().isEmpty())
        return QStringLiteral("« %1 »").arg(w->accessibleName());
    return QString::fromLatin1(w->metaObject()->className());
}

// The widgets under `racine` a screen reader reaches by the Tab key (shown or not, enabled or
// not: a field disabled now is one later), the inner parts of compound widgets left out.
QList<QWidget *> focalisables(QWidget *racine)
{
    QList<QWidget *> liste;
    for (QWidget *w : racine->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        bool interieur = false;
        for (QWidget *p = w->parentWidget(); p && p != racine; p = p->parentWidget())
            if (p->inherits("QAbstractSpinBox") || p->inherits("QComboBox") || p->focusProxy() == w)
                interieur = true;
        if (!interieur)
            liste << w;
    }
    return liste;
}

// The text of a button without its Alt+letter mark.
QString texte_visible(const QAbstractButton *bouton)
{
    return sans_lettre(bouton->text());
}

// The number of pixels of `image` of exactly the focus colour.
int pixels_de_focus(const QImage &image)
{
    const QRgb focus = Style_Tavorel::couleur_focus().rgb();
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((ligne[x] & 0xFFFFFF) == (focus & 0xFFFFFF))
                ++n;
    }
    return n;
}

} // namespace

class TestClavier : public Test_Environnement
{
    Q_OBJECT

public:
    TestClavier()
        : Test_Environnement(true)
    { }

private:
    std::unique_ptr<TAVO_GUI> fenetre;

    TAVO_Sequence_Prof *editeur() const { return fenetre->sequence_prof(); }
    QComboBox *menu() const { return widget<QComboBox>(*editeur(), QStringLiteral("liste_menu")); }
    QWidget *page(int n) const { return editeur()->findChild<QStackedWidget *>()->widget(n - 1); }

    // The main window on screen and active, the editor's tab shown, class level 5 chosen (page
    // 2's choices shown, pages 3 and 7 given their lists).
    void ouvrir()
    {
        fenetre = std::make_unique<TAVO_GUI>();
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        QApplication::setActiveWindow(fenetre.get());
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        widget<QRadioButton>(*editeur(), QStringLiteral("caseClasse5"))->setChecked(true);
    }

    void aller(int n)
    {
        menu()->setCurrentIndex(n - 1);
        QCoreApplication::processEvents();
    }

    void touche(int cle, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
    {
        QWidget *cible = QApplication::focusWidget() ? QApplication::focusWidget() : fenetre.get();
        QTest::keyClick(cible, Qt::Key(cle), modificateurs);
        QCoreApplication::processEvents();
    }

    // The add button of the row page `page_n`.
    QPushButton *bouton_ajout(int page_n) const
    {
        const QList<QPushButton *> boutons
            = page(page_n)->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^bout.*ajout")));
        if (boutons.size() != 1)
            qFatal("page %d : %d boutons d'ajout", page_n, int(boutons.size()));
        return boutons.first();
    }

    // Adds `n` rows on the row page `page_n` with its add button.
    void ajouter_rangees(int page_n, int n)
    {
        aller(page_n);
        QPushButton *bouton = bouton_ajout(page_n);
        for (int i = 0; i < n; ++i)
            bouton->click();
    }

    // The widget named `nom` (object name, else accessible name) under `racine`.
    static QWidget *trouver(QWidget *racine, const QString &nom)
    {
        if (QWidget *w = racine->findChild<QWidget *>(nom))
            return w;
        for (QWidget *w : racine->findChildren<QWidget *>())
            if (w->accessibleName() == nom)
                return w;
        qFatal("%s absent", qPrintable(nom));
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // The program's style, as the program sets it at start.
        QApplication::setStyle(new Style_Tavorel(QStringLiteral("Fusion")));
    }

    void cleanup()
    {
        fenetre.reset();
        env.reset();
    }

    // Tab (or Shift+Tab) from a multi-line field goes to the next (or previous) field, and
    // types nothing; rows are gone through in order, then the page's navigation.
    void tabulation_entre_les_champs_data()
    {
        QTest::addColumn<int>("page_n");
        QTest::addColumn<QString>("depart");
        QTest::addColumn<bool>("arriere");
        QTest::addColumn<QString>("arrivee");
        QTest::newRow("demande") << 1 << "texte_demande" << false << "texte_notions_abordees";
        QTest::newRow("contraintes") << 1 << "texte_contraintes" << false << "bout_page_maintenance";
        QTest::newRow("notions, en arrière") << 1 << "texte_notions_abordees" << true << "texte_demande";
        QTest::newRow("questionnement")
            << 2 << "texte_questionnement" << false << "texte_que_vont_app_eleves";
        QTest::newRow("observations") << 8 << "texte_observations" << false << "texte_prolong_possibles";
        QTest::newRow("prolongements") << 8 << "texte_prolong_possibles" << false << "bout_page_precedente";
        QTest::newRow("nom du collège") << 9 << "ligne_nom_college" << false << "bout_page_precedente";
        QTest::newRow("mot, ligne 1") << 4 << "Mot de vocabulaire, ligne 1" << false << "Définition, ligne 1";
        QTest::newRow("définition, ligne 1")
            << 4 << "Définition, ligne 1" << false << "Mot de vocabulaire, ligne 2";
        QTest::newRow("dernière ligne") << 4 << "Définition, ligne 2" << false << "bout_page_precedente";
        QTest::newRow("question, ligne 2, en arrière")
            << 5 << "Question posée aux élèves, ligne 2" << true << "Nombre de lignes, ligne 1";
        QTest::newRow("commentaire, ligne 1")
            << 6 << "Commentaire sur l'oeuvre, ligne 1" << false << "bouton_charger_ref_art_0";
        QTest::newRow("traduction, ligne 2")
            << 7 << "Traduction pour l'élève, ligne 2" << false << "bout_page_precedente";
    }
    void tabulation_entre_les_champs()
    {
        QFETCH(int, page_n);
        QFETCH(QString, depart);
        QFETCH(bool, arriere);
        QFETCH(QString, arrivee);
        ouvrir();
        if (page_n >= 3 && page_n <= 7)
            ajouter_rangees(page_n, 2);
        aller(page_n);
        QWidget *champ = trouver(page(page_n), depart);
        champ->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), champ);
        auto *texte = qobject_cast<QTextEdit *>(champ);
        const QString avant = texte ? texte->toPlainText() : QString();
        touche(arriere ? Qt::Key_Backtab : Qt::Key_Tab, arriere ? Qt::ShiftModifier : Qt::NoModifier);
        if (arrivee == QLatin1String("bouton_charger_ref_art_0")) {
            // The row's load button has no name of its own: the one after the comment.
            auto *bouton = qobject_cast<QPushButton *>(QApplication::focusWidget());
            QVERIFY2(bouton && texte_visible(bouton).startsWith(QStringLiteral("Ouvrir référence art. 1")),
                qPrintable(designation(QApplication::focusWidget())));
        } else {
            QCOMPARE(designation(QApplication::focusWidget()), designation(trouver(page(page_n), arrivee)));
        }
        if (texte)
            QCOMPARE(texte->toPlainText(), avant);
    }

    // On every page of the editor and every tab, Tab goes from one widget to the next in reading
    // order (down the page, left to right on a line) and reaches every one shown.
    void ordre_de_lecture_data()
    {
        QTest::addColumn<int>("onglet");
        QTest::addColumn<int>("page_n");
        for (int n = 1; n <= 10; ++n)
            QTest::addRow("page %d", n) << 0 << n;
        for (int onglet = 1; onglet < 6; ++onglet)
            QTest::addRow("onglet %d", onglet + 1) << onglet << 0;
    }
    void ordre_de_lecture()
    {
        QFETCH(int, onglet);
        QFETCH(int, page_n);
        ouvrir();
        fenetre->resize(1200, 1000);
        for (int n = 3; n <= 7; ++n)
            ajouter_rangees(n, 2);
        widget<QComboBox>(*editeur(), QStringLiteral("combo_choix_mode"))->setCurrentIndex(3);
        QWidget *racine = nullptr;
        if (onglet == 0) {
            aller(page_n);
            racine = page(page_n);
        } else {
            fenetre->onglets()->setCurrentIndex(onglet);
            racine = fenetre->onglets()->currentWidget();
        }
        QCoreApplication::processEvents();
        const QList<QWidget *> attendus = Accessibilite::arrets_tabulation(racine);
        QVERIFY(!attendus.isEmpty());
        QWidget *premier = Accessibilite::premier_arret(racine);
        premier->setFocus(Qt::TabFocusReason);
        QList<QWidget *> vus { premier };
        QStringList fautes;
        for (int pas = 0; pas < 400; ++pas) {
            QWidget *avant = QApplication::focusWidget();
            touche(Qt::Key_Tab);
            QWidget *apres = QApplication::focusWidget();
            if (!racine->isAncestorOf(apres) || vus.contains(apres))
                break;
            const QRect a(avant->mapToGlobal(QPoint(0, 0)), avant->size());
            const QRect b(apres->mapToGlobal(QPoint(0, 0)), apres->size());
            const bool au_dessus = b.bottom() < a.top();
            const bool meme_ligne = b.top() <= a.bottom() && a.top() <= b.bottom();
            if (au_dessus || (meme_ligne && b.right() < a.left()))
                fautes << QStringLiteral("%1 puis %2").arg(designation(avant), designation(apres));
            vus << apres;
        }
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral(" ; "))));
        QStringList oublies;
        for (QWidget *w : attendus) {
            // Of radio buttons that exclude each other, Tab stops on one (the arrows go between).
            auto *radio = qobject_cast<QRadioButton *>(w);
            const bool groupe_vu = radio && std::any_of(vus.cbegin(), vus.cend(), [radio](QWidget *v) {
                return qobject_cast<QRadioButton *>(v) && v->parentWidget() == radio->parentWidget();
            });
            if (!vus.contains(w) && !groupe_vu)
                oublies << designation(w);
        }
        QVERIFY2(oublies.isEmpty(), qPrintable(oublies.join(QStringLiteral(", "))));
    }

    // Ctrl+Page suivante and Ctrl+Page précédente turn the editor's pages, wherever the focus is
    // in the window, and put it in the page shown; nothing beyond the first and last pages.
    void pages_au_clavier_data()
    {
        QTest::addColumn<int>("page_n");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("cle");
        QTest::addColumn<int>("attendue");
        QTest::newRow("champ, suivante") << 1 << "texte_demande" << int(Qt::Key_PageDown) << 2;
        QTest::newRow("menu, suivante") << 4 << "liste_menu" << int(Qt::Key_PageDown) << 5;
        QTest::newRow("onglets, précédente") << 6 << "onglets" << int(Qt::Key_PageUp) << 5;
        QTest::newRow("champ, précédente") << 2 << "texte_questionnement" << int(Qt::Key_PageUp) << 1;
        QTest::newRow("première page") << 1 << "liste_menu" << int(Qt::Key_PageUp) << 1;
        QTest::newRow("dernière page") << 10 << "combo_choix_mode" << int(Qt::Key_PageDown) << 10;
    }
    void pages_au_clavier()
    {
        QFETCH(int, page_n);
        QFETCH(QString, focus);
        QFETCH(int, cle);
        QFETCH(int, attendue);
        ouvrir();
        aller(page_n);
        QWidget *depart = focus == QLatin1String("onglets") ? fenetre->onglets()->tabBar()
                                                            : trouver(fenetre.get(), focus);
        depart->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), depart);
        touche(cle, Qt::ControlModifier);
        QCOMPARE(menu()->currentIndex() + 1, attendue);
        QCOMPARE(editeur()->findChild<QStackedWidget *>()->currentIndex() + 1, attendue);
        if (attendue != page_n) {
            QWidget *arrivee = QApplication::focusWidget();
            QVERIFY2(page(attendue)->isAncestorOf(arrivee), qPrintable(designation(arrivee)));
        }
    }

    // Ctrl+Maj+N on each row page adds a row and puts the cursor in its first field; the add
    // button's tooltip says so.
    void raccourci_ajout_de_ligne_data()
    {
        QTest::addColumn<int>("page_n");
        QTest::addColumn<QString>("liste");
        QTest::newRow("questions d'enseignement") << 3 << "listwidget_quest_ens";
        QTest::newRow("vocabulaire") << 4 << "listwidget_mots_vocabulaire";
        QTest::newRow("questions aux élèves") << 5 << "listwidget_questions_eleves";
        QTest::newRow("références") << 6 << "listwidget_refs_artistiques";
        QTest::newRow("évaluation") << 7 << "listwidget_evaluation";
    }
    void raccourci_ajout_de_ligne()
    {
        QFETCH(int, page_n);
        QFETCH(QString, liste);
        ouvrir();
        aller(page_n);
        auto *l = widget<QListWidget>(*editeur(), liste);
        menu()->setFocus();
        for (int n = 1; n <= 2; ++n) {
            touche(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(l->count(), n);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(l->itemWidget(l->item(n - 1))->isAncestorOf(focus), qPrintable(designation(focus)));
        }
        QPushButton *ajout = bouton_ajout(page_n);
        QVERIFY(ajout->toolTip().contains(QStringLiteral("Ctrl+Maj+N")));
        // Another page's shortcut does nothing here.
        aller(page_n == 3 ? 4 : 3);
        touche(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(l->count(), 2);
    }

    // Alt+letter: the main buttons have one, no two buttons of a page or tab (nor the menus)
    // share one, the visible texts are unchanged, and the letter presses the button.
    void lettres_des_boutons()
    {
        ouvrir();
        for (int n = 3; n <= 7; ++n)
            ajouter_rangees(n, 1);
        widget<QComboBox>(*editeur(), QStringLiteral("combo_choix_mode"))->setCurrentIndex(3);
        QStringList menus;
        for (QAction *a : fenetre->menuBar()->actions())
            menus << QKeySequence::mnemonic(a->text()).toString();
        QList<QWidget *> racines;
        for (int n = 1; n <= 10; ++n)
            racines << page(n);
        for (int i = 1; i < fenetre->onglets()->count(); ++i)
            racines << fenetre->onglets()->widget(i);
        QStringList fautes;
        for (QWidget *racine : racines) {
            QStringList lettres = menus;
            for (QAbstractButton *b : racine->findChildren<QAbstractButton *>()) {
                const QString lettre = QKeySequence::mnemonic(b->text()).toString();
                if (lettre.isEmpty())
                    continue;
                if (lettres.contains(lettre))
                    fautes
                        << QStringLiteral("%1 : %2 (%3)").arg(racine->objectName(), lettre, texte_visible(b));
                lettres << lettre;
            }
        }
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral(" ; "))));

        const struct
        {
            int page_n;
            const char *bouton;
            const char *texte;
            const char *lettre;
        } principaux[] = {
            { 1, "bout_page_suivante", "Page suivante", "Alt+S" },
            { 2, "bout_page_precedente", "Page précédente", "Alt+P" },
            { 1, "bout_page_maintenance", "Aller directement à la page de maintenance de la Séquence",
                "Alt+A" },
            { 10, "bout_retour_page_1", "Retourner à la page 1", "Alt+1" },
            { 10, "bout_sauv_donnees", "Enregistrer", "Alt+E" },
            { 10, "bout_charger_donnees", "Ouvrir", "Alt+O" },
            { 10, "bout_creer_seq_prof", "Créer la fiche du professeur", "Alt+R" },
        };
        for (const auto &p : principaux) {
            auto *b = widget<QAbstractButton>(*page(p.page_n), QString::fromLatin1(p.bouton));
            QCOMPARE(texte_visible(b), QString::fromUtf8(p.texte));
            QCOMPARE(QKeySequence::mnemonic(b->text()).toString(), QString::fromLatin1(p.lettre));
        }
        // Alt+S on page 1 shows page 2, Alt+P on page 2 page 1 again (the button is pressed as
        // by a click, shown for a moment).
        aller(1);
        touche(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(menu()->currentIndex(), 1);
        touche(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(menu()->currentIndex(), 0);
    }

    // Every widget the Tab key reaches, on every page and tab of the window and in the two
    // dialogs of the menus, has a name that Qt's accessibility gives to screen readers; every
    // button showing a sign only has a tooltip and a description.
    void chaque_champ_a_un_nom()
    {
        ouvrir();
        for (int n = 3; n <= 7; ++n)
            ajouter_rangees(n, 2);
        widget<QComboBox>(*editeur(), QStringLiteral("combo_choix_mode"))->setCurrentIndex(3);
        auto *configuration = new Configuration_General(fenetre.get());
        auto *historique = new Historique(fenetre.get());
        QStringList sans_nom;
        QStringList muets;
        for (QWidget *racine : { static_cast<QWidget *>(fenetre.get()), static_cast<QWidget *>(configuration),
                 static_cast<QWidget *>(historique) }) {
            for (QWidget *w : focalisables(racine)) {
                if (Accessibilite::nom_accessible(w).isEmpty())
                    sans_nom << QStringLiteral("%1 (%2, dans %3)")
                                    .arg(designation(w), QString::fromLatin1(w->metaObject()->className()),
                                        designation(w->parentWidget()));
                auto *bouton = qobject_cast<QAbstractButton *>(w);
                // (The scroll arrows of a tab bar are Qt's, named by Qt.)
                const bool signe_seul = bouton && texte_visible(bouton).size() <= 1
                    && !qobject_cast<QTabBar *>(bouton->parentWidget());
                if (signe_seul && (bouton->toolTip().isEmpty() || bouton->accessibleDescription().isEmpty()))
                    muets << designation(w);
            }
        }
        QVERIFY2(sans_nom.isEmpty(), qPrintable(sans_nom.join(QStringLiteral(" ; "))));
        QVERIFY2(muets.isEmpty(), qPrintable(muets.join(QStringLiteral(" ; "))));
        // A label names its field through its buddy.
        QCOMPARE(
            Accessibilite::nom_accessible(trouver(page(1), QStringLiteral("texte_demande"))), "Demande"_t);
        QCOMPARE(Accessibilite::nom_accessible(trouver(page(9), QStringLiteral("ligne_nom_college"))),
            "Nom du collège"_t);
        // A moved row renames its fields.
        aller(4);
        auto *liste = widget<QListWidget>(*editeur(), QStringLiteral("listwidget_mots_vocabulaire"));
        QWidget *mot_2 = champ_de_rangee<QTextEdit>(*editeur(), liste->objectName(), 1, 0);
        liste->setCurrentRow(1);
        widget<QPushButton>(*editeur(), QStringLiteral("bouton_monter_ligne_vocabulaire"))->click();
        QCOMPARE(Accessibilite::nom_accessible(mot_2), "Mot de vocabulaire, ligne 1"_t);
    }

    // Each kind of widget that takes the focus shows the focus colour while it has it, and not
    // otherwise.
    void marque_de_focus_data()
    {
        QTest::addColumn<QString>("genre");
        for (const char *genre : { "bouton à icône", "flèche", "combo", "bouton de ligne", "case",
                 "bouton radio", "spin", "ligne", "texte", "onglets", "liste" })
            QTest::newRow(genre) << QString::fromUtf8(genre);
    }
    void marque_de_focus()
    {
        QFETCH(QString, genre);
        QWidget fenetre_test;
        auto *disposition = new QVBoxLayout(&fenetre_test);
        QWidget *w = nullptr;
        if (genre == "bouton à icône"_t) {
            w = new PushButtonIconeGauche(QStringLiteral("Page &suivante"));
        } else if (genre == "flèche"_t) {
            auto *b = new QPushButton(QStringLiteral("\u25B2"));
            b->setStyleSheet(Style_Editeur::style_boutons());
            w = b;
        } else if (genre == "combo"_t) {
            auto *c = new QComboBox;
            c->addItems({ QStringLiteral("Une entrée"), QStringLiteral("Une autre") });
            c->setStyleSheet(Style_Editeur::style_combo(2));
            w = c;
        } else if (genre == "bouton de ligne"_t) {
            auto *b = new QPushButton(QStringLiteral("Ouvrir référence art. 1"));
            b->setStyleSheet(Style_Editeur::style_combo(2));
            w = b;
        } else if (genre == "case"_t) {
            w = new QCheckBox(QStringLiteral("Vocabulaire"));
        } else if (genre == "bouton radio"_t) {
            w = new QRadioButton(QStringLiteral("5ème"));
        } else if (genre == "spin"_t) {
            w = new QSpinBox;
        } else if (genre == "ligne"_t) {
            w = new Champ_Ligne;
        } else if (genre == "texte"_t) {
            w = new Champ_Texte;
        } else if (genre == "onglets"_t) {
            auto *barre = new QTabBar;
            barre->addTab(QStringLiteral("Séquence prof"));
            barre->addTab(QStringLiteral("Fiche élève"));
            w = barre;
        } else {
            auto *l = new QListWidget;
            l->addItems({ QStringLiteral("copie 1"), QStringLiteral("copie 2") });
            l->setCurrentRow(0);
            w = l;
        }
        auto *autre = new QLineEdit;
        disposition->addWidget(w);
        disposition->addWidget(autre);
        fenetre_test.resize(300, 200);
        fenetre_test.show();
        QApplication::setActiveWindow(&fenetre_test);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre_test));
        autre->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const int sans = pixels_de_focus(w->grab().toImage());
        w->setFocus(Qt::TabFocusReason);
        QVERIFY(w->hasFocus());
        QCoreApplication::processEvents();
        const int avec = pixels_de_focus(w->grab().toImage());
        QCOMPARE(sans, 0);
        QVERIFY2(avec >= 20, qPrintable(QString::number(avec)));
    }
};

QTEST_MAIN(TestClavier)
#include "tst_clavier.moc"
