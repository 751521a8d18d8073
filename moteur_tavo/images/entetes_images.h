// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QtGlobal>

#include <optional>

class QIODevice;

// What the headers of a picture say about the memory its decoding takes, where Qt's reader does
// not tell it: the pictures an icon file holds (its directory may say 1 x 1 for a 16000 x 16000
// PNG inside), and whether libjpeg keeps the coefficients of a whole JPEG in memory (a
// progressive or multi-scan file), whatever the scale it is decoded at. Only a few header bytes
// are read; the device's position is given back. Widget-free and safe on any thread.
namespace Entetes_Images {

struct Icone
{
    QSize premiere; // the entry Qt's reader decodes (the first), at its real size
    QSize plus_grande; // the entry of most pixels, at its real size
};

// Every entry of an ICO or CUR file at the size Qt's reader decodes it: a PNG entry by its own
// header, a bitmap entry by the directory's size or, where the directory says 0, by its bitmap
// header. Nothing when the directory or an entry cannot be read, or for more than 1024 entries.
std::optional<Icone> icone(QIODevice *appareil);

struct Jpeg
{
    QSize taille; // the frame's, as stored
    // libjpeg keeps every coefficient of the whole picture when the file is progressive or its
    // first scan holds only some of the components: that buffer's bytes, else 0.
    qint64 octets_coefficients = 0;
};

// The frame header (SOF) and the first scan header (SOS) of a JPEG. Nothing when they cannot be
// read, or for the kinds libjpeg does not decode (lossless, hierarchical).
std::optional<Jpeg> jpeg(QIODevice *appareil);

} // namespace Entetes_Images
