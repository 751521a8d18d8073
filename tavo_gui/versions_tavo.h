#pragma once

#include <QString>

namespace Versions_Tavo {

// "1.6.0": the program's version.
QString logiciel();

// The run-time components in use, the last written "et Qt " and the Qt version:
// "C++17 (GCC 12.2.0) et Qt 5.15.8".
QString composants();

// The first line of the message log:
// "Tavorel 1.6.0 fonctionne avec C++17 (GCC 12.2.0) et Qt 5.15.8".
QString ligne_journal();

} // namespace Versions_Tavo
