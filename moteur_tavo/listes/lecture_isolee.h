// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/listes/liste_eleves.h"

#include <QString>

#include <optional>

// A class list is read apart, in a short-lived process of its own: `tavorel-liste`, installed
// beside the program, runs the readers (FreeXL, QuaZip, the CSV reader) on the file and hands
// the cells back on its standard output (Feuille_Cbor). Whatever a damaged or hostile file does
// to a reader (a crash inside FreeXL, a read that never ends, memory without end) ends that
// process, never Tavorel: the teacher is told that the file is damaged or unreadable, and her
// work stays as it was. Widget-free; blocks until the reading ends (call it off the GUI thread).
namespace Lecture_Isolee {

// What the reading process may take. The largest lists accepted (CSV files of 50 MB, two
// million cells) take at most 320 MB of memory, 2.5 s of processor time and 105 MB of output
// (every character a euro sign: 156 MB); on a machine so busy that each core runs five
// programs, 20 s on the clock (banc_lecture_listes).
struct Limites
{
    qint64 memoire = qint64(1) << 30; // address space, in bytes (Linux, other Unix systems)
    int secondes_processeur = 20; // processor time (Linux, other Unix systems)
    int delai_ms = 60 * 1000; // time on the clock, everywhere
    qint64 sortie = qint64(192) << 20; // bytes of cells handed back
};

// The cells of the file at `chemin`, read by `tavorel-liste` within `limites`. A path that is
// no regular file is refused at once (`Liste_eleves::refus_du_chemin`), without a process. The
// reader's own refusals come back in `erreur` as they are; a process that crashes, is killed at
// a limit, ends with a failure or hands back anything but a sheet gives the message
// `message_endommage` (the details go to the message log).
Liste_eleves::Feuille lire(const QString &chemin, const Limites &limites = Limites());

// "Le fichier « <name> » est endommagé ou illisible. ..." with what the teacher can do.
QString message_endommage(const QString &chemin);

// The reading program beside the program's executable, else on the PATH. Empty when there is
// none.
QString trouver_tavorel_liste();

// Tests: the program that stands for `tavorel-liste` (an empty path: none is found); nothing:
// it is looked for again.
void remplacer_tavorel_liste(const std::optional<QString> &chemin);

} // namespace Lecture_Isolee
