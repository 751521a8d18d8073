// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/images/images_nommees.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace Images_Nommees {

namespace {

// Finds the picture that a sequence file names by path, decides whether it can be used and words
// the outcome in French. examiner resolves the path, rules out what is no picture file, then lets
// Lecture_Images examine the rest; raison turns the resulting Examen into a clause for a message.
// liste and question build the longer texts from numbered lines. Nothing is kept between calls.
qint64 megapixels(const QSize &taille)
{
    // Multiplied in 64 bits, since 50000 x 50000 already exceeds an int. The result is cut to a
    // whole number: 12000 x 9000 gives 108, and a tiny picture gives 1, not 0.
    return std::max<qint64>(1, qint64(taille.width()) * qint64(taille.height()) / 1'000'000);
}

} // namespace

QString resoudre(const QString &ecrit, const QString &fichier_sequence)
{
    // Blanks alone name no file; any other path is taken as it is written.
    if (ecrit.trimmed().isEmpty())
        return QString();
    // Changes backslashes on Windows only; elsewhere a backslash may belong to a file's name and
    // stays.
    const QString chemin = QDir::fromNativeSeparators(ecrit);
    if (QDir::isAbsolutePath(chemin))
        return QDir::cleanPath(chemin);
    // Relative: from the sequence file's own folder, never from where Tavorel was started.
    if (fichier_sequence.isEmpty() || !QDir::isAbsolutePath(fichier_sequence))
        return QString();
    // "../img/chat.png" named by "/cours/a/sequence" becomes "/cours/img/chat.png".
    return QDir::cleanPath(QFileInfo(fichier_sequence).absolutePath() + QLatin1Char('/') + chemin);
}

Etat etat_de(Lecture_Images::Echec echec)
{
    // There is no default case, so a compiler can warn when Echec gains a value that is not
    // handled here. Illisible leaves the switch for the final return.
    switch (echec) {
    case Lecture_Images::Echec::Aucun:
        return Etat::Image;
    case Lecture_Images::Echec::TropGrande:
        return Etat::TropGrande;
    case Lecture_Images::Echec::Abimee:
        return Etat::Abimee;
    case Lecture_Images::Echec::FormatRefuse:
        return Etat::FormatRefuse;
    case Lecture_Images::Echec::Illisible:
        break;
    }
    return Etat::PasUneImage;
}

Examen examiner(const QString &ecrit, const QString &fichier_sequence, int largeur_max)
{
    Examen examen;
    examen.ecrit = ecrit;
    // Tested before resolving, because resoudre also returns an empty path for a relative one it
    // has no folder for, and that case is reported as Absente.
    if (ecrit.trimmed().isEmpty()) {
        examen.etat = Etat::SansChemin;
        return examen;
    }
    examen.chemin = resoudre(ecrit, fichier_sequence);
    const QFileInfo info(examen.chemin);
    // exists() follows symbolic links, so a link whose target is gone counts as absent.
    if (examen.chemin.isEmpty() || !info.exists()) {
        examen.etat = Etat::Absente;
        return examen;
    }
    if (info.isDir()) {
        examen.etat = Etat::Dossier;
        return examen;
    }
    // Must come before the file is opened for examination: opening a named pipe, for instance, can
    // block.
    if (!Lecture_Images::fichier_ordinaire(examen.chemin)) {
        examen.etat = Etat::PasUnFichier;
        return examen;
    }
    const Lecture_Images::Examen image = Lecture_Images::examiner_fichier(examen.chemin, largeur_max);
    examen.etat = etat_de(image.echec);
    // Size and format are copied even on failure, because raison quotes them for TropGrande and
    // FormatRefuse.
    examen.taille = image.taille;
    examen.format = image.format;
    return examen;
}

QString raison(const Examen &examen)
{
    // With no resolved path, the message shows the path as the sequence wrote it.
    const QString chemin = QDir::toNativeSeparators(examen.chemin.isEmpty() ? examen.ecrit : examen.chemin);
    switch (examen.etat) {
    // A usable picture has no reason to give and ends at the empty string below.
    case Etat::Image:
        break;
    case Etat::SansChemin:
        return QStringLiteral("aucune image n'a été choisie");
    case Etat::Absente:
        return QStringLiteral("le fichier %1 est introuvable").arg(chemin);
    case Etat::Dossier:
        return QStringLiteral("%1 est un dossier, pas une image").arg(chemin);
    case Etat::PasUnFichier:
        return QStringLiteral("%1 n'est pas un fichier d'image (fichier vide, périphérique ou fichier du "
                              "système)")
            .arg(chemin);
    case Etat::PasUneImage:
        return QStringLiteral("le fichier %1 n'est pas une image que Tavorel sait lire").arg(chemin);
    case Etat::FormatRefuse:
        // Matching the prefix also catches "svgz", the compressed form.
        if (examen.format.startsWith("svg"))
            return QStringLiteral("le fichier %1 est une image SVG, que Tavorel refuse (elle peut reprendre "
                                  "d'autres fichiers de l'ordinateur)")
                .arg(chemin);
        return QStringLiteral("le fichier %1 est au format %2, que Tavorel ne prend pas comme image")
            .arg(chemin, QString::fromLatin1(examen.format.toUpper()));
    case Etat::TropGrande:
        return QStringLiteral("l'image %1 est trop grande (%2 × %3 pixels, %4 mégapixels ; 100 au plus)")
            .arg(chemin)
            .arg(examen.taille.width())
            .arg(examen.taille.height())
            .arg(megapixels(examen.taille));
    case Etat::Abimee:
        return QStringLiteral("l'image %1 est incomplète ou abîmée").arg(chemin);
    // Neither etat_de nor examiner yields this state; a caller has to set it itself.
    case Etat::NonAcceptee:
        return QStringLiteral("l'image %1 n'a pas été reprise : vous ne l'avez pas acceptée").arg(chemin);
    }
    return QString();
}

QString liste(const QList<std::pair<int, QString>> &lignes, int montrees)
{
    QStringList texte;
    for (int i = 0; i < lignes.size() && i < montrees; ++i)
        texte << QStringLiteral("- Référence artistique %1 : %2")
                     .arg(lignes.at(i).first)
                     .arg(lignes.at(i).second);
    // With 30 lines and `montrees` at 25, the text shows 25 and ends with "(et 5 autres)".
    if (lignes.size() > montrees)
        texte << QStringLiteral("(et %1 autres)").arg(lignes.size() - montrees);
    return texte.join(QLatin1Char('\n'));
}

QString question(
    const QList<std::pair<int, QString>> &images, const QString &fichier_sequence, const QString &si_non)
{
    QList<std::pair<int, QString>> lignes;
    for (const auto &[numero, chemin] : images)
        lignes << std::make_pair(numero, QDir::toNativeSeparators(chemin));
    const QString une = images.size() == 1 ? QStringLiteral("une image") : QStringLiteral("des images");
    // All six values go into a single arg call, which replaces the markers in one pass: a "%5"
    // inside a file's name is then printed as it is. With chained calls, a later one would replace
    // it.
    return QStringLiteral("Le fichier %1 ne contient pas %2 de ses références artistiques : il indique "
                          "seulement %3 de cet ordinateur :\n%4\n\nVoulez-vous reprendre %5 dans la "
                          "séquence ?\n%6")
        .arg(QDir::toNativeSeparators(fichier_sequence),
            images.size() == 1 ? QStringLiteral("l'image d'une") : QStringLiteral("les images"),
            images.size() == 1 ? QStringLiteral("le chemin d'") + une
                               : QStringLiteral("les chemins d'images"),
            liste(lignes, 25),
            images.size() == 1 ? QStringLiteral("cette image") : QStringLiteral("ces images"), si_non);
}

} // namespace Images_Nommees
