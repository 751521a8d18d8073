// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/configuration_mode_affichage_onglets.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/style_tavorel.h"
#include "config_tavo/reglages.h"
#include "tavo_gui/outils_configuration.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

using Outils_Configuration::journaliser;
using Outils_Configuration::lire_reglage_present;
using Outils_Configuration::placer_dans_groupe;

namespace {

// Built during static initialisation, before the QApplication exists, so feuille_avec_focus must
// keep working without one.
const QString style_combo = Style_Tavorel::feuille_avec_focus(
    QStringLiteral("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, stop: 1 "
                   "#6190F2);border-style: solid;border-width: 2px;border-radius: 8px;border-color: #9BB7F0;"
                   "padding: 2px"),
    QStringLiteral("QComboBox"));

} // namespace

// Fills the list, selects the stored mode and only then connects the slot. That order matters:
// items must exist before findText can match one, and a connection made earlier would save the
// selection again while the page is being opened.
Configuration_Mode_Affichage_Onglets::Configuration_Mode_Affichage_Onglets(QWidget *parent)
    : QWidget(parent)
{
    auto *etiquette = new QLabel(QStringLiteral("Mode d'affichage :"), this);

    combo_mode_affichage_onglets = new QComboBox(this);
    combo_mode_affichage_onglets->setObjectName(QStringLiteral("combo_mode_affichage_onglets"));
    combo_mode_affichage_onglets->setFixedWidth(700);
    combo_mode_affichage_onglets->setStyleSheet(style_combo);
    const QIcon icone = Outils_Gui::icone(QStringLiteral("icone_rubriques_combobox_tavo_256x256.png"));
    // These texts are both what the user sees and what affichage_rubriques stores. Rewording one
    // means that a value saved under the old wording no longer matches and the page falls back on
    // the first item.
    for (const QString &mode : { QStringLiteral("Texte uniquement"), QStringLiteral("Texte et icônes"),
             QStringLiteral("Icônes uniquement") })
        combo_mode_affichage_onglets->addItem(icone, mode);

    bool lu = true;
    // Two results are told apart here: an empty optional skips the block and writes nothing, while
    // a value with `lu` false is ignored and replaced by the default.
    if (const std::optional<QString> mode = lire_reglage_present(Reglages::affichage_onglets, &lu)) {
        if (lu) {
            // An unknown value leaves the first item selected and the file as it is.
            const int rang = combo_mode_affichage_onglets->findText(*mode, Qt::MatchFixedString);
            // findText gives -1 when nothing matches, and setCurrentIndex(-1) would leave the box
            // blank. MatchFixedString ignores case, so a stored "texte uniquement" still gives
            // index 0.
            if (rang >= 0)
                combo_mode_affichage_onglets->setCurrentIndex(rang);
        } else {
            // The text written is that of item 0, already selected since the list was filled, so
            // box and setting agree without a setCurrentIndex.
            Reglages::ecrire(Reglages::affichage_onglets, QStringLiteral("Texte uniquement"));
        }
    }
    // Connected only now, so that the initial selection writes nothing.
    connect(combo_mode_affichage_onglets, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &Configuration_Mode_Affichage_Onglets::affichage_rubriques);

    auto *grille = new QGridLayout;
    grille->setSpacing(10);
    grille->setAlignment(Qt::AlignHCenter);
    Accessibilite::lier(etiquette, combo_mode_affichage_onglets);
    grille->addWidget(etiquette, 0, 0);
    grille->addWidget(combo_mode_affichage_onglets, 0, 1);
    placer_dans_groupe(this, grille);
}

// Runs when the index really changes; picking the current item again neither logs nor writes. The
// slot drops the signal's index and reads the text from the box, since the text is what gets
// stored.
void Configuration_Mode_Affichage_Onglets::affichage_rubriques()
{
    const QString mode = combo_mode_affichage_onglets->currentText();
    journaliser(QStringLiteral("Configuration ; sélection de la rubrique d'affichage :"), mode);
    Reglages::ecrire(Reglages::affichage_onglets, mode);
}
