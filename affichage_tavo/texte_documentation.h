// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The user documentation, one HTML file (ressources/documentation/documentation_tavorel.html)
// read two ways: the build draws it as the help tab's picture, and the program, which carries the
// same file among its Qt resources, shows it as text. Both prepare it here, so the two never
// differ. Widget-free: the resource generator compiles this file too.
namespace Texte_Documentation {

// Sizes, in pixels, at which the application's pictures appear in the text (the HTML gives the
// same sizes): icons, tab icons on badges, smileys.
inline constexpr int cote_icone = 22;
inline constexpr int cote_pastille = 32;
inline constexpr int cote_smiley = 18;

// Key of the PNG text chunk in which the picture records the fingerprint of the file it was
// drawn from.
inline constexpr char cle_empreinte[] = "Tavorel-Source";

// French typography: the blank before ":", ";", "!", "?" and "»" and after "«" made unbreakable,
// in the text only (not in tags, comments or the style sheet).
QString preparer(const QString &html);

// SHA-256 of the source bytes, in hexadecimal.
QByteArray empreinte(const QByteArray &source);

// The source as the program carries it (empty when missing), and prepared for display.
QByteArray source_integree();
QString html_integre();

// Side, in pixels, at which the text shows the picture named `nom` (a path of the resource
// directory, as the HTML names it).
int cote_image(const QString &nom);

} // namespace Texte_Documentation
