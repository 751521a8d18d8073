#pragma once

// What the editor's test programs share: finding the editor's widgets by name, reading the log.

#include "affichage_tavo/dialogues.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"

#include "aide_cas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTextEdit>

#include <memory>

// The widget of that kind and name among the editor's children; fails the test when missing.
template<typename T>
T *widget(const QWidget &parent, const QString &nom)
{
    return enfant<T>(parent, nom);
}

// How many rows the row list named `liste` (pages 3 to 7) shows.
inline int nombre_de_rangees(const QWidget &parent, const QString &liste)
{
    return widget<QListWidget>(parent, liste)->count();
}

// The fields of kind T of row `rangee` (from 0) of the row list named `liste`, left to right as
// the row shows them.
template<typename T>
QList<T *> champs_de_rangee(const QWidget &parent, const QString &liste, int rangee)
{
    auto *l = widget<QListWidget>(parent, liste);
    QList<T *> champs;
    QListWidgetItem *item = l->item(rangee);
    QWidget *ligne = item ? l->itemWidget(item) : nullptr;
    if (!ligne || !ligne->layout())
        qFatal("%s : pas de rangée %d", qPrintable(liste), rangee);
    for (int i = 0; i < ligne->layout()->count(); ++i) {
        if (T *champ = qobject_cast<T *>(ligne->layout()->itemAt(i)->widget()))
            champs << champ;
    }
    return champs;
}

// Field `n` (from 0) among the fields of kind T of that row.
template<typename T>
T *champ_de_rangee(const QWidget &parent, const QString &liste, int rangee, int n = 0)
{
    const QList<T *> champs = champs_de_rangee<T>(parent, liste, rangee);
    if (n >= champs.size())
        qFatal("%s : rangée %d sans champ %d", qPrintable(liste), rangee, n);
    return champs.at(n);
}

// A click on a button of the editor, by name: on its middle, or for a radio button or a check
// box on its indicator.
inline void cliquer(const QWidget &parent, const QString &nom)
{
    QAbstractButton *bouton = widget<QAbstractButton>(parent, nom);
    const bool case_a_cocher = bouton->inherits("QRadioButton") || bouton->inherits("QCheckBox");
    const QPoint point = case_a_cocher ? QPoint(6, bouton->height() / 2) : bouton->rect().center();
    QTest::mouseClick(bouton, Qt::LeftButton, Qt::NoModifier, point);
}

// Clicks a button that asks for a file, the dialog answering `chemin`; returns how many dialogs
// were asked (1 for a button that asks once).
inline int cliquer_en_choisissant(QAbstractButton *bouton, const QString &chemin)
{
    Dialogues::Scenario scenario;
    scenario.repondre(chemin);
    QTest::mouseClick(bouton, Qt::LeftButton);
    return int(scenario.appels.size());
}

// Waits until the pictures chosen on page 6 have been read: they are read on worker threads,
// under the busy cursor, and a row shows its picture once its working copy is made.
inline bool attendre_images(const TAVO_Sequence_Prof &, int delai_ms = 60000)
{
    return QTest::qWaitFor([] { return !QGuiApplication::overrideCursor(); }, delai_ms);
}

// Before a load into an editor that holds unsaved changes, the question that comes first is
// answered "Ne pas enregistrer". Returns how many dialogs that adds (0 or 1).
inline int abandonner_les_modifications(const TAVO_Sequence_Prof &editeur, Dialogues::Scenario &scenario)
{
    if (!editeur.modifie())
        return 0;
    scenario.repondre(QMessageBox::Discard);
    return 1;
}

// Whether the editor holds a loaded sequence: page 10's console then shows the load summary.
inline bool sequence_chargee(const QWidget &editeur)
{
    return widget<QTextEdit>(editeur, QStringLiteral("console_sequence_prof"))
        ->toPlainText()
        .contains(QStringLiteral("Détails sur la séquence chargée"));
}

// The console summary of a load of `enregistrement` from `chemin`, as page 10 shows it: the
// common-core and points columns when the first evaluation row carries them.
inline QString resume_de_chargement(const QVariantList &enregistrement, const QString &chemin)
{
    const QVariantList criteres = enregistrement.value(Enregistrement::liste_evaluation).toList();
    const auto option = [&criteres](int element) {
        const QVariant valeur = criteres.isEmpty() ? QVariant() : criteres.first().toList().value(element);
        return valeur.isValid() && !Enregistrement::est_zero(valeur);
    };
    const TAVO_Sequence_Prof::Resume resume
        = TAVO_Sequence_Prof::resume_sequence(
            Codec_Sequence::lire_tolerant(enregistrement), false, option(2), option(3), chemin);
    return resume.details + QLatin1Char('\n') + resume.chemin;
}

// Types `texte` into a field, one key at a time ("\n" as the Return key); unlike
// QTest::keyClicks, any character can be typed.
inline void taper(QWidget *champ, const QString &texte)
{
    for (const QChar c : texte) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(champ, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The lines of the message log.
inline QStringList lignes_journal(const QString &chemin)
{
    return contenu_texte(chemin).split(QLatin1Char('\n'));
}

// Whether entry i of a combo box can be chosen.
inline bool entree_active(QComboBox *combo, int i)
{
    auto *modele = qobject_cast<QStandardItemModel *>(combo->model());
    return modele && modele->item(i) && modele->item(i)->isEnabled();
}

// Checks the tool row of a row-editor page: the buttons named `noms` (add, remove, up, down)
// at columns 0 to 3 of `grille`, the two texts given, "▲" and "▼" with their tooltips and a
// maximum width of 50.
inline void verifier_outils(const QWidget &parent, const QGridLayout *grille, const QStringList &noms,
    const QString &texte_ajout, const QString &texte_suppression)
{
    const QString textes[]
        = { texte_ajout, texte_suppression, QStringLiteral("\u25B2"), QStringLiteral("\u25BC") };
    const QString bulles[] = { texte_ajout + QStringLiteral(" (Ctrl+Maj+N)"), QString(),
        QStringLiteral("Déplacer vers le haut la ligne"), QStringLiteral("Déplacer vers le bas la ligne") };
    for (int i = 0; i < 4; ++i) {
        auto *bouton = widget<QPushButton>(parent, noms.at(i));
        QCOMPARE(sans_lettre(bouton->text()), textes[i]);
        QCOMPARE(bouton->toolTip(), bulles[i]);
        QCOMPARE(grille->itemAtPosition(0, i)->widget(), bouton);
        if (i >= 2)
            QCOMPARE(bouton->maximumWidth(), 50);
    }
}

// A test program whose cases drive one editor, shown on screen (its widgets can then be
// clicked), made anew by each case that needs it.
class Test_Editeur : public Test_Environnement
{
    Q_OBJECT

public:
    Test_Editeur()
        : Test_Environnement(true)
    { }

protected:
    std::unique_ptr<TAVO_Sequence_Prof> editeur;

    // A new editor on screen, on page `page` (1 to 10).
    void ouvrir(int page = 1)
    {
        editeur = std::make_unique<TAVO_Sequence_Prof>();
        editeur->show();
        QVERIFY(QTest::qWaitForWindowExposed(editeur.get()));
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(page - 1);
    }

private slots:
    // Replaces the base's cleanup: the editor goes before the case's environment.
    void cleanup()
    {
        editeur.reset();
        env.reset();
    }
};
