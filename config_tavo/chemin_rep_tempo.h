#pragma once

#include <QString>

// Where the per-user state of Tavorel lives: ~/.tavo on Linux and macOS,
// the system temporary directory on Windows. Resolving it creates nothing.
class Chemin_Rep_Tempo
{
public:
    Chemin_Rep_Tempo();

    QString chemin_tempo() const { return m_chemin; }

private:
    QString m_chemin;
};
