#include "chemin_rep_tempo.h"

#include <QDir>

Chemin_Rep_Tempo::Chemin_Rep_Tempo()
{
#if defined(Q_OS_WIN)
    // Shared with other programs: every file Tavorel puts there carries one of its own prefixes.
    m_chemin = QDir::toNativeSeparators(QDir::tempPath());
#else
    // QDir::homePath() follows $HOME, so each test can run in a home of its own.
    m_chemin = QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/.tavo"));
#endif
}
