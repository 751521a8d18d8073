// Display services: the icon push buttons, the dialog seam and the console tab.

#include "aide_cas.h"

#include "affichage_tavo/console_gui.h"
#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/push_button_icone_droite.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/tavo_print.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// The pixmap is 64 by 64, larger than the 16 and 13 pixel sizes the tests ask for, so a label
// pixmap of exactly the asked size shows that the icon was scaled for the button.
QIcon icone_rouge()
{
    QPixmap image(64, 64);
    image.fill(Qt::red);
    return QIcon(image);
}

// Presses the display button and reads the view straight after, with no wait, so the click itself
// must have filled the view. Both widgets are looked up by object name: renaming either in the
// console makes findChild return null and stops the test program here.
QString sortie_console(Console_Terminal &console)
{
    console.findChild<QPushButton *>(QStringLiteral("bout_afficher_console"))->click();
    return console.findChild<QTextEdit *>(QStringLiteral("console_vue"))->toPlainText();
}

// Once the next modal message box is up: its text and button texts are kept, then the button
// whose text is `clic` is pressed.
void repondre_a_la_boite(QString *texte, QStringList *boutons, const QString &clic)
{
    // A modal box blocks its caller, so this must be called before the code that opens the box;
    // the timer then fires inside the box's event loop. The lambda copies the two pointers, so the
    // strings they point to must outlive the wait.
    QTimer::singleShot(50, [=] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!boite) {
            repondre_a_la_boite(texte, boutons, clic); // not up yet
            return;
        }
        *texte = boite->text();
        // The loop goes on after the click, so the texts of buttons listed after the pressed one
        // are kept too.
        for (QAbstractButton *bouton : boite->buttons()) {
            *boutons << bouton->text();
            if (bouton->text() == clic)
                bouton->click();
        }
    });
}

} // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data only supplies the rows for
// the slot of the same name without that ending. File tests stay under env->maison(), and the
// console tests first create env->rep_tavo().
class TestAffichage : public Test_Environnement
{
    Q_OBJECT

private slots:

    // --- Icon push buttons ---

    void bouton_icone_data()
    {
        QTest::addColumn<bool>("gauche");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("gauche 16") << true << QSize(16, 16);
        QTest::newRow("droite 16") << false << QSize(16, 16);
        // A size other than 16, so that a button ignoring its size argument would be noticed.
        QTest::newRow("gauche 13") << true << QSize(13, 13);
    }
    void bouton_icone()
    {
        QFETCH(bool, gauche);
        QFETCH(QSize, taille);
        // Held by the common base class, so that the checks below serve both forms.
        std::unique_ptr<QPushButton> bouton;
        if (gauche)
            bouton = std::make_unique<PushButtonIconeGauche>(QStringLiteral("Ouvrir"), icone_rouge(), taille);
        else
            bouton = std::make_unique<PushButtonIconeDroite>(
                QStringLiteral("Page suivante"), icone_rouge(), taille);
        // Wide enough to tell the edges apart: of 200 pixels, the left icon must start before x =
        // 20 and the right one must end after x = 180.
        bouton->setFixedWidth(200);
        bouton->show();
        // The label has its final geometry only once the button has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(bouton.get()));

        // QPushButton draws the text only; the label draws the icon at one edge.
        QVERIFY(bouton->icon().isNull());
        auto *etiquette = bouton->findChild<QLabel *>();
        QVERIFY(etiquette);
        QCOMPARE(etiquette->pixmap(Qt::ReturnByValue).size(), taille);
        const QRect zone = etiquette->geometry();
        if (gauche)
            QVERIFY2(zone.left() < 20, qPrintable(QString::number(zone.left())));
        else
            QVERIFY2(zone.right() > bouton->width() - 20, qPrintable(QString::number(zone.right())));
        // The expected value is `gauche` itself: the left form lets mouse events pass through its
        // label, while the right form must leave the attribute unset.
        QCOMPARE(etiquette->testAttribute(Qt::WA_TransparentForMouseEvents), gauche);
        if (gauche) // (negative margins on the right-edge form mean the style's own)
            QCOMPARE(bouton->layout()->contentsMargins(), QMargins(5, 0, 5, 0));
        QVERIFY(bouton->styleSheet().contains(QStringLiteral("QPushButton:pressed")));
        QVERIFY(bouton->styleSheet().contains(QStringLiteral("stop: 0 #6190F2, stop: 1 #fdfbf7")));
    }

    void clic_sur_l_icone_declenche_le_bouton()
    {
        PushButtonIconeGauche bouton(QStringLiteral("Ouvrir"), icone_rouge(), QSize(16, 16));
        bouton.setFixedWidth(200);
        bouton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bouton));
        // The spy must exist before the click, since it counts only the signals sent after its
        // creation.
        QSignalSpy clics(&bouton, &QPushButton::clicked);
        auto *etiquette = bouton.findChild<QLabel *>();
        // A click where the icon is drawn reaches the button.
        const QPoint centre_icone = etiquette->geometry().center();
        // childAt() skips widgets that are transparent for mouse events, as real mouse delivery
        // does. With such a label it returns null and the click goes to the button itself;
        // otherwise the child found gets the click.
        QWidget *cible = bouton.childAt(centre_icone);
        // mouseClick() takes a position in the coordinates of its target, so the point is
        // converted when the target is a child.
        QTest::mouseClick(cible ? cible : &bouton, Qt::LeftButton, Qt::NoModifier,
            cible ? cible->mapFrom(&bouton, centre_icone) : centre_icone);
        QCOMPARE(clics.count(), 1);
    }

    // The label must exist even when there is no icon, with a null pixmap, so code that looks it
    // up need not treat that button apart.
    void bouton_sans_icone()
    {
        PushButtonIconeGauche bouton(QStringLiteral("Fermer"));
        auto *etiquette = bouton.findChild<QLabel *>();
        QVERIFY(etiquette);
        QVERIFY(etiquette->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(bouton.text(), QStringLiteral("Fermer"));
        // QIcon accepts a path that names no file without reporting an error; the failure only
        // shows as a null pixmap, which the button must put up with.
        PushButtonIconeDroite illisible(QStringLiteral("Suite"), QIcon(QStringLiteral("/nulle/part.png")));
        QVERIFY(illisible.findChild<QLabel *>()->pixmap(Qt::ReturnByValue).isNull());
    }

    // --- Dialog seam ---

    void suffixe_ajoute_data()
    {
        QTest::addColumn<QString>("choisi");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("sans suffixe") << "/m/restaure"
                                      << "/m/restaure.tvsq";
        QTest::newRow("avec suffixe") << "/m/seq.tvsq"
                                      << "/m/seq.tvsq";
        // The suffix is recognised whatever its case, and the name keeps the case that was typed.
        QTest::newRow("majuscules") << "/m/seq.TVSQ"
                                    << "/m/seq.TVSQ";
        QTest::newRow("autre suffixe") << "/m/seq.txt"
                                       << "/m/seq.txt.tvsq";
        // Only the expected suffix counts: what follows the dot in "Seq 3. Portrait" is part of
        // the name, so ".tvsq" is still added.
        QTest::newRow("point dans le nom") << "/m/Seq 3. Portrait"
                                           << "/m/Seq 3. Portrait.tvsq";
        // A final dot is not doubled: the result is "seq.tvsq" and not "seq..tvsq".
        QTest::newRow("point final") << "/m/seq."
                                     << "/m/seq.tvsq";
        QTest::newRow("point dans le dossier") << "/m/dossier.v2/seq"
                                               << "/m/dossier.v2/seq.tvsq";
        // An empty path means the dialog was cancelled. It must stay empty, as adding the suffix
        // would turn a cancellation into a file called ".tvsq".
        QTest::newRow("annulé") << ""
                                << "";
    }
    void suffixe_ajoute()
    {
        QFETCH(QString, choisi);
        QFETCH(QString, attendu);
        // While a Scenario is alive, the Dialogues functions take their answers from its queue, in
        // order, and record each call in `appels` instead of opening a window.
        Dialogues::Scenario scenario;
        scenario.repondre(choisi);
        QCOMPARE(Dialogues::fichier_a_enregistrer(nullptr, QStringLiteral("Titre"), QStringLiteral("/m"),
                     QStringLiteral("Filtre (*.tvsq)"), QStringLiteral(".tvsq")),
            attendu);
        // One call only: no replacement question follows when the completed name matches no
        // existing file.
        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(scenario.appels.at(0).genre, Dialogues::Scenario::Genre::Enregistrer);
        QCOMPARE(scenario.appels.at(0).titre, QStringLiteral("Titre"));
        QCOMPARE(scenario.appels.at(0).depart, QStringLiteral("/m"));
        QCOMPARE(scenario.appels.at(0).filtre, QStringLiteral("Filtre (*.tvsq)"));
    }

    // A name the suffix is added to, after the dialog, may name a file that exists: the dialog
    // did not ask about it, so the seam does. Answered "No", the dialog opens again on that name.
    void remplacement_d_un_fichier_existant_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QStringList>("reponses"); // after the first dialog's answer
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("resultat"); // relative to home; empty: cancelled
        QTest::newRow("sans suffixe, remplacé")
            << "portrait" << QStringList { "Yes"_t } << true << "portrait.tvsq";
        // The empty answer cancels the dialog that opens again after the refusal, so the whole
        // call returns an empty path.
        QTest::newRow("sans suffixe, refusé puis annulé")
            << "portrait" << QStringList { "No"_t, QString() } << true << "";
        QTest::newRow("refusé puis autre nom")
            << "portrait" << QStringList { "No"_t, "autre"_t } << true << "autre.tvsq";
        QTest::newRow("point dans le nom")
            << "Seq 3. Portrait" << QStringList { "Yes"_t } << true << "Seq 3. Portrait.tvsq";
        // The dialog itself asked about a name that already had its suffix.
        QTest::newRow("suffixe déjà là") << "portrait.tvsq" << QStringList() << false << "portrait.tvsq";
        QTest::newRow("nouveau fichier") << "nouveau" << QStringList() << false << "nouveau.tvsq";
    }
    void remplacement_d_un_fichier_existant()
    {
        QFETCH(QString, tape);
        QFETCH(QStringList, reponses);
        QFETCH(bool, question);
        QFETCH(QString, resultat);
        const QString maison = env->maison() + QLatin1Char('/');
        // Both files exist before each row, so "portrait" and "Seq 3. Portrait" collide once
        // completed, whereas "nouveau" and "autre" do not.
        for (const QString &nom : { QStringLiteral("portrait.tvsq"), QStringLiteral("Seq 3. Portrait.tvsq") })
            QVERIFY(ecrire_fichier(maison + nom, "ancien"));
        Dialogues::Scenario scenario;
        scenario.repondre(maison + tape);
        // "Yes" and "No" become buttons and other texts become paths under the home directory. An
        // empty text must stay empty, because with the home prefix it would no longer mean a
        // cancellation.
        for (const QString &reponse : reponses) {
            if (reponse == QLatin1String("Yes") || reponse == QLatin1String("No"))
                scenario.repondre(reponse == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No);
            else
                scenario.repondre(reponse.isEmpty() ? QString() : maison + reponse);
        }
        const QString chemin = Dialogues::fichier_a_enregistrer(nullptr, QStringLiteral("Enregistrer"),
            maison, QStringLiteral("Fichier préparation prof (.tvsq) (*.tvsq)"), QStringLiteral(".tvsq"));
        QCOMPARE(chemin, resultat.isEmpty() ? QString() : maison + resultat);
        QCOMPARE(scenario.reponses_restantes(), 0);
        // Each call uses up one answer. For "No" then "autre" that makes 1 + 2 = 3 calls: the
        // dialog, the question, and the dialog again; with no further answers only the first
        // dialog is counted.
        QCOMPARE(scenario.appels.size(), 1 + reponses.size());
        if (question) {
            QCOMPARE(scenario.appels.at(1).genre, Dialogues::Scenario::Genre::Question);
            // The question must name the completed file, "portrait.tvsq" for a typed "portrait",
            // since that is the one that would be replaced.
            QCOMPARE(scenario.appels.at(1).texte,
                QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
                    .arg(QDir::toNativeSeparators(
                        maison + Dialogues::avec_suffixe(tape, QStringLiteral(".tvsq")))));
        }
        // Refused: the dialog opens again on the name it would have replaced.
        if (reponses.value(0) == QLatin1String("No")) {
            // Call 0 is the first dialog and call 1 the question, so the reopened dialog is call
            // 2. Both rows that refuse typed "portrait", hence the fixed name below.
            QCOMPARE(scenario.appels.at(2).genre, Dialogues::Scenario::Genre::Enregistrer);
            QCOMPARE(scenario.appels.at(2).depart, maison + QStringLiteral("portrait.tvsq"));
        }
        // The seam writes nothing itself.
        QCOMPARE(contenu_octets(maison + QStringLiteral("portrait.tvsq")), QByteArray("ancien"));
    }

    // The real dialog knows the suffix and asks before it replaces a file.
    void dialogue_d_enregistrement_reel()
    {
        const QString maison = env->maison() + QLatin1Char('/');
        QVERIFY(ecrire_fichier(maison + QStringLiteral("portrait.tvsq"), "ancien"));
        // The dialog is built but not run, so its settings can be read without anyone answering
        // it.
        const std::unique_ptr<QFileDialog> dialogue = Dialogues::dialogue_enregistrement(nullptr,
            QStringLiteral("Enregistrer"), maison + QStringLiteral("proposé.pdf"),
            QStringLiteral("Fiche prof (.pdf) (*.pdf)"), QStringLiteral(".pdf"));
        // The suffix is passed with its dot, but defaultSuffix() gives it without.
        QCOMPARE(dialogue->defaultSuffix(), QStringLiteral("pdf"));
        QCOMPARE(dialogue->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialogue->fileMode(), QFileDialog::AnyFile);
        QVERIFY(!dialogue->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialogue->windowTitle(), QStringLiteral("Enregistrer"));
        QCOMPARE(dialogue->nameFilters(), QStringList { QStringLiteral("Fiche prof (.pdf) (*.pdf)") });
        // `maison` ends with a slash; absolutePath() on both sides removes that difference before
        // comparing.
        QCOMPARE(QDir(dialogue->directory()).absolutePath(), QDir(maison).absolutePath());

        // Typed without its suffix, the name Qt asks about is the file really written.
        const std::unique_ptr<QFileDialog> tvsq
            = Dialogues::dialogue_enregistrement(nullptr, QStringLiteral("Enregistrer"), maison,
                QStringLiteral("Fichier (*.tvsq)"), QStringLiteral(".tvsq"));
        // With Qt's own dialog the overwrite question is a QMessageBox, which repondre_a_la_boite
        // can find and press; a native one would be out of its reach.
        tvsq->setOption(QFileDialog::DontUseNativeDialog);
        tvsq->show();
        tvsq->selectFile(QStringLiteral("portrait"));
        QString texte;
        QStringList boutons;
        // Set up before accept(), which does not return until the box is answered. "&No" is Qt's
        // untranslated button text with its shortcut mark, and it must match exactly.
        repondre_a_la_boite(&texte, &boutons, QStringLiteral("&No"));
        // Closes whatever modal window is still up after five seconds, so that a box without the
        // expected button does not block the test run.
        QTimer::singleShot(5000, [] {
            if (auto *boite = QApplication::activeModalWidget())
                boite->close();
        });
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // cast still runs QFileDialog's version, the one that asks before replacing.
        static_cast<QDialog *>(tvsq.get())->accept();
        QVERIFY2(texte.contains(QStringLiteral("portrait.tvsq")), qPrintable(texte));
        // Refused: the dialog stays open.
        QVERIFY(tvsq->isVisible());
        QCOMPARE(tvsq->result(), 0);
    }

    void question_des_modifications_non_enregistrees()
    {
        const QString titre = QStringLiteral("Séquence");
        // Scripted: the three buttons named, and without an answer nothing is dropped.
        {
            // The inner block ends the scenario's life before the real boxes are opened below;
            // were it still alive, it would answer in their place.
            Dialogues::Scenario scenario;
            scenario.repondre(QMessageBox::Discard);
            QCOMPARE(Dialogues::modifications_non_enregistrees(nullptr, titre, QStringLiteral("?")),
                QMessageBox::Discard);
            // The queue is now empty, and the fallback must be Cancel: Discard would lose the
            // changes and Save would write without having been told to.
            QCOMPARE(Dialogues::modifications_non_enregistrees(nullptr, titre, QStringLiteral("?")),
                QMessageBox::Cancel);
            QCOMPARE(scenario.appels.at(0).genre, Dialogues::Scenario::Genre::Modifications);
            QCOMPARE(scenario.appels.at(0).boutons,
                (QStringList { QStringLiteral("Enregistrer"), QStringLiteral("Ne pas enregistrer"),
                    QStringLiteral("Annuler") }));
        }
        // The real box shows those texts, whatever Qt's translation, and says which was pressed.
        const QList<QPair<QString, QMessageBox::StandardButton>> clics
            = { { QStringLiteral("Enregistrer"), QMessageBox::Save },
                  { QStringLiteral("Ne pas enregistrer"), QMessageBox::Discard },
                  { QStringLiteral("Annuler"), QMessageBox::Cancel } };
        // Each text is pressed in turn, and the value returned must be that of the button pressed,
        // which ties every label to its meaning.
        for (const auto &[clic, attendu] : clics) {
            QString texte;
            QStringList boutons;
            repondre_a_la_boite(&texte, &boutons, clic);
            QCOMPARE(Dialogues::modifications_non_enregistrees(nullptr, titre, QStringLiteral("Modifiée.")),
                attendu);
            QCOMPARE(texte, QStringLiteral("Modifiée."));
            // The order of the buttons in a box depends on the platform's style, so the texts are
            // sorted before being compared.
            boutons.sort();
            QCOMPARE(boutons,
                (QStringList { QStringLiteral("Annuler"), QStringLiteral("Enregistrer"),
                    QStringLiteral("Ne pas enregistrer") }));
        }
    }

    // One answer is queued for five calls. Past it, a question gets No, a warning gets Ok, and the
    // file and folder dialogs give an empty path, as if cancelled.
    void scenario_epuise_annule_et_repond_par_defaut()
    {
        Dialogues::Scenario scenario;
        scenario.repondre(QMessageBox::Yes);
        QCOMPARE(Dialogues::question(nullptr, QStringLiteral("Message"), QStringLiteral("Sûr ?")),
            QMessageBox::Yes);
        QCOMPARE(Dialogues::question(nullptr, QStringLiteral("Message"), QStringLiteral("Sûr ?")),
            QMessageBox::No);
        QCOMPARE(Dialogues::avertissement(nullptr, QStringLiteral("Message"), QStringLiteral("Attention")),
            QMessageBox::Ok);
        QCOMPARE(
            Dialogues::fichier_a_ouvrir(nullptr, QStringLiteral("Ouvrir"), QString(), QString()), QString());
        QCOMPARE(Dialogues::repertoire_existant(nullptr, QStringLiteral("Dossier"), QString()), QString());
        // Calls that found no answer in the queue are recorded as well.
        QCOMPARE(scenario.appels.size(), 5);
        QCOMPARE(scenario.appels.at(2).texte, QStringLiteral("Attention"));
        QCOMPARE(scenario.appels.at(2).genre, Dialogues::Scenario::Genre::Avertissement);
    }

    // --- Console tab ---

    void console_vide_avant_le_bouton_puis_le_journal()
    {
        QVERIFY(env->creer_rep_tavo());
        TAVO_Print(QStringLiteral("Démarrage"));
        TAVO_Print(QStringLiteral(" "));
        Console_Terminal console;
        auto *vue = console.findChild<QTextEdit *>(QStringLiteral("console_vue"));
        QVERIFY(vue->isReadOnly());
        QCOMPARE(vue->toPlainText(), QString());
        // As tall as the window gives, a few lines at least.
        QCOMPARE(vue->minimumHeight(), 120);
        // QWIDGETSIZE_MAX is Qt's value for a widget with no maximum set.
        QCOMPARE(vue->maximumHeight(), QWIDGETSIZE_MAX);
        // family() gives the name asked for, not the font actually found, so this holds even where
        // that font is not installed.
        QCOMPARE(vue->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(vue->font().pointSize(), 9);
        QCOMPARE(vue->palette().color(QPalette::Active, QPalette::Base), QColor(100, 100, 100));
        QCOMPARE(vue->palette().color(QPalette::Active, QPalette::Text), QColor(255, 255, 255));

        // Each message ends with a line break, and the message made of one space keeps its own
        // line: "Démarrage", then " ".
        QCOMPARE(sortie_console(console), QStringLiteral("Démarrage\n \n"));
        // Same text again without new messages; new lines at the end afterwards.
        QCOMPARE(sortie_console(console), QStringLiteral("Démarrage\n \n"));
        TAVO_Print(QStringLiteral("deux\nlignes"));
        // A line break inside a message is kept, so one message adds two lines, and what was
        // already shown does not appear twice.
        QCOMPARE(sortie_console(console), QStringLiteral("Démarrage\n \ndeux\nlignes\n"));
    }

    // A log longer than the view opens at its end, where the newest lines are.
    void console_ouverte_sur_les_dernieres_lignes()
    {
        QVERIFY(env->creer_rep_tavo());
        for (int i = 1; i <= 200; ++i)
            TAVO_Print(QStringLiteral("ligne %1").arg(i));
        Console_Terminal console;
        console.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console));
        auto *vue = console.findChild<QTextEdit *>(QStringLiteral("console_vue"));
        // The second round starts from the top and adds no message, so the view must move to the
        // end even when its text has not changed.
        for (int fois = 0; fois < 2; ++fois) {
            sortie_console(console);
            QScrollBar *barre = vue->verticalScrollBar();
            // Without this the next check would prove nothing: in a view that needs no scrolling,
            // value and maximum are both 0.
            QVERIFY(barre->maximum() > 0);
            // Retried while events are processed, because the scroll bar's range may still change
            // after the click while the text is laid out.
            QTRY_COMPARE(barre->value(), barre->maximum());
            QVERIFY(vue->viewport()->rect().contains(vue->cursorRect()));
            // Scrolled back up, a new press goes to the end again.
            barre->setValue(0);
        }
    }

    void console_montre_le_texte_tel_quel()
    {
        QVERIFY(env->creer_rep_tavo());
        // Read as HTML, the tags would disappear from the plain text; the second message shows
        // that the unclosed tags do not affect what follows either.
        TAVO_Print(QStringLiteral("<b>Titre : taille < 30 cm & <i>"));
        TAVO_Print(QStringLiteral("suite"));
        Console_Terminal console;
        QCOMPARE(sortie_console(console), QStringLiteral("<b>Titre : taille < 30 cm & <i>\nsuite\n"));
    }

    void console_sans_journal()
    {
        // The folder exists but nothing has been printed, so there is no log to read: the view
        // must say so and name the folder.
        QVERIFY(env->creer_rep_tavo());
        Console_Terminal console;
        const QString texte = sortie_console(console);
        QVERIFY2(texte.contains(QStringLiteral("introuvable")), qPrintable(texte));
        QVERIFY(texte.contains(env->rep_tavo()));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAffichage)
#include "tst_affichage.moc"
