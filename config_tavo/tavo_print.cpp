#include "config_tavo/tavo_print.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace {

QMutex &verrou_journal()
{
    static QMutex verrou;
    return verrou;
}

bool repertoire_temporaire_inscriptible()
{
    const QFileInfo info(QDir::tempPath());
    return info.isDir() && info.isWritable();
}

} // namespace

QString Journal::chemin()
{
    // The working directory when the system temporary directory, or the user data directory
    // itself (a file in its place, no permission), cannot take the log.
    const Chemin_Rep_Tempo rep_tavo;
    const QString repertoire = repertoire_temporaire_inscriptible() && rep_tavo.utilisable()
        ? rep_tavo.chemin_tempo()
        : repertoire_de_travail();
    return joindre_chemin(repertoire, nom);
}

bool TAVO_Print(const QString &texte)
{
    const QMutexLocker garde(&verrou_journal());
    return ajouter_au_fichier_texte(Journal::chemin(), texte + QLatin1Char('\n'));
}
