// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QGridLayout;
class QWidget;

// What the pages of the "Configuration" dialog share: their frame, the settings they read and
// the log lines their choices write.
namespace Outils_Configuration {

// A page made of one group box holding the grid `grille`.
void placer_dans_groupe(QWidget *page, QGridLayout *grille);

// When the user data directory holds an entry whose name contains the second name of
// `premier_nom`, logs "DATA du fichier {} : " with that entry's name and returns value 1 of
// the settings file, or "" plus `lu` false when the read fails. Nothing without such an entry.
std::optional<QString> lire_reglage_present(const QString &premier_nom, bool *lu);

// Logs an action framed by lines of one blank: " ", `message`, `valeur`, " ".
void journaliser(const QString &message, const QString &valeur);

} // namespace Outils_Configuration
