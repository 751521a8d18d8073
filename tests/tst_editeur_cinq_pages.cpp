// The five row pages of the editor together (3 to 7), from an empty editor: rows made through
// the widgets, real pictures chosen through the image dialog, a save, a load into a new editor,
// and saves again from the loaded editor, untouched and after each page was touched.

#include "aide_lignes_3_5.h"
#include "aide_references.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"

#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

using Enregistrement::identiques;

namespace {

// Slots 13 to 17 of a saved record hold the row lists of pages 3 to 7 in page order, so page p
// sits at p + 10: the references of page 6 are at 16. Both bounds are inclusive.
constexpr int premiere_case = 13;
constexpr int derniere_case = 17;

// The rows a page shows, top to bottom, read from its list widget: each row's fields as text,
// joined by " | ".
QStringList rangs_affiches(QListWidget *liste)
{
    // Reads the widgets and not the record, so two editors can be compared by what they display. A
    // child of a type not tested below adds nothing to the text.
    QStringList rangs;
    for (int i = 0; i < liste->count(); ++i) {
        QWidget *rangee = liste->itemWidget(liste->item(i));
        QStringList champs;
        // Direct children only: a spin box or a combo has inner widgets of its own, which a
        // recursive search would list as extra fields.
        const QList<QWidget *> enfants
            = rangee->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *champ : enfants) {
            if (auto *combo = qobject_cast<QComboBox *>(champ))
                champs << combo->currentText();
            else if (auto *texte = qobject_cast<QTextEdit *>(champ))
                champs << texte->toPlainText();
            else if (auto *spin = qobject_cast<QSpinBox *>(champ))
                champs << QString::number(spin->value());
            else if (auto *bouton = qobject_cast<QPushButton *>(champ))
                champs << bouton->text();
        }
        rangs << champs.join(QStringLiteral(" | "));
    }
    return rangs;
}

} // namespace

class TestEditeurCinqPages : public Test_Environnement
{
    Q_OBJECT

public:
    TestEditeurCinqPages()
        : Test_Environnement(true)
    { }

private:
    // Usable while env is set; cleanup() resets it.
    QString dans_maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

    // The caller owns the editor. qFatal stands in for QVERIFY because that macro returns without
    // a value, which a function with a result cannot do.
    static std::unique_ptr<TAVO_Sequence_Prof> nouvel_editeur()
    {
        auto editeur = std::make_unique<TAVO_Sequence_Prof>();
        editeur->show();
        if (!QTest::qWaitForWindowExposed(editeur.get()))
            qFatal("fenêtre non exposée");
        return editeur;
    }

    // Saves through the save slot with the dialog answering `chemin`; the record written.
    static QVariantList enregistrer(TAVO_Sequence_Prof &editeur, const QString &chemin)
    {
        // The scenario has to exist before the slot runs, since it gives the dialog its answer.
        // One dialog is expected; a second one, such as a warning, stops the run. The record is
        // read back from disk, so the tests compare what was really written.
        Dialogues::Scenario scenario;
        scenario.repondre(chemin);
        editeur.enregistrer_donnees();
        if (scenario.appels.size() != 1)
            qFatal("enregistrement: %d boîtes", int(scenario.appels.size()));
        return Config_Seq_Prof().lectureConfig(chemin).toList();
    }

    static QList<QListWidget *> listes(const TAVO_Sequence_Prof &editeur)
    {
        // Index i stands for page i + 3 and for slot 13 + i. The arrays attendus and montres
        // follow the same order, so a change here must be made there too.
        return { liste_de(editeur, 3), liste_de(editeur, 4), liste_de(editeur, 5),
            widget<QListWidget>(editeur, nom_liste_references),
            widget<QListWidget>(editeur, nom_liste_evaluation) };
    }

    static void comparer_cases(const QVariantList &obtenu, const QVariantList &attendu)
    {
        // Sizes come first so that a shorter record ends the helper before at(i) is called. Slots
        // outside 13 to 17 are not compared. A failure returns from this helper alone, but the
        // test is still marked as failed.
        QCOMPARE(obtenu.size(), attendu.size());
        for (int i = premiere_case; i <= derniere_case; ++i)
            QVERIFY2(identiques(obtenu.at(i), attendu.at(i)),
                qPrintable(
                    QStringLiteral("case %1 : %2").arg(i).arg(Enregistrement::en_texte(obtenu.at(i)))));
    }

private slots:
    // Runs after a test slot even when it failed. The editors are locals of the test, so they are
    // gone before the environment is dropped.
    void cleanup() { env.reset(); }

    void enregistrer_charger_les_cinq_pages()
    {
        const QString grande = dans_maison(QStringLiteral("grande.jpg"));
        const QString haute = dans_maison(QStringLiteral("haute.jpg"));
        const QString petite = dans_maison(QStringLiteral("petite.png"));
        // The sources cover three cases: wider than 700 pixels, taller than 700 but narrow, and a
        // small PNG.
        QVERIFY(ecrire_fichier(grande, jpeg_de_test(1400, 700, 11)));
        QVERIFY(ecrire_fichier(haute, jpeg_de_test(500, 1000, 12)));
        QImage png(320, 200, QImage::Format_ARGB32);
        // Alpha 128 makes the PNG half transparent. JPEG has no alpha channel, so this picture
        // cannot be stored as it is.
        png.fill(QColor(20, 120, 200, 128));
        QVERIFY(png.save(petite, "PNG"));

        std::unique_ptr<TAVO_Sequence_Prof> editeur = nouvel_editeur();
        // The class level comes first because page 7 fills its competence combos from it.
        widget<QRadioButton>(*editeur, QStringLiteral("caseClasse5"))->click();

        // Page 3: three teaching questions.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(2);
        for (int i = 0; i < 3; ++i) {
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_quest_ens"));
            const Rangee_Quest_Ens l = rangee_3(*editeur, -1);
            // Row i gets entries i and i + 1, so row 0 has 0 and 1 and row 2 has 2 and 3. Rows
            // that differ make a swap or a loss visible.
            l.entree_1->setCurrentIndex(i);
            l.entree_2->setCurrentIndex(i + 1);
        }
        // Page 4: two words.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(3);
        for (int i = 0; i < 2; ++i) {
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_vocabulaire"));
            const Rangee_Mot_Vocab l = rangee_4(*editeur, -1);
            taper(l.mot, QStringLiteral("Mot %1").arg(i + 1));
            // Accents, guillemets and a line break have to survive the save and the load.
            taper(l.definition, QStringLiteral("Définition « %1 »\nsur deux lignes").arg(i + 1));
        }
        // Page 5: two questions, with their places and lines.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(4);
        for (int i = 0; i < 2; ++i) {
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_question"));
            const Rangee_Quest_Eleve l = rangee_5(*editeur, -1);
            taper(l.question, QStringLiteral("Question %1 ?").arg(i + 1));
            // The modulo keeps the index valid even if the combo offers a single place.
            l.lieu->setCurrentIndex(i % l.lieu->count());
            l.nbre_lignes->setValue(3 + i);
        }
        // Page 6: three references, their pictures chosen through the dialog.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(5);
        const QStringList images { grande, petite, haute };
        for (int i = 0; i < images.size(); ++i) {
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
            // A scenario per picture, so the count below covers this click alone: one dialog for
            // one picture.
            Dialogues::Scenario scenario;
            scenario.repondre(images.at(i));
            QTest::mouseClick(bouton_image(*editeur, i), Qt::LeftButton);
            QVERIFY(attendre_images(*editeur));
            QCOMPARE(scenario.appels.size(), 1);
            taper(champ_commentaire(*editeur, i), QStringLiteral("Œuvre %1").arg(i + 1));
        }
        // Page 7: three criteria with common core and points.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(6);
        // Boxes 3 and 4 must be ticked before the first row is added, because rows lock them.
        cliquer(*editeur, QStringLiteral("case_eval_3"));
        cliquer(*editeur, QStringLiteral("case_eval_4"));
        for (int i = 0; i < 3; ++i) {
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_eval"));
            const Ligne_Eval l = derniere_evaluation(*editeur);
            l.competence->setCurrentIndex(2 + i);
            // Rows get entries 1, 8 and 15, and points 2, 5 and 8.
            l.socle->setCurrentIndex(7 * i + 1);
            l.points->setValue(2 + 3 * i);
        }

        const QVariantList enregistre = enregistrer(*editeur, dans_maison(QStringLiteral("premier.tvsq")));
        QCOMPARE(enregistre.size(), 20);
        const int attendus[5] = { 3, 2, 2, 3, 3 };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(enregistre.at(premiere_case + i).toList().size(), attendus[i]);
        // Each picture is stored whole, Base64 of a JPEG at most 700 pixels wide.
        const QSize tailles[3] = { QSize(700, 350), QSize(320, 200), QSize(500, 1000) };
        // 1400 x 700 is halved to 700 x 350. The other two keep their size, since the height of
        // 1000 is not limited. Decoding as "JPEG" also proves that the PNG was converted.
        for (int i = 0; i < 3; ++i) {
            const QVariantList ref = enregistre.at(16).toList().at(i).toList();
            QCOMPARE(ref.size(), 4);
            QImage image;
            QVERIFY(image.loadFromData(QByteArray::fromBase64(ref.at(0).toByteArray()), "JPEG"));
            QCOMPARE(image.size(), tailles[i]);
        }
        // What the first editor shows is the reference for the loaded editor, both before and
        // after its pages are touched.
        QStringList montres[5];
        for (int i = 0; i < 5; ++i)
            montres[i] = rangs_affiches(listes(*editeur).at(i));
        // The page shows the number "2)" before the word that was typed.
        QCOMPARE(montres[1].at(1), QStringLiteral("2) Mot 2 | Définition « 2 »\nsur deux lignes"));
        QVERIFY(montres[3].at(0).endsWith(
            QStringLiteral("image_tempo_0000001.jpg | Œuvre 1 | Ouvrir référence art. 1")));
        // The third row has 2 + 3 * 2 = 8 points.
        QVERIFY(montres[4].at(2).endsWith(QStringLiteral(" | 8")));

        // A new editor loads the file: the same rows on every page.
        std::unique_ptr<TAVO_Sequence_Prof> charge = nouvel_editeur();
        {
            // The block ends this scenario before enregistrer() creates its own.
            Dialogues::Scenario scenario;
            scenario.repondre(dans_maison(QStringLiteral("premier.tvsq")));
            charge->charger_donnees();
            QCOMPARE(scenario.appels.size(), 1);
        }
        for (int i = 0; i < 5; ++i)
            QCOMPARE(rangs_affiches(listes(*charge).at(i)), montres[i]);
        QVERIFY(widget<QCheckBox>(*charge, QStringLiteral("case_eval_3"))->isChecked()
            && widget<QCheckBox>(*charge, QStringLiteral("case_eval_4"))->isChecked());

        // Saved untouched, then after touching each page: the same slots 13 to 17.
        comparer_cases(enregistrer(*charge, dans_maison(QStringLiteral("second.tvsq"))), enregistre);

        // Going to the next entry and back sends two change signals and leaves the value as it
        // was: row 1 goes from 2 to 3 to 2. Setting the current index again would send none, and
        // the page would not be rebuilt.
        const Rangee_Quest_Ens q = rangee_3(*charge, 1);
        const int avant = q.entree_2->currentIndex();
        q.entree_2->setCurrentIndex(avant + 1);
        q.entree_2->setCurrentIndex(avant);
        QTextEdit *mot = rangee_4(*charge, 0).mot;
        // With the caret at the end, Backspace removes the "x" just typed and no saved character.
        mot->moveCursor(QTextCursor::End);
        taper(mot, QStringLiteral("x"));
        QTest::keyClick(mot, Qt::Key_Backspace);
        QSpinBox *lignes = rangee_5(*charge, 1).nbre_lignes;
        // Row 1 goes from 4 to 5 and back. The starting value must be below the maximum, or the
        // first step would be clamped and the second would leave one line less.
        lignes->setValue(lignes->value() + 1);
        lignes->setValue(lignes->value() - 1);
        QTextEdit *commentaire = champ_commentaire(*charge, 2);
        commentaire->moveCursor(QTextCursor::End);
        taper(commentaire, QStringLiteral("x"));
        QTest::keyClick(commentaire, Qt::Key_Backspace);
        QSpinBox *points = rangee_evaluation(*charge, 0).points;
        points->setValue(points->value() + 1);
        points->setValue(points->value() - 1);
        // Every page has been rebuilt: its final list now stands for it.
        QVERIFY(finale_de(*charge, 3) && finale_de(*charge, 4) && finale_de(*charge, 5));
        // The references give their pictures again, no longer the loaded working copies' paths;
        // the criteria give the rows shown.
        for (const QVariant &reference : lignes_references(*charge))
            QVERIFY(Enregistrement::est_octets(reference.toList().at(0)));
        QVERIFY(identiques(lignes_evaluation(*charge), enregistre.at(17)));
        // This save comes from the rebuilt lists and still has to match the record of the first
        // editor.
        comparer_cases(enregistrer(*charge, dans_maison(QStringLiteral("troisieme.tvsq"))), enregistre);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(rangs_affiches(listes(*charge).at(i)), montres[i]);
    }
};

QTEST_MAIN(TestEditeurCinqPages)
#include "tst_editeur_cinq_pages.moc"
