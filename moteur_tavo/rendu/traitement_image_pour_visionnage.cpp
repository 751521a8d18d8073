/*
 * Builds one tall preview image from the PNG page images of a directory. The whole work runs
 * inside the constructor: page files get six-digit names (except on macOS), each is rewritten with
 * a grey border, then they are stacked into the final picture. The order matters, because the
 * framing step fills the list of pages that the stacking step reads back from disk. The first step
 * that fails, or a stop request, ends the work and leaves its reason in m_erreur.
 */
#include "moteur_tavo/rendu/traitement_image_pour_visionnage.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/ecriture_sure.h"
#include "config_tavo/fichiers_tavo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

const QString Traitement_Image_Pour_Visionnage::prefixe = QStringLiteral("pdf_png_tavo");
const QString Traitement_Image_Pour_Visionnage::nom_final = QStringLiteral("pdf_png_tavo_final.png");

namespace {

// Grey of the border around each page.
const QColor gris_bordure(100, 100, 100);

// PNG with a moderate zlib level: the page images and the preview are written once and read once,
// so a faster write matters more than a few percent of size. Whole or not at all: the preview tab
// never shows half a picture.
bool enregistrer_png(const QImage &image, const QString &chemin)
{
    return Ecriture_Sure::ecrire(
        chemin,
        [&image](QIODevice *sortie) {
            QImageWriter ecrivain(sortie, "png");
            ecrivain.setQuality(60);
            return ecrivain.write(image);
        },
        Ecriture_Sure::Cible::du_programme)
        .reussi();
}

} // namespace

Traitement_Image_Pour_Visionnage::Traitement_Image_Pour_Visionnage()
{
    assembler(Chemin_Rep_Tempo().chemin_tempo());
}

Traitement_Image_Pour_Visionnage::Traitement_Image_Pour_Visionnage(
    const QString &repertoire, const std::atomic_bool *arret)
    : m_arret(arret)
{
    assembler(repertoire);
}

// Unlike the rasterisers, a stop here leaves a message, so it reads like any other failure of the
// assembly.
bool Traitement_Image_Pour_Visionnage::interrompu()
{
    if (!m_arret || !m_arret->load())
        return false;
    m_erreur = QStringLiteral("l'assemblage de l'aperçu a été interrompu");
    return true;
}

// Page number in a file name, or -1 when the name has another form. "pdf_png_tavo-12.png" and
// "pdf_png_tavo_000012.png" both give 12; "pdf_png_tavo_12.png" gives -1, since the underscore
// form needs six digits. The result can be 0, which the callers leave out.
int Traitement_Image_Pour_Visionnage::numero_de_page(const QString &nom)
{
    static const QRegularExpression forme(QStringLiteral("^pdf_png_tavo(?:-(\\d{1,6})|_(\\d{6}))\\.png$"));
    const QRegularExpressionMatch trouve = forme.match(nom);
    if (!trouve.hasMatch())
        return -1;
    // Only one of the two groups takes part in a match; the other is empty. Six digits at most fit
    // an int.
    const QString chiffres = trouve.captured(1).isEmpty() ? trouve.captured(2) : trouve.captured(1);
    return chiffres.toInt();
}

// Pads with zeros on the left: 12 gives pdf_png_tavo_000012.png.
QString Traitement_Image_Pour_Visionnage::nom_six_chiffres(int numero)
{
    return QStringLiteral("%1_%2.png").arg(prefixe).arg(numero, 6, 10, QLatin1Char('0'));
}

void Traitement_Image_Pour_Visionnage::assembler(const QString &repertoire)
{
    if (!QDir(repertoire).exists()) {
        m_erreur = QStringLiteral("le répertoire des images de pages n'existe pas (%1)").arg(repertoire);
        return;
    }
#if !defined(Q_OS_MACOS)
    if (!renommer(repertoire))
        return;
#endif
    if (!encadrer(repertoire))
        return;
    empiler(repertoire);
}

QStringList Traitement_Image_Pour_Visionnage::pages_en_ordre(const QString &repertoire) const
{
    QStringList pages;
    for (const QString &nom : entrees_contenant(repertoire, prefixe)) {
        // The preview of an earlier run also contains the prefix; its name has no page number, so
        // it is not taken for a page.
        if (numero_de_page(nom) > 0)
            pages << nom;
    }
    // Numeric order of the page numbers. On Linux and Windows every name has six digits by now,
    // so this is also the name order; on macOS the names keep their unpadded numbers.
    std::stable_sort(pages.begin(), pages.end(),
        [](const QString &a, const QString &b) { return numero_de_page(a) < numero_de_page(b); });
    return pages;
}

bool Traitement_Image_Pour_Visionnage::renommer(const QString &repertoire)
{
    for (const QString &nom : entrees_contenant(repertoire, prefixe)) {
        const int numero = numero_de_page(nom);
        if (numero <= 0 || numero > 999999)
            continue;
        const QString nouveau = nom_six_chiffres(numero);
        // Needed before the removal below: for a page already well named, source and target are
        // the same file, and it would be deleted.
        if (nouveau == nom)
            continue;
        const QString cible = joindre_chemin(repertoire, nouveau);
        // QFile::rename does not overwrite, so a leftover of the same name has to go first. If two
        // files carry the same number, such as -1 and -01, the later one processed takes the
        // place.
        QFile::remove(cible);
        if (!QFile::rename(joindre_chemin(repertoire, nom), cible)) {
            m_erreur = QStringLiteral("impossible de renommer l'image de page %1 en %2").arg(nom, nouveau);
            return false;
        }
    }
    return true;
}

// Replaces each page file with its framed copy, so a second pass over the same files would add a
// second border.
bool Traitement_Image_Pour_Visionnage::encadrer(const QString &repertoire)
{
    m_pages = pages_en_ordre(repertoire);
    if (m_pages.isEmpty()) {
        m_erreur = QStringLiteral("aucune image de page n'a été produite");
        return false;
    }
    for (const QString &nom : qAsConst(m_pages)) {
        if (interrompu())
            return false;
        const QString chemin = joindre_chemin(repertoire, nom);
        const QImage page(chemin);
        if (page.isNull()) {
            m_erreur = QStringLiteral("l'image de page %1 est illisible").arg(nom);
            return false;
        }
        // The border lies on both sides of each dimension, so the page keeps its full size inside
        // it.
        QImage cadre(page.width() + 2 * bordure, page.height() + 2 * bordure, QImage::Format_RGB888);
        cadre.fill(gris_bordure);
        QPainter peintre(&cadre);
        peintre.drawImage(bordure, bordure, page);
        // Drawing must be finished before the image is saved.
        peintre.end();
        if (!enregistrer_png(cadre, chemin)) {
            m_erreur = QStringLiteral("impossible d'écrire l'image de page %1").arg(nom);
            return false;
        }
    }
    return true;
}

// Loads every framed page, brings them to the width of the narrowest and draws them one below the
// other. All the pages are in memory together until the preview is written.
bool Traitement_Image_Pour_Visionnage::empiler(const QString &repertoire)
{
    QList<QImage> images;
    // Starts at the largest int so that the first page sets it. The framing step refuses an empty
    // list, so it holds a real width after the loop.
    int largeur = std::numeric_limits<int>::max();
    for (const QString &nom : qAsConst(m_pages)) {
        if (interrompu())
            return false;
        QImage image(joindre_chemin(repertoire, nom));
        if (image.isNull()) {
            m_erreur = QStringLiteral("l'image de page %1 est illisible").arg(nom);
            return false;
        }
        largeur = std::min(largeur, image.width());
        images << image;
    }
    // Summed in 64 bits, so that a long document cannot overflow before the limit is tested.
    qint64 hauteur = 0;
    for (QImage &image : images) {
        if (interrompu())
            return false;
        // Pages are reduced, not enlarged: with a common width of 800, a page of 1200 by 850
        // becomes 800 by 566 (566.67 truncated).
        if (image.width() > largeur) {
            // Height in proportion, truncated.
            const int h = int(double(image.height()) / double(image.width()) * double(largeur));
            image = image.scaled(largeur, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        hauteur += image.height();
    }
    // RGB888 takes 3 bytes a pixel, so this keeps the pixel data within an int, and the height
    // too. At a width of 800, the limit is 2147483647 / 2400, or 894784 rows.
    if (hauteur > std::numeric_limits<int>::max() / (3 * qint64(largeur))) {
        m_erreur = QStringLiteral("le document a trop de pages pour l'image d'aperçu");
        return false;
    }
    QImage apercu(largeur, int(hauteur), QImage::Format_RGB888);
    // QImage is null when its memory could not be allocated.
    if (apercu.isNull()) {
        m_erreur = QStringLiteral("mémoire insuffisante pour l'image d'aperçu");
        return false;
    }
    // The new image is not filled beforehand: its pixels start undefined, and the pages cover them
    // because each has the full width and their heights add up to `hauteur`.
    QPainter peintre(&apercu);
    int y = 0;
    for (const QImage &image : qAsConst(images)) {
        peintre.drawImage(0, y, image);
        y += image.height();
    }
    peintre.end();
    // Last chance to stop before the large picture is compressed and written.
    if (interrompu())
        return false;
    if (!enregistrer_png(apercu, joindre_chemin(repertoire, nom_final))) {
        m_erreur = QStringLiteral("impossible d'écrire l'image d'aperçu %1").arg(nom_final);
        return false;
    }
    // Set only once the preview is on disk, so a failed assembly leaves the size untouched.
    m_taille = apercu.size();
    return true;
}
