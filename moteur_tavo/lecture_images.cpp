// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/lecture_images.h"

#include <QDir>
#include <QtGlobal>

#include <algorithm>
#include <mutex>

namespace Lecture_Images {

namespace {

// Qt's JPEG reader does not fail on a truncated file: libjpeg fills the missing rows with grey,
// and says so only through a warning ("Premature end of JPEG file", "Corrupt JPEG data:
// premature end of data segment") that Qt passes to the message handler. While a picture is read,
// the warnings of the reading thread are watched for it; every message still goes on to the
// handler that was there before.
struct Surveillance
{
    bool fin_prematuree = false;
};

thread_local Surveillance *surveillance_du_fil = nullptr;
QtMessageHandler gestionnaire_precedent = nullptr;
std::once_flag installation;

void gestionnaire(QtMsgType type, const QMessageLogContext &contexte, const QString &texte)
{
    if (surveillance_du_fil && type == QtWarningMsg
        && texte.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
        surveillance_du_fil->fin_prematuree = true;
    if (gestionnaire_precedent)
        gestionnaire_precedent(type, contexte, texte);
}

class Lecture_Surveillee
{
public:
    Lecture_Surveillee()
        : m_precedente(surveillance_du_fil)
    {
        std::call_once(installation, [] { gestionnaire_precedent = qInstallMessageHandler(gestionnaire); });
        surveillance_du_fil = &m_etat;
    }
    ~Lecture_Surveillee() { surveillance_du_fil = m_precedente; }
    Lecture_Surveillee(const Lecture_Surveillee &) = delete;
    Lecture_Surveillee &operator=(const Lecture_Surveillee &) = delete;

    bool fin_prematuree() const { return m_etat.fin_prematuree; }

private:
    Surveillance m_etat;
    Surveillance *m_precedente;
};

bool tourne_d_un_quart(QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

// The scale Qt's JPEG reader asks libjpeg for when a picture of `brute` pixels is read at
// `cible`: the largest of 1/1, 1/2, 1/4 and 1/8 that still gives at least the size asked for.
int reduction_jpeg(const QSize &brute, const QSize &cible)
{
    const int rapport
        = std::min(brute.width() / std::max(1, cible.width()), brute.height() / std::max(1, cible.height()));
    int reduction = 1;
    while (reduction < 8 && reduction * 2 <= rapport)
        reduction *= 2;
    return reduction;
}

qint64 pixels(const QSize &taille)
{
    return qint64(taille.width()) * qint64(taille.height());
}

} // namespace

std::optional<QSize> taille_affichee(QImageReader &lecteur)
{
    const QSize brute = lecteur.size();
    if (!brute.isValid() || brute.isEmpty())
        return std::nullopt;
    return tourne_d_un_quart(lecteur.transformation()) ? brute.transposed() : brute;
}

QSize reduite(const QSize &taille, int largeur_max)
{
    if (taille.width() <= largeur_max || taille.height() <= 0)
        return taille;
    const double rapport = double(taille.width()) / double(taille.height());
    // A very wide, very low picture keeps at least one row.
    return QSize(largeur_max, std::max(1, int(double(largeur_max) / rapport)));
}

Image_Lue lire(QImageReader &lecteur, int largeur_max)
{
    Image_Lue lue;
    lecteur.setAutoTransform(true);
    if (!lecteur.canRead()) {
        lue.echec = Echec::Illisible;
        return lue;
    }
    const bool tourne = tourne_d_un_quart(lecteur.transformation());
    if (const std::optional<QSize> taille = taille_affichee(lecteur)) {
        lue.taille = *taille;
        const QSize cible = reduite(*taille, largeur_max);
        const QSize brute = lecteur.size();
        qint64 a_decoder = pixels(brute);
        if (lecteur.format() == "jpeg" && cible != *taille) {
            // The reader is asked for the picture as stored: turned afterwards.
            const QSize cible_brute = tourne ? cible.transposed() : cible;
            const int reduction = reduction_jpeg(brute, cible_brute);
            a_decoder = pixels(QSize(
                (brute.width() + reduction - 1) / reduction, (brute.height() + reduction - 1) / reduction));
            if (a_decoder <= pixels_decodes_maximum)
                lecteur.setScaledSize(cible_brute);
        }
        if (a_decoder > pixels_decodes_maximum) {
            lue.echec = Echec::TropGrande;
            return lue;
        }
    }
    const Lecture_Surveillee surveillance;
    QImage image = lecteur.read();
    if (image.isNull()) {
        lue.echec = Echec::Illisible;
        return lue;
    }
    if (surveillance.fin_prematuree()) {
        lue.echec = Echec::Abimee;
        return lue;
    }
    // A format whose header gave no size is only measured now.
    if (!lue.taille.isValid()) {
        lue.taille = image.size();
        if (pixels(image.size()) > pixels_decodes_maximum) {
            lue.echec = Echec::TropGrande;
            return lue;
        }
    }
    lue.image = std::move(image);
    return lue;
}

QString message(const Image_Lue &lue, const QString &nom)
{
    const QString affiche = QDir::toNativeSeparators(nom);
    switch (lue.echec) {
    case Echec::Aucun:
        break;
    case Echec::Illisible:
        return QStringLiteral("Le fichier %1 n'a pas pu être ouvert comme une image !\nChoisissez une image "
                              "JPEG, PNG ou GIF.")
            .arg(affiche);
    case Echec::TropGrande:
        return QStringLiteral("L'image %1 est trop grande pour être chargée (%2 × %3 pixels, %4 mégapixels) "
                              "!\nRéduisez-la à 100 mégapixels au plus avec un logiciel de retouche "
                              "d'images, puis choisissez-la à nouveau.")
            .arg(affiche)
            .arg(lue.taille.width())
            .arg(lue.taille.height())
            .arg(std::max<qint64>(1, pixels(lue.taille) / 1'000'000));
    case Echec::Abimee:
        return QStringLiteral("L'image %1 est incomplète ou abîmée : une partie de l'image n'a pas pu être "
                              "lue !\nLe fichier a peut-être été mal copié ou mal téléchargé ; choisissez "
                              "une autre copie de cette image.")
            .arg(affiche);
    }
    return QString();
}

} // namespace Lecture_Images
