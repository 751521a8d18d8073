// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QVariantList>

// What the editor's load did not keep of a sequence file. The editor opens records that hold
// values its pages cannot show (a level "7", an entry that is not among the four, a field of
// practice that is not its box's text, a row too short, a number where a text belongs, line
// breaks in a one-line field...): the pages show what they can, and a save then writes that.
// This compares the two records and names, in French, every value of the file that the save
// would lose or change.
//
// What a load changes on purpose raises nothing: the older "Cours d'Arts\nPlastiques" form of
// the main entry, the older shape of the pupils' questions (the question alone), missing values
// given their empty value, numbers of lines and points written differently but equal, line ends
// of other systems in a text of several lines, the blank put after an evaluation row's marker.
// The references' pictures and paths (slot 16) are the picture loader's business: only their
// comments are looked at.
namespace Ecarts_Chargement {

// One French line per value of `lu` (the file's record) that `garde` (the record the pages
// would save) does not hold as it is: "Niveau de classe : « 7 » ne sera pas gardé.",
// "Titre progression : ses retours à la ligne deviendront des espaces.". Values are quoted when
// they are short. Empty when nothing is lost.
QStringList ecarts(const QVariantList &lu, const QVariantList &garde);

// How long a text may be to be quoted in a line of `ecarts`.
inline constexpr int longueur_citee_maximum = 60;

} // namespace Ecarts_Chargement
