// The configuration dialog: default directories, tab display mode, history size.

#include "aide_cas.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "tavo_gui/configuration_general.h"
#include "tavo_gui/configuration_mode_affichage_onglets.h"
#include "tavo_gui/configuration_nbre_fich_tvsq_historique.h"
#include "tavo_gui/configuration_repertoires_chargement.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// Expected both as the placeholder and as the tooltip of a directory line with no directory
// stored. Once one is chosen, the tooltip becomes the path itself.
const QString texte_attente = QStringLiteral(
    "Après chargement (avec le bouton 'Ouvrir' à droite), le chemin complet s'affichera ici");

// Each suffix names a pair of widgets: "ligne_" + suffix is the path field and "bout_" + suffix
// its button. The order matters, since the rows of ouvrir_ecrit_le_fichier_de_sa_ligne_data pick
// suffixes by index, 0 to 6.
const QStringList suffixes_lignes { QStringLiteral("chem_charg_ref_art"),
    QStringLiteral("chem_charg_seq_prof"), QStringLiteral("chem_sauv_seq_prof"),
    QStringLiteral("chem_sauv_fiche_prof"), QStringLiteral("chem_sauv_fiche_eleve"),
    QStringLiteral("chem_charg_liste_eleves_xls"), QStringLiteral("chem_sauv_fiche_eval") };

// The lines of the message log.
QStringList lignes_journal()
{
    QString texte = contenu_texte(Journal::chemin());
    // contenu_texte gives "<absent>" for a missing file. No log thus yields an empty list, while
    // an empty log would yield a list holding one empty line.
    if (texte == QStringLiteral("<absent>"))
        return {};
    // Only the final newline goes, so split adds no empty entry at the end, while blank lines
    // inside the log stay. " \nmessage\n\n \n" becomes " ", "message", "", " ", which is what the
    // cancel test expects.
    if (texte.endsWith(QLatin1Char('\n')))
        texte.chop(1);
    return texte.split(QLatin1Char('\n'));
}

QStringList noms_dans(const QString &repertoire)
{
    // Hidden and System widen the listing to dot files and dangling links, so a stray file of that
    // kind also fails the checks. Subdirectories are left out, and the order is by name.
    return QDir(repertoire).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Finds a widget by type and object name at any depth, so the contents of the tab pages can be
// reached from the dialog. The warning gives the missing name, which a failed QVERIFY on the
// pointer alone would not.
template<typename T>
T *enfant(QWidget &parent, const QString &nom)
{
    T *trouve = parent.findChild<T *>(nom);
    if (!trouve)
        qWarning("missing widget: %s", qPrintable(nom));
    return trouve;
}

} // namespace

// The cases compare whole directory listings and whole logs, so each case and each data row must
// begin with an empty Tavorel directory. They build the dialog only after preparing their settings
// files, because the values are read while it is being constructed.
class TestConfiguration : public Test_Environnement
{
    Q_OBJECT

public:
    TestConfiguration()
        : Test_Environnement(true)
    { }

private:
    // The setting names already end in an underscore: "data_affichage_onglets_tavo_" gives
    // "data_affichage_onglets_tavo_.txt" in the Tavorel directory.
    QString fichier_reglage(const QString &premier_nom) const
    {
        return env->rep_tavo() + QLatin1Char('/') + premier_nom + QStringLiteral(".txt");
    }

private slots:

    void structure()
    {
        Configuration_General dialogue;
        QCOMPARE(dialogue.windowTitle(), QStringLiteral("Configuration"));
        QCOMPARE(dialogue.minimumSize(), QSize(900, 410));
        // The dialog is not shown in this case, so this is the size set by its construction,
        // before a window system can change it.
        QCOMPARE(dialogue.size(), QSize(900, 410));

        auto *onglets = enfant<QTabWidget>(dialogue, QStringLiteral("onglets_configuration"));
        QVERIFY(onglets);
        QCOMPARE(onglets->count(), 3);
        QCOMPARE(onglets->tabText(0), QStringLiteral("Répertoires (chargement et sauvegarde)"));
        QCOMPARE(onglets->tabText(1), QStringLiteral("Mode d'affichage des onglets"));
        QCOMPARE(onglets->tabText(2), QStringLiteral("Historique (nombre de fichiers)"));
        // The cast gives null for another class, so these three lines tie each title to its page.
        // changement_du_nombre_de_fichiers relies on the same order when it selects page 2.
        QVERIFY(qobject_cast<Configuration_Repertoires_Chargement *>(onglets->widget(0)));
        QVERIFY(qobject_cast<Configuration_Mode_Affichage_Onglets *>(onglets->widget(1)));
        QVERIFY(qobject_cast<Configuration_Nbre_Fich_Tvsq_Historique *>(onglets->widget(2)));
        QCOMPARE(onglets->styleSheet(), QStringLiteral("QTabWidget::tab-bar {alignment: center;}"));

        auto *fermer = enfant<QPushButton>(dialogue, QStringLiteral("bout_fermer"));
        QVERIFY(fermer);
        QCOMPARE(fermer->text(), QStringLiteral("Fermer la boîte de dialogue"));
        // Equal minimum and maximum widths pin the button at 350 pixels whatever the layout does.
        QCOMPARE(fermer->minimumWidth(), 350);
        QCOMPARE(fermer->maximumWidth(), 350);

        for (const QString &suffixe : suffixes_lignes) {
            auto *ligne = enfant<QLineEdit>(dialogue, QStringLiteral("ligne_") + suffixe);
            auto *bouton = enfant<QPushButton>(dialogue, QStringLiteral("bout_") + suffixe);
            QVERIFY(ligne && bouton);
            // The path cannot be typed in; it changes through the "Ouvrir" button of the same
            // suffix.
            QVERIFY(ligne->isReadOnly());
            // font() reports the family that was requested, not the one found on the machine, so
            // this holds even where the font is not installed.
            QCOMPARE(ligne->font().family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(ligne->font().pointSize(), 9);
            QCOMPARE(bouton->text(), QStringLiteral("Ouvrir"));
            QCOMPARE(bouton->maximumWidth(), 120);
        }

        auto *combo = enfant<QComboBox>(dialogue, QStringLiteral("combo_mode_affichage_onglets"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("Texte uniquement"));
        QCOMPARE(combo->itemText(1), QStringLiteral("Texte et icônes"));
        QCOMPARE(combo->itemText(2), QStringLiteral("Icônes uniquement"));
        QCOMPARE(combo->maximumWidth(), 700);

        auto *spin = enfant<QSpinBox>(dialogue, QStringLiteral("spin_nbre_fich_tvsq"));
        QVERIFY(spin);
        // These bounds explain the stored values that are brought back into range further down:
        // 300 shows as 200 and 3 as 5.
        QCOMPARE(spin->minimum(), 5);
        QCOMPARE(spin->maximum(), 200);
        QCOMPARE(spin->maximumWidth(), 200);
    }

    // With no settings file at all, the dialog must show its defaults and leave the disk as it
    // was. Merely displaying a default must not store it.
    void premier_lancement_n_ecrit_rien()
    {
        Configuration_General dialogue;
        dialogue.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
        for (const QString &suffixe : suffixes_lignes) {
            auto *ligne = enfant<QLineEdit>(dialogue, QStringLiteral("ligne_") + suffixe);
            QVERIFY(ligne);
            // The waiting text is a placeholder, not the content, so text() stays empty and the
            // hint cannot be taken for a path.
            QVERIFY(ligne->text().isEmpty());
            QCOMPARE(ligne->placeholderText(), texte_attente);
            QCOMPARE(ligne->toolTip(), texte_attente);
        }
        QCOMPARE(enfant<QComboBox>(dialogue, QStringLiteral("combo_mode_affichage_onglets"))->currentText(),
            QStringLiteral("Texte uniquement"));
        QCOMPARE(enfant<QSpinBox>(dialogue, QStringLiteral("spin_nbre_fich_tvsq"))->value(), 20);
        // The listing would include the message log too, so an opening that logs something fails
        // here as well.
        QVERIFY2(noms_dans(env->rep_tavo()).isEmpty(), "opening the dialog writes nothing");
        QVERIFY(noms_dans(env->travail()).isEmpty());
    }

    void fermer_ferme_le_dialogue()
    {
        Configuration_General dialogue;
        dialogue.show();
        // isVisible() is also false for a dialog that was never shown; waiting for the window
        // first makes the final check prove that the click closed it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
        QTest::mouseClick(enfant<QPushButton>(dialogue, QStringLiteral("bout_fermer")), Qt::LeftButton);
        QVERIFY(!dialogue.isVisible());
    }

    // Each row ties a widget suffix to its settings file and log message. The file name cannot be
    // derived from the suffix: "chem_sauv_fiche_eleve" goes with
    // "data_chem_sauv_rep_fiche_elev_tavo_".
    void ouvrir_ecrit_le_fichier_de_sa_ligne_data()
    {
        QTest::addColumn<QString>("suffixe");
        QTest::addColumn<QString>("premier_nom");
        QTest::addColumn<QString>("message");
        const QString debut = QStringLiteral("Configuration ; répertoire ");
        QTest::newRow("0 références")
            << suffixes_lignes.at(0) << QStringLiteral("data_chem_charg_rep_ref_art_tavo_")
            << debut + QStringLiteral("de chargement des références artistiques :");
        QTest::newRow("1 charger séquence")
            << suffixes_lignes.at(1) << QStringLiteral("data_chem_charg_rep_seq_prof_tavo_")
            << debut + QStringLiteral("de chargement de la séquence du professeur :");
        QTest::newRow("2 enregistrer séquence")
            << suffixes_lignes.at(2) << QStringLiteral("data_chem_sauv_rep_seq_prof_tavo_")
            << debut + QStringLiteral("d'enregistrement de la séquence du professeur :");
        QTest::newRow("3 fiche prof")
            << suffixes_lignes.at(3) << QStringLiteral("data_chem_sauv_rep_fiche_prof_tavo_")
            << debut + QStringLiteral("d'enregistrement de la fiche du professeur :");
        QTest::newRow("4 fiche élève")
            << suffixes_lignes.at(4) << QStringLiteral("data_chem_sauv_rep_fiche_elev_tavo_")
            << debut + QStringLiteral("d'enregistrement de la fiche élève :");
        QTest::newRow("5 liste élèves")
            << suffixes_lignes.at(5) << QStringLiteral("data_chem_charg_rep_liste_elev_xls_tavo_")
            << debut + QStringLiteral("de chargement de la liste des élèves (fichier xls) :");
        QTest::newRow("6 fiche évaluation")
            << suffixes_lignes.at(6) << QStringLiteral("data_chem_sauv_rep_fiche_eval_tavo_")
            << debut + QStringLiteral("d'enregistrement de la fiche d'évaluation :");
    }

    void ouvrir_ecrit_le_fichier_de_sa_ligne()
    {
        QFETCH(QString, suffixe);
        QFETCH(QString, premier_nom);
        QFETCH(QString, message);
        // The spaces and the accent check that the path comes through the field, the file and the
        // log unchanged.
        const QString choisi = env->maison() + QStringLiteral("/Arts plastiques/séquences 2026");
        QVERIFY(QDir().mkpath(choisi));

        {
            // Declared before the dialog, the scripted answers outlive it, since locals are
            // destroyed in reverse order. The block ends both before the files are examined.
            Dialogues::Scenario scenario;
            scenario.repondre(choisi);
            Configuration_General dialogue;
            dialogue.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
            auto *bouton = enfant<QPushButton>(dialogue, QStringLiteral("bout_") + suffixe);
            QVERIFY(bouton);
            QTest::mouseClick(bouton, Qt::LeftButton);

            // Exactly one call means the click opened the directory chooser and nothing else, such
            // as a confirmation.
            QCOMPARE(scenario.appels.size(), 1);
            const Dialogues::Scenario::Appel &appel = scenario.appels.first();
            // The casts let QCOMPARE print both values as numbers on failure.
            QCOMPARE(int(appel.genre), int(Dialogues::Scenario::Genre::Repertoire));
            QCOMPARE(appel.titre, QStringLiteral("Sélectionner un répertoire:"));
            // Nothing is stored for this line yet, and the chooser is expected to start from the
            // home directory.
            QCOMPARE(appel.depart, QDir::homePath());

            QCOMPARE(enfant<QLineEdit>(dialogue, QStringLiteral("ligne_") + suffixe)->text(), choisi);
            QCOMPARE(enfant<QLineEdit>(dialogue, QStringLiteral("ligne_") + suffixe)->toolTip(), choisi);
            // A button wired to the wrong field would fill one of the other six lines.
            for (const QString &autre : suffixes_lignes) {
                if (autre != suffixe)
                    QVERIFY(enfant<QLineEdit>(dialogue, QStringLiteral("ligne_") + autre)->text().isEmpty());
            }
        }
        // An exact match: the file holds the path alone, with no newline after it.
        QCOMPARE(contenu_texte(fichier_reglage(premier_nom)), choisi);
        QStringList attendus { QStringLiteral("data_imprime_log_tavo.log"),
            premier_nom + QStringLiteral(".txt") };
        // noms_dans lists by name, so the expected names are put in the same order:
        // "data_chem_..." comes before "data_imprime_...".
        attendus.sort();
        QCOMPARE(noms_dans(env->rep_tavo()), attendus);
        // A change is logged as four lines: a single space, the message, the new value and a
        // single space. Comparing the whole log also shows that building the dialog added nothing
        // before them.
        QCOMPARE(
            lignes_journal(), QStringList({ QStringLiteral(" "), message, choisi, QStringLiteral(" ") }));

        // A new dialog shows the stored directory.
        Configuration_General rouvert;
        QCOMPARE(enfant<QLineEdit>(rouvert, QStringLiteral("ligne_") + suffixe)->text(), choisi);
    }

    // Cancelling the chooser is not neutral: the empty answer is stored like any other, which is
    // how a user goes back to having no default directory.
    void annuler_vide_la_ligne_et_le_fichier()
    {
        const QString premier_nom = QStringLiteral("data_chem_charg_rep_seq_prof_tavo_");
        QVERIFY(Reglages::ecrire(premier_nom, env->maison()));
        {
            Dialogues::Scenario scenario;
            scenario.repondre(QString());
            Configuration_General dialogue;
            auto *ligne = enfant<QLineEdit>(dialogue, QStringLiteral("ligne_chem_charg_seq_prof"));
            QCOMPARE(ligne->text(), env->maison());
            // click() triggers the button directly, so the dialog need not be shown as it must be
            // for a simulated mouse click.
            enfant<QPushButton>(dialogue, QStringLiteral("bout_chem_charg_seq_prof"))->click();
            QCOMPARE(scenario.appels.size(), 1);
            QVERIFY(ligne->text().isEmpty());
            QCOMPARE(ligne->toolTip(), texte_attente);
        }
        // The file is emptied, not removed: a missing one would read as "<absent>" and fail.
        QCOMPARE(contenu_texte(fichier_reglage(premier_nom)), QString());
        QVERIFY(Reglages::repertoire_par_defaut(premier_nom).isEmpty());
        // The empty path still takes its own line in the log. No "DATA du fichier" line comes
        // first, although the directory file existed when the dialog was built; the mode and count
        // files do produce one.
        QCOMPARE(lignes_journal(),
            QStringList({ QStringLiteral(" "),
                QStringLiteral("Configuration ; répertoire de chargement de la séquence du professeur :"),
                QString(), QStringLiteral(" ") }));

        Configuration_General rouvert;
        auto *ligne = enfant<QLineEdit>(rouvert, QStringLiteral("ligne_chem_charg_seq_prof"));
        QVERIFY(ligne->text().isEmpty());
        QCOMPARE(ligne->placeholderText(), texte_attente);
    }

    void choix_du_mode_d_affichage_data()
    {
        QTest::addColumn<QString>("fichier_initial"); // empty: no file
        QTest::addColumn<int>("rang_choisi");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("texte et icônes") << QString() << 1 << QStringLiteral("Texte et icônes");
        QTest::newRow("icônes") << QString() << 2 << QStringLiteral("Icônes uniquement");
        // This row needs a file with another mode. With no file the combo already stands at index
        // 0, and selecting the current index again signals no change, so nothing would be written.
        QTest::newRow("retour au texte")
            << QStringLiteral("Icônes uniquement") << 0 << QStringLiteral("Texte uniquement");
    }

    void choix_du_mode_d_affichage()
    {
        QFETCH(QString, fichier_initial);
        QFETCH(int, rang_choisi);
        QFETCH(QString, attendu);
        const QString chemin = fichier_reglage(QStringLiteral("data_affichage_onglets_tavo_"));
        if (!fichier_initial.isEmpty())
            QVERIFY(ecrire_fichier(chemin, fichier_initial.toUtf8()));

        Configuration_General dialogue;
        auto *combo = enfant<QComboBox>(dialogue, QStringLiteral("combo_mode_affichage_onglets"));
        // Checked before the selection, so that the write seen afterwards can only come from it.
        QCOMPARE(
            contenu_texte(chemin), fichier_initial.isEmpty() ? QStringLiteral("<absent>") : fichier_initial);
        // Reading an existing file logs one line, so the count is 1 in the row that starts with a
        // file and 0 in the others. Skipping that many leaves just the four lines of the change.
        const int lignes_avant = lignes_journal().size();
        // Changing the index is enough to store the mode; no button confirms it.
        combo->setCurrentIndex(rang_choisi);
        QCOMPARE(contenu_texte(chemin), attendu);
        QCOMPARE(lignes_journal().mid(lignes_avant),
            QStringList({ QStringLiteral(" "),
                QStringLiteral("Configuration ; sélection de la rubrique d'affichage :"), attendu,
                QStringLiteral(" ") }));
    }

    // Matching ignores case and looks at the first line only. An unknown or empty value shows the
    // default, yet the file must keep what it held.
    void mode_d_affichage_lu_sans_ecrire_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("selection");
        QTest::newRow("icônes") << QStringLiteral("Icônes uniquement") << QStringLiteral("Icônes uniquement");
        QTest::newRow("casse ignorée")
            << QStringLiteral("texte ET icônes") << QStringLiteral("Texte et icônes");
        QTest::newRow("deuxième ligne ignorée")
            << QStringLiteral("Icônes uniquement\nautre") << QStringLiteral("Icônes uniquement");
        QTest::newRow("valeur inconnue")
            << QStringLiteral("Grandes icônes") << QStringLiteral("Texte uniquement");
        QTest::newRow("fichier vide") << QString() << QStringLiteral("Texte uniquement");
    }

    void mode_d_affichage_lu_sans_ecrire()
    {
        QFETCH(QString, valeur);
        QFETCH(QString, selection);
        const QString chemin = fichier_reglage(QStringLiteral("data_affichage_onglets_tavo_"));
        QVERIFY(ecrire_fichier(chemin, valeur.toUtf8()));
        // Rewriting the same text would leave the content equal but move the date to now; three
        // days back makes such a write visible.
        const QDateTime date = QDateTime::currentDateTime().addDays(-3);
        {
            QFile fichier(chemin);
            // setFileTime needs an open file, and ReadWrite opens it without truncating, where
            // WriteOnly alone would empty it.
            QVERIFY(fichier.open(QIODevice::ReadWrite));
            QVERIFY(fichier.setFileTime(date, QFileDevice::FileModificationTime));
        }

        Configuration_General dialogue;
        QCOMPARE(enfant<QComboBox>(dialogue, QStringLiteral("combo_mode_affichage_onglets"))->currentText(),
            selection);
        QCOMPARE(contenu_texte(chemin), valeur);
        QCOMPARE(QFileInfo(chemin).lastModified(), date);
        // A single line is logged even for the row whose value has two lines, and the four-line
        // block of a change must not appear.
        QCOMPARE(lignes_journal(),
            QStringList { QStringLiteral("DATA du fichier data_affichage_onglets_tavo_.txt : ") });
    }

    // A whole number is accepted with blanks around it, then held between 5 and 200. Text that is
    // not entirely an integer gives the default 20, so "12 fichiers" is not read as 12.
    void nombre_de_fichiers_lu_sans_ecrire_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("affiche");
        QTest::newRow("150") << QStringLiteral("150") << 150;
        QTest::newRow("blancs autour") << QStringLiteral("  42 ") << 42;
        QTest::newRow("au-dessus du maximum") << QStringLiteral("300") << 200;
        QTest::newRow("au-dessous du minimum") << QStringLiteral("3") << 5;
        QTest::newRow("texte") << QStringLiteral("beaucoup") << 20;
        QTest::newRow("chiffres et texte") << QStringLiteral("12 fichiers") << 20;
        QTest::newRow("décimal") << QStringLiteral("12.5") << 20;
        QTest::newRow("fichier vide") << QString() << 20;
    }

    void nombre_de_fichiers_lu_sans_ecrire()
    {
        QFETCH(QString, valeur);
        QFETCH(int, affiche);
        const QString chemin = fichier_reglage(QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire_"));
        QVERIFY(ecrire_fichier(chemin, valeur.toUtf8()));

        Configuration_General dialogue;
        QCOMPARE(enfant<QSpinBox>(dialogue, QStringLiteral("spin_nbre_fich_tvsq"))->value(), affiche);
        // The correction is for display only: a file holding "300" still holds it while the spin
        // box shows 200.
        QCOMPARE(contenu_texte(chemin), valeur);
        QCOMPARE(lignes_journal(),
            QStringList { QStringLiteral("DATA du fichier data_nbre_fich_tvsq_gardes_en_memoire_.txt : ") });
    }

    void changement_du_nombre_de_fichiers_data()
    {
        QTest::addColumn<QString>("frappe"); // typed over the whole text; empty: one arrow step up
        QTest::addColumn<QString>("attendu");
        QTest::newRow("150 tapé") << QStringLiteral("150") << QStringLiteral("150");
        // 99 is within range, but a third 9 would make 999, above the maximum of 200, so the spin
        // box refuses that key and keeps 99.
        QTest::newRow("999 tapé, le dernier chiffre refusé") << QStringLiteral("999") << QStringLiteral("99");
        // With no file the count starts at the default 20, and one step up gives 21.
        QTest::newRow("flèche haut") << QString() << QStringLiteral("21");
    }

    void changement_du_nombre_de_fichiers()
    {
        QFETCH(QString, frappe);
        QFETCH(QString, attendu);
        const QString chemin = fichier_reglage(QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire_"));

        Configuration_General dialogue;
        dialogue.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
        // The spin box sits on the third page, which must be the current one before the field can
        // be visible and take the focus.
        enfant<QTabWidget>(dialogue, QStringLiteral("onglets_configuration"))->setCurrentIndex(2);
        auto *spin = enfant<QSpinBox>(dialogue, QStringLiteral("spin_nbre_fich_tvsq"));
        spin->setFocus();
        if (frappe.isEmpty()) {
            QTest::keyClick(spin, Qt::Key_Up);
        } else {
            // Selecting everything first makes the typed digits replace the 20 instead of being
            // added to it.
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(spin, frappe);
        }
        QCOMPARE(spin->value(), attendu.toInt());
        // No Enter key and no loss of focus come before this check, so the value must be stored as
        // it is typed.
        QCOMPARE(contenu_texte(chemin), attendu);
        const QStringList journal = lignes_journal();
        QVERIFY(journal.size() >= 4);
        // Typing passes through intermediate values: 150 goes through 15, already in range, which
        // may log a block of its own. Only the last four lines are therefore compared.
        QCOMPARE(journal.mid(journal.size() - 4),
            QStringList({ QStringLiteral(" "),
                QStringLiteral("Configuration ; nombre de fichiers préparation prof gardés en mémoire :"),
                attendu, QStringLiteral(" ") }));
    }

    // A settings file that is present but cannot be read is replaced by the default value.
    void reglage_illisible_remplace_par_le_defaut_data()
    {
        QTest::addColumn<QString>("premier_nom");
        QTest::addColumn<QString>("defaut");
        QTest::newRow("mode d'affichage")
            << QStringLiteral("data_affichage_onglets_tavo_") << QStringLiteral("Texte uniquement");
        QTest::newRow("nombre de fichiers")
            << QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire_") << QStringLiteral("20");
    }

    // Differs from the cases with an unknown or empty value, where the file is readable and left
    // alone. Here building the dialog must itself write the default to disk.
    void reglage_illisible_remplace_par_le_defaut()
    {
        QFETCH(QString, premier_nom);
        QFETCH(QString, defaut);
        const QString chemin = fichier_reglage(premier_nom);
        // A link to nothing is listed but cannot be opened, whoever runs the test.
        QVERIFY(QFile::link(env->base() + QStringLiteral("/introuvable"), chemin));

        Configuration_General dialogue;
        QCOMPARE(enfant<QComboBox>(dialogue, QStringLiteral("combo_mode_affichage_onglets"))->currentText(),
            QStringLiteral("Texte uniquement"));
        // Both widgets are checked in both rows: one setting has the broken link and the other has
        // no file, and each must show its default.
        QCOMPARE(enfant<QSpinBox>(dialogue, QStringLiteral("spin_nbre_fich_tvsq"))->value(), 20);
        // The link itself must give way to a regular file. Writing through it would instead create
        // "introuvable" and leave the link in place.
        QVERIFY(!QFileInfo(chemin).isSymLink());
        QCOMPARE(contenu_texte(chemin), defaut);
    }
};

// Widgets need a QApplication, which this macro creates before running the cases. The class is
// declared in a .cpp file, so its moc output is included after it.
QTEST_MAIN(TestConfiguration)
#include "tst_configuration.moc"
