// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a big picture for a reference of the editor's page 6: how long the GUI thread is
// blocked (the click on "Ouvrir référence art. 1" returning, and the longest pause of the event
// loop until the row shows the picture) and how long until the working copy is shown.
//
// Pictures: a 12000 x 9000 JPEG (made at start, about 3 MB: a photo-like scene), read at the
// working copy's size; and a 20000 x 15000 PNG, refused beyond the reading budget from its
// header alone.
//
// Usage: QT_QPA_PLATFORM=offscreen build/bin/banc_images [runs] (or under xvfb-run).

#include "aide_bancs.h"
#include "mesures.h"

#include "affichage_tavo/dialogues.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

// A photo-like scene: gradients, a few shapes and a little noise.
bool ecrire_grande_jpeg(const QString &chemin)
{
    QImage image(12000, 9000, QImage::Format_RGB32);
    QRandomGenerator aleatoire(42);
    for (int y = 0; y < image.height(); ++y) {
        auto *ligne = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ligne[x] = qRgb((x * 255 / image.width() + int(aleatoire.generate() & 7)) & 0xff,
                (y * 255 / image.height()) & 0xff, ((x + y) * 255 / (image.width() + image.height())) & 0xff);
    }
    QPainter peintre(&image);
    peintre.setBrush(Qt::darkBlue);
    peintre.drawEllipse(3000, 2250, 6000, 4500);
    peintre.setBrush(QColor(230, 200, 40));
    peintre.drawRect(800, 700, 2500, 1800);
    peintre.end();
    return image.save(chemin, "JPEG", 80);
}

bool ecrire_grand_png(const QString &chemin)
{
    QImage image(20000, 15000, QImage::Format_Mono);
    image.fill(1);
    return image.save(chemin, "PNG");
}

struct Essai
{
    double clic = 0; // until the click returned
    double pause = 0; // longest pause of the event loop
    double total = 0; // until the row showed the picture (or the warning)
};

// Chooses `image` for the first row and waits until it is read; the GUI thread's pauses are
// measured by a 2 ms timer.
Essai choisir(TAVO_Sequence_Prof &editeur, const QString &image)
{
    auto *liste = editeur.findChild<QListWidget *>(QStringLiteral("listwidget_refs_artistiques"));
    QPushButton *bouton = liste->itemWidget(liste->item(0))->findChild<QPushButton *>();
    Essai essai;
    QElapsedTimer depuis_le_dernier;
    QTimer battement;
    battement.setInterval(2);
    QObject::connect(&battement, &QTimer::timeout, [&] {
        essai.pause = std::max(essai.pause, double(depuis_le_dernier.nsecsElapsed()) / 1e6);
        depuis_le_dernier.restart();
    });
    Dialogues::Scenario scenario;
    scenario.repondre(image);
    QElapsedTimer chrono;
    chrono.start();
    battement.start();
    depuis_le_dernier.start();
    QTest::mouseClick(bouton, Qt::LeftButton);
    essai.clic = double(chrono.nsecsElapsed()) / 1e6;
    essai.pause = std::max(essai.pause, essai.clic);
    // The busy cursor stays while the picture is read.
    while (QGuiApplication::overrideCursor())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    essai.total = double(chrono.nsecsElapsed()) / 1e6;
    // The warning of a refused picture was answered by the script at once.
    QCoreApplication::processEvents();
    return essai;
}

void afficher(const char *titre, const std::vector<Essai> &essais)
{
    std::vector<double> clics, pauses, totaux;
    for (const Essai &e : essais) {
        clics.push_back(e.clic);
        pauses.push_back(e.pause);
        totaux.push_back(e.total);
    }
    const Mesures c = mesurer(clics), p = mesurer(pauses), t = mesurer(totaux);
    std::printf("%s\n", titre);
    std::printf(
        "  click returned after       %7.1f ms median (min %.1f, max %.1f)\n", c.mediane, c.min, c.max);
    std::printf(
        "  longest GUI thread pause   %7.1f ms median (min %.1f, max %.1f)\n", p.mediane, p.min, p.max);
    std::printf(
        "  until done                 %7.1f ms median (min %.1f, max %.1f)\n", t.mediane, t.min, t.max);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int essais = nombre_d_essais(argc, argv, 1, 5);

    Banc_Editeur banc(0);
    TAVO_Sequence_Prof &editeur = banc.editeur;
    editeur.findChild<QPushButton *>(QStringLiteral("bouton_ajout_ligne_ref_art"))->click();
    const QString jpeg = banc.environnement.maison() + QStringLiteral("/photo 12000x9000.jpg");
    const QString png = banc.environnement.maison() + QStringLiteral("/scan 20000x15000.png");
    if (!ecrire_grande_jpeg(jpeg) || !ecrire_grand_png(png)) {
        std::fprintf(stderr, "the pictures could not be written\n");
        return 1;
    }
    std::printf("12000 x 9000 JPEG: %lld bytes; 20000 x 15000 PNG: %lld bytes; %d runs each\n",
        QFileInfo(jpeg).size(), QFileInfo(png).size(), essais);

    std::vector<Essai> photo, scan;
    for (int i = 0; i < essais; ++i) {
        photo.push_back(choisir(editeur, jpeg));
        scan.push_back(choisir(editeur, png));
    }
    const QImage copie(banc.environnement.rep_tavo() + QStringLiteral("/image_tempo_0000001.jpg"));
    if (copie.size() != QSize(700, 525)) {
        std::fprintf(stderr, "unexpected working copy: %d x %d\n", copie.width(), copie.height());
        return 1;
    }
    afficher("choosing the 12000 x 9000 JPEG (working copy 700 x 525):", photo);
    afficher("choosing the 20000 x 15000 PNG (refused, too big):", scan);
    return 0;
}
