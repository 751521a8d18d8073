// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

class QPrinter;

// Printing a PDF as it is: each page drawn by Poppler at the printer's resolution, then laid on
// the paper. No PDF is interpreted by the printing system, so a sheet prints as the preview
// shows it on every system.
namespace Impression_Pdf {

// Pages are drawn at the printer's resolution, at most this many dots per inch (an A4 page then
// takes some 35 MB), and at most `pixels_maximum` pixels whatever the page's size.
inline constexpr int resolution_maximale = 300;
inline constexpr qint64 pixels_maximum = 16 * 1000 * 1000;

// What the print dialog is set up from.
struct Description
{
    int pages = 0;
    bool paysage = false; // the first page is wider than tall (the evaluation grid)
};

// The page count and the first page's orientation. Nothing, with the reason in French, when
// the file is no PDF Poppler opens, is locked, or has no page.
std::optional<Description> decrire(const QString &pdf, QString *erreur);

// The pages to print (from 1), in order: pages `de` to `a` (0 and 0: all) within the document,
// the whole run `copies` times when `assembler` (1 2 3 1 2 3), else each page `copies` times
// (1 1 2 2 3 3); from the last page when `dernier_d_abord`.
QList<int> ordre_des_pages(int pages, int de, int a, int copies, bool assembler, bool dernier_d_abord);

// The resolution a page of `largeur_pouces` x `hauteur_pouces` inches is drawn at for a printer
// of `resolution_imprimante` dots per inch, within both limits above.
double resolution_de_rendu(int resolution_imprimante, double largeur_pouces, double hauteur_pouces);

// Sets a printer up for the PDF before its dialog opens: A4 in the sheet's orientation, the
// smallest margins the printer takes (the sheet carries its own), the document's name.
void preparer(QPrinter &imprimante, const QString &pdf, const Description &description);

// Prints the PDF as the printer's settings say (range, copies when the printing system does not
// make them itself, order). Each page is drawn off the GUI thread, one at a time, while the
// window keeps painting (clicks and keys wait), then scaled to the printable area (turned a
// quarter when its orientation is not the paper's). False, with the reason in French, when the
// file cannot be read or the printer refuses; the job is then abandoned.
bool imprimer(const QString &pdf, QPrinter &imprimante, QString *erreur);

} // namespace Impression_Pdf
