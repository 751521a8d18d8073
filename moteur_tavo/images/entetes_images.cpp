// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/images/entetes_images.h"

#include <QIODevice>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace Entetes_Images {

namespace {

// Gives the device its position back when it goes out of scope.
class Position_Gardee
{
public:
    explicit Position_Gardee(QIODevice *appareil)
        : m_appareil(appareil)
        , m_position(appareil->pos())
    { }
    ~Position_Gardee() { m_appareil->seek(m_position); }
    Position_Gardee(const Position_Gardee &) = delete;
    Position_Gardee &operator=(const Position_Gardee &) = delete;

private:
    QIODevice *m_appareil;
    qint64 m_position;
};

bool lire_a(QIODevice *appareil, qint64 position, uchar *cible, qint64 nombre)
{
    return appareil->seek(position) && appareil->read(reinterpret_cast<char *>(cible), nombre) == nombre;
}

qint64 pixels(const QSize &taille)
{
    return qint64(taille.width()) * qint64(taille.height());
}

// A size as Qt's readers would take it; sides beyond what a QImage holds are kept at the most
// an int holds, so that the size stays far beyond any budget.
QSize taille_bornee(quint64 largeur, quint64 hauteur)
{
    constexpr quint64 plus = quint64(std::numeric_limits<int>::max());
    return QSize(int(std::min(largeur, plus)), int(std::min(hauteur, plus)));
}

constexpr int entrees_maximum = 1024;
constexpr std::array<uchar, 8> signature_png { 137, 80, 78, 71, 13, 10, 26, 10 };

// One entry of an icon file, as Qt's reader decodes it: the PNG its data begins with, at the
// size of that PNG's header (IHDR, the chunk every PNG begins with), or a bitmap whose sides are
// the directory's, each taken from the bitmap header where the directory says 0.
std::optional<QSize> entree_icone(QIODevice *appareil, const uchar *entree)
{
    const quint32 position = qFromLittleEndian<quint32>(entree + 12);
    std::array<uchar, 8 + 8 + 8> debut {};
    if (!lire_a(appareil, position, debut.data(), 8))
        return std::nullopt;
    if (std::equal(signature_png.begin(), signature_png.end(), debut.begin())) {
        if (!lire_a(appareil, qint64(position) + 8, debut.data() + 8, 16))
            return std::nullopt;
        const uchar *ihdr = debut.data() + 8;
        if (qFromBigEndian<quint32>(ihdr) != 13
            || std::string_view(reinterpret_cast<const char *>(ihdr + 4), 4) != "IHDR")
            return std::nullopt;
        const quint32 largeur = qFromBigEndian<quint32>(ihdr + 8);
        const quint32 hauteur = qFromBigEndian<quint32>(ihdr + 12);
        if (largeur == 0 || hauteur == 0)
            return std::nullopt;
        return taille_bornee(largeur, hauteur);
    }
    // A bitmap entry: its header (BITMAPINFOHEADER) gives the width, and twice the height (the
    // colours, then the mask).
    std::array<uchar, 12> bitmap {};
    if (!lire_a(appareil, position, bitmap.data(), 12) || qFromLittleEndian<quint32>(bitmap.data()) < 12)
        return std::nullopt;
    const quint32 largeur = entree[0] ? entree[0] : qFromLittleEndian<quint32>(bitmap.data() + 4);
    const quint32 hauteur = entree[1] ? entree[1] : qFromLittleEndian<quint32>(bitmap.data() + 8) / 2;
    if (largeur == 0 || hauteur == 0)
        return std::nullopt;
    return taille_bornee(largeur, hauteur);
}

} // namespace

std::optional<Icone> icone(QIODevice *appareil)
{
    const Position_Gardee garde(appareil);
    std::array<uchar, 6> repertoire {};
    if (!lire_a(appareil, 0, repertoire.data(), 6))
        return std::nullopt;
    const quint16 reserve = qFromLittleEndian<quint16>(repertoire.data());
    const quint16 genre = qFromLittleEndian<quint16>(repertoire.data() + 2);
    const int nombre = qFromLittleEndian<quint16>(repertoire.data() + 4);
    if (reserve != 0 || (genre != 1 && genre != 2) || nombre < 1 || nombre > entrees_maximum)
        return std::nullopt;
    Icone resultat;
    for (int i = 0; i < nombre; ++i) {
        std::array<uchar, 16> entree {};
        if (!lire_a(appareil, 6 + 16 * i, entree.data(), 16))
            return std::nullopt;
        const std::optional<QSize> taille = entree_icone(appareil, entree.data());
        if (!taille)
            return std::nullopt;
        if (i == 0)
            resultat.premiere = *taille;
        if (pixels(*taille) > pixels(resultat.plus_grande))
            resultat.plus_grande = *taille;
    }
    return resultat;
}

namespace {

// The sampling factors of one component of a JPEG frame.
struct Composante
{
    int h = 1;
    int v = 1;
};

qint64 arrondi_superieur(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

// The whole-picture coefficient buffer libjpeg makes (one block of 64 coefficients of 2 bytes
// per 8 x 8 samples of each component, the blocks of a component rounded up to its sampling
// factors).
qint64 octets_coefficients(const QSize &taille, const QList<Composante> &composantes)
{
    int h_max = 1;
    int v_max = 1;
    for (const Composante &c : composantes) {
        h_max = std::max(h_max, c.h);
        v_max = std::max(v_max, c.v);
    }
    qint64 octets = 0;
    for (const Composante &c : composantes) {
        const qint64 blocs_large = arrondi_superieur(qint64(taille.width()) * c.h, qint64(h_max) * 8);
        const qint64 blocs_haut = arrondi_superieur(qint64(taille.height()) * c.v, qint64(v_max) * 8);
        octets += arrondi_superieur(blocs_large, c.h) * c.h * arrondi_superieur(blocs_haut, c.v) * c.v * 128;
    }
    return octets;
}

// The next marker's code after `*position` (fill bytes and, as libjpeg does, stray bytes
// skipped), `*position` then just after it. Nothing at the end of the file.
std::optional<uchar> marqueur_suivant(QIODevice *appareil, qint64 *position)
{
    if (!appareil->seek(*position))
        return std::nullopt;
    char c = 0;
    bool apres_ff = false;
    while (appareil->getChar(&c)) {
        const auto u = static_cast<uchar>(c);
        if (apres_ff && u != 0xff && u != 0x00) {
            *position = appareil->pos();
            return u;
        }
        apres_ff = u == 0xff;
    }
    return std::nullopt;
}

} // namespace

std::optional<Jpeg> jpeg(QIODevice *appareil)
{
    const Position_Gardee garde(appareil);
    std::array<uchar, 2> soi {};
    if (!lire_a(appareil, 0, soi.data(), 2) || soi[0] != 0xff || soi[1] != 0xd8)
        return std::nullopt;
    qint64 position = 2;
    std::optional<QSize> taille;
    QList<Composante> composantes;
    bool progressif = false;
    while (const std::optional<uchar> marqueur = marqueur_suivant(appareil, &position)) {
        const uchar m = *marqueur;
        if ((m >= 0xd0 && m <= 0xd7) || m == 0x01)
            continue; // no length
        if (m == 0xd8 || m == 0xd9)
            return std::nullopt; // a second start, or the end before any scan
        std::array<uchar, 2> longueur {};
        if (!lire_a(appareil, position, longueur.data(), 2))
            return std::nullopt;
        const int l = qFromBigEndian<quint16>(longueur.data());
        if (l < 2)
            return std::nullopt;
        const bool trame = m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
        if (trame) {
            // Lossless (3, 11) and hierarchical (5 to 7, 13 to 15) frames: libjpeg refuses them.
            const int genre = m - 0xc0;
            if (taille || genre == 3 || genre == 11 || (genre >= 5 && genre <= 7) || genre >= 13)
                return std::nullopt;
            progressif = genre == 2 || genre == 10;
            std::array<uchar, 6> entete {};
            if (l < 8 || !lire_a(appareil, position + 2, entete.data(), 6))
                return std::nullopt;
            const int hauteur = qFromBigEndian<quint16>(entete.data() + 1);
            const int largeur = qFromBigEndian<quint16>(entete.data() + 3);
            const int nombre = entete[5];
            if (hauteur == 0 || largeur == 0 || nombre == 0 || l < 8 + 3 * nombre)
                return std::nullopt;
            QByteArray details(3 * nombre, '\0');
            if (!lire_a(appareil, position + 8, reinterpret_cast<uchar *>(details.data()), details.size()))
                return std::nullopt;
            for (int i = 0; i < nombre; ++i) {
                const auto facteurs = static_cast<uchar>(details.at(3 * i + 1));
                const Composante c { facteurs >> 4, facteurs & 0x0f };
                if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4)
                    return std::nullopt;
                composantes << c;
            }
            taille = QSize(largeur, hauteur);
        } else if (m == 0xda) {
            std::array<uchar, 1> scan {};
            if (!taille || l < 3 || !lire_a(appareil, position + 2, scan.data(), 1))
                return std::nullopt;
            Jpeg resultat;
            resultat.taille = *taille;
            if (progressif || scan[0] < composantes.size())
                resultat.octets_coefficients = octets_coefficients(*taille, composantes);
            return resultat;
        }
        position += l;
    }
    return std::nullopt;
}

} // namespace Entetes_Images
