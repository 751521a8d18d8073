#pragma once

#include <QString>

// The help page shows the user documentation as one picture of a fixed size.
constexpr int largeur_documentation = 1024;
constexpr int hauteur_documentation = 76351;
// The text keeps to the left part of the picture that the help tab shows, at the main window's
// default width, without scrolling sideways; the rest of each line is white.
constexpr int largeur_texte_documentation = 800;

// Renders the HTML file `source` (UTF-8) at the documentation's width and writes it to `cible`
// as an 8-bit palette PNG of exactly largeur_documentation x hauteur_documentation pixels,
// white below the text. Returns an empty text on success, otherwise what went wrong (among
// others: the text is taller than the picture).
QString generer_documentation(const QString &source, const QString &cible);
