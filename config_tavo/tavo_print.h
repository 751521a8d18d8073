#pragma once

#include <QString>

// Appends `texte` and one line end to the message log "data_imprime_log_tavo.log" of the user
// data directory (of the working directory when the system temporary directory is not
// writable, or when the user data directory cannot be written). Nothing else is added: no time stamp, no
// level. A text holding "\n" gives several lines. Safe to call from the rendering worker's thread: appends
// never interleave. False when the log could not be opened or written.
//
// A function rather than an object, so that `TAVO_Print(texte);` is always a call.
bool TAVO_Print(const QString &texte);

namespace Journal {
inline const QString nom = QStringLiteral("data_imprime_log_tavo.log");
// The file the next message goes to.
QString chemin();
} // namespace Journal
