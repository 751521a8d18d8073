// Saving and loading a sequence in the editor: the file and its dated copy, pruning of the
// copies, the console summaries, loading back every page, and what a cancel or a bad file does.

#include "aide_editeur.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/ecriture_sure.h"
#include "config_tavo/enregistrement_sequence.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include <cerrno>

using Enregistrement::identiques;

namespace {

// The day, minute and second are chosen so that zero padding shows: 16:05:09 on 14 December 2026
// must come out as "14_12_2026_16h_05min_09sec" in the name of a copy.
const QDateTime moment_fixe(QDate(2026, 12, 14), QTime(16, 5, 9));

// A record with every slot filled, rows of the current shapes, common-core items and points.
QVariantList enregistrement_exemple(const QByteArray &image)
{
    // The slots are filled by position. The twelve texts below take slots 0 to 11, the five lists
    // take 12 to 16 and 17, and the last two texts take 18 and 19. A text added or removed shifts
    // what follows it, and the expected summary in resumes_de_la_console would no longer match.
    QVariantList e;
    e << "4"_t
      << "5 séances"_t
      << "12"_t
      << "Le cadre « vu »"_t
      << "Fenêtre sur cour"_t
      << "Réalisez une <b>fenêtre</b> & son cadre.\nSur format A3."_t
      << "Cadre, hors-champ"_t
      << "Consigne 1\nConsigne 2"_t
      << "Pas de feutre"_t
      << "EPI"_t
      << "Que montre-t-on ?"_t
      << "Cadrer"_t;
    // The explicit QVariant keeps this list as one element. Streaming a QVariantList straight into
    // another one appends its elements instead, which would spread six values over slots 12 to 17.
    // The six positions stand for the six practice boxes: a checked box stores its "[x] " text, an
    // unchecked one the integer 0, so boxes 2 and 6 are checked here.
    e << QVariant(QVariantList { qint64(0), "[x] Pratiques tridimensionnelles"_t, qint64(0), qint64(0),
        qint64(0), "[x] Pratiques au choix de l'élève"_t });
    // Slot 13 holds rows of two cells, which the summary joins with " > ".
    e << QVariant(
        QVariantList { QVariantList { "[QS-1] La représentation"_t, "[QS-1-1] La ressemblance"_t } });
    // Slot 14 holds rows of a numbered term and its definition. The summary joins them with " : ",
    // as in "1) Cadrage : Choix du champ".
    e << QVariant(QVariantList { QVariantList { "1) Cadrage"_t, "Choix du champ"_t },
        QVariantList { "2) Hors-champ"_t, "Ce qui n'est pas vu"_t } });
    // Of these three cells the summary prints just the first, "1) Pourquoi ?"; the answer text and
    // the "3" stay in the record.
    e << QVariant(QVariantList {
        QVariantList { "1) Pourquoi ?"_t, "Réponse directement en dessous de la question"_t, "3"_t } });
    // Cell 0 carries the picture itself and cell 3 the path it had. The summary shows the last
    // part of that path, "image_tempo_0000001.jpg", and the path does not have to exist for the
    // record to load.
    e << QVariant(QVariantList {
        QVariantList { image, "Hopper, 1942"_t, qint64(0), "/tmp/x/image_tempo_0000001.jpg"_t } });
    // Slot 17 has four cells: the skill, its wording for the pupil, the domain and the figure. The
    // last two may be the integer 0, and the summary then leaves out their lines, as
    // resume_sans_references_ni_options shows.
    e << QVariant(QVariantList { QVariantList {
        "[E1] Choisir"_t, "[E1] Tu choisis. [D1-1-1-1]."_t, "[D1-1-1-1] Comprendre > Parler"_t, "4"_t } });
    e << "Bien passé"_t
      << "Exposition"_t;
    return e;
}

} // namespace

// Drives real TAVO_Sequence_Prof editors inside the folders that env provides. Files chosen by the
// teacher go under maison(), while rep_tavo() holds the settings files, the dated copies and the
// working pictures together. Dialogs are answered by a Dialogues::Scenario that lives in a block
// or a helper, so its lifetime decides which calls it answers and records. Results are checked
// from outside: the file read back, the log, the console text and the state of the widgets.
class TestEditeurSauvegarde : public Test_Environnement
{
    Q_OBJECT

public:
    TestEditeurSauvegarde()
        : Test_Environnement(true)
    { }

private:
    QString dans_maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }
    // Settings, dated copies and working pictures share this folder, so a case that counts copies
    // has to filter the names.
    QString dans_tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }

    // The index runs from 0 to 3. In these cases 1 is used to save a new sequence and 3 to edit a
    // loaded one.
    static void choisir_mode(TAVO_Sequence_Prof &editeur, int mode)
    {
        widget<QComboBox>(editeur, QStringLiteral("combo_choix_mode"))->setCurrentIndex(mode);
    }
    // Saves through the page-10 button, the dialog answering `chemin` (a cancel when empty).
    static void enregistrer(TAVO_Sequence_Prof &editeur, const QString &chemin)
    {
        // The scenario is local, so it ends when the helper returns and the caller can then open
        // its own. The price is that the recorded dialogs are lost: a case that wants to inspect
        // them builds the scenario itself and clicks the button directly.
        Dialogues::Scenario scenario;
        scenario.repondre(chemin);
        widget<QPushButton>(editeur, QStringLiteral("bout_sauv_donnees"))->click();
    }
    // QVERIFY and QCOMPARE return from the function they stand in, which is this helper. After a
    // failure here the row is marked as failed, but the calling case still runs its next lines.
    static void ouvrir_fichier(TAVO_Sequence_Prof &editeur, const QString &chemin)
    {
        Dialogues::Scenario scenario;
        // Changes typed before the load are dropped knowingly.
        const int question = abandonner_les_modifications(editeur, scenario);
        // Answers are used up in the order they were queued. The one about unsaved changes must
        // therefore come before this path, and question, the index of the open dialog checked
        // below, has to equal the number of dialogs expected ahead of it.
        scenario.repondre(chemin);
        widget<QPushButton>(editeur, QStringLiteral("bout_charger_donnees"))->click();
        // One open dialog; a reference whose picture cannot be shown adds its own warning.
        QVERIFY(scenario.appels.size() > question);
        QCOMPARE(int(scenario.appels.at(question).genre), int(Dialogues::Scenario::Genre::Ouvrir));
    }
    // Reads the file through Config_Seq_Prof and not through an editor, so a check on what was
    // saved does not depend on the loading code of the editor. Content that is not a list gives an
    // empty list.
    QVariantList lire(const QString &chemin) { return Config_Seq_Prof().lectureConfig(chemin).toList(); }
    QString ecrire_exemple(const QVariantList &e, const QString &nom = QStringLiteral("exemple.tvsq"))
    {
        // The file is written without an editor, so it leaves no dated copy and no log line of a
        // save behind. A failure ends the program with qFatal, because QVERIFY contains a bare
        // return and cannot be used in a function that returns a value.
        const QString chemin = dans_maison(nom);
        if (!Config_Seq_Prof().ecritureConfig(e, chemin))
            qFatal("écriture impossible");
        return chemin;
    }
    // The default fragment keeps its dot on purpose: "data_nbre_fich_tvsq_gardes_en_memoire_.txt"
    // contains "tvsq" but not ".tvsq", so the settings file is not counted. A name such as
    // "notes.tvsq.txt" does pass, since the fragment may stand anywhere in it.
    QStringList copies(const QString &fragment = QStringLiteral(".tvsq")) const
    {
        QStringList noms;
        // QDir::Files leaves directories out, so a folder that bears the name of a copy is not
        // counted as one.
        for (const QString &nom : QDir(env->rep_tavo()).entryList(QDir::Files))
            if (nom.contains(fragment))
                noms << nom;
        return noms;
    }

private slots:
    // Replaces the base's cleanup, so it also ends the case's environment.
    void cleanup()
    {
        // horloge is static and shared by the editors of the whole run. QtTest calls cleanup()
        // after each row, failed ones included, so a case that froze the clock cannot pass its
        // fixed time on to the next one.
        TAVO_Sequence_Prof::horloge = [] { return QDateTime::currentDateTime(); };
        env.reset();
    }

    // The rows fix where the date goes: before the last dot when that dot starts an extension,
    // otherwise at the end of the name.
    void nom_de_la_copie_datee_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("copie");
        QTest::newRow("séquence") << "Ma_sequence.tvsq"_t
                                  << "Ma_sequence_14_12_2026_16h_05min_09sec.tvsq"_t;
        // Of several dots, the last one counts: "a.b.tvsq" splits into "a.b" and ".tvsq".
        QTest::newRow("points") << "a.b.tvsq"_t
                                << "a.b_14_12_2026_16h_05min_09sec.tvsq"_t;
        QTest::newRow("texte") << "notes.txt"_t
                               << "notes_14_12_2026_16h_05min_09sec.txt"_t;
        // The only dot opens the name, so there is no extension to keep in place and the date goes
        // after ".tvsq". The next row has a later dot, at index 3 of "..x.tvsq", and that one does
        // separate an extension.
        QTest::newRow("nom caché") << ".tvsq"_t
                                   << ".tvsq_14_12_2026_16h_05min_09sec"_t;
        QTest::newRow("caché avec extension") << "..x.tvsq"_t
                                              << "..x_14_12_2026_16h_05min_09sec.tvsq"_t;
        QTest::newRow("sans extension") << "seq"_t
                                        << "seq_14_12_2026_16h_05min_09sec"_t;
    }
    void nom_de_la_copie_datee()
    {
        QFETCH(QString, nom);
        QFETCH(QString, copie);
        // nom_copie_datee is static and takes its moment as an argument, so neither an editor nor
        // horloge is involved here.
        QCOMPARE(TAVO_Sequence_Prof::nom_copie_datee(nom, moment_fixe), copie);
    }

    // Editor a is filled through its widgets and saved. The file is compared with a record built
    // by hand, and then editor b loads it and must show the same values. The hand-built record
    // stands between the two halves, so an error made the same way in saving and in loading would
    // still show.
    void enregistrer_puis_charger_dans_un_nouvel_editeur()
    {
        // The clock is frozen before the save because the name of the dated copy is checked in
        // full further down.
        TAVO_Sequence_Prof::horloge = [] { return moment_fixe; };
        TAVO_Sequence_Prof a;
        widget<QRadioButton>(a, QStringLiteral("caseClasse4"))->click();
        // Pairs of a widget name and the text typed in it. The order matters: the table rangs
        // below gives the record slot of each pair by its position, so an entry added here needs
        // its slot at the same place there.
        const QList<QPair<QString, QString>> saisies = { { "ligne_duree"_t, "5 séances"_t },
            { "ligne_sequence"_t, "12"_t }, { "ligne_progression"_t, "Le cadre"_t },
            { "ligne_incitation"_t, "Fenêtre sur cour"_t },
            { "texte_demande"_t, "Réalisez une <b>fenêtre</b>"_t }, { "texte_notions_abordees"_t, "Cadre"_t },
            { "texte_consignes"_t, "A3\nCrayon"_t }, { "texte_contraintes"_t, "Pas de feutre"_t },
            { "texte_questionnement"_t, "Que montrer ?"_t }, { "texte_que_vont_app_eleves"_t, "Cadrer"_t },
            { "texte_observations"_t, "Bien"_t }, { "texte_prolong_possibles"_t, "Expo"_t } };
        // The list mixes two kinds of fields. When no QLineEdit bears the name, the field is taken
        // as a QTextEdit. Its text is set as plain text, so "<b>fenêtre</b>" stays a string of
        // characters and must come back from the file with its tags.
        for (const auto &saisie : saisies) {
            if (auto *ligne = a.findChild<QLineEdit *>(saisie.first))
                ligne->setText(saisie.second);
            else
                widget<QTextEdit>(a, saisie.first)->setPlainText(saisie.second);
        }
        // click() acts as the teacher would: it selects the radio button and toggles the boxes,
        // with their signals. This entry is the one stored as "EPI" in slot 9, and boxes 2 and 6
        // fill the second and sixth cells of slot 12.
        widget<QRadioButton>(a, QStringLiteral("caseEntr_3_Prog"))->click();
        widget<QCheckBox>(a, QStringLiteral("case_prat_plast_2"))->click();
        widget<QCheckBox>(a, QStringLiteral("case_prat_plast_6"))->click();
        choisir_mode(a, 1);
        // Filling the pages is not enough to make the sheet; the same button is found enabled
        // after the save.
        QVERIFY(!widget<QPushButton>(a, QStringLiteral("bout_creer_seq_prof"))->isEnabled());

        {
            // Only one scripted dialog at a time: this one ends before the load below.
            Dialogues::Scenario scenario;
            // The name is given without a suffix, and the file is then looked for as
            // "Ma_sequence.tvsq": the save adds it. No file of that name exists yet, so a single
            // dialog is expected, with no question about replacing.
            scenario.repondre(dans_maison(QStringLiteral("Ma_sequence")));
            widget<QPushButton>(a, QStringLiteral("bout_sauv_donnees"))->click();
            QCOMPARE(scenario.appels.size(), 1);
            QCOMPARE(scenario.appels.first().titre, QStringLiteral("Enregistrer fichier préparation prof"));
            QCOMPARE(
                scenario.appels.first().filtre, QStringLiteral("Fichier préparation prof (.tvsq) (*.tvsq)"));
            // No settings file was written in this case, so the dialog opens in the home
            // directory.
            QCOMPARE(scenario.appels.first().dossier, QDir::homePath());
        }

        const QString chemin = dans_maison(QStringLiteral("Ma_sequence.tvsq"));
        // The summary names the file written.
        QVERIFY(widget<QTextEdit>(a, QStringLiteral("console_sequence_prof"))
                    ->toPlainText()
                    .contains("Chemin d'enregistrement et nom de fichier\n"_t + QString(36, QLatin1Char('='))
                        + "\n\n"_t + chemin));
        const QVariantList ecrit = lire(chemin);
        // Starting from the empty record means that the slots nobody filled, 13 to 17, are
        // compared too: a save that put something there would fail.
        QVariantList attendu = Enregistrement::vide();
        attendu[0] = "4"_t;
        for (int i = 0; i < saisies.size(); ++i) {
            // Slots of the twelve typed fields, in the order of saisies; the seventh pair,
            // "texte_consignes", goes to slot 7 and the ninth, "texte_questionnement", to slot 10.
            // Slots 0, 9 and 12 are missing from the table because buttons and boxes fill them,
            // not text.
            const int rangs[12] = { 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 18, 19 };
            attendu[rangs[i]] = saisies.at(i).second;
        }
        attendu[9] = "EPI"_t;
        attendu[12] = QVariantList { qint64(0), "[x] Pratiques tridimensionnelles"_t, qint64(0), qint64(0),
            qint64(0), "[x] Pratiques au choix de l'élève"_t };
        QVERIFY2(identiques(ecrit, attendu), qPrintable(Enregistrement::en_texte(ecrit)));
        // The sheet is made from this record, so it has to match the file that was just written,
        // cell for cell.
        QVERIFY(identiques(a.enregistrement_pour_fiche(), attendu));
        // The dated copy, named from the clock, holds the same bytes.
        QCOMPARE(copies(), QStringList { "Ma_sequence_14_12_2026_16h_05min_09sec.tvsq"_t });
        QCOMPARE(contenu_octets(dans_tavo(copies().first())), contenu_octets(chemin));
        // A new sequence saved: the sheet can be made, the mode stays, and every mode can still be
        // chosen (nothing is locked).
        QVERIFY(widget<QPushButton>(a, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
        QComboBox *modes = widget<QComboBox>(a, QStringLiteral("combo_choix_mode"));
        QCOMPARE(modes->currentIndex(), 1);
        for (int i = 0; i < 4; ++i)
            QVERIFY(entree_active(modes, i));
        // The current file is the path with the suffix added, not the name as it was answered in
        // the dialog.
        QCOMPARE(a.fichier_courant(), chemin);
        QVERIFY(widget<QTextEdit>(a, QStringLiteral("console_sequence_prof"))
                    ->toPlainText()
                    .startsWith(QString(36, QLatin1Char('='))
                        + "\nDétails sur la séquence après enregistrement\n"_t));
        // The local list hides the method of the same name, hence this->journal().
        const QStringList journal = lignes_journal(this->journal());
        // The log puts a spacer line between a heading and its content, so from the heading at i
        // the path is at i + 2 and the next heading at i + 4. mid() gives an empty list past the
        // end, so a log that is too short fails the comparison instead of stopping the program on
        // a bad index.
        const int i = journal.indexOf(QStringLiteral("Chemin et nom de fichier enregistré :"));
        // Strictly above 0: the lines about the default directory of the dialog are logged before
        // the heading, and -1 would mean that it is absent.
        QVERIFY(i > 0);
        QCOMPARE(journal.mid(i + 2, 1), QStringList { chemin });
        QCOMPARE(journal.mid(i + 4, 1), QStringList { "Structure des données enregistrées :"_t });

        // A new editor gives every page back.
        TAVO_Sequence_Prof b;
        choisir_mode(b, 3);
        ouvrir_fichier(b, chemin);
        QVERIFY(widget<QRadioButton>(b, QStringLiteral("caseClasse4"))->isChecked());
        for (const auto &saisie : saisies) {
            if (auto *ligne = b.findChild<QLineEdit *>(saisie.first))
                QCOMPARE(ligne->text(), saisie.second);
            else
                QCOMPARE(widget<QTextEdit>(b, saisie.first)->toPlainText(), saisie.second);
        }
        QVERIFY(widget<QRadioButton>(b, QStringLiteral("caseEntr_3_Prog"))->isChecked());
        // Box 1 is looked at as well, to show that loading does not simply check the whole group.
        QVERIFY(!widget<QCheckBox>(b, QStringLiteral("case_prat_plast_1"))->isChecked()
            && widget<QCheckBox>(b, QStringLiteral("case_prat_plast_2"))->isChecked()
            && widget<QCheckBox>(b, QStringLiteral("case_prat_plast_6"))->isChecked());
        QVERIFY2(identiques(b.enregistrement_pour_fiche(), attendu),
            qPrintable(Enregistrement::en_texte(b.enregistrement_pour_fiche())));
        // The loaded record is the one saved: page 10 sums it up.
        QCOMPARE(widget<QTextEdit>(b, QStringLiteral("console_sequence_prof"))->toPlainText(),
            resume_de_chargement(attendu, chemin));
        QVERIFY(sequence_chargee(b));
        QVERIFY(widget<QPushButton>(b, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
        QComboBox *modes_b = widget<QComboBox>(b, QStringLiteral("combo_choix_mode"));
        // No mode is locked by a load.
        for (int i = 0; i < 4; ++i)
            QVERIFY(entree_active(modes_b, i));
    }

    // Each row starts with 25 older copies and adds two saves one second apart, so 27 copies exist
    // when nothing is pruned. The number kept is 20 without a setting, and the setting itself when
    // there is exactly one readable file. Two settings files, or a value that is no number, switch
    // pruning off and leave the 27.
    void elagage_des_copies_data()
    {
        QTest::addColumn<QStringList>("reglages");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("tvsq_apres");
        QTest::newRow("taille 20") << QStringList { "20"_t } << "seq.tvsq"_t << 20;
        QTest::newRow("sans réglage") << QStringList() << "seq.tvsq"_t << 20;
        QTest::newRow("taille 5") << QStringList { "5"_t } << "seq.tvsq"_t << 5;
        QTest::newRow("deux réglages") << QStringList { "5"_t, "5"_t } << "seq.tvsq"_t << 27;
        QTest::newRow("valeur illisible") << QStringList { "beaucoup"_t } << "seq.tvsq"_t << 27;
        // Saved as "notes.txt.tvsq" and "Seq 3. Portrait.tvsq": their copies are pruned like any.
        QTest::newRow("autre suffixe") << QStringList { "5"_t } << "notes.txt"_t << 5;
        QTest::newRow("point dans le nom") << QStringList { "5"_t } << "Seq 3. Portrait"_t << 5;
    }
    void elagage_des_copies()
    {
        QFETCH(QStringList, reglages);
        QFETCH(QString, nom);
        QFETCH(int, tvsq_apres);
        // The first settings file has nothing in place of %1 and the second has "1", giving
        // "..._memoire_.txt" and "..._memoire_1.txt". A row with an empty list writes none.
        for (int i = 0; i < reglages.size(); ++i)
            QVERIFY(ecrire_fichier(dans_tavo(QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire_%1.txt")
                                                 .arg(i ? QString::number(i) : QString())),
                reglages.at(i).toUtf8()));
        // 25 older copies, the oldest first.
        const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
        // The names carry the same date and differ by their number alone; the real age is set on
        // the file, one minute apart, from 08:00 for c00 to 08:24 for c24.
        for (int i = 0; i < 25; ++i) {
            const QString chemin = dans_tavo(
                QStringLiteral("c%1_01_01_2025_08h_00min_00sec.tvsq").arg(i, 2, 10, QLatin1Char('0')));
            QVERIFY(ecrire_fichier(chemin, "x"));
            QFile f(chemin);
            // setFileTime needs an open file, and Append opens it without emptying it.
            QVERIFY(f.open(QIODevice::Append));
            QVERIFY(f.setFileTime(base.addSecs(60 * i), QFileDevice::FileModificationTime));
        }
        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 1);
        // The clock may be set after the editor is built, since it is read at the moment of the
        // save.
        TAVO_Sequence_Prof::horloge = [] { return moment_fixe; };
        enregistrer(editeur, dans_maison(nom));
        // One second later, so that the second save gets a name of its own. At the same second it
        // would replace the first copy, and the total would be 26 instead of 27.
        TAVO_Sequence_Prof::horloge = [] { return moment_fixe.addSecs(1); };
        {
            // The same name again: replacing the file saved just before is confirmed.
            Dialogues::Scenario scenario;
            scenario.repondre(dans_maison(nom));
            scenario.repondre(QMessageBox::Yes);
            // The method is called directly, not through the button, because its return value is
            // part of the check.
            QVERIFY(editeur.enregistrer_donnees());
        }
        QStringList tvsq = copies();
        // The count is exact: the copy just written is included in the number kept. With a setting
        // of 5, the two new copies leave room for three of the 25 older ones; with 20, for
        // eighteen.
        QVERIFY2(tvsq.size() == tvsq_apres, qPrintable(tvsq.join(QLatin1Char(','))));
        QVERIFY(QFileInfo::exists(dans_maison(Dialogues::avec_suffixe(nom, QStringLiteral(".tvsq")))));
        // The newest older copies are the ones kept, the two of this save among them.
        QVERIFY(tvsq.contains(TAVO_Sequence_Prof::nom_copie_datee(
            Dialogues::avec_suffixe(nom, QStringLiteral(".tvsq")), moment_fixe.addSecs(1))));
        // Where pruning took place, the youngest of the old copies must have survived and the
        // oldest must be gone. Rows that expect 27 prune nothing, so c00 is still there and the
        // check does not apply.
        if (tvsq_apres < 27) {
            QVERIFY(tvsq.contains(QStringLiteral("c24_01_01_2025_08h_00min_00sec.tvsq")));
            QVERIFY(!tvsq.contains(QStringLiteral("c00_01_01_2025_08h_00min_00sec.tvsq")));
        }
    }

    // The last column tells whether the home directory is expected. In the setting, '@' is
    // replaced by the path of env->base() when the file is written, since that path is not known
    // in this table.
    void repertoire_par_defaut_data()
    {
        QTest::addColumn<bool>("enregistrer");
        QTest::addColumn<QByteArray>("reglage");
        QTest::addColumn<bool>("maison");
        QTest::newRow("sauvegarde sans réglage") << true << QByteArray() << true;
        QTest::newRow("sauvegarde, réglage") << true << QByteArray("@") << false;
        // An empty array that is not null: the settings file exists but holds nothing, and the
        // home directory is used as if there were no file.
        QTest::newRow("sauvegarde, réglage vide") << true << QByteArray("") << true;
        // The path stands on the second line and is not used: the first line alone decides.
        QTest::newRow("sauvegarde, première ligne vide") << true << QByteArray("\n@") << true;
        QTest::newRow("chargement sans réglage") << false << QByteArray() << true;
        QTest::newRow("chargement, réglage") << false << QByteArray("@") << false;
        QTest::newRow("chargement, première ligne vide") << false << QByteArray("\n@") << true;
    }
    // The dialog starts in the directory of the setting, else in the home directory, and the
    // log then says which directory is used. A cancelled dialog leaves no other line.
    void repertoire_par_defaut()
    {
        QFETCH(bool, enregistrer);
        QFETCH(QByteArray, reglage);
        QFETCH(bool, maison);
        // Saving and loading have separate settings, and the row writes just the one it tests. The
        // local enregistrer hides the helper of that name, so the editor is called directly below.
        const QString nom = enregistrer ? QStringLiteral("data_chem_sauv_rep_seq_prof_tavo_.txt")
                                        : QStringLiteral("data_chem_charg_rep_seq_prof_tavo_.txt");
        // A null QByteArray: no settings file at all.
        if (!reglage.isNull())
            QVERIFY(ecrire_fichier(dans_tavo(nom), reglage.replace('@', QFile::encodeName(env->base()))));
        TAVO_Sequence_Prof editeur;
        // No answer is queued, so the dialog counts as cancelled while its title, filter and
        // starting folder are still recorded.
        Dialogues::Scenario scenario;
        if (enregistrer)
            editeur.enregistrer_donnees();
        else
            editeur.charger_donnees();
        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(scenario.appels.first().dossier, maison ? QDir::homePath() : env->base());
        QCOMPARE(scenario.appels.first().titre,
            enregistrer ? "Enregistrer fichier préparation prof"_t
                        : "Ouvrir un fichier de préparation prof"_t);
        QCOMPARE(scenario.appels.first().filtre, "Fichier préparation prof (.tvsq) (*.tvsq)"_t);

        // The list stays empty when the setting is used: the log speaks up only for a fallback to
        // the home directory.
        QStringList attendu;
        if (maison) {
            attendu
                << " "_t
                << (enregistrer
                           ? "Le répertoire par défaut de sauvegarde n'a pas été modifié par l'utilisateur"_t
                           : "Le répertoire par défaut de chargement n'a pas été modifié par l'utilisateur"_t)
                << "dans la configuration ; le chemin "_t + QDir::homePath() + " est utilisé à la place."_t;
            // A save writes one more spacer line after this message than a load does.
            if (enregistrer)
                attendu << " "_t;
        }
        // When nothing was logged the file may not exist, which counts as no lines. An empty last
        // entry comes from the line break that ends the log and is dropped before comparing.
        QStringList lignes = QFileInfo::exists(journal()) ? lignes_journal(journal()) : QStringList();
        if (!lignes.isEmpty() && lignes.last().isEmpty())
            lignes.removeLast();
        QCOMPARE(lignes, attendu);
    }

    // The log of a load and of the save that follows: the path, then the record with its
    // images shown by their number.
    void lignes_du_journal()
    {
        // Both settings are written so that neither dialog logs its message about the default
        // directory; the expected list then starts with the load itself.
        for (const QString &nom : { QStringLiteral("data_chem_sauv_rep_seq_prof_tavo_.txt"),
                 QStringLiteral("data_chem_charg_rep_seq_prof_tavo_.txt") })
            QVERIFY(ecrire_fichier(dans_tavo(nom), QFile::encodeName(env->maison())));
        QVariantList e = Enregistrement::vide();
        e[0] = qint64(0);
        e[3] = "Titre"_t;
        e[9] = "Cours d'Arts Plastiques"_t;
        // These bytes are not pictures that can be shown. They are short and distinct, so the two
        // rows cannot be confused in the log or in the saved file.
        e[16] = QVariantList { QVariantList { QByteArray("AAAA"), "Un"_t, qint64(0), "/a/un.jpg"_t },
            QVariantList { QByteArray("BBBB"), "Deux"_t, qint64(1), "/a/deux.jpg"_t } };
        const QString chemin = ecrire_exemple(e);
        // The log replaces cell 0 by the number of the row, counted from 1, and leaves the
        // comment, the integer and the path as they are.
        QVariantList vu = e;
        vu[16] = QVariantList { QVariantList { "Image n° 1"_t, "Un"_t, qint64(0), "/a/un.jpg"_t },
            QVariantList { "Image n° 2"_t, "Deux"_t, qint64(1), "/a/deux.jpg"_t } };
        const QString enregistrement_vu = Enregistrement::en_texte(vu);
        // The logged record must fit on one line, because the log is compared line by line and a
        // line break inside it would become an extra entry.
        QVERIFY(!enregistrement_vu.contains(QLatin1Char('\n')));

        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 3);
        ouvrir_fichier(editeur, chemin);
        const QString copie = dans_maison(QStringLiteral("copie.tvsq"));
        enregistrer(editeur, copie);
        // Picture bytes that could not be shown are written back unchanged, along with their path.
        // Opening a file and saving it must not lose them.
        QVERIFY2(identiques(lire(copie), e), qPrintable(Enregistrement::en_texte(lire(copie))));

        QStringList lignes = lignes_journal(journal());
        lignes.removeLast();
        QCOMPARE(lignes,
            QStringList({ " "_t, "Fichier chargé (chemin et nom de fichier) :"_t, " "_t, chemin, " "_t,
                "Données chargées (contenu de la séquence prof) :"_t, " "_t, enregistrement_vu, " "_t, " "_t,
                "Chemin et nom de fichier enregistré :"_t, " "_t, copie, " "_t,
                "Structure des données enregistrées :"_t, " "_t, enregistrement_vu, " "_t }));
    }

    // A file that cannot be written is reported; the older copies stay and no copy is made.
    void ecriture_impossible()
    {
        // With a limit of 5 and eight copies present, a pruning would be seen at once: finding
        // eight afterwards shows that the failed save stopped before it.
        QVERIFY(ecrire_fichier(dans_tavo(QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire_.txt")), "5"));
        for (int i = 0; i < 8; ++i)
            QVERIFY(
                ecrire_fichier(dans_tavo(QStringLiteral("c%1_01_01_2025_08h_00min_00sec.tvsq").arg(i)), "x"));
        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 1);
        const QString chemin = dans_maison(QStringLiteral("absent/seq.tvsq"));
        Dialogues::Scenario scenario;
        scenario.repondre(chemin);
        widget<QPushButton>(editeur, QStringLiteral("bout_sauv_donnees"))->click();
        // The save dialog comes first and the warning second. The folder "absent" does not exist,
        // and the save must report that rather than create it.
        QCOMPARE(scenario.appels.size(), 2);
        QCOMPARE(int(scenario.appels.at(1).genre), int(Dialogues::Scenario::Genre::Avertissement));
        QCOMPARE(scenario.appels.at(1).titre, QStringLiteral("Message"));
        QVERIFY(scenario.appels.at(1).texte.contains(chemin));
        QVERIFY(scenario.appels.at(1).texte.contains("le dossier n'existe pas (ou plus)"_t));
        QVERIFY(scenario.appels.at(1).texte.contains("Aucun fichier n'a été créé à cet emplacement."_t));
        QVERIFY(!QFileInfo::exists(chemin));
        QCOMPARE(copies().size(), 8);
        QVERIFY(lignes_journal(journal()).contains(
            "Le fichier "_t + chemin + " n'a pas pu être enregistré : le dossier n'existe pas (ou plus)."_t));
        // The summary describes a sequence that was saved, so a failed save leaves the console
        // empty.
        QCOMPARE(
            widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))->toPlainText(), QString());
    }

    // The sequence is saved even when its dated copy cannot be written; the log says so.
    void copie_datee_impossible()
    {
        TAVO_Sequence_Prof::horloge = [] { return moment_fixe; };
        const QString nom_copie = QStringLiteral("seq_14_12_2026_16h_05min_09sec.tvsq");
        // A folder with the exact name of the coming copy makes that one write fail, while the
        // chosen file in the other folder can still be written.
        QVERIFY(QDir().mkpath(dans_tavo(nom_copie)));
        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 1);
        const QString chemin = dans_maison(QStringLiteral("seq.tvsq"));
        enregistrer(editeur, chemin);
        QVERIFY(QFileInfo(chemin).isFile());
        // The folder in the way is left as it is, not removed to make room for the copy.
        QVERIFY(QFileInfo(dans_tavo(nom_copie)).isDir());
        QVERIFY(lignes_journal(journal()).contains("La copie datée "_t
            + QDir::toNativeSeparators(dans_tavo(nom_copie))
            + " n'a pas pu être enregistrée : un dossier porte ce nom."_t));
        QVERIFY(widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))
                    ->toPlainText()
                    .contains(chemin));
    }

    // The dated copy's name can be foreseen: a link planted there is replaced by the copy, and the
    // file it led to is not written.
    void copie_datee_jamais_a_travers_un_lien()
    {
        TAVO_Sequence_Prof::horloge = [] { return moment_fixe; };
        const QString nom_copie = QStringLiteral("seq_14_12_2026_16h_05min_09sec.tvsq");
        const QString autre = dans_maison(QStringLiteral("notes_privees.txt"));
        QVERIFY(ecrire_fichier(autre, "à ne pas écraser"));
        // The first argument is the target and the second the link: the name of the coming copy
        // leads to "notes_privees.txt".
        QVERIFY(QFile::link(autre, dans_tavo(nom_copie)));
        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 1);
        widget<QLineEdit>(editeur, QStringLiteral("ligne_duree"))->setText(QStringLiteral("2 séances"));
        const QString chemin = dans_maison(QStringLiteral("seq.tvsq"));
        enregistrer(editeur, chemin);
        QCOMPARE(contenu_octets(autre), QByteArray("à ne pas écraser"));
        const QFileInfo copie(dans_tavo(nom_copie));
        // isFile() follows a link and would be true for one that leads to a file, so isSymLink()
        // is needed to show that the link itself was replaced.
        QVERIFY(copie.isFile() && !copie.isSymLink());
        QCOMPARE(contenu_octets(dans_tavo(nom_copie)), contenu_octets(chemin));
        QVERIFY(identiques(lire(chemin).at(1), "2 séances"_t));
    }

    // A disk that fills up during the save: the file already there stays byte for byte, the
    // teacher is told why and that it is intact, nothing of the write is left, and the editor
    // keeps its changes unsaved (quitting asks about them).
    void disque_plein_pendant_l_enregistrement()
    {
        // The file to be replaced holds a full record with a picture, and its bytes are kept so
        // that they can be compared after the failure.
        const QString chemin = ecrire_exemple(enregistrement_exemple(jpeg_de_test(300, 200, 5)));
        const QByteArray ancien = contenu_octets(chemin);
        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 1);
        widget<QLineEdit>(editeur, QStringLiteral("ligne_progression"))
            ->setText(QStringLiteral("Nouveau titre"));
        QVERIFY(editeur.modifie());
        // Declared outside the block because the scenario and its recorded dialogs end with it.
        // The block has to close before the next scenario is opened below.
        Dialogues::Scenario::Appel message;
        {
            Dialogues::Scenario scenario;
            scenario.repondre(chemin);
            scenario.repondre(QMessageBox::Yes); // replace the file: yes
            // The simulated failure hits the writing step with ENOSPC, the system error for a full
            // device. It lasts as long as this object, so the save at the end of the case runs
            // normally.
            const Ecriture_Sure::Panne_Simulee panne({ Ecriture_Sure::Panne::Etape::ecriture, 20, ENOSPC });
            widget<QPushButton>(editeur, QStringLiteral("bout_sauv_donnees"))->click();
            message = scenario.appels.last();
        }
        QCOMPARE(int(message.genre), int(Dialogues::Scenario::Genre::Avertissement));
        QCOMPARE(message.texte,
            "Le fichier "_t + chemin
                + " n'a pas pu être enregistré : il n'y a plus assez de place (disque ou clé USB plein, "
                  "quota atteint, ou fichier trop gros pour ce support).\n\nLe fichier « exemple.tvsq » "
                  "déjà présent est intact : il n'a pas été modifié.\nVos modifications ne sont pas "
                  "enregistrées : libérez de la place ou choisissez un autre emplacement, puis enregistrez "
                  "de nouveau."_t);
        QCOMPARE(contenu_octets(chemin), ancien);
        // Hidden files are listed too, so that a temporary file left beside the sequence would be
        // seen under a hidden name as well.
        QCOMPARE(QDir(env->maison()).entryList(QDir::Files | QDir::Hidden), QStringList { "exemple.tvsq"_t });
        QCOMPARE(copies(), QStringList());
        QVERIFY(editeur.modifie());
        {
            Dialogues::Scenario question;
            question.repondre(QMessageBox::Cancel);
            // Cancel makes confirmer_abandon return false, which keeps the editor open. That the
            // question is asked at all shows that the failed save did not mark the changes as
            // saved.
            QVERIFY(!editeur.confirmer_abandon(QStringLiteral("quitter Tavorel")));
            QCOMPARE(int(question.appels.first().genre), int(Dialogues::Scenario::Genre::Modifications));
        }

        // Room again: the same save goes through.
        Dialogues::Scenario encore;
        encore.repondre(chemin);
        encore.repondre(QMessageBox::Yes);
        // The title is not typed again: the save succeeds with what the editor kept through the
        // failure.
        QVERIFY(editeur.enregistrer_donnees());
        QVERIFY(!editeur.modifie());
        QVERIFY(identiques(lire(chemin).at(3), "Nouveau titre"_t));
    }

    // Only the dated copies are pruned: a teacher's own files of that folder stay, whatever ".tvsq"
    // their names hold.
    void elagage_des_seules_copies_datees()
    {
        QVERIFY(ecrire_fichier(dans_tavo(QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire_.txt")), "5"));
        // Three names that contain ".tvsq" without being dated copies: a plain name, one with the
        // suffix in the middle, and one with a date but no time.
        const QStringList siens { QStringLiteral("ma_sequence.tvsq"), QStringLiteral("notes.tvsq.txt"),
            QStringLiteral("vieille_01_01_2020.tvsq") };
        for (const QString &nom : siens) {
            QVERIFY(ecrire_fichier(dans_tavo(nom), "à elle"));
            QFile f(dans_tavo(nom));
            QVERIFY(f.open(QIODevice::Append));
            // Dated 2020, these files are older than the copies. If names were chosen by ".tvsq"
            // alone, they would be the first to go.
            QVERIFY(
                f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
        }
        for (int i = 0; i < 8; ++i)
            QVERIFY(
                ecrire_fichier(dans_tavo(QStringLiteral("c%1_01_01_2025_08h_00min_00sec.tvsq").arg(i)), "x"));
        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 1);
        enregistrer(editeur, dans_maison(QStringLiteral("seq.tvsq")));
        for (const QString &nom : siens)
            QVERIFY2(QFileInfo::exists(dans_tavo(nom)), qPrintable(nom));
        // copies() also returns the three files of the teacher, so the dated ones are counted
        // separately. Eight were there and the save added one, and the setting brings those nine
        // down to 5.
        int datees = 0;
        for (const QString &nom : copies())
            datees += TAVO_Sequence_Prof::est_copie_datee(nom) ? 1 : 0;
        QCOMPARE(datees, 5);
    }

    // Two saves within one second: the second copy replaces the first.
    void deux_enregistrements_dans_la_meme_seconde()
    {
        TAVO_Sequence_Prof::horloge = [] { return moment_fixe; };
        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 1);
        const QString chemin = dans_maison(QStringLiteral("seq.tvsq"));
        enregistrer(editeur, chemin);
        widget<QLineEdit>(editeur, QStringLiteral("ligne_duree"))->setText(QStringLiteral("2 séances"));
        enregistrer(editeur, chemin);
        // The frozen clock gives both saves the same name, so one file remains; the next line
        // shows that it holds the second state.
        QCOMPARE(copies(), QStringList { "seq_14_12_2026_16h_05min_09sec.tvsq"_t });
        QVERIFY(identiques(lire(dans_tavo(copies().first())).at(1), "2 séances"_t));
    }

    void enregistrement_annule()
    {
        TAVO_Sequence_Prof editeur;
        widget<QLineEdit>(editeur, QStringLiteral("ligne_duree"))->setText(QStringLiteral("2"));
        enregistrer(editeur, QString());
        QCOMPARE(QDir(env->maison()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(env->travail()).entryList(QDir::Files), QStringList());
        // Searched without the dot, to catch more names than the default does. This is possible
        // here because the case writes no settings file, whose name contains "tvsq".
        QCOMPARE(copies(QStringLiteral("tvsq")), QStringList());
        QVERIFY(!contenu_texte(journal()).contains(QStringLiteral("Chemin et nom de fichier enregistré")));
        QCOMPARE(
            widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))->toPlainText(), QString());
    }

    // The expected text is written out in full, so order, blank lines and headings are all fixed.
    // The same body has to appear after a load and after a save; the rulers, 28 signs against 36,
    // and the headings around it differ.
    void resumes_de_la_console()
    {
        const QByteArray image = jpeg_de_test(40, 30, 7).toBase64();
        const QVariantList e = enregistrement_exemple(image);
        const QString chemin = ecrire_exemple(e);
        // Empty practice cells are skipped, the tags in the request stay visible as text, and the
        // picture appears by its file name alone.
        const QString corps = QStringLiteral(
            "Niveau de classe : 4ème\n\nDurée : 5 séances\n\nSéquence n° : 12\n\n"
            "Titre de la séquence : Le cadre « vu »\n\nIncitation : Fenêtre sur cour\n\n"
            "Demande :\nRéalisez une <b>fenêtre</b> & son cadre.\nSur format A3.\n\n"
            "Notions abordées : Cadre, hors-champ\n\nConsignes :\nConsigne 1\nConsigne 2\n\n"
            "Contraintes :\nPas de feutre\n\nEntrée principale du  programme : EPI\n\n"
            "Questionnement : \nQue montre-t-on ?\n\nQue vont apprendre les élèves :\nCadrer\n\n"
            "Champ des pratiques plastiques :\n[x] Pratiques tridimensionnelles\n"
            "[x] Pratiques au choix de l'élève\n\n"
            "Questions d'enseignement :\n[QS-1] La représentation > [QS-1-1] La ressemblance\n\n"
            "Vocabulaire :\n1) Cadrage : Choix du champ\n2) Hors-champ : Ce qui n'est pas vu\n\n"
            "Questions posées aux élèves : \n1) Pourquoi ?\n\n"
            "Références artistiques :\n--> Image 1 : image_tempo_0000001.jpg\n--> Commentaire 1 : Hopper, "
            "1942\n\n"
            "Compétences travaillées et domaines du socle :\n--> Compétence travaillée 1 : [E1] Choisir\n"
            "--> Traduction pour l'élève 1 : [E1] Tu choisis. [D1-1-1-1].\n"
            "--> Domaine du socle 1 : [D1-1-1-1] Comprendre > Parler\n--> Pt chiffré 1 : 4\n\n"
            "Observations : \nBien passé\n\nProlongements possibles : \nExposition\n");

        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 3);
        ouvrir_fichier(editeur, chemin);
        const QString filet_28 = QString(28, QLatin1Char('=')) + QLatin1Char('\n');
        QCOMPARE(widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))->toPlainText(),
            filet_28 + "Détails sur la séquence chargée\n"_t + filet_28 + "\n"_t + corps + "\n"_t + filet_28
                + "Chemin du fichier chargé\n"_t + filet_28 + "\n"_t + chemin + "\n"_t);

        // Saving right after the load keeps the loaded rows, each image embedded again from the
        // working copy that the load made of it.
        const QString copie = dans_maison(QStringLiteral("copie.tvsq"));
        enregistrer(editeur, copie);
        // The saved record should equal the loaded one except for cell 0 of the reference, which
        // becomes the base64 text of the working picture. The path in cell 3 stays the loaded
        // "/tmp/x/..." one. toList() returns copies, so the changed row has to be put back into
        // slot 16 afterwards.
        QVariantList attendu = e;
        QVariantList reference = attendu[16].toList().first().toList();
        reference[0] = contenu_octets(dans_tavo(QStringLiteral("image_tempo_0000001.jpg"))).toBase64();
        attendu[16] = QVariantList { reference };
        QVERIFY2(identiques(lire(copie), attendu), qPrintable(Enregistrement::en_texte(lire(copie))));
        const QString filet_36 = QString(36, QLatin1Char('=')) + QLatin1Char('\n');
        const auto enregistre
            = TAVO_Sequence_Prof::resume_sequence(Codec_Sequence::lire_tolerant(e), true, true, true, copie);
        // The summary comes in two parts: details ends with the observations and extensions,
        // chemin gives the place of the file, and the console shows them with an empty line
        // between.
        QCOMPARE(enregistre.details,
            filet_36 + "Détails sur la séquence après enregistrement\n"_t + filet_36 + "\n"_t + corps);
        QCOMPARE(widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))->toPlainText(),
            enregistre.details + "\n"_t + enregistre.chemin);
        // Saving after a load keeps the mode, every mode still open to choice, and the sheet.
        QComboBox *modes = widget<QComboBox>(editeur, QStringLiteral("combo_choix_mode"));
        QCOMPARE(modes->currentIndex(), 3);
        for (int i = 0; i < 4; ++i)
            QVERIFY(entree_active(modes, i));
        QVERIFY(widget<QPushButton>(editeur, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
        // The log shows the images by their number only.
        const QString texte_journal = contenu_texte(journal());
        QVERIFY(texte_journal.contains(QStringLiteral("'Image n° 1'")));
        // The first 40 characters of the encoded picture are enough to tell whether its data got
        // into the log.
        QVERIFY(!texte_journal.contains(QString::fromLatin1(image.left(40))));
    }

    void resume_sans_references_ni_options()
    {
        QVariantList e = Enregistrement::vide();
        e[0] = qint64(0);
        // Domain and figure are the integer 0, so the two lines about them must be missing while
        // the skill and its wording remain.
        e[17] = QVariantList { QVariantList { "[E2] X"_t, "[E2] Y"_t, qint64(0), qint64(0) } };
        // resume_sequence is static and works on a decoded record, so there is no editor here and
        // "/x.tvsq" is not opened.
        const auto r = TAVO_Sequence_Prof::resume_sequence(
            Codec_Sequence::lire_tolerant(e), true, false, false, QStringLiteral("/x.tvsq"));
        QVERIFY(r.details.contains(QStringLiteral("Niveau de classe : 0ème\n")));
        QVERIFY(r.details.contains(
            QStringLiteral("Références artistiques :\n\nCompétences travaillées et domaines du socle :\n"
                           "--> Compétence travaillée 1 : [E2] X\n--> Traduction pour l'élève 1 : [E2] Y\n\n"
                           "Observations : \n")));
    }

    // The record mixes older shapes: a main entry with a line break in it, and a question stored
    // as plain text instead of a row of cells. The level is the integer 0, meaning that none was
    // chosen.
    void anciennes_formes_et_niveau_absent()
    {
        QVariantList e = Enregistrement::vide();
        e[0] = qint64(0);
        e[9] = "Cours d'Arts\nPlastiques"_t;
        e[12] = QVariantList { "[x] Pratiques bidimensionnelles"_t, qint64(0), qint64(0), qint64(0),
            qint64(0), qint64(0) };
        e[15] = QVariantList { "1) Ancienne question"_t };
        const QString chemin = ecrire_exemple(e);

        TAVO_Sequence_Prof editeur;
        // The editor is set differently from the file beforehand, so that what the load changes
        // can be told from what it leaves: the level stays, the main entry moves from the second
        // to the first, and practice box 4 is cleared.
        widget<QRadioButton>(editeur, QStringLiteral("caseClasse5"))->click();
        widget<QRadioButton>(editeur, QStringLiteral("caseEntr_2_Prog"))->click();
        widget<QCheckBox>(editeur, QStringLiteral("case_prat_plast_1"))->click();
        widget<QCheckBox>(editeur, QStringLiteral("case_prat_plast_4"))->click();
        choisir_mode(editeur, 2);
        ouvrir_fichier(editeur, chemin);
        // Integer 0 leaves the level as it was.
        QVERIFY(widget<QRadioButton>(editeur, QStringLiteral("caseClasse5"))->isChecked());
        QVERIFY(identiques(editeur.enregistrement_pour_fiche().at(0), "5"_t));
        // The older main-entry form checks the first entry, stored without its line break.
        QVERIFY(widget<QRadioButton>(editeur, QStringLiteral("caseEntr_1_Prog"))->isChecked());
        QVERIFY(identiques(editeur.enregistrement_pour_fiche().at(9), "Cours d'Arts Plastiques"_t));
        // The page shows exactly the loaded fields of practice.
        QVERIFY(widget<QCheckBox>(editeur, QStringLiteral("case_prat_plast_1"))->isChecked()
            && !widget<QCheckBox>(editeur, QStringLiteral("case_prat_plast_4"))->isChecked());
        QVERIFY(widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))
                    ->toPlainText()
                    .contains(QStringLiteral("Questions posées aux élèves : \n1) Ancienne question\n")));
    }

    void images_des_references_data()
    {
        QTest::addColumn<bool>("image_presente");
        QTest::addColumn<bool>("acceptee");
        QTest::newRow("image présente, acceptée") << true << true;
        QTest::newRow("image présente, refusée") << true << false;
        QTest::newRow("image manquante") << false << true;
    }
    // A reference of the older shape names its image on disk: once the teacher accepts it, saving
    // embeds its working copy (decoded and checked, never the file's own bytes); a picture
    // declined or missing leaves the row without one, saved so (a blank path) and opened again
    // so, without a word.
    void images_des_references()
    {
        QFETCH(bool, image_presente);
        QFETCH(bool, acceptee);
        const QByteArray jpeg = jpeg_de_test(50, 40, 3);
        const QString image = dans_maison(QStringLiteral("oeuvre.jpg"));
        if (image_presente)
            QVERIFY(ecrire_fichier(image, jpeg));
        QVariantList e = Enregistrement::vide();
        // Cell 0 is a path here, not picture data, and there is no fourth cell.
        e[16] = QVariantList { QVariantList { image, "Commentaire"_t, qint64(0) } };
        const QString chemin = ecrire_exemple(e);

        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 3);
        {
            Dialogues::Scenario scenario;
            scenario.repondre(chemin);
            // The second answer goes to the question about the picture. When the file is missing a
            // warning takes its place, so the value of acceptee makes no difference in that row.
            scenario.repondre(acceptee ? QMessageBox::Yes : QMessageBox::No);
            widget<QPushButton>(editeur, QStringLiteral("bout_charger_donnees"))->click();
            // Dialog 0 is the open dialog. Dialog 1 asks for agreement when the picture exists and
            // merely warns when it does not.
            QCOMPARE(int(scenario.appels.at(1).genre),
                int(image_presente ? Dialogues::Scenario::Genre::Question
                                   : Dialogues::Scenario::Genre::Avertissement));
        }
        const QString copie = dans_maison(QStringLiteral("copie.tvsq"));
        QList<Dialogues::Scenario::Appel> appels;
        {
            Dialogues::Scenario scenario;
            scenario.repondre(copie);
            widget<QPushButton>(editeur, QStringLiteral("bout_sauv_donnees"))->click();
            appels = scenario.appels;
        }
        if (image_presente && acceptee) {
            QCOMPARE(appels.size(), 1);
            const QString copie_de_travail = dans_tavo(QStringLiteral("image_tempo_0000001.jpg"));
            const QVariantList ligne = lire(copie).at(16).toList().first().toList();
            // The accepted row gains a fourth cell, the path of the working copy, and cell 0
            // changes from a path to the data of that copy. From then on the sequence no longer
            // depends on "oeuvre.jpg".
            QVERIFY(identiques(ligne,
                QVariantList { contenu_octets(copie_de_travail).toBase64(), "Commentaire"_t, qint64(0),
                    copie_de_travail }));
            // Decoding the saved data again shows that it is a real picture and that it kept its
            // 50 by 40 size.
            QCOMPARE(
                QImage::fromData(QByteArray::fromBase64(ligne.first().toByteArray())).size(), QSize(50, 40));
        } else {
            QCOMPARE(appels.size(), 1);
            QCOMPARE(int(appels.first().genre), int(Dialogues::Scenario::Genre::Enregistrer));
            // The row is kept with its comment; a single space marks the absent picture.
            const QVariantList sans_image { QVariantList { " "_t, "Commentaire"_t, qint64(0) } };
            QVERIFY2(identiques(lire(copie).at(16), sans_image),
                qPrintable(Enregistrement::en_texte(lire(copie))));
            QCOMPARE(copies().size(), 1);
            // Opened again: the row has no picture and nothing is said about it.
            TAVO_Sequence_Prof autre;
            Dialogues::Scenario ouverture;
            // The space must not be taken for the path of a lost file, otherwise the teacher would
            // be warned again at each opening.
            QVERIFY(autre.ouvrir_en_mode_edition(copie));
            QCOMPARE(ouverture.appels.size(), 0);
            QVERIFY(identiques(autre.enregistrement_pour_fiche().at(16), sans_image));
        }
    }

    // A file named on the command line opens as "Ouvrir" does in mode 3: the same pages, records,
    // summary, log and modes as a load through the dialog, and page 10 is shown.
    void ouverture_en_mode_edition_comme_un_chargement()
    {
        const QString chemin = ecrire_exemple(enregistrement_exemple(jpeg_de_test(64, 48, 7).toBase64()));
        TAVO_Sequence_Prof par_dialogue;
        choisir_mode(par_dialogue, 3);
        ouvrir_fichier(par_dialogue, chemin);
        const QString journal_dialogue = contenu_texte(journal());
        // The log of the first load is read and the file removed, so that what it holds next comes
        // from the second editor alone.
        QVERIFY(QFile::remove(journal()));

        TAVO_Sequence_Prof editeur;
        {
            Dialogues::Scenario scenario;
            QVERIFY(editeur.ouvrir_en_mode_edition(chemin));
            // No dialog but the warning that names the saved entries kept outside the lists.
            QCOMPARE(scenario.appels.size(), 1);
            QVERIFY(scenario.appels.first().texte.contains(QStringLiteral("ne figurent pas")));
        }
        // The index starts at 0, so 9 is page 10.
        QCOMPARE(widget<QComboBox>(editeur, QStringLiteral("liste_menu"))->currentIndex(), 9);
        QComboBox *modes = widget<QComboBox>(editeur, QStringLiteral("combo_choix_mode"));
        QComboBox *modes_dialogue = widget<QComboBox>(par_dialogue, QStringLiteral("combo_choix_mode"));
        QCOMPARE(modes->currentIndex(), 3);
        // The state is compared with that of the other editor, mode by mode, because the two ways
        // of opening must agree whatever that state is.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(entree_active(modes, i), entree_active(modes_dialogue, i));
        QVERIFY(sequence_chargee(editeur));
        QVERIFY(widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))
                    ->toPlainText()
                    .contains(
                        "Chemin du fichier chargé\n"_t + QString(28, QLatin1Char('=')) + "\n\n"_t + chemin));
        QVERIFY(widget<QPushButton>(editeur, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
        // isHidden() reports a widget that was hidden explicitly, so the check works even while
        // the window itself is not on screen, where isVisible() would be false.
        QVERIFY(!widget<QPushButton>(editeur, QStringLiteral("bout_creer_seq_prof"))->isHidden());
        QVERIFY(!widget<QPushButton>(editeur, QStringLiteral("bout_sauv_donnees"))->isHidden());
        QVERIFY(!widget<QPushButton>(editeur, QStringLiteral("bout_charger_donnees"))->isHidden());
        QCOMPARE(widget<QLineEdit>(editeur, QStringLiteral("ligne_progression"))->text(),
            QStringLiteral("Le cadre « vu »"));
        QVERIFY(identiques(editeur.enregistrement_pour_fiche(), par_dialogue.enregistrement_pour_fiche()));
        QVERIFY(sequence_chargee(editeur) && sequence_chargee(par_dialogue));
        QCOMPARE(widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))->toPlainText(),
            widget<QTextEdit>(par_dialogue, QStringLiteral("console_sequence_prof"))->toPlainText());
        // The same log lines from the load on (the dialog's own lines, about the folder it
        // opened in, come before them).
        const QString debut = QStringLiteral("Fichier chargé (chemin et nom de fichier) :");
        const QString journal_fichier = contenu_texte(journal());
        QVERIFY(journal_fichier.contains(debut + QStringLiteral("\n \n") + chemin + QLatin1Char('\n')));
        QCOMPARE(journal_fichier.mid(journal_fichier.indexOf(debut)),
            journal_dialogue.mid(journal_dialogue.indexOf(debut)));
    }

    // After a save in mode 1, a sequence opened this way is in the edition mode, every mode still
    // open to choice.
    void ouverture_en_mode_edition_apres_un_enregistrement()
    {
        const QString chemin = ecrire_exemple(enregistrement_exemple(jpeg_de_test(64, 48, 7).toBase64()));
        TAVO_Sequence_Prof editeur;
        choisir_mode(editeur, 1);
        // This leaves the editor in mode 1 with "nouvelle.tvsq" as its current file, and opening
        // the other file must change both.
        enregistrer(editeur, dans_maison(QStringLiteral("nouvelle.tvsq")));
        QComboBox *modes = widget<QComboBox>(editeur, QStringLiteral("combo_choix_mode"));

        {
            // The example's entries outside the lists are named in a warning.
            Dialogues::Scenario scenario;
            QVERIFY(editeur.ouvrir_en_mode_edition(chemin));
        }
        QCOMPARE(modes->currentIndex(), 3);
        for (int i = 0; i < 4; ++i)
            QVERIFY(entree_active(modes, i));
        QCOMPARE(editeur.fichier_courant(), chemin);
        QCOMPARE(widget<QLineEdit>(editeur, QStringLiteral("ligne_progression"))->text(),
            QStringLiteral("Le cadre « vu »"));
    }

    // A file that is missing or no sequence: the load's warning, and the editor as it was.
    void ouverture_en_mode_edition_refusee_data()
    {
        QTest::addColumn<QByteArray>("contenu"); // empty: no file
        QTest::newRow("absent") << QByteArray();
        QTest::newRow("pas une séquence") << QByteArray("pas une séquence");
    }
    void ouverture_en_mode_edition_refusee()
    {
        QFETCH(QByteArray, contenu);
        const QString chemin = dans_maison(QStringLiteral("mauvais.tvsq"));
        if (!contenu.isEmpty())
            QVERIFY(ecrire_fichier(chemin, contenu));
        TAVO_Sequence_Prof editeur;
        {
            Dialogues::Scenario scenario;
            QVERIFY(!editeur.ouvrir_en_mode_edition(chemin));
            QCOMPARE(scenario.appels.size(), 1);
            QCOMPARE(int(scenario.appels.first().genre), int(Dialogues::Scenario::Genre::Avertissement));
            QCOMPARE(scenario.appels.first().titre, QStringLiteral("Message"));
            // A missing file and an unreadable one get different texts, so the teacher knows
            // whether to look for the file or to give it up.
            QCOMPARE(scenario.appels.first().texte,
                contenu.isEmpty()
                    ? "Le fichier "_t + chemin
                        + " n'existe pas (ou plus) : il a peut-être été déplacé, renommé ou supprimé."_t
                    : "Le fichier "_t + chemin + " ne peut pas être lu comme une séquence du professeur !"_t);
        }
        QComboBox *modes = widget<QComboBox>(editeur, QStringLiteral("combo_choix_mode"));
        // Mode and page are still the starting ones: the switch to mode 3 and to page 10 must not
        // happen when the file is refused.
        QCOMPARE(modes->currentIndex(), 0);
        QCOMPARE(widget<QComboBox>(editeur, QStringLiteral("liste_menu"))->currentIndex(), 0);
        QVERIFY(!sequence_chargee(editeur));
        QVERIFY(entree_active(modes, 0) && entree_active(modes, 1));
        QVERIFY(!contenu_texte(journal()).contains(QStringLiteral("Fichier chargé")));
    }

    void chargement_sans_effet_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("avertissement");
        // The empty record has twenty slots; one is removed. The file is properly encoded, so it
        // can be decoded and has to be refused for its length. The plain text below is refused in
        // the same way for not being a list.
        QVariantList dix_neuf = Enregistrement::vide();
        dix_neuf.removeLast();
        QByteArray octets;
        QVERIFY(Config_Seq_Prof::serialiser(dix_neuf, &octets));
        QByteArray texte_seul;
        QVERIFY(Config_Seq_Prof::serialiser("bonjour"_t, &texte_seul));
        // A false avertissement also selects the cancel: no file is written and the path stays
        // empty, which the scenario takes as a cancelled dialog.
        QTest::newRow("annulé") << QByteArray() << false;
        QTest::newRow("illisible") << QByteArray("pas une séquence") << true;
        QTest::newRow("19 cases") << octets << true;
        QTest::newRow("un texte") << texte_seul << true;
    }
    // A cancel, or a file that is no 20-slot record, changes nothing in the editor.
    void chargement_sans_effet()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, avertissement);
        QString chemin;
        if (avertissement) {
            chemin = dans_maison(QStringLiteral("mauvais.tvsq"));
            QVERIFY(ecrire_fichier(chemin, contenu));
        }
        TAVO_Sequence_Prof editeur;
        widget<QRadioButton>(editeur, QStringLiteral("caseClasse6"))->click();
        widget<QLineEdit>(editeur, QStringLiteral("ligne_duree"))->setText(QStringLiteral("3"));
        choisir_mode(editeur, 3);
        // Taken after the typing and before the load, so the comparison covers the typed values as
        // well.
        const QVariantList avant = editeur.enregistrement_pour_fiche();
        const QString console_avant
            = widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))->toPlainText();

        {
            // The changes typed above are dropped knowingly, then the file is chosen.
            Dialogues::Scenario scenario;
            scenario.repondre(QMessageBox::Discard);
            scenario.repondre(chemin);
            widget<QPushButton>(editeur, QStringLiteral("bout_charger_donnees"))->click();
            // The question about changes and the open dialog make two; a refused file adds its
            // warning as the third, at index 2.
            QCOMPARE(scenario.appels.size(), avertissement ? 3 : 2);
            QCOMPARE(scenario.appels.at(0).genre, Dialogues::Scenario::Genre::Modifications);
            if (avertissement) {
                QCOMPARE(scenario.appels.at(2).titre, QStringLiteral("Message"));
                QVERIFY(scenario.appels.at(2).texte.contains(chemin));
            }
        }
        QVERIFY(!sequence_chargee(editeur));
        // Discard was answered, yet the typed values are still there: they are given up when a
        // file is really loaded, not when the question is answered.
        QVERIFY(identiques(editeur.enregistrement_pour_fiche(), avant));
        QCOMPARE(widget<QLineEdit>(editeur, QStringLiteral("ligne_duree"))->text(), QStringLiteral("3"));
        QCOMPARE(widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))->toPlainText(),
            console_avant);
        QComboBox *modes = widget<QComboBox>(editeur, QStringLiteral("combo_choix_mode"));
        QVERIFY(entree_active(modes, 0) && entree_active(modes, 1));
        // A refused or cancelled load does not count as a sequence ready for its sheet; the save
        // that follows enables the button.
        QVERIFY(!widget<QPushButton>(editeur, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
        QVERIFY(!contenu_texte(journal()).contains(QStringLiteral("Fichier chargé")));
        // Saving then takes the new-sequence branch.
        enregistrer(editeur, dans_maison(QStringLiteral("apres.tvsq")));
        QVERIFY(widget<QPushButton>(editeur, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
    }
};

// Supplies main() with the application object that the widgets need. The class with Q_OBJECT is
// declared in this source file, so the generated moc code has to be included after it.
QTEST_MAIN(TestEditeurSauvegarde)
#include "tst_editeur_sauvegarde.moc"
