#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The pictures of the artistic references as the sheets use them: an image stored in a sequence
// record (Base64) written out as a temporary JPEG of quality 98, and the size of its thumbnail.
// Widget-free; each sheet gives its temporary files a name prefix of its own.
namespace Images_Oeuvres {

// Quality of the temporary JPEG files.
inline constexpr int qualite_jpeg = 98;

// `prefixe` + "_" + `numero` on seven digits + ".jpg" ("image_tempo_eleve_0000001.jpg").
QString nom_image_temporaire(const QString &prefixe, int numero);

// The image held by a record's Base64 byte string (standard alphabet, "=" padding). A null
// image when the text is not Base64 or its bytes are no image.
QImage decoder_base64(const QByteArray &base64);

// Writes `image` as a JPEG of quality 98 at `chemin`; transparent parts become white.
bool ecrire_jpeg(const QImage &image, const QString &chemin);

// Decodes `base64` and writes it as the temporary image `nom` of the user data directory, or of
// the working directory when that fails. The path written, or empty text with a French reason
// in `erreur`.
QString ecrire_image_temporaire(const QByteArray &base64, const QString &nom, QString *erreur);

// Thumbnail size of an image of size `image` shown `largeur` pixels wide: the height is the
// width divided by the image's ratio (width / height, as a real number), cut to a whole number.
// Nothing for an empty size.
std::optional<QSize> redim_img(const QSize &image, int largeur);

// The size of the image file at `chemin`, read from its header. Nothing when it is missing or
// unreadable.
std::optional<QSize> taille_image(const QString &chemin);

} // namespace Images_Oeuvres
