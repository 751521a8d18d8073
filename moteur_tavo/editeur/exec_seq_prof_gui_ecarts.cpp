// SPDX-License-Identifier: GPL-3.0-or-later
// What a load did not keep of a sequence file: the values its pages cannot show as they are,
// named to the teacher once, before a save loses them.

#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/editeur/page_evaluation.h"
#include "moteur_tavo/editeur/page_mots_vocabulaire.h"
#include "moteur_tavo/editeur/page_questions_eleves.h"
#include "moteur_tavo/editeur/page_questions_enseignement.h"
#include "moteur_tavo/editeur/page_references_artistiques.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/ecarts_chargement.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/tavo_print.h"

#include <QDir>

using namespace Enregistrement;

// Compares a loaded record with what the pages give back once filled, and tells the teacher which
// values changed on the way. The readback starts from the plain fields, then overwrites the five
// row lists with what pages 3 to 7 return. That record and the one read from the file go to
// Ecarts_Chargement::ecarts; an empty result ends the matter silently. Otherwise the log receives
// each difference and one warning shows the first of them. The pages must already hold the loaded
// sequence, or the comparison would report their earlier content.
QVariantList TAVO_Sequence_Prof::enregistrement_relu() const
{
    QVariantList e = enregistrement_des_champs();
    e[Case::liste_questions_enseignement] = Codec_Sequence::liste(w_menu_stack_3->lignes_relues());
    e[Case::liste_mots_vocabulaire] = Codec_Sequence::liste(w_menu_stack_4->lignes_relues());
    e[Case::liste_questions_pos_elev] = Codec_Sequence::liste(w_menu_stack_5->lignes_relues());
    // Page 6: the comment of each row, in the place it has in the saved rows.
    QVariantList references;
    // Index 0 stays an invalid QVariant because this readback carries no picture, only the comment
    // at index 1.
    for (const QString &commentaire : w_menu_stack_6->commentaires())
        references << QVariant(QVariantList { QVariant(), commentaire });
    e[Case::liste_ref_artistiques] = references;
    e[Case::liste_evaluation] = Codec_Sequence::liste(w_menu_stack_7->lignes_relues());
    return e;
}

void TAVO_Sequence_Prof::signaler_valeurs_non_gardees(const QVariantList &lu)
{
    const QStringList ecarts = Ecarts_Chargement::ecarts(lu, enregistrement_relu());
    if (ecarts.isEmpty())
        return;
    const QString fichier = QDir::toNativeSeparators(charger_fichier_prepa_prof);
    TAVO_Print(
        QStringLiteral("Valeurs du fichier %1 que l'éditeur ne garde pas telles quelles :").arg(fichier));
    for (const QString &ecart : ecarts)
        TAVO_Print(QStringLiteral("- ") + ecart);
    // Keeps the warning short: 15 differences give 12 lines and "(et 3 autres...)", while exactly
    // 12 give no closing line.
    constexpr int montrees = 12;
    QStringList lignes;
    for (int i = 0; i < ecarts.size() && i < montrees; ++i)
        lignes << QStringLiteral("- ") + ecarts.at(i);
    if (ecarts.size() > montrees)
        lignes << QStringLiteral("(et %1 autres, que le journal nomme)").arg(ecarts.size() - montrees);
    // Both texts go in through one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    Dialogues::avertissement(this, QStringLiteral("Message"),
        QStringLiteral("Le fichier %1 contient des valeurs que l'éditeur ne peut pas reprendre telles "
                       "qu'elles sont. Quand la séquence sera enregistrée :\n%2\n\n"
                       "Le fichier lui-même reste inchangé tant que vous ne l'enregistrez pas.")
            .arg(fichier, lignes.join(QLatin1Char('\n'))));
}
