// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/listes/lecture_isolee.h"

#include "config_tavo/chemin_ressources.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/listes/feuille_cbor.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#endif

namespace Lecture_Isolee {

namespace {

const QString nom_programme = QStringLiteral("tavorel-liste");

QMutex verrou_remplacant;
std::optional<QString> remplacant;

// The reading process, its limits set in the child between fork and exec (Unix): address space,
// processor time (SIGXCPU, then SIGKILL a second later), no core file, no file written.
class Processus_Limite : public QProcess
{
public:
    explicit Processus_Limite(const Limites &limites)
        : m_limites(limites)
    { }

protected:
#if defined(Q_OS_UNIX)
    void setupChildProcess() override
    {
        // Only async-signal-safe calls here: the child has not exec'd yet.
        const auto fixer = [](int ressource, rlim_t souple, rlim_t dure) {
            struct rlimit limite;
            limite.rlim_cur = souple;
            limite.rlim_max = dure;
            ::setrlimit(ressource, &limite);
        };
        fixer(RLIMIT_AS, rlim_t(m_limites.memoire), rlim_t(m_limites.memoire));
        fixer(RLIMIT_CPU, rlim_t(m_limites.secondes_processeur), rlim_t(m_limites.secondes_processeur + 1));
        fixer(RLIMIT_CORE, 0, 0);
        fixer(RLIMIT_FSIZE, 0, 0);
    }
#endif

private:
    Limites m_limites;
};

Liste_eleves::Feuille echec(const QString &chemin, const QString &detail)
{
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("Lecture de la liste %1 par %2 : %3").arg(chemin, nom_programme, detail));
    Liste_eleves::Feuille f;
    f.erreur = message_endommage(chemin);
    return f;
}

// How a crashed reader ended, for the log.
QString fin_brutale(int signal)
{
#if defined(Q_OS_UNIX)
    if (signal == SIGXCPU || signal == SIGKILL)
        return QStringLiteral("arrêté à sa limite de temps de calcul ou tué (signal %1)").arg(signal);
    if (signal == SIGSEGV || signal == SIGBUS)
        return QStringLiteral("arrêté brutalement par un accès mémoire invalide (signal %1)").arg(signal);
    if (signal == SIGABRT)
        return QStringLiteral("arrêté brutalement, faute de mémoire ou sur une incohérence (signal %1)")
            .arg(signal);
#endif
    return QStringLiteral("arrêté brutalement (signal ou code %1)").arg(signal);
}

} // namespace

QString message_endommage(const QString &chemin)
{
    return QStringLiteral(
        "Le fichier « %1 » est endommagé ou illisible : Tavorel n'a pas pu en lire les cellules. "
        "Ouvrez-le avec votre tableur (LibreOffice Calc, Excel…), enregistrez-le de nouveau au "
        "format .xlsx ou .csv, puis ouvrez ce nouveau fichier.")
        .arg(QFileInfo(chemin).fileName());
}

QString trouver_tavorel_liste()
{
    {
        const QMutexLocker garde(&verrou_remplacant);
        if (remplacant)
            return *remplacant;
    }
#if defined(Q_OS_WIN)
    const QString executable = nom_programme + QStringLiteral(".exe");
#else
    const QString executable = nom_programme;
#endif
    // Beside the program: bin/ of the installed and of the build tree, Contents/MacOS of a bundle,
    // the folder of a Windows package.
    const QString repertoire = repertoire_application();
    if (!repertoire.isEmpty()) {
        const QFileInfo programme(joindre_chemin(repertoire, executable));
        if (programme.isFile() && programme.isExecutable())
            return programme.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(nom_programme);
}

void remplacer_tavorel_liste(const std::optional<QString> &chemin)
{
    const QMutexLocker garde(&verrou_remplacant);
    remplacant = chemin;
}

Liste_eleves::Feuille lire(const QString &chemin, const Limites &limites)
{
    Liste_eleves::Feuille f;
    f.erreur = Liste_eleves::refus_du_chemin(chemin);
    if (!f.erreur.isEmpty())
        return f;
    const QString programme = trouver_tavorel_liste();
    if (programme.isEmpty()) {
        TAVO_Print(QStringLiteral(" "));
        TAVO_Print(QStringLiteral("Le programme %1 est introuvable : la liste %2 n'est pas lue.")
                       .arg(nom_programme, chemin));
        f.erreur = QStringLiteral(
            "Le programme tavorel-liste, qui lit les listes d'élèves, est introuvable : Tavorel est mal "
            "installé. Réinstallez-le, puis ouvrez la liste de nouveau.");
        return f;
    }

    Processus_Limite processus(limites);
    processus.setProgram(programme);
    // The path after "--": a name beginning with "-" is no option.
    processus.setArguments({ QStringLiteral("--"), chemin });
    processus.setStandardInputFile(QProcess::nullDevice());
    // What the reader says on its standard error is not kept: it could be flooded.
    processus.setStandardErrorFile(QProcess::nullDevice());
    processus.start(QIODevice::ReadOnly);
    if (!processus.waitForStarted(limites.delai_ms))
        return echec(chemin, QStringLiteral("le programme %1 n'a pas pu être lancé").arg(programme));

    // The cells are read as they come, a pipe's worth at a time, so that no more than the limit
    // (and one pipe's worth) is ever held.
    QByteArray sortie;
    QElapsedTimer chrono;
    chrono.start();
    QString depassement;
    while (processus.state() != QProcess::NotRunning) {
        QElapsedTimer tour;
        tour.start();
        if (processus.waitForReadyRead(100))
            sortie += processus.readAllStandardOutput();
        else if (processus.state() != QProcess::NotRunning && tour.elapsed() < 50)
            QThread::msleep(50); // its output closed, it still runs: no busy wait

        if (sortie.size() > limites.sortie)
            depassement = QStringLiteral("plus de %1 octets rendus").arg(limites.sortie);
        else if (chrono.elapsed() > limites.delai_ms)
            depassement = QStringLiteral("plus de %1 s de lecture").arg(limites.delai_ms / 1000);
        if (!depassement.isEmpty()) {
            processus.kill();
            processus.waitForFinished(5000);
            return echec(chemin, QStringLiteral("arrêté : %1").arg(depassement));
        }
    }
    sortie += processus.readAllStandardOutput();
    if (sortie.size() > limites.sortie)
        return echec(chemin, QStringLiteral("arrêté : plus de %1 octets rendus").arg(limites.sortie));
    if (processus.exitStatus() != QProcess::NormalExit)
        return echec(chemin, fin_brutale(processus.exitCode()));
    if (processus.exitCode() != 0)
        return echec(chemin, QStringLiteral("fini avec le code %1").arg(processus.exitCode()));
    QString raison;
    std::optional<Liste_eleves::Feuille> feuille = Feuille_Cbor::lire(sortie, &raison);
    if (!feuille)
        return echec(chemin, QStringLiteral("ce qu'il a rendu n'est pas une feuille (%1)").arg(raison));
    return *feuille;
}

} // namespace Lecture_Isolee
