// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <optional>

// Reading the pictures that teachers pick: turned the right way up (the orientation a camera
// writes in the file's EXIF data), decoded no larger than needed (a JPEG is decoded directly at
// a reduced scale), refused beyond a memory budget, and a truncated file told apart from a whole
// one where the decoder says so. Widget-free and safe on any thread: the editor reads on worker
// threads.
namespace Lecture_Images {

// The most pixels a picture may take once decoded: 100 megapixels, 400 MB in memory. A JPEG
// bigger than that is still read when it can be decoded at a reduced scale (1/2, 1/4 or 1/8 of
// each side) within it; other formats are decoded whole.
inline constexpr qint64 pixels_decodes_maximum = 100'000'000;

enum class Echec {
    Aucun,
    Illisible, // no picture, or one that cannot be decoded
    TropGrande, // beyond the memory budget
    Abimee, // decoded, but the file ended before the picture did
};

struct Image_Lue
{
    QImage image; // null unless `echec` is Aucun
    Echec echec = Echec::Aucun;
    QSize taille; // the picture's size as shown, when the header gave it
};

// The picture's size as it is shown: its header's size, width and height swapped when its
// orientation turns it a quarter. Nothing when the header gives no size.
std::optional<QSize> taille_affichee(QImageReader &lecteur);

// A picture of size `taille` reduced to at most `largeur_max` pixels wide, keeping its
// proportions (height int(largeur_max / (w / h)), at least 1); unchanged when narrower.
QSize reduite(const QSize &taille, int largeur_max);

// Reads the picture of `lecteur` (a file or bytes), the right way up, at most `largeur_max`
// pixels wide: a JPEG is decoded directly at that size, any other format decoded whole and left
// for the caller to scale.
Image_Lue lire(QImageReader &lecteur, int largeur_max);

// The message that tells the teacher why the picture `nom` (a path or a name, shown as it is)
// was not taken: "" for Echec::Aucun.
QString message(const Image_Lue &lue, const QString &nom);

} // namespace Lecture_Images
