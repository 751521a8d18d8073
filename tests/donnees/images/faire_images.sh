#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the camera-like test pictures of this folder again (ImageMagick, then exiftool from
# libimage-exiftool-perl). Run from this folder.
set -e
# 80 x 40 pixels, four quarters: red (top left), green (top right), blue (bottom left),
# yellow (bottom right), so that the way up is seen at a glance.
convert \( -size 40x20 xc:'#e01010' -size 40x20 xc:'#10c010' +append \) \
        \( -size 40x20 xc:'#1010e0' -size 40x20 xc:'#e0e010' +append \) -append \
        -strip -quality 92 quartiers.jpg
# A camera writes the pixels as its sensor saw them and says in the EXIF data how to turn them.
for orientation in 3 6 8; do
    cp quartiers.jpg "orientation_$orientation.jpg"
    exiftool -q -overwrite_original -n -Make=Tavorel -Model='Appareil de test' \
        -DateTimeOriginal='2024:09:02 10:00:00' -Orientation="$orientation" "orientation_$orientation.jpg"
done
