// The preview tab with a tall preview image: time to read and show it, to zoom (which reads it
// again) and to scroll to the middle of the document, and the peak resident memory.
//
// Works in a temporary HOME. Run it under Xvfb (xvfb-run) for a real display.

#include "affichage_tavo/visionnage_gui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Peak (VmHWM) or current (VmRSS) resident set size of the process, in MiB.
double memoire_mio(const char *champ = "VmHWM:")
{
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : statut.readAll().split('\n'))
        if (ligne.startsWith(champ))
            return ligne.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// `pages` bordered A4 pages at 96 dpi, stacked, written as the preview image.
bool ecrire_apercu(const QString &chemin, int pages)
{
    const int largeur = 814, hauteur = 1143;
    QImage image(largeur, hauteur * pages, QImage::Format_RGB32);
    image.fill(QColor(100, 100, 100));
    QPainter peintre(&image);
    for (int i = 0; i < pages; ++i) {
        peintre.fillRect(10, i * hauteur + 10, largeur - 20, hauteur - 20, Qt::white);
        for (int l = 0; l < 40; ++l)
            peintre.fillRect(60, i * hauteur + 80 + l * 25, 300 + (l * 37 + i * 11) % 380, 12, Qt::darkGray);
    }
    peintre.end();
    return image.save(chemin, "PNG");
}

// Milliseconds taken by `etape` followed by a full repaint of the tab.
template<typename F>
double mesurer(QWidget &onglet, F etape)
{
    QElapsedTimer chrono;
    chrono.start();
    etape();
    onglet.repaint();
    QApplication::processEvents();
    return chrono.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir maison;
    qputenv("HOME", QFile::encodeName(maison.path()));
    QApplication application(argc, argv);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100;
    QDir(maison.path()).mkpath(QStringLiteral(".tavo"));
    if (!ecrire_apercu(Visionnage::chemin_image_finale(), pages)) {
        std::fprintf(stderr, "l'aperçu de %d pages n'a pas pu être écrit\n", pages);
        return 1;
    }
    const double memoire_avant = memoire_mio();

    Visionnage onglet;
    onglet.resize(900, 700);
    onglet.show();
    if (!QTest::qWaitForWindowExposed(&onglet))
        std::fprintf(stderr, "l'onglet n'a pas été affiché\n");
    auto *vue = onglet.findChild<QGraphicsView *>(QStringLiteral("graphique_vue"));
    auto bouton = [&onglet](const char *nom) { return onglet.findChild<QPushButton *>(QLatin1String(nom)); };

    const double affichage = mesurer(onglet, [&] { bouton("bout_visio")->click(); });
    const double zoom = mesurer(onglet, [&] { bouton("bout_zoom_arriere")->click(); });
    const double defilement = mesurer(
        onglet, [&] { vue->verticalScrollBar()->setValue(vue->verticalScrollBar()->maximum() / 2); });
    double defilement_pas = 0;
    for (int i = 0; i < 20; ++i)
        defilement_pas += mesurer(
            onglet, [&] { vue->verticalScrollBar()->setValue(vue->verticalScrollBar()->value() + 40); });

    std::printf("aperçu : %d pages, %d x %d pixels\n", pages, 814, 1143 * pages);
    std::printf("affichage (lecture + dessin) : %.0f ms\n", affichage);
    std::printf("zoom - (relecture + dessin)  : %.0f ms\n", zoom);
    std::printf("saut au milieu du document   : %.1f ms\n", defilement);
    std::printf("défilement de 40 pixels      : %.1f ms (moyenne de 20)\n", defilement_pas / 20);
    std::printf("mémoire crête : %.0f Mio avant l'onglet (aperçu écrit), %.0f Mio après ; tenue : %.0f Mio\n",
        memoire_avant, memoire_mio(), memoire_mio("VmRSS:"));
    return 0;
}
