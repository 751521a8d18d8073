#pragma once

// What the rendering benchmarks share: a home of their own, in the directory the command line
// names (to keep the files) or in a temporary one, and the worker run to its end.

#include "moteur_tavo/calcul_thread_seq_prof.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

// $HOME becomes `base`/maison (its Tavorel folder made), `base` being argv[position] when the
// command line gives it, else a temporary directory removed at the end; the `sous_dossiers` of
// `base` are made too.
class Maison_De_Banc
{
public:
    Maison_De_Banc(int argc, char **argv, int position, const QStringList &sous_dossiers)
        : m_base(argc > position ? QString::fromLocal8Bit(argv[position]) : m_temporaire.path())
    {
        QDir().mkpath(m_base + QStringLiteral("/maison/.tavo"));
        for (const QString &dossier : sous_dossiers)
            QDir().mkpath(m_base + QLatin1Char('/') + dossier);
        qputenv("HOME", QFile::encodeName(m_base + QStringLiteral("/maison")));
    }

    QString base() const { return m_base; }

private:
    QTemporaryDir m_temporaire;
    QString m_base;
};

// Runs a worker to its end on this thread's behalf; false, with the reason on standard error,
// when it did not end in success.
inline bool executer_calcul(CalculThreadSeqProf &travail)
{
    bool reussi = false;
    QString raison;
    QObject::connect(
        &travail, &CalculThreadSeqProf::fini, &travail, [&](bool) { reussi = true; }, Qt::DirectConnection);
    QObject::connect(
        &travail, &CalculThreadSeqProf::echec, &travail, [&](const QString &r) { raison = r; },
        Qt::DirectConnection);
    QObject::connect(
        &travail, &CalculThreadSeqProf::fini_en_partie, &travail, [&](const QString &r) { raison = r; },
        Qt::DirectConnection);
    travail.start();
    travail.wait();
    if (!reussi)
        std::fprintf(stderr, "échec du calcul : %s\n", qPrintable(raison));
    return reussi;
}
