// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QString>

// The names of the frame's widgets of a row-editor page (pages 3 to 7): the list, the four
// buttons, and the page's number for its three grids.
struct Noms_Page
{
    const char *liste;
    const char *ajout;
    const char *suppression;
    const char *monter;
    const char *descendre;
    int page;
};

// Gives the frame's widgets of a row-editor page their names.
template<typename Cadre>
void nommer(const Cadre &cadre, const Noms_Page &noms)
{
    cadre.liste->setObjectName(QString::fromUtf8(noms.liste));
    cadre.ajout->setObjectName(QString::fromUtf8(noms.ajout));
    cadre.suppression->setObjectName(QString::fromUtf8(noms.suppression));
    cadre.monter->setObjectName(QString::fromUtf8(noms.monter));
    cadre.descendre->setObjectName(QString::fromUtf8(noms.descendre));
    cadre.grille_outils->setObjectName(QStringLiteral("grille_1_stack_%1").arg(noms.page));
    cadre.grille_entetes->setObjectName(QStringLiteral("grille_2_stack_%1").arg(noms.page));
    cadre.grille_navigation->setObjectName(QStringLiteral("grille_4_stack_%1").arg(noms.page));
}
