// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The sequence files the teacher opened or saved last, newest first, kept in the settings file
// "data_sequences_recentes_tavo_" (Reglages), one absolute path a line.
namespace Sequences_Recentes {

// How many are kept.
constexpr int nombre_maximum = 10;

// The paths kept, newest first: at most `nombre_maximum`, each once.
QStringList lire();
// `chemin` (made absolute) becomes the newest; the oldest goes beyond `nombre_maximum`. A path
// holding a line break is not kept. Returns the list as it now is.
QStringList ajouter(const QString &chemin);
// `chemin` leaves the list. Returns the list as it now is.
QStringList retirer(const QString &chemin);

} // namespace Sequences_Recentes
