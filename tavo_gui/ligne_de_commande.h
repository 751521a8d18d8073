// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of Tavorel:
//   tavorel                   starts with an empty editor;
//   tavorel FICHIER.tvsq      starts and opens that sequence in the editor;
//   tavorel --help, -h        prints the usage and ends;
//   tavorel --version, -v     prints the version and ends.
// The options Qt itself understands (-platform, -style…) are taken by the application object
// before these are read.
namespace Ligne_De_Commande {

struct Demande
{
    enum class Action { demarrer, aide, version, erreur };
    Action action = Action::demarrer;
    // The sequence file to open, as an absolute path; empty when none is named.
    QString fichier;
    // What is wrong with the arguments (Action::erreur), one French sentence.
    QString erreur;
};

// Reads `arguments` (the program's name first). A file named by a relative path is made
// absolute against the current directory; a "file:" URL gives its local path.
Demande analyser(const QStringList &arguments);

// The arguments as the process received them, before any application object exists.
QStringList arguments_bruts(int argc, char **argv);

// The texts printed for --help and for --version (each ends with a line break).
QString texte_aide();
QString texte_version();

} // namespace Ligne_De_Commande
