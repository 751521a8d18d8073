// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tavo/ecriture_sure.h"
#include "moteur_tavo/images/lecture_images.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QImageReader>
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

// Writes `image` as a JPEG file of quality 98, whole or not at all (Ecriture_Sure, never through a
// link), so that a failed write leaves a former file whole.
bool ecrire_jpeg(const QImage &image, const QString &chemin);

// The thumbnail size of a picture of size `image` shown `largeur` pixels wide: the height is
// the width divided by the picture's ratio (width / height, a real number), cut to a whole
// number, and at least 1 so that a very wide picture still shows. Nothing for an empty size.
std::optional<QSize> redim_img(const QSize &image, int largeur);

// Decodes Base64 text (standard alphabet, padding) strictly; empty when it is not Base64.
QByteArray decoder_base64(const QByteArray &base64);

// The bytes of a working copy made from a picture, or why there is none. Making one decodes the
// picture (off the GUI thread for a big one): the editor's thread only writes the bytes.
struct Copie
{
    QByteArray jpeg; // empty on failure
    QSize taille; // the copy's size; on failure the picture's, when its header gave it
    Lecture_Images::Echec echec = Lecture_Images::Echec::Aucun;
    QString erreur; // in French, naming the picture, on failure

    bool reussie() const { return !jpeg.isEmpty(); }
};

// The working copy of the picture file `chemin`, read the right way up, at most 700 pixels wide,
// within the reading budget (Lecture_Images); a truncated picture, a format Tavorel refuses and
// anything but a regular file are refused.
Copie preparer_fichier(const QString &chemin);

// The working copy of a picture's bytes, as a sequence file stores them; `nom` names it in the
// messages. A JPEG that already is what a working copy is (RGB, at most 700 pixels wide, no
// orientation to apply) is kept byte for byte, so that loading and saving a sequence again and
// again never degrades its pictures.
Copie preparer_octets(const QByteArray &octets, const QString &nom);

// Whether the picture of `lecteur` already is what a working copy is (read from its header).
bool deja_copie(QImageReader &lecteur);

// Writes `octets` as the file `nom` of the user data directory or, when that fails, of the
// working directory, replacing a file of that name whole or not at all, never through a link.
// The path written, or nothing (an older file of that name is then intact; `resultat` says why
// the user data directory refused it). The path is then known as one of Tavorel's own pictures.
std::optional<QString> ecrire_fichier_tempo(
    const QByteArray &octets, const QString &nom, Ecriture_Sure::Resultat *resultat = nullptr);

// Whether `chemin` is a picture this process wrote itself (a working copy or a sheet's
// temporary image, always a JPEG it decoded and checked): the only files whose bytes a saved
// sequence, a recovery copy or a sheet takes by path. Safe on any thread.
bool ecrite_par_tavorel(const QString &chemin);

// The Base64 of such a picture's bytes; nothing for any other path, or a file that cannot be
// read. Safe on any thread.
std::optional<QByteArray> base64_copie(const QString &chemin);

// The thumbnail size for a width of `nouv_w`: (nouv_w, int(nouv_w / (w / h)), at least 1), the
// picture the right way up, from the header of a file or of Base64 bytes. Nothing when the
// picture cannot be opened.
std::optional<QSize> taille_vignette(const QString &chemin, int nouv_w);
std::optional<QSize> taille_vignette_base64(const QByteArray &base64, int nouv_w);

// The Base64 encodings of Tavorel's own pictures (`ecrite_par_tavorel`), read again only when a
// file's size or modification time changed since it was last read. The editor's reference page
// rebuilds its final list at every keystroke; with this it reads only the pictures that changed.
class Cache_Base64
{
public:
    // Off: every call reads the file (for measuring the uncached way).
    static bool actif;

    // The Base64 of the file's bytes, or nothing when it cannot be read or is none of Tavorel's
    // own pictures.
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
