#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>

#include <optional>

// The working copies of the editor's artistic references, and the image sums around them,
// without any widget.
//
// A working copy is the JPEG (quality 98) that a reference row shows and stores in place of the
// teacher's own file: at most 700 pixels wide, in RGB, named after the row's own number
// ("image_tempo_" + number + 1 on seven digits + ".jpg") in the user data directory.
namespace Copies_De_Travail {

inline constexpr int largeur_maximale = 700;
inline constexpr int qualite_jpeg = 98;

// "image_tempo_0000001.jpg" for row number 0.
QString nom_copie(int numero);

// The picture a working copy holds: scaled down smoothly to 700 pixels wide (height
// int(700 / (w / h)), at least 1) when wider, kept as it is otherwise, and flattened to RGB,
// transparent areas onto white as on a printed page. A null image gives a null image.
QImage preparer(const QImage &source);

// `source` drawn at size `cible` (smoothly scaled when the sizes differ) on a white RGB picture:
// transparent areas come out white, as on a printed page.
QImage sur_fond_blanc(const QImage &source, const QSize &cible);

// Writes `image` as a JPEG file of quality 98 through a file saved beside `chemin` and renamed
// over it, so that a failed write leaves a former file whole.
bool ecrire_jpeg(const QImage &image, const QString &chemin);

// The thumbnail size of a picture of size `image` shown `largeur` pixels wide: the height is
// the width divided by the picture's ratio (width / height, a real number), cut to a whole
// number. Nothing for an empty size.
std::optional<QSize> redim_img(const QSize &image, int largeur);

// Decodes a picture from a file or from raw bytes. A null image when it cannot be decoded.
QImage ouvrir_fichier(const QString &chemin);
QImage ouvrir_octets(const QByteArray &octets);
// Decodes Base64 text (standard alphabet, padding) strictly; empty when it is not Base64.
QByteArray decoder_base64(const QByteArray &base64);

// Writes the working copy of `source` for row `numero`, replacing the file of that name, in the
// user data directory or, when that fails, in the working directory. The path written, or
// nothing (null image, nothing could be written; an older copy of that name is then intact).
std::optional<QString> ecrire(const QImage &source, int numero);

// The working copy of a picture saved in a sequence file (its bytes, decoded from Base64). A
// JPEG that already is what a working copy is (RGB, at most 700 pixels wide) is written as it
// is, so that loading and saving a sequence again and again never degrades its pictures; any
// other picture is prepared and encoded as `ecrire` does. Nothing when the bytes are no picture
// or nothing could be written.
std::optional<QString> ecrire_octets(const QByteArray &octets, int numero);

// The thumbnail size for a width of `nouv_w`: (nouv_w, int(nouv_w / (w / h))), from the
// picture in a file or in Base64 bytes. Nothing when the picture cannot be opened.
std::optional<QSize> taille_vignette(const QString &chemin, int nouv_w);
std::optional<QSize> taille_vignette_base64(const QByteArray &base64, int nouv_w);

// The Base64 encodings of files, read again only when a file's size or modification time
// changed since it was last read. The editor's reference page rebuilds its final list at every
// keystroke; with this it reads only the pictures that changed.
class Cache_Base64
{
public:
    // Off: every call reads the file (for measuring the uncached way).
    static bool actif;

    // The Base64 of the file's bytes, or nothing when it cannot be read.
    std::optional<QByteArray> encoder(const QString &chemin);
    // Forgets a file (written anew by the program itself).
    void oublier(const QString &chemin) { m_entrees.remove(chemin); }
    // Forgets every file but those of `chemins`.
    void garder(const QSet<QString> &chemins);
    void vider() { m_entrees.clear(); }
    int taille() const { return int(m_entrees.size()); }

private:
    struct Entree
    {
        qint64 taille = -1;
        QDateTime modification;
        QByteArray base64;
    };
    QHash<QString, Entree> m_entrees;
};

} // namespace Copies_De_Travail
