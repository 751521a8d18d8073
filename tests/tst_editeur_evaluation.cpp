// Page 7 of the editor, competences and evaluation, driven through its buttons: the row pattern,
// the competence lists per level, the option boxes and their lock, the translation's rewrites,
// the final list's shapes, and loading rows back with their options.

#include "aide_references.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/page_editeur.h"
#include "moteur_tavo/editeur/page_evaluation.h"
#include "moteur_tavo/referentiels/referentiels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

using Enregistrement::identiques;

namespace {

// Starts with a space because it is glued to a four-character mark: "[E1]" followed by this text.
// It has no final full stop, since some expected translations add one and others end without it.
const QString invitation
    = QStringLiteral(" Insérez ici la traduction pour l'élève de la compétence travaillée");
// Compared in full with the dialog's text, line break included, so rewording the warning means
// changing it here too.
const QString pas_de_niveau = QStringLiteral(
    "Vous devez sélectionner un niveau de classe avant de continuer !!!\nSupprimez la ligne qui vient d'être "
    "crée avec le bouton 'Supprimer une ligne d'évaluation' et retournez à la page 1 pour sélectionner une "
    "classe !");

// Finds an entry by its leading mark, such as "[E4]", so that tests need not spell out the whole
// entry. Gives -1 if no entry starts with it.
int index_commencant(QComboBox *combo, const QString &debut)
{
    return combo->findText(debut, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
}

} // namespace

// Drives page 7 and looks at it from two sides: affiche() reads the widgets, finale() reads the
// list the page hands over for saving. Tests that need an editor begin with ouvrir(), whose level
// charger() reuses for the files it writes.
class TestEditeurEvaluation : public Test_Editeur
{
    Q_OBJECT

private:
    // The class level of the editor, and of the sequence files it opens.
    QString m_niveau;
    // An editor showing page 7, with the class level `niveau` ("" for none).
    void ouvrir(const QString &niveau = QStringLiteral("5"))
    {
        // The level is clicked before page 7 is shown and before any row is added, as a row's
        // competence combo depends on it. Page 7 is index 6 of the menu.
        Test_Editeur::ouvrir();
        m_niveau = niveau;
        if (!niveau.isEmpty())
            cliquer(*editeur, QStringLiteral("caseClasse") + niveau);
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(6);
    }
    QListWidget *liste() const
    {
        return widget<QListWidget>(*editeur, QStringLiteral("listwidget_evaluation"));
    }
    void ajouter() { cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_eval")); }
    Ligne_Eval ligne(int i) const { return rangee_evaluation(*editeur, i); }
    // n runs from 1 to 4. Boxes 1 and 2 are ticked and disabled; 3 (socle) and 4 (points) can be
    // changed while there is no row.
    QCheckBox *option(int n) const
    {
        return widget<QCheckBox>(*editeur, QStringLiteral("case_eval_%1").arg(n));
    }
    // Opens a sequence file whose evaluation rows are `lignes` (the rest empty), as a teacher
    // opens one (unsaved changes dropped); returns the dialogs that the load itself opened.
    QList<Dialogues::Scenario::Appel> charger(const QVariantList &lignes)
    {
        QVariantList e = Enregistrement::vide();
        // A missing level is saved as the integer 0 and not as an empty string, the same
        // convention as for a row's absent socle or points.
        e[Enregistrement::classe] = m_niveau.isEmpty() ? QVariant(qint64(0)) : QVariant(m_niveau);
        e[Enregistrement::liste_evaluation] = lignes;
        const QString fichier = env->maison() + QStringLiteral("/evaluation.tvsq");
        if (!Config_Seq_Prof().ecritureConfig(e, fichier))
            qFatal("écriture impossible");
        Dialogues::Scenario scenario;
        // The result is the number of dialogs to skip: those about unsaved changes come first in
        // the scenario, and mid() leaves the ones opened by the load.
        const int question = abandonner_les_modifications(*editeur, scenario);
        // A refusal is logged without ending the run; the checks made by the calling test then
        // show what is missing.
        if (!editeur->ouvrir_en_mode_edition(fichier))
            qWarning("séquence refusée");
        return scenario.appels.mid(question);
    }
    // The translations as the list shows them, top to bottom.
    QStringList affiche() const
    {
        QStringList textes;
        // Relies on a row holding a QTextEdit, its translation field; the search would otherwise
        // give null.
        for (int i = 0; i < liste()->count(); ++i)
            textes << liste()->itemWidget(liste()->item(i))->findChild<QTextEdit *>()->toPlainText();
        return textes;
    }
    // An entry is a list of four values: competence, translation, socle item, points. Index 1 is
    // the translation, so this compares directly with affiche().
    QStringList finale() const
    {
        QStringList textes;
        for (const QVariant &entree : lignes_evaluation(*editeur))
            textes << entree.toList().at(1).toString();
        return textes;
    }
    // Sets page 7's options through its boxes, then checks them.
    void options(bool socle, bool points)
    {
        // A click toggles, so a box is clicked only when its state differs from the one wanted.
        // Call this while the list is empty: with rows present the boxes are locked, the click has
        // no effect and the checks below fail.
        if (option(3)->isChecked() != socle)
            cliquer(*editeur, QStringLiteral("case_eval_3"));
        if (option(4)->isChecked() != points)
            cliquer(*editeur, QStringLiteral("case_eval_4"));
        QCOMPARE(option(3)->isChecked(), socle);
        QCOMPARE(option(4)->isChecked(), points);
    }

private slots:
    void motif_data()
    {
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("attendu");
        // "+": add (translation "T" + rank of addition), "-": remove, "0".."9": current row,
        // "^" / "v": move up / down.
        QTest::newRow("trois ajouts")
            << QStringList { "+"_t, "+"_t, "+"_t } << QStringList { "T1"_t, "T2"_t, "T3"_t };
        // Adding rows sets no current row, and removal then takes the last one.
        QTest::newRow("retrait sans courante")
            << QStringList { "+"_t, "+"_t, "+"_t, "-"_t } << QStringList { "T1"_t, "T2"_t };
        QTest::newRow("retrait de la courante")
            << QStringList { "+"_t, "+"_t, "+"_t, "0"_t, "-"_t } << QStringList { "T2"_t, "T3"_t };
        // Moving swaps the current row with its neighbour: T1 T2 T3 with row 2 current becomes T1
        // T3 T2.
        QTest::newRow("monter la troisième")
            << QStringList { "+"_t, "+"_t, "+"_t, "2"_t, "^"_t } << QStringList { "T1"_t, "T3"_t, "T2"_t };
        // At either end of the list a move has no effect and loses no row.
        QTest::newRow("monter la première")
            << QStringList { "+"_t, "+"_t, "0"_t, "^"_t } << QStringList { "T1"_t, "T2"_t };
        QTest::newRow("descendre la dernière")
            << QStringList { "+"_t, "+"_t, "1"_t, "v"_t } << QStringList { "T1"_t, "T2"_t };
        QTest::newRow("descendre la première")
            << QStringList { "+"_t, "+"_t, "0"_t, "v"_t } << QStringList { "T2"_t, "T1"_t };
        QTest::newRow("retrait sur liste vide") << QStringList { "-"_t } << QStringList {};
        QTest::newRow("retrait de la seule") << QStringList { "+"_t, "-"_t } << QStringList {};
    }
    void motif()
    {
        QFETCH(QStringList, operations);
        QFETCH(QStringList, attendu);
        ouvrir();
        int ajouts = 0;
        for (const QString &op : operations) {
            if (op == QLatin1String("+")) {
                ajouter();
                // Checked before anything is typed: the new row must be in the final list from the
                // moment it is added.
                QCOMPARE(finale().size(), liste()->count());
                // The text carries the rank of addition and not the position, so a row can still
                // be recognised after moves and removals.
                derniere_evaluation(*editeur).traduction->setPlainText(QStringLiteral("T%1").arg(++ajouts));
            } else if (op == QLatin1String("-")) {
                cliquer(*editeur, QStringLiteral("bouton_supprime_ligne_eval"));
            } else if (op == QLatin1String("^")) {
                cliquer(*editeur, QStringLiteral("bouton_monter_eval"));
            } else if (op == QLatin1String("v")) {
                cliquer(*editeur, QStringLiteral("bouton_descendre_eval"));
            } else {
                liste()->setCurrentRow(op.toInt());
            }
            // Compared after each operation and not just at the end, so a failure appears at the
            // step where the final list and the widgets part.
            QCOMPARE(finale(), affiche());
        }
        QCOMPARE(affiche(), attendu);
        // With no row left, the options can change again.
        QCOMPARE(option(3)->isEnabled(), attendu.isEmpty());
        QCOMPARE(option(4)->isEnabled(), attendu.isEmpty());
    }

    // The page's frame: tool texts, the option boxes in place of headings, spacings.
    void cadre()
    {
        ouvrir();
        const auto *grille_1 = widget<QGridLayout>(*editeur, QStringLiteral("grille_1_stack_7"));
        const auto *grille_2 = widget<QGridLayout>(*editeur, QStringLiteral("grille_2_stack_7"));
        const auto *grille_4 = widget<QGridLayout>(*editeur, QStringLiteral("grille_4_stack_7"));
        QCOMPARE(grille_1->spacing(), 10);
        QCOMPARE(grille_2->spacing(), 2);
        QCOMPARE(grille_4->spacing(), 2);
        const QStringList libelles { "Compétences travaillées"_t, "Traduction pour l'élève"_t,
            "Domaines du socle"_t, "Points chiffrés"_t };
        // Boxes are numbered from 1 and grid columns from 0: case_eval_1 sits in column 0.
        for (int i = 0; i < 4; ++i) {
            auto *boite = widget<QCheckBox>(*editeur, QStringLiteral("case_eval_%1").arg(i + 1));
            QCOMPARE(boite->text(), libelles.at(i));
            QCOMPARE(grille_2->itemAtPosition(0, i)->widget(), boite);
            // On a page without rows, the first two boxes are ticked and fixed, the last two
            // unticked and free.
            QCOMPARE(boite->isChecked(), i < 2);
            QCOMPARE(boite->isEnabled(), i >= 2);
        }
        verifier_outils(*editeur, grille_1,
            { QStringLiteral("bouton_ajout_ligne_eval"), QStringLiteral("bouton_supprime_ligne_eval"),
                QStringLiteral("bouton_monter_eval"), QStringLiteral("bouton_descendre_eval") },
            "Ajouter un critère d'évaluation"_t, "Supprimer un critère d'évaluation"_t);
    }

    // A row's fields with every option: margins, sizes, font, pop-up lists, spin box range.
    void rangee_complete()
    {
        ouvrir();
        // Options go before the rows, because a row gets its socle and points fields when it is
        // created.
        options(true, true);
        ajouter();
        ajouter();
        const Ligne_Eval l = ligne(1);
        QCOMPARE(l.competence->parentWidget()->layout()->contentsMargins(), QMargins(10, 8, 10, 8));
        QList<QWidget *> ordre;
        // The order is taken from the layout, which decides how the fields are placed, rather than
        // from the list of children.
        QLayout *disposition = l.competence->parentWidget()->layout();
        for (int i = 0; i < disposition->count(); ++i)
            ordre << disposition->itemAt(i)->widget();
        QCOMPARE(ordre, (QList<QWidget *> { l.competence, l.traduction, l.socle, l.points }));
        for (QComboBox *combo : { l.competence, l.socle }) {
            auto *vue = qobject_cast<QListView *>(combo->view());
            QVERIFY(vue);
            // Entries can be longer than the pop-up is wide: they are not shortened, and the
            // scroll bar gives access to their end.
            QCOMPARE(vue->textElideMode(), Qt::ElideNone);
            QCOMPARE(vue->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(combo->styleSheet(), Style_Editeur::style_combo(2));
        }
        QCOMPARE(l.socle->minimumWidth(), 240);
        QCOMPARE(l.socle->maximumWidth(), 240);
        // A bare field styled by Style_Editeur::fonte() serves as the reference, so the test
        // follows a change of font without being edited.
        QTextEdit formulaire;
        Style_Editeur::fonte(&formulaire);
        QCOMPARE(l.traduction->font(), formulaire.font());
        QCOMPARE(l.traduction->minimumWidth(), 208);
        // Equal minimum and maximum fix the height at 78; the width has just a lower bound.
        QCOMPARE(l.traduction->minimumHeight(), 78);
        QCOMPARE(l.traduction->maximumHeight(), 78);
        QCOMPARE(l.points->minimum(), 0);
        QCOMPARE(l.points->maximum(), 60);
        QCOMPARE(l.points->value(), 0);
        QCOMPARE(l.points->maximumWidth(), 70);
        // The first item is selected although there is no current row. Selection and current row
        // are separate here, which matters for removal: without a current row it takes the last
        // row, not the selected one.
        QVERIFY(liste()->item(0)->isSelected());
        QCOMPARE(liste()->currentRow(), -1);
    }

    void competences_par_niveau_data()
    {
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<QStringList>("entrees");
        // Levels 5 and 3 share one list of competences, while level 6 has its own.
        QTest::newRow("5ème") << "5"_t << Referentiels::liste_c_t_5e4e3e();
        QTest::newRow("3ème") << "3"_t << Referentiels::liste_c_t_5e4e3e();
        QTest::newRow("6ème") << "6"_t << Referentiels::liste_c_t_6e();
        QTest::newRow("sans niveau") << QString() << QStringList();
    }
    void competences_par_niveau()
    {
        QFETCH(QString, niveau);
        QFETCH(QStringList, entrees);
        ouvrir(niveau);
        // Installed before the rows are added so that it catches the warnings they open.
        Dialogues::Scenario scenario;
        ajouter();
        ajouter();
        // No level: one warning per row, empty combos, translations starting with the blank.
        QCOMPARE(scenario.appels.size(), niveau.isEmpty() ? 2 : 0);
        for (const auto &appel : qAsConst(scenario.appels)) {
            QCOMPARE(appel.titre, QStringLiteral("Message"));
            QCOMPARE(appel.texte, pas_de_niveau);
        }
        // The second row is read, which shows that its combo is filled like that of a first row.
        QComboBox *combo = ligne(1).competence;
        QStringList vues;
        for (int i = 0; i < combo->count(); ++i) {
            vues << combo->itemText(i);
            QCOMPARE(combo->itemData(i, Qt::ToolTipRole).toString(), combo->itemText(i));
        }
        QCOMPARE(vues, entrees);
        // value(0) gives an empty string for an empty list where first() would assert. Without a
        // level the expected text therefore begins with the invitation's own space; at level 5 it
        // begins with "[E1]".
        QCOMPARE(
            ligne(1).traduction->toPlainText(), entrees.value(0).left(4) + invitation + QLatin1Char('.'));
        // With options 3 and 4 off, these fields are not created at all, so the pointers are null.
        QVERIFY(!ligne(1).socle && !ligne(1).points);
    }

    void options_et_formes_data()
    {
        QTest::addColumn<bool>("socle");
        QTest::addColumn<bool>("points");
        QTest::newRow("sans options") << false << false;
        QTest::newRow("socle") << true << false;
        QTest::newRow("points") << false << true;
        QTest::newRow("socle et points") << true << true;
    }
    // The options decide a row's fields and its final-list entry, and are locked while rows exist.
    void options_et_formes()
    {
        QFETCH(bool, socle);
        QFETCH(bool, points);
        ouvrir();
        QVERIFY(option(1)->isChecked() && !option(1)->isEnabled());
        QVERIFY(option(2)->isChecked() && !option(2)->isEnabled());
        options(socle, points);
        ajouter();
        QVERIFY(!option(3)->isEnabled() && !option(4)->isEnabled());
        // Clicking a locked box changes nothing.
        cliquer(*editeur, QStringLiteral("case_eval_3"));
        // The click just above must leave the box as it was, ticked or not.
        QCOMPARE(option(3)->isChecked(), socle);

        const Ligne_Eval l = ligne(0);
        // The pointers tell whether the field exists: it is there exactly when its option is
        // ticked.
        QCOMPARE(bool(l.socle), socle);
        QCOMPARE(bool(l.points), points);
        const QString premiere = Referentiels::liste_c_t_5e4e3e().first();
        const QString item = Referentiels::liste_items_socle().first();
        // At level 5 the default is "[E1]", the invitation and a full stop. With socle, the first
        // item's key follows in brackets with a full stop of its own.
        const QString traduction = socle ? premiere.left(4) + invitation + ". [D1-1-1-1]."_t
                                         : premiere.left(4) + invitation + QLatin1Char('.');
        QCOMPARE(l.traduction->toPlainText(), traduction);
        // The caret ends up after the last character, ready for typing.
        QCOMPARE(l.traduction->textCursor().position(), traduction.size());
        if (socle) {
            // There are 101 entries, so index 100 is the last one; checking its tooltip shows that
            // the tips reach the end of the list.
            QCOMPARE(l.socle->count(), 101);
            QCOMPARE(l.socle->itemData(100, Qt::ToolTipRole).toString(), l.socle->itemText(100));
            // With a socle combo beside it the competence is held at 250; otherwise it may grow to
            // 420.
            QCOMPARE(l.competence->minimumWidth(), 250);
            QCOMPARE(l.competence->maximumWidth(), 250);
        } else {
            QCOMPARE(l.competence->maximumWidth(), 420);
        }
        // The type tells an absent field from an empty score: no points option gives the integer
        // 0, while a spin box left at 0 gives the text "0".
        const QVariantList attendu { premiere, traduction, socle ? QVariant(item) : QVariant(qint64(0)),
            points ? QVariant("0"_t) : QVariant(qint64(0)) };
        QVERIFY2(identiques(lignes_evaluation(*editeur).first(), attendu),
            qPrintable(Enregistrement::en_texte(lignes_evaluation(*editeur))));
        if (points) {
            l.points->setValue(7);
            // Changing the spin box reaches the final list at once, again as text.
            QVERIFY(identiques(lignes_evaluation(*editeur).first().toList().at(3), "7"_t));
        }
        // Removing the only row empties the final list and frees both options.
        cliquer(*editeur, QStringLiteral("bouton_supprime_ligne_eval"));
        QVERIFY(option(3)->isEnabled() && option(4)->isEnabled());
        QCOMPARE(lignes_evaluation(*editeur), QVariantList());
    }

    // An empty competence or item means that this combo is left alone. The rewrite swaps the
    // bracketed marks and keeps the words around them.
    void reecritures_data()
    {
        QTest::addColumn<bool>("socle");
        QTest::addColumn<QString>("depart");
        QTest::addColumn<QString>("competence");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("compétence seule") << false << "[E1] Tu choisis ton cadre."_t
                                          << "[E4]"_t << QString() << "[E4] Tu choisis ton cadre."_t;
        // Without brackets there is no mark to replace, so the typed words give way to the new
        // mark and the invitation, here without a final full stop.
        QTest::newRow("compétence, texte sans crochets") << false << "Tu choisis."_t
                                                         << "[E4]"_t << QString() << "[E4]"_t + invitation;
        QTest::newRow("socle: compétence") << true << "[E1] Tu choisis. [D1-1-1-1]."_t
                                           << "[E3]"_t << QString() << "[E3] Tu choisis. [D1-1-1-1]."_t;
        // Two rewrites in a row: the competence turns [E1] into [E3] and leaves the item, then the
        // item turns [D1-1-1-1] into [D2-1-4] and leaves the rest.
        QTest::newRow("socle: compétence puis item") << true << "[E1] Tu choisis. [D1-1-1-1]."_t
                                                     << "[E3]"_t
                                                     << "[D2-1-4]"_t
                                                     << "[E3] Tu choisis. [D2-1-4]."_t;
        // Only the item changes here, yet the whole text is rebuilt; its [E1] comes from the
        // competence the row still shows.
        QTest::newRow("socle: texte sans crochets") << true << "Tu choisis."_t << QString() << "[D2-1-4]"_t
                                                    << "[E1]"_t + invitation + ". [D2-1-4]."_t;
    }
    void reecritures()
    {
        QFETCH(bool, socle);
        QFETCH(QString, depart);
        QFETCH(QString, competence);
        QFETCH(QString, item);
        QFETCH(QString, attendu);
        ouvrir();
        options(socle, false);
        ajouter();
        const Ligne_Eval l = ligne(0);
        l.traduction->setPlainText(depart);
        // A combo signals a change only if the index differs. A new row stands on the first
        // entries, so the cases name other ones; choosing the first would trigger no rewrite.
        if (!competence.isEmpty())
            l.competence->setCurrentIndex(index_commencant(l.competence, competence));
        if (!item.isEmpty())
            l.socle->setCurrentIndex(index_commencant(l.socle, item));
        QCOMPARE(l.traduction->toPlainText(), attendu);
        QCOMPARE(l.traduction->textCursor().position(), attendu.size());
        // The rewrite must reach the final list as well as the field.
        QCOMPARE(lignes_evaluation(*editeur).first().toList().at(1).toString(), attendu);
    }

    void recherche_entete_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("cle");
        QTest::newRow("item") << "[D1-1-1-1] Comprendre > Parler"_t
                              << "D1-1-1-1"_t;
        // The pattern is greedy: it runs from the first "[" to the last "]", so a text with two
        // marks gives everything between the outer brackets.
        QTest::newRow("premier et dernier crochets") << "[a] b [c]"_t
                                                     << "a] b [c"_t;
        // No match gives an empty string.
        QTest::newRow("sans crochets") << "rien"_t << QString();
    }
    void recherche_entete()
    {
        QFETCH(QString, texte);
        QFETCH(QString, cle);
        QCOMPARE(Page_Evaluation::recherche_entete(QStringLiteral("\\[(.*)\\]"), texte), cle);
    }

    void chargement_data()
    {
        QTest::addColumn<QVariant>("socle");
        QTest::addColumn<QVariant>("points");
        QTest::newRow("sans options") << QVariant(qint64(0)) << QVariant(qint64(0));
        QTest::newRow("points") << QVariant(qint64(0)) << QVariant("12"_t);
        QTest::newRow("socle et points") << QVariant("[D2-1-4]"_t) << QVariant("3"_t);
    }
    // Loaded rows set the options; every row's combos rewrite their own translation.
    void chargement()
    {
        QFETCH(QVariant, socle);
        QFETCH(QVariant, points);
        // The integer 0 in a saved row means that the option was off; any other value switches it
        // on.
        const bool avec_socle = !Enregistrement::est_zero(socle);
        const bool avec_points = !Enregistrement::est_zero(points);
        const QStringList competences = Referentiels::liste_c_t_5e4e3e();
        // The saved value is the full entry, found here by the key it contains.
        const QString item
            = avec_socle ? Referentiels::liste_items_socle().filter(socle.toString()).first() : QString();
        QVariantList lignes;
        // Twelve rows use competences 0 to 11. Without socle the phrase is glued to its mark, as
        // in "[E1]xPhrase 0", to show that loading adds no space or other tidying.
        for (int i = 0; i < 12; ++i) {
            const QString marque = competences.at(i).left(4);
            const QString traduction = avec_socle
                ? QStringLiteral("%1 Phrase %2. [D2-1-4].").arg(marque).arg(i)
                : QStringLiteral("%1xPhrase %2").arg(marque).arg(i);
            lignes << QVariant(QVariantList {
                competences.at(i), traduction, avec_socle ? QVariant(item) : QVariant(qint64(0)), points });
        }
        ouvrir();
        // The opposite options beforehand: loading sets them.
        options(!avec_socle, !avec_points);
        const QList<Dialogues::Scenario::Appel> appels = charger(lignes);
        // Every row is kept as it was saved: nothing to warn about.
        QCOMPARE(appels.size(), 0);
        QCOMPARE(option(3)->isChecked(), avec_socle);
        QCOMPARE(option(4)->isChecked(), avec_points);
        // Loaded rows lock the options just as added ones do.
        QVERIFY(!option(3)->isEnabled() && !option(4)->isEnabled());
        // Until the page is rebuilt, the rows are the loaded ones as they were saved.
        QVERIFY(identiques(lignes_evaluation(*editeur), lignes));
        QCOMPARE(liste()->count(), 12);
        for (int i = 0; i < 12; ++i) {
            const Ligne_Eval l = ligne(i);
            QCOMPARE(l.competence->currentText(), competences.at(i));
            // The translation as saved, every character kept.
            QCOMPARE(l.traduction->toPlainText(), lignes.at(i).toList().at(1).toString());
            // Without the option, l.points is null and must not be read.
            if (avec_points)
                QCOMPARE(l.points->value(), points.toString().toInt());
            if (avec_socle)
                QCOMPARE(l.socle->currentText(), item);
        }
        // Each row rewrites its own translation.
        for (int i = 0; i < 12; ++i)
            ligne(i).competence->setCurrentIndex(12 + i % 8);
        // Row i now shows competence 12 + i % 8, so row 9 shows entry 13. These indices lie
        // outside the loaded 0 to 11, which makes each choice a real change and triggers the
        // rewrite. Without socle the new text gains a space after the mark and keeps the "x". A
        // combo tied to the wrong row would put its mark in another row's text, and the rank in
        // the phrase would reveal it.
        for (int i = 0; i < 12; ++i) {
            const QString attendu = avec_socle
                ? QStringLiteral("%1 Phrase %2. [D2-1-4].").arg(competences.at(12 + i % 8).left(4)).arg(i)
                : QStringLiteral("%1 xPhrase %2").arg(competences.at(12 + i % 8).left(4)).arg(i);
            QCOMPARE(ligne(i).traduction->toPlainText(), attendu);
        }
        QCOMPARE(lignes_evaluation(*editeur).size(), 12);
        // The page has been rebuilt by now, so the final list comes from the rows shown and no
        // longer from the file.
        QVERIFY(!identiques(lignes_evaluation(*editeur), lignes));

        // Loading no rows unlocks the options and keeps their states.
        charger({});
        QVERIFY(option(3)->isEnabled() && option(4)->isEnabled());
        // An empty list says nothing about the options, so the box keeps the state set by the
        // previous load.
        QCOMPARE(option(4)->isChecked(), avec_points);
        QCOMPARE(liste()->count(), 0);
    }

    // A saved competence that the level does not offer is added to its combo and kept.
    void chargement_hors_liste()
    {
        ouvrir(QStringLiteral("6"));
        // The last competence of the other levels' list is absent from the list of level 6.
        const QString competence = Referentiels::liste_c_t_5e4e3e().last();
        const auto appels
            = charger({ QVariant(QVariantList { competence, "[R5] Phrase"_t, qint64(0), qint64(0) }) });
        // An index equal to the size of the level's list means that the entry was added after the
        // offered ones, whose positions stay the same.
        QCOMPARE(ligne(0).competence->currentIndex(), int(Referentiels::liste_c_t_6e().size()));
        QCOMPARE(ligne(0).competence->currentText(), competence);
        // The load names it, alone, in one warning.
        QCOMPARE(appels.size(), 1);
        // In the expected ending, the blank line follows the first name directly, so a second name
        // after it would make the check fail. The beginning of the message is left unchecked.
        QVERIFY(appels.first().texte.endsWith(QStringLiteral(" :\n- ") + competence
            + QStringLiteral("\n\nElles sont gardées telles qu'elles ont été enregistrées ; choisissez une "
                             "entrée de la liste pour en remplacer une.")));
        // Rebuilt, the row gives the saved entry back.
        taper(ligne(0).traduction, QStringLiteral("x"));
        // Typing a character and erasing it rebuilds the final list while leaving the text
        // unchanged.
        QTest::keyClick(ligne(0).traduction, Qt::Key_Backspace);
        QVERIFY(identiques(lignes_evaluation(*editeur).first(),
            QVariantList { competence, "[R5] Phrase"_t, qint64(0), qint64(0) }));
    }
};

QTEST_MAIN(TestEditeurEvaluation)
#include "tst_editeur_evaluation.moc"
