// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/outils_configuration.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/tempo_lecture.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QWidget>

namespace Outils_Configuration {

void placer_dans_groupe(QWidget *page, QGridLayout *grille)
{
    auto *groupe = new QGroupBox(page);
    // setLayout() hands the grid to the group box, which owns it from then on.
    groupe->setLayout(grille);
    auto *disposition = new QVBoxLayout(page);
    disposition->addWidget(groupe);
}

// The directory listing decides only whether to read and which name is logged, the last match; the
// content comes from Reglages::lire(). `lu` must not be null, and it is written only when an entry
// exists, so the caller has to initialise it.
std::optional<QString> lire_reglage_present(const QString &premier_nom, bool *lu)
{
    const QStringList entrees
        = entrees_contenant(Chemin_Rep_Tempo().chemin_tempo(), Reglages::second_nom(premier_nom));
    if (entrees.isEmpty())
        return std::nullopt;
    TAVO_Print(QStringLiteral("DATA du fichier %1 : ").arg(entrees.last()));
    const std::optional<QStringList> lignes = Reglages::lire(premier_nom);
    *lu = lignes.has_value();
    return lignes ? Tempo_lecture::valeur(*lignes, 1) : QString();
}

void journaliser(const QString &message, const QString &valeur)
{
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(message);
    TAVO_Print(valeur);
    TAVO_Print(QStringLiteral(" "));
}

} // namespace Outils_Configuration
