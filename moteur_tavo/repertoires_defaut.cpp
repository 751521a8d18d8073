/*
 * Picks the directory in which a file dialog opens: the one the user has configured or, failing
 * that, the home directory with a printed notice. `choisir_sequence` asks `repertoire_de_depart`,
 * which asks `repertoire_configure`, then hands the result to the dialog. Nothing is kept between
 * calls, so each one looks at the configuration again.
 */
#include "moteur_tavo/repertoires_defaut.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/tavo_print.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tempo_lecture.h"

#include <QDir>

namespace Repertoires_Defaut {

const QString filtre_sequence = QStringLiteral("Fichier préparation prof (.tvsq) (*.tvsq)");

std::optional<QString> repertoire_configure(
    const QString &rep_tavo, const QString &chem_tempo_1, const QString &chem_tempo_2)
{
    // With no entry under the first setting name, the search ends before a `Tempo_lecture` is
    // built.
    if (entrees_contenant(rep_tavo, chem_tempo_1).isEmpty())
        return std::nullopt;
    const QString premiere
        = Tempo_lecture(rep_tavo, repertoire_de_travail(), chem_tempo_1, chem_tempo_2).valeur(1);
    // An empty value counts as not configured, so the caller falls back on the home directory
    // instead of receiving an empty path.
    if (premiere.isEmpty())
        return std::nullopt;
    return premiere;
}

QString repertoire_de_depart(
    const QString &rep_tavo, const QString &nom_reglage, const QString &operation, bool blanc_apres)
{
    if (const auto repertoire
        = repertoire_configure(rep_tavo, nom_reglage, Reglages::second_nom(nom_reglage)))
        return *repertoire;
    const QString depart = QDir::homePath();
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("Le répertoire par défaut de %1 n'a pas été modifié par l'utilisateur\n"
                              "dans la configuration ; le chemin %2 est utilisé à la place.")
                   .arg(operation, depart));
    // `choisir_sequence` passes false and gets no blank line after the notice.
    if (blanc_apres)
        TAVO_Print(QStringLiteral(" "));
    return depart;
}

QString choisir_sequence(QWidget *parent, const QString &rep_tavo, const QString &operation)
{
    const QString depart
        = repertoire_de_depart(rep_tavo, Reglages::chem_charg_rep_seq_prof, operation, false);
    return Dialogues::fichier_a_ouvrir(
        parent, QStringLiteral("Ouvrir un fichier de préparation prof"), depart, filtre_sequence);
}

void avertir_sequence_illisible(QWidget *parent, const QString &chemin)
{
    Dialogues::avertissement(parent, QStringLiteral("Message"),
        QStringLiteral("Le fichier %1 ne peut pas être lu comme une séquence du professeur !").arg(chemin));
}

} // namespace Repertoires_Defaut
