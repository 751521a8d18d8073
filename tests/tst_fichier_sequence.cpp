// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's working session through the main window: the "Fichier" menu and its shortcuts, the
// title, page 10's modes after the menu, rows that come back exactly as saved on the five row
// pages, drafts of references without a picture, and a save pressed while a picture is read.

#include "aide_cas.h"
#include "aide_lignes_3_5.h"
#include "aide_references.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/sequences_recentes.h"
#include "moteur_tavo/editeur/page_maintenance.h"
#include "moteur_tavo/referentiels/referentiels.h"
#include "tavo_gui/tavo_gui.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using Enregistrement::identiques;
using Genre = Dialogues::Scenario::Genre;

namespace {

// A sequence of level 5 whose five row pages hold rows inside and outside the level's lists, and
// on page 6 one reference with its picture between two drafts without one.
QVariantList sequence_de_travail(bool socle_en_premier)
{
    // The lists come from the application itself, so a text taken from them is one its pages can
    // select. The texts typed by hand below are the rows outside those lists.
    const QStringList &princ = Referentiels::liste_quest_dens_entree_princ_5e4e3e();
    const QStringList &second = Referentiels::liste_quest_dens_entree_second_5e4e3e();
    const QStringList &competences = Referentiels::liste_c_t_5e4e3e();
    const QStringList &socle = Referentiels::liste_items_socle();
    // The record starts empty and only the slots set below differ from it. Each of the five row
    // pages gets three rows, so the cases can move one, remove one and still have a neighbour to
    // compare.
    QVariantList e = Enregistrement::vide();
    e[Enregistrement::classe] = "5"_t;
    e[Enregistrement::duree] = "4 séances"_t;
    e[Enregistrement::progression] = "L'objet détourné"_t;
    // The middle row has both its texts outside the lists. A page that put a list entry in place
    // of a text it does not know, or let one row's state leak into the next, would fail the
    // comparison after saving.
    e[Enregistrement::liste_questions_enseignement]
        = QVariantList { QVariantList { princ.at(0), second.at(1) },
              QVariantList { "[QS-9] Une question hors liste"_t, "[QS-9-9] Et sa suite"_t },
              QVariantList { princ.at(1), second.at(3) } };
    // The numbers are part of the stored text: one numbered word, one number with no word and no
    // definition, and one word with no number and a definition on two lines. Renumbering, trimming
    // or joining lines on the way to the file would show as a difference.
    e[Enregistrement::liste_mots_vocabulaire]
        = QVariantList { QVariantList { "1) Cadrage"_t, "Choix du champ"_t },
              QVariantList { "2) "_t, QString() },
              QVariantList { "Mot sans numéro"_t, "Défini\nsur deux lignes"_t } };
    // The number of lines is stored as text, not as an integer. The middle row pairs "0" with the
    // other answer place, while its neighbours hold "3" and "7".
    e[Enregistrement::liste_questions_pos_elev] = QVariantList { QVariantList {
                                                                     "1) Pourquoi ?"_t, en_dessous, "3"_t },
        QVariantList { "2) Où ?"_t, autre_part, "0"_t }, QVariantList { "3) Quoi ?"_t, en_dessous, "7"_t } };
    // A single space stands in the picture's place when there is none. The picture row alone has a
    // fourth field, a path under a folder of another session, which is why rows of this page are
    // compared through `reference_comparable`.
    e[Enregistrement::liste_ref_artistiques]
        = QVariantList { QVariantList { " "_t, "Brouillon, Monet 1872"_t, qint64(0) },
              QVariantList { jpeg_de_test(80, 60, 3).toBase64(), "Hopper, 1942"_t, qint64(1),
                  "/tmp/x/image_tempo_0000002.jpg"_t },
              QVariantList { " "_t, "Second brouillon"_t, qint64(2) } };
    // A row without a socle item holds the integer 0 in its last two places, where the other rows
    // hold a text and a number written as text. Both forms must survive being loaded and saved.
    const QVariantList sans_socle { competences.at(2), "Je choisis mes outils."_t, qint64(0), qint64(0) };
    const QVariantList avec_socle { competences.at(3), "[E3] Tu observes."_t, socle.at(4), "2"_t };
    const QVariantList hors_liste { "[X9] Une compétence hors liste"_t, "Traduction « libre »"_t, socle.at(6),
        "5"_t };
    // The flag decides whether the first evaluation row has a socle item. With false, the first
    // row has none and the next two do; with true, all three have one.
    e[Enregistrement::liste_evaluation] = socle_en_premier
        ? QVariantList { avec_socle, hors_liste,
              QVariantList { competences.at(1), "Abcd efgh"_t, socle.at(1), "1"_t } }
        : QVariantList { sans_socle, hors_liste, avec_socle };
    return e;
}

// The row of page 6 as it is compared: its comment and whether it carries a picture (the bytes
// of a picture are made again from its working copy; a row just opened names that copy).
QVariant reference_comparable(const QVariant &ligne)
{
    // `value()` gives an invalid variant when the row is shorter than expected, so a malformed row
    // ends as a failed comparison and not as an index out of range.
    const QVariantList l = ligne.toList();
    const QVariant image = l.value(0);
    // A picture may be bytes or the name of a working copy, and both count as present. The draft's
    // " " is trimmed to an empty text, so it gives false; the JPEG in base64 gives true.
    const bool avec_image = Enregistrement::est_octets(image) || !image.toString().trimmed().isEmpty();
    // The rank and the path, in places 2 and 3, are left out: the draft { " ", "Second brouillon",
    // 2 } becomes { false, "Second brouillon" }, whatever its new position.
    return QVariantList { avec_image, l.value(1) };
}

// Rows of pages other than 6 pass through untouched and are compared whole. Both sides of a
// comparison must go through here with the same page number, or a reduced row would be set against
// a full one.
QVariantList comparables(int page, const QVariantList &lignes)
{
    if (page != 6)
        return lignes;
    QVariantList c;
    for (const QVariant &l : lignes)
        c << reference_comparable(l);
    return c;
}

// Gives the object name of the button for "+", "-", "^" or "v". Only the first three are tested
// for, so any other text gives the button that moves a row down.
QString bouton_de_page(int page, const QString &operation)
{
    if (page <= 5) {
        const Noms_Lignes n = noms_page(page);
        return QString::fromUtf8(operation == "+"_t ? n.ajout
                : operation == "-"_t                ? n.suppression
                : operation == "^"_t                ? n.monter
                                                    : n.descendre);
    }
    // Pages 6 and 7 share one naming pattern and differ by the suffix; any page above 6 is taken
    // as the evaluation page.
    const QString suffixe = page == 6 ? "ref_art"_t : "eval"_t;
    return operation == "+"_t ? QStringLiteral("bouton_ajout_ligne_%1").arg(suffixe)
        : operation == "-"_t  ? QStringLiteral("bouton_supprime_ligne_%1").arg(suffixe)
        : operation == "^"_t  ? QStringLiteral("bouton_monter_%1").arg(suffixe)
                              : QStringLiteral("bouton_descendre_%1").arg(suffixe);
}

// The name is used to set the current row, which the move and delete buttons then act on, so it
// must designate the same page as `bouton_de_page`.
QString nom_liste(int page)
{
    return page <= 5 ? QString::fromUtf8(noms_page(page).liste)
        : page == 6  ? nom_liste_references
                     : nom_liste_evaluation;
}

} // namespace

// The tests drive a real main window and answer its dialogs through a `Scenario`, which also
// records those that were asked. What was saved is then checked in the file itself with `lire`,
// not in the editor's state.
class TestFichierSequence : public Test_Environnement
{
    Q_OBJECT

public:
    TestFichierSequence()
        : Test_Environnement(true)
    { }

private:
    QString dans_maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }
    static QVariantList lire(const QString &chemin)
    {
        // A result that is not a list turns into an empty one, so callers that go on to use `at()`
        // count on the file having been written properly.
        return Config_Seq_Prof().lectureConfig(chemin).toList();
    }
    // Writes a record to disk without going through the editor, so the expected rows do not depend
    // on the code under test in the window. `qFatal` is used because QVERIFY returns without a
    // value and cannot stand in a function that returns one.
    QString ecrire(const QVariantList &e, const QString &nom)
    {
        const QString chemin = dans_maison(nom);
        if (!Config_Seq_Prof().ecritureConfig(e, chemin))
            qFatal("écriture impossible");
        return chemin;
    }

    // Waiting for the window to be active matters: Qt only triggers a window's shortcuts while
    // that window is active, so keys pressed earlier would be lost.
    static std::unique_ptr<TAVO_GUI> fenetre_active()
    {
        auto fenetre = std::make_unique<TAVO_GUI>();
        fenetre->show();
        QApplication::setActiveWindow(fenetre.get());
        if (!QTest::qWaitForWindowActive(fenetre.get()))
            qFatal("fenêtre non active");
        return fenetre;
    }
    // A shortcut pressed in the window.
    static void touches(TAVO_GUI &fenetre, const QString &sequence)
    {
        // The keys are sent to the window and not to a particular field, so the shortcut must work
        // wherever the focus is.
        QTest::keySequence(&fenetre, QKeySequence(sequence));
    }
    static TAVO_Sequence_Prof &editeur(const TAVO_GUI &fenetre) { return *fenetre.sequence_prof(); }
    static QComboBox *modes(const TAVO_GUI &fenetre)
    {
        return widget<QComboBox>(editeur(fenetre), QStringLiteral("combo_choix_mode"));
    }
    // Waits for the title to tell the unsaved-changes state (it follows the record a moment later).
    static bool titre_modifie(const TAVO_GUI &fenetre, bool modifie)
    {
        // Runs the event loop until the flag has the wanted value, for five seconds at most, and
        // returns false on timeout so that the caller's QVERIFY reports the failure at its own
        // line.
        return QTest::qWaitFor([&] { return fenetre.isWindowModified() == modifie; }, 5000);
    }

private slots:
    // Qt Test calls this after every test function and after every data row, so files and recent
    // sequences of one case are not carried into the next through `env`.
    void cleanup() { env.reset(); }

    // The menu's entries, their shortcuts, and that no shortcut of the window is given twice.
    void menu_fichier()
    {
        TAVO_GUI fenetre;
        QMenu *menu = fenetre.findChild<QMenu *>(QStringLiteral("menu_fichier"));
        QVERIFY(menu);
        QCOMPARE(fenetre.menuBar()->actions().first()->menu(), menu);
        QStringList textes;
        // Each entry becomes "text|shortcut" and a separator becomes "-", so one comparison checks
        // order, wording and keys together. The recent list has no shortcut, hence its text ending
        // in a bare "|".
        for (QAction *a : menu->actions())
            textes << (a->isSeparator() ? "-"_t : a->text() + QLatin1Char('|') + a->shortcut().toString());
        QCOMPARE(textes,
            QStringList(
                { "Nouvelle séquence|Ctrl+N"_t, "Ouvrir…|Ctrl+O"_t, "Ouvrir une séquence récente|"_t, "-"_t,
                    "Enregistrer|Ctrl+S"_t, "Enregistrer sous…|Ctrl+Shift+S"_t, "-"_t, "Quitter|Ctrl+Q"_t }));
        QStringList raccourcis;
        for (QAction *a : fenetre.findChildren<QAction *>())
            if (!a->shortcut().isEmpty() && !raccourcis.contains(a->shortcut().toString()))
                raccourcis << a->shortcut().toString();
        // The usual editing keys must stay out of the window's shortcuts, or the window would
        // compete for them with the text fields. `keyBindings` gives all the bindings of the
        // platform, not just the main one.
        for (const QKeySequence::StandardKey cle : { QKeySequence::Copy, QKeySequence::Cut,
                 QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll })
            for (const QKeySequence &s : QKeySequence::keyBindings(cle))
                QVERIFY2(!raccourcis.contains(s.toString()), qPrintable(s.toString()));
        QCOMPARE(
            fenetre.findChild<QAction *>(QStringLiteral("action_config"))->shortcut().toString(), "Ctrl+,"_t);
    }

    // A session from another tab: save (a name asked once), change, save again (no question),
    // save under another name, new sequence (unsaved changes asked about), open, recent list.
    void une_seance_au_clavier()
    {
        std::unique_ptr<TAVO_GUI> fenetre = fenetre_active();
        TAVO_Sequence_Prof &ed = editeur(*fenetre);
        // The spy is set before the first action, so the count of 1 after the first save also
        // proves that typing and changing tabs announced no file.
        QSignalSpy fichiers(&ed, &TAVO_Sequence_Prof::fichier_courant_change);
        QCOMPARE(fenetre->windowTitle(), "Nouvelle séquence[*] — Tavorel"_t);
        // The create button of a sequence never saved says why it cannot be clicked.
        auto *creer = widget<QPushButton>(ed, QStringLiteral("bout_creer_seq_prof"));
        QVERIFY(!creer->isEnabled());
        QCOMPARE(creer->toolTip(), Page_Maintenance::bulle_creation_impossible);

        auto *duree = widget<QLineEdit>(ed, QStringLiteral("ligne_duree"));
        widget<QRadioButton>(ed, QStringLiteral("caseClasse5"))->click();
        duree->setText("3 séances"_t);
        QVERIFY(titre_modifie(*fenetre, true));

        const QString premier = dans_maison("Mon objet.tvsq"_t);
        // The save is asked for with another tab in front. The check after it expects the editor's
        // tab to have been brought forward.
        fenetre->onglets()->setCurrentIndex(2);
        {
            // The braces destroy each scenario before the next is built, so answers and recorded
            // calls belong to one action only.
            Dialogues::Scenario scenario;
            scenario.repondre(premier);
            touches(*fenetre, "Ctrl+S"_t);
            QCOMPARE(scenario.appels.size(), 1);
            QCOMPARE(int(scenario.appels.first().genre), int(Genre::Enregistrer));
        }
        QCOMPARE(fenetre->onglets()->currentWidget(), &ed);
        // In the saved record, position 0 is the level and position 1 the duration, both stored as
        // text.
        QCOMPARE(lire(premier).at(1), QVariant("3 séances"_t));
        QCOMPARE(fichiers.count(), 1);
        QCOMPARE(fichiers.last().first().toString(), premier);
        QCOMPARE(fenetre->windowTitle(), "Mon objet.tvsq[*] — Tavorel"_t);
        // No waiting here, unlike after an edit: the save itself must have cleared the mark by the
        // time the shortcut returns.
        QVERIFY(!fenetre->isWindowModified());
        QVERIFY(creer->isEnabled());
        QCOMPARE(creer->toolTip(), Page_Maintenance::bulle_creation);
        // Page 10 shows the new sequence's mode, and every mode can still be chosen.
        QCOMPARE(modes(*fenetre)->currentIndex(), 1);
        for (int i = 0; i < 4; ++i)
            QVERIFY(entree_active(modes(*fenetre), i));

        // The duration survives a change of level, and the second Ctrl+S asks nothing.
        widget<QRadioButton>(ed, QStringLiteral("caseClasse4"))->click();
        QCOMPARE(duree->text(), "3 séances"_t);
        QVERIFY(titre_modifie(*fenetre, true));
        {
            // No answer is prepared: the empty list of calls is what proves that the second save
            // went straight to the known file.
            Dialogues::Scenario scenario;
            touches(*fenetre, "Ctrl+S"_t);
            QCOMPARE(scenario.appels.size(), 0);
        }
        QCOMPARE(lire(premier).at(0), QVariant("4"_t));
        QCOMPARE(lire(premier).at(1), QVariant("3 séances"_t));
        QVERIFY(!fenetre->isWindowModified());

        const QString second = dans_maison("Copie.tvsq"_t);
        {
            Dialogues::Scenario scenario;
            scenario.repondre(second);
            touches(*fenetre, "Ctrl+Shift+S"_t);
            QCOMPARE(scenario.appels.size(), 1);
        }
        QVERIFY(QFileInfo::exists(second));
        QCOMPARE(ed.fichier_courant(), second);
        QCOMPARE(fichiers.last().first().toString(), second);
        // Most recent first, without repeats: the first file was saved twice yet appears once,
        // behind the copy saved last.
        QCOMPARE(Sequences_Recentes::lire(), QStringList({ second, premier }));

        // Ctrl+N over unsaved changes: cancelled first, then the changes dropped.
        duree->setText("5 séances"_t);
        QVERIFY(titre_modifie(*fenetre, true));
        fenetre->onglets()->setCurrentIndex(1);
        {
            // Cancel must leave everything in place, so both the typed duration and the current
            // file are checked before the same shortcut is tried again with Discard.
            Dialogues::Scenario scenario;
            scenario.repondre(QMessageBox::Cancel);
            touches(*fenetre, "Ctrl+N"_t);
            QCOMPARE(scenario.appels.size(), 1);
            QCOMPARE(int(scenario.appels.first().genre), int(Genre::Modifications));
        }
        QCOMPARE(duree->text(), "5 séances"_t);
        QCOMPARE(ed.fichier_courant(), second);
        {
            Dialogues::Scenario scenario;
            scenario.repondre(QMessageBox::Discard);
            touches(*fenetre, "Ctrl+N"_t);
        }
        QCOMPARE(duree->text(), QString());
        QVERIFY(!widget<QRadioButton>(ed, QStringLiteral("caseClasse4"))->isChecked());
        QCOMPARE(ed.fichier_courant(), QString());
        // A new sequence is announced with an empty path, which puts the title back to its unnamed
        // form.
        QCOMPARE(fichiers.last().first().toString(), QString());
        QCOMPARE(fenetre->windowTitle(), "Nouvelle séquence[*] — Tavorel"_t);
        QVERIFY(!fenetre->isWindowModified());
        QCOMPARE(modes(*fenetre)->currentIndex(), 1);
        QVERIFY(!creer->isEnabled());

        // Ctrl+O: the sequence opened is in the edition mode; the recent list opens the other.
        {
            Dialogues::Scenario scenario;
            scenario.repondre(premier);
            touches(*fenetre, "Ctrl+O"_t);
            QCOMPARE(scenario.appels.size(), 1);
            QCOMPARE(int(scenario.appels.first().genre), int(Genre::Ouvrir));
        }
        QCOMPARE(modes(*fenetre)->currentIndex(), 3);
        QCOMPARE(duree->text(), "3 séances"_t);
        QCOMPARE(fenetre->windowTitle(), "Mon objet.tvsq[*] — Tavorel"_t);
        QCOMPARE(fichiers.last().first().toString(), premier);
        // Objects given to `deleteLater` remain children of the window until this event is
        // handled, and `findChild` could then return an old menu entry of the same name. Opening
        // the first file put it at the head of the list, so the copy is now entry 2.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *recente = fenetre->findChild<QAction *>(QStringLiteral("action_recente_2"));
        QVERIFY(recente);
        QCOMPARE(recente->data().toString(), second);
        recente->trigger();
        QCOMPARE(ed.fichier_courant(), second);

        // "Construire une nouvelle séquence" chosen on page 10 empties the form, as Ctrl+N does.
        QComboBox *liste_modes = modes(*fenetre);
        aller_page(ed, 10);
        {
            Dialogues::Scenario scenario;
            // `setCurrentIndex` does not emit `activated`, which Qt keeps for a choice made by the
            // user, so the signal is sent by hand. Nothing was changed since the opening, hence no
            // question about unsaved work.
            liste_modes->setCurrentIndex(1);
            emit liste_modes->activated(1);
            QCOMPARE(scenario.appels.size(), 0);
        }
        QCOMPARE(duree->text(), QString());
        QCOMPARE(ed.fichier_courant(), QString());
    }

    // A recent sequence whose file is gone: said when chosen, and it leaves the list.
    void sequence_recente_disparue()
    {
        const QString chemin = ecrire(sequence_de_travail(false), "Partie.tvsq"_t);
        // The file is added to the list before the window is built and deleted only once its entry
        // has been found, so the disappearance is discovered at the moment of the click.
        Sequences_Recentes::ajouter(chemin);
        std::unique_ptr<TAVO_GUI> fenetre = fenetre_active();
        QAction *recente = fenetre->findChild<QAction *>(QStringLiteral("action_recente_1"));
        QVERIFY(recente);
        QCOMPARE(recente->toolTip(), chemin);
        QVERIFY(QFile::remove(chemin));
        {
            Dialogues::Scenario scenario;
            recente->trigger();
            QCOMPARE(scenario.appels.size(), 1);
            QCOMPARE(int(scenario.appels.first().genre), int(Genre::Avertissement));
        }
        QCOMPARE(Sequences_Recentes::lire(), QStringList());
        // Handles the pending deletions first; otherwise the removed entry could still be found by
        // its name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fenetre->findChild<QAction *>(QStringLiteral("action_recente_1")));
        QCOMPARE(editeur(*fenetre).fichier_courant(), QString());
    }

    // Every row of a row page comes back exactly as saved, after rows are moved, added and
    // removed, whatever the other rows hold.
    void lignes_gardees_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("socle_en_premier");
        QTest::addColumn<QStringList>("operations"); // a row number makes that row current
        QTest::addColumn<QList<int>>("origine"); // each saved row: its row in the file, -1 new
        // Traced on rows 0, 1, 2: row 1 moved up gives 1, 0, 2; adding puts the new row last, 1,
        // 0, 2, new; removing the row at position 2 leaves 1, 0, new, written { 1, 0, -1 }.
        QTest::newRow("3") << 3 << false << QStringList { "1"_t, "^"_t, "+"_t, "2"_t, "-"_t }
                           << QList<int> { 1, 0, -1 };
        // Here the last row moves up, giving 0, 2, 1, then a row is added and the first is
        // removed: 2, 1, new. The row "2) " without a word must keep its number even though it
        // ends second by chance of the moves, not by renumbering.
        QTest::newRow("4") << 4 << false << QStringList { "2"_t, "^"_t, "+"_t, "0"_t, "-"_t }
                           << QList<int> { 2, 1, -1 };
        QTest::newRow("5") << 5 << false << QStringList { "0"_t, "v"_t, "+"_t, "2"_t, "-"_t }
                           << QList<int> { 1, 0, -1 };
        QTest::newRow("6") << 6 << false << QStringList { "2"_t, "^"_t, "+"_t, "0"_t, "-"_t }
                           << QList<int> { 2, 1, -1 };
        // Nothing is moved in these two cases: they check that adding a row leaves the existing
        // ones intact, whether or not the first of them has a socle item.
        QTest::newRow("7 sans socle") << 7 << false << QStringList { "+"_t } << QList<int> { 0, 1, 2, -1 };
        QTest::newRow("7 avec socle") << 7 << true << QStringList { "+"_t } << QList<int> { 0, 1, 2, -1 };
        QTest::newRow("7 déplacées") << 7 << true << QStringList { "1"_t, "^"_t, "+"_t, "2"_t, "-"_t }
                                     << QList<int> { 1, 0, -1 };
    }
    void lignes_gardees()
    {
        QFETCH(int, page);
        QFETCH(bool, socle_en_premier);
        QFETCH(QStringList, operations);
        QFETCH(QList<int>, origine);
        // Page 3 is the first list slot and page 7 the fourth after it, so the five lists must
        // stay consecutive and in page order. The loop over the other pages goes back with `s -
        // 10`, which agrees with this only while the first slot is 13.
        const int slot = Enregistrement::liste_questions_enseignement + page - 3;
        const QVariantList e = sequence_de_travail(socle_en_premier);
        const QString chemin = ecrire(e, "Travail.tvsq"_t);

        std::unique_ptr<TAVO_GUI> fenetre = fenetre_active();
        {
            // The number of dialogs is deliberately not compared here, since the message about
            // unknown entries may come on top of the file choice.
            Dialogues::Scenario scenario; // the entries outside the lists are named
            scenario.repondre(chemin);
            touches(*fenetre, "Ctrl+O"_t);
        }
        TAVO_Sequence_Prof &ed = editeur(*fenetre);
        QCOMPARE(ed.fichier_courant(), chemin);
        aller_page(ed, page);
        for (const QString &op : operations) {
            // An operation that reads as a number selects that row, counted from 0; anything else
            // is a button to click. The selection must come before the move or removal it is meant
            // for.
            bool numero = false;
            const int rang = op.toInt(&numero);
            if (numero)
                widget<QListWidget>(ed, nom_liste(page))->setCurrentRow(rang);
            else
                cliquer(ed, bouton_de_page(page, op));
            // Lets widgets of a removed row really disappear before the next operation looks up
            // widgets by name.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Taken before the save, this is the only reference for an added row, which has no
        // counterpart in the original file.
        const QVariantList montre = Enregistrement::liste(ed.enregistrement_pour_fiche().at(slot));
        {
            Dialogues::Scenario scenario;
            touches(*fenetre, "Ctrl+S"_t);
            QCOMPARE(scenario.appels.size(), 0);
        }
        const QVariantList lu = lire(chemin);
        const QVariantList ecrit = lu.at(slot).toList();
        // The sizes are compared first, so that `at(i)` below stays within the saved rows.
        QCOMPARE(ecrit.size(), origine.size());
        const QVariantList avant = e.at(slot).toList();
        for (int i = 0; i < origine.size(); ++i) {
            // With origins { 1, 0, -1 }, saved row 0 must equal row 1 of the file, saved row 1 its
            // row 0, and saved row 2 what the editor showed at position 2.
            const QVariant attendu = origine.at(i) < 0 ? montre.at(i) : avant.at(origine.at(i));
            const QVariant obtenu = ecrit.at(i);
            QVERIFY2(identiques(comparables(page, { obtenu }), comparables(page, { attendu })),
                qPrintable(QStringLiteral("rangée %1 : %2 au lieu de %3")
                               .arg(i)
                               .arg(Enregistrement::en_texte(obtenu), Enregistrement::en_texte(attendu))));
        }
        // The other pages are as the file had them.
        for (int s = Enregistrement::liste_questions_enseignement; s <= Enregistrement::liste_evaluation; ++s)
            if (s != slot)
                QVERIFY2(
                    identiques(comparables(s - 10, lu.at(s).toList()), comparables(s - 10, e.at(s).toList())),
                    qPrintable(QString::number(s)));

        // Opened again in another window: the rows as saved.
        std::unique_ptr<TAVO_GUI> autre = fenetre_active();
        {
            // The path is given directly, so no file choice needs an answer; the scenario is there
            // for the dialogs that the opening itself may raise.
            Dialogues::Scenario scenario;
            QVERIFY(autre->ouvrir_sequence(chemin));
        }
        QVERIFY(identiques(
            comparables(page, Enregistrement::liste(editeur(*autre).enregistrement_pour_fiche().at(slot))),
            comparables(page, ecrit)));
    }

    // A draft: a reference without a picture is saved so and opened so; the teacher sheet is then
    // refused with the row named, and the question before it tells what the sheet is made from.
    void brouillon_et_fiche()
    {
        std::unique_ptr<TAVO_GUI> fenetre = fenetre_active();
        TAVO_Sequence_Prof &ed = editeur(*fenetre);
        aller_page(ed, 6);
        cliquer(ed, QStringLiteral("bouton_ajout_ligne_ref_art"));
        cliquer(ed, QStringLiteral("bouton_ajout_ligne_ref_art"));
        // Only the second reference gets a comment, so the refusal later has to name one row with
        // a comment and one without.
        taper(champ_commentaire(ed, 1), "Les Nymphéas, Monet"_t);
        const QString chemin = dans_maison("Brouillon.tvsq"_t);
        {
            Dialogues::Scenario scenario;
            scenario.repondre(chemin);
            touches(*fenetre, "Ctrl+S"_t);
            QCOMPARE(scenario.appels.size(), 1);
        }
        const QVariantList refs = lire(chemin).at(Enregistrement::liste_ref_artistiques).toList();
        QCOMPARE(refs.size(), 2);
        QCOMPARE(comparables(6, refs),
            QVariantList(
                { QVariantList { false, QString() }, QVariantList { false, "Les Nymphéas, Monet"_t } }));

        auto *creer = widget<QPushButton>(ed, QStringLiteral("bout_creer_seq_prof"));
        aller_page(ed, 10);
        Dialogues::Scenario refus;
        QTest::mouseClick(creer, Qt::LeftButton);
        // A single call, of the warning kind, shows that the refusal comes before the yes or no
        // question. Its row numbers start at 1: the row at index 0 is "n° 1".
        QCOMPARE(refus.appels.size(), 1);
        QCOMPARE(int(refus.appels.first().genre), int(Genre::Avertissement));
        QVERIFY2(refus.appels.first().texte.contains("n° 1 (sans commentaire)"_t)
                && refus.appels.first().texte.contains("n° 2 (« Les Nymphéas, Monet »)"_t),
            qPrintable(refus.appels.first().texte));
    }

    // The question before the teacher sheet says what the sheet is made from.
    void question_de_la_fiche_data()
    {
        QTest::addColumn<bool>("modifier");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("tel qu'enregistré") << false << "qui est celle du fichier « Fiche.tvsq »"_t;
        QTest::newRow("modifié") << true << "Le fichier « Fiche.tvsq » n'est pas modifié"_t;
    }
    void question_de_la_fiche()
    {
        QFETCH(bool, modifier);
        QFETCH(QString, phrase);
        std::unique_ptr<TAVO_GUI> fenetre = fenetre_active();
        TAVO_Sequence_Prof &ed = editeur(*fenetre);
        {
            Dialogues::Scenario scenario;
            scenario.repondre(dans_maison("Fiche.tvsq"_t));
            touches(*fenetre, "Ctrl+S"_t);
        }
        // The change comes after the save, so the screen and the file differ when the button is
        // pressed, and the question must say that the file is left alone.
        if (modifier)
            widget<QLineEdit>(ed, QStringLiteral("ligne_duree"))->setText("2"_t);
        aller_page(ed, 10);
        Dialogues::Scenario scenario;
        // Answering No ends the action there: one recorded call means that no file name was asked
        // for afterwards.
        scenario.repondre(QMessageBox::No);
        QTest::mouseClick(widget<QPushButton>(ed, QStringLiteral("bout_creer_seq_prof")), Qt::LeftButton);
        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(int(scenario.appels.first().genre), int(Genre::Question));
        QVERIFY2(scenario.appels.first().texte.contains(phrase), qPrintable(scenario.appels.first().texte));
        QVERIFY(scenario.appels.first().texte.contains("telle qu'elle est à l'écran"_t));
    }

    // Ctrl+S pressed at once after a large picture is chosen: the save waits for it and takes it.
    void enregistrer_pendant_la_lecture_d_une_image()
    {
        const QString photo = dans_maison("photo.jpg"_t);
        // The picture is large so that its reading is still under way when the shortcut is
        // pressed. With a small one, the save might find it ready and the wait would not be
        // exercised.
        QVERIFY(ecrire_fichier(photo, jpeg_de_test(5000, 3500, 9)));
        std::unique_ptr<TAVO_GUI> fenetre = fenetre_active();
        TAVO_Sequence_Prof &ed = editeur(*fenetre);
        aller_page(ed, 6);
        cliquer(ed, QStringLiteral("bouton_ajout_ligne_ref_art"));
        QCOMPARE(cliquer_en_choisissant(bouton_image(ed, 0), photo), 1);
        // Confirms that the reading has not finished yet; without this check the test could pass
        // without covering the case it is for.
        QVERIFY(images_en_lecture());
        const QString chemin = dans_maison("Photo.tvsq"_t);
        {
            Dialogues::Scenario scenario;
            scenario.repondre(chemin);
            touches(*fenetre, "Ctrl+S"_t);
            QCOMPARE(scenario.appels.size(), 1);
            QCOMPARE(int(scenario.appels.first().genre), int(Genre::Enregistrer));
        }
        const QVariantList refs = lire(chemin).at(Enregistrement::liste_ref_artistiques).toList();
        QCOMPARE(refs.size(), 1);
        QImage image;
        QVERIFY(
            image.loadFromData(QByteArray::fromBase64(refs.first().toList().at(0).toByteArray()), "JPEG"));
        // The picture stored in the file is a reduced JPEG, 700 pixels wide for a source of 5000,
        // so this also tells that the finished picture was saved and not the original bytes.
        QCOMPARE(image.width(), 700);
        // A null override cursor means that none is left in force once the save has ended.
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TestFichierSequence)
#include "tst_fichier_sequence.moc"
