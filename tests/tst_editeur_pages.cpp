// Pages 1, 2, 8, 9 and 10 of the editor, driven through their widgets: class level, fields,
// main entry, fields of practice, layout settings and names, working modes.

#include "aide_editeur.h"

#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/page_mise_en_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

using Enregistrement::identiques;

namespace {

// Four radio buttons for the main entry, then six boxes for the fields of practice. The two
// visibility helpers below walk this same list, so a name added here is checked both hidden and
// shown.
const QStringList choix_page_2 = { QStringLiteral("caseEntr_1_Prog"), QStringLiteral("caseEntr_2_Prog"),
    QStringLiteral("caseEntr_3_Prog"), QStringLiteral("caseEntr_4_Prog"), QStringLiteral("case_prat_plast_1"),
    QStringLiteral("case_prat_plast_2"), QStringLiteral("case_prat_plast_3"),
    QStringLiteral("case_prat_plast_4"), QStringLiteral("case_prat_plast_5"),
    QStringLiteral("case_prat_plast_6") };

// The value of slot 12 when no field of practice is checked: one zero per box. They are made as
// qint64 because a QVariant keeps the number's type, and an int would give a different one.
QVariantList six_zeros()
{
    QVariantList zeros;
    for (int i = 0; i < 6; ++i)
        zeros << qint64(0);
    return zeros;
}

} // namespace

// Each test opens the editor, acts on its widgets as a user would, then reads the outcome in the
// record through cas(), in the journal, in the settings file or in the widgets themselves. The
// record is a list whose slots have fixed positions, and the numbers passed to cas() are those
// positions.
class TestEditeurPages : public Test_Editeur
{
    Q_OBJECT

private:
    // Shows page `page` through the menu, so that its widgets can be clicked.
    void aller_page(int page)
    {
        // Pages count from 1 and the menu's entries from 0, so page 9 is entry 8.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(page - 1);
    }
    // The record is asked for again at each call, so the value is that of the moment and nothing
    // has to be refreshed after a click.
    QVariant cas(int i) const { return Enregistrement::element(editeur->enregistrement_pour_fiche(), i); }
    bool choix_page_2_visibles() const
    {
        // isHidden() is used rather than isVisible() because the tests call this while page 1 is
        // shown: a widget on a page that is not displayed is never visible, even when it has not
        // been hidden itself.
        for (const QString &nom : choix_page_2) {
            if (widget<QWidget>(*editeur, nom)->isHidden())
                return false;
        }
        return true;
    }
    // Not the opposite of the method above: with some choices hidden and others not, both return
    // false. Each test therefore proves that the ten choices change together.
    bool choix_page_2_caches() const
    {
        for (const QString &nom : choix_page_2) {
            if (!widget<QWidget>(*editeur, nom)->isHidden())
                return false;
        }
        return true;
    }

private slots:
    void niveau_de_classe_data()
    {
        QTest::addColumn<QStringList>("boutons");
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("5ème") << QStringList { "caseClasse5"_t } << "5"_t
                              << QStringList { "Niveau de classe : 5"_t };
        // Two clicks in a row: the record keeps only the last level, 4, while the journal keeps
        // one line for each click, in order.
        QTest::newRow("6ème puis 4ème") << QStringList { "caseClasse6"_t, "caseClasse4"_t } << "4"_t
                                        << QStringList { "Niveau de classe : 6"_t, "Niveau de classe : 4"_t };
        QTest::newRow("3ème") << QStringList { "caseClasse3"_t } << "3"_t
                              << QStringList { "Niveau de classe : 3"_t };
    }
    void niveau_de_classe()
    {
        QFETCH(QStringList, boutons);
        QFETCH(QString, niveau);
        QFETCH(QStringList, journal);
        ouvrir();
        // Until a level is chosen, the choices of page 2 are hidden and slot 0 holds a zero. After
        // a click, the slot holds text such as "5".
        QVERIFY(choix_page_2_caches());
        QVERIFY(Enregistrement::est_zero(cas(0)));
        QLineEdit *duree = widget<QLineEdit>(*editeur, QStringLiteral("ligne_duree"));
        for (const QString &bouton : boutons) {
            // The duration is typed again before each click because the end of the loop clears it.
            // Each level is thus tried against a field that is already filled.
            duree->setText(QStringLiteral("4 séances"));
            cliquer(*editeur, bouton);
            // The duration typed stays whatever the level chosen.
            QCOMPARE(duree->text(), QStringLiteral("4 séances"));
            QVERIFY(identiques(cas(1), QStringLiteral("4 séances")));
            // Leaves the field empty for the next turn, and for the keys typed after the loop,
            // which would otherwise be added to "4 séances".
            duree->clear();
        }
        QVERIFY(identiques(cas(0), niveau));
        QVERIFY(choix_page_2_visibles());
        // The fetched variable journal hides the inherited method of the same name, so this-> is
        // required here.
        QStringList lignes = lignes_journal(this->journal());
        // Empty lines are dropped, so the comparison covers the messages and their order but not
        // the spacing of the journal.
        lignes.removeAll(QString());
        QCOMPARE(lignes, journal);

        // A duration typed after the choice stays, and enters the record with the level.
        QTest::keyClicks(duree, QStringLiteral("3 h"));
        QVERIFY(identiques(cas(0), niveau));
        QVERIFY(identiques(cas(1), QStringLiteral("3 h")));
    }

    void niveau_lu_avec_accelerateur()
    {
        ouvrir();
        QRadioButton *bouton = widget<QRadioButton>(*editeur, QStringLiteral("caseClasse3"));
        // In a Qt label, an ampersand marks the keyboard shortcut and is still part of what text()
        // returns. The level must come out as "3" even though the label now begins with "&".
        bouton->setText(QStringLiteral("&3ème"));
        cliquer(*editeur, QStringLiteral("caseClasse3"));
        QVERIFY(identiques(cas(0), QStringLiteral("3")));
    }

    void premier_enregistrement_courant()
    {
        ouvrir();
        // The record is already well formed before anything is typed, so a caller may ask for it
        // at any moment after opening.
        QVERIFY(Enregistrement::est_enregistrement(editeur->enregistrement_pour_fiche()));
        QVERIFY(identiques(cas(2), QString()));
        // One field is enough to tell a filled slot from the starting values: only slot 2 changes,
        // and the slots below show what an untouched form gives.
        QTest::keyClicks(widget<QLineEdit>(*editeur, QStringLiteral("ligne_sequence")), QStringLiteral("2"));
        QVERIFY(Enregistrement::est_enregistrement(editeur->enregistrement_pour_fiche()));
        QVERIFY(Enregistrement::est_zero(cas(0)));
        QVERIFY(identiques(cas(2), QStringLiteral("2")));
        // The main entry is never empty: its first choice is in the record even though page 2 was
        // not opened and no level was chosen.
        QVERIFY(identiques(cas(9), QStringLiteral("Cours d'Arts Plastiques")));
        QVERIFY(identiques(cas(10), QString()));
        QVERIFY(identiques(cas(11), QString()));
        QVERIFY(identiques(cas(12), six_zeros()));
        // Slots 13 to 17 hold lists, so their empty value is an empty list and not an empty text.
        for (int i = 13; i <= 17; ++i)
            QVERIFY(identiques(cas(i), QVariantList()));
        QVERIFY(identiques(cas(18), QString()));
    }

    void saisie_des_champs_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("nom");
        // The slot of the record that the field fills. Slots 9 and 12 to 17 are absent from these
        // rows because they do not hold typed text.
        QTest::addColumn<int>("rang");
        QTest::newRow("durée") << 1 << "ligne_duree"_t << 1;
        QTest::newRow("séquence") << 1 << "ligne_sequence"_t << 2;
        QTest::newRow("progression") << 1 << "ligne_progression"_t << 3;
        QTest::newRow("incitation") << 1 << "ligne_incitation"_t << 4;
        QTest::newRow("demande") << 1 << "texte_demande"_t << 5;
        QTest::newRow("notions") << 1 << "texte_notions_abordees"_t << 6;
        QTest::newRow("consignes") << 1 << "texte_consignes"_t << 7;
        QTest::newRow("contraintes") << 1 << "texte_contraintes"_t << 8;
        QTest::newRow("questionnement") << 2 << "texte_questionnement"_t << 10;
        QTest::newRow("que vont apprendre") << 2 << "texte_que_vont_app_eleves"_t << 11;
        QTest::newRow("observations") << 8 << "texte_observations"_t << 18;
        QTest::newRow("prolongements") << 8 << "texte_prolong_possibles"_t << 19;
    }
    void saisie_des_champs()
    {
        QFETCH(int, page);
        QFETCH(QString, nom);
        QFETCH(int, rang);
        ouvrir();
        aller_page(page);
        QWidget *champ = widget<QWidget>(*editeur, nom);
        // Quotation marks, tags, an ampersand and accents must come back exactly as typed: the
        // field may neither read the tags as formatting nor escape them.
        const QString saisie = QStringLiteral("« Le <b>cadre</b> » & l'œil");
        QString attendu = saisie;
        // A text field gives its plain text, line breaks included.
        if (qobject_cast<QTextEdit *>(champ))
            attendu += QStringLiteral("\n2e ligne");
        // The line break is added only for the multi-line fields, since a QLineEdit holds a single
        // line.
        taper(champ, attendu);
        QVERIFY2(identiques(cas(rang), attendu), qPrintable(Enregistrement::en_texte(cas(rang))));
        // Every other single-value slot is still empty.
        for (int i = 1; i <= 19; ++i) {
            // Slot 9 has its default entry and slots 12 to 17 hold lists, so they are left out.
            // With rank 5, for example, slots 1 to 4, 6 to 8, 10, 11, 18 and 19 must be empty,
            // which shows that the text went to one place only.
            if (i != rang && i != 9 && (i < 12 || i > 17))
                QVERIFY2(identiques(cas(i), QString()), qPrintable(QString::number(i)));
        }
    }

    void entree_principale()
    {
        ouvrir();
        // A level has to be chosen first, because the choices of page 2 stay hidden until then.
        cliquer(*editeur, QStringLiteral("caseClasse6"));
        aller_page(2);
        QVERIFY(widget<QRadioButton>(*editeur, QStringLiteral("caseEntr_1_Prog"))->isChecked());
        // The label is broken over two lines, but the record holds the same words with a space in
        // place of the break.
        QCOMPARE(widget<QRadioButton>(*editeur, QStringLiteral("caseEntr_1_Prog"))->text(),
            QStringLiteral("Cours d'Arts\nPlastiques"));
        cliquer(*editeur, QStringLiteral("caseEntr_3_Prog"));
        QVERIFY(identiques(cas(9), QStringLiteral("EPI")));
        cliquer(*editeur, QStringLiteral("caseEntr_1_Prog"));
        QVERIFY(identiques(cas(9), QStringLiteral("Cours d'Arts Plastiques")));
        cliquer(*editeur, QStringLiteral("caseEntr_4_Prog"));
        QVERIFY(identiques(cas(9), QStringLiteral("PEAC")));
        // Each click writes two lines, one for the button that loses the mark and one for the
        // button that gains it. Going from the first choice to the third gives "Cours d'Arts
        // Plastiques" then "EPI", so three clicks make six lines.
        QStringList lignes = lignes_journal(journal()).filter(QStringLiteral("Entrée principale"));
        QCOMPARE(lignes,
            QStringList({ "Entrée principale du programme : Cours d'Arts Plastiques"_t,
                "Entrée principale du programme : EPI"_t, "Entrée principale du programme : EPI"_t,
                "Entrée principale du programme : Cours d'Arts Plastiques"_t,
                "Entrée principale du programme : Cours d'Arts Plastiques"_t,
                "Entrée principale du programme : PEAC"_t }));
    }

    void champs_des_pratiques()
    {
        ouvrir();
        cliquer(*editeur, QStringLiteral("caseClasse5"));
        aller_page(2);
        // The fifth box is clicked before the first to show that a value's place depends on its
        // box and not on the order of the clicks: they land in entries 4 and 0.
        cliquer(*editeur, QStringLiteral("case_prat_plast_5"));
        cliquer(*editeur, QStringLiteral("case_prat_plast_1"));
        QVariantList attendu = six_zeros();
        attendu[0] = QStringLiteral("[x] Pratiques bidimensionnelles");
        attendu[4] = QStringLiteral("[x] Pratiques mixtes");
        QVERIFY2(identiques(cas(12), attendu), qPrintable(Enregistrement::en_texte(cas(12))));
        cliquer(*editeur, QStringLiteral("case_prat_plast_5"));
        // Unchecking puts the zero back in its place. The entry is not removed, so the list keeps
        // its six positions.
        attendu[4] = qint64(0);
        QVERIFY(identiques(cas(12), attendu));

        // The label read back with Qt's accelerator is accepted; another form changes nothing.
        QCheckBox *boite_6 = widget<QCheckBox>(*editeur, QStringLiteral("case_prat_plast_6"));
        boite_6->setText(QStringLiteral("Pratiques au choix\nde l'&élève"));
        cliquer(*editeur, QStringLiteral("case_prat_plast_6"));
        attendu[5] = QStringLiteral("[x] Pratiques au choix de l'élève");
        QVERIFY(identiques(cas(12), attendu));
        QCheckBox *boite_3 = widget<QCheckBox>(*editeur, QStringLiteral("case_prat_plast_3"));
        // With a label that matches none of the known ones, the box can still be checked but its
        // entry stays at zero.
        boite_3->setText(QStringLiteral("Autre chose"));
        cliquer(*editeur, QStringLiteral("case_prat_plast_3"));
        // Shows that the click did reach the box. Otherwise an unchanged record would prove
        // nothing.
        QVERIFY(boite_3->isChecked());
        QVERIFY(identiques(cas(12), attendu));
    }

    void valeurs_des_champs_de_pratique_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("accelerateur");
        QTest::addColumn<QString>("valeur");
        // For each box: the label shown, the same label with an ampersand inserted, and the
        // recorded value. The value is the label with its line breaks turned into spaces and "[x]
        // " in front.
        const QString lignes[6][3] = {
            { "Pratiques\nbidimensionnelles"_t, "Pratiques\n&bidimensionnelles"_t,
                "[x] Pratiques bidimensionnelles"_t },
            { "Pratiques\ntridimensionnelles"_t, "Pratiques\n&tridimensionnelles"_t,
                "[x] Pratiques tridimensionnelles"_t },
            { "Pratiques artistiques\nde l'image fixe et\nanimée"_t,
                "Pratiques &artistiques\nde l'image fixe et\nanimée"_t,
                "[x] Pratiques artistiques de l'image fixe et animée"_t },
            { "Pratiques de la création\nartistique numérique"_t,
                "Pratiques de &la création\nartistique numérique"_t,
                "[x] Pratiques de la création artistique numérique"_t },
            { "Pratiques mixtes"_t, "P&ratiques mixtes"_t, "[x] Pratiques mixtes"_t },
            { "Pratiques au choix\nde l'élève"_t, "Pratiques au choix\nde l'&élève"_t,
                "[x] Pratiques au choix de l'élève"_t },
        };
        // The row's number counts from 1 like the boxes' names, while the table counts from 0.
        for (int i = 0; i < 6; ++i)
            QTest::addRow("%d", i + 1) << i + 1 << lignes[i][0] << lignes[i][1] << lignes[i][2];
    }
    // Each box shows its text; checked, it puts its value in its own entry, read back with or
    // without Qt's accelerator.
    void valeurs_des_champs_de_pratique()
    {
        QFETCH(int, n);
        QFETCH(QString, texte);
        QFETCH(QString, accelerateur);
        QFETCH(QString, valeur);
        ouvrir();
        cliquer(*editeur, QStringLiteral("caseClasse6"));
        aller_page(2);
        const QString nom = QStringLiteral("case_prat_plast_%1").arg(n);
        QCheckBox *boite = widget<QCheckBox>(*editeur, nom);
        QCOMPARE(boite->text(), texte);
        QVariantList attendu = six_zeros();
        // Box n fills entry n - 1 and leaves the other five at zero: box 4 gives three zeros, its
        // value, then two zeros.
        attendu[n - 1] = valeur;
        cliquer(*editeur, nom);
        QVERIFY2(identiques(cas(12), attendu), qPrintable(Enregistrement::en_texte(cas(12))));
        // The box is unchecked before its label changes, so that the next click checks it again
        // and makes the editor read the new label.
        cliquer(*editeur, nom);
        QVERIFY(identiques(cas(12), six_zeros()));
        boite->setText(accelerateur);
        cliquer(*editeur, nom);
        QVERIFY(identiques(cas(12), attendu));
    }

    void etiquettes_des_pages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("etiquettes");
        QTest::newRow("1") << 1
                           << QStringList { "Niveau de classe :"_t, "Durée :"_t, "Séquence n° :"_t,
                                  "Titre progression :"_t, "Incitation :"_t, "Demande :"_t,
                                  "Notions abordées :"_t, "Consignes :"_t, "Contraintes :"_t };
        QTest::newRow("2") << 2
                           << QStringList { "Questionnement :"_t, "Que vont apprendre\nles élèves :"_t,
                                  "Entrée principale\ndu programme :"_t,
                                  "Champ des pratiques\nplastiques :"_t };
        QTest::newRow("8") << 8 << QStringList { "Observations :"_t, "Prolongements\npossibles :"_t };
        QTest::newRow("9") << 9
                           << QStringList { "Taille de la police générale :"_t,
                                  "Taille de la police secondaire :"_t,
                                  "Reférence plastique (largeur des vignettes en pixels) : "_t,
                                  "Nom du professeur ayant crée la séquence : "_t, "Nom du collège : "_t };
        // Page 10 must have no label outside its buttons, hence the empty list.
        QTest::newRow("10") << 10 << QStringList();
    }
    void etiquettes_des_pages()
    {
        QFETCH(int, page);
        QFETCH(QStringList, etiquettes);
        ouvrir();
        QStringList trouvees;
        // findChildren() goes down through all levels, so labels inside boxes and scroll areas are
        // found too.
        for (const QLabel *etiquette : widget<QWidget>(*editeur, QStringLiteral("w_menu_stack_%1").arg(page))
                                           ->findChildren<QLabel *>()) {
            // The icon push buttons hold labels of their own.
            if (!qobject_cast<QAbstractButton *>(etiquette->parentWidget()))
                trouvees << etiquette->text();
        }
        // Both lists are sorted because the search order follows the widget tree and not the
        // screen. The texts and their number are checked, not their position.
        trouvees.sort();
        etiquettes.sort();
        QCOMPARE(trouvees, etiquettes);
    }

    void tailles_fixes_data()
    {
        QTest::addColumn<QString>("nom");
        // A zero in either size column means that this dimension is not checked for the widget.
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("largeur");
        QTest::newRow("demande") << "texte_demande"_t << 100 << 0;
        QTest::newRow("notions") << "texte_notions_abordees"_t << 42 << 0;
        QTest::newRow("consignes") << "texte_consignes"_t << 70 << 0;
        QTest::newRow("contraintes") << "texte_contraintes"_t << 70 << 0;
        QTest::newRow("questionnement") << "texte_questionnement"_t << 100 << 0;
        QTest::newRow("que vont apprendre") << "texte_que_vont_app_eleves"_t << 100 << 0;
        QTest::newRow("observations") << "texte_observations"_t << 100 << 0;
        QTest::newRow("prolongements") << "texte_prolong_possibles"_t << 100 << 0;
        QTest::newRow("police générale") << "spin_taille_police_generale"_t << 0 << 120;
        QTest::newRow("police secondaire") << "spin_taille_police_secondaire"_t << 0 << 120;
        QTest::newRow("vignettes") << "spin_ref_plast"_t << 0 << 120;
        QTest::newRow("professeur") << "ligne_nom_prof"_t << 0 << 350;
        QTest::newRow("collège") << "ligne_nom_college"_t << 0 << 350;
        QTest::newRow("créer") << "bout_creer_seq_prof"_t << 0 << 238;
        QTest::newRow("enregistrer") << "bout_sauv_donnees"_t << 0 << 130;
        QTest::newRow("ouvrir") << "bout_charger_donnees"_t << 0 << 92;
    }
    void tailles_fixes()
    {
        QFETCH(QString, nom);
        QFETCH(int, hauteur);
        QFETCH(int, largeur);
        ouvrir();
        QWidget *w = widget<QWidget>(*editeur, nom);
        if (hauteur) {
            // Equal minimum and maximum heights mean that the layout can neither stretch nor
            // shrink the field.
            QCOMPARE(w->minimumHeight(), hauteur);
            QCOMPARE(w->maximumHeight(), hauteur);
        }
        if (largeur) {
            QCOMPARE(w->minimumWidth(), largeur);
            QCOMPARE(w->maximumWidth(), largeur);
        }
    }

    void page_des_reglages()
    {
        ouvrir();
        QWidget *page = widget<QWidget>(*editeur, QStringLiteral("w_menu_stack_9"));
        QCOMPARE(page->layout()->spacing(), 94);
        // Exactly one scroll area is expected, which is why first() can stand for it in the checks
        // that follow.
        const QList<QScrollArea *> defilements = page->findChildren<QScrollArea *>();
        QCOMPARE(defilements.size(), 1);
        QCOMPARE(defilements.first()->minimumHeight(), 200);
        QCOMPARE(defilements.first()->maximumHeight(), 200);
        QVERIFY(defilements.first()->widgetResizable());
        // The thumbnail setting must sit inside the scrolled content, at whatever depth, and not
        // beside it.
        QVERIFY(defilements.first()->widget()->isAncestorOf(widget<QWidget>(*editeur, "spin_ref_plast"_t)));
        // The wide spacing of 94 belongs to page 9 alone among those checked here: the others keep
        // 4.
        for (int i : { 1, 2, 8, 10 })
            QCOMPARE(
                widget<QWidget>(*editeur, QStringLiteral("w_menu_stack_%1").arg(i))->layout()->spacing(), 4);
    }

    void reglages_de_mise_en_page_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("police générale") << "spin_taille_police_generale"_t << 8 << 6 << 14;
        QTest::newRow("police secondaire") << "spin_taille_police_secondaire"_t << 1 << 1 << 3;
        QTest::newRow("vignettes") << "spin_ref_plast"_t << 140 << 70 << 700;
    }
    void reglages_de_mise_en_page()
    {
        QFETCH(QString, nom);
        QFETCH(int, depart);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        ouvrir();
        QSpinBox *boite = widget<QSpinBox>(*editeur, nom);
        QCOMPARE(boite->value(), depart);
        QCOMPARE(boite->minimumWidth(), 120);
        const QString fichier
            = env->rep_tavo() + QStringLiteral("/data_reglages_nom_ens_et_college_tavo_.txt");
        // Opening the editor writes nothing. The text read at the end of the test was therefore
        // written after this point.
        QVERIFY(!QFileInfo::exists(fichier));
        // QSpinBox brings a value outside its range back to the nearest limit. For the general
        // font, 14 + 5 = 19 becomes 14, then 6 - 5 = 1 becomes 6. Going to the maximum first also
        // matters for the secondary font, whose starting value is already its minimum.
        boite->setValue(maximum + 5);
        QCOMPARE(boite->value(), maximum);
        boite->setValue(minimum - 5);
        QCOMPARE(boite->value(), minimum);
        const auto valeurs = widget<Page_Mise_En_Page>(*editeur, QStringLiteral("w_menu_stack_9"))
                                 ->changeValeursMiseEnPageSequence();
        // The tuple holds the general size, the secondary size and the thumbnail width, in that
        // order. The end of the widget's name tells which one to compare.
        const int lu = nom.endsWith(QStringLiteral("generale")) ? std::get<0>(valeurs)
            : nom.endsWith(QStringLiteral("secondaire"))        ? std::get<1>(valeurs)
                                                                : std::get<2>(valeurs);
        QCOMPARE(lu, minimum);
        // Untouched names: one blank each.
        QCOMPARE(contenu_texte(fichier), QStringLiteral(" \n "));
    }

    void noms_du_professeur_et_du_college()
    {
        ouvrir();
        aller_page(9);
        QLineEdit *prof = widget<QLineEdit>(*editeur, QStringLiteral("ligne_nom_prof"));
        QLineEdit *college = widget<QLineEdit>(*editeur, QStringLiteral("ligne_nom_college"));
        QCOMPARE(prof->text(), QStringLiteral(" "));
        QCOMPARE(prof->maximumWidth(), 350);
        const QString fichier
            = env->rep_tavo() + QStringLiteral("/data_reglages_nom_ens_et_college_tavo_.txt");
        // Both fields start with one blank, so they are emptied first, otherwise the typed names
        // would be added to it.
        prof->clear();
        college->clear();
        // Two empty names still leave the line break between them, so the file keeps its two-line
        // form: teacher first, college second.
        QCOMPARE(contenu_texte(fichier), QStringLiteral("\n"));
        taper(prof, QStringLiteral("Mme Dupré"));
        taper(college, QStringLiteral("Collège Jean Moulin"));
        // No button is pressed between the typing and this reading: the file follows the fields by
        // itself, and has no line break after the second name.
        QCOMPARE(contenu_texte(fichier), QStringLiteral("Mme Dupré\nCollège Jean Moulin"));
    }

    void modes_de_travail_data()
    {
        // The mode is the index of the entry in the combo. Entry 0 is only the invitation to
        // choose, and shows none of the three buttons.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("creer");
        QTest::addColumn<bool>("enregistrer");
        QTest::addColumn<bool>("ouvrir");
        QTest::newRow("0") << 0 << false << false << false;
        QTest::newRow("nouvelle") << 1 << true << true << false;
        QTest::newRow("simplifié") << 2 << true << false << true;
        QTest::newRow("édition") << 3 << true << true << true;
    }
    void modes_de_travail()
    {
        QFETCH(int, mode);
        QFETCH(bool, creer);
        QFETCH(bool, enregistrer);
        QFETCH(bool, ouvrir);
        // The fetched variable ouvrir hides the inherited method, so this-> is needed to call it.
        this->ouvrir();
        // isVisible() is true only if the parents are shown as well, so page 10 must be on screen
        // before the buttons are tested.
        aller_page(10);
        QComboBox *combo = widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode"));
        QCOMPARE(combo->count(), 4);
        QCOMPARE(
            QStringList({ combo->itemText(0), combo->itemText(1), combo->itemText(2), combo->itemText(3) }),
            QStringList({ "Faites votre choix ici ..."_t, "Construire une nouvelle séquence"_t,
                "Charger une ancienne séquence (mode simplifié)"_t,
                "Charger une ancienne séquence (mode edition)"_t }));
        QPushButton *b_creer = widget<QPushButton>(*editeur, QStringLiteral("bout_creer_seq_prof"));
        QPushButton *b_sauv = widget<QPushButton>(*editeur, QStringLiteral("bout_sauv_donnees"));
        QPushButton *b_charger = widget<QPushButton>(*editeur, QStringLiteral("bout_charger_donnees"));
        QVERIFY(!b_creer->isVisible() && !b_sauv->isVisible() && !b_charger->isVisible());
        QCOMPARE(sans_lettre(b_creer->text()), QStringLiteral("Créer la fiche du professeur"));
        QCOMPARE(sans_lettre(b_sauv->text()), QStringLiteral("Enregistrer"));
        QCOMPARE(sans_lettre(b_charger->text()), QStringLiteral("Ouvrir"));

        // Through another mode first, so that every mode is a change.
        combo->setCurrentIndex(mode == 3 ? 2 : 3);
        // Enabled by hand, so that finding the button disabled further down can only come from the
        // change of mode.
        b_creer->setEnabled(true);
        // The combo reports a change only when its index differs. Mode 3 is reached from 2 and the
        // others from 3, so this line always changes the index.
        combo->setCurrentIndex(mode);
        QCOMPARE(b_creer->isVisible(), creer);
        QCOMPARE(b_sauv->isVisible(), enregistrer);
        QCOMPARE(b_charger->isVisible(), ouvrir);
        // The creation button appears disabled in modes 1 to 3: choosing a mode is not enough to
        // make it usable.
        if (creer)
            QVERIFY(!b_creer->isEnabled());

        QTextEdit *console = widget<QTextEdit>(*editeur, QStringLiteral("console_sequence_prof"));
        QVERIFY(console->isReadOnly());
        // The page's spare height, a few lines at least.
        QCOMPARE(console->minimumHeight(), 96);
        // QWIDGETSIZE_MAX is Qt's default maximum, which means that the console's height has no
        // upper limit of its own.
        QCOMPARE(console->maximumHeight(), QWIDGETSIZE_MAX);
    }
};

// As the test class is declared in this source file, the .moc include below must stay: it holds
// the meta-object through which Qt Test finds the private slots.
QTEST_MAIN(TestEditeurPages)
#include "tst_editeur_pages.moc"
