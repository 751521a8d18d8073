// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/configuration_nbre_fich_tvsq_historique.h"

#include "affichage_tavo/accessibilite.h"
#include "config_tavo/reglages.h"
#include "tavo_gui/outils_configuration.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

using Outils_Configuration::journaliser;
using Outils_Configuration::lire_reglage_present;
using Outils_Configuration::placer_dans_groupe;

// Turns the stored text into a number for the spin box, with 20 as the fallback for a setting that
// is missing, cannot be read or is not a number. Only the failed read writes that default back; in
// the other cases the setting stays as it is until the user changes the value.
Configuration_Nbre_Fich_Tvsq_Historique::Configuration_Nbre_Fich_Tvsq_Historique(QWidget *parent)
    : QWidget(parent)
{
    auto *etiquette
        = new QLabel(QStringLiteral("Nombre de fichiers (préparations profs) gardés en mémoire :"), this);

    spin_nbre_fich_tvsq = new QSpinBox(this);
    spin_nbre_fich_tvsq->setObjectName(QStringLiteral("spin_nbre_fich_tvsq"));
    // setValue clamps to this range, so a stored "500" shows as 200 and a stored "3" as 5.
    spin_nbre_fich_tvsq->setRange(5, 200);
    spin_nbre_fich_tvsq->setMaximumWidth(200);
    Accessibilite::lier(etiquette, spin_nbre_fich_tvsq);

    const QString defaut = QStringLiteral("20");
    QString valeur = defaut;
    bool lu = true;
    if (const std::optional<QString> texte = lire_reglage_present(Reglages::nbre_fich_tvsq_gardes, &lu)) {
        if (lu)
            valeur = *texte;
        else
            Reglages::ecrire(Reglages::nbre_fich_tvsq_gardes, defaut);
    }
    // The system itself writes only numbers; any other text counts as the default.
    bool nombre = false;
    // Surrounding blanks are accepted: " 35 " gives 35. An empty text, "12.5" or a number too
    // large for an int fails and gives 20.
    const int nbre = valeur.trimmed().toInt(&nombre, 10);
    spin_nbre_fich_tvsq->setValue(nombre ? nbre : defaut.toInt());
    // Connected after setValue, so that showing the stored or clamped number does not write it.
    connect(spin_nbre_fich_tvsq, qOverload<int>(&QSpinBox::valueChanged), this,
        &Configuration_Nbre_Fich_Tvsq_Historique::changement_nbre_fich_en_memoire);

    auto *grille = new QGridLayout;
    grille->setSpacing(10);
    grille->setAlignment(Qt::AlignHCenter);
    grille->addWidget(etiquette, 0, 0);
    grille->addWidget(spin_nbre_fich_tvsq, 0, 1);
    placer_dans_groupe(this, grille);
}

// With the spin box's default keyboard tracking, this runs during typing too: entering 150 digit
// by digit can save 15 before 150, while the lone 1 is below the minimum and triggers nothing.
void Configuration_Nbre_Fich_Tvsq_Historique::changement_nbre_fich_en_memoire()
{
    const QString nbre = QString::number(spin_nbre_fich_tvsq->value());
    journaliser(
        QStringLiteral("Configuration ; nombre de fichiers préparation prof gardés en mémoire :"), nbre);
    Reglages::ecrire(Reglages::nbre_fich_tvsq_gardes, nbre);
}
