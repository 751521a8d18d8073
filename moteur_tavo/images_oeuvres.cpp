#include "moteur_tavo/images_oeuvres.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace Images_Oeuvres {

QString nom_image_temporaire(const QString &prefixe, int numero)
{
    return QStringLiteral("%1_%2.jpg").arg(prefixe).arg(numero, 7, 10, QLatin1Char('0'));
}

QImage decoder_base64(const QByteArray &base64)
{
    const QByteArray::FromBase64Result octets
        = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!octets || octets.decoded.isEmpty())
        return QImage();
    return QImage::fromData(octets.decoded);
}

bool ecrire_jpeg(const QImage &image, const QString &chemin)
{
    if (image.isNull())
        return false;
    QImage rgb(image.size(), QImage::Format_RGB32);
    if (image.hasAlphaChannel()) {
        rgb.fill(Qt::white);
        QPainter peintre(&rgb);
        peintre.drawImage(0, 0, image);
        peintre.end();
    } else {
        rgb = image.convertToFormat(QImage::Format_RGB32);
    }
    return rgb.save(chemin, "JPEG", qualite_jpeg);
}

QString ecrire_image_temporaire(const QByteArray &base64, const QString &nom, QString *erreur)
{
    const QImage image = decoder_base64(base64);
    if (image.isNull()) {
        if (erreur)
            *erreur = QStringLiteral("l'image enregistrée dans la séquence ne peut pas être lue");
        return QString();
    }
    for (const QString &repertoire : { Chemin_Rep_Tempo().chemin_tempo(), repertoire_de_travail() }) {
        const QString chemin = joindre_chemin(repertoire, nom);
        if (ecrire_jpeg(image, chemin))
            return chemin;
    }
    if (erreur)
        *erreur = QStringLiteral("le fichier %1 ne peut pas être écrit").arg(nom);
    return QString();
}

std::optional<QSize> redim_img(const QSize &image, int largeur)
{
    if (image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    const double rapport = double(image.width()) / double(image.height());
    return QSize(largeur, int(largeur / rapport));
}

std::optional<QSize> taille_image(const QString &chemin)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return std::nullopt;
    QImageReader lecteur(chemin);
    QSize taille = lecteur.size();
    if (!taille.isValid()) {
        // Formats whose header does not give the size: the whole image is read.
        const QImage image = lecteur.read();
        if (image.isNull())
            return std::nullopt;
        taille = image.size();
    }
    if (taille.isEmpty())
        return std::nullopt;
    return taille;
}

} // namespace Images_Oeuvres
