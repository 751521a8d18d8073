// Start-up of the main window: time from process start to the window shown and painted, and
// the peak resident memory before and after the help tab is shown.
//
// Runs the same steps as the program's entry (application, TAVO_GUI, show, style), in the
// environment it is started in: run it under Xvfb (xvfb-run) for a real display.

#include "tavo_gui/demarrage.h"
#include "tavo_gui/info.h"
#include "tavo_gui/tavo_gui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Seconds since the process started, from the kernel's start time of this process.
double secondes_depuis_le_lancement()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray ligne = stat.readAll();
    // Field 22 (starttime, in clock ticks since boot) comes after the command name in parentheses.
    const QList<QByteArray> champs = ligne.mid(ligne.lastIndexOf(')') + 2).split(' ');
    const double debut = champs.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec maintenant {};
    clock_gettime(CLOCK_BOOTTIME, &maintenant);
    return double(maintenant.tv_sec) + double(maintenant.tv_nsec) / 1e9 - debut;
}

// Peak resident set size of the process, in MiB.
double memoire_crete_mio()
{
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : statut.readAll().split('\n'))
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TAVO_GUI fenetre;
    fenetre.show();
    Demarrage::appliquer_style(application);
    if (!QTest::qWaitForWindowExposed(&fenetre))
        std::fprintf(stderr, "la fenêtre n'a pas été affichée\n");
    QCoreApplication::processEvents();
    const double affichee = secondes_depuis_le_lancement();
    const double avant_aide = memoire_crete_mio();

    Info *info = fenetre.findChild<Info *>();
    fenetre.onglets()->setCurrentWidget(info);
    QTest::qWait(200);
    QScrollBar *barre = info->texte()->verticalScrollBar();
    for (int pas = 0; pas <= 10; ++pas) {
        barre->setValue(barre->maximum() * pas / 10);
        info->texte()->viewport()->repaint();
    }
    QCoreApplication::processEvents();
    const double apres_aide = memoire_crete_mio();

    std::printf("fenêtre affichée : %.3f s après le lancement du processus\n", affichee);
    std::printf("mémoire crête avant l'onglet d'aide : %.1f Mio\n", avant_aide);
    std::printf("mémoire crête après l'onglet d'aide (document parcouru) : %.1f Mio\n", apres_aide);
    std::printf("image de documentation lue : %s\n", info->texte()->documentation_chargee() ? "oui" : "non");
    return 0;
}
