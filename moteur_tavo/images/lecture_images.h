// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QIODevice;

// Reading the pictures that teachers pick: known by their content, never by their name, and only
// in the raster formats Tavorel takes (a format that can draw other files into the picture, as
// SVG can, is refused); turned the right way up (the orientation a camera writes in the file's
// EXIF data), decoded no larger than needed (a JPEG is decoded directly at a reduced scale),
// measured before anything is decoded (the pictures an icon wraps, the coefficients libjpeg keeps
// for a progressive JPEG) and refused beyond a memory budget that every reading of the process
// shares; a truncated file told apart from a whole one where the decoder says so. Widget-free and
// safe on any thread: the editor reads on worker threads.
namespace Lecture_Images {

// The most pixels a picture may take once decoded: 100 megapixels, 400 MB in memory (a JPEG's
// coefficients kept by libjpeg counted as pixels of 4 bytes). A JPEG bigger than that is still
// read when it can be decoded at a reduced scale (1/2, 1/4 or 1/8 of each side) within it. The
// pictures being decoded at one time in the process take at most this much together: a reading
// that would go beyond waits for others to end.
inline constexpr qint64 pixels_decodes_maximum = 100'000'000;

enum class Echec {
    Aucun,
    Illisible, // no picture, or one that cannot be decoded
    TropGrande, // beyond the memory budget
    Abimee, // decoded, but the file ended before the picture did
    FormatRefuse, // a format Tavorel does not take (SVG, which can draw other files, ...)
};

// The raster formats taken, by Qt's names, when a plugin of Qt reads them here: JPEG, PNG, GIF,
// BMP, WebP, TIFF, ICO and CUR, PBM, PGM, PPM, XBM, XPM, TGA.
QList<QByteArray> formats_acceptes();
bool format_accepte(const QByteArray &format);

// The extensions of the files a dialog offers as pictures, lower case, sorted: the names of the
// formats taken and every extension that the system's MIME data give to the types the installed
// Qt image plugins read in those formats (jpeg: "jpe", "jpeg", "jpg"; SVG none).
QStringList extensions_acceptees();
// The picture dialog's filter: "Images (*.bmp *.BMP … *.png *.PNG …)", each extension in lower
// and upper case, then "Tous les fichiers (*)" (a file is known by its content all the same).
QString filtre_dialogue();

// The format of the picture `appareil` holds, by Qt's name ("jpeg", "png", "svg"...), decided
// from its content alone, whatever a file's name says; empty when no reader of Qt knows it. The
// device is left at its start.
QByteArray format_du_contenu(QIODevice *appareil);

// Whether the file at `chemin` can be read as a picture at all: a regular file with something in
// it, not a folder, device, FIFO or socket, nor a file that the system makes up (/proc, /sys,
// /dev). Links are followed.
bool fichier_ordinaire(const QString &chemin);

// What reading a picture would be, told from its headers alone, before anything is decoded.
struct Examen
{
    Echec echec = Echec::Aucun;
    QByteArray format; // its content's format, when one was found
    QSize taille; // as shown (the picture an icon decodes to), when the headers gave it
    qint64 pixels = 0; // the memory decoding takes, in pixels of 4 bytes
};
Examen examiner(QIODevice *appareil, int largeur_max);
// The same for the file at `chemin` (Illisible when it is no regular file: nothing is opened).
Examen examiner_fichier(const QString &chemin, int largeur_max);

struct Image_Lue
{
    QImage image; // null unless `echec` is Aucun
    Echec echec = Echec::Aucun;
    QSize taille; // the picture's size as shown, when the headers gave it
    QByteArray format; // its content's format, when one was found
    // The share of the memory budget the picture holds, given back with the last copy of this.
    std::shared_ptr<void> reservation;
};

// The picture's size as it is shown: its header's size, width and height swapped when its
// orientation turns it a quarter. Nothing when the header gives no size.
std::optional<QSize> taille_affichee(QImageReader &lecteur);

// A picture of size `taille` reduced to at most `largeur_max` pixels wide, keeping its
// proportions (height int(largeur_max / (w / h)), at least 1); unchanged when narrower.
QSize reduite(const QSize &taille, int largeur_max);

// Reads the picture `appareil` holds (a file or bytes), the right way up, at most `largeur_max`
// pixels wide: a JPEG is decoded directly at that size, any other format decoded whole and left
// for the caller to scale. A picture whose size its headers do not give is refused.
Image_Lue lire(QIODevice *appareil, int largeur_max);
// The same for the file at `chemin`, which is opened only when it is a regular file.
Image_Lue lire_fichier(const QString &chemin, int largeur_max);

// The message that tells the teacher why the picture `nom` (a path or a name, shown as it is)
// was not taken: "" for Echec::Aucun.
QString message(Echec echec, const QSize &taille, const QByteArray &format, const QString &nom);
QString message(const Image_Lue &lue, const QString &nom);

} // namespace Lecture_Images
