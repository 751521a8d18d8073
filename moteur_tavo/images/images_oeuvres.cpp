// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/images/images_oeuvres.h"

#include "config_tavo/fichiers_tavo.h"

#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/images/lecture_images.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace Images_Oeuvres {

namespace {

// A4 portrait, in millimetres; the documents' pixels are 1/96 inch.
constexpr double hauteur_a4_mm = 297.0;
constexpr double pixels_par_mm = 96.0 / 25.4;
// The cell's padding and border, and a little to spare, above and below the picture.
constexpr int reserve_cellule = 24;

QString taille_en_texte(const QSize &taille)
{
    return QStringLiteral("%1 × %2 pixels").arg(taille.width()).arg(taille.height());
}

} // namespace

QString nom_image_temporaire(const QString &prefixe, int numero)
{
    return QStringLiteral("%1_%2.jpg").arg(prefixe).arg(numero, 7, 10, QLatin1Char('0'));
}

QRegularExpression forme_images_temporaires(const QString &prefixe)
{
    return forme_exacte(QRegularExpression::escape(prefixe) + QStringLiteral("_\\d{7}\\.jpg"));
}

QRegularExpression forme_images_temporaires()
{
    return forme_exacte(QStringLiteral("image_tempo_(?:prof_|eleve_)?\\d{7}\\.jpg"));
}

QString ecrire_image_temporaire(const QByteArray &base64, const QString &nom, QString *erreur)
{
    const Copies_De_Travail::Copie copie
        = Copies_De_Travail::preparer_octets(Copies_De_Travail::decoder_base64(base64), nom);
    if (!copie.reussie()) {
        if (erreur)
            *erreur = copie.echec == Lecture_Images::Echec::TropGrande
                ? QStringLiteral("l'image enregistrée dans la séquence est trop grande (%1)")
                      .arg(taille_en_texte(copie.taille))
                : QStringLiteral("l'image enregistrée dans la séquence ne peut pas être lue");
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

bool imprimable_tel_quel(QImageReader &lecteur)
{
    static const QList<QByteArray> formats { "jpeg", "png", "gif" };
    const QSize taille = lecteur.size();
    return lecteur.canRead() && formats.contains(lecteur.format()) && taille.isValid() && !taille.isEmpty()
        && taille.width() <= Copies_De_Travail::largeur_maximale
        && lecteur.transformation() == QImageIOHandler::TransformationNone;
}

QString image_imprimable(const QString &chemin, const QString &nom, QString *erreur)
{
    const QString affiche = QDir::toNativeSeparators(chemin);
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile()) {
        if (erreur)
            *erreur = QStringLiteral("le fichier %1 est introuvable").arg(affiche);
        return QString();
    }
    {
        QImageReader lecteur(chemin);
        if (imprimable_tel_quel(lecteur))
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
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return std::nullopt;
    QImageReader lecteur(chemin);
    if (const std::optional<QSize> taille = Lecture_Images::taille_affichee(lecteur))
        return taille;
    // Formats whose header does not give the size: the picture is read, within the budget.
    const Lecture_Images::Image_Lue lue = Lecture_Images::lire(lecteur, Copies_De_Travail::largeur_maximale);
    if (lue.echec != Lecture_Images::Echec::Aucun || lue.taille.isEmpty())
        return std::nullopt;
    return lue.taille;
}

int hauteur_imprimable(double marge_haute_mm, double marge_basse_mm)
{
    const double hauteur_mm = hauteur_a4_mm - std::max(0.0, marge_haute_mm) - std::max(0.0, marge_basse_mm);
    return std::max(1, int(hauteur_mm * pixels_par_mm) - reserve_cellule);
}

QSize dans_la_page(const QSize &vignette, double marge_haute_mm, double marge_basse_mm)
{
    const int hauteur_max = hauteur_imprimable(marge_haute_mm, marge_basse_mm);
    if (vignette.height() <= hauteur_max || vignette.height() <= 0)
        return vignette;
    const double facteur = double(hauteur_max) / double(vignette.height());
    return QSize(std::max(1, int(double(vignette.width()) * facteur)), hauteur_max);
}

} // namespace Images_Oeuvres
