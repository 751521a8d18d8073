#include "chemin_rep_tempo.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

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

Chemin_Rep_Tempo::Etat Chemin_Rep_Tempo::preparer() const
{
    const QFileInfo info(m_chemin);
    if (!info.exists() && !info.isSymLink()) {
        if (!QDir().mkdir(m_chemin))
            return Etat::creation_impossible;
    } else if (!info.isDir()) {
        return Etat::pas_un_dossier;
    }
    // Really writing tells more than the permission bits (a read-only mount, an ACL).
    QTemporaryFile essai(QDir(m_chemin).filePath(QStringLiteral("essai_tavo_XXXXXX")));
    if (!essai.open())
        return Etat::non_inscriptible;
    return Etat::utilisable;
}

bool Chemin_Rep_Tempo::utilisable() const
{
    const QFileInfo info(m_chemin);
    return info.isDir() && info.isWritable();
}
