#pragma once

// What every benchmark shares: the number of runs read from its command line, and the figures
// of a series of durations.

#include <QString>

#include <algorithm>
#include <vector>

// The argument at `position` (1 for the first) as a number of runs, at least 1; `defaut` when
// the command line stops before it.
inline int nombre_d_essais(int argc, char **argv, int position, int defaut)
{
    return argc > position ? std::max(1, QString::fromLocal8Bit(argv[position]).toInt()) : defaut;
}

struct Mesures
{
    double mediane = 0;
    double min = 0;
    double max = 0;
};

// Median (the mean of the two middle values for an even count), least and greatest; zeros for
// no values.
inline Mesures mesurer(std::vector<double> durees)
{
    if (durees.empty())
        return {};
    std::sort(durees.begin(), durees.end());
    const size_t n = durees.size();
    const double mediane = n % 2 ? durees[n / 2] : (durees[n / 2 - 1] + durees[n / 2]) / 2;
    return { mediane, durees.front(), durees.back() };
}
