// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/images/images_oeuvres.h"

#include "config_tavo/fichiers_tavo.h"

#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/images/lecture_images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace Images_Oeuvres {

namespace {

// A4 portrait, in millimetres; the documents' pixels are 1/96 inch.
constexpr double hauteur_a4_mm = 297.0;
// About 3.78 pixels per millimetre, so the 297 mm of a full page come to about 1122 pixels.
constexpr double pixels_par_mm = 96.0 / 25.4;
// The cell's padding and border, and a little to spare, above and below the picture.
constexpr int reserve_cellule = 24;

QString taille_en_texte(const QSize &taille)
{
    return QStringLiteral("%1 × %2 pixels").arg(taille.width()).arg(taille.height());
}

} // namespace

// `numero` has to stay between 0 and 9999999: the zeros only pad up to seven digits, and an eighth
// digit would give a name that the patterns below, which want exactly seven, do not match.
QString nom_image_temporaire(const QString &prefixe, int numero)
{
    return QStringLiteral("%1_%2.jpg").arg(prefixe).arg(numero, 7, 10, QLatin1Char('0'));
}

QRegularExpression forme_images_temporaires(const QString &prefixe)
{
    // The prefix is escaped so that a character such as "." in it stands for itself and cannot
    // match another sheet's files.
    return forme_exacte(QRegularExpression::escape(prefixe) + QStringLiteral("_\\d{7}\\.jpg"));
}

QRegularExpression forme_images_temporaires()
{
    // The group is optional, which lets one pattern cover the bare prefix and both sheet prefixes.
    // A sheet given another prefix has to be added here, or its images are not recognised.
    return forme_exacte(QStringLiteral("image_tempo_(?:prof_|eleve_)?\\d{7}\\.jpg"));
}

// Works in two stages, preparing the bytes and then writing them, each with its own failure text.
// `erreur` may be null and is left untouched on success, so the returned path is what tells the
// outcome.
QString ecrire_image_temporaire(const QByteArray &base64, const QString &nom, QString *erreur)
{
    const Copies_De_Travail::Copie copie
        = Copies_De_Travail::preparer_octets(Copies_De_Travail::decoder_base64(base64), nom);
    if (!copie.reussie()) {
        if (erreur) {
            switch (copie.echec) {
            case Lecture_Images::Echec::TropGrande:
                *erreur = QStringLiteral("l'image enregistrée dans la séquence est trop grande (%1)")
                              .arg(taille_en_texte(copie.taille));
                break;
            case Lecture_Images::Echec::FormatRefuse:
                *erreur = QStringLiteral("l'image enregistrée dans la séquence est d'un format que Tavorel "
                                         "refuse (une image SVG peut reprendre d'autres fichiers)");
                break;
            // A truncated picture ends here too, with the unreadable ones; `image_imprimable`
            // gives it a message of its own.
            default:
                *erreur = QStringLiteral("l'image enregistrée dans la séquence ne peut pas être lue");
            }
        }
        return QString();
    }
    Ecriture_Sure::Resultat ecrit;
    if (const std::optional<QString> chemin
        = Copies_De_Travail::ecrire_fichier_tempo(copie.jpeg, nom, &ecrit))
        return *chemin;
    if (erreur)
        *erreur = QStringLiteral("le fichier %1 ne peut pas être écrit : %2").arg(nom, ecrit.raison());
    return QString();
}

bool imprimable_tel_quel(QIODevice *appareil)
{
    // Known by its content; examined as any picture read (budget, icons, JPEG coefficients).
    static const QList<QByteArray> formats { "jpeg", "png", "gif" };
    // The width matters for a JPEG: its cost is counted at the reduced scale, so one far wider
    // than the limit can pass this examination. The width test at the end is what turns it down.
    const Lecture_Images::Examen examen
        = Lecture_Images::examiner(appareil, Copies_De_Travail::largeur_maximale);
    if (examen.echec != Lecture_Images::Echec::Aucun || !formats.contains(examen.format))
        return false;
    // The examination has already read from the device, and the new reader must start from the
    // first byte.
    appareil->seek(0);
    QImageReader lecteur(appareil, examen.format);
    // Keeps the reader to the format found in the content, with no attempt at another one.
    lecteur.setAutoDetectImageFormat(false);
    const QSize taille = lecteur.size();
    // `size()` gives the width as stored, which is also the width shown because any orientation is
    // refused here.
    return lecteur.canRead() && taille.isValid() && !taille.isEmpty()
        && taille.width() <= Copies_De_Travail::largeur_maximale
        && lecteur.transformation() == QImageIOHandler::TransformationNone;
}

// The result may be the caller's own file, returned unchanged, so it must not be taken for a
// temporary image that can be deleted.
QString image_imprimable(const QString &chemin, const QString &nom, QString *erreur)
{
    const QString affiche = QDir::toNativeSeparators(chemin);
    // Tested before `fichier_ordinaire`, which also refuses a missing file, so that the message
    // can say which of the two it is.
    if (chemin.isEmpty() || !QFileInfo::exists(chemin)) {
        if (erreur)
            *erreur = QStringLiteral("le fichier %1 est introuvable").arg(affiche);
        return QString();
    }
    if (!Lecture_Images::fichier_ordinaire(chemin)) {
        if (erreur)
            *erreur = QStringLiteral("%1 n'est pas un fichier d'image").arg(affiche);
        return QString();
    }
    {
        // The inner scope closes the file before the preparation below opens the path again. A
        // file that cannot be opened is not reported here: it falls through to the preparation.
        QFile fichier(chemin);
        if (fichier.open(QIODevice::ReadOnly) && imprimable_tel_quel(&fichier))
            return chemin;
    }
    const Copies_De_Travail::Copie copie = Copies_De_Travail::preparer_fichier(chemin);
    if (!copie.reussie()) {
        if (erreur) {
            switch (copie.echec) {
            case Lecture_Images::Echec::TropGrande:
                *erreur = QStringLiteral("l'image %1 est trop grande (%2)")
                              .arg(affiche, taille_en_texte(copie.taille));
                break;
            case Lecture_Images::Echec::Abimee:
                *erreur = QStringLiteral("l'image %1 est incomplète ou abîmée").arg(affiche);
                break;
            case Lecture_Images::Echec::FormatRefuse:
                *erreur = QStringLiteral("le fichier %1 est d'un format que Tavorel refuse comme image")
                              .arg(affiche);
                break;
            default:
                *erreur = QStringLiteral("le fichier %1 ne peut pas être lu comme une image").arg(affiche);
            }
        }
        return QString();
    }
    Ecriture_Sure::Resultat resultat;
    if (const std::optional<QString> ecrit
        = Copies_De_Travail::ecrire_fichier_tempo(copie.jpeg, nom, &resultat))
        return *ecrit;
    if (erreur)
        *erreur = QStringLiteral("le fichier %1 ne peut pas être écrit : %2").arg(nom, resultat.raison());
    return QString();
}

std::optional<QSize> taille_image(const QString &chemin)
{
    const Lecture_Images::Examen examen
        = Lecture_Images::examiner_fichier(chemin, Copies_De_Travail::largeur_maximale);
    // A picture over the budget may carry a size as well, but it is not returned. A 12000 × 9000
    // JPEG reduced to 700 wide is counted at 1/8 scale, 1500 × 1125 pixels plus its coefficients;
    // if that fits, its full size is returned.
    if (examen.echec != Lecture_Images::Echec::Aucun || examen.taille.isEmpty())
        return std::nullopt;
    return examen.taille;
}

int hauteur_imprimable(double marge_haute_mm, double marge_basse_mm)
{
    // A negative margin counts as zero, so it cannot make the page taller than A4. With two
    // margins of 10 mm, 277 mm give 1046 pixels, and 1022 once the cell's reserve is taken off.
    const double hauteur_mm = hauteur_a4_mm - std::max(0.0, marge_haute_mm) - std::max(0.0, marge_basse_mm);
    // Margins that use up the whole page still leave 1 pixel, so the height is never zero or
    // negative.
    return std::max(1, int(hauteur_mm * pixels_par_mm) - reserve_cellule);
}

QSize dans_la_page(const QSize &vignette, double marge_haute_mm, double marge_basse_mm)
{
    const int hauteur_max = hauteur_imprimable(marge_haute_mm, marge_basse_mm);
    // A thumbnail with no height comes back unchanged, which also keeps the division below away
    // from zero.
    if (vignette.height() <= hauteur_max || vignette.height() <= 0)
        return vignette;
    // With 1022 pixels available, a 700 × 2044 thumbnail has a factor of 0.5 and becomes 350 ×
    // 1022. The height is set to the limit itself, so rounding only touches the width.
    const double facteur = double(hauteur_max) / double(vignette.height());
    return QSize(std::max(1, int(double(vignette.width()) * facteur)), hauteur_max);
}

} // namespace Images_Oeuvres
