// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of the help tab, in one process: the main window shown, then the help tab's text
// scrolled through from top to bottom, then its picture view scrolled through (the picture read
// and drawn a tile at a time), each followed by the peak resident memory of the process so far.
// Last, for comparison, the whole picture read at once, as a picture shown whole would be.
//
// Run it under Xvfb (xvfb-run) for a real display; QT_SCALE_FACTOR may be set. With a folder as
// argument, it also saves the window as seen at each step (PNG), to look at.

#include "affichage_tavo/tuiles_png.h"
#include "tavo_gui/demarrage.h"
#include "tavo_gui/guide_aide.h"
#include "tavo_gui/image_en_tuiles.h"
#include "tavo_gui/info.h"
#include "tavo_gui/tavo_gui.h"
#include "tavo_gui/texte_guide.h"
#include "tavo_gui/texte_info.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// The process's resident memory, in MiB: its peak so far (VmHWM) or now (VmRSS).
double memoire_mio(const char *champ)
{
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : statut.readAll().split('\n'))
        if (ligne.startsWith(champ))
            return ligne.mid(int(qstrlen(champ))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void imprimer(const char *etape)
{
    std::printf("%-58s crête %6.1f Mio, présente %6.1f Mio\n", etape, memoire_mio("VmHWM:"), memoire_mio("VmRSS:"));
}

// Scrolls `vue` from top to bottom in `pas` steps, each painted.
void parcourir(QAbstractScrollArea *vue, int pas, const std::function<void()> &apres_chaque_pas = {})
{
    QScrollBar *barre = vue->verticalScrollBar();
    for (int i = 0; i <= pas; ++i) {
        barre->setValue(int(qint64(barre->maximum()) * i / pas));
        vue->viewport()->repaint();
        if (apres_chaque_pas)
            apres_chaque_pas();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString dossier_images = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir maison;
    qputenv("HOME", QFile::encodeName(maison.path()));
    TAVO_GUI fenetre;
    fenetre.show();
    Demarrage::appliquer_style(application);
    if (!QTest::qWaitForWindowExposed(&fenetre))
        std::fprintf(stderr, "la fenêtre n'a pas été affichée\n");
    QCoreApplication::processEvents();
    imprimer("fenêtre affichée, avant l'onglet d'aide");

    Info *info = fenetre.findChild<Info *>();
    fenetre.onglets()->setCurrentWidget(info);
    QTest::qWait(200);
    const auto photographier = [&](const char *nom) {
        if (!dossier_images.isEmpty())
            fenetre.grab().save(dossier_images + QLatin1Char('/') + QLatin1String(nom) + QStringLiteral(".png"));
    };
    photographier("aide_texte");
    parcourir(info->guide()->texte(), 40);
    QCoreApplication::processEvents();
    imprimer("onglet d'aide, texte parcouru");
    info->guide()->champ_recherche()->setText(QStringLiteral("copie de secours"));
    info->guide()->suivant();
    photographier("aide_recherche");

    info->montrer_texte(false);
    QTest::qWait(200);
    imprimer("vue de l'image affichée, en haut");
    Texte_Info *texte = info->texte();
    Image_En_Tuiles *image = texte->image_en_tuiles();
    if (!image) {
        std::fprintf(stderr, "l'image de la documentation ne se lit pas par tuiles\n");
        return 1;
    }
    Tuiles_Png *tuiles = image->tuiles();
    QElapsedTimer chrono;
    chrono.start();
    int plus_de_tuiles = 0;
    parcourir(texte, 300, [&] {
        QCoreApplication::processEvents();
        plus_de_tuiles = qMax(plus_de_tuiles, tuiles->tuiles_developpees());
    });
    tuiles->attendre();
    const double duree = chrono.elapsed() / 1000.0;
    parcourir(texte, 300, [&] { plus_de_tuiles = qMax(plus_de_tuiles, tuiles->tuiles_developpees()); });
    imprimer("image de la documentation parcourue deux fois");
    texte->verticalScrollBar()->setValue(texte->verticalScrollBar()->maximum() / 3);
    QCoreApplication::processEvents();
    photographier("aide_image");
    std::printf("image %d x %d en %d tuiles de %d lignes ; compressées : %.1f Mio ; "
                "au plus %d tuiles développées à la fois\n",
        tuiles->taille().width(), tuiles->taille().height(), tuiles->nombre_tuiles(), tuiles->hauteur_tuile(),
        tuiles->octets_compresses() / 1048576.0, plus_de_tuiles);
    std::printf("images demandées à Qt par la page : %d\n", texte->images_chargees());
    std::printf("premier parcours (lecture de l'image pendant le défilement) : %.2f s\n", duree);

    {
        const QPixmap entiere = QPixmap::fromImage(QImage(Info::chemin_documentation()), Qt::NoFormatConversion);
        imprimer("pour comparer : l'image lue entière (8 bits par pixel)");
    }
    return 0;
}
