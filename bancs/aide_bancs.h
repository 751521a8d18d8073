#pragma once

// What the editor's benchmarks share: an editor whose page 6 holds references made of real
// 700 x 525 JPEG pictures, loaded from a sequence file.

#include "aide_tests.h"

#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLayout>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <cstdlib>

// The comment field of the reference shown at `rangee` on page 6.
inline QTextEdit *commentaire_reference(TAVO_Sequence_Prof &editeur, int rangee)
{
    auto *liste = editeur.findChild<QListWidget *>(QStringLiteral("listwidget_refs_artistiques"));
    QWidget *ligne = liste->itemWidget(liste->item(rangee));
    return qobject_cast<QTextEdit *>(ligne->layout()->itemAt(1)->widget());
}

// Opens a sequence file whose page 6 holds `nombre` saved references (Base64 of 700 x 525 JPEG
// pictures, quality 98) in a shown editor, as a teacher opens one, then rebuilds the page with a
// keystroke and its undoing: its final list carries every picture in Base64.
inline void charger_references(TAVO_Sequence_Prof &editeur, int nombre)
{
    QVariantList references;
    for (int i = 0; i < nombre; ++i)
        references << QVariant(QVariantList { jpeg_de_test(700, 525, quint32(i + 1), 98).toBase64(),
            QStringLiteral("Commentaire %1").arg(i + 1), qint64(i),
            QStringLiteral("oeuvre_%1.jpg").arg(i + 1) });
    QVariantList e = Enregistrement::vide();
    e[Enregistrement::liste_ref_artistiques] = references;
    const QString fichier = QDir::homePath() + QStringLiteral("/references.tvsq");
    editeur.show();
    if (!Config_Seq_Prof().ecritureConfig(e, fichier) || !editeur.ouvrir_en_mode_edition(fichier)) {
        std::fprintf(stderr, "the references could not be loaded\n");
        std::exit(1);
    }
    editeur.findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(5);
    QApplication::processEvents();
    if (nombre == 0)
        return;
    QTextEdit *commentaire = commentaire_reference(editeur, 0);
    commentaire->moveCursor(QTextCursor::End);
    QTest::sendKeyEvent(QTest::Click, commentaire, Qt::Key_unknown, QStringLiteral("a"), Qt::NoModifier);
    QTest::keyClick(commentaire, Qt::Key_Backspace);
}

// What both editor benchmarks run in: a home of their own with its Tavorel folder, and an editor
// whose page 6 holds `nombre` references.
struct Banc_Editeur
{
    struct Maison : Environnement_Test
    {
        Maison() { creer_rep_tavo(); }
    };

    explicit Banc_Editeur(int nombre) { charger_references(editeur, nombre); }

    Maison environnement; // first: the editor starts in that home
    TAVO_Sequence_Prof editeur;
};
