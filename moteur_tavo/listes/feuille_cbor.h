// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/listes/liste_eleves.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The cells of a sheet as `tavorel-liste` hands them back on its standard output: one CBOR value
// (RFC 8949), definite lengths only:
//
//   [ 1, colonnes, erreur, [ ligne, ... ] ]
//
// 1 the version of this form; `colonnes` an unsigned integer; `erreur` a text string (empty when
// the file was read); each `ligne` an array of cells, each cell null (empty), a text string
// (text), a double-precision float (number), or an array holding one text string (a date, a
// boolean or an error cell, as written out).
namespace Feuille_Cbor {

// A sheet holding more than this many rows and cells together is refused (a sheet read counts
// at most `cellules_maximales` cells and as many rows: every row of a CSV file may be blank).
inline constexpr qint64 elements_maximaux = 2 * Liste_eleves::cellules_maximales + 2;

QByteArray ecrire(const Liste_eleves::Feuille &feuille);

// The sheet in `octets`; nothing, with why in `*raison` (for the log, in French), for anything
// but the form above: another kind anywhere, an indefinite length, a length beyond what is left
// of the bytes or of `elements_maximaux`, invalid UTF-8, a column count out of range, bytes
// after the value.
std::optional<Liste_eleves::Feuille> lire(const QByteArray &octets, QString *raison);

} // namespace Feuille_Cbor
