// The pupils' sheet tab's frame: the section boxes, the layout spin boxes, the thumbnail rows,
// the groups, the buttons and the console, each with its text, range, size and place.

#include "aide_fiche_eleve.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

namespace {

// Row, column, row span and column span of `w` in the grid layout of its parent widget.
QList<int> place(QWidget *w)
{
    // A null or parentless widget, or a parent whose layout is not a grid, ends up as a null grid
    // here instead of a crash.
    auto *grille
        = w && w->parentWidget() ? qobject_cast<QGridLayout *>(w->parentWidget()->layout()) : nullptr;
    // indexOf gives -1 when the widget is not an item of this very grid. The empty list returned
    // then can never equal the four numbers a caller expects, so the comparison fails and reports
    // it.
    if (!grille || grille->indexOf(w) < 0)
        return {};
    int ligne = 0, colonne = 0, lignes = 0, colonnes = 0;
    grille->getItemPosition(grille->indexOf(w), &ligne, &colonne, &lignes, &colonnes);
    return { ligne, colonne, lignes, colonnes };
}

// The text of the label at (ligne, colonne) of the grid that holds `voisin`.
QString label_en(QWidget *voisin, int ligne, int colonne)
{
    // Unlike place(), this needs a non-null neighbour that has a parent. An empty cell, or one
    // holding something other than a label, gives a marker text that matches no expected label.
    auto *grille = qobject_cast<QGridLayout *>(voisin->parentWidget()->layout());
    QLayoutItem *item = grille ? grille->itemAtPosition(ligne, colonne) : nullptr;
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    return label ? label->text() : QStringLiteral("<pas de label>");
}

// The 50 trailing spaces are part of the label's text and are compared too. For numero 2 the
// result reads "Reférence plastique 2 (largeur des vignettes en pixels) : " followed by those
// spaces.
QString texte_vignette(int numero)
{
    return "Reférence plastique "_t + QString::number(numero) + " (largeur des vignettes en pixels) : "_t
        + QString(50, QLatin1Char(' '));
}

} // namespace

// Qt Test runs the private slots, and a slot whose name ends in _data fills the table for the slot
// of the same name, which then runs once per row. Each run builds its own tab, so a value changed
// in one run cannot alter the defaults checked in another.
class TestFicheEleveCadre : public Test_Environnement
{
    Q_OBJECT

public:
    TestFicheEleveCadre()
        : Test_Environnement(true)
    { }

private slots:
    // The 22 section boxes: text, place in their grid and mark at start.
    void cases_de_rubriques_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<bool>("cochee");
        // The order of the entries gives the box numbers, four boxes to a grid row: box n sits at
        // row (n - 1) / 4 and column (n - 1) % 4. Box 15, for example, is at row 3, column 2. An
        // entry inserted in the middle renumbers all those after it.
        const struct
        {
            const char *texte;
            int ligne, colonne;
            bool cochee;
        } cases[] = { { "Niveau de classe", 0, 0, true }, { "Durée", 0, 1, true },
            { "Séquence n°", 0, 2, true }, { "Titre de la progression", 0, 3, true },
            { "Incitation", 1, 0, true }, { "Demande", 1, 1, true }, { "Notions abordées", 1, 2, false },
            { "Consignes", 1, 3, false }, { "Contraintes", 2, 0, false },
            { "Entrée principale du programme", 2, 1, false }, { "Questionnement", 2, 2, false },
            { "Que vont apprendre les élèves", 2, 3, false },
            { "Champ des pratiques plastiques", 3, 0, false }, { "Questions d'enseignement", 3, 1, false },
            { "Vocabulaire", 3, 2, true }, { "Questions posées aux élèves", 3, 3, true },
            { "Références artistiques", 4, 0, true }, { "Evaluation", 4, 1, true },
            { "Observations", 4, 2, false }, { "Prolongements possibles", 4, 3, false },
            { "Nom et prénom", 5, 0, true }, { "** Garder les entêtes **", 5, 1, true } };
        // Incremented before use, so the numbers passed to case_eleve run from 1 to 22.
        int numero = 0;
        for (const auto &c : cases) {
            ++numero;
            QTest::addRow("box %d", numero)
                << numero << QString::fromUtf8(c.texte) << c.ligne << c.colonne << c.cochee;
        }
    }
    void cases_de_rubriques()
    {
        QFETCH(int, numero);
        QFETCH(QString, texte);
        QFETCH(int, ligne);
        QFETCH(int, colonne);
        QFETCH(bool, cochee);
        MiseEnPageSequenceEleve onglet;
        QCheckBox *c = case_eleve(onglet, numero);
        QCOMPARE(c->text(), texte);
        // The last two numbers are the spans: a box fills one cell only.
        QCOMPARE(place(c), (QList<int> { ligne, colonne, 1, 1 }));
        QCOMPARE(c->isChecked(), cochee);
        // No null check is needed: the place comparison above has already ended the test if the
        // parent has no grid layout.
        auto *grille = qobject_cast<QGridLayout *>(c->parentWidget()->layout());
        QCOMPARE(grille->spacing(), 1);
        QCOMPARE(grille->contentsMargins(), QMargins(6, 6, 6, 6));
    }

    // The six layout spin boxes: label, range, default, place; each change reaches the sheet.
    void reglages_de_mise_en_page_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("defaut");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<int>("colonne");
        // Ten spaces pad the labels, and they count in the comparison. Labels in column 0 have
        // them after the text, those in column 2 before it, and the two right-hand margin labels
        // on both sides. The + binds tighter than <<, so each padded label is streamed as one
        // value.
        const QString dix(10, QLatin1Char(' '));
        QTest::newRow("left") << QStringLiteral("spin_marge_gauche")
                              << "Largeur de la marge gauche (en millimètres) :"_t + dix << 4 << 20 << 10 << 0
                              << 1;
        QTest::newRow("right") << QStringLiteral("spin_marge_droite")
                               << dix + "Largeur de la marge droite (en millimètres) :"_t + dix << 4 << 20
                               << 10 << 0 << 3;
        QTest::newRow("top") << QStringLiteral("spin_marge_haute")
                             << "Hauteur de la marge haute (en millimètres) :"_t + dix << 4 << 20 << 10 << 1
                             << 1;
        QTest::newRow("bottom") << QStringLiteral("spin_marge_basse")
                                << dix + "Hauteur de la marge basse (en millimètres) :"_t + dix << 4 << 20
                                << 10 << 1 << 3;
        QTest::newRow("general font") << QStringLiteral("spin_police_generale")
                                      << "Taille de la police générale :"_t + dix << 6 << 14 << 8 << 2 << 1;
        QTest::newRow("secondary font")
            << QStringLiteral("spin_police_secondaire") << dix + "Taille de la police secondaire :"_t + dix
            << 1 << 3 << 1 << 2 << 3;
    }
    void reglages_de_mise_en_page()
    {
        QFETCH(QString, nom);
        QFETCH(QString, label);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, defaut);
        QFETCH(int, ligne);
        QFETCH(int, colonne);
        MiseEnPageSequenceEleve onglet;
        auto *s = onglet.findChild<QSpinBox *>(nom);
        // findChild returns null when no spin box has that object name, so this must come before
        // the first use of s.
        QVERIFY(s);
        QCOMPARE(s->minimum(), minimum);
        QCOMPARE(s->maximum(), maximum);
        QCOMPARE(s->value(), defaut);
        QCOMPARE(s->singleStep(), 1);
        QCOMPARE(s->minimumWidth(), 60);
        QCOMPARE(place(s), (QList<int> { ligne, colonne, 1, 1 }));
        // The label is in the cell just left of its spin box: column 0 for a spin box in column 1,
        // column 2 for one in column 3.
        QCOMPARE(label_en(s, ligne, colonne - 1), label);
        QCOMPARE(qobject_cast<QGridLayout *>(s->parentWidget()->layout())->spacing(), 0);

        // The value reaches the builder's parameters (or the options file, for the margins).
        const Html_fiche_eleve::Parametres avant = onglet.parametres_fiche();
        // The maximum differs from the default in every row, so this is a real change of value and
        // the spin box signals it.
        s->setValue(maximum);
        const Html_fiche_eleve::Parametres p = onglet.parametres_fiche();
        const QList<int> valeurs = { p.marge_gauche, p.marge_droite, p.marge_haute, p.marge_basse,
            p.police_normaux_caracteres, p.police_petits_caracteres };
        const QList<int> anciennes = { avant.marge_gauche, avant.marge_droite, avant.marge_haute,
            avant.marge_basse, avant.police_normaux_caracteres, avant.police_petits_caracteres };
        // Same order as the two lists above: four margins, then the two font sizes. None of these
        // defaults equals a maximum in the table (20, 14 or 3), so the count taken from this list
        // below is 0.
        QCOMPARE(anciennes, (QList<int> { 10, 10, 10, 10, 8, 1 }));
        // Exactly one parameter must have moved to the maximum. For the top margin, the values
        // become 10, 10, 20, 10, 8, 1, and 20 is counted once against zero times before. A spin
        // box that reached no parameter would give 0.
        QCOMPARE(valeurs.count(maximum) - anciennes.count(maximum), 1);
    }

    // The groups, the buttons and the console.
    void cadre_et_boutons()
    {
        MiseEnPageSequenceEleve onglet;
        // The empty name matches any group, and the direct-children option leaves out group boxes
        // nested inside another one.
        QList<QGroupBox *> groupes = onglet.findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(groupes.size(), 5);
        auto *grille = qobject_cast<QGridLayout *>(onglet.layout());
        QVERIFY(grille);
        QCOMPARE(grille->spacing(), 4);
        for (QGroupBox *g : groupes)
            QCOMPARE(g->title(), QString());
        for (int i = 0; i < 5; ++i)
            QVERIFY(qobject_cast<QGroupBox *>(grille->itemAtPosition(i, 0)->widget()));

        const struct
        {
            QPushButton *bouton;
            QString texte;
            int largeur;
            bool actif;
            // This field holds the expected position; in the loop, place(b.bouton) still calls the
            // free function, since the field is only reached through b.
            QList<int> place;
        } boutons[] = {
            { enfant<QPushButton>(onglet, QStringLiteral("bout_reglages_par_defaut")),
                "Revenir aux réglages par défaut (arts plastiques)"_t, 360, true, { 5, 2, 3, 4 } },
            { enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve")), "Créer la fiche élève"_t,
                250, false, { 0, 0, 1, 1 } },
            { enfant<QPushButton>(onglet, QStringLiteral("bout_ouvrir_seq_prof")),
                "Ouvrir une séquence prof"_t, 250, true, { 0, 1, 1, 1 } },
        };
        for (const auto &b : boutons) {
            QCOMPARE(sans_lettre(b.bouton->text()), b.texte);
            // Equal minimum and maximum widths mean that the button keeps a fixed width whatever
            // the size of the tab.
            QCOMPARE(b.bouton->minimumWidth(), b.largeur);
            QCOMPARE(b.bouton->maximumWidth(), b.largeur);
            QCOMPARE(b.bouton->isEnabled(), b.actif);
            QCOMPARE(place(b.bouton), b.place);
            // A disabled button says why.
            if (!b.actif)
                QVERIFY(!b.bouton->toolTip().isEmpty());
        }
        QCOMPARE(
            enfant<QPushButton>(onglet, QStringLiteral("bout_reglages_par_defaut"))->minimumHeight(), 26);
        QCOMPARE(
            enfant<QPushButton>(onglet, QStringLiteral("bout_reglages_par_defaut"))->maximumHeight(), 26);
        QCOMPARE(
            qobject_cast<QGridLayout *>(enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))
                                            ->parentWidget()
                                            ->layout())
                ->spacing(),
            0);

        // The tab's spare height, a few lines at least.
        QCOMPARE(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->minimumHeight(), 64);
        // QWIDGETSIZE_MAX is Qt's value for a widget without a height limit, so the console may
        // grow to take the spare height.
        QCOMPARE(
            enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->maximumHeight(), QWIDGETSIZE_MAX);
        QVERIFY(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->isReadOnly());
        // QFont::family() returns the family that was asked for, not the one the system found, so
        // this holds on a machine without that font.
        QCOMPARE(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->font().family(),
            QStringLiteral("Liberation Sans"));
        QVERIFY(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->font().fixedPitch());
#ifdef Q_OS_MACOS
        // Both sizes come to 12 pixels: 12 points at the 72 dpi of macOS, 9 points at the usual 96
        // dpi elsewhere.
        QCOMPARE(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->font().pointSize(), 12);
#else
        QCOMPARE(enfant<QTextEdit>(onglet, QStringLiteral("texte_console"))->font().pointSize(), 9);
#endif
    }

    // The placeholder rows before a load, the rows of the loaded artworks after it.
    void lignes_de_vignettes()
    {
        MiseEnPageSequenceEleve onglet;
        QVERIFY(enfant<QScrollArea>(onglet, QStringLiteral("zone_vignettes"))->widgetResizable());
        QCOMPARE(enfant<QScrollArea>(onglet, QStringLiteral("zone_vignettes"))->minimumHeight(), 72);
        QCOMPARE(enfant<QScrollArea>(onglet, QStringLiteral("zone_vignettes"))->maximumHeight(), 140);
        // Null is the expected result here: there are three placeholder rows and no fourth.
        QVERIFY(!onglet.findChild<QSpinBox *>(QStringLiteral("spin_vignette_attente_4")));
        for (int n = 1; n <= 3; ++n) {
            QSpinBox *s = spin_attente(onglet, n);
            // Placeholder n is at grid row n, whereas a loaded row n is at row n - 1, as checked
            // further down.
            QCOMPARE(place(s), (QList<int> { n, 1, 1, 1 }));
            QCOMPARE(label_en(s, n, 0), texte_vignette(n));
            QCOMPARE((QList<int> { s->minimum(), s->maximum(), s->value(), s->minimumWidth() }),
                (QList<int> { 50, 500, 190, 150 }));
        }
        QCOMPARE(
            enfant<QScrollArea>(onglet, QStringLiteral("zone_vignettes"))->widget()->layout()->spacing(), 0);

        const QString chemin = env->maison() + QStringLiteral("/sequence.tvsq");
        // Two images are saved, which is why two thumbnail rows are expected after the load.
        QVERIFY(ecrire_sequence(
            enregistrement_eleve({ jpeg_de_test(400, 300, 1), jpeg_de_test(40, 30, 2) }), chemin));
        Dialogues::Scenario scenario;
        charger(onglet, chemin, scenario);
        // The same button is disabled on a new tab; loading the sequence enables it.
        QVERIFY(enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        // The placeholder spin boxes are connected to nothing: no thumbnail list comes of them.
        for (int n = 1; n <= 3; ++n)
            spin_attente(onglet, n)->setValue(300);
        // 300 is inside the placeholders' range of 50 to 500 and differs from their 190, so each
        // call above really changes a value. Setting 190 again would signal nothing and prove
        // nothing.
        QVERIFY(!onglet.vignettes_calculees());
        const QList<QSpinBox *> rangs = spins_visibles(onglet);
        // One spin box per loaded image; the three placeholders must no longer be counted as
        // visible.
        QCOMPARE(rangs.size(), 2);
        for (int n = 1; n <= 2; ++n) {
            QSpinBox *s = spin_vignette(onglet, n);
            QVERIFY(rangs.contains(s));
            QCOMPARE(place(s), (QList<int> { n - 1, 1, 1, 1 }));
            // The hidden placeholder rows still sit at rows 1 to 3: the new label is found by itself.
            QCOMPARE(place(etiquette_de(onglet, s)), (QList<int> { n - 1, 0, 1, 1 }));
            // label_en() would not do here: loaded row 2 shares grid row 1 with the hidden
            // placeholder 1, and a lookup by cell could return either label.
            QCOMPARE(etiquette_de(onglet, s)->text(), texte_vignette(n));
            // The loaded rows go up to 700, not 500, and still start at 190: the 300 given to the
            // placeholders has not reached them.
            QCOMPARE((QList<int> { s->minimum(), s->maximum(), s->value(), s->minimumWidth() }),
                (QList<int> { 50, 700, 190, 150 }));
        }
        // isHidden() tells whether the label itself was hidden, even if the tab is not on screen;
        // isVisible() would be false for every child of a tab not shown.
        for (int n = 1; n <= 3; ++n)
            QVERIFY(etiquette_de(onglet, spin_attente(onglet, n))->isHidden());
    }
};

// The macro supplies main() and the application object that widgets need. The .moc include must
// stay after the class, because Q_OBJECT is used in a .cpp file and the generated code needs the
// full class definition.
QTEST_MAIN(TestFicheEleveCadre)
#include "tst_fiche_eleve_cadre.moc"
