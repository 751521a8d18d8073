// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/images/lecture_images.h"

#include "moteur_tavo/images/entetes_images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QtGlobal>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#if !defined(Q_OS_WIN)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// The memory budget every reading of the process shares: a reading takes its share before it
// decodes and gives it back once its picture is dropped; one that would go beyond the budget
// waits for others to end (alone, any picture within the budget goes).
class Budget
{
public:
    void prendre(qint64 pixels)
    {
        std::unique_lock<std::mutex> verrou(m_verrou);
        m_libere.wait(verrou, [&] { return m_pris == 0 || m_pris + pixels <= pixels_decodes_maximum; });
        m_pris += pixels;
    }
    void rendre(qint64 pixels)
    {
        {
            const std::lock_guard<std::mutex> verrou(m_verrou);
            m_pris -= pixels;
        }
        m_libere.notify_all();
    }

private:
    std::mutex m_verrou;
    std::condition_variable m_libere;
    qint64 m_pris = 0;
};

Budget &budget()
{
    static Budget commun;
    return commun;
}

class Reservation
{
public:
    explicit Reservation(qint64 pixels)
        : m_pixels(std::clamp<qint64>(pixels, 1, pixels_decodes_maximum))
    {
        budget().prendre(m_pixels);
    }
    ~Reservation() { budget().rendre(m_pixels); }
    Reservation(const Reservation &) = delete;
    Reservation &operator=(const Reservation &) = delete;

private:
    qint64 m_pixels;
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

// What reading a picture takes, and the reader made for it (its content's format, nothing else).
struct Plan
{
    Examen examen;
    std::unique_ptr<QImageReader> lecteur;
    QSize demandee; // the size the JPEG reader is asked for, when it decodes smaller
};

Plan planifier(QIODevice *appareil, int largeur_max)
{
    Plan plan;
    Examen &examen = plan.examen;
    examen.echec = Echec::Illisible;
    examen.format = format_du_contenu(appareil);
    if (examen.format.isEmpty())
        return plan;
    if (!format_accepte(examen.format)) {
        examen.echec = Echec::FormatRefuse;
        return plan;
    }
    // What Qt's reader does not tell: the pictures an icon holds, the coefficients of a JPEG.
    std::optional<Entetes_Images::Icone> icone;
    std::optional<Entetes_Images::Jpeg> jpeg;
    if (examen.format == "ico" || examen.format == "cur") {
        if (!(icone = Entetes_Images::icone(appareil)))
            return plan;
    } else if (examen.format == "jpeg") {
        if (!(jpeg = Entetes_Images::jpeg(appareil)))
            return plan;
    }
    appareil->seek(0);
    plan.lecteur = std::make_unique<QImageReader>(appareil, examen.format);
    QImageReader &lecteur = *plan.lecteur;
    lecteur.setAutoDetectImageFormat(false);
    lecteur.setAutoTransform(true);
    if (!lecteur.canRead())
        return plan;
    // A picture whose size is not known before it is decoded could be any size: refused.
    std::optional<QSize> affichee = icone ? std::optional<QSize>(icone->premiere) : taille_affichee(lecteur);
    if (!affichee)
        return plan;
    const QSize brute = icone ? icone->premiere : lecteur.size();
    examen.taille = *affichee;
    qint64 a_decoder = pixels(brute);
    const QSize cible = reduite(*affichee, largeur_max);
    if (jpeg && cible != *affichee) {
        // The reader is asked for the picture as stored: turned afterwards.
        const QSize cible_brute = tourne_d_un_quart(lecteur.transformation()) ? cible.transposed() : cible;
        const int reduction = reduction_jpeg(brute, cible_brute);
        a_decoder = pixels(
            QSize((brute.width() + reduction - 1) / reduction, (brute.height() + reduction - 1) / reduction));
        plan.demandee = cible_brute;
    }
    if (jpeg)
        // Kept whatever the scale: counted as pixels of 4 bytes.
        a_decoder += (jpeg->octets_coefficients + 3) / 4;
    if (icone && pixels(icone->plus_grande) > a_decoder) {
        a_decoder = pixels(icone->plus_grande);
        examen.taille = icone->plus_grande;
    }
    examen.pixels = a_decoder;
    examen.echec = a_decoder > pixels_decodes_maximum ? Echec::TropGrande : Echec::Aucun;
    return plan;
}

// Opens the file at `chemin` for reading when it is a regular file (checked on the file opened,
// so that nothing put in its place meanwhile is read); a FIFO is never waited on.
bool ouvrir(const QString &chemin, QFile *fichier)
{
    if (!fichier_ordinaire(chemin))
        return false;
#if defined(Q_OS_WIN)
    fichier->setFileName(chemin);
    return fichier->open(QIODevice::ReadOnly);
#else
    const int descripteur = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descripteur < 0)
        return false;
    struct stat etat
    {
    };
    if (::fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode)
        || !fichier->open(descripteur, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descripteur);
        return false;
    }
    return true;
#endif
}

} // namespace

QList<QByteArray> formats_acceptes()
{
    // Raster formats only: none of them can draw another file into the picture.
    static const QList<QByteArray> acceptes = [] {
        const QList<QByteArray> raster { "jpeg", "png", "gif", "bmp", "webp", "tiff", "ico", "cur", "pbm",
            "pgm", "ppm", "xbm", "xpm", "tga" };
        const QList<QByteArray> lus = QImageReader::supportedImageFormats();
        QList<QByteArray> formats;
        for (const QByteArray &format : raster) {
            if (lus.contains(format))
                formats << format;
        }
        return formats;
    }();
    return acceptes;
}

bool format_accepte(const QByteArray &format)
{
    return !format.isEmpty() && formats_acceptes().contains(format.toLower());
}

QStringList extensions_acceptees()
{
    static const QStringList extensions = [] {
        QStringList trouvees;
        const auto ajouter = [&trouvees](const QString &extension) {
            const QString e = extension.toLower();
            if (!e.isEmpty() && !trouvees.contains(e))
                trouvees << e;
        };
        for (const QByteArray &format : formats_acceptes())
            ajouter(QString::fromLatin1(format));
        const QMimeDatabase types;
        for (const QByteArray &type : QImageReader::supportedMimeTypes()) {
            const QList<QByteArray> formats = QImageReader::imageFormatsForMimeType(type);
            if (std::none_of(formats.cbegin(), formats.cend(), format_accepte))
                continue;
            for (const QString &suffixe : types.mimeTypeForName(QString::fromLatin1(type)).suffixes())
                ajouter(suffixe);
        }
        std::sort(trouvees.begin(), trouvees.end());
        return trouvees;
    }();
    return extensions;
}

QString filtre_dialogue()
{
    QStringList motifs;
    for (const QString &extension : extensions_acceptees())
        motifs << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
    return QStringLiteral("Images (%1);;Tous les fichiers (*)").arg(motifs.join(QLatin1Char(' ')));
}

QByteArray format_du_contenu(QIODevice *appareil)
{
    if (!appareil->seek(0))
        return {};
    QByteArray format;
    {
        QImageReader lecteur(appareil);
        lecteur.setDecideFormatFromContent(true);
        format = lecteur.format().toLower();
    }
    appareil->seek(0);
    return format;
}

bool fichier_ordinaire(const QString &chemin)
{
    if (chemin.isEmpty())
        return false;
    const QFileInfo info(chemin);
    if (!info.isFile() || info.size() <= 0)
        return false;
#if !defined(Q_OS_WIN)
    // Files the system makes up say they are regular: their place tells them.
    const QString reel = info.canonicalFilePath();
    for (const QString &systeme :
        { QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev") }) {
        if (reel == systeme || reel.startsWith(systeme + QLatin1Char('/')))
            return false;
    }
#endif
    return true;
}

Examen examiner(QIODevice *appareil, int largeur_max)
{
    return planifier(appareil, largeur_max).examen;
}

Examen examiner_fichier(const QString &chemin, int largeur_max)
{
    QFile fichier;
    if (!ouvrir(chemin, &fichier))
        return Examen { Echec::Illisible, {}, {}, 0 };
    return examiner(&fichier, largeur_max);
}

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

Image_Lue lire(QIODevice *appareil, int largeur_max)
{
    Image_Lue lue;
    Plan plan = planifier(appareil, largeur_max);
    lue.echec = plan.examen.echec;
    lue.taille = plan.examen.taille;
    lue.format = plan.examen.format;
    if (lue.echec != Echec::Aucun)
        return lue;
    QImageReader &lecteur = *plan.lecteur;
    if (plan.demandee.isValid())
        lecteur.setScaledSize(plan.demandee);
    lue.reservation = std::make_shared<Reservation>(plan.examen.pixels);
    const Lecture_Surveillee surveillance;
    QImage image = lecteur.read();
    if (image.isNull()) {
        lue.echec = Echec::Illisible;
        lue.reservation.reset();
        return lue;
    }
    if (surveillance.fin_prematuree()) {
        lue.echec = Echec::Abimee;
        lue.reservation.reset();
        return lue;
    }
    // A reader that gave a smaller size than it decodes is not believed.
    if (pixels(image.size()) > pixels_decodes_maximum) {
        lue.taille = image.size();
        lue.echec = Echec::TropGrande;
        lue.reservation.reset();
        return lue;
    }
    lue.image = std::move(image);
    return lue;
}

Image_Lue lire_fichier(const QString &chemin, int largeur_max)
{
    QFile fichier;
    if (!ouvrir(chemin, &fichier)) {
        Image_Lue lue;
        lue.echec = Echec::Illisible;
        return lue;
    }
    return lire(&fichier, largeur_max);
}

QString message(Echec echec, const QSize &taille, const QByteArray &format, const QString &nom)
{
    const QString affiche = QDir::toNativeSeparators(nom);
    switch (echec) {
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
            .arg(taille.width())
            .arg(taille.height())
            .arg(std::max<qint64>(1, pixels(taille) / 1'000'000));
    case Echec::Abimee:
        return QStringLiteral("L'image %1 est incomplète ou abîmée : une partie de l'image n'a pas pu être "
                              "lue !\nLe fichier a peut-être été mal copié ou mal téléchargé ; choisissez "
                              "une autre copie de cette image.")
            .arg(affiche);
    case Echec::FormatRefuse:
        if (format.startsWith("svg"))
            return QStringLiteral("Le fichier %1 est une image SVG, que Tavorel refuse : une image SVG peut "
                                  "reprendre d'autres fichiers de l'ordinateur !\nEnregistrez-la au format "
                                  "JPEG ou PNG avec un logiciel de dessin, puis choisissez-la à nouveau.")
                .arg(affiche);
        return QStringLiteral("Le fichier %1 est au format %2, que Tavorel ne prend pas comme image "
                              "!\nChoisissez une image JPEG, PNG ou GIF.")
            .arg(affiche, QString::fromLatin1(format.toUpper()));
    }
    return QString();
}

QString message(const Image_Lue &lue, const QString &nom)
{
    return message(lue.echec, lue.taille, lue.format, nom);
}

} // namespace Lecture_Images
