// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImageReader>
#include <QRegularExpression>
#include <QSize>
#include <QString>

#include <optional>

// The pictures of the artistic references as the sheets print them: an image stored in a
// sequence record (Base64) written out as a temporary JPEG, a picture file made printable, the
// size of a thumbnail and how tall it may be on an A4 page. Widget-free and safe on any thread;
// each sheet gives its temporary files a name prefix of its own.
//
// Every picture a sheet prints is one the renderers draw alike: a JPEG at most 700 pixels wide,
// already the right way up (wkhtmltopdf ignores a camera's orientation tag, a browser engine
// applies it), prepared as the editor's working copies are.
namespace Images_Oeuvres {

// `prefixe` + "_" + `numero` on seven digits + ".jpg" ("image_tempo_eleve_0000001.jpg").
QString nom_image_temporaire(const QString &prefixe, int numero);

// The whole names `nom_image_temporaire` gives for `prefixe`, and only them: what a sheet removes
// of its own earlier images.
QRegularExpression forme_images_temporaires(const QString &prefixe);
// The whole names of every temporary picture the program writes: the editor's working copies
// ("image_tempo_0000001.jpg") and the sheets' images ("image_tempo_prof_…", "image_tempo_eleve_…").
// A file of anybody else whose name merely holds "image_tempo" has none of them.
QRegularExpression forme_images_temporaires();

// Decodes `base64` and writes it as the temporary image `nom` of the user data directory, or of
// the working directory when that fails: byte for byte when it already is what a working copy
// is, else prepared as one. The path written, or empty text with a French reason in `erreur`.
QString ecrire_image_temporaire(const QByteArray &base64, const QString &nom, QString *erreur);

// Whether a sheet can print the picture `appareil` holds as it is: by its content a JPEG, PNG or
// GIF within the reading budget, with no orientation to apply, at most as wide as a working copy.
bool imprimable_tel_quel(QIODevice *appareil);

// The file a sheet prints for the picture file `chemin`: that file itself when it is printable
// as it is, else a prepared copy written as the temporary image `nom`. Empty text
// with a French reason naming the file in `erreur` when it is missing or no regular file, cannot
// be read, is of a format refused or too big, or when the copy cannot be written.
QString image_imprimable(const QString &chemin, const QString &nom, QString *erreur);

// The size of the image file at `chemin` as it is shown (its orientation applied), read from its
// headers. Nothing when it is missing, unreadable, of a format refused or too big to be read.
std::optional<QSize> taille_image(const QString &chemin);

// The tallest picture that fits on an A4 portrait page with these margins, in the documents'
// pixels: 96 to the inch, the CSS unit that a browser engine prints at that size (wkhtmltopdf
// prints it smaller still), less an allowance for the table cell around the picture.
int hauteur_imprimable(double marge_haute_mm, double marge_basse_mm);

// A thumbnail no taller than that, reduced keeping its proportions (at least 1 pixel wide).
QSize dans_la_page(const QSize &vignette, double marge_haute_mm, double marge_basse_mm);

} // namespace Images_Oeuvres
