/*
 * Builds the version texts shown by the program, each larger one from the smaller: `ligne_journal`
 * joins `logiciel` and `composants`, which takes the compiler's name from `compilateur`.
 */
#include "tavo_gui/versions_tavo.h"

#ifndef TAVOREL_VERSION
// Must stay a string literal, since `QStringLiteral` needs one; a definition given by the build
// wins.
#define TAVOREL_VERSION "1.6.0"
#endif

namespace Versions_Tavo {

namespace {
QString compilateur()
{
#if defined(__clang__)
    // Tested before GCC because Clang defines `__GNUC__` too.
    return QStringLiteral("Clang %1.%2.%3")
        .arg(__clang_major__)
        .arg(__clang_minor__)
        .arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#elif defined(_MSC_VER)
    return QStringLiteral("MSVC %1").arg(_MSC_VER);
#else
    return QStringLiteral("un compilateur C++");
#endif
}
} // namespace

QString logiciel()
{
    return QStringLiteral(TAVOREL_VERSION);
}

QString composants()
{
    return QStringLiteral("C++17 (%1) et Qt ").arg(compilateur()) + QLatin1String(QT_VERSION_STR);
}

QString ligne_journal()
{
    return QStringLiteral("Tavorel %1 fonctionne avec %2").arg(logiciel(), composants());
}

} // namespace Versions_Tavo
