// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window, measured two ways.
//
// 1. Side by side, from process start to the window painted: banc_demarrage_nu (a bare
//    QMainWindow with six empty tabs, linked to Qt Widgets only), banc_demarrage_tavorel
//    (Tavorel's own start-up, linked as the program is) and the bare window again without Qt's
//    X11 OpenGL integration (as Tavorel starts), in turn, `runs` times each (7 by default) after
//    one run of each that is not counted. Each program prints the monotonic
//    clock once its window is painted; the time is counted from just before it is started.
// 2. In this process: the peak resident memory before and after the help tab is shown and
//    scrolled through (the documentation image is read then).
//
// Runs in the environment it is started in: run it under Xvfb (xvfb-run) for a real display.
// Tavorel's runs share one home of their own, made by the first run.

#include "mesure_affichage.h"
#include "mesures.h"

#include "tavo_gui/demarrage.h"
#include "tavo_gui/info.h"
#include "tavo_gui/tavo_gui.h"
#include "tavo_gui/texte_info.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Seconds from the start of `programme` to its window painted; nothing when it did not say.
std::optional<double> duree_jusqu_a_l_affichage(
    const QString &programme, const QProcessEnvironment &environnement)
{
    QProcess processus;
    processus.setProcessEnvironment(environnement);
    processus.setProcessChannelMode(QProcess::SeparateChannels);
    const double debut = Mesure_Affichage::horloge_monotone();
    processus.start(programme, QStringList());
    if (!processus.waitForFinished(60000)) {
        processus.kill();
        processus.waitForFinished();
        return std::nullopt;
    }
    for (const QByteArray &ligne : processus.readAllStandardOutput().split('\n')) {
        if (ligne.startsWith("affichee "))
            return ligne.mid(9).toDouble() - debut;
    }
    std::fprintf(stderr, "%s : %s\n", qPrintable(programme), processus.readAllStandardError().constData());
    return std::nullopt;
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

void imprimer(const char *nom, const Mesures &m)
{
    std::printf("%-44s médiane %.3f s (de %.3f à %.3f s)\n", nom, m.mediane, m.min, m.max);
}

} // namespace

int main(int argc, char *argv[])
{
    const int essais = nombre_d_essais(argc, argv, 1, 7);
    QApplication application(argc, argv);

    // --- 1. Side by side ---
    const QString repertoire = QCoreApplication::applicationDirPath();
    const QString nu = repertoire + QStringLiteral("/banc_demarrage_nu");
    const QString tavorel = repertoire + QStringLiteral("/banc_demarrage_tavorel");
    QTemporaryDir maison;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("HOME"), maison.path());
    // Tavorel leaves out Qt's X11 OpenGL integration (it draws with the processor); the bare
    // window is also measured without it, so that the rest of the start-up is compared alike.
    QProcessEnvironment sans_opengl = environnement;
    sans_opengl.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    std::vector<double> durees_nu;
    std::vector<double> durees_nu_sans_opengl;
    std::vector<double> durees_tavorel;
    for (int i = 0; i <= essais; ++i) {
        const std::optional<double> a = duree_jusqu_a_l_affichage(nu, environnement);
        const std::optional<double> b = duree_jusqu_a_l_affichage(tavorel, environnement);
        const std::optional<double> c = duree_jusqu_a_l_affichage(nu, sans_opengl);
        if (!a || !b || !c) {
            std::fprintf(stderr, "un programme n'a pas dit quand sa fenêtre était affichée\n");
            return 1;
        }
        if (i == 0)
            continue; // the first run of each fills the caches
        durees_nu.push_back(*a);
        durees_tavorel.push_back(*b);
        durees_nu_sans_opengl.push_back(*c);
    }
    const Mesures m_nu = mesurer(durees_nu);
    const Mesures m_nu_sans_opengl = mesurer(durees_nu_sans_opengl);
    const Mesures m_tavorel = mesurer(durees_tavorel);
    std::printf("Du lancement du processus à la fenêtre affichée, %d essais chacun :\n", essais);
    imprimer("fenêtre nue (QMainWindow, six onglets vides)", m_nu);
    imprimer("fenêtre nue, sans l'intégration OpenGL", m_nu_sans_opengl);
    imprimer("Tavorel", m_tavorel);
    std::printf("rapport des médianes, Tavorel / fenêtre nue : %.2f\n", m_tavorel.mediane / m_nu.mediane);
    std::printf("rapport des médianes, Tavorel / fenêtre nue sans OpenGL : %.2f\n",
        m_tavorel.mediane / m_nu_sans_opengl.mediane);

    // --- 2. Memory, in this process ---
    qputenv("HOME", QFile::encodeName(maison.path()));
    TAVO_GUI fenetre;
    fenetre.show();
    Demarrage::appliquer_style(application);
    if (!QTest::qWaitForWindowExposed(&fenetre))
        std::fprintf(stderr, "la fenêtre n'a pas été affichée\n");
    QCoreApplication::processEvents();
    const double avant_aide = memoire_crete_mio();

    Info *info = fenetre.findChild<Info *>();
    fenetre.onglets()->setCurrentWidget(info);
    info->montrer_texte(false); // the picture (banc_aide measures the tab in more detail)
    QTest::qWait(200);
    QScrollBar *barre = info->texte()->verticalScrollBar();
    for (int pas = 0; pas <= 10; ++pas) {
        barre->setValue(barre->maximum() * pas / 10);
        info->texte()->viewport()->repaint();
    }
    QCoreApplication::processEvents();
    const double apres_aide = memoire_crete_mio();

    std::printf("mémoire crête avant l'onglet d'aide : %.1f Mio\n", avant_aide);
    std::printf("mémoire crête après l'onglet d'aide (document parcouru) : %.1f Mio\n", apres_aide);
    std::printf("image de documentation lue : %s\n", info->texte()->documentation_chargee() ? "oui" : "non");
    return 0;
}
