// The history dialog: listing the dated copies of sequence files and copying one back.

#include "aide_cas.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/ecriture_sure.h"
#include "config_tavo/tavo_print.h"
#include "tavo_gui/historique.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <cerrno>
#include <memory>

namespace {

// Both names put the day first. Here a (5 February) also sorts before b (6 February), so this pair
// alone can't tell date order from name order; ordre_des_copies_data covers that.
const QString copie_a = QStringLiteral("a_05_02_2026_09h_00min_00sec.tvsq");
const QString copie_b = QStringLiteral("b_06_02_2026_10h_00min_00sec.tvsq"); // the newest
const QString filet = QString(66, QLatin1Char('='));
// A fixed time in the past, so a copy that keeps its source's modification time can be told from
// one stamped with the time of the test run. It also dates files whose names carry no date.
const QDateTime date_ancienne(QDate(2026, 2, 1), QTime(10, 0, 0));

// Writes `octets` to `chemin`, with the given permission bits and an old modification time.
void creer_fichier(const QString &chemin, const QByteArray &octets,
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup)
{
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    QCOMPARE(fichier.write(octets), qint64(octets.size()));
    // The flush comes before setFileTime because bytes still buffered would be written at close
    // and give the file a new modification time. setFileTime needs the file open, and the
    // permissions come last so that a mode without write access could not hinder the writing.
    QVERIFY(fichier.flush());
    QVERIFY(fichier.setFileTime(date_ancienne, QFileDevice::FileModificationTime));
    fichier.close();
    QVERIFY(QFile::setPermissions(chemin, permissions));
}

// Fills `taille` bytes with a pattern that repeats every 251 bytes. As 251 is prime, the pattern
// never lines up with power-of-two block sizes, so a block lost or swapped in a copy changes the
// content. With 'a' (97), byte 250 is 97 + 250 = 347, which wraps to 91, and byte 251 is 'a'
// again. A size of 0 gives an empty array.
QByteArray octets_de_test(int taille, char graine)
{
    QByteArray octets(taille, '\0');
    for (int i = 0; i < taille; ++i)
        octets[i] = char(graine + i % 251);
    return octets;
}

QStringList noms_dans(const QString &repertoire)
{
    // Hidden and system entries are included so that a leftover temporary file shows up even when
    // its name starts with a dot; this is also why .tavo appears in the expected lists. Sorting by
    // name makes the result comparable with a literal list. A folder that doesn't exist gives an
    // empty list.
    return QDir(repertoire)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Returns the rows from top to bottom, including the empty row that the dialog puts after the
// copies.
QStringList textes_de(QListWidget *liste)
{
    QStringList textes;
    for (int i = 0; i < liste->count(); ++i)
        textes << liste->item(i)->text();
    return textes;
}

// What the text field says once a copy is made.
QString texte_copie(const QString &destination, const QString &kb, const QString &mb)
{
    // The sizes come in as ready-made text, so each test states the rounding and thousands
    // separator it expects instead of repeating the dialog's arithmetic. There is no newline after
    // the last line, and the comparison with toPlainText() is exact.
    return QStringList { filet, QStringLiteral("Chemin + nom du fichier copié :"), filet, QString(),
        destination, QString(), QStringLiteral("Poids du fichier : %1 KB, soit %2 MB").arg(kb, mb) }
        .join(QLatin1Char('\n'));
}

// The history dialog and its widgets, found by name.
struct Fenetre
{
    // The dialog owns the widgets the pointers below refer to, so they are valid only as long as
    // this object. Tests create the Scenario before the Fenetre, so it is still there when the
    // dialog is destroyed.
    Historique dialogue;
    QListWidget *liste = nullptr;
    QTextEdit *infos = nullptr;
    QPushButton *voir = nullptr;
    QPushButton *copier = nullptr;
    QPushButton *fermer = nullptr;

    Fenetre()
    {
        // findChild returns null when no child has both this type and this object name, so
        // renaming a widget in the dialog makes complete() false. Tests check complete() before
        // using the pointers.
        liste = dialogue.findChild<QListWidget *>(QStringLiteral("listwidget_historique"));
        infos = dialogue.findChild<QTextEdit *>(QStringLiteral("console_affiche_infos"));
        voir = dialogue.findChild<QPushButton *>(QStringLiteral("bout_arbo_historique"));
        copier = dialogue.findChild<QPushButton *>(QStringLiteral("bout_sauve_tvsq_historique"));
        fermer = dialogue.findChild<QPushButton *>(QStringLiteral("bout_fermer"));
        dialogue.show();
    }
    bool complete() const { return liste && infos && voir && copier && fermer; }
};

} // namespace

// Each test puts files in the environment's folders, queues the answers to the coming dialogs in a
// Scenario, clicks the real buttons, then checks the recorded calls, the text field and the
// folders. The folders must be fresh for each data row: copie_avec_taille_et_metadonnees leaves
// encore.tvsq behind, yet its next row expects only .tavo and copie.tvsq.
class TestHistorique : public Test_Environnement
{
    Q_OBJECT

public:
    TestHistorique()
        : Test_Environnement(true)
    { }

private:
    QString dans_tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }
    QString dans_maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

    // The two dated copies of the example: a of 2,560 bytes, b of 1,000 bytes.
    void creer_exemple()
    {
        // The two contents differ in size and in first byte, so comparing bytes shows which copy
        // was taken. Both files get the same modification time, so only the dates in their names
        // make b the newest.
        creer_fichier(dans_tavo(copie_a), octets_de_test(2560, 'a'));
        creer_fichier(dans_tavo(copie_b), octets_de_test(1000, 'b'));
    }

    static void voir_les_fichiers(Fenetre &fenetre)
    {
        QVERIFY(fenetre.complete());
        // The click is simulated on a window, so the test waits until the window system has really
        // shown it.
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre.dialogue));
        QTest::mouseClick(fenetre.voir, Qt::LeftButton);
    }

    // "Voir les fichiers", then the row `rang` made current (none when negative), then
    // "Copier le fichier".
    static void voir_puis_copier(Fenetre &fenetre, int rang = -1)
    {
        voir_les_fichiers(fenetre);
        // The row can be chosen only after the listing, as the list is empty before it. A negative
        // `rang` leaves the current row the dialog picked itself, the newest copy.
        if (rang >= 0)
            fenetre.liste->setCurrentRow(rang);
        QTest::mouseClick(fenetre.copier, Qt::LeftButton);
    }

private slots:

    void structure()
    {
        Fenetre fenetre;
        QVERIFY(fenetre.complete());
        QCOMPARE(fenetre.dialogue.windowTitle(), QStringLiteral("Historique"));
        QCOMPARE(fenetre.dialogue.minimumSize(), QSize(900, 590));
        QCOMPARE(fenetre.dialogue.size(), QSize(900, 590));
        QCOMPARE(fenetre.liste->minimumHeight(), 360);
        // The expected colour is read from the running palette, so the check holds under any
        // desktop theme.
        QCOMPARE(fenetre.liste->styleSheet(),
            QStringLiteral("QListWidget{background: %1;}")
                .arg(fenetre.liste->palette().color(QPalette::Window).name()));
        // Opening the dialog lists nothing; the list is filled by "Voir les fichiers", and until
        // then "Copier le fichier" stays disabled, as checked below.
        QCOMPARE(fenetre.liste->count(), 0);
        QVERIFY(fenetre.infos->isReadOnly());
        QCOMPARE(fenetre.infos->minimumHeight(), 110);
        QCOMPARE(fenetre.infos->font().family(), QStringLiteral("Liberation Sans"));
#ifdef Q_OS_MACOS
        QCOMPARE(fenetre.infos->font().pointSize(), 12);
#else
        QCOMPARE(fenetre.infos->font().pointSize(), 9);
#endif
        QCOMPARE(fenetre.fermer->text(), QStringLiteral("Fermer la boîte de dialogue"));
        QCOMPARE(fenetre.fermer->maximumWidth(), 290);
        QCOMPARE(fenetre.voir->text(), QStringLiteral("Voir les fichiers"));
        QCOMPARE(fenetre.voir->maximumWidth(), 260);
        QVERIFY(fenetre.voir->isEnabled());
        QCOMPARE(fenetre.copier->text(), QStringLiteral("Copier le fichier"));
        QCOMPARE(fenetre.copier->maximumWidth(), 260);
        QVERIFY(!fenetre.copier->isEnabled());

        QVERIFY(QTest::qWaitForWindowExposed(&fenetre.dialogue));
        QTest::mouseClick(fenetre.fermer, Qt::LeftButton);
        QVERIFY(!fenetre.dialogue.isVisible());
    }

    void liste_des_copies_datees()
    {
        creer_exemple();
        // Five files the list must leave out: a bare suffix with no name before it, another type,
        // a suffix followed by .bak, the suffix in capitals, and a settings file whose name merely
        // contains "tvsq".
        creer_fichier(dans_tavo(QStringLiteral(".tvsq")), "x");
        creer_fichier(dans_tavo(QStringLiteral("notes.txt")), "x");
        creer_fichier(dans_tavo(QStringLiteral("c_01_01_2026_08h_00min_00sec.tvsq.bak")), "x");
        creer_fichier(dans_tavo(QStringLiteral("D_01_01_2026_08h_00min_00sec.TVSQ")), "x");
        creer_fichier(dans_tavo(QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire_.txt")), "20");
        // Taken once all the files are in place, so that any later difference comes from the
        // dialog.
        const QStringList avant = noms_dans(env->rep_tavo());

        Dialogues::Scenario scenario;
        Fenetre fenetre;
        voir_les_fichiers(fenetre);
        // The list ends with an empty row after the copies. Listing also swaps the buttons: "Voir
        // les fichiers" can't be used a second time, and "Copier le fichier" becomes available.
        QCOMPARE(textes_de(fenetre.liste), QStringList({ copie_a, copie_b, QString() }));
        QVERIFY(!fenetre.voir->isEnabled());
        QVERIFY(fenetre.copier->isEnabled());
        QCOMPARE(fenetre.infos->toPlainText(),
            QStringList(
                { filet, QStringLiteral("Les fichiers chargés sont contenus dans le répertoire temporaire :"),
                    filet, QString(), QDir::toNativeSeparators(env->rep_tavo()), QString(),
                    QStringLiteral(
                        "Info : n'oubliez pas de bien sélectionner le fichier dans la liste (!!!)") })
                .join(QLatin1Char('\n')));

        // The newest copy, b, stands selected and is the one offered; the list getting the
        // focus keeps it.
        QVERIFY(fenetre.liste->currentItem());
        QCOMPARE(fenetre.liste->currentItem()->text(), copie_b);
        QVERIFY(fenetre.liste->currentItem()->isSelected());
        // A Qt item view without a current item makes its first row current when it gets the
        // focus. That would offer a instead of b, so the default has to be a real current item and
        // not just a remembered name.
        fenetre.liste->setFocus(Qt::TabFocusReason);
        QVERIFY(fenetre.liste->hasFocus());
        QCOMPARE(fenetre.liste->currentItem()->text(), copie_b);
        // No answer was queued, so the save dialog ends as a cancel, but the Scenario still
        // records how it was opened: its title, starting path and filter.
        QTest::mouseClick(fenetre.copier, Qt::LeftButton);
        QCOMPARE(scenario.appels.size(), 1);
        const Dialogues::Scenario::Appel &appel = scenario.appels.first();
        QCOMPARE(int(appel.genre), int(Dialogues::Scenario::Genre::Enregistrer));
        QCOMPARE(appel.titre, QStringLiteral("Historique, transfert fichier TVSQ"));
        QCOMPARE(appel.depart, QDir::homePath() + QDir::separator() + copie_b);
        QCOMPARE(appel.filtre, QStringLiteral("Fichier préparation prof (.tvsq) (*.tvsq)"));

        // Listing and cancelling write nothing: no settings file, no log.
        QCOMPARE(noms_dans(env->rep_tavo()), avant);
        QVERIFY(!QFileInfo::exists(Journal::chemin()));
    }

    // By sequence name (alphabetical, capitals and accents aside, numbers by value), then newest
    // first by the date in the names; the newest of all is the default. The names put the day
    // first, so that their own order is no order of time.
    void ordre_des_copies_data()
    {
        QTest::addColumn<QStringList>("noms"); // as they are made
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("plus_recente");
        const QString a = QStringLiteral("a_05_02_2026_09h_00min_00sec.tvsq");
        const QString b = QStringLiteral("b_01_02_2026_10h_00min_00sec.tvsq");
        // The sequence name decides the place in the list and the date decides the default, so the
        // two can differ from row to row. Here a is first and also the newest (5 February against
        // 1 February), although b is created first.
        QTest::newRow("deux séquences") << QStringList { b, a } << QStringList { a, b } << a;
        const QString novembre = QStringLiteral("Portrait_28_11_2026_16h_05min_09sec.tvsq");
        const QString decembre = QStringLiteral("Portrait_02_12_2026_08h_00min_00sec.tvsq");
        const QString decembre_soir = QStringLiteral("Portrait_02_12_2026_18h_30min_00sec.tvsq");
        const QString janvier = QStringLiteral("Portrait_15_01_2027_08h_00min_00sec.tvsq");
        // As text, descending order would start with 28_11, then 15_01, then 02_12. By time it is
        // January 2027, the evening of 2 December, its morning, then November, so the year, month
        // and hour all have to count.
        QTest::newRow("une séquence, mois et années")
            << QStringList { novembre, decembre, janvier, decembre_soir }
            << QStringList { janvier, decembre_soir, decembre, novembre } << janvier;
        const QString arbre = QStringLiteral("arbre_01_03_2026_10h_00min_00sec.tvsq");
        const QString bateau = QStringLiteral("Bateau_01_01_2026_10h_00min_00sec.tvsq");
        const QString ete = QStringLiteral("été_01_02_2026_10h_00min_00sec.tvsq");
        const QString seq_2 = QStringLiteral("seq_2_01_02_2026_10h_00min_00sec.tvsq");
        const QString seq_10 = QStringLiteral("seq_10_01_04_2026_10h_00min_00sec.tvsq");
        // Plain character codes would put Bateau before arbre, seq_10 before seq_2 and été last.
        // The default, seq_10 of 1 April, is at the bottom of the list, so the newest copy need
        // not be in the first row.
        QTest::newRow("noms de séquences") << QStringList { seq_10, ete, bateau, seq_2, arbre }
                                           << QStringList { arbre, bateau, ete, seq_2, seq_10 } << seq_10;
        // A name without a date counts from its file's time (2026-02-01 10:00, see creer_fichier).
        const QString sans_date = QStringLiteral("Portrait.tvsq");
        // The undated file counts as 1 February 2026, so it comes after the copy of 28 November
        // 2026 of the same sequence.
        QTest::newRow("nom sans date")
            << QStringList { novembre, sans_date } << QStringList { novembre, sans_date } << novembre;
        // 31 February doesn't exist. The file must still be listed and, being alone, be the
        // default.
        const QString date_impossible = QStringLiteral("Portrait_31_02_2026_08h_00min_00sec.tvsq");
        QTest::newRow("date impossible")
            << QStringList { date_impossible } << QStringList { date_impossible } << date_impossible;
    }
    void ordre_des_copies()
    {
        QFETCH(QStringList, noms);
        QFETCH(QStringList, liste);
        QFETCH(QString, plus_recente);
        for (const QString &nom : qAsConst(noms))
            creer_fichier(dans_tavo(nom), "x");
        QString recente;
        // The order is checked twice: on the static function, which also hands back the newest
        // name through its second argument, then through the dialog, which must show the same
        // order plus its empty row and offer the same newest copy.
        QCOMPARE(Historique::copies_datees(env->rep_tavo(), &recente), liste);
        QCOMPARE(recente, plus_recente);

        Dialogues::Scenario scenario;
        Fenetre fenetre;
        voir_les_fichiers(fenetre);
        QCOMPARE(textes_de(fenetre.liste), liste + QStringList { QString() });
        QVERIFY(fenetre.liste->currentItem());
        QCOMPARE(fenetre.liste->currentItem()->text(), plus_recente);
        QTest::mouseClick(fenetre.copier, Qt::LeftButton);
        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(scenario.appels.first().depart, QDir::homePath() + QDir::separator() + plus_recente);
    }

    void copie_avec_taille_et_metadonnees_data()
    {
        QTest::addColumn<int>("taille");
        QTest::addColumn<QString>("kb");
        QTest::addColumn<QString>("mb");
        // 2560 / 1024 = 2.50 KB, and 2.50 / 1024 = 0.002 MB, shown as 0.00.
        QTest::newRow("2 560 octets") << 2560 << QStringLiteral("2.50") << QStringLiteral("0.00");
        // 1100000 / 1024 = 1074.21875, shown as 1,074.22 with a comma for thousands; divided by
        // 1024 again it gives 1.049, rounded to 1.05.
        QTest::newRow("1 100 000 octets") << 1100000 << QStringLiteral("1,074.22") << QStringLiteral("1.05");
        // An empty copy is still a valid file to copy, not a failure.
        QTest::newRow("vide") << 0 << QStringLiteral("0.00") << QStringLiteral("0.00");
    }

    void copie_avec_taille_et_metadonnees()
    {
        QFETCH(int, taille);
        QFETCH(QString, kb);
        QFETCH(QString, mb);
        const QByteArray octets = octets_de_test(taille, 'k');
        const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        creer_fichier(dans_tavo(copie_a), octets, permissions);
        const QStringList avant = noms_dans(env->rep_tavo());
        const QString destination = dans_maison(QStringLiteral("copie.tvsq"));

        Dialogues::Scenario scenario;
        scenario.repondre(destination);
        Fenetre fenetre;
        voir_puis_copier(fenetre);

        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(fenetre.infos->toPlainText(), texte_copie(destination, kb, mb));
        QCOMPARE(contenu_octets(destination), octets);
        const QFileInfo copie(destination);
        QCOMPARE(copie.lastModified(), date_ancienne);
        // Compared with what QFileInfo reads from the source rather than with `permissions`,
        // because QFileInfo also reports flags for the current user that the constant doesn't
        // contain. The two checks below make sure that group reading was kept and that reading by
        // others was not added.
        QCOMPARE(copie.permissions(), QFileInfo(dans_tavo(copie_a)).permissions());
        QVERIFY(copie.permissions().testFlag(QFile::ReadGroup));
        QVERIFY(!copie.permissions().testFlag(QFile::ReadOther));
        // Nothing beside the copy: no temporary file left, nothing in the user data directory.
        QCOMPARE(
            noms_dans(env->maison()), QStringList({ QStringLiteral(".tavo"), QStringLiteral("copie.tvsq") }));
        QCOMPARE(noms_dans(env->rep_tavo()), avant);
        QVERIFY(noms_dans(env->travail()).isEmpty());

        // The button can be used again.
        scenario.repondre(dans_maison(QStringLiteral("encore.tvsq")));
        QTest::mouseClick(fenetre.copier, Qt::LeftButton);
        QCOMPARE(contenu_octets(dans_maison(QStringLiteral("encore.tvsq"))), octets);
    }

    void nom_sans_suffixe()
    {
        creer_exemple();
        Dialogues::Scenario scenario;
        // The answer has no suffix, so the dialog must add .tvsq itself: the copy is made as
        // restaure.tvsq and nothing named just "restaure" appears. The size shown is 1000 / 1024 =
        // 0.98 KB.
        scenario.repondre(dans_maison(QStringLiteral("restaure")));
        Fenetre fenetre;
        voir_puis_copier(fenetre);

        const QString attendu = dans_maison(QStringLiteral("restaure.tvsq"));
        QVERIFY(!QFileInfo::exists(dans_maison(QStringLiteral("restaure"))));
        QCOMPARE(contenu_octets(attendu), contenu_octets(dans_tavo(copie_b)));
        QCOMPARE(QFileInfo(attendu).lastModified(), date_ancienne);
        QCOMPARE(fenetre.infos->toPlainText(),
            texte_copie(attendu, QStringLiteral("0.98"), QStringLiteral("0.00")));
    }

    // "restaure" typed over last year's restaure.tvsq: the teacher is asked first; refused, the
    // dialog opens again and a cancel copies nothing.
    void nom_sans_suffixe_sur_un_fichier_existant_data()
    {
        QTest::addColumn<bool>("remplacer");
        QTest::newRow("remplacé") << true;
        QTest::newRow("gardé") << false;
    }
    void nom_sans_suffixe_sur_un_fichier_existant()
    {
        QFETCH(bool, remplacer);
        creer_exemple();
        const QString existant = dans_maison(QStringLiteral("restaure.tvsq"));
        creer_fichier(existant, "la séquence de l'an dernier");
        Dialogues::Scenario scenario;
        scenario.repondre(dans_maison(QStringLiteral("restaure")));
        // Answers are used in the order they are queued: first the path for the save dialog, then
        // the button for the question.
        scenario.repondre(remplacer ? QMessageBox::Yes : QMessageBox::No);
        Fenetre fenetre;
        voir_puis_copier(fenetre);
        // Yes gives two calls, the save dialog and the question. No gives a third, the save dialog
        // opened again, which finds no answer left and so counts as cancelled.
        QCOMPARE(scenario.appels.size(), remplacer ? 2 : 3);
        QCOMPARE(scenario.appels.at(1).genre, Dialogues::Scenario::Genre::Question);
        // The question must name the file with its added suffix, since that is the file that would
        // be replaced and not the name that was typed.
        QVERIFY(scenario.appels.at(1).texte.contains(existant));
        QCOMPARE(contenu_octets(existant),
            remplacer ? contenu_octets(dans_tavo(copie_b)) : QByteArray("la séquence de l'an dernier"));
    }

    void copie_choisie_ou_par_defaut_data()
    {
        QTest::addColumn<int>("rang"); // -1: no current item
        QTest::addColumn<QString>("copiee");
        // Without a choice the default applies; row 0 is a and row 1 is b, the order in which the
        // dialog lists them.
        QTest::newRow("aucun choix: la plus récente") << -1 << copie_b;
        QTest::newRow("a choisie") << 0 << copie_a;
        QTest::newRow("b choisie") << 1 << copie_b;
    }

    void copie_choisie_ou_par_defaut()
    {
        QFETCH(int, rang);
        QFETCH(QString, copiee);
        creer_exemple();
        const QString destination = dans_maison(QStringLiteral("restauree.tvsq"));
        Dialogues::Scenario scenario;
        scenario.repondre(destination);
        Fenetre fenetre;
        voir_puis_copier(fenetre, rang);

        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(scenario.appels.first().depart, QDir::homePath() + QDir::separator() + copiee);
        QCOMPARE(contenu_octets(destination), contenu_octets(dans_tavo(copiee)));
    }

    void annulation_n_ecrit_rien()
    {
        creer_exemple();
        const QString existante = dans_maison(copie_b);
        creer_fichier(existante, "ancienne version");
        const QStringList avant_tavo = noms_dans(env->rep_tavo());
        const QStringList avant_maison = noms_dans(env->maison());

        Dialogues::Scenario scenario;
        // An empty path is what Qt's save dialog returns when it is cancelled.
        scenario.repondre(QString());
        Fenetre fenetre;
        voir_les_fichiers(fenetre);
        // Row 0 is a, which is not the default. A failed copy of a leads to a second dialog
        // offering b, so this choice shows that a cancel is not treated as a failure.
        fenetre.liste->setCurrentRow(0);
        // Read after the listing, so the check below shows that a cancel leaves the listing's
        // message in place.
        const QString texte = fenetre.infos->toPlainText();
        QTest::mouseClick(fenetre.copier, Qt::LeftButton);

        QCOMPARE(scenario.appels.size(), 1); // no second dialog after a cancel
        QCOMPARE(contenu_octets(existante), QByteArray("ancienne version"));
        QCOMPARE(fenetre.infos->toPlainText(), texte);
        QCOMPARE(noms_dans(env->rep_tavo()), avant_tavo);
        QCOMPARE(noms_dans(env->maison()), avant_maison);
        QVERIFY(noms_dans(env->travail()).isEmpty());
    }

    void ligne_vide_ne_copie_rien()
    {
        creer_exemple();
        Dialogues::Scenario scenario;
        Fenetre fenetre;
        voir_les_fichiers(fenetre);
        // The last row is the empty one, at index 2 here after the two copies. It names no file,
        // so no save dialog may open and the text field asks for a choice instead.
        fenetre.liste->setCurrentRow(fenetre.liste->count() - 1);
        QTest::mouseClick(fenetre.copier, Qt::LeftButton);

        QVERIFY(scenario.appels.isEmpty());
        QVERIFY(
            fenetre.infos->toPlainText().contains(QStringLiteral("sélectionnez un fichier dans la liste")));
        QCOMPARE(noms_dans(env->maison()), QStringList { QStringLiteral(".tavo") });
    }

    void copie_qui_echoue_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<int>("rang"); // -1: no current item
        QTest::addColumn<int>("dialogues"); // save dialogs opened
        // The last column follows one rule: after a failure the default copy is offered in a new
        // dialog, unless the copy that failed was already the default. Only the row where a is
        // chosen therefore expects two dialogs.
        QTest::newRow("dossier absent, copie par défaut") << QStringLiteral("absent") << -1 << 1;
        QTest::newRow("dossier absent, b choisie (la copie par défaut)")
            << QStringLiteral("absent") << 1 << 1;
        QTest::newRow("dossier absent, a choisie puis b proposée") << QStringLiteral("absent") << 0 << 2;
        QTest::newRow("destination est un dossier") << QStringLiteral("dossier") << -1 << 1;
        QTest::newRow("dossier en lecture seule") << QStringLiteral("lecture_seule") << -1 << 1;
    }

    void copie_qui_echoue()
    {
        QFETCH(QString, cas);
        QFETCH(int, rang);
        QFETCH(int, dialogues);
        creer_exemple();
        QString destination;
        if (cas == QStringLiteral("absent")) {
            // The parent folder nulle_part is deliberately not created, so no file can be written
            // there.
            destination = dans_maison(QStringLiteral("nulle_part/copie.tvsq"));
        } else if (cas == QStringLiteral("dossier")) {
            destination = dans_maison(QStringLiteral("dossier.tvsq"));
            // A folder already stands under the exact name of the destination. It must stay a
            // folder and stay empty.
            QVERIFY(QDir().mkpath(destination));
        } else {
            const QString dossier = dans_maison(QStringLiteral("protege"));
            QVERIFY(QDir().mkpath(dossier));
            // Reading and entering the folder remain possible, but creating a file in it doesn't.
            // Some users, such as root, are not bound by these bits, so the case is skipped when
            // the folder still counts as writable.
            QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));
            if (QFileInfo(dossier).isWritable())
                QSKIP("the user running the tests writes into read-only folders");
            destination = dossier + QStringLiteral("/copie.tvsq");
        }

        Dialogues::Scenario scenario;
        // One answer only: when a second dialog opens, it finds none and is cancelled, so the text
        // field still shows the failure of the first copy.
        scenario.repondre(destination);
        Fenetre fenetre;
        voir_puis_copier(fenetre, rang);

        QCOMPARE(scenario.appels.size(), dialogues);
        // True for every row: b is either the copy offered first or the one offered after a has
        // failed.
        QCOMPARE(scenario.appels.last().depart, QDir::homePath() + QDir::separator() + copie_b);
        const QString texte = fenetre.infos->toPlainText();
        QVERIFY2(
            texte.contains(QStringLiteral("n'a pas pu être copié vers ") + destination), qPrintable(texte));
        // isFile() rather than exists(), because in the "dossier" case the path exists as a
        // folder.
        QVERIFY(!QFileInfo(destination).isFile());
        // No temporary file is left behind.
        if (cas == QStringLiteral("dossier")) {
            QCOMPARE(noms_dans(env->maison()),
                QStringList({ QStringLiteral(".tavo"), QStringLiteral("dossier.tvsq") }));
            QVERIFY(noms_dans(destination).isEmpty());
        } else if (cas == QStringLiteral("lecture_seule")) {
            QVERIFY(noms_dans(QFileInfo(destination).path()).isEmpty());
        }
    }

    // The chosen copy has gone: the existing destination is kept, and the default copy is
    // offered with a new dialog.
    void echec_garde_la_destination_et_propose_la_copie_par_defaut()
    {
        creer_exemple();
        const QString premiere = dans_maison(QStringLiteral("premiere.tvsq"));
        const QString seconde = dans_maison(QStringLiteral("seconde.tvsq"));
        creer_fichier(premiere, "à garder");

        Dialogues::Scenario scenario;
        scenario.repondre(premiere);
        scenario.repondre(seconde);
        Fenetre fenetre;
        voir_les_fichiers(fenetre);
        fenetre.liste->setCurrentRow(0);
        // Removed after the listing, so the row for a is still there and selected while its file
        // is gone. The copy then fails at the source, although its destination could be written.
        QVERIFY(QFile::remove(dans_tavo(copie_a)));
        QTest::mouseClick(fenetre.copier, Qt::LeftButton);

        QCOMPARE(scenario.appels.size(), 2);
        QCOMPARE(scenario.appels.at(0).depart, QDir::homePath() + QDir::separator() + copie_a);
        QCOMPARE(scenario.appels.at(1).depart, QDir::homePath() + QDir::separator() + copie_b);
        QCOMPARE(contenu_octets(premiere), QByteArray("à garder"));
        QCOMPARE(contenu_octets(seconde), contenu_octets(dans_tavo(copie_b)));
        // The text is compared whole, so after the second copy succeeds only its result is shown
        // and nothing remains of the first failure.
        QCOMPARE(fenetre.infos->toPlainText(),
            texte_copie(seconde, QStringLiteral("0.98"), QStringLiteral("0.00")));
    }

    // The disk fills up during the copy: the file already at the destination stays byte for byte,
    // the text field says why and that it is intact, and nothing of the copy is left there.
    void disque_plein_pendant_la_copie()
    {
        creer_exemple();
        const QString destination = dans_maison(QStringLiteral("restaure.tvsq"));
        creer_fichier(destination, "version d'avant");

        Dialogues::Scenario scenario;
        scenario.repondre(destination);
        Fenetre fenetre;
        {
            // The simulated failure lasts as long as this object, so it needs a name and a block
            // of its own: in force during the click, gone before the checks read the files. ENOSPC
            // is the system's "no space left" error, which the message must turn into plain words.
            const Ecriture_Sure::Panne_Simulee panne({ Ecriture_Sure::Panne::Etape::ecriture, 500, ENOSPC });
            voir_puis_copier(fenetre);
        }
        // The copy that failed is b, already the default, so no second dialog offers it again.
        QCOMPARE(scenario.appels.size(), 1);
        const QString texte = fenetre.infos->toPlainText();
        // Only the end of the text is compared, so whatever the field shows before the failure
        // message is left open.
        QVERIFY2(
            texte.endsWith("Échec : le fichier "_t + copie_b + " n'a pas pu être copié vers "_t + destination
                + " : il n'y a plus assez de place (disque ou clé USB plein, quota atteint, ou fichier trop "
                  "gros pour ce support).\nLe fichier « restaure.tvsq » déjà présent est intact : il n'a "
                  "pas été modifié."_t),
            qPrintable(texte));
        QCOMPARE(contenu_octets(destination), QByteArray("version d'avant"));
        QCOMPARE(noms_dans(env->maison()),
            QStringList({ QStringLiteral(".tavo"), QStringLiteral("restaure.tvsq") }));
    }

    void copie_remplace_la_destination()
    {
        creer_exemple();
        const QString destination = dans_maison(QStringLiteral("existante.tvsq"));
        creer_fichier(destination, "ancien contenu, plus long que la copie ? non, mais autre",
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                | QFile::WriteOther);
        // The source is narrowed to its owner while the existing destination is open to all, so
        // the result shows whose permissions win: the copy takes those of the source and keeps
        // nothing from the file it replaces. Changing permissions doesn't touch the modification
        // time, so date_ancienne is still expected.
        QVERIFY(QFile::setPermissions(dans_tavo(copie_b), QFile::ReadOwner | QFile::WriteOwner));

        Dialogues::Scenario scenario;
        scenario.repondre(destination);
        Fenetre fenetre;
        voir_puis_copier(fenetre);

        QCOMPARE(contenu_octets(destination), contenu_octets(dans_tavo(copie_b)));
        QCOMPARE(QFileInfo(destination).permissions(), QFileInfo(dans_tavo(copie_b)).permissions());
        QCOMPARE(QFileInfo(destination).lastModified(), date_ancienne);
        QCOMPARE(noms_dans(env->maison()),
            QStringList({ QStringLiteral(".tavo"), QStringLiteral("existante.tvsq") }));
    }

    void lien_symbolique_suivi()
    {
        const QString cible = env->base() + QStringLiteral("/ailleurs.tvsq");
        creer_fichier(cible, octets_de_test(3000, 'z'));
        // The link has the name of a dated copy, so it is listed like one, but the content, size
        // and date must come from its target. The link itself is created now, so finding
        // date_ancienne on the copy shows that the target's time was read. The size is 3000 / 1024
        // = 2.93 KB.
        QVERIFY(QFile::link(cible, dans_tavo(copie_a)));
        const QString destination = dans_maison(QStringLiteral("depuis_lien.tvsq"));

        Dialogues::Scenario scenario;
        scenario.repondre(destination);
        Fenetre fenetre;
        voir_les_fichiers(fenetre);
        QCOMPARE(textes_de(fenetre.liste), QStringList({ copie_a, QString() }));
        QTest::mouseClick(fenetre.copier, Qt::LeftButton);

        const QFileInfo copie(destination);
        // The copy must be a regular file with its own content, not another link to the target.
        QVERIFY(copie.isFile() && !copie.isSymLink());
        QCOMPARE(contenu_octets(destination), contenu_octets(cible));
        QCOMPARE(copie.lastModified(), date_ancienne);
        QCOMPARE(fenetre.infos->toPlainText(),
            texte_copie(destination, QStringLiteral("2.93"), QStringLiteral("0.00")));
    }

    void aucune_copie_datee_data()
    {
        QTest::addColumn<bool>("repertoire_present");
        QTest::newRow("répertoire sans copie") << true;
        QTest::newRow("répertoire absent") << false;
    }

    void aucune_copie_datee()
    {
        QFETCH(bool, repertoire_present);
        if (repertoire_present) {
            // The folder is not empty here, but it holds only names that the list leaves out,
            // which must give the same result as having no folder at all.
            creer_fichier(dans_tavo(QStringLiteral(".tvsq")), "x");
            creer_fichier(dans_tavo(QStringLiteral("notes.txt")), "x");
        } else {
            QVERIFY(QDir(env->rep_tavo()).removeRecursively());
        }

        Dialogues::Scenario scenario;
        Fenetre fenetre;
        voir_les_fichiers(fenetre);
        // The empty row is added even when there is nothing to list. "Copier le fichier" stays
        // disabled, so this row can't be used to start a copy.
        QCOMPARE(textes_de(fenetre.liste), QStringList { QString() });
        QVERIFY(!fenetre.voir->isEnabled());
        QVERIFY(!fenetre.copier->isEnabled());
        const QString texte = fenetre.infos->toPlainText();
        QVERIFY2(texte.contains(QStringLiteral("Aucune copie")), qPrintable(texte));
        QVERIFY(texte.contains(QDir::toNativeSeparators(env->rep_tavo())));
        QVERIFY(scenario.appels.isEmpty());
    }
};

// Creates the application object the widgets need, then runs the private slots in order; a slot
// with a matching _data function is run once per row of it. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestHistorique)
#include "tst_historique.moc"
