#pragma once

#include <QString>

// The resource directory holds the application's packaged files (icons, pictures, animation).
// It is found from the executable's location:
//   - <bin>/../share/tavorel   installed tree, and the build tree, which mirrors it;
//   - <bin>/../Resources       macOS application bundle;
//   - <bin>                    a flat package (Windows), when it holds "ressources_tavo";
// and, when none of these exists, the current working directory made absolute.

// Joins the resource directory and a relative path with the platform's separator.
// Does not test that the file exists.
QString chemin_ressources(const QString &chemin_relatif);

// The resource directory itself, as an absolute path with native separators.
QString repertoire_ressources();

// True when the resource directory was found from the executable's location,
// false when it is only the working directory.
bool application_empaquetee();

// The resource directory that an executable in `repertoire_executable` uses, by the rules
// above, or empty when none of the packaged places exists.
QString repertoire_ressources_pour(const QString &repertoire_executable);

// Directory of the running executable, where the packaged outside programs are looked up.
// Empty when no QCoreApplication exists.
QString repertoire_application();
