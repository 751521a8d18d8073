/*
 * Turns pictures from files, raw bytes or Base64 into bounded white-backed JPEG copies, computes
 * thumbnail sizes and caches the Base64 of files. Pictures to be stored pass through preparer and
 * then ecrire_jpeg, except JPEG bytes that already meet the limits, which ecrire_octets writes
 * untouched. Failures come back as a null image, an empty array or an empty optional, so callers
 * test the result. The cache trusts an entry while the file's size and modification time stay the
 * same.
 */
#include "moteur_tavo/copies_de_travail.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace Copies_De_Travail {

// Shared by all caches; while false, encoder neither looks up nor stores entries.
bool Cache_Base64::actif = true;

namespace {

std::optional<QSize> taille(QImageReader &lecteur, int nouv_w)
{
    const QSize taille_image = lecteur.size();
    // The size comes from the reader without decoding the pixels. A format that cannot tell it
    // gives an invalid size, with negative sides, which is refused here.
    if (!lecteur.canRead() || taille_image.width() <= 0 || taille_image.height() <= 0)
        return std::nullopt;
    return redim_img(taille_image, nouv_w);
}

} // namespace

// Writes `image` as the JPEG file `chemin` through a file saved beside it and renamed over it,
// so that a failed write leaves the former file whole.
bool ecrire_jpeg(const QImage &image, const QString &chemin)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    QImageWriter redacteur(&fichier, "jpeg");
    redacteur.setQuality(qualite_jpeg);
    if (!redacteur.write(image)) {
        // Part of the JPEG may already be in the temporary file; cancelling keeps it from
        // replacing chemin.
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

QImage sur_fond_blanc(const QImage &source, const QSize &cible)
{
    QImage rgb(cible, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and they would show through wherever the source is
    // transparent.
    rgb.fill(Qt::white);
    QPainter peintre(&rgb);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    if (cible == source.size())
        peintre.drawImage(0, 0, source);
    else
        peintre.drawImage(0, 0, source.scaled(cible, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    peintre.end();
    return rgb;
}

std::optional<QSize> redim_img(const QSize &image, int largeur)
{
    if (image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    const double rapport = double(image.width()) / double(image.height());
    // An 800 by 300 picture shown 100 wide has ratio 2.667, so its height is 37.5, cut to 37.
    return QSize(largeur, int(double(largeur) / rapport));
}

QString nom_copie(int numero)
{
    // Row 41 gives image_tempo_0000042.jpg.
    return QStringLiteral("image_tempo_%1.jpg").arg(numero + 1, 7, 10, QLatin1Char('0'));
}

QImage preparer(const QImage &source)
{
    if (source.isNull())
        return {};
    QSize cible = source.size();
    if (cible.width() > largeur_maximale) {
        // A 1400 by 501 picture becomes 700 by 250. One of 7000 by 5 would come to 0.5, cut to 0,
        // and is raised to 1.
        const double rapport = double(cible.width()) / double(cible.height());
        // A very wide, very low picture keeps at least one row.
        cible = QSize(largeur_maximale, std::max(1, int(largeur_maximale / rapport)));
    }
    return sur_fond_blanc(source, cible);
}

QImage ouvrir_fichier(const QString &chemin)
{
    QImageReader lecteur(chemin);
    return lecteur.read();
}

QImage ouvrir_octets(const QByteArray &octets)
{
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    return lecteur.read();
}

QByteArray decoder_base64(const QByteArray &base64)
{
    // One illegal character, even a line break, rejects the whole text instead of being skipped.
    // Valid empty text gives the same empty array as a refusal.
    const QByteArray::FromBase64Result resultat
        = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    return resultat ? *resultat : QByteArray();
}

std::optional<QString> ecrire(const QImage &source, int numero)
{
    const QImage copie = preparer(source);
    if (copie.isNull())
        return std::nullopt;
    const QString nom = nom_copie(numero);
    // The second directory is tried only when writing in the first fails, and the path returned
    // tells which one served.
    for (const QString &repertoire : { Chemin_Rep_Tempo().chemin_tempo(), repertoire_de_travail() }) {
        const QString chemin = joindre_chemin(repertoire, nom);
        if (ecrire_jpeg(copie, chemin))
            return chemin;
    }
    return std::nullopt;
}

std::optional<QString> ecrire_octets(const QByteArray &octets, int numero)
{
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    const QByteArray format = lecteur.format();
    const QImage image = lecteur.read();
    if (image.isNull())
        return std::nullopt;
    // A greyscale JPEG decodes to another pixel format, so it fails this test and is encoded again
    // in RGB.
    const bool deja_copie
        = format == "jpeg" && image.width() <= largeur_maximale && image.format() == QImage::Format_RGB32;
    if (!deja_copie)
        return ecrire(image, numero);
    const QString nom = nom_copie(numero);
    for (const QString &repertoire : { Chemin_Rep_Tempo().chemin_tempo(), repertoire_de_travail() }) {
        const QString chemin = joindre_chemin(repertoire, nom);
        QSaveFile fichier(chemin);
        // A short write stops before commit, and a QSaveFile destroyed uncommitted drops its
        // temporary file, leaving the former copy in place.
        if (fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() && fichier.commit())
            return chemin;
    }
    return std::nullopt;
}

std::optional<QSize> taille_vignette(const QString &chemin, int nouv_w)
{
    QImageReader lecteur(chemin);
    return taille(lecteur, nouv_w);
}

std::optional<QSize> taille_vignette_base64(const QByteArray &base64, int nouv_w)
{
    QBuffer tampon;
    // Refused Base64 leaves the buffer empty, which the reader cannot recognise as a picture, so
    // the result is nothing.
    tampon.setData(decoder_base64(base64));
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    return taille(lecteur, nouv_w);
}

std::optional<QByteArray> Cache_Base64::encoder(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.isFile()) {
        m_entrees.remove(chemin);
        return std::nullopt;
    }
    // Size and time are taken before the bytes are read: if the file changes meanwhile, the entry
    // carries the old values and the next call reads it again.
    const qint64 taille_fichier = info.size();
    const QDateTime modification = info.lastModified();
    if (actif) {
        const auto trouve = m_entrees.constFind(chemin);
        if (trouve != m_entrees.constEnd() && trouve->taille == taille_fichier
            && trouve->modification == modification)
            return trouve->base64;
    }
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        m_entrees.remove(chemin);
        return std::nullopt;
    }
    const QByteArray octets = fichier.readAll();
    // readAll returns what it got even after an error, so this check keeps a truncated file from
    // being encoded and cached.
    if (fichier.error() != QFileDevice::NoError) {
        m_entrees.remove(chemin);
        return std::nullopt;
    }
    const QByteArray base64 = octets.toBase64();
    if (actif)
        m_entrees.insert(chemin, Entree { taille_fichier, modification, base64 });
    return base64;
}

void Cache_Base64::garder(const QSet<QString> &chemins)
{
    // erase already returns the next entry, so the iterator advances by itself only past entries
    // that are kept.
    for (auto it = m_entrees.begin(); it != m_entrees.end();) {
        if (chemins.contains(it.key()))
            ++it;
        else
            it = m_entrees.erase(it);
    }
}

} // namespace Copies_De_Travail
