// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/images/copies_de_travail.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "moteur_tavo/images/lecture_images.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <mutex>

namespace Copies_De_Travail {

// Turns pictures into JPEG working copies, writes them to disk and hands their bytes back as
// Base64. Bytes or a file go through Lecture_Images, then are flattened onto white and encoded;
// the resulting Copie carries either JPEG bytes or an error. ecrire_fichier_tempo records each
// path it writes in a process-wide register guarded by a mutex. base64_copie and Cache_Base64
// serve only paths found there, so a picture must be written through ecrire_fichier_tempo before
// it can be read back by path.
bool Cache_Base64::actif = true;

namespace {

// The thumbnail size of a picture examined from its headers: a picture too big to be read
// still has one; one of a format refused, or whose size is unknown, has none.
std::optional<QSize> taille(const Lecture_Images::Examen &examen, int nouv_w)
{
    if (examen.taille.isEmpty()
        || (examen.echec != Lecture_Images::Echec::Aucun
            && examen.echec != Lecture_Images::Echec::TropGrande))
        return std::nullopt;
    return redim_img(examen.taille, nouv_w);
}

// The paths of the pictures this process wrote, absolute and clean.
struct Registre
{
    // Held for every access to chemins, since the lookups may come from any thread.
    std::mutex verrou;
    QSet<QString> chemins;
};

Registre &registre()
{
    // Built on the first call, which C++ makes thread-safe, so the register does not depend on the
    // order in which other statics are initialised.
    static Registre commun;
    return commun;
}

QString cle(const QString &chemin)
{
    // "/t/a/../b.jpg" and "/t/b.jpg" give one key. The cleaning works on the text alone: a
    // symbolic link is not resolved, and a relative path is taken from the current directory at
    // the time of the call.
    return chemin.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
}

// The JPEG bytes of `image` at quality 98.
QByteArray en_jpeg(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter redacteur(&tampon, "jpeg");
    redacteur.setQuality(qualite_jpeg);
    // A failed write may leave some bytes in the buffer; they are dropped, because an empty array
    // is the sign of failure that copie_decodee and Copie::reussie test.
    return redacteur.write(image) ? octets : QByteArray();
}

// The working copy of a picture read (`nom` names it in the messages).
Copie copie_decodee(const Lecture_Images::Image_Lue &lue, const QString &nom)
{
    Copie copie;
    if (lue.echec != Lecture_Images::Echec::Aucun) {
        copie.echec = lue.echec;
        copie.taille = lue.taille;
        copie.erreur = Lecture_Images::message(lue, nom);
        return copie;
    }
    const QImage image = preparer(lue.image);
    copie.jpeg = en_jpeg(image);
    copie.taille = image.size();
    // An encoding failure also sets echec, so that an empty jpeg never goes with Echec::Aucun.
    if (copie.jpeg.isEmpty()) {
        copie.echec = Lecture_Images::Echec::Illisible;
        copie.erreur = QStringLiteral("La copie de travail de l'image %1 n'a pas pu être préparée !")
                           .arg(QDir::toNativeSeparators(nom));
    }
    return copie;
}

} // namespace

bool ecrire_jpeg(const QImage &image, const QString &chemin)
{
    // The path is not entered in the register here, so this call alone does not make the file
    // readable through base64_copie.
    return Ecriture_Sure::ecrire(
        chemin,
        [&image](QIODevice *sortie) {
            QImageWriter redacteur(sortie, "jpeg");
            redacteur.setQuality(qualite_jpeg);
            return redacteur.write(image);
        },
        Ecriture_Sure::Cible::du_programme)
        .reussi();
}

QImage sur_fond_blanc(const QImage &source, const QSize &cible)
{
    QImage rgb(cible, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and RGB32 keeps no transparency: the white must be there
    // before the source is drawn over it.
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
    // The ratio stays a real number and only the final height is cut: 800 x 500 shown 300 wide
    // gives 300 / 1.6 = 187.5, so 187. For 20000 x 10 shown 700 wide, 0.35 would be cut to 0 and
    // becomes 1.
    const double rapport = double(image.width()) / double(image.height());
    // A very wide picture keeps a thumbnail one pixel high rather than none.
    return QSize(largeur, std::max(1, int(double(largeur) / rapport)));
}

QString nom_copie(int numero)
{
    // Seven is a minimum width: a number that needs eight digits lengthens the name and is not
    // cut, so two rows never share a name.
    return QStringLiteral("image_tempo_%1.jpg").arg(numero + 1, 7, 10, QLatin1Char('0'));
}

QImage preparer(const QImage &source)
{
    if (source.isNull())
        return {};
    return sur_fond_blanc(source, Lecture_Images::reduite(source.size(), largeur_maximale));
}

QByteArray decoder_base64(const QByteArray &base64)
{
    // Without the abort option Qt skips invalid characters and decodes the rest into meaningless
    // bytes. An empty input also gives an empty result, so a caller cannot tell it from a refused
    // one.
    const QByteArray::FromBase64Result resultat
        = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    return resultat ? *resultat : QByteArray();
}

Copie preparer_fichier(const QString &chemin)
{
    return copie_decodee(Lecture_Images::lire_fichier(chemin, largeur_maximale), chemin);
}

bool deja_copie(QImageReader &lecteur)
{
    const QSize taille = lecteur.size();
    // Each test rules out a picture whose bytes could not stand as they are: an orientation other
    // than none would need its pixels turned, and a greyscale JPEG reports another format than
    // RGB32. The height has no limit, so 700 x 5000 passes.
    return lecteur.canRead() && lecteur.format() == "jpeg" && taille.isValid() && !taille.isEmpty()
        && taille.width() <= largeur_maximale
        && lecteur.transformation() == QImageIOHandler::TransformationNone
        && lecteur.imageFormat() == QImage::Format_RGB32;
}

Copie preparer_octets(const QByteArray &octets, const QString &nom)
{
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    // Kept as it is only when its content is a JPEG, examined within the budget as any picture.
    if (Lecture_Images::format_du_contenu(&tampon) == "jpeg"
        && Lecture_Images::examiner(&tampon, largeur_maximale).echec == Lecture_Images::Echec::Aucun) {
        // The examination may have moved the position, and the reader starts from wherever the
        // device stands.
        tampon.seek(0);
        QImageReader lecteur(&tampon, "jpeg");
        lecteur.setAutoDetectImageFormat(false);
        if (deja_copie(lecteur))
            return Copie { octets, lecteur.size(), Lecture_Images::Echec::Aucun, QString() };
    }
    // Reached by other formats, by JPEGs that need converting and by pictures the examination
    // refused, so the error and its message come from copie_decodee in every case.
    return copie_decodee(Lecture_Images::lire(&tampon, largeur_maximale), nom);
}

std::optional<QString> ecrire_fichier_tempo(
    const QByteArray &octets, const QString &nom, Ecriture_Sure::Resultat *resultat)
{
    // Set by the first failure. The code after the loop runs only when both directories failed, so
    // it holds a value there; on success `resultat` is left untouched.
    std::optional<Ecriture_Sure::Resultat> premier;
    for (const QString &repertoire : { Chemin_Rep_Tempo().chemin_tempo(), repertoire_de_travail() }) {
        const QString chemin = joindre_chemin(repertoire, nom);
        const Ecriture_Sure::Resultat ecrit
            = Ecriture_Sure::ecrire(chemin, octets, Ecriture_Sure::Cible::du_programme);
        if (ecrit) {
            Registre &r = registre();
            // Taken only once the file is written, so that no other thread waits on the disk; a
            // path whose write failed is never registered.
            const std::lock_guard<std::mutex> verrou(r.verrou);
            r.chemins.insert(cle(chemin));
            return chemin;
        }
        if (!premier)
            premier = ecrit;
    }
    // The user data directory's reason: the working directory is only the fallback.
    if (resultat)
        *resultat = *premier;
    return std::nullopt;
}

bool ecrite_par_tavorel(const QString &chemin)
{
    Registre &r = registre();
    const std::lock_guard<std::mutex> verrou(r.verrou);
    // The register knows paths, not files: nothing here removes an entry, so a path stays known
    // after its file is deleted. That is why readers also check the file itself.
    return !chemin.isEmpty() && r.chemins.contains(cle(chemin));
}

std::optional<QByteArray> base64_copie(const QString &chemin)
{
    if (!ecrite_par_tavorel(chemin) || !Lecture_Images::fichier_ordinaire(chemin))
        return std::nullopt;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray octets = fichier.readAll();
    // readAll returns what it got before an error, so only error() tells a partial read from a
    // whole one.
    if (fichier.error() != QFileDevice::NoError)
        return std::nullopt;
    return octets.toBase64();
}

std::optional<QSize> taille_vignette(const QString &chemin, int nouv_w)
{
    return taille(Lecture_Images::examiner_fichier(chemin, largeur_maximale), nouv_w);
}

std::optional<QSize> taille_vignette_base64(const QByteArray &base64, int nouv_w)
{
    QBuffer tampon;
    tampon.setData(decoder_base64(base64));
    tampon.open(QIODevice::ReadOnly);
    return taille(Lecture_Images::examiner(&tampon, largeur_maximale), nouv_w);
}

std::optional<QByteArray> Cache_Base64::encoder(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (!ecrite_par_tavorel(chemin) || !Lecture_Images::fichier_ordinaire(chemin)) {
        m_entrees.remove(chemin);
        return std::nullopt;
    }
    // Size and time are taken before the bytes are read: if the file changes meanwhile, the entry
    // carries the older stamp and the next call reads the file again.
    const qint64 taille_fichier = info.size();
    const QDateTime modification = info.lastModified();
    if (actif) {
        // The key is the path exactly as given, not its cleaned form, so oublier and garder must
        // receive the same spelling as encoder. A rewrite that leaves size and time unchanged goes
        // unnoticed unless oublier is called.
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
    // erase returns the following entry, so the iterator is advanced only when an entry is kept.
    for (auto it = m_entrees.begin(); it != m_entrees.end();) {
        if (chemins.contains(it.key()))
            ++it;
        else
            it = m_entrees.erase(it);
    }
}

} // namespace Copies_De_Travail
