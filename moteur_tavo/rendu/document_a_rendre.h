// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QString>

// One document to render, kept in memory: its name for the messages (a class, in a series), its
// HTML and the values of the sheet its rendering needs.
struct Document_A_Rendre
{
    QString nom;
    QString html;
    Rendu_Pdf::Options_Fiche options;
};
