#pragma once

#include <QString>

// Where the per-user state of Tavorel lives: ~/.tavo on Linux and macOS,
// the system temporary directory on Windows. Resolving it creates nothing.
class Chemin_Rep_Tempo
{
public:
    Chemin_Rep_Tempo();

    QString chemin_tempo() const { return m_chemin; }

    // What start-up finds of the directory once it has tried to make it.
    enum class Etat {
        utilisable,
        pas_un_dossier, // a file (or anything else) has its name
        creation_impossible, // it is missing and cannot be made
        non_inscriptible // it exists, but nothing can be written in it
    };
    // Makes the directory when it is missing (one level; on Windows it exists already), then
    // tells whether Tavorel can keep its files there.
    Etat preparer() const;
    // True when the directory exists and can be written now (cheap: no file is made).
    bool utilisable() const;

private:
    QString m_chemin;
};
