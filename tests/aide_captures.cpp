// SPDX-License-Identifier: GPL-3.0-or-later
// Photographs Tavorel's window as a teacher sees it, to look at by eye: every page of the editor
// and every tab, then the program's own dialogs, each as a PNG in the folder given.
//
//   aide_captures <folder> <width> <height> [sequence.tvsq]
//
// The window is given <width> x <height> logical pixels (a maximised window on the screen of
// the run: start it under xvfb-run with the screen's size, and QT_SCALE_FACTOR for a high
// density). With a sequence file, it is opened first (its pictures accepted), so that the pages
// show their rows. Runs in a home of its own (HOME is set to a temporary folder).

#include "affichage_tavo/dialogues.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "tavo_gui/configuration_general.h"
#include "tavo_gui/historique.h"
#include "tavo_gui/tavo_gui.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

void attendre(int ms)
{
    QElapsedTimer minuteur;
    minuteur.start();
    while (minuteur.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// The window as the screen shows it (its frame left out), else as it draws itself.
void photographier(QWidget *fenetre, const QString &chemin)
{
    attendre(150);
    QPixmap image;
    if (QScreen *ecran = fenetre->screen(); ecran && QGuiApplication::platformName() != QLatin1String("offscreen"))
        image = ecran->grabWindow(fenetre->winId());
    if (image.isNull())
        image = fenetre->grab();
    if (!image.save(chemin))
        std::fprintf(stderr, "aide_captures : %s non écrit\n", qPrintable(chemin));
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir maison;
    qputenv("HOME", QFile::encodeName(maison.path()));
    QApplication application(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "aide_captures <dossier> <largeur> <hauteur> [sequence.tvsq]\n");
        return 2;
    }
    const QDir dossier(arguments.at(1));
    const QSize taille(arguments.at(2).toInt(), arguments.at(3).toInt());
    QDir().mkpath(dossier.path());

    // Every question answered "yes" (pictures a file names taken), every warning acknowledged.
    Dialogues::Scenario scenario;
    scenario.a_chaque_appel = [&scenario](const Dialogues::Scenario::Appel &appel) {
        if (appel.genre == Dialogues::Scenario::Genre::Question)
            scenario.repondre(QMessageBox::Yes);
    };

    TAVO_GUI fenetre;
    fenetre.setWindowState(Qt::WindowNoState);
    fenetre.setMinimumSize(QSize(0, 0));
    fenetre.setGeometry(QRect(QPoint(0, 0), taille));
    fenetre.show();
    attendre(300);
    auto *editeur = fenetre.findChild<TAVO_Sequence_Prof *>();
    if (arguments.size() > 4) {
        fenetre.ouvrir_sequence(arguments.at(4));
        attendre(1500);
    }
    auto *menu = editeur->findChild<QComboBox *>(QStringLiteral("liste_menu"));
    auto *pile = editeur->findChild<QStackedWidget *>(QStringLiteral("stack"));
    if (auto *mode = editeur->findChild<QComboBox *>(QStringLiteral("combo_choix_mode")); mode && mode->currentIndex() == 0)
        mode->setCurrentIndex(3);
    const QString prefixe = QStringLiteral("%1x%2").arg(taille.width()).arg(taille.height());
    for (int i = 0; i < pile->count(); ++i) {
        fenetre.onglets()->setCurrentIndex(0);
        menu->setCurrentIndex(i);
        photographier(&fenetre, dossier.filePath(QStringLiteral("%1_page_%2.png").arg(prefixe).arg(i + 1, 2, 10, QLatin1Char('0'))));
    }
    for (int onglet = 1; onglet < fenetre.onglets()->count(); ++onglet) {
        fenetre.onglets()->setCurrentIndex(onglet);
        photographier(&fenetre, dossier.filePath(QStringLiteral("%1_onglet_%2.png").arg(prefixe).arg(onglet + 1)));
    }

    // The dialogs, as they open.
    {
        Configuration_General dialogue(&fenetre);
        dialogue.show();
        photographier(&dialogue, dossier.filePath(prefixe + QStringLiteral("_dialogue_configuration.png")));
    }
    {
        Historique dialogue(&fenetre);
        dialogue.show();
        photographier(&dialogue, dossier.filePath(prefixe + QStringLiteral("_dialogue_historique.png")));
    }
    {
        Fenetre_barre_Seq_Prof dialogue(Genre_Fiche::Prof, Document_A_Rendre(), false);
        dialogue.show();
        photographier(&dialogue, dossier.filePath(prefixe + QStringLiteral("_dialogue_avancement.png")));
    }
    return 0;
}
