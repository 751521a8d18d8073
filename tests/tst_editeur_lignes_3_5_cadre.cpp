// The frame and the fields of the editor's pages 3 to 5 (teaching questions, vocabulary,
// questions put to the pupils): the tool row, the four boxes of a page and their grids, the
// look of each field, and the signals by which every field, added or loaded, rebuilds the
// page's final list.

#include "aide_lignes_3_5.h"

#include "moteur_tavo/referentiels/referentiels.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>

// Pins down how pages 3 to 5 are laid out and how their fields feed the final list, by looking
// widgets up by object name and comparing them with literal values. The first two tests read what
// the editor has built: its grids, boxes, styles and fonts. The last one changes a single field of
// a second row and reads the final list back. Each data method supplies the page, and where needed
// the field index, that its test fetches. Each test calls ouvrir() before it touches the editor,
// and those that need a row choose a class level and go to the page before adding or loading it.
class TestEditeurLignes35Cadre : public Test_Editeur
{
    Q_OBJECT

private:
private slots:
    // The tool row, the frame's grids and the list of each page: positions, spacings, the
    // arrows' width, look and tooltips, the list's background.
    void outils_et_disposition_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 3; page <= 5; ++page)
            QTest::addRow("page %d", page) << page;
    }
    void outils_et_disposition()
    {
        QFETCH(int, page);
        ouvrir();
        // The grids follow a numbered pattern such as grille_1_stack_4, but the buttons' names
        // come from noms_page() for each page.
        const Noms_Lignes noms = noms_page(page);
        auto *outils = widget<QGridLayout>(*editeur, QStringLiteral("grille_1_stack_%1").arg(page));
        QCOMPARE(outils->spacing(), 10);
        // The order of this array is the expected column order: add in column 0, remove in 1, up
        // in 2, down in 3.
        const char *boutons[] = { noms.ajout, noms.suppression, noms.monter, noms.descendre };
        for (int colonne = 0; colonne < 4; ++colonne)
            QCOMPARE(outils->itemAtPosition(0, colonne)->widget(),
                widget<QPushButton>(*editeur, QString::fromUtf8(boutons[colonne])));
        // Add and remove draw their icon on a label at the left edge. (The icons themselves
        // are resources that the test tree does not hold.)
        for (const char *nom : { noms.ajout, noms.suppression }) {
            auto *b = widget<QPushButton>(*editeur, QString::fromUtf8(nom));
            // inherits() takes the class name as text, so the test needs no declaration of the
            // button's class, but renaming that class breaks this check.
            QVERIFY(b->inherits("PushButtonIconeGauche"));
            QVERIFY(b->findChild<QLabel *>());
        }
        // The sheet is compared character by character, so even a changed space fails. The pressed
        // state swaps the two gradient colours and takes the padding from 3px to 2px.
        const QString style_fleches = QStringLiteral(
            "QPushButton {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, "
            "stop: 1 #6190F2);border-style: solid;border-width: 2px;border-radius: 8px;border-color: #9BB7F0;"
            "padding: 3px}QPushButton:pressed {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
            "stop: 0 #6190F2, stop: 1 #fdfbf7);border-style: solid;border-width: 2px;border-radius: 8px;"
            "border-color: #9BB7F0;padding: 2px}QPushButton:focus {border-color: #1c45b0; outline: none}");
        for (const auto &[nom, bulle] : { std::pair { noms.monter, "Déplacer vers le haut la ligne" },
                 std::pair { noms.descendre, "Déplacer vers le bas la ligne" } }) {
            auto *b = widget<QPushButton>(*editeur, QString::fromUtf8(nom));
            QCOMPARE(b->toolTip(), QString::fromUtf8(bulle));
            QCOMPARE(b->maximumWidth(), 50);
            QCOMPARE(b->styleSheet(), style_fleches);
        }
        auto *navigation = widget<QGridLayout>(*editeur, QStringLiteral("grille_4_stack_%1").arg(page));
        QCOMPARE(navigation->spacing(), 10);
        QCOMPARE(navigation->itemAtPosition(0, 0)->widget()->objectName(), "bout_page_precedente"_t);
        QCOMPARE(navigation->itemAtPosition(0, 1)->widget()->objectName(), "bout_page_suivante"_t);

        // Four untitled boxes, one above the other: tools, headings, list, navigation.
        QListWidget *liste = liste_de(*editeur, page);
        auto *w_page = widget<QWidget>(*editeur, QStringLiteral("w_menu_stack_%1").arg(page));
        auto *grille = qobject_cast<QGridLayout *>(w_page->layout());
        QVERIFY(grille);
        QCOMPARE(grille->spacing(), 4);
        QCOMPARE(grille->count(), 4);
        // Listed from top to bottom, since the index is also the row in the page's grid. The list
        // has no numbered grid: its layout is reached through the widget that holds it.
        QLayout *contenus[]
            = { outils, widget<QGridLayout>(*editeur, QStringLiteral("grille_2_stack_%1").arg(page)),
                  liste->parentWidget()->layout(), navigation };
        for (int rang = 0; rang < 4; ++rang) {
            auto *boite = qobject_cast<QGroupBox *>(grille->itemAtPosition(rang, 0)->widget());
            // A failed QVERIFY leaves the test at once, so the lines below never use a null box.
            QVERIFY(boite);
            QVERIFY(boite->title().isEmpty());
            QCOMPARE(boite->layout(), contenus[rang]);
        }
        QVERIFY(qobject_cast<QVBoxLayout *>(contenus[2]));
        // The expected colour is taken from the list's own palette, so this check holds under a
        // light or a dark theme.
        QCOMPARE(liste->styleSheet(),
            QStringLiteral("QListWidget{background: %1;}")
                .arg(liste->palette().color(QPalette::Window).name()));
        // The check above computes its expected text, while this one fixes the written form: a
        // hash sign and six lowercase hexadecimal digits, with no alpha part.
        QVERIFY(QRegularExpression(QStringLiteral("^QListWidget\\{background: #[0-9a-f]{6};\\}$"))
                    .match(liste->styleSheet())
                    .hasMatch());
        QCOMPARE(liste->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // The look of each field of a row: the form's font on the text fields, the gradient style
    // with padding 2px on the combos.
    void apparence_des_champs_data()
    {
        QTest::addColumn<int>("page");
        // The index of the field within its row, as champs_de() returns them. The third field of
        // page 5, a number, has no row here.
        QTest::addColumn<int>("champ");
        QTest::newRow("page 3, entrée principale") << 3 << 0;
        QTest::newRow("page 3, entrée secondaire") << 3 << 1;
        QTest::newRow("page 4, mot") << 4 << 0;
        QTest::newRow("page 4, définition") << 4 << 1;
        QTest::newRow("page 5, question") << 5 << 0;
        QTest::newRow("page 5, lieu") << 5 << 1;
    }
    void apparence_des_champs()
    {
        QFETCH(int, page);
        QFETCH(int, champ);
        ouvrir();
        widget<QRadioButton>(*editeur, QStringLiteral("caseClasse3"))->click();
        aller_page(*editeur, page);
        executer(*editeur, page, QStringLiteral("+"));
        QWidget *w = champs_de(*editeur, page, 0).at(champ);
        // The widget's type decides what is checked: the style sheet for a combo, the font for
        // anything else.
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            QCOMPARE(combo->styleSheet(),
                QStringLiteral(
                    "* {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, "
                    "stop: 1 #6190F2);border-style: solid;border-width: 2px;border-radius: 8px;"
                    "border-color: #9BB7F0;padding: 2px} QComboBox:focus, QPushButton:focus "
                    "{border-color: #1c45b0; outline: none}"));
        } else {
            // QFont::family() gives the family that was asked for, not the one found on the
            // machine, so the test does not need this font installed.
            QCOMPARE(w->font().family(), "Liberation Sans"_t);
            QVERIFY(w->font().fixedPitch());
#ifdef Q_OS_MACOS
            // At the usual 72 dots per inch on macOS and 96 elsewhere, 12 and 9 points both come
            // to 12 pixels.
            QCOMPARE(w->font().pointSize(), 12);
#else
            QCOMPARE(w->font().pointSize(), 9);
#endif
        }
    }

    // Every field of a row rebuilds the final list when it changes, in a row added by the user
    // as in a row made by loading.
    void signaux_des_champs_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("champ");
        QTest::addColumn<bool>("charge");
        QTest::addColumn<QString>("attendu");
        const QStringList &p = Referentiels::liste_quest_dens_entree_princ_5e4e3e();
        const QStringList &s = Referentiels::liste_quest_dens_entree_second_5e4e3e();
        // Seven fields, each in an added and in a loaded row, make fourteen test rows.
        for (const bool charge : { false, true }) {
            const char *origine = charge ? "chargée" : "ajoutée";
            // Entry 1 of the reference list is expected because the test moves the combo to index
            // 1. The two must change together.
            QTest::addRow("page 3, entrée principale, %s", origine) << 3 << 0 << charge << p.at(1);
            QTest::addRow("page 3, entrée secondaire, %s", origine) << 3 << 1 << charge << s.at(1);
            QTest::addRow("page 4, mot, %s", origine) << 4 << 0 << charge << "X"_t;
            QTest::addRow("page 4, définition, %s", origine) << 4 << 1 << charge << "X"_t;
            QTest::addRow("page 5, question, %s", origine) << 5 << 0 << charge << "X"_t;
            QTest::addRow("page 5, lieu, %s", origine) << 5 << 1 << charge << autre_part;
            QTest::addRow("page 5, nombre de lignes, %s", origine) << 5 << 2 << charge << "7"_t;
        }
    }
    void signaux_des_champs()
    {
        QFETCH(int, page);
        QFETCH(int, champ);
        QFETCH(bool, charge);
        QFETCH(QString, attendu);
        ouvrir();
        widget<QRadioButton>(*editeur, QStringLiteral("caseClasse5"))->click();
        aller_page(*editeur, page);
        if (charge) {
            const QStringList &p = Referentiels::liste_quest_dens_entree_princ_5e4e3e();
            const QStringList &s = Referentiels::liste_quest_dens_entree_second_5e4e3e();
            // Two equal rows are loaded, with values that differ from those set later: for
            // example, the number of lines starts at 1 and is changed to 7.
            if (page == 3)
                page_3(*editeur)->chargement_gestion_question_denseignement(
                    Codec_Sequence::questions_enseignement(
                        QVariantList { paire(p.at(0), s.at(0)), paire(p.at(0), s.at(0)) }));
            else if (page == 4)
                page_4(*editeur)->chargement_gestion_mot_vocab(Codec_Sequence::mots_vocabulaire(
                    QVariantList { paire("m"_t, "d"_t), paire("m"_t, "d"_t) }));
            else
                page_5(*editeur)->chargement_gestion_question_eleves(Codec_Sequence::questions_eleves(
                    QVariantList { question("q"_t, en_dessous, "1"_t), question("q"_t, en_dessous, "1"_t) }));
            // Loading leaves the final list without a value. If one exists after the field
            // changes, that change built it.
            QVERIFY(!finale_de(*editeur, page).has_value());
        } else {
            executer(*editeur, page, QStringLiteral("+"));
            executer(*editeur, page, QStringLiteral("+"));
            // Adding rebuilds by itself: the field's value is not in the final list yet.
            const QString avant = finale_de(*editeur, page)->at(1).toList().at(champ).toString();
            // Without this check, a row that already held the expected value would pass even if
            // the field's signal were not connected. Text fields are searched for the typed
            // letter, the others compared whole.
            QVERIFY2(qobject_cast<QTextEdit *>(champs_de(*editeur, page, 1).at(champ))
                    ? !avant.contains(attendu)
                    : avant != attendu,
                qPrintable(avant));
        }
        // The second row is used, so a rebuild that only covered the first would be noticed.
        QWidget *w = champs_de(*editeur, page, 1).at(champ);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setCurrentIndex(1);
        else if (auto *texte = qobject_cast<QTextEdit *>(w))
            QTest::keyClicks(texte, QStringLiteral("X"), Qt::NoModifier);
        else
            qobject_cast<QSpinBox *>(w)->setValue(7);
        QVERIFY(finale_de(*editeur, page).has_value());
        const QVariantList finale = slot_de(*editeur, page);
        QCOMPARE(finale.size(), 2);
        // The same index serves for the widget in the row and for the value in the final list, so
        // both must keep the same order. For page 5, index 2 is the number of lines in both.
        const QString lu = finale.at(1).toList().at(champ).toString();
        if (qobject_cast<QTextEdit *>(w))
            QVERIFY2(lu.contains(attendu), qPrintable(lu));
        else
            QCOMPARE(lu, attendu);
    }
};

// The class has Q_OBJECT and is defined in this source file, so the .moc include that follows is
// needed for its slots to be found and run.
QTEST_MAIN(TestEditeurLignes35Cadre)
#include "tst_editeur_lignes_3_5_cadre.moc"
