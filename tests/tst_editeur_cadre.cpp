// The editor's frame: the phase menu and the page stack, navigation, the shared look, and the
// house-keeping done at construction.

#include "aide_editeur.h"

#include "moteur_tavo/editeur/page_editeur.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>

#ifndef TAVOREL_REP_BIN
#error "TAVOREL_REP_BIN must name the directory of the built programs"
#endif

// Checks the frame that holds the editor's ten pages: the menu and the stack it drives, the
// buttons leading from page to page, the common fonts and style sheets, and two clean-up jobs done
// at start. Most tests build a fresh editor, find its widgets by object name and compare exact
// values, so renaming a widget or rewording a label breaks them. Table rows feed the menu,
// navigation and clean-up tests through their "_data" twins. The picture clean-up is called as a
// static method without an editor, while the permission repair is watched from outside, by running
// the built program and reading what it prints.
class TestEditeurCadre : public Test_Environnement
{
    Q_OBJECT

public:
    TestEditeurCadre()
        : Test_Environnement(true)
    { }

private slots:

    // Rows give the index in the menu, counted from 0, so "phase 1" is index 0. The phases have a
    // tooltip shorter than their label; the last two entries, settings and maintenance, use one
    // text for both.
    void menu_des_phases_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("info_bulle");
        QTest::newRow("phase 1") << 0
                                 << "Phase 1 de construction de la séquence du professeur (Niveau de classe, "
                                    "..., Titre progression, Incitation, Demande, ...)"_t
                                 << "Niveau de classe, durée, Séquence n°, Titre progression, Incitation,\n"
                                    "Demande, Notions abordées, Consignes, Contraintes"_t;
        QTest::newRow("phase 2")
            << 1
            << "Phase 2 de construction de la séquence du professeur (Questionnement, Que "
               "vont apprendre les élèves, ...)"_t
            << "Questionnement, Que vont apprendre les élèves,\nEntrée principale du "
               "programme,\nChamp des pratiques plastiques"_t;
        QTest::newRow("phase 3")
            << 2 << "Phase 3 de construction de la séquence du professeur (Questions d'enseignement)"_t
            << "Questions d'enseignement"_t;
        QTest::newRow("phase 4")
            << 3
            << "Phase 4 de construction de la séquence du professeur (Mots de vocabulaire et leurs définitions)"_t
            << "Mots de vocabulaire et leurs définitions"_t;
        QTest::newRow("phase 5")
            << 4
            << "Phase 5 de construction de la séquence du professeur (Questions posées aux "
               "élèves)"_t
            << "Questions posées aux élèves"_t;
        QTest::newRow("phase 6")
            << 5 << "Phase 6 de construction de la séquence du professeur (Références artistiques)"_t
            << "Références artistiques"_t;
        QTest::newRow("phase 7")
            << 6
            << "Phase 7 de construction de la séquence du professeur (Compétences travaillées, évaluation)"_t
            << "Compétences travaillées, évaluation"_t;
        QTest::newRow("phase 8")
            << 7
            << "Phase 8 de construction de la séquence du professeur (Observations, prolongements possibles)"_t
            << "Observations, prolongements possibles"_t;
        QTest::newRow("réglages") << 8 << "Réglages divers concernant la mise en page"_t
                                  << "Réglages divers concernant la mise en page"_t;
        QTest::newRow("maintenance") << 9 << "Enregistrer ou charger la séquence du professeur"_t
                                     << "Enregistrer ou charger la séquence du professeur"_t;
    }
    void menu_des_phases()
    {
        QFETCH(int, index);
        QFETCH(QString, texte);
        QFETCH(QString, info_bulle);
        TAVO_Sequence_Prof editeur;
        QComboBox *menu = widget<QComboBox>(editeur, QStringLiteral("liste_menu"));
        // The number of entries is fixed here, again for the stack below, and in the page ranges
        // of the navigation table; a new page has to be added in each of these places as well as
        // in the rows above.
        QCOMPARE(menu->count(), 10);
        QCOMPARE(menu->itemText(index), texte);
        QCOMPARE(menu->itemData(index, Qt::ToolTipRole).toString(), info_bulle);
        QVERIFY(!menu->itemIcon(index).isNull());
        QCOMPARE(menu->minimumHeight(), 36);
        QCOMPARE(menu->maximumWidth(), 1000);
        QCOMPARE(menu->styleSheet(),
            QStringLiteral(
                "* {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, "
                "stop: 1 #6190F2);border-style: solid;border-width: 2px;border-radius: 8px;"
                "border-color: #9BB7F0;padding: 3px} QComboBox:focus, QPushButton:focus "
                "{border-color: #1c45b0; outline: none}"));

        // Choosing the entry shows its page.
        QStackedWidget *pile = widget<QStackedWidget>(editeur, QStringLiteral("stack"));
        QCOMPARE(pile->count(), 10);
        // Setting the index from code emits the same change signal as a choice by the user. When
        // the index is already current Qt emits nothing, so for that row the stack must already
        // stand on the right page.
        menu->setCurrentIndex(index);
        QCOMPARE(pile->currentIndex(), index);
        // Page object names count from 1 while indexes count from 0: index 0 is "w_menu_stack_1"
        // and index 9 is "w_menu_stack_10".
        QCOMPARE(pile->currentWidget()->objectName(), QStringLiteral("w_menu_stack_%1").arg(index + 1));
    }

    void navigation_data()
    {
        // "page" counts from 1, as in the object names, but "vers", the expected destination, is
        // an index counted from 0. The maintenance row therefore leaves page 1 for index 9, which
        // is page 10.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("vers");
        QTest::newRow("1 maintenance")
            << 1 << "bout_page_maintenance"_t
            << "Aller directement à la page de maintenance de la Séquence"_t << 470 << 9;
        // The shift between the two countings makes the next page's index equal to the current
        // page number: from page 3 (index 2) the button leads to index 3. Page 10 has no such row,
        // being the last.
        for (int page = 1; page <= 9; ++page)
            QTest::addRow("%d suivante", page) << page << "bout_page_suivante"_t
                                               << "Page suivante"_t << 180 << page;
        // Going back takes 2 off the page number, one for the counting from 0 and one for the
        // step: from page 2 the button leads to index 0. The rows start at 2 because nothing
        // precedes page 1.
        for (int page = 2; page <= 10; ++page)
            QTest::addRow("%d précédente", page) << page << "bout_page_precedente"_t
                                                 << "Page précédente"_t << 190 << page - 2;
        QTest::newRow("10 page 1") << 10 << "bout_retour_page_1"_t
                                   << "Retourner à la page 1"_t << 210 << 0;
    }
    void navigation()
    {
        QFETCH(int, page);
        QFETCH(QString, bouton);
        QFETCH(QString, texte);
        QFETCH(int, largeur);
        QFETCH(int, vers);
        TAVO_Sequence_Prof editeur;
        // The window is really shown so that the page is laid out and visible before the click,
        // which is aimed at the centre of the button's rectangle.
        editeur.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editeur));
        QComboBox *menu = widget<QComboBox>(editeur, QStringLiteral("liste_menu"));
        QStackedWidget *pile = widget<QStackedWidget>(editeur, QStringLiteral("stack"));
        menu->setCurrentIndex(page - 1);
        QWidget *w_page = widget<QWidget>(editeur, QStringLiteral("w_menu_stack_%1").arg(page));
        QCOMPARE(pile->currentWidget(), w_page);

        // The search starts from the page, not from the editor, because the same button name is
        // expected on several pages; a search from the editor could return the button of another
        // page.
        QPushButton *b = widget<QPushButton>(*w_page, bouton);
        QCOMPARE(sans_lettre(b->text()), texte);
        // Equal minimum and maximum widths mean the button has a fixed width, whatever the layout
        // offers.
        QCOMPARE(b->minimumWidth(), largeur);
        QCOMPARE(b->maximumWidth(), largeur);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        // The menu names the page shown.
        QCOMPARE(menu->currentIndex(), vers);
        // Menu and stack are checked separately, since a button that moved the stack alone would
        // leave the menu naming the wrong page.
        QCOMPARE(pile->currentIndex(), vers);
    }

    void apparence_commune()
    {
        TAVO_Sequence_Prof editeur;
        for (const char *nom : { "ligne_duree", "texte_demande", "texte_questionnement", "texte_observations",
                 "ligne_nom_prof", "console_sequence_prof" }) {
            const QFont police = widget<QWidget>(editeur, QString::fromLatin1(nom))->font();
            // QFont::family() returns the family asked for, not the one found by font matching, so
            // this holds even on a machine where the font is not installed.
            QCOMPARE(police.family(), QStringLiteral("Liberation Sans"));
            QVERIFY(police.fixedPitch());
#ifdef Q_OS_MACOS
            // Qt counts 72 dots per inch on macOS and usually 96 elsewhere, so 12 points there and
            // 9 points here both come to 12 pixels (9 × 96 / 72).
            QCOMPARE(police.pointSize(), 12);
#else
            QCOMPARE(police.pointSize(), 9);
#endif
        }
        // The sheet is compared by its beginning, one middle part and its end. The pressed state
        // swaps the two colours of the normal gradient.
        const QString feuille = Style_Editeur::style_boutons();
        QVERIFY(
            feuille.startsWith(QStringLiteral("QPushButton {background-color: qlineargradient(x1: 0, y1: 0, "
                                              "x2: 0, y2: 1, stop: 0 #fdfbf7, stop: 1 #6190F2)")));
        QVERIFY(
            feuille.contains(QStringLiteral("QPushButton:pressed {background-color: qlineargradient(x1: 0, "
                                            "y1: 0, x2: 0, y2: 1, stop: 0 #6190F2, stop: 1 #fdfbf7)")));
        QVERIFY(feuille.endsWith(
            QStringLiteral("padding: 2px}QPushButton:focus {border-color: #1c45b0; outline: none}")));
        // Same look as the phase menu, except for a padding of 2px where the menu has 3px.
        QCOMPARE(widget<QComboBox>(editeur, QStringLiteral("combo_choix_mode"))->styleSheet(),
            QStringLiteral(
                "* {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, "
                "stop: 1 #6190F2);border-style: solid;border-width: 2px;border-radius: 8px;"
                "border-color: #9BB7F0;padding: 2px} QComboBox:focus, QPushButton:focus "
                "{border-color: #1c45b0; outline: none}"));
    }

    void images_tempo_au_demarrage_data()
    {
        QTest::addColumn<bool>("rep_tavo_lisible");
        QTest::newRow("répertoire utilisateur") << true;
        QTest::newRow("repli sur le répertoire de travail") << false;
    }
    // The pictures an earlier run left go; any other file stays, even one whose name holds
    // "image_tempo" (a teacher's notes in the working directory).
    void images_tempo_au_demarrage()
    {
        QFETCH(bool, rep_tavo_lisible);
        // One leftover of each form to be cleared: "image_tempo_", "image_tempo_prof_" or
        // "image_tempo_eleve_", then seven digits and ".jpg".
        const QStringList restes = { QStringLiteral("image_tempo_0000001.jpg"),
            QStringLiteral("image_tempo_prof_0000002.jpg"), QStringLiteral("image_tempo_eleve_0000003.jpg") };
        // Near misses that must survive, each differing in one way or more: a missing letter,
        // something before the prefix, text in place of the number, a suffix after ".jpg", or two
        // digits where the leftovers have seven.
        const QStringList autres = { QStringLiteral("photo.jpg"), QStringLiteral("image_temp.jpg"),
            QStringLiteral("x_image_tempo.png"), QStringLiteral("mes_image_tempo_notes.txt"),
            QStringLiteral("image_tempo_0000001.jpg.bak"), QStringLiteral("image_tempo_12.jpg") };
        const QString rep = rep_tavo_lisible ? env->rep_tavo() : env->travail();
        // ~/.tavo unusable: a file stands in its place (the tests run as root, whom no
        // permission bit stops).
        if (!rep_tavo_lisible) {
            // The directory has to go first, as a file cannot be created at a path that a
            // directory occupies.
            QVERIFY(QDir(env->rep_tavo()).removeRecursively());
            QVERIFY(ecrire_fichier(env->rep_tavo(), "pas un dossier"));
        }
        for (const QString &nom : restes + autres)
            QVERIFY(ecrire_fichier(rep + QLatin1Char('/') + nom, "x"));
        // A bare editor leaves them; the start of the program clears them.
        {
            // The inner block destroys the editor before the files are checked, so neither its
            // construction nor its destruction may remove them.
            TAVO_Sequence_Prof editeur;
        }
        for (const QString &nom : restes + autres)
            QVERIFY2(QFileInfo::exists(rep + QLatin1Char('/') + nom), qPrintable(nom));
        TAVO_Sequence_Prof::menage_au_demarrage();
        for (const QString &nom : restes)
            QVERIFY2(!QFileInfo::exists(rep + QLatin1Char('/') + nom), qPrintable(nom));
        for (const QString &nom : autres)
            QVERIFY2(QFileInfo::exists(rep + QLatin1Char('/') + nom), qPrintable(nom));
    }

#ifdef Q_OS_LINUX
    void wkhtmltopdf_rendu_executable_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("lignes");
        // "lignes" is what must follow the program's path in the output. A mode other than 755
        // gives a second line announcing the change; 755 gives the first line alone.
        QTest::newRow("644") << true << 0644
                             << QByteArray(" : 644\n* Changement des permissions en 755 --> rwxr-xr-x\n");
        // The owner can already run this one, but group and others cannot, so the change is still
        // expected.
        QTest::newRow("700") << true << 0700
                             << QByteArray(" : 700\n* Changement des permissions en 755 --> rwxr-xr-x\n");
        QTest::newRow("755") << true << 0755 << QByteArray(" : 755\n");
        QTest::newRow("absent") << false << 0 << QByteArray();
    }
    // The real program, started from a working directory holding the packaged wkhtmltopdf.
    void wkhtmltopdf_rendu_executable()
    {
        QFETCH(bool, present);
        QFETCH(int, mode);
        QFETCH(QByteArray, lignes);
        const QString programme = env->travail() + QStringLiteral("/wkhtmltopdf_linux/wkhtmltopdf");
        if (present) {
            QVERIFY(QDir().mkpath(env->travail() + QStringLiteral("/wkhtmltopdf_linux")));
            QVERIFY(ecrire_fichier(programme, "#!/bin/sh\n"));
            QFile::Permissions p;
            // Ordered from the lowest bit of the octal mode to the highest, because Qt's flags do
            // not have the same values as Unix mode bits. For 0644, bits 2, 5, 7 and 8 are set,
            // giving read to others and group, and write and read to the owner.
            const QFile::Permission bits[9]
                = { QFile::ExeOther, QFile::WriteOther, QFile::ReadOther, QFile::ExeGroup, QFile::WriteGroup,
                      QFile::ReadGroup, QFile::ExeOwner, QFile::WriteOwner, QFile::ReadOwner };
            for (int i = 0; i < 9; ++i) {
                if (mode & (1 << i))
                    p |= bits[i];
            }
            QVERIFY(QFile::setPermissions(programme, p));
        }
        QProcess tavorel;
        // The rest of the environment is inherited. The offscreen platform removes the need for a
        // display, and HOME points to the test's own directory instead of the real user's.
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environnement.insert(QStringLiteral("HOME"), env->maison());
        tavorel.setProcessEnvironment(environnement);
        tavorel.setWorkingDirectory(env->travail());
        tavorel.start(QStringLiteral(TAVOREL_REP_BIN "/tavorel"), QStringList());
        QVERIFY2(tavorel.waitForStarted(), qPrintable(tavorel.errorString()));
        // The style keys are printed once the window is shown, after the editor was made.
        QByteArray sortie;
        // The macro evaluates its expression again on each try, and each read returns just the new
        // bytes, so they are accumulated; an end marker split between two reads is still found.
        QTRY_VERIFY_WITH_TIMEOUT((sortie += tavorel.readAllStandardOutput()).contains("']\n"), 20000);
        // The program is stopped by force once its output is in; waiting for its end keeps the
        // QProcess from being destroyed while it still runs.
        tavorel.kill();
        tavorel.waitForFinished();

        // What precedes the list of style keys is the output of the permission check, compared
        // whole below, so one more message printed at start would fail the test.
        const QByteArray avant = sortie.left(sortie.indexOf("['"));
        if (!present) {
            QCOMPARE(avant, QByteArray());
            return;
        }
        QCOMPARE(avant, "* Permissions de " + QFile::encodeName(programme) + lignes);
        // Read from disk after the run, so the repair itself is checked and not just its message.
        // The 755 row goes through the same checks, which shows that its mode was not reduced.
        const QFile::Permissions apres = QFileInfo(programme).permissions();
        QVERIFY(apres.testFlag(QFile::ExeOwner) && apres.testFlag(QFile::ExeGroup)
            && apres.testFlag(QFile::ExeOther));
        QVERIFY(apres.testFlag(QFile::ReadGroup) && apres.testFlag(QFile::ReadOther));
        QVERIFY(!apres.testFlag(QFile::WriteGroup) && !apres.testFlag(QFile::WriteOther));
    }
#endif
};

// The class is declared in a .cpp file, so the moc output included next is what supplies its
// meta-object and lets QtTest find the private slots.
QTEST_MAIN(TestEditeurCadre)
#include "tst_editeur_cadre.moc"
