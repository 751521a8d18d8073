// SPDX-License-Identifier: GPL-3.0-or-later
// File dialogs that remember and propose: the names built from the sequence, the folder kept
// for each kind of file, the editor's sequence offered to the two sheet tabs, the school's name
// carried from the editor, and the sheet tabs' buttons that say why they are disabled.

#include "aide_cas.h"
#include "aide_editeur.h"
#include "aide_feuille_evaluation.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/dossiers_retenus.h"
#include "config_tavo/noms_proposes.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"
#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"
#include "tavo_gui/tavo_gui.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using Genre = Dialogues::Scenario::Genre;

// Runs the program's own widgets with scripted dialogs and checks what each dialog was offered and
// what the tabs show afterwards. A button press goes through appuyer, which lines up the answers,
// clicks, and hands back the recorded calls; the tests then compare the proposed name, the
// starting folder or the message text. Files are written under the home folder given by the test
// environment, and the folders kept for each kind of file also carry from one press to the next,
// so the order of presses within a test matters. Qt Test runs each private slot as a test, and a
// slot whose name ends in _data supplies the rows for the slot it is named after.
class TestDialoguesFichiers : public Test_Environnement
{
    Q_OBJECT

public:
    TestDialoguesFichiers()
        : Test_Environnement(true)
    { }

private:
    // Only builds the path with forward slashes; nothing is created on disk.
    QString dans_maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }
    QString dossier(const QString &nom) const
    {
        // mkpath also succeeds when the folder is already there, so the same name can be asked for
        // again, as noms_proposes does for each file it writes.
        const QString d = dans_maison(nom);
        QDir().mkpath(d);
        return d;
    }
    // Paths are built here with forward slashes, while the folders a dialog reports are compared
    // in the platform's form: on Windows "a/b" becomes "a\b", elsewhere the text is unchanged.
    static QString natif(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

    // Presses `bouton` with the dialogs answering `reponses`; what they were asked.
    static QList<Dialogues::Scenario::Appel> appuyer(QAbstractButton *bouton, const QStringList &reponses)
    {
        // The scenario lives for one press, so answers left over do not reach the next one and the
        // returned list holds this press alone. It has to exist before the click, because the
        // dialogs are answered while the click is being handled. An empty string among the answers
        // stands for a cancel; an empty list is for presses that should open no dialog.
        Dialogues::Scenario scenario;
        for (const QString &r : reponses)
            scenario.repondre(r);
        // The click is delivered as mouse events, so a disabled button does nothing and the list
        // comes back empty, which a direct call to the button's slot would not show.
        QTest::mouseClick(bouton, Qt::LeftButton);
        return scenario.appels;
    }

    // The editor of `fenetre` given a number and a title on page 1, then saved as `chemin` in
    // the mode "Construire une nouvelle séquence": what the save dialog was asked.
    static QList<Dialogues::Scenario::Appel> enregistrer_nouvelle(
        TAVO_GUI &fenetre, const QString &numero, const QString &titre, const QString &chemin)
    {
        TAVO_Sequence_Prof &editeur = *fenetre.sequence_prof();
        auto *menu = widget<QComboBox>(editeur, QStringLiteral("liste_menu"));
        // Goes back to the first page before typing, so the helper does not depend on the page the
        // editor was showing.
        menu->setCurrentIndex(0);
        taper(widget<QLineEdit>(editeur, QStringLiteral("ligne_sequence")), numero);
        taper(widget<QLineEdit>(editeur, QStringLiteral("ligne_progression")), titre);
        menu->setCurrentIndex(9);
        // The mode is picked by its position in the list, not by its text: inserting an entry
        // before it would silently select another mode here.
        widget<QComboBox>(editeur, QStringLiteral("combo_choix_mode"))->setCurrentIndex(1);
        // One answer is queued, for the save dialog. Callers check that the file exists
        // afterwards, since this helper returns the calls without judging them.
        return appuyer(widget<QAbstractButton>(editeur, QStringLiteral("bout_sauv_donnees")), { chemin });
    }

    static QPushButton *bouton(const QWidget &onglet, const char *nom)
    {
        // The name is read as Latin-1, so it must stay plain ASCII: an accented letter in this
        // UTF-8 source would turn into two characters and match no widget.
        return widget<QPushButton>(onglet, QString::fromLatin1(nom));
    }

private slots:
    void noms_proposes_data()
    {
        // The first two columns are the input, the last three the expected names. The types given
        // here must match those fetched in noms_proposes.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<QString>("evaluation");
        // A bare number gets the prefix "SEQ" and is joined to the title by " - ". The
        // evaluation's name starts with the class instead and leaves the number out as long as
        // there is a title.
        QTest::newRow("ordinaire") << "7"_t
                                   << "L'objet détourné"_t
                                   << "SEQ7 - L'objet détourné.tvsq"_t
                                   << "SEQ7 - L'objet détourné - fiche élève.pdf"_t
                                   << "5B - L'objet détourné - évaluation.pdf"_t;
        QTest::newRow("question finale") << "7"_t
                                         << "Qui suis-je ?"_t
                                         << "SEQ7 - Qui suis-je.tvsq"_t
                                         << "SEQ7 - Qui suis-je - fiche élève.pdf"_t
                                         << "5B - Qui suis-je - évaluation.pdf"_t;
        // The closing marks sit inside the guillemets, so dropping "?!" works only once the quotes
        // around the title and the spaces next to them are gone.
        QTest::newRow("guillemets") << "7"_t
                                    << "« Le portrait ?! »"_t
                                    << "SEQ7 - Le portrait.tvsq"_t
                                    << "SEQ7 - Le portrait - fiche élève.pdf"_t
                                    << "5B - Le portrait - évaluation.pdf"_t;
        QTest::newRow("guillemets droits") << "7"_t
                                           << "\"Le portrait\""_t
                                           << "SEQ7 - Le portrait.tvsq"_t
                                           << "SEQ7 - Le portrait - fiche élève.pdf"_t
                                           << "5B - Le portrait - évaluation.pdf"_t;
        // Inside a title nothing is dropped. The slash, colon, asterisks, angle brackets and the
        // question mark that does not end the title each become "-", and straight double quotes
        // become apostrophes, whereas the pair around a whole title in the row above is removed.
        QTest::newRow("refusés") << "7"_t
                                 << "Avant/après : le *geste* \"vu\" ? <oui>"_t
                                 << "SEQ7 - Avant-après - le -geste- 'vu' - -oui-.tvsq"_t
                                 << "SEQ7 - Avant-après - le -geste- 'vu' - -oui- - fiche élève.pdf"_t
                                 << "5B - Avant-après - le -geste- 'vu' - -oui- - évaluation.pdf"_t;
        // Windows refuses names that end in a dot or a space, so the end of the name is trimmed.
        // In the sequence's name the title comes last and loses ". . "; in the two sheets' names
        // more text follows it, so the dots stay and only the outer blanks go. The number " 7 " is
        // trimmed as well.
        QTest::newRow("points et blancs à la fin") << " 7 "_t
                                                   << "Le portrait. . \t"_t
                                                   << "SEQ7 - Le portrait.tvsq"_t
                                                   << "SEQ7 - Le portrait. . - fiche élève.pdf"_t
                                                   << "5B - Le portrait. . - évaluation.pdf"_t;
        // CON is a device name on Windows, even with an extension, so "con.tvsq" gets a leading
        // underscore. "con - fiche élève" is no longer the bare device name and is left alone. The
        // empty number leaves no "SEQ" and no separator behind.
        QTest::newRow("nom réservé") << ""_t
                                     << "con"_t
                                     << "_con.tvsq"_t
                                     << "con - fiche élève.pdf"_t
                                     << "5B - con - évaluation.pdf"_t;
        // A number that already has words in it is kept as typed, without "SEQ" in front, and the
        // line break in the title becomes a space.
        QTest::newRow("numéro écrit") << "Séquence 7"_t
                                      << "Le\nportrait"_t
                                      << "Séquence 7 - Le portrait.tvsq"_t
                                      << "Séquence 7 - Le portrait - fiche élève.pdf"_t
                                      << "5B - Le portrait - évaluation.pdf"_t;
        // A title made of question marks and blanks cleans down to nothing and counts as absent,
        // so its separator goes too. The evaluation then falls back on the number, which it
        // otherwise leaves out.
        QTest::newRow("sans titre") << "7"_t
                                    << " ?? "_t
                                    << "SEQ7.tvsq"_t
                                    << "SEQ7 - fiche élève.pdf"_t
                                    << "5B - SEQ7 - évaluation.pdf"_t;
        // With neither number nor title each name still has a usable fallback, and the sheet's
        // name starts with a capital because nothing comes before it.
        QTest::newRow("vide") << ""_t
                              << ""_t
                              << "Séquence sans titre.tvsq"_t
                              << "Fiche élève.pdf"_t
                              << "5B - évaluation.pdf"_t;
        // 300 letters take 600 bytes in UTF-8, so the title must be cut in all three names, and
        // between letters, never inside one. The sequence keeps (254 - 7 - 5) / 2 = 121 letters,
        // 254 bytes in all. The pupil sheet keeps 227 / 2 = 113 and the evaluation 231 / 2 = 115,
        // both 253 bytes in all, as the odd byte cannot hold half a letter. The suffix and
        // extension are kept whole.
        const QString long_titre = QString(300, QChar(0xE9));
        // 2 bytes a letter: what is left of 254 bytes after the other parts (" - fiche élève"
        // 16 bytes, " - évaluation" 14).
        QTest::newRow("très long") << "7"_t << long_titre
                                   << "SEQ7 - "_t + QString((254 - 7 - 5) / 2, QChar(0xE9)) + ".tvsq"_t
                                   << "SEQ7 - "_t + QString((254 - 7 - 16 - 4) / 2, QChar(0xE9))
                + " - fiche élève.pdf"_t
                                   << "5B - "_t + QString((254 - 5 - 14 - 4) / 2, QChar(0xE9))
                + " - évaluation.pdf"_t;
    }

    // One function builds every name: quote marks around a title and the question marks that
    // end it dropped, the characters systems refuse replaced, within 255 bytes, the kind of
    // file kept; each name can be written.
    void noms_proposes()
    {
        QFETCH(QString, numero);
        QFETCH(QString, titre);
        QFETCH(QString, sequence);
        QFETCH(QString, eleve);
        QFETCH(QString, evaluation);
        // The class is fixed to "5B" for every row, which is why each expected evaluation name
        // begins with it.
        const QStringList noms { Noms_Proposes::sequence(numero, titre),
            Noms_Proposes::fiche_eleve(numero, titre), Noms_Proposes::evaluation("5B"_t, numero, titre) };
        QCOMPARE(noms, (QStringList { sequence, eleve, evaluation }));
        for (const QString &nom : noms) {
            // Counted in UTF-8 bytes and not in characters, since common Linux file systems limit
            // a name to 255 bytes: 130 accented letters would already be too long.
            QVERIFY2(nom.toUtf8().size() <= 255, qPrintable(nom));
            // Creates a real file under the name, so the system running the test has its say as
            // well as the expected text.
            QVERIFY2(ecrire_fichier(dossier("noms"_t) + QLatin1Char('/') + nom, "x"), qPrintable(nom));
        }
        // The first letter is left out of the comparison because its case depends on the row:
        // small after a number or title, capital when the name starts with it.
        QVERIFY(Noms_Proposes::fiche_professeur(numero, titre).endsWith("iche professeur.pdf"_t));
    }

    // The save dialog proposes the name built from the sequence in the home folder, then the
    // sequence's own file; the open dialogs of sequences start where it was put; another kind
    // of file starts elsewhere.
    void sequence_proposee_et_retenue()
    {
        TAVO_GUI fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        const QString chemin = dossier("classeur/séquences"_t) + "/SEQ7 - L'objet détourné.tvsq"_t;
        // The title typed here ends in " ?" while the proposed name below does not, so the dialog
        // is seen to use the cleaned name and not the raw field.
        auto appels = enregistrer_nouvelle(fenetre, "7"_t, "L'objet détourné ?"_t, chemin);
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().genre, Genre::Enregistrer);
        // Nothing has been kept yet for sequences, hence the home folder. The answer then points
        // into classeur/séquences, and from there on that folder is the expected one.
        QCOMPARE(appels.first().dossier, natif(env->maison()));
        QCOMPARE(appels.first().nom_propose, "SEQ7 - L'objet détourné.tvsq"_t);
        QVERIFY(QFileInfo::exists(chemin));

        // A second press on the saved sequence, answered by a cancel: the dialog must start from
        // the file's own folder and name, no longer from the home folder.
        appels = appuyer(bouton(*fenetre.sequence_prof(), "bout_sauv_donnees"), { QString() });
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().dossier, natif(QFileInfo(chemin).path()));
        QCOMPARE(appels.first().nom_propose, QFileInfo(chemin).fileName());

        auto *eleve = fenetre.findChild<MiseEnPageSequenceEleve *>();
        appels = appuyer(bouton(*eleve, "bout_ouvrir_seq_prof"), { QString() });
        QCOMPARE(appels.size(), 1);
        // The folder was kept by the editor's save, yet this is the open dialog of another tab:
        // both use the same entry for sequences.
        QCOMPARE(appels.first().depart, natif(QFileInfo(chemin).path()));
        auto *evaluation = fenetre.findChild<FeuilleEvaluation *>();
        appels = appuyer(bouton(*evaluation, "bout_ouvrir_liste_eleves"), { QString() });
        QCOMPARE(appels.size(), 1);
        // Class lists are another kind of file with no folder kept and none configured, so this
        // dialog falls back on the home folder although a sequence's folder is known.
        QCOMPARE(appels.first().depart, QDir::homePath());
    }

    void dossier_retenu_data()
    {
        QTest::addColumn<bool>("configure");
        QTest::addColumn<bool>("efface");
        // The order of preference for the second dialog, row by row: the kept folder; the home
        // folder, as the kept one is gone and none is configured; the kept folder over the
        // configured one; the configured folder once the kept one is gone.
        QTest::newRow("retenu") << false << false;
        QTest::newRow("retenu, puis effacé") << false << true;
        QTest::newRow("retenu avant la configuration") << true << false;
        QTest::newRow("effacé, la configuration reprend") << true << true;
    }

    // A class list taken in a folder: the next list dialog opens there, even over the folder
    // of the configuration; a folder gone since gives the configuration's, else the home.
    void dossier_retenu()
    {
        QFETCH(bool, configure);
        QFETCH(bool, efface);
        const QString configuration = dossier("listes de l'établissement"_t);
        // Written before the tab is built, so the setting is in place whether it is read at
        // construction or at the press.
        if (configure)
            QVERIFY(Reglages::ecrire(Reglages::chem_charg_rep_liste_elev_xls, configuration));
        const QString retenu = dossier("téléchargements"_t);
        const QString liste = retenu + "/5B.csv"_t;
        QVERIFY(ecrire_fichier(liste, "Nom;Prénom;Classe\nALPHA;Une;5B\n"));
        FeuilleEvaluation onglet;
        auto appels
            = appuyer(enfant<QPushButton>(onglet, QStringLiteral("bout_ouvrir_liste_eleves")), { liste });
        QCOMPARE(appels.size(), 1);
        // At the first press no folder is kept yet, so this is the fallback alone: the configured
        // folder if there is one, else the home folder.
        QCOMPARE(appels.first().depart, configure ? configuration : QDir::homePath());
        // Shows that the list was really loaded, and not merely that the dialog was answered.
        QCOMPARE(classes_de(onglet), QStringList { "5B"_t });
        // The folder disappears between the two presses. The kept entry must then count as absent,
        // which the last check of this test reads as an empty optional.
        if (efface)
            QVERIFY(QDir(retenu).removeRecursively());
        appels
            = appuyer(enfant<QPushButton>(onglet, QStringLiteral("bout_ouvrir_liste_eleves")), { QString() });
        QCOMPARE(appels.size(), 1);
        // The deleted folder is tested first because the kept one wins whenever it exists. The
        // kept folder is expected with native separators, the configured one exactly as it was
        // written to the settings.
        QCOMPARE(appels.first().depart,
            !efface         ? natif(retenu)
                : configure ? configuration
                            : QDir::homePath());
        // A cancel changes nothing kept.
        QCOMPARE(Dossiers_Retenus::dossier(Dossiers_Retenus::Genre::Listes_Eleves).has_value(), !efface);
    }

    // The sheets' save dialogs propose names built from the sequence opened in each tab.
    void noms_des_fiches()
    {
        const QString sequence = ecrire_sequence_de_test(
            dans_maison("s.tvsq"_t), lignes_evaluation_de_test(), "Qui suis-je ?"_t);
        const QString liste = dans_maison("classes.csv"_t);
        QVERIFY(ecrire_fichier(liste, "Nom;Prénom;Classe\nALPHA;Une;5B\n"));
        // Created beforehand because a kept folder is proposed only while it exists. The file
        // autre.pdf used below is never written: the call takes a file's path and keeps its
        // folder.
        const QString pdf = dossier("fiches"_t);

        MiseEnPageSequenceEleve eleve;
        appuyer(enfant<QPushButton>(eleve, QStringLiteral("bout_ouvrir_seq_prof")), { sequence });
        auto appels
            = appuyer(enfant<QPushButton>(eleve, QStringLiteral("bout_creer_fiche_eleve")), { QString() });
        QCOMPARE(appels.size(), 1);
        // The number 3 comes from the test sequence written by the helper; only the title is
        // chosen here.
        QCOMPARE(appels.first().nom_propose, "SEQ3 - Qui suis-je - fiche élève.pdf"_t);
        // No PDF has been saved yet, so the home folder is proposed. The cancel keeps it that way
        // until the folder is set by hand below.
        QCOMPARE(appels.first().dossier, natif(env->maison()));

        // The PDFs' folder is shared by the three sheets.
        QVERIFY(Dossiers_Retenus::retenir_fichier(Dossiers_Retenus::Genre::Pdf, pdf + "/autre.pdf"_t));
        FeuilleEvaluation evaluation;
        evaluation.rendu_modal = false;
        ouvrir_liste_et_sequence(evaluation, liste, sequence);
        appels = appuyer(
            enfant<QPushButton>(evaluation, QStringLiteral("bout_creer_feuille_eval")), { QString() });
        QCOMPARE(appels.size(), 1);
        // Two sources meet in this name: the class comes from the list and the title from the
        // sequence, so both must be loaded before the press.
        QCOMPARE(appels.first().nom_propose, "5B - Qui suis-je - évaluation.pdf"_t);
        QCOMPARE(appels.first().dossier, natif(pdf));
    }

    // Once the editor's sequence is saved, each sheet tab opens it in one click; before, the
    // button is disabled and says why. Opening another file stays possible.
    void sequence_ouverte_dans_les_onglets()
    {
        TAVO_GUI fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto *eleve = fenetre.findChild<MiseEnPageSequenceEleve *>();
        auto *evaluation = fenetre.findChild<FeuilleEvaluation *>();
        QPushButton *utiliser_eleve = bouton(*eleve, "bouton_sequence_ouverte");
        QPushButton *utiliser_evaluation = bouton(*evaluation, "bouton_sequence_ouverte");
        QCOMPARE(utiliser_eleve->text(), "Utiliser la séquence ouverte"_t);
        // The starting state, with no sequence saved and no class list: each of these buttons is
        // disabled and has a tooltip giving the reason.
        for (QPushButton *b : { utiliser_eleve, utiliser_evaluation,
                 enfant<QPushButton>(*eleve, QStringLiteral("bout_creer_fiche_eleve")),
                 enfant<QPushButton>(*evaluation, QStringLiteral("bout_creer_feuille_eval")),
                 enfant<QPushButton>(*evaluation, QStringLiteral("bout_creer_feuilles_toutes_classes")) }) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
        }
        QVERIFY(utiliser_eleve->toolTip().contains("enregistrez"_t));

        const QString chemin = dans_maison("SEQ7.tvsq"_t);
        enregistrer_nouvelle(fenetre, "7"_t, "L'objet détourné"_t, chemin);
        QVERIFY(QFileInfo::exists(chemin));
        QVERIFY(utiliser_eleve->isEnabled());
        // Once enabled, the button's tooltip changes from the reason to the path of the file it
        // would open.
        QVERIFY(utiliser_eleve->toolTip().contains(natif(chemin)));
        fenetre.onglets()->setCurrentWidget(eleve);
        // No dialog may open, as the path is already known. An ignored click would give zero as
        // well, so the next three checks show that the sequence was really loaded.
        QCOMPARE(appuyer(utiliser_eleve, {}).size(), 0);
        QVERIFY(enfant<QPushButton>(*eleve, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        // The tooltip held the reason for being disabled, so it must be empty once the button
        // works.
        QVERIFY(enfant<QPushButton>(*eleve, QStringLiteral("bout_creer_fiche_eleve"))->toolTip().isEmpty());
        QVERIFY(enfant<QTextEdit>(*eleve, QStringLiteral("texte_console"))->toPlainText().contains(chemin));

        // The evaluation tab needs its class list first, and says so.
        QVERIFY(!utiliser_evaluation->isEnabled());
        // The sequence is saved by now, so the reason given has to be the missing class list and
        // not the missing sequence.
        QVERIFY(utiliser_evaluation->toolTip().contains("liste des élèves"_t));
        const QString liste = dans_maison("classes.csv"_t);
        QVERIFY(ecrire_fichier(liste, "Nom;Prénom;Classe\nALPHA;Une;5B\n"));
        fenetre.onglets()->setCurrentWidget(evaluation);
        appuyer(enfant<QPushButton>(*evaluation, QStringLiteral("bout_ouvrir_liste_eleves")), { liste });
        QVERIFY(utiliser_evaluation->isEnabled());
        // The evaluation tab goes through three states: without a list the sequence cannot be
        // taken; with a list it can, but the sheet cannot be made and the tooltip asks for the
        // sequence; with both, the sheet can be made.
        QVERIFY(!enfant<QPushButton>(*evaluation, QStringLiteral("bout_creer_feuille_eval"))->isEnabled());
        QVERIFY(enfant<QPushButton>(*evaluation, QStringLiteral("bout_creer_feuille_eval"))
                    ->toolTip()
                    .contains("séquence prof"_t));
        QCOMPARE(appuyer(utiliser_evaluation, {}).size(), 0);
        QVERIFY(enfant<QPushButton>(*evaluation, QStringLiteral("bout_creer_feuille_eval"))->isEnabled());
        QVERIFY(enfant<QTextEdit>(*evaluation, QStringLiteral("texte_console"))
                    ->toPlainText()
                    .contains("SEQ7.tvsq"_t));

        // Another file, through the usual dialog.
        const QString autre
            = ecrire_sequence_de_test(dans_maison("autre.tvsq"_t), lignes_evaluation_de_test());
        // Message boxes are recorded along with file dialogs, so a count of exactly one also means
        // that opening the file raised no warning.
        QCOMPARE(appuyer(enfant<QPushButton>(*evaluation, QStringLiteral("bout_ouvrir_seq_prof")), { autre })
                     .size(),
            1);
        QVERIFY(enfant<QTextEdit>(*evaluation, QStringLiteral("texte_console"))
                    ->toPlainText()
                    .contains("autre.tvsq"_t));
        QCOMPARE(
            appuyer(enfant<QPushButton>(*eleve, QStringLiteral("bout_ouvrir_seq_prof")), { autre }).size(),
            1);
        QVERIFY(enfant<QTextEdit>(*eleve, QStringLiteral("texte_console"))->toPlainText().contains(autre));
    }

    // The school's name typed on page 9 fills the evaluation tab's while the teacher has typed
    // nothing of her own there; what she typed is never replaced.
    void nom_college_propose()
    {
        TAVO_GUI fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto *evaluation = fenetre.findChild<FeuilleEvaluation *>();
        QLineEdit *ici = widget<QLineEdit>(*evaluation, QStringLiteral("ligne_nom_college"));
        QLineEdit *page_9 = widget<QLineEdit>(*fenetre.sequence_prof(), QStringLiteral("ligne_nom_college"));
        // The field must start empty: text already there could pass for the teacher's own and
        // block the proposal.
        QCOMPARE(ici->text(), QString());
        // setText emits textChanged but not textEdited, so the evaluation tab has to follow any
        // change of this field, not just keystrokes.
        page_9->setText("Collège Renoir"_t);
        QCOMPARE(ici->text(), "Collège Renoir"_t);
        // A name that was itself proposed does not count as typed by the teacher, so a later
        // change on page 9 replaces it.
        page_9->setText("Collège Jean Renoir"_t);
        QCOMPARE(ici->text(), "Collège Jean Renoir"_t);
        // The proposed name must also reach the values the tab gives out for the page layout, not
        // just the visible field.
        QCOMPARE(evaluation->changeValeursMiseEnPageSequence().second, "Collège Jean Renoir"_t);

        // Removes the proposed name first, so that the field holds only what is typed next.
        ici->clear();
        taper(ici, "Collège Monet"_t);
        page_9->setText("Collège Manet"_t);
        QCOMPARE(ici->text(), "Collège Monet"_t);
        // Emptied by the teacher: proposed again.
        ici->clear();
        // The empty field is filled at the next change on page 9, which is why a new name is set
        // here.
        page_9->setText("Collège Manet-Renoir"_t);
        QCOMPARE(ici->text(), "Collège Manet-Renoir"_t);
    }

    // A class list with its titles and no pupil: a message naming the file, and the buttons
    // that need pupils say why they are disabled.
    void liste_sans_eleve()
    {
        const QString liste = dans_maison("5B vide.csv"_t);
        QVERIFY(ecrire_fichier(liste, "Nom;Prénom;Classe\n"));
        FeuilleEvaluation onglet;
        const auto appels
            = appuyer(enfant<QPushButton>(onglet, QStringLiteral("bout_ouvrir_liste_eleves")), { liste });
        // One answer is queued but two calls are expected: the open dialog, then the warning. The
        // file is thus read and judged at once, not when a sheet is asked for.
        QCOMPARE(appels.size(), 2);
        QCOMPARE(appels.at(1).genre, Genre::Avertissement);
        QVERIFY2(appels.at(1).texte.contains("« 5B vide.csv » ne contient aucun élève"_t),
            qPrintable(appels.at(1).texte));
        for (QPushButton *b : { enfant<QPushButton>(onglet, QStringLiteral("bout_ouvrir_seq_prof")),
                 enfant<QPushButton>(onglet, QStringLiteral("bout_creer_feuille_eval")),
                 enfant<QPushButton>(onglet, QStringLiteral("bout_creer_feuilles_toutes_classes")) }) {
            QVERIFY(!b->isEnabled());
            // The tooltip names the file, which tells an empty list apart from no list chosen at
            // all.
            QVERIFY2(b->toolTip().contains("5B vide.csv"_t), qPrintable(b->toolTip()));
        }
    }
};

// Supplies a main function that creates the application object the widgets need and runs the
// slots. The moc file is included after it because a class with Q_OBJECT declared in a .cpp file
// needs its generated code in the same unit, after the class definition.
QTEST_MAIN(TestDialoguesFichiers)
#include "tst_dialogues_fichiers.moc"
