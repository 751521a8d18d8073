/*
 * Finds the directory of the packaged files from the place of the executable and builds paths
 * inside it. `chemin_ressources` asks `repertoire_ressources`, which takes the answer kept by
 * `repertoire_empaquete` or, when that is empty, the working directory, read again at each call.
 * The search itself is in `repertoire_ressources_pour`, which keeps no state. Calls made before
 * the QCoreApplication exists get the working directory.
 */
#include "chemin_ressources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <optional>

#ifndef TAVOREL_CHEMIN_RELATIF_RESSOURCES
#define TAVOREL_CHEMIN_RELATIF_RESSOURCES "../share/tavorel"
#endif

namespace {

bool est_repertoire(const QString &chemin)
{
    return QFileInfo(chemin).isDir();
}

} // namespace

QString repertoire_ressources_pour(const QString &bin)
{
    const QDir dir_bin(bin);
    QStringList candidats;
    candidats << dir_bin.absoluteFilePath(QStringLiteral(TAVOREL_CHEMIN_RELATIF_RESSOURCES));
#if defined(Q_OS_MACOS)
    candidats << dir_bin.absoluteFilePath(QStringLiteral("../Resources"));
#endif
    for (const QString &candidat : qAsConst(candidats)) {
        if (est_repertoire(candidat))
            return QDir::cleanPath(candidat);
    }
    // The folder tested is only the sign of a flat package: the result is `bin` itself, its
    // parent.
    if (est_repertoire(dir_bin.absoluteFilePath(QStringLiteral("ressources_tavo"))))
        return QDir::cleanPath(bin);
    return QString();
}

namespace {

// Resource directory found from the executable, or empty. The executable does not move
// during a run, so the answer is worked out once, as soon as the application exists.
QString repertoire_empaquete()
{
    static QMutex verrou;
    static std::optional<QString> trouve;
    const QMutexLocker garde(&verrou);
    if (!trouve) {
        const QString bin = repertoire_application();
        // Returns without filling `trouve`, so a call made too early does not fix the answer for
        // the run. An empty result of the real search, however, is kept.
        if (bin.isEmpty())
            return QString();
        trouve = repertoire_ressources_pour(bin);
    }
    return *trouve;
}

} // namespace

QString repertoire_application()
{
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath();
}

bool application_empaquetee()
{
    return !repertoire_empaquete().isEmpty();
}

QString repertoire_ressources()
{
    QString rep = repertoire_empaquete();
    if (rep.isEmpty())
        rep = QDir::current().absolutePath();
    return QDir::toNativeSeparators(rep);
}

QString chemin_ressources(const QString &chemin_relatif)
{
    return QDir::toNativeSeparators(QDir::fromNativeSeparators(repertoire_ressources()) + QLatin1Char('/')
        + QDir::fromNativeSeparators(chemin_relatif));
}
