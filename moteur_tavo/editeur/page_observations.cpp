// SPDX-License-Identifier: GPL-3.0-or-later
// Page 8 of the editor: observations and extensions.

#include "moteur_tavo/editeur/page_observations.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/outils_gui.h"
#include "config_tavo/sequence.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Builds a page of two fixed-height text fields and moves their contents to and from a Sequence.
// The page keeps no copy of the text: ecrire reads the widgets at the moment it is called, while
// remplir and vider set them directly. A textChanged from either field, typed or caused by those
// two methods, passes through changements_phase_8 and leaves the page as modifiee.
QTextEdit *texte_hauteur_fixe(const char *nom, int hauteur)
{
    auto *texte = new Champ_Texte;
    texte->setObjectName(QString::fromLatin1(nom));
    // Equal minimum and maximum pin the height, so the layout can stretch the field in width
    // alone.
    texte->setMinimumHeight(hauteur);
    texte->setMaximumHeight(hauteur);
    return texte;
}

} // namespace

Page_Observations::Page_Observations(QWidget *parent)
    : Page_Editeur(8, parent)
{
    texte_observations = texte_hauteur_fixe("texte_observations", 100);
    texte_prolong_possibles = texte_hauteur_fixe("texte_prolong_possibles", 100);
    Style_Editeur::fonte(texte_observations);
    Style_Editeur::fonte(texte_prolong_possibles);
    connect(texte_observations, &QTextEdit::textChanged, this, &Page_Observations::changements_phase_8);
    connect(texte_prolong_possibles, &QTextEdit::textChanged, this, &Page_Observations::changements_phase_8);

    auto *groupe = new QGroupBox;
    auto *grille_textes = new QGridLayout(groupe);
    grille_textes->setSpacing(10);
    grille_textes->addWidget(
        Accessibilite::etiquette(QStringLiteral("Observations :"), texte_observations), 0, 0);
    grille_textes->addWidget(texte_observations, 0, 1);
    grille_textes->addWidget(
        Accessibilite::etiquette(QStringLiteral("Prolongements\npossibles :"), texte_prolong_possibles), 1,
        0);
    grille_textes->addWidget(texte_prolong_possibles, 1, 1);

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->addWidget(groupe, 0, 0);
    // Targets count from zero: page 8 stands at 7, so its neighbours are 6 and 8.
    grille->addWidget(Outils_Gui::groupe_en_ligne({ bouton_navigation(Navigation::precedente, 6),
                          bouton_navigation(Navigation::suivante, 8) }),
        1, 0);
    grille->setRowStretch(2, 1);
}

void Page_Observations::changements_phase_8()
{
    emit modifiee();
}

void Page_Observations::ecrire(Sequence &s) const
{
    s.observations = Champ_Texte::texte_de(texte_observations);
    s.prolong_possibles = Champ_Texte::texte_de(texte_prolong_possibles);
}

// Filling a field fires textChanged, so a load emits modifiee just as typing does; a caller that
// must tell them apart has to do so itself.
void Page_Observations::remplir(const Sequence &s)
{
    texte_observations->setPlainText(s.observations);
    texte_prolong_possibles->setPlainText(s.prolong_possibles);
}

void Page_Observations::vider()
{
    texte_observations->clear();
    texte_prolong_possibles->clear();
}
