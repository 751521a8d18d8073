#pragma once

// The application's pictures other than icons: the help page's banner, the smileys of the
// pupils' self-evaluation grid, the preview's empty page, the picture printed for a reference
// whose image was not loaded, and the frames of the progress animation.

#include <QImage>

// An icon: the pictogram drawn by `dessin` on a transparent canvas of `cote` x `cote` pixels
// (drawn at that size, not scaled down from a larger picture).
QImage image_icone(void (*dessin)(QPainter &), int cote = 256);

// The same pictogram smaller, on a round badge of the given colours (the tab icons shown
// beside the tab labels), on a canvas of `cote` x `cote` pixels.
QImage image_icone_pastille(
    void (*dessin)(QPainter &), const QColor &fond, const QColor &bord, int cote = 256);

// 804 x 260: the logo, the program's name and a subtitle.
QImage image_bandeau();

enum class Humeur { pas_content, neutre, content };
// An orange unhappy, a yellow neutral or a green happy face, `cote` pixels wide (18 on the sheets).
QImage image_smiley(Humeur humeur, int cote = 18);

// 794 x 1123 (an A4 page at 96 dots per inch): the page shown when no sheet was made yet.
QImage image_page_inexistante();

// 600 x 450: an empty frame saying that the reference's image was not loaded.
QImage image_reference_non_chargee();

// Frame `numero` of `nombre` of the progress animation, 500 x 30; the frames loop.
QImage image_animation(int numero, int nombre);
