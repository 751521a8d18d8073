// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/configuration_general.h"

#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "tavo_gui/configuration_mode_affichage_onglets.h"
#include "tavo_gui/configuration_nbre_fich_tvsq_historique.h"
#include "tavo_gui/configuration_repertoires_chargement.h"

#include <QTabWidget>
#include <QVBoxLayout>

// Builds the configuration window as three independent pages in a tab widget, with one centred
// button below them. Each page reads its stored setting while it is constructed and saves later
// changes through its own slots. The dialog therefore gathers no values and has no accept or
// cancel step: closing it undoes nothing. Pages, button and layout are children of the dialog and
// are destroyed with it.
Configuration_General::Configuration_General(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configuration"));
    resize(900, 410);
    setMinimumSize(900, 410);

    auto *onglets = new QTabWidget(this);
    onglets->setObjectName(QStringLiteral("onglets_configuration"));
    onglets->setStyleSheet(QStringLiteral("QTabWidget::tab-bar {alignment: center;}"));
    // The order of the addTab calls is the order of the tabs, and the first page added is the one
    // shown on opening.
    onglets->addTab(new Configuration_Repertoires_Chargement(this),
        QStringLiteral("Répertoires (chargement et sauvegarde)"));
    onglets->addTab(
        new Configuration_Mode_Affichage_Onglets(this), QStringLiteral("Mode d'affichage des onglets"));
    onglets->addTab(
        new Configuration_Nbre_Fich_Tvsq_Historique(this), QStringLiteral("Historique (nombre de fichiers)"));

    auto *bout_fermer = new PushButtonIconeGauche(QStringLiteral("Fermer la boîte de dialogue"),
        Outils_Gui::icone(QStringLiteral("icone_png_fermeture.png")), QSize(16, 16), this);
    bout_fermer->setObjectName(QStringLiteral("bout_fermer"));
    bout_fermer->setFixedWidth(350);
    // QDialog turns a close into reject(), so a result of Rejected does not mean that the settings
    // are unchanged.
    connect(bout_fermer, &QPushButton::clicked, this, &QDialog::close);

    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(onglets);
    disposition->addWidget(bout_fermer, 0, Qt::AlignHCenter);
}
