// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage_tavo/tuiles_png.h"

#include <QFile>
#include <QMutexLocker>
#include <QtConcurrent>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// What the header says of the picture, with the layout of the rows after libpng's conversions. The
// colour table is filled for palette pictures only.
struct Entete
{
    QSize taille;
    bool palette = false;
    bool alpha = false;
    int octets_par_pixel = 4;
    QVector<QRgb> couleurs;
};

// libpng requires that an error handler does not return: the jump lands on the setjmp of lire_png,
// which cleans up and answers false.
void erreur_png(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void avertissement_png(png_structp, png_const_charp) { }

// Reads the PNG `chemin`: its header, then, when `rangee` is given, each row in turn (rows of
// palette indices, one byte a pixel, for a palette picture; else 32-bit pixels in QImage's
// order). `rangee` returns false to stop early. False on any error or for an interlaced picture.
// libpng reports errors by a long jump back here: no local of this function is changed after
// it, so the row buffer is the caller's.
bool lire_png(const QString &chemin, Entete &entete, const std::function<bool(int, const uchar *)> &rangee,
    std::vector<uchar> &ligne)
{
    FILE *fichier = std::fopen(QFile::encodeName(chemin).constData(), "rb");
    if (!fichier)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, erreur_png, avertissement_png);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A later libpng error comes back to this condition with a nonzero value, and so shares the
    // cleanup of a failed creation.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
        std::fclose(fichier);
        return false;
    }
    png_init_io(png, fichier);
    png_read_info(png, info);
    const png_uint_32 largeur = png_get_image_width(png, info);
    const png_uint_32 hauteur = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    const bool entrelace = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // The bounds (65536 columns, 16777216 rows) keep the conversions to int exact and a 32-bit row
    // within 262144 bytes.
    if (entrelace || largeur == 0 || hauteur == 0 || largeur > 1u << 16 || hauteur > 1u << 24) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(fichier);
        return false;
    }
    entete.taille = QSize(int(largeur), int(hauteur));
    entete.palette = type == PNG_COLOR_TYPE_PALETTE;
    if (entete.palette) {
        png_set_packing(png); // one byte an index whatever the depth
        png_colorp couleurs = nullptr;
        int nombre = 0;
        png_get_PLTE(png, info, &couleurs, &nombre);
        png_bytep transparences = nullptr;
        int nombre_transparences = 0;
        png_get_tRNS(png, info, &transparences, &nombre_transparences, nullptr);
        // Always 256 entries, so that every one-byte index has a colour: those past the palette
        // are opaque black. The tRNS table may be shorter than the palette; the indices it does
        // not cover are opaque.
        entete.couleurs.resize(256);
        for (int i = 0; i < 256; ++i) {
            const int a = i < nombre_transparences ? transparences[i] : 255;
            entete.alpha = entete.alpha || a != 255;
            entete.couleurs[i] = i < nombre ? qRgba(couleurs[i].red, couleurs[i].green, couleurs[i].blue, a)
                                            : qRgba(0, 0, 0, 255);
        }
        entete.octets_par_pixel = 1;
    } else {
        // A tRNS chunk counts as alpha too, since png_set_expand turns it into an alpha channel.
        entete.alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // QRgb is a 32-bit 0xAARRGGBB word, hence blue, green, red, alpha in memory here. The
        // filler serves rows without alpha, so that a pixel takes four bytes in both cases.
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
        png_set_swap_alpha(png);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
        entete.octets_par_pixel = 4;
    }
    png_read_update_info(png, info);
    if (rangee) {
        // Asked after png_read_update_info, which takes the conversions into account: 100 RGB
        // pixels go from 300 bytes to 400.
        ligne.resize(png_get_rowbytes(png, info));
        for (png_uint_32 y = 0; y < hauteur; ++y) {
            png_read_row(png, ligne.data(), nullptr);
            if (!rangee(int(y), ligne.data()))
                break;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fichier);
    // Also reached when `rangee` stopped the reading early.
    return true;
}

} // namespace

// Reads the header alone: the empty callback skips the row loop. On failure nombre_tuiles() stays
// 0, so tuile() never starts the worker. m_valide and m_taille must be set before the list of
// bands is sized from them.
Tuiles_Png::Tuiles_Png(const QString &chemin, int hauteur_tuile, QObject *parent)
    : QObject(parent)
    , m_chemin(chemin)
    , m_hauteur_tuile(qMax(1, hauteur_tuile))
{
    Entete entete;
    std::vector<uchar> ligne;
    m_valide = lire_png(chemin, entete, {}, ligne);
    if (!m_valide)
        return;
    m_taille = entete.taille;
    m_palette = entete.palette;
    m_alpha = entete.alpha;
    m_octets_par_pixel = entete.octets_par_pixel;
    m_couleurs = entete.couleurs;
    m_compressees.resize(nombre_tuiles());
}

Tuiles_Png::~Tuiles_Png()
{
    // The worker looks at this flag at each row. It uses members of this object, so they must not
    // go before it has ended.
    m_arret = true;
    m_lecture.waitForFinished();
}

int Tuiles_Png::nombre_tuiles() const
{
    // Rounded up, the last tile being possibly shorter: 600 rows in tiles of 256 give 855 / 256 =
    // 3.
    return m_valide ? (m_taille.height() + m_hauteur_tuile - 1) / m_hauteur_tuile : 0;
}

// Runs on the worker thread. The members it reads without the lock are set in the constructor and
// not changed afterwards; m_compressees is shared with the caller's thread and needs the mutex.
void Tuiles_Png::lire()
{
    const int octets_ligne = m_taille.width() * m_octets_par_pixel;
    QByteArray bande;
    int tuile = 0;
    const auto ranger = [this, &bande, &tuile]() {
        QByteArray compressee = qCompress(bande, 1);
        // qCompress keeps room for the worst case (the band's own size): given back here, or the
        // bands would hold as much memory as the whole picture.
        compressee.squeeze();
        {
            QMutexLocker verrou(&m_mutex);
            m_compressees[tuile] = compressee;
        }
        // Announced after the band is stored, so a slot that calls tuile(prete) finds it. The
        // queued call emits the signal in this object's thread; the number is copied because
        // `tuile` moves on at once.
        const int prete = tuile;
        QMetaObject::invokeMethod(this, [this, prete] { emit tuile_prete(prete); }, Qt::QueuedConnection);
        bande.clear();
        ++tuile;
    };
    Entete entete;
    std::vector<uchar> tampon;
    lire_png(m_chemin, entete, [&](int y, const uchar *ligne) {
        // Stopped, or a file changed since its header was read.
        if (m_arret || entete.taille != m_taille || entete.octets_par_pixel != m_octets_par_pixel)
            return false;
        bande.append(reinterpret_cast<const char *>(ligne), octets_ligne);
        // With 600 rows and tiles of 256, a band is closed after rows 255, 511 and 599.
        if ((y + 1) % m_hauteur_tuile == 0 || y + 1 == m_taille.height())
            ranger();
        return true;
    }, tampon);
}

QImage Tuiles_Png::developper(int n, const QByteArray &compressee) const
{
    const QByteArray brut = qUncompress(compressee);
    // For 600 rows and tiles of 256, tile 2 has min(256, 600 - 512) = 88 rows.
    const int lignes = qMin(m_hauteur_tuile, m_taille.height() - n * m_hauteur_tuile);
    const int octets_ligne = m_taille.width() * m_octets_par_pixel;
    // A band that did not expand to exactly its rows is refused before the copy below reads from
    // it.
    if (brut.size() != lignes * octets_ligne)
        return QImage();
    QImage image(m_taille.width(), lignes,
        m_palette ? QImage::Format_Indexed8 : (m_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32));
    if (image.isNull())
        return QImage();
    // Row by row, because QImage aligns its lines on 4 bytes while the band is packed: 101 indices
    // take 104 bytes in the image.
    for (int y = 0; y < lignes; ++y)
        std::memcpy(image.scanLine(y), brut.constData() + qsizetype(y) * octets_ligne, size_t(octets_ligne));
    if (m_palette)
        image.setColorTable(m_couleurs);
    // Drawn as it is, without a conversion at each paint.
    return image.convertToFormat(m_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

QImage Tuiles_Png::tuile(int n)
{
    if (n < 0 || n >= nombre_tuiles())
        return QImage();
    const auto trouvee = m_developpees.constFind(n);
    if (trouvee != m_developpees.constEnd())
        return *trouvee;
    if (!m_lecture_commencee) {
        m_lecture_commencee = true;
        m_lecture = QtConcurrent::run([this] { lire(); });
    }
    // The copy shares the band's bytes, so the lock is held briefly and the worker is not kept
    // waiting during the expansion.
    QByteArray compressee;
    {
        QMutexLocker verrou(&m_mutex);
        compressee = m_compressees.at(n);
    }
    if (compressee.isEmpty())
        return QImage();
    const QImage image = developper(n, compressee);
    if (!image.isNull())
        m_developpees.insert(n, image);
    return image;
}

// The compressed bands stay, so a forgotten tile can be expanded again without reading the file.
void Tuiles_Png::garder(int premiere, int derniere)
{
    for (auto it = m_developpees.begin(); it != m_developpees.end();) {
        if (it.key() < premiere || it.key() > derniere)
            it = m_developpees.erase(it);
        else
            ++it;
    }
}

qint64 Tuiles_Png::octets_compresses() const
{
    QMutexLocker verrou(&m_mutex);
    qint64 total = 0;
    // The capacity, not the size: the memory really held, spare room included.
    for (const QByteArray &c : m_compressees)
        total += c.capacity();
    return total;
}

// Returns at once when no reading was started. The tuile_prete signals are queued, so they may
// still be pending afterwards.
void Tuiles_Png::attendre()
{
    m_lecture.waitForFinished();
}
