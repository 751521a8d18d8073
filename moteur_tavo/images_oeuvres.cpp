/*
 * Turns the Base64 text of a stored picture into a JPEG on disk and measures image files for their
 * thumbnails. Decoding, flattening onto white, encoding and thumbnail arithmetic are delegated to
 * Copies_De_Travail; the code here adds the order of attempts and the failure results. Failure
 * travels as a null image, false, empty text or nullopt, and no state is kept between calls.
 */
#include "moteur_tavo/images_oeuvres.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "moteur_tavo/copies_de_travail.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace Images_Oeuvres {

QString nom_image_temporaire(const QString &prefixe, int numero)
{
    // Seven is a minimum width: 12 gives "0000012", while an eight-digit number keeps all its
    // digits.
    return QStringLiteral("%1_%2.jpg").arg(prefixe).arg(numero, 7, 10, QLatin1Char('0'));
}

QImage decoder_base64(const QByteArray &base64)
{
    const QByteArray octets = Copies_De_Travail::decoder_base64(base64);
    return octets.isEmpty() ? QImage() : Copies_De_Travail::ouvrir_octets(octets);
}

bool ecrire_jpeg(const QImage &image, const QString &chemin)
{
    // The null test comes first, so a failed decode is never flattened or written.
    return !image.isNull()
        && Copies_De_Travail::ecrire_jpeg(Copies_De_Travail::sur_fond_blanc(image, image.size()), chemin);
}

QString ecrire_image_temporaire(const QByteArray &base64, const QString &nom, QString *erreur)
{
    const QImage image = decoder_base64(base64);
    if (image.isNull()) {
        if (erreur)
            *erreur = QStringLiteral("l'image enregistrée dans la séquence ne peut pas être lue");
        return QString();
    }
    // The image is decoded once, then tried in each directory in turn; the returned path tells the
    // caller which one took it.
    for (const QString &repertoire : { Chemin_Rep_Tempo().chemin_tempo(), repertoire_de_travail() }) {
        const QString chemin = joindre_chemin(repertoire, nom);
        if (ecrire_jpeg(image, chemin))
            return chemin;
    }
    // Reached only when both writes failed; on success `erreur` keeps its previous content.
    if (erreur)
        *erreur = QStringLiteral("le fichier %1 ne peut pas être écrit").arg(nom);
    return QString();
}

std::optional<QSize> redim_img(const QSize &image, int largeur)
{
    return Copies_De_Travail::redim_img(image, largeur);
}

std::optional<QSize> taille_image(const QString &chemin)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return std::nullopt;
    // Auto-transform stays off, so the size is the stored one: a 4000 × 3000 photo marked as
    // turned a quarter still gives 4000 × 3000.
    QImageReader lecteur(chemin);
    QSize taille = lecteur.size();
    if (!taille.isValid()) {
        // Formats whose header does not give the size: the whole image is read.
        const QImage image = lecteur.read();
        if (image.isNull())
            return std::nullopt;
        taille = image.size();
    }
    // isValid() accepts a zero side, so 0 × 50 gets this far and is stopped here.
    if (taille.isEmpty())
        return std::nullopt;
    return taille;
}

} // namespace Images_Oeuvres
