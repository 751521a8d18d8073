#pragma once

// What the editor's benchmarks share: an editor whose page 6 holds references made of real
// 700 x 525 JPEG pictures.

#include "aide_tests.h"

#include "moteur_tavo/editeur/exec_seq_prof_gui.h"

#include <QApplication>
#include <QComboBox>

// Loads `nombre` saved references (Base64 of 700 x 525 JPEG pictures, quality 98) into page 6
// of a shown editor, then rebuilds the page: its final list carries every picture in Base64.
inline void charger_references(TAVO_Sequence_Prof &editeur, int nombre)
{
    QVariantList references;
    for (int i = 0; i < nombre; ++i)
        references << QVariant(QVariantList { jpeg_de_test(700, 525, quint32(i + 1), 98).toBase64(),
            QStringLiteral("Commentaire %1").arg(i + 1), qint64(i),
            QStringLiteral("oeuvre_%1.jpg").arg(i + 1) });
    editeur.show();
    editeur.findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(5);
    editeur.chargement_gestion_ref_artistique(references);
    QApplication::processEvents();
    editeur.changements_phase_6();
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
