// SPDX-License-Identifier: GPL-3.0-or-later
// Page 9 of the editor: the teacher sheet's layout settings and names.

#include "moteur_tavo/editeur/page_mise_en_page.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/champ_ligne.h"
#include "affichage_tavo/outils_gui.h"
#include "config_tavo/reglages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox *spin(const char *nom, int minimum, int maximum, int valeur)
{
    auto *boite = new QSpinBox;
    boite->setObjectName(QString::fromLatin1(nom));
    // The range must be set before the value: a new QSpinBox accepts 0 to 99, so the 140 asked for
    // spin_ref_plast would be cut to 99 if setValue came first.
    boite->setRange(minimum, maximum);
    boite->setSingleStep(1);
    boite->setValue(valeur);
    boite->setFixedWidth(120);
    return boite;
}

} // namespace

Page_Mise_En_Page::Page_Mise_En_Page(QWidget *parent)
    : Page_Editeur(9, parent)
{
    spin_taille_police_generale = spin("spin_taille_police_generale", 6, 14, 8);
    spin_taille_police_secondaire = spin("spin_taille_police_secondaire", 1, 3, 1);
    spin_ref_plast = spin("spin_ref_plast", 70, 700, 140);
    ligne_nom_prof = new Champ_Ligne(QStringLiteral(" "));
    ligne_nom_prof->setObjectName(QStringLiteral("ligne_nom_prof"));
    ligne_nom_college = new Champ_Ligne(QStringLiteral(" "));
    ligne_nom_college->setObjectName(QStringLiteral("ligne_nom_college"));
    // The connections come after the boxes have their starting values, so building those boxes
    // writes nothing to the settings. A change in either name writes both names again.
    for (QLineEdit *ligne : { ligne_nom_prof, ligne_nom_college }) {
        ligne->setFixedWidth(350);
        Style_Editeur::fonte(ligne);
        connect(ligne, &QLineEdit::textChanged, this, [this] { changeValeursMiseEnPageSequence(); });
    }
    // Qt calls the receivers of a signal in connection order, so whoever hears nom_college_change
    // finds the new name already written by the connection made above.
    connect(ligne_nom_college, &QLineEdit::textChanged, this, &Page_Mise_En_Page::nom_college_change);
    for (QSpinBox *boite : { spin_taille_police_generale, spin_taille_police_secondaire, spin_ref_plast })
        connect(boite, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { changeValeursMiseEnPageSequence(); });

    auto *reglages = new QWidget;
    auto *grille_reglages = new QGridLayout(reglages);
    grille_reglages->setSpacing(4);
    grille_reglages->setAlignment(Qt::AlignHCenter);
    // The order here is the order on screen: the index of a pair is its grid row, with the label
    // in column 0 and the field in column 1.
    const QList<QPair<QString, QWidget *>> lignes = {
        { QStringLiteral("Taille de la police générale :"), spin_taille_police_generale },
        { QStringLiteral("Taille de la police secondaire :"), spin_taille_police_secondaire },
        { QStringLiteral("Reférence plastique (largeur des vignettes en pixels) : "), spin_ref_plast },
        { QStringLiteral("Nom du professeur ayant crée la séquence : "), ligne_nom_prof },
        { QStringLiteral("Nom du collège : "), ligne_nom_college },
    };
    for (int i = 0; i < lignes.size(); ++i) {
        grille_reglages->addWidget(Accessibilite::etiquette(lignes.at(i).first, lignes.at(i).second), i, 0);
        grille_reglages->addWidget(lignes.at(i).second, i, 1);
    }
    auto *defilement = new QScrollArea;
    defilement->setWidgetResizable(true);
    defilement->setFixedHeight(200);
    // The Tab key passes over the scroll area itself and goes straight to the fields inside it.
    defilement->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes ownership of the form, and of the labels and fields its grid has
    // adopted.
    defilement->setWidget(reglages);
    auto *groupe = new QGroupBox;
    auto *boite = new QVBoxLayout(groupe);
    boite->addWidget(defilement);

    auto *grille = new QGridLayout(this);
    grille->setSpacing(94);
    grille->addWidget(groupe, 0, 0);
    grille->addWidget(
        Outils_Gui::groupe_en_ligne(
            { bouton_navigation(Navigation::precedente, 7), bouton_navigation(Navigation::suivante, 9) }, 8),
        1, 0);
    // Row 2 holds nothing: it takes the spare height, so that the form and the navigation buttons
    // stay at the top.
    grille->setRowStretch(2, 1);
}

// Both names share one setting, joined by a line break that is written even when a name is empty:
// no teacher and "Jaurès" give "\nJaurès", so the school stays on the second line. The sizes are
// only returned, not stored here; the constructor's connections call this for the writing and drop
// the result.
std::tuple<int, int, int> Page_Mise_En_Page::changeValeursMiseEnPageSequence()
{
    // The names go into the teacher sheet's page header, read by the rendering worker.
    Reglages::ecrire(
        Reglages::nom_ens_et_college, ligne_nom_prof->text() + QLatin1Char('\n') + ligne_nom_college->text());
    return { spin_taille_police_generale->value(), spin_taille_police_secondaire->value(),
        spin_ref_plast->value() };
}

// Read from the box at each call, so it lies between 70 and 700, and is 140 until it is changed.
int Page_Mise_En_Page::largeur_vignettes() const
{
    return spin_ref_plast->value();
}

QString Page_Mise_En_Page::nom_college() const
{
    return ligne_nom_college->text();
}
