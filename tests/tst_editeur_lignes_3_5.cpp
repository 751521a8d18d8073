// Pages 3 to 5 of the editor (teaching questions, vocabulary, questions put to the pupils),
// driven through their buttons: the row pattern on each page, the lists of the class level,
// the numbering of new rows, the line counts of page 5, and loading and saving the rows.

#include "aide_lignes_3_5.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/referentiels/referentiels.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

using Enregistrement::identiques;

namespace {

const QString texte_sans_niveau = QStringLiteral(
    "Vous devez sélectionner un niveau de classe avant de continuer !!!\nSupprimez la ligne qui vient d'être "
    "crée avec le bouton 'Supprimer une question d'enseignement' et retournez à la page 1 pour sélectionner "
    "une classe !");

} // namespace

class TestEditeurLignes35 : public Test_Editeur
{
    Q_OBJECT

private:
    void aller_page(int page) { ::aller_page(*editeur, page); }
    QListWidget *liste_de(int page) const { return ::liste_de(*editeur, page); }
    void executer(int page, const QString &operation) { ::executer(*editeur, page, operation); }
    int nombre_de_lignes(int page) const { return rangees_de(*editeur, page); }
    std::optional<QVariantList> finale(int page) const { return finale_de(*editeur, page); }
    // The first field of row i.
    QWidget *premier_champ(int page, int i) const { return champs_de(*editeur, page, i).at(0); }
    void cliquer_niveau(const char *niveau)
    {
        widget<QRadioButton>(*editeur, QString::fromUtf8(niveau))->click();
    }
    // Marks the last row with `marque`, through its content: the secondary entry of that index
    // (page 3), the definition "D<n>" (page 4), the question "Q<n>" (page 5).
    void marquer_derniere(int page, int marque)
    {
        const int i = nombre_de_lignes(page) - 1;
        if (page == 3)
            rangee_3(*editeur, i).entree_2->setCurrentIndex(marque);
        else if (page == 4)
            rangee_4(*editeur, i).definition->setPlainText(QStringLiteral("D%1").arg(marque));
        else
            rangee_5(*editeur, i).question->setPlainText(QStringLiteral("Q%1").arg(marque));
    }
    int marque_de_ligne(int page, int i) const
    {
        if (page == 3)
            return rangee_3(*editeur, i).entree_2->currentIndex();
        if (page == 4)
            return rangee_4(*editeur, i).definition->toPlainText().mid(1).toInt();
        return rangee_5(*editeur, i).question->toPlainText().mid(1).toInt();
    }
    static int marque_de_finale(int page, const QVariant &entree)
    {
        const QVariantList valeurs = entree.toList();
        if (page == 3)
            return Referentiels::liste_quest_dens_entree_second_5e4e3e().indexOf(valeurs.value(1).toString());
        if (page == 4)
            return valeurs.value(1).toString().mid(1).toInt();
        return valeurs.value(0).toString().mid(1).toInt();
    }
    QString ecrire_sequence(const QVariantList &e, const QString &nom)
    {
        const QString chemin = env->maison() + QLatin1Char('/') + nom;
        if (!Config_Seq_Prof().ecritureConfig(e, chemin))
            qFatal("écriture impossible");
        return chemin;
    }
    void charger(TAVO_Sequence_Prof &e, const QString &chemin, int boites_attendues = 0)
    {
        Dialogues::Scenario scenario;
        // Rows added by hand before are dropped knowingly.
        const int question = abandonner_les_modifications(e, scenario);
        scenario.repondre(chemin);
        e.charger_donnees();
        QCOMPARE(scenario.appels.size(), question + 1 + boites_attendues);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Each case runs its operations on one page ("+" add, "-" remove, "^" up, "v" down, a
    // digit makes that row current); every added row is marked with the count of rows added
    // before it. The rows on screen, the row list and the final list must agree.
    void motif_des_lignes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QList<int>>("marques");
        QTest::addColumn<int>("courante");
        const struct
        {
            const char *nom;
            const char *operations;
            QList<int> marques;
            int courante;
        } cas[] = {
            { "trois ajouts", "+ + +", { 0, 1, 2 }, -1 },
            { "supprimer sans ligne courante: la dernière", "+ + + -", { 0, 1 }, -1 },
            { "supprimer la ligne courante", "+ + + 1 -", { 0, 2 }, 1 },
            { "supprimer la première", "+ + + 0 -", { 1, 2 }, 0 },
            { "supprimer la seule ligne", "+ -", {}, -1 },
            { "supprimer sur une liste vide", "-", {}, -1 },
            { "monter la deuxième", "+ + + 1 ^", { 1, 0, 2 }, 0 },
            { "monter la première", "+ + + 0 ^", { 0, 1, 2 }, 0 },
            { "monter sans ligne courante", "+ + + ^", { 0, 1, 2 }, -1 },
            { "descendre la première", "+ + + 0 v", { 1, 0, 2 }, 1 },
            { "descendre la dernière", "+ + + 2 v", { 0, 1, 2 }, 2 },
            { "descendre deux fois puis supprimer", "+ + + 0 v v -", { 1, 2 }, 1 },
        };
        for (int page = 3; page <= 5; ++page)
            for (const auto &c : cas)
                QTest::addRow("page %d, %s", page, c.nom)
                    << page << QString::fromUtf8(c.operations) << c.marques << c.courante;
    }
    void motif_des_lignes()
    {
        QFETCH(int, page);
        QFETCH(QString, operations);
        QFETCH(QList<int>, marques);
        QFETCH(int, courante);

        ouvrir();
        cliquer_niveau("caseClasse5");
        aller_page(page);
        int ajouts = 0;
        for (const QString &operation : operations.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            executer(page, operation);
            if (operation == QLatin1String("+"))
                marquer_derniere(page, ajouts++);
        }

        QListWidget *liste = liste_de(page);
        QCOMPARE(liste->count(), marques.size());
        QCOMPARE(nombre_de_lignes(page), marques.size());
        QCOMPARE(liste->currentRow(), courante);
        QList<int> vues;
        for (int i = 0; i < marques.size(); ++i) {
            // The row list has the order of the rows on screen.
            QCOMPARE(premier_champ(page, i)->parentWidget(), liste->itemWidget(liste->item(i)));
            vues << marque_de_ligne(page, i);
        }
        QCOMPARE(vues, marques);
        if (operations == QLatin1String("-")) {
            QVERIFY(!finale(page).has_value());
            QVERIFY(slot_de(*editeur, page).isEmpty());
            return;
        }
        QVERIFY(finale(page).has_value());
        QList<int> finales;
        for (const QVariant &entree : slot_de(*editeur, page))
            finales << marque_de_finale(page, entree);
        QCOMPARE(finales, marques);
    }

    // The frame of each page: its headings, the spacing of their grid, its tool texts, and the
    // page that holds the names.
    void cadre_des_pages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("entetes");
        QTest::addColumn<int>("espacement");
        QTest::addColumn<QString>("ajout");
        QTest::addColumn<QString>("suppression");
        QTest::newRow("page 3") << 3 << QStringList { "Entrée principale"_t, "Entrée secondaire"_t } << 136
                                << "Ajouter une question d'enseignement"_t
                                << "Supprimer une question d'enseignement"_t;
        QTest::newRow("page 4") << 4 << QStringList { "Mots de vocabulaire"_t, "Définitions"_t } << 60
                                << "Ajouter un mot de vocabulaire"_t
                                << "Supprimer un mot de vocabulaire"_t;
        QTest::newRow("page 5") << 5
                                << QStringList { "Questions posées aux élèves"_t
                                           + QString(130, QLatin1Char(' ')),
                                       "Lieu de la réponse"_t + QString(40, QLatin1Char(' ')),
                                       "Nombre de lignes"_t }
                                << 0 << "Ajouter une question posée aux élèves"_t
                                << "Supprimer une question posée aux élèves"_t;
    }
    void cadre_des_pages()
    {
        QFETCH(int, page);
        QFETCH(QStringList, entetes);
        QFETCH(int, espacement);
        QFETCH(QString, ajout);
        QFETCH(QString, suppression);
        ouvrir();
        auto *grille = widget<QGridLayout>(*editeur, QStringLiteral("grille_2_stack_%1").arg(page));
        QCOMPARE(grille->spacing(), espacement);
        QStringList textes;
        for (int colonne = 0; colonne < grille->columnCount(); ++colonne)
            textes << qobject_cast<QLabel *>(grille->itemAtPosition(0, colonne)->widget())->text();
        QCOMPARE(textes, entetes);
        const Noms_Lignes noms = noms_page(page);
        QCOMPARE(sans_lettre(widget<QPushButton>(*editeur, QString::fromUtf8(noms.ajout))->text()), ajout);
        QCOMPARE(sans_lettre(widget<QPushButton>(*editeur, QString::fromUtf8(noms.suppression))->text()),
            suppression);
        QCOMPARE(widget<QPushButton>(*editeur, QString::fromUtf8(noms.monter))->text(), "\u25B2"_t);
        QCOMPARE(widget<QPushButton>(*editeur, QString::fromUtf8(noms.descendre))->text(), "\u25BC"_t);
        // Each name is found once, on its own page.
        auto *w_page = widget<QWidget>(*editeur, QStringLiteral("w_menu_stack_%1").arg(page));
        for (const int n : { 1, 2, 4 }) {
            const QString nom = QStringLiteral("grille_%1_stack_%2").arg(n).arg(page);
            QCOMPARE(editeur->findChildren<QGridLayout *>(nom).size(), 1);
            QCOMPARE(w_page->findChild<QGridLayout *>(nom), widget<QGridLayout>(*editeur, nom));
        }
        QCOMPARE(w_page->findChild<QGridLayout *>(QStringLiteral("grille_2_stack_%1").arg(page)), grille);
        for (const char *nom : { noms.ajout, noms.suppression, noms.monter, noms.descendre, noms.liste })
            QVERIFY(w_page->findChild<QWidget *>(QString::fromUtf8(nom)));
    }

    // The two combos of a new row offer the lists of the level, each entry with its own text
    // as tooltip: the main entries, and the secondary entries of the first one; the secondary
    // list shows long entries whole.
    void combos_selon_le_niveau_data()
    {
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<QStringList>("principales");
        QTest::addColumn<QStringList>("secondaires");
        QTest::newRow("6e") << "caseClasse6"_t << Referentiels::liste_quest_dens_entree_princ_6e()
                            << Referentiels::liste_quest_dens_entree_second_6e();
        for (const char *n : { "5", "4", "3" })
            QTest::addRow("%se", n) << "caseClasse"_t + QString::fromUtf8(n)
                                    << Referentiels::liste_quest_dens_entree_princ_5e4e3e()
                                    << Referentiels::liste_quest_dens_entree_second_5e4e3e();
    }
    void combos_selon_le_niveau()
    {
        QFETCH(QString, niveau);
        QFETCH(QStringList, principales);
        QFETCH(QStringList, secondaires);
        ouvrir();
        widget<QRadioButton>(*editeur, niveau)->click();
        aller_page(3);
        Dialogues::Scenario scenario;
        executer(3, QStringLiteral("+"));
        QCOMPARE(scenario.appels.size(), 0);
        const Rangee_Quest_Ens ligne = rangee_3(*editeur, 0);
        secondaires = Referentiels::sous_questions(principales.first(), secondaires);
        for (const auto &[combo, entrees] :
            { std::pair { ligne.entree_1, principales }, std::pair { ligne.entree_2, secondaires } }) {
            QCOMPARE(combo->count(), entrees.size());
            QCOMPARE(combo->currentIndex(), 0);
            for (int i = 0; i < combo->count(); ++i) {
                QCOMPARE(combo->itemText(i), entrees.at(i));
                QCOMPARE(combo->itemData(i, Qt::ToolTipRole).toString(), entrees.at(i));
            }
            QVERIFY(combo->styleSheet().contains(QStringLiteral("padding: 2px}")));
        }
        QCOMPARE(principales.size(), 3);
        QCOMPARE(ligne.entree_1->minimumWidth(), 360);
        QCOMPARE(ligne.entree_2->minimumWidth(), 420);
        QCOMPARE(ligne.entree_2->maximumWidth(), 420);
        auto *vue = qobject_cast<QListView *>(ligne.entree_2->view());
        QVERIFY(vue);
        QCOMPARE(vue->textElideMode(), Qt::ElideNone);
        QCOMPARE(vue->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(ligne.entree_1->parentWidget()->layout()->contentsMargins(), QMargins(10, 16, 10, 16));
        // The new row is in the final list at once.
        QVERIFY(identiques(
            slot_de(*editeur, 3), QVariantList { paire(principales.first(), secondaires.first()) }));
        // A later change of level leaves the row as it is.
        cliquer_niveau("caseClasse6");
        QCOMPARE(ligne.entree_2->count(), secondaires.size());
    }

    // The secondary entries offered are those of the main entry chosen, whatever the level.
    void sous_questions_de_l_entree_principale_data()
    {
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<int>("principale");
        QTest::addColumn<QStringList>("cles");
        QTest::newRow("6e, QS-1") << "caseClasse6"_t << 0
                                  << "QS-1-1 QS-1-2 QS-1-3 QS-1-4 QS-1-5 QS-1-6"_t.split(QLatin1Char(' '));
        QTest::newRow("6e, QS-2") << "caseClasse6"_t << 1
                                  << "QS-2-1 QS-2-2 QS-2-3 QS-2-4"_t.split(QLatin1Char(' '));
        QTest::newRow("6e, QS-3") << "caseClasse6"_t << 2 << "QS-3-1 QS-3-2 QS-3-3"_t.split(QLatin1Char(' '));
        QTest::newRow("5e, QS-1") << "caseClasse5"_t << 0
                                  << "QS-1-1 QS-1-2 QS-1-3 QS-1-4 QS-1-5"_t.split(QLatin1Char(' '));
        QTest::newRow("4e, QS-2") << "caseClasse4"_t << 1
                                  << "QS-2-1 QS-2-2 QS-2-3 QS-2-4 QS-2-5 QS-2-6"_t.split(QLatin1Char(' '));
        QTest::newRow("3e, QS-3") << "caseClasse3"_t << 2
                                  << "QS-3-1 QS-3-2 QS-3-3 QS-3-4"_t.split(QLatin1Char(' '));
    }
    void sous_questions_de_l_entree_principale()
    {
        QFETCH(QString, niveau);
        QFETCH(int, principale);
        QFETCH(QStringList, cles);
        ouvrir();
        widget<QRadioButton>(*editeur, niveau)->click();
        aller_page(3);
        executer(3, QStringLiteral("+"));
        const Rangee_Quest_Ens ligne = rangee_3(*editeur, 0);
        ligne.entree_1->setCurrentIndex(principale);
        QStringList vues;
        for (int i = 0; i < ligne.entree_2->count(); ++i)
            vues << ligne.entree_2->itemText(i).section(QLatin1Char(']'), 0, 0).mid(1);
        QCOMPARE(vues, cles);
        // The row reads as it shows: the main entry and its first secondary entry.
        QVERIFY(identiques(slot_de(*editeur, 3),
            QVariantList { QVariant(paire(ligne.entree_1->currentText(), ligne.entree_2->itemText(0))) }));
    }

    // A loaded secondary entry that its main entry does not offer stays within reach, shown as
    // such, whatever main entry the teacher then chooses; a secondary entry the new main entry
    // holds stays chosen.
    void entree_secondaire_gardee()
    {
        const QStringList &p = Referentiels::liste_quest_dens_entree_princ_5e4e3e();
        const QStringList &s = Referentiels::liste_quest_dens_entree_second_5e4e3e();
        ouvrir();
        cliquer_niveau("caseClasse5");
        aller_page(3);
        page_3(*editeur)->chargement_gestion_question_denseignement(
            Codec_Sequence::questions_enseignement(QVariantList { QVariant(paire(p.at(0), s.at(12))) }));
        const Rangee_Quest_Ens ligne = rangee_3(*editeur, 0);
        QCOMPARE(ligne.entree_2->currentText(), s.at(12));
        QVERIFY(ligne.entree_2->itemData(ligne.entree_2->currentIndex(), Qt::ToolTipRole)
                    .toString()
                    .contains("n'est pas une sous-question"_t));
        // Saved back as it was loaded.
        page_3(*editeur)->changements_phase_3();
        QVERIFY(identiques(slot_de(*editeur, 3), QVariantList { QVariant(paire(p.at(0), s.at(12))) }));
        // Another main entry: the kept entry is still offered, after the new one's own.
        ligne.entree_1->setCurrentIndex(1);
        QCOMPARE(ligne.entree_2->count(), 7);
        QCOMPARE(ligne.entree_2->itemText(6), s.at(12));
        ligne.entree_2->setCurrentIndex(2);
        QCOMPARE(ligne.entree_2->currentText(), s.at(7));
        // Back to the first main entry: its own entries, and the kept one.
        ligne.entree_1->setCurrentIndex(0);
        QCOMPARE(ligne.entree_2->count(), 6);
        QCOMPARE(ligne.entree_2->currentIndex(), 0);
        ligne.entree_2->setCurrentIndex(5);
        QVERIFY(identiques(slot_de(*editeur, 3), QVariantList { QVariant(paire(p.at(0), s.at(12))) }));
    }

    // Without a class level, each row added or loaded warns once; the row is there all the
    // same, with two empty combos.
    void avertissement_sans_niveau_data()
    {
        QTest::addColumn<bool>("par_chargement");
        QTest::addColumn<int>("lignes");
        QTest::newRow("un ajout") << false << 1;
        QTest::newRow("trois ajouts") << false << 3;
        QTest::newRow("deux lignes chargées") << true << 2;
    }
    void avertissement_sans_niveau()
    {
        QFETCH(bool, par_chargement);
        QFETCH(int, lignes);
        ouvrir();
        aller_page(3);
        Dialogues::Scenario scenario;
        if (par_chargement) {
            QVariantList chargement;
            for (int i = 0; i < lignes; ++i)
                chargement << QVariant(paire(Referentiels::liste_quest_dens_entree_princ_6e().first(),
                    Referentiels::liste_quest_dens_entree_second_6e().at(i)));
            page_3(*editeur)->chargement_gestion_question_denseignement(
                Codec_Sequence::questions_enseignement(chargement));
        } else {
            for (int i = 0; i < lignes; ++i)
                executer(3, QStringLiteral("+"));
        }
        QCOMPARE(scenario.appels.size(), lignes);
        for (const auto &appel : scenario.appels) {
            QCOMPARE(int(appel.genre), int(Dialogues::Scenario::Genre::Avertissement));
            QCOMPARE(appel.titre, "Message"_t);
            QCOMPARE(appel.texte, texte_sans_niveau);
        }
        QCOMPARE(listwidget_count(), lignes);
        // Without a level the combos offer nothing; a loaded row keeps its saved entries.
        for (int i = 0; i < rangees_de(*editeur, 3); ++i) {
            const Rangee_Quest_Ens ligne = rangee_3(*editeur, i);
            QVERIFY(par_chargement ? ligne.entree_1->count() == 1 && ligne.entree_2->count() == 1
                                   : ligne.entree_1->count() == 0 && ligne.entree_2->count() == 0);
        }
        if (par_chargement) {
            QVERIFY(!finale(3).has_value());
        } else {
            QVariantList vides;
            for (int i = 0; i < lignes; ++i)
                vides << QVariant(paire(QString(), QString()));
            QVERIFY(identiques(slot_de(*editeur, 3), vides));
        }
    }

    // A new row of page 4 or 5 opens with "r + 1) ", r the rows present; numbers are not
    // redone when rows go.
    void numerotation_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QStringList>("textes");
        for (int page : { 4, 5 }) {
            QTest::addRow("page %d, trois ajouts", page)
                << page << "+ + +"_t << QStringList { "1) "_t, "2) "_t, "3) "_t };
            QTest::addRow("page %d, retirer la deuxième puis ajouter", page)
                << page << "+ + + 1 - +"_t << QStringList { "1) "_t, "3) "_t, "3) "_t };
        }
    }
    void numerotation()
    {
        QFETCH(int, page);
        QFETCH(QString, operations);
        QFETCH(QStringList, textes);
        ouvrir();
        aller_page(page);
        for (const QString &operation : operations.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            executer(page, operation);
        QStringList vus;
        for (int i = 0; i < nombre_de_lignes(page); ++i)
            vus << qobject_cast<QTextEdit *>(premier_champ(page, i))->toPlainText();
        QCOMPARE(vus, textes);
        QStringList finales;
        for (const QVariant &entree : slot_de(*editeur, page))
            finales << entree.toList().first().toString();
        QCOMPARE(finales, textes);
    }

    // Page 4's rows: fields, sizes, and what the final list reads.
    void lignes_de_vocabulaire()
    {
        ouvrir();
        aller_page(4);
        executer(4, QStringLiteral("+"));
        const Rangee_Mot_Vocab ligne = rangee_4(*editeur, 0);
        QCOMPARE(ligne.mot->size(), QSize(180, 94));
        QCOMPARE(ligne.mot->minimumSize(), QSize(180, 94));
        QCOMPARE(ligne.definition->minimumHeight(), 94);
        QCOMPARE(ligne.definition->maximumHeight(), 94);
        QVERIFY(ligne.definition->width() > 180);
        QCOMPARE(ligne.mot->font().family(), "Liberation Sans"_t);
        QCOMPARE(ligne.mot->parentWidget()->layout()->contentsMargins(), QMargins(16, 4, 16, 4));
        QTest::keyClicks(ligne.mot, QStringLiteral("Cadre"));
        ligne.definition->setPlainText(QStringLiteral("Ce qui <borde> & limite\nl'image"));
        QVERIFY(identiques(slot_de(*editeur, 4),
            QVariantList { paire("1) Cadre"_t, "Ce qui <borde> & limite\nl'image"_t) }));
    }

    // Page 5: the number of lines is enabled only for an answer under the question, keeps its
    // value in both cases, and follows its own row's place through moves.
    void nombre_de_lignes_de_la_page_5()
    {
        ouvrir();
        aller_page(5);
        for (int i = 0; i < 3; ++i)
            executer(5, QStringLiteral("+"));
        const auto lignes = [this] { return rangees_5(*editeur); };
        const Rangee_Quest_Eleve premiere = lignes().at(0);
        for (const Rangee_Quest_Eleve &l : lignes()) {
            QCOMPARE(l.lieu->currentText(), en_dessous);
            QCOMPARE(l.lieu->count(), 2);
            QCOMPARE(l.lieu->itemText(1), autre_part);
            QCOMPARE(l.lieu->minimumWidth(), 320);
            QVERIFY(l.lieu->maximumWidth() > 320);
            QCOMPARE(l.nbre_lignes->value(), 0);
            QVERIFY(l.nbre_lignes->isEnabled());
            QCOMPARE(l.nbre_lignes->maximumWidth(), 50);
            QCOMPARE(l.question->minimumHeight(), 90);
            QCOMPARE(l.question->maximumHeight(), 90);
            QCOMPARE(l.question->minimumWidth(), 370);
        }
        QCOMPARE(premiere.question->parentWidget()->layout()->contentsMargins(), QMargins(10, 8, 10, 8));
        // 0 to 24 and nothing else.
        premiere.nbre_lignes->setValue(30);
        QCOMPARE(premiere.nbre_lignes->value(), 24);
        premiere.nbre_lignes->setValue(-2);
        QCOMPARE(premiere.nbre_lignes->value(), 0);

        premiere.nbre_lignes->setValue(2);
        premiere.lieu->setCurrentIndex(1);
        QVERIFY(!premiere.nbre_lignes->isEnabled());
        QCOMPARE(premiere.nbre_lignes->value(), 2);
        lignes().at(2).nbre_lignes->setValue(5);
        QVERIFY(identiques(slot_de(*editeur, 5),
            QVariantList { question("1) "_t, autre_part, "2"_t), question("2) "_t, en_dessous, "0"_t),
                question("3) "_t, en_dessous, "5"_t) }));

        // Moves: each spin box follows its own place.
        const auto etats = [&lignes] {
            QList<bool> actifs;
            for (const Rangee_Quest_Eleve &l : lignes())
                actifs << l.nbre_lignes->isEnabled();
            return actifs;
        };
        const auto en_dessous_par_ligne = [&lignes] {
            QList<bool> lieux;
            for (const Rangee_Quest_Eleve &l : lignes())
                lieux << (l.lieu->currentText() == en_dessous);
            return lieux;
        };
        executer(5, QStringLiteral("0"));
        executer(5, QStringLiteral("v"));
        QCOMPARE(lignes().at(1).question, premiere.question);
        QCOMPARE(etats(), (QList<bool> { true, false, true }));
        QCOMPARE(etats(), en_dessous_par_ligne());
        executer(5, QStringLiteral("v"));
        QCOMPARE(etats(), (QList<bool> { true, true, false }));
        QCOMPARE(etats(), en_dessous_par_ligne());
        QVERIFY(identiques(slot_de(*editeur, 5).last(), question("1) "_t, autre_part, "2"_t)));
        lignes().at(0).lieu->setCurrentIndex(1);
        executer(5, QStringLiteral("^"));
        QCOMPARE(etats(), (QList<bool> { false, false, true }));
        QCOMPARE(etats(), en_dessous_par_ligne());
        // Back under the question: the kept value counts again.
        premiere.lieu->setCurrentIndex(0);
        QVERIFY(premiere.nbre_lignes->isEnabled());
        QVERIFY(identiques(slot_de(*editeur, 5).at(1), question("1) "_t, en_dessous, "2"_t)));
    }

    // Loading page 3 offers the lists of the level and picks each saved text exactly; a text
    // not found is added after the level's entries and picked, so a rebuild keeps it.
    void chargement_page_3_data()
    {
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<QVariantList>("chargement");
        QTest::addColumn<QList<int>>("index");
        const QStringList &p = Referentiels::liste_quest_dens_entree_princ_5e4e3e();
        const QStringList &s = Referentiels::liste_quest_dens_entree_second_5e4e3e();
        QTest::newRow("trouvés") << "caseClasse4"_t
                                 << QVariantList { paire(p.at(1), s.at(10)), paire(p.at(2), s.at(14)) }
                                 << QList<int> { 1, 5, 2, 3 };
        // A secondary entry of the level saved under another main entry: kept after the main
        // entry's own.
        QTest::newRow("sous une autre entrée principale")
            << "caseClasse4"_t << QVariantList { paire(p.at(1), s.at(4)), paire(p.at(2), s.at(7)) }
            << QList<int> { 1, 6, 2, 4 };
        // Past the level's entries: the saved text added at the end.
        QTest::newRow("absents et casse")
            << "caseClasse3"_t
            << QVariantList { paire("[QS-9] Inconnue"_t, s.at(0)), paire(p.at(0).toUpper(), s.at(2) + " "_t) }
            << QList<int> { int(p.size()), 0, int(p.size()), 5 };
        const QStringList &p6 = Referentiels::liste_quest_dens_entree_princ_6e();
        const QStringList &s6 = Referentiels::liste_quest_dens_entree_second_6e();
        QTest::newRow("liste d'un autre niveau")
            << "caseClasse6"_t << QVariantList { paire(p.at(0), s6.at(12)) }
            << QList<int> { p6.contains(p.at(0)) ? int(p6.indexOf(p.at(0))) : int(p6.size()), 6 };
    }
    void chargement_page_3()
    {
        QFETCH(QString, niveau);
        QFETCH(QVariantList, chargement);
        QFETCH(QList<int>, index);
        ouvrir();
        widget<QRadioButton>(*editeur, niveau)->click();
        aller_page(3);
        executer(3, QStringLiteral("+"));
        Dialogues::Scenario scenario;
        page_3(*editeur)->chargement_gestion_question_denseignement(
            Codec_Sequence::questions_enseignement(chargement));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(scenario.appels.size(), 0);
        QCOMPARE(listwidget_count(), chargement.size());
        QVERIFY(!finale(3).has_value());
        QList<int> vus;
        QVariantList attendu;
        for (int i = 0; i < rangees_de(*editeur, 3); ++i) {
            const Rangee_Quest_Ens l = rangee_3(*editeur, i);
            vus << l.entree_1->currentIndex() << l.entree_2->currentIndex();
            attendu << QVariant(paire(l.entree_1->currentIndex() < 0 ? QString() : l.entree_1->currentText(),
                l.entree_2->currentIndex() < 0 ? QString() : l.entree_2->currentText()));
        }
        QCOMPARE(vus, index);
        // No row is marked by a load.
        QVERIFY(!liste_de(3)->item(0)->isSelected());
        page_3(*editeur)->changements_phase_3();
        QVERIFY(finale(3).has_value());
        QVERIFY(identiques(slot_de(*editeur, 3), attendu));
        // Every saved pair comes back as it was.
        QVERIFY(identiques(slot_de(*editeur, 3), QVariant(chargement)));
    }

    // Page 5 loads both shapes of its slot: a plain question text (older files) or
    // [question, place, lines].
    void chargement_page_5_data()
    {
        QTest::addColumn<QVariant>("entree");
        QTest::addColumn<int>("lieu");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<bool>("actif");
        QTest::addColumn<QVariant>("relue");
        QTest::newRow("ancienne forme") << QVariant("1) Ancienne"_t) << 1 << 0 << false
                                        << QVariant(question("1) Ancienne"_t, autre_part, "0"_t));
        QTest::newRow("en dessous, 5") << QVariant(question("Q"_t, en_dessous, "5"_t)) << 0 << 5 << true
                                       << QVariant(question("Q"_t, en_dessous, "5"_t));
        QTest::newRow("autre part, 3") << QVariant(question("Q"_t, autre_part, "3"_t)) << 1 << 3 << false
                                       << QVariant(question("Q"_t, autre_part, "3"_t));
        QTest::newRow("lieu inconnu") << QVariant(question("Q"_t, "Sur le cahier"_t, "2"_t)) << -1 << 2
                                      << false << QVariant(question("Q"_t, QString(), "2"_t));
        QTest::newRow("casse différente")
            << QVariant(question("Q"_t, "réponse directement en dessous de la question"_t, "4"_t)) << -1 << 4
            << false << QVariant(question("Q"_t, QString(), "4"_t));
        QTest::newRow("plus de 24") << QVariant(question("Q"_t, en_dessous, "30"_t)) << 0 << 24 << true
                                    << QVariant(question("Q"_t, en_dessous, "24"_t));
    }
    void chargement_page_5()
    {
        QFETCH(QVariant, entree);
        QFETCH(int, lieu);
        QFETCH(int, valeur);
        QFETCH(bool, actif);
        QFETCH(QVariant, relue);
        ouvrir();
        aller_page(5);
        page_5(*editeur)->chargement_gestion_question_eleves(
            Codec_Sequence::questions_eleves(QVariantList { entree, entree }));
        QCOMPARE(rangees_de(*editeur, 5), 2);
        const Rangee_Quest_Eleve l = rangee_5(*editeur, 0);
        QCOMPARE(l.lieu->currentIndex(), lieu);
        QCOMPARE(l.nbre_lignes->value(), valeur);
        QCOMPARE(l.nbre_lignes->isEnabled(), actif);
        QCOMPARE(l.lieu->minimumWidth(), 320);
        QCOMPARE(l.lieu->maximumWidth(), 320);
        QVERIFY(!finale(5).has_value());
        // The rebuild writes the rows in the current shape.
        page_5(*editeur)->changements_phase_5();
        QVERIFY(finale(5).has_value());
        QVERIFY(identiques(slot_de(*editeur, 5), QVariantList { relue, relue }));
        QCOMPARE(l.nbre_lignes->isEnabled(), actif);
    }

    // A saved word or definition is shown as the teacher typed it, "<" and "&" included.
    void chargement_page_4()
    {
        ouvrir();
        const QVariantList chargement
            = { paire("<b>Cadre</b> & co"_t, "Déf 1\nligne 2"_t), paire("Hors-champ"_t, QString()) };
        page_4(*editeur)->chargement_gestion_mot_vocab(Codec_Sequence::mots_vocabulaire(chargement));
        QCOMPARE(rangee_4(*editeur, 0).mot->toPlainText(), "<b>Cadre</b> & co"_t);
        QCOMPARE(rangee_4(*editeur, 0).mot->size(), QSize(180, 94));
        QVERIFY(!finale(4).has_value());
        page_4(*editeur)->changements_phase_4();
        QVERIFY(finale(4).has_value());
        QVERIFY(identiques(slot_de(*editeur, 4), chargement));
    }

    // Loading a file twice shows only the second file's rows, on every page; rows added by
    // hand before go too.
    void charger_deux_fois()
    {
        QVariantList a = Enregistrement::vide();
        a[0] = "5"_t;
        const QStringList &p = Referentiels::liste_quest_dens_entree_princ_5e4e3e();
        const QStringList &s = Referentiels::liste_quest_dens_entree_second_5e4e3e();
        a[13] = QVariantList { paire(p.at(0), s.at(0)), paire(p.at(1), s.at(1)) };
        a[14] = QVariantList { paire("A1"_t, "a"_t), paire("A2"_t, "b"_t) };
        a[15] = QVariantList { question("QA1"_t, en_dessous, "1"_t), question("QA2"_t, en_dessous, "2"_t) };
        QVariantList b = a;
        b[13] = QVariantList { paire(p.at(2), s.at(7)) };
        b[14] = QVariantList { paire("B1"_t, "c"_t) };
        b[15] = QVariantList { "QB1"_t };

        ouvrir();
        cliquer_niveau("caseClasse5");
        for (int page = 3; page <= 5; ++page) {
            aller_page(page);
            executer(page, QStringLiteral("+"));
        }
        charger(*editeur, ecrire_sequence(a, QStringLiteral("a.tvsq")));
        charger(*editeur, ecrire_sequence(b, QStringLiteral("b.tvsq")));
        for (int page = 3; page <= 5; ++page) {
            QCOMPARE(liste_de(page)->count(), 1);
            QCOMPARE(nombre_de_lignes(page), 1);
            QVERIFY(!finale(page).has_value());
        }
        // Saved under another main entry: kept after the main entry's own four.
        QCOMPARE(rangee_3(*editeur, 0).entree_2->currentIndex(), 4);
        QCOMPARE(rangee_3(*editeur, 0).entree_2->currentText(),
            Referentiels::liste_quest_dens_entree_second_5e4e3e().at(7));
        QCOMPARE(rangee_4(*editeur, 0).mot->toPlainText(), "B1"_t);
        QCOMPARE(rangee_5(*editeur, 0).question->toPlainText(), "QB1"_t);
    }

    // Rows made through the pages' buttons, saved, then loaded into a new editor: the loaded
    // rows read back as the same slots 13 to 15, and are saved again unchanged.
    void enregistrer_puis_charger()
    {
        ouvrir();
        cliquer_niveau("caseClasse4");
        aller_page(3);
        executer(3, QStringLiteral("+"));
        executer(3, QStringLiteral("+"));
        rangee_3(*editeur, 0).entree_1->setCurrentIndex(2);
        rangee_3(*editeur, 1).entree_2->setCurrentIndex(3);
        aller_page(4);
        executer(4, QStringLiteral("+"));
        executer(4, QStringLiteral("+"));
        QTest::keyClicks(rangee_4(*editeur, 0).mot, QStringLiteral("Cadre"));
        QTest::keyClicks(rangee_4(*editeur, 0).definition, QStringLiteral("Limite <de> l'image"));
        executer(4, QStringLiteral("1"));
        executer(4, QStringLiteral("^"));
        aller_page(5);
        for (int i = 0; i < 3; ++i)
            executer(5, QStringLiteral("+"));
        rangee_5(*editeur, 0).nbre_lignes->setValue(6);
        rangee_5(*editeur, 1).nbre_lignes->setValue(3);
        rangee_5(*editeur, 1).lieu->setCurrentIndex(1);
        executer(5, QStringLiteral("2"));
        executer(5, QStringLiteral("-"));

        const QStringList &p = Referentiels::liste_quest_dens_entree_princ_5e4e3e();
        const QStringList &s = Referentiels::liste_quest_dens_entree_second_5e4e3e();
        // The first row's main entry changed: its secondary entry is the new one's first.
        const QVariantList slot_13 = { paire(p.at(2), s.at(11)), paire(p.at(0), s.at(3)) };
        const QVariantList slot_14
            = { paire("2) "_t, QString()), paire("1) Cadre"_t, "Limite <de> l'image"_t) };
        const QVariantList slot_15
            = { question("1) "_t, en_dessous, "6"_t), question("2) "_t, autre_part, "3"_t) };

        const QString chemin = env->maison() + QStringLiteral("/lignes.tvsq");
        {
            Dialogues::Scenario scenario;
            scenario.repondre(chemin);
            editeur->enregistrer_donnees();
            QCOMPARE(scenario.appels.size(), 1);
        }
        const QVariantList ecrit = Config_Seq_Prof().lectureConfig(chemin).toList();
        QVERIFY2(identiques(ecrit.at(13), slot_13), qPrintable(Enregistrement::en_texte(ecrit.at(13))));
        QVERIFY2(identiques(ecrit.at(14), slot_14), qPrintable(Enregistrement::en_texte(ecrit.at(14))));
        QVERIFY2(identiques(ecrit.at(15), slot_15), qPrintable(Enregistrement::en_texte(ecrit.at(15))));

        TAVO_Sequence_Prof autre;
        charger(autre, chemin);
        QCOMPARE(rangee_5(autre, 0).nbre_lignes->isEnabled(), true);
        QCOMPARE(rangee_5(autre, 1).nbre_lignes->isEnabled(), false);
        // Untouched since the load: the save takes the loaded slots.
        const QString copie = env->maison() + QStringLiteral("/copie.tvsq");
        {
            Dialogues::Scenario scenario;
            scenario.repondre(copie);
            autre.enregistrer_donnees();
        }
        const QVariantList recopie = Config_Seq_Prof().lectureConfig(copie).toList();
        // Rebuilt from the loaded rows: the same slots again.
        page_3(autre)->changements_phase_3();
        page_4(autre)->changements_phase_4();
        page_5(autre)->changements_phase_5();
        for (int page = 3; page <= 5; ++page) {
            const int rang = page + 10;
            QVERIFY(finale_de(autre, page).has_value());
            const QVariantList relu = slot_de(autre, page);
            QVERIFY2(identiques(relu, ecrit.at(rang)), qPrintable(Enregistrement::en_texte(relu)));
            QVERIFY(identiques(recopie.at(rang), ecrit.at(rang)));
        }
    }

private:
    int listwidget_count() const { return liste_de(3)->count(); }
};

QTEST_MAIN(TestEditeurLignes35)
#include "tst_editeur_lignes_3_5.moc"
