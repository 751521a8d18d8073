#pragma once

// What the evaluation sheet tests share: a sequence file with evaluation rows, a class list, and
// the tab's buttons pressed through the dialog seam.

#include "aide_cas.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"

#include <QComboBox>
#include <QPushButton>

// Three evaluation rows with the points 4, 6 and 10; the second without a common-core item.
inline QVariantList lignes_evaluation_de_test()
{
    return {
        QVariantList { "[E1] Expérimenter, produire, créer"_t, "Je sais choisir mes outils"_t,
            QStringLiteral("D1-4-1"), QStringLiteral("4") },
        QVariantList { "[P2] Mettre en œuvre un projet"_t, "J'ai mené mon projet à son terme"_t, qint64(0),
            QStringLiteral("6") },
        QVariantList { "[R1] Se repérer dans les domaines liés aux arts plastiques"_t,
            "Je reconnais une œuvre"_t, QStringLiteral("D5-2-3"), QStringLiteral("10") },
    };
}

// A sequence file "Le portrait" (or `titre`), number 3, with these evaluation rows, written as
// `fichier`.
inline QString ecrire_sequence_de_test(
    const QString &fichier, const QVariantList &lignes, const QString &titre = QStringLiteral("Le portrait"))
{
    QVariantList enregistrement = Enregistrement::vide();
    enregistrement[Enregistrement::classe] = QStringLiteral("5");
    enregistrement[Enregistrement::sequence] = QStringLiteral("3");
    enregistrement[Enregistrement::progression] = titre;
    enregistrement[Enregistrement::incitation] = QStringLiteral("Qui suis-je ?");
    enregistrement[Enregistrement::liste_evaluation] = lignes;
    Config_Seq_Prof().ecritureConfig(enregistrement, fichier);
    return fichier;
}

// Opens the list and the sequence through the tab's buttons.
inline void ouvrir_liste_et_sequence(FeuilleEvaluation &onglet, const QString &liste, const QString &sequence)
{
    Dialogues::Scenario scenario;
    scenario.repondre(liste);
    scenario.repondre(sequence);
    onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_liste_eleves"))->click();
    onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_seq_prof"))->click();
}

// The classes of the list read, as "Choix d'une classe" offers them.
inline QStringList classes_de(const FeuilleEvaluation &onglet)
{
    const auto *combo = enfant<QComboBox>(onglet, QStringLiteral("combo_choix_classe"));
    QStringList classes;
    for (int i = 0; i < combo->count(); ++i)
        classes << combo->itemText(i);
    return classes;
}
