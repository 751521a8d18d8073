// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Where the teacher last took or put a file of each kind, kept between runs in a settings file
// per kind, so that the next dialog for that kind opens there.
namespace Dossiers_Retenus {

enum class Genre {
    Sequences, // sequence files, opened and saved
    Images, // the pictures of the artistic references
    Listes_Eleves, // class lists
    Pdf, // the three sheets (teacher, pupils, evaluation)
};

// The first name of the settings file that keeps the folder of `genre`.
QString nom_reglage(Genre genre);

// The folder kept for `genre`, absolute, while it is still a folder; nothing otherwise.
std::optional<QString> dossier(Genre genre);

// Keeps the folder of the file `chemin` (one that was chosen in a dialog) for `genre`. False
// when nothing was kept: an empty path, a folder whose path holds a line break (a settings file
// holds one value a line), or a write that failed.
bool retenir_fichier(Genre genre, const QString &chemin);
// Keeps the folder `dossier` itself.
bool retenir_dossier(Genre genre, const QString &dossier);

// Forgets the folder of `genre`: the next dialog starts where the configuration says.
void oublier(Genre genre);

} // namespace Dossiers_Retenus
