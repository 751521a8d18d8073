// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for Tavorel's start-up: a bare QMainWindow holding a tab widget of six empty
// tabs, linked to Qt Widgets only; the watcher of mesure_affichage.h ends it once it is painted.
// Run by banc_demarrage.

#include "mesure_affichage.h"

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>

Q_COREAPP_STARTUP_FUNCTION(guetter_l_affichage)

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow fenetre;
    auto *onglets = new QTabWidget;
    for (int i = 1; i <= 6; ++i)
        onglets->addTab(new QWidget, QStringLiteral("Onglet %1").arg(i));
    fenetre.setCentralWidget(onglets);
    fenetre.setGeometry(20, 40, 900, 760);
    fenetre.show();
    return application.exec();
}
