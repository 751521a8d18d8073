// The teacher's work in the editor is never lost, replaced or hidden without a word: the row a
// field belongs to is the one acted on, the wheel never edits, typed characters stay, saved
// entries outside the lists stay, nothing unsaved is dropped without a question, a cancelled
// save changes nothing, the recovery copy follows the unsaved work, and lists have a limit.

#include "aide_lignes_3_5.h"
#include "aide_references.h"

#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"
#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"
#include "moteur_tavo/referentiels/referentiels.h"
#include "tavo_gui/tavo_gui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

using namespace Enregistrement;

namespace {

// Field `k` of row `rangee` of row page `page` (3 to 7).
QWidget *champ(TAVO_Sequence_Prof &e, int page, int rangee, int k)
{
    // Pages 3 to 5 share one helper that returns a row's fields in order, so `k` can go up to the
    // last field there. Pages 6 and 7 know two fields: `k` 0 gives the comment or the competence,
    // and another value gives the picture button or the translation.
    switch (page) {
    case 3:
    case 4:
    case 5:
        return champs_de(e, page, rangee).at(k);
    case 6: {
        // The two branches have different widget types. Casting one of them to QWidget * gives the
        // conditional a common type to which the other converts by itself.
        return k == 0 ? static_cast<QWidget *>(champ_commentaire(e, rangee)) : bouton_image(e, rangee);
    }
    default: {
        const Ligne_Eval l = rangee_evaluation(e, rangee);
        return k == 0 ? static_cast<QWidget *>(l.competence) : l.traduction;
    }
    }
}

// Same split by page as champ(). The leading :: picks the global helper that takes the name of a
// list, not this function, which takes a page number.
int nombre_de_rangees(TAVO_Sequence_Prof &e, int page)
{
    switch (page) {
    case 3:
    case 4:
    case 5:
        return rangees_de(e, page);
    case 6:
        return ::nombre_de_rangees(e, nom_liste_references);
    default:
        return ::nombre_de_rangees(e, nom_liste_evaluation);
    }
}

// Pages 3 to 5 find their list through liste_de(); page 6 is looked up by the name of the
// references list, and a higher number is taken as page 7.
QListWidget *liste_page(TAVO_Sequence_Prof &e, int page)
{
    if (page <= 5)
        return liste_de(e, page);
    return widget<QListWidget>(e, page == 6 ? nom_liste_references : nom_liste_evaluation);
}

// Adds one row at a time. Pages 3 to 5 are driven by calling the page's own method, pages 6 and 7
// by clicking the add button, and click() does nothing on a disabled button, so the editor must be
// in a state where that button works.
void ajouter(TAVO_Sequence_Prof &e, int page)
{
    switch (page) {
    case 3:
        page_3(e)->ajouter_question_denseignement();
        break;
    case 4:
        page_4(e)->ajouter_un_mot_vocab();
        break;
    case 5:
        page_5(e)->ajouter_question_eleves();
        break;
    case 6:
        widget<QPushButton>(e, QStringLiteral("bouton_ajout_ligne_ref_art"))->click();
        break;
    default:
        widget<QPushButton>(e, QStringLiteral("bouton_ajout_ligne_eval"))->click();
        break;
    }
}

// The rows of a page, each named by its first field.
QList<QWidget *> rangees(TAVO_Sequence_Prof &e, int page)
{
    // Pointers are collected, not texts. Two rows with the same content still differ, so comparing
    // this list before and after an operation shows which widgets moved or went, and in what
    // order.
    QList<QWidget *> premiers;
    for (int i = 0; i < nombre_de_rangees(e, page); ++i)
        premiers << champ(e, page, i, 0);
    return premiers;
}

// A notch of the mouse wheel over `cible`, as the window system sends it: Qt hands such an
// event on to the parents while nobody takes it.
void molette(QWidget *cible, int angle)
{
    // The event needs the same point twice: in the widget's own coordinates and on the screen. The
    // pixel delta stays empty, and the angle carries the movement: 120 is one notch away from the
    // user, -120 one notch towards them, which scrolls down.
    const QPointF centre = QRectF(cible->rect()).center();
    QWheelEvent evenement(centre, cible->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, angle),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // As QTest does for keys and clicks: sendEvent would mark it as not spontaneous.
    QSpontaneKeyEvent::setSpontaneous(&evenement);
    qApp->notify(cible, &evenement);
}

// The value a combo box or a spin box shows.
int valeur(QWidget *w)
{
    // The cast gives null for anything but a combo box, and the widget is then taken to be a spin
    // box without a further check. Passing another kind of widget would dereference null.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentIndex();
    return qobject_cast<QSpinBox *>(w)->value();
}

// Holds U+00A0 and the narrow U+202F. QTextEdit::toPlainText() turns U+00A0 into an ordinary
// space, so a field read that way would fail the comparisons that use this string.
const QString texte_insecable = QStringLiteral("Taille\u00a0: 30\u202fcm\u00a0! « Oui\u00a0»");

} // namespace

// QTest runs the private slots as test cases; a slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row. The helpers above the slots are not run
// as tests. `editeur`, `env` and ouvrir() come from the base class.
class TestEditeurTravail : public Test_Editeur
{
    Q_OBJECT

private:
    QString dans_maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

    // Focus events reach a widget when its window is the active one, so tests that rely on focus
    // call this first. A failed QVERIFY returns from this helper alone: the calling test is marked
    // as failed but goes on to its next line.
    void activer()
    {
        QApplication::setActiveWindow(editeur->window());
        QVERIFY(QTest::qWaitForWindowActive(editeur->window()));
    }
    // Opens a sequence file from page 10 in edition mode; the dialogs' calls are returned.
    QList<Dialogues::Scenario::Appel> ouvrir_fichier(
        TAVO_Sequence_Prof &e, const QString &chemin, QList<QVariant> avant = {})
    {
        // Entry 3 of the mode box is the edition mode, the same index that the recovery test
        // expects after a recovered sequence is shown.
        widget<QComboBox>(e, QStringLiteral("combo_choix_mode"))->setCurrentIndex(3);
        Dialogues::Scenario scenario;
        // Answers are used in the order they are queued. Those in `avant` reply to the question
        // about unsaved work, which comes before the file dialog, so they must precede the path.
        for (const QVariant &reponse : avant)
            scenario.repondre(static_cast<QMessageBox::StandardButton>(reponse.toInt()));
        scenario.repondre(chemin);
        widget<QPushButton>(e, QStringLiteral("bout_charger_donnees"))->click();
        return scenario.appels;
    }
    static QString ecrire_sequence(const QString &chemin, const QVariantList &e)
    {
        // QVERIFY needs a function that returns void, and this one returns the path. A failed
        // write therefore aborts the whole run instead of letting a test go on without its input
        // file.
        if (!Config_Seq_Prof().ecritureConfig(e, chemin))
            qFatal("écriture impossible");
        return chemin;
    }
    // An empty `chemin` plays the part of a cancelled file dialog; the editor then returns false.
    // The scenario ends with this function, so its answer cannot serve a later dialog.
    static bool enregistrer_sous(TAVO_Sequence_Prof &e, const QString &chemin)
    {
        Dialogues::Scenario scenario;
        scenario.repondre(chemin);
        return e.enregistrer_donnees();
    }

private slots:

    // ---- Row pages: the row the teacher works in is the one acted on ----

    void la_rangee_du_champ_touche_est_celle_qu_on_modifie_data()
    {
        // Five pages by three operations give fifteen cases. Deleting starts from field 0 and
        // moving from field 1, so two different fields of a row are shown to make it current.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("k"); // which field of the row gets the focus
        QTest::addColumn<QString>("operation");
        for (int page = 3; page <= 7; ++page) {
            QTest::addRow("page %d, supprimer", page) << page << 0 << "-";
            QTest::addRow("page %d, monter", page) << page << 1 << "^";
            QTest::addRow("page %d, descendre", page) << page << 1 << "v";
        }
    }
    void la_rangee_du_champ_touche_est_celle_qu_on_modifie()
    {
        QFETCH(int, page);
        QFETCH(int, k);
        QFETCH(QString, operation);
        ouvrir(page);
        activer();
        // A class is chosen before rows are added, because the reference lists are kept per level,
        // 6e apart from 5e4e3e.
        widget<QRadioButton>(*editeur, QStringLiteral("caseClasse5"))->click();
        for (int i = 0; i < 3; ++i)
            ajouter(*editeur, page);
        // Taken while the three rows are still in their first order. With three rows, the middle
        // one has a neighbour on both sides and can move up as well as down.
        const QList<QWidget *> avant = rangees(*editeur, page);
        QListWidget *liste = liste_page(*editeur, page);

        // The teacher works in the first row (or the second one, to move it).
        const int rangee = operation == QLatin1String("-") ? 0 : 1;
        champ(*editeur, page, rangee, k)->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(liste->currentRow(), rangee);
        // The current row and the selection are separate notions in a QListWidget. Both must point
        // to the row of the touched field, and no second row may stay selected, or a button could
        // act on another one.
        QVERIFY(liste->item(rangee)->isSelected());
        QCOMPARE(liste->selectedItems().size(), 1);

        QPushButton *bouton = nullptr;
        // Pages 3 to 5 have their button names in a table. For pages 6 and 7 the name is built
        // from the operation and a suffix: "^" on page 7 gives "bouton_monter_" + "eval", that is
        // bouton_monter_eval.
        if (page <= 5) {
            const Noms_Lignes noms = noms_page(page);
            const char *nom = operation == QLatin1String("-") ? noms.suppression
                : operation == QLatin1String("^")             ? noms.monter
                                                              : noms.descendre;
            bouton = widget<QPushButton>(*editeur, QString::fromUtf8(nom));
        } else {
            const QString suffixe = page == 6 ? QStringLiteral("ref_art") : QStringLiteral("eval");
            const QString nom = operation == QLatin1String("-") ? QStringLiteral("bouton_supprime_ligne_")
                : operation == QLatin1String("^")               ? QStringLiteral("bouton_monter_")
                                                                : QStringLiteral("bouton_descendre_");
            bouton = widget<QPushButton>(*editeur, nom + suffixe);
        }
        // A real click: the button takes the focus from the field, the row stays current.
        QTest::mouseClick(bouton, Qt::LeftButton);
        // Widgets handed to deleteLater() stay alive until the event loop deals with them, and the
        // test has not gone back to that loop. Forcing the deletion here keeps a removed row from
        // being found when the rows are collected again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // With rows A, B, C: deleting from A leaves B, C; moving B up gives B, A, C; moving B down
        // gives A, C, B. Acting on the last row added instead of the touched one would give
        // another list.
        QList<QWidget *> attendu = avant;
        if (operation == QLatin1String("-"))
            attendu.removeAt(0);
        else if (operation == QLatin1String("^"))
            attendu.swapItemsAt(0, 1);
        else
            attendu.swapItemsAt(1, 2);
        QCOMPARE(rangees(*editeur, page), attendu);
    }

    // ---- The wheel scrolls, it does not edit ----

    void la_molette_ne_change_pas_un_champ_sans_focus_data()
    {
        // The value is more than a label: the test compares it to choose a field and reads the
        // page number from its sixth character. A new row must keep the form "page N" or be
        // handled by name.
        QTest::addColumn<QString>("ou");
        QTest::newRow("page 3, entrée principale") << "page 3";
        QTest::newRow("page 5, lieu de la réponse") << "page 5 lieu";
        QTest::newRow("page 5, nombre de lignes") << "page 5 lignes";
        QTest::newRow("page 7, compétence") << "page 7";
        QTest::newRow("page 9, police") << "page 9";
        QTest::newRow("menu des phases") << "menu";
        QTest::newRow("fiche élève, marge") << "fiche élève";
        QTest::newRow("feuille d'évaluation, police") << "feuille";
    }
    void la_molette_ne_change_pas_un_champ_sans_focus()
    {
        QFETCH(QString, ou);
        // Owns the separate sheet windows for the length of the test. It stays empty when the
        // field belongs to the editor, which the base class holds.
        std::unique_ptr<QWidget> onglet;
        QWidget *cible = nullptr;
        if (ou == QLatin1String("fiche élève") || ou == QLatin1String("feuille")) {
            if (ou == QLatin1String("feuille"))
                onglet = std::make_unique<FeuilleEvaluation>();
            else
                onglet = std::make_unique<MiseEnPageSequenceEleve>();
            onglet->show();
            QVERIFY(QTest::qWaitForWindowExposed(onglet.get()));
            const QList<QSpinBox *> spins = onglet->findChildren<QSpinBox *>();
            QVERIFY(!spins.isEmpty());
            cible = spins.first();
            // From its minimum a spin box can only go up. The downward notch alone would then
            // prove nothing, and it is the upward one, sent later, that would show an unwanted
            // edit.
            qobject_cast<QSpinBox *>(cible)->setValue(qobject_cast<QSpinBox *>(cible)->minimum());
        } else {
            // "page 5 lieu".mid(5, 1) is "5", so the page is 5. The menu has no number in its name
            // and uses page 1.
            const int page = ou == QLatin1String("menu") ? 1 : ou.mid(5, 1).toInt();
            ouvrir(page);
            widget<QRadioButton>(*editeur, QStringLiteral("caseClasse5"))->click();
            if (page == 3 || page == 5 || page == 7) {
                // Enough rows for the list to scroll.
                for (int i = 0; i < 12; ++i)
                    ajouter(*editeur, page);
                // On page 5, field 1 is the place of the answer and field 2 the number of lines.
                // Pages 3 and 7 use field 0.
                cible = champ(*editeur, page, 0,
                    ou == QLatin1String("page 5 lignes") ? 2
                        : page == 5                      ? 1
                                                         : 0);
            } else if (page == 9) {
                cible = widget<QSpinBox>(*editeur, QStringLiteral("spin_taille_police_generale"));
            } else {
                cible = widget<QComboBox>(*editeur, QStringLiteral("liste_menu"));
            }
        }
        QApplication::setActiveWindow(cible->window());
        QVERIFY(QTest::qWaitForWindowActive(cible->window()));
        // StrongFocus accepts the Tab key and a click but not the wheel. With Qt::WheelFocus the
        // first notch would itself give the field the focus, and the field would then have a
        // reason to take the notch.
        QCOMPARE(cible->focusPolicy(), Qt::StrongFocus);
        cible->clearFocus();
        // A field of a row: its list is the viewport's parent, above the row widget.
        QListWidget *liste = nullptr;
        // Climbs from the field to the nearest QListWidget. For the sheets, page 9 and the menu
        // the climb can reach the top with no list found, and the scrolling checks are then
        // skipped.
        for (QWidget *w = cible->parentWidget(); w && !liste; w = w->parentWidget())
            liste = qobject_cast<QListWidget *>(w);
        // Starting from the top makes the later check clear: a position above 0 can only come from
        // the notch sent below.
        if (liste)
            liste->verticalScrollBar()->setValue(0);

        const int avant = valeur(cible);
        // Downwards first, since the list is at its top and has no room to scroll the other way.
        molette(cible, -120);
        QCOMPARE(valeur(cible), avant);
        // The list around it scrolled instead.
        if (liste) {
            QVERIFY(liste->verticalScrollBar()->maximum() > 0);
            QVERIFY(liste->verticalScrollBar()->value() > 0);
        }
        // The opposite notch covers fields that sit at one end of their range and could not have
        // moved with the first. It comes after the list's position is checked, because it may
        // scroll the list back to 0.
        molette(cible, 120);
        QCOMPARE(valeur(cible), avant);
        // With the focus, the wheel is the field's again.
        cible->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(cible->hasFocus());
        // The direction is the one in which the value has room to move: up for a spin box, which
        // may be at its minimum, and towards the next entry for a combo box, which may be on its
        // first.
        molette(cible, qobject_cast<QSpinBox *>(cible) ? 120 : -120);
        QVERIFY(valeur(cible) != avant);
    }

    // ---- Typed characters stay as typed ----

    void les_espaces_insecables_restent_data()
    {
        // Ties a text field, by its object name, to the index of its entry in the saved record. A
        // field paired with the wrong index fails, as the test types in one and reads the other.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("case_");
        QTest::newRow("demande") << "texte_demande" << int(Case::demande);
        QTest::newRow("notions") << "texte_notions_abordees" << int(Case::notions);
        QTest::newRow("consignes") << "texte_consignes" << int(Case::consignes);
        QTest::newRow("contraintes") << "texte_contraintes" << int(Case::contraintes);
        QTest::newRow("questionnement") << "texte_questionnement" << int(Case::questionnement);
        QTest::newRow("apprentissages") << "texte_que_vont_app_eleves" << int(Case::que_vont_app_eleves);
        QTest::newRow("observations") << "texte_observations" << int(Case::observations);
        QTest::newRow("prolongements") << "texte_prolong_possibles" << int(Case::prolong_possibles);
    }
    void les_espaces_insecables_restent()
    {
        QFETCH(QString, nom);
        QFETCH(int, case_);
        ouvrir();
        auto *texte = widget<QTextEdit>(*editeur, nom);
        QVERIFY(qobject_cast<Champ_Texte *>(texte));
        taper(texte, texte_insecable + QStringLiteral("\nligne 2"));
        // Read from the record, not from the widget: what counts is the text that would be saved,
        // including the line break typed as "\n".
        QCOMPARE(editeur->enregistrement_pour_fiche().at(case_).toString(),
            texte_insecable + QStringLiteral("\nligne 2"));
        // And in the rows.
        ajouter(*editeur, 4);
        taper(rangee_4(*editeur, 0).definition, texte_insecable);
        // A vocabulary row is saved as a list of word then definition, so index 1 is the text just
        // typed.
        QCOMPARE(liste(slot_de(*editeur, 4).at(0)).at(1).toString(), texte_insecable);
    }

    void coller_ne_prend_que_le_texte()
    {
        ouvrir();
        auto *texte = widget<QTextEdit>(*editeur, QStringLiteral("texte_consignes"));
        // The clipboard takes ownership of the object in setMimeData(), so the test must not
        // delete it.
        auto *donnees = new QMimeData;
        // The HTML carries bold, a picture and a colour, with the plain text beside it. A field
        // that took the HTML would pass the text comparison in part but fail on the formatting
        // checked further down.
        donnees->setHtml(
            QStringLiteral("<p><b>Gras</b>\u00a0et <img src=\"data:image/png;base64,iVBORw0KGgo=\"/> "
                           "<span style=\"color:red\">rouge</span></p>"));
        donnees->setText(QStringLiteral("Gras\u00a0et rouge"));
        QApplication::clipboard()->setMimeData(donnees);
        texte->setFocus();
        texte->paste();
        QCOMPARE(Champ_Texte::texte_de(texte), QStringLiteral("Gras\u00a0et rouge"));
        QCOMPARE(editeur->enregistrement_pour_fiche().at(Case::consignes).toString(),
            QStringLiteral("Gras\u00a0et rouge"));
        const QString html = texte->toHtml();
        // toHtml() writes bold as a numeric weight, 600 or 700 depending on the Qt version, and a
        // named colour such as red as "#" and hexadecimal digits. Searching for "bold" or "red"
        // would find nothing even if the formatting had come in.
        QVERIFY2(!html.contains(QStringLiteral("font-weight:600"))
                && !html.contains(QStringLiteral("font-weight:700"))
                && !html.contains(QStringLiteral("color:#")),
            qPrintable(html));
        // A picture alone brings nothing in.
        auto *image = new QMimeData;
        image->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QApplication::clipboard()->setMimeData(image);
        // canPaste() is what decides whether the paste command is offered. paste() is still called
        // directly afterwards, to check that the text stays the same by that route too.
        QVERIFY(!texte->canPaste());
        texte->paste();
        QCOMPARE(Champ_Texte::texte_de(texte), QStringLiteral("Gras\u00a0et rouge"));
    }

    // ---- Saved entries outside the lists are kept ----

    void entrees_hors_liste_gardees()
    {
        // A 6e teaching question and competence in a file of level 5, an invented common-core item.
        QString question_6e, competence_6e;
        // The entries are computed from the reference lists, not written out, so the test follows
        // changes to the lists. The last 6e entry missing from the 5e4e3e list is the one kept.
        for (const QString &q : Referentiels::liste_quest_dens_entree_second_6e())
            if (!Referentiels::liste_quest_dens_entree_second_5e4e3e().contains(q))
                question_6e = q;
        for (const QString &c : Referentiels::liste_c_t_6e())
            if (!Referentiels::liste_c_t_5e4e3e().contains(c))
                competence_6e = c;
        // If the two levels ever had the same entries, there would be nothing outside the list to
        // test; the case then fails here with a clear cause.
        QVERIFY(!question_6e.isEmpty() && !competence_6e.isEmpty());
        const QString principale = Referentiels::liste_quest_dens_entree_princ_5e4e3e().first();
        const QString socle = QStringLiteral("[D9-9-9] Un item d'une autre année");
        QVariantList e = vide();
        e[Case::classe] = QStringLiteral("5");
        e[Case::demande] = texte_insecable;
        // The outer list is the table and the inner one a row. The explicit QVariant keeps the row
        // as a single element; without it the braces could be read as a copy of the inner list,
        // which would give two entries instead of one row of two.
        e[Case::liste_questions_enseignement]
            = QVariantList { QVariant(QVariantList { principale, question_6e }) };
        e[Case::liste_evaluation] = QVariantList { QVariant(QVariantList { competence_6e,
            competence_6e.left(4) + QStringLiteral(" Tu choisis. [D9-9-9]."), socle, QStringLiteral("2") }) };
        const QString chemin = ecrire_sequence(dans_maison(QStringLiteral("ancienne.tvsq")), e);

        ouvrir(10);
        const QList<Dialogues::Scenario::Appel> appels = ouvrir_fichier(*editeur, chemin);
        // The first call is the file dialog, the second the warning. One warning covers the three
        // foreign entries, so the teacher is not stopped once per entry.
        QCOMPARE(appels.size(), 2);
        QCOMPARE(appels.at(1).genre, Dialogues::Scenario::Genre::Avertissement);
        for (const QString &t : { question_6e, competence_6e, socle })
            QVERIFY2(appels.at(1).texte.contains(t), qPrintable(appels.at(1).texte));
        QVERIFY(appels.at(1).texte.contains(chemin));
        // `principale` is the control: it belongs to the level's list, so naming it would mean the
        // warning reports valid entries as well.
        QVERIFY(!appels.at(1).texte.contains(principale));

        const Rangee_Quest_Ens q = rangee_3(*editeur, 0);
        QCOMPARE(q.entree_1->currentText(), principale);
        QCOMPARE(q.entree_2->currentText(), question_6e);
        const Ligne_Eval c = rangee_evaluation(*editeur, 0);
        QCOMPARE(c.competence->currentText(), competence_6e);
        QCOMPARE(c.socle->currentText(), socle);
        // Rebuilt (as any change to the page does) and saved: the file's rows come back whole.
        page_3(*editeur)->changements_phase_3();
        // One character is typed and then removed, which sends the row through its edit handling
        // with no net change. The record must equal the loaded one again, so modifie() is expected
        // to be false.
        c.traduction->moveCursor(QTextCursor::End);
        taper(c.traduction, QStringLiteral("x"));
        QTest::keyClick(c.traduction, Qt::Key_Backspace);
        QVERIFY(!editeur->modifie());
        const QString copie = dans_maison(QStringLiteral("copie.tvsq"));
        QVERIFY(enregistrer_sous(*editeur, copie));
        // Read back from the new file, not from the editor, so the comparison covers the whole
        // path: load, rebuild, write and read.
        const QVariantList relu = Config_Seq_Prof().lectureConfig(copie).toList();
        for (const int i :
            { int(Case::demande), int(Case::liste_questions_enseignement), int(Case::liste_evaluation) })
            QVERIFY2(identiques(relu.at(i), e.at(i)), qPrintable(en_texte(relu.at(i))));
    }

    // ---- Nothing unsaved is dropped without a question ----

    void modifie_seulement_quand_l_enregistrement_differe()
    {
        // modifie() has to behave as a comparison with the last saved or loaded record, not as a
        // flag raised by the first edit. Setting a text and clearing it, or adding a row and
        // removing it, must both lead back to false.
        ouvrir();
        QVERIFY(!editeur->modifie());
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->setText(QStringLiteral("Portrait"));
        QVERIFY(editeur->modifie());
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->clear();
        QVERIFY(!editeur->modifie());
        ajouter(*editeur, 4);
        QVERIFY(editeur->modifie());
        page_4(*editeur)->supprimer_un_mot_vocab();
        QVERIFY(!editeur->modifie());
        // Saved, then loaded: nothing to ask either way.
        widget<QRadioButton>(*editeur, QStringLiteral("caseClasse4"))->click();
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->setText(QStringLiteral("Portrait"));
        const QString chemin = dans_maison(QStringLiteral("portrait.tvsq"));
        QVERIFY(enregistrer_sous(*editeur, chemin));
        QVERIFY(!editeur->modifie());
        TAVO_Sequence_Prof autre;
        // A single call means the file dialog alone: no question, since the new editor holds no
        // work, and no warning about the file.
        QCOMPARE(ouvrir_fichier(autre, chemin).size(), 1);
        QVERIFY(!autre.modifie());
        widget<QLineEdit>(autre, QStringLiteral("ligne_duree"))->setText(QStringLiteral("4"));
        QVERIFY(autre.modifie());
    }

    void fermer_ou_quitter_demande_avant_de_perdre_data()
    {
        QTest::addColumn<QString>("comment"); // "fermer" the window or "quitter" from the menu
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QString>("fichier"); // answer of the save dialog after "Enregistrer"
        QTest::addColumn<bool>("termine");
        // Two ways to leave by four answers give eight cases. "Enregistrer" with an empty file
        // name stands for a save dialog that is cancelled, and the program must then stay open as
        // if "Annuler" had been chosen.
        for (const char *comment : { "fermer", "quitter" }) {
            QTest::addRow("%s, annuler", comment) << comment << int(QMessageBox::Cancel) << "" << false;
            QTest::addRow("%s, ne pas enregistrer", comment)
                << comment << int(QMessageBox::Discard) << "" << true;
            QTest::addRow("%s, enregistrer", comment)
                << comment << int(QMessageBox::Save) << "fin.tvsq" << true;
            QTest::addRow("%s, enregistrer annulé", comment)
                << comment << int(QMessageBox::Save) << "" << false;
        }
    }
    void fermer_ou_quitter_demande_avant_de_perdre()
    {
        QFETCH(QString, comment);
        QFETCH(int, reponse);
        QFETCH(QString, fichier);
        QFETCH(bool, termine);
        TAVO_GUI fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        TAVO_Sequence_Prof *e = fenetre.sequence_prof();
        widget<QLineEdit>(*e, QStringLiteral("ligne_progression"))->setText(QStringLiteral("Portrait"));
        // The recovery copy exists: a deliberate end removes it, a cancel keeps it.
        e->copie_de_secours()->verifier();
        // The copy is written in the background, so the test waits for it before looking for the
        // file on disk.
        e->copie_de_secours()->attendre();
        QVERIFY(QFileInfo::exists(Copie_De_Secours::chemin()));

        Dialogues::Scenario scenario;
        scenario.repondre(static_cast<QMessageBox::StandardButton>(reponse));
        // The second answer is queued only when a save dialog will follow. For the other buttons
        // it would stay unused, and the count of remaining answers checked below would no longer
        // be 0.
        if (reponse == QMessageBox::Save)
            scenario.repondre(fichier.isEmpty() ? QString() : dans_maison(fichier));
        bool fini = false;
        if (comment == QLatin1String("fermer")) {
            // close() returns false when the window refuses its close event, which is how a cancel
            // shows here.
            fini = fenetre.close();
        } else {
            // Quitting has an effect only on a running event loop, so the action is triggered from
            // a zero timer that fires once exec() has started.
            QTimer::singleShot(0, &fenetre,
                [&fenetre] { fenetre.findChild<QAction *>(QStringLiteral("action_quitter"))->trigger(); });
            // A timer of the case's own: none is left to end a later loop.
            QTimer secours;
            // When the teacher cancels, the program goes on and exec() would not return. After
            // 2000 ms this timer ends the loop with code 7, so 0 is left to mean a real quit. The
            // cancelled "quitter" cases therefore last about two seconds.
            secours.setSingleShot(true);
            connect(&secours, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
            secours.start(2000);
            fini = QApplication::exec() == 0;
        }
        QCOMPARE(fini, termine);
        QCOMPARE(scenario.appels.first().genre, Dialogues::Scenario::Genre::Modifications);
        QCOMPARE(scenario.appels.first().boutons,
            (QStringList { QStringLiteral("Enregistrer"), QStringLiteral("Ne pas enregistrer"),
                QStringLiteral("Annuler") }));
        QVERIFY(scenario.appels.first().texte.contains(QStringLiteral("quitter Tavorel")));
        QCOMPARE(scenario.reponses_restantes(), 0);
        e->copie_de_secours()->attendre();
        // The copy must outlive a refused end, including a cancelled save, and be gone after a
        // deliberate one, whether the work was saved or given up.
        QCOMPARE(QFileInfo::exists(Copie_De_Secours::chemin()), !termine);
        if (!fichier.isEmpty())
            QCOMPARE(
                texte(
                    Config_Seq_Prof().lectureConfig(dans_maison(fichier)).toList().value(Case::progression)),
                QStringLiteral("Portrait"));
        // Saving to a file clears the state. Choosing not to save ends the program but leaves the
        // text in the editor, so modifie() is still true: with Discard, `termine` is true and the
        // second half of the condition gives the expected value.
        QCOMPARE(e->modifie(), !termine || reponse == QMessageBox::Discard);
    }

    void rien_de_modifie_rien_demande()
    {
        TAVO_GUI fenetre;
        {
            // The block ends this scenario before enregistrer_sous() creates its own, so the
            // dialogs of one step are not counted in another.
            Dialogues::Scenario scenario;
            QVERIFY(fenetre.peut_quitter());
            QCOMPARE(scenario.appels.size(), 0);
        }
        widget<QLineEdit>(*fenetre.sequence_prof(), QStringLiteral("ligne_duree"))
            ->setText(QStringLiteral("3"));
        QVERIFY(enregistrer_sous(*fenetre.sequence_prof(), dans_maison(QStringLiteral("s.tvsq"))));
        Dialogues::Scenario scenario;
        QVERIFY(fenetre.peut_quitter());
        QCOMPARE(scenario.appels.size(), 0);
    }

    void ouvrir_une_autre_sequence_demande_d_abord_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("charge");
        QTest::newRow("annuler") << int(QMessageBox::Cancel) << false;
        QTest::newRow("ne pas enregistrer") << int(QMessageBox::Discard) << true;
    }
    void ouvrir_une_autre_sequence_demande_d_abord()
    {
        QFETCH(int, reponse);
        QFETCH(bool, charge);
        QVariantList e = vide();
        e[Case::progression] = QStringLiteral("Autre");
        const QString chemin = ecrire_sequence(dans_maison(QStringLiteral("autre.tvsq")), e);
        ouvrir(10);
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->setText(QStringLiteral("En cours"));
        const QList<Dialogues::Scenario::Appel> appels = ouvrir_fichier(*editeur, chemin, { reponse });
        QCOMPARE(appels.first().genre, Dialogues::Scenario::Genre::Modifications);
        QVERIFY(appels.first().texte.contains(QStringLiteral("ouvrir une autre séquence")));
        // When the load goes ahead there are two calls, the question and then the file dialog.
        // After a cancel there is one: the file dialog must not even open, and the path queued for
        // it stays unused.
        QCOMPARE(appels.size(), charge ? 2 : 1);
        QCOMPARE(widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->text(),
            charge ? QStringLiteral("Autre") : QStringLiteral("En cours"));
        QCOMPARE(sequence_chargee(*editeur), charge);
    }

    // ---- A cancelled save changes nothing ----

    void enregistrement_annule_ne_change_pas_les_modes()
    {
        ouvrir(10);
        widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode"))->setCurrentIndex(1);
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->setText(QStringLiteral("Portrait"));
        // The empty path cancels the file dialog, so the save reports false and the editor must be
        // left as it was.
        QVERIFY(!enregistrer_sous(*editeur, QString()));
        for (int mode = 0; mode < 4; ++mode)
            QVERIFY2(entree_active(widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode")), mode),
                qPrintable(QString::number(mode)));
        // The sheet can be made only from a saved sequence, so its button stays disabled after the
        // cancel and is expected to be enabled after the real save below.
        QVERIFY(!widget<QPushButton>(*editeur, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
        QVERIFY(editeur->modifie());
        // Saved for real: the sheet can be made, and no mode is locked.
        QVERIFY(enregistrer_sous(*editeur, dans_maison(QStringLiteral("p.tvsq"))));
        QVERIFY(entree_active(widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode")), 2));
        QVERIFY(widget<QPushButton>(*editeur, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
    }

    // ---- A name that would replace a file asks first ----

    void enregistrer_sur_un_fichier_existant_demande()
    {
        const QString ancien = dans_maison(QStringLiteral("portrait.tvsq"));
        QVariantList e = vide();
        e[Case::progression] = QStringLiteral("L'an dernier");
        ecrire_sequence(ancien, e);
        // The bytes are kept to compare the file itself. Reading the record back would not notice
        // a rewrite with the same content.
        const QByteArray octets = contenu_octets(ancien);
        ouvrir(10);
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))
            ->setText(QStringLiteral("Cette année"));
        Dialogues::Scenario scenario;
        // The name is given without its extension. The file at risk is "portrait.tvsq", so the
        // check for an existing file has to be made on the completed name.
        scenario.repondre(dans_maison(QStringLiteral("portrait")));
        scenario.repondre(QMessageBox::No);
        scenario.repondre(QString());
        QVERIFY(!editeur->enregistrer_donnees());
        // File dialog, question answered No, then the file dialog again: refusing to replace leads
        // back to choosing a name, and the empty answer cancels that second choice.
        QCOMPARE(scenario.appels.size(), 3);
        QVERIFY(scenario.appels.at(1).texte.contains(ancien));
        QCOMPARE(contenu_octets(ancien), octets);
        // No dated copy either.
        QCOMPARE(QDir(env->rep_tavo()).entryList({ QStringLiteral("*.tvsq") }, QDir::Files), QStringList());
    }

    // ---- The recovery copy follows the unsaved work ----

    void copie_de_secours_tant_que_rien_n_est_enregistre()
    {
        ouvrir(6);
        Copie_De_Secours *secours = editeur->copie_de_secours();
        const QString chemin = Copie_De_Secours::chemin();
        QCOMPARE(chemin, env->rep_tavo() + QStringLiteral("/recuperation_sequence_tavo.cbor"));
        // Nothing has been edited yet, so this check must not create a copy.
        secours->verifier();
        secours->attendre();
        QVERIFY(!QFileInfo::exists(chemin));

        // A picture on page 6: the copy carries the picture itself.
        const QString image = dans_maison(QStringLiteral("oeuvre.jpg"));
        QVERIFY(ecrire_fichier(image, jpeg_de_test(300, 200, 3)));
        ajouter(*editeur, 6);
        QCOMPARE(cliquer_en_choisissant(bouton_image(*editeur, 0), image), 1);
        // The picture must have finished loading before the check, otherwise the copy could be
        // made from a row that does not hold it yet.
        QVERIFY(attendre_images(*editeur));
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->setText(QStringLiteral("Portrait"));
        secours->verifier();
        secours->attendre();
        // The copy is read with the same class as an ordinary sequence file, so it has the same
        // layout of entries.
        const QVariantList copie = Config_Seq_Prof().lectureConfig(chemin).toList();
        QCOMPARE(texte(copie.value(Case::progression)), QStringLiteral("Portrait"));
        const QVariantList reference = liste(liste(copie.value(Case::liste_ref_artistiques)).value(0));
        QVERIFY(est_octets(reference.value(0)));
        // The picture is stored as Base64 text in bytes. Decoding it to a valid image shows that
        // the copy does not depend on the original file staying in place.
        QVERIFY(!QImage::fromData(QByteArray::fromBase64(octets(reference.value(0)))).isNull());

        // Saved: gone. Changed again then changed back: gone too.
        QVERIFY(enregistrer_sous(*editeur, dans_maison(QStringLiteral("p.tvsq"))));
        secours->attendre();
        QVERIFY(!QFileInfo::exists(chemin));
        // After the save, the reference is the saved record with an empty duration. Setting "3"
        // differs from it and brings the copy back; clearing the field returns to it, and the copy
        // must go.
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_duree"))->setText(QStringLiteral("3"));
        secours->verifier();
        secours->attendre();
        QVERIFY(QFileInfo::exists(chemin));
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_duree"))->clear();
        secours->verifier();
        secours->attendre();
        QVERIFY(!QFileInfo::exists(chemin));
    }

    void recuperation_proposee_au_demarrage_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::newRow("oui") << int(QMessageBox::Yes);
        QTest::newRow("non") << int(QMessageBox::No);
    }
    void recuperation_proposee_au_demarrage()
    {
        QFETCH(int, reponse);
        // The copy is put in place before the editor is opened, as an earlier session would have
        // left it. It has a simple field and a vocabulary row, so both kinds of content are
        // checked after recovery.
        QVariantList e = vide();
        e[Case::progression] = QStringLiteral("Perdu puis retrouvé");
        e[Case::liste_mots_vocabulaire]
            = QVariantList { QVariant(QVariantList { QStringLiteral("1) Cadre"), QString() }) };
        ecrire_sequence(Copie_De_Secours::chemin(), e);
        ouvrir(1);
        Dialogues::Scenario scenario;
        scenario.repondre(static_cast<QMessageBox::StandardButton>(reponse));
        QCOMPARE(editeur->proposer_recuperation(), reponse == QMessageBox::Yes);
        QCOMPARE(scenario.appels.size(), 1);
        QVERIFY(scenario.appels.at(0).texte.contains(QStringLiteral("« Perdu puis retrouvé »")));
        if (reponse == QMessageBox::Yes) {
            QCOMPARE(widget<QLineEdit>(*editeur, QStringLiteral("ligne_progression"))->text(),
                QStringLiteral("Perdu puis retrouvé"));
            QCOMPARE(rangees_de(*editeur, 4), 1);
            // Recovered work is in no file of the teacher's yet. It must count as unsaved, and the
            // copy must stay on disk until it is saved or given up.
            QVERIFY(editeur->modifie());
            QCOMPARE(widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode"))->currentIndex(), 3);
            QVERIFY(!widget<QPushButton>(*editeur, QStringLiteral("bout_sauv_donnees"))->isHidden());
            QVERIFY(QFileInfo::exists(Copie_De_Secours::chemin()));
        } else {
            // Refusing is a deliberate choice: the editor stays unchanged and the copy is removed,
            // so it cannot be offered again at the next start.
            QVERIFY(!editeur->modifie());
            QVERIFY(!QFileInfo::exists(Copie_De_Secours::chemin()));
        }
    }

    // ---- Lists have a limit ----

    void listes_trop_longues_refusees_data()
    {
        QTest::addColumn<int>("case_");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<bool>("acceptee");
        // The limit comes from the program's constant, so the two vocabulary cases stay on its
        // edge, exactly the maximum and one more, if it is changed.
        const int maximum = lignes_par_liste_maximum;
        QTest::newRow("vocabulaire, au plus") << int(Case::liste_mots_vocabulaire) << maximum << true;
        QTest::newRow("vocabulaire, une de trop")
            << int(Case::liste_mots_vocabulaire) << maximum + 1 << false;
        QTest::newRow("questions, 5000") << int(Case::liste_questions_pos_elev) << 5000 << false;
        QTest::newRow("évaluation, une de trop") << int(Case::liste_evaluation) << maximum + 1 << false;
    }
    void listes_trop_longues_refusees()
    {
        QFETCH(int, case_);
        QFETCH(int, lignes);
        QFETCH(bool, acceptee);
        QVariantList e = vide();
        e[Case::classe] = QStringLiteral("5");
        QVariantList rangees_enregistrees;
        // Rows have the shape their list expects: four fields for the evaluation, three for the
        // questions, two for the vocabulary. Numbers start at 1, so `i` 0 gives "1) mot". With
        // well-formed rows, the length is what the refusal is about.
        for (int i = 0; i < lignes; ++i) {
            if (case_ == Case::liste_evaluation)
                rangees_enregistrees << QVariant(QVariantList { Referentiels::liste_c_t_5e4e3e().first(),
                    QStringLiteral("[E1] Tu choisis."), qint64(0), qint64(0) });
            else if (case_ == Case::liste_questions_pos_elev)
                rangees_enregistrees << QVariant(QVariantList { QStringLiteral("%1) ?").arg(i + 1),
                    QStringLiteral("Réponse directement en dessous de la question"), QStringLiteral("2") });
            else
                rangees_enregistrees << QVariant(
                    QVariantList { QStringLiteral("%1) mot").arg(i + 1), QStringLiteral("déf") });
        }
        e[case_] = rangees_enregistrees;
        const QString chemin = ecrire_sequence(dans_maison(QStringLiteral("longue.tvsq")), e);
        ouvrir(10);
        const QList<Dialogues::Scenario::Appel> appels = ouvrir_fichier(*editeur, chemin);
        QCOMPARE(sequence_chargee(*editeur), acceptee);
        if (acceptee) {
            // One call, the file dialog: a list exactly at the limit loads without a warning.
            QCOMPARE(appels.size(), 1);
            QCOMPARE(rangees_de(*editeur, 4), lignes);
            // One more is refused, with a warning.
            Dialogues::Scenario scenario;
            page_4(*editeur)->ajouter_un_mot_vocab();
            // The row count must not move, and the single warning gives the limit, which here
            // equals `lignes`.
            QCOMPARE(rangees_de(*editeur, 4), lignes);
            QCOMPARE(scenario.appels.size(), 1);
            QVERIFY(scenario.appels.at(0).texte.contains(QString::number(lignes)));
        } else {
            QCOMPARE(appels.size(), 2);
            QCOMPARE(appels.at(1).genre, Dialogues::Scenario::Genre::Avertissement);
            QVERIFY(appels.at(1).texte.contains(chemin));
            // The warning gives the number of rows found in the file, so the teacher can see by
            // how much it is too long.
            QVERIFY(appels.at(1).texte.contains(QString::number(lignes)));
            // A refused file must leave nothing behind: the list is expected to be empty, not
            // filled up to the limit.
            QCOMPARE(liste_page(*editeur,
                         case_ == Case::liste_evaluation               ? 7
                             : case_ == Case::liste_questions_pos_elev ? 5
                                                                       : 4)
                         ->count(),
                0);
        }
    }
};

// Creates the QApplication that widgets need, then runs the slots. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEditeurTravail)
#include "tst_editeur_travail.moc"
