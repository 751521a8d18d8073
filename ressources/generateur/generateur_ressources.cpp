// Draws the application's pictures into the resource directory. Run by the build:
//
//   generateur_ressources images <resource directory> <frames directory> <number of frames> <size>...
//       every icon and picture, each icon also drawn at the small sizes given, and the frames of
//       the progress animation (the build joins the frames into throbber.gif);
//   generateur_ressources documentation <HTML file> <PNG file>
//       the user documentation as one tall picture;
//   generateur_ressources bureau <icon theme directory> <program icon> <file icon> <size>...
//       the icons the desktop shows for the program and for its sequence files, drawn at each
//       size into <directory>/<size>x<size>/apps/<program icon>.png and .../mimetypes/.
//
// Needs a Qt platform plugin for fonts; the build runs it with QT_QPA_PLATFORM=offscreen.

#include "documentation_tavo.h"
#include "icones_tavo.h"
#include "images_tavo.h"
#include "pictogrammes.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

#include <optional>

namespace {

QTextStream &erreurs()
{
    static QTextStream flux(stderr);
    return flux;
}

bool ecrire(const QImage &image, const QString &chemin)
{
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) {
        erreurs() << "generateur_ressources : dossier impossible à créer pour " << chemin << Qt::endl;
        return false;
    }
    QImageWriter ecrivain(chemin, "png");
    ecrivain.setQuality(0);
    if (!ecrivain.write(image)) {
        erreurs() << "generateur_ressources : écriture impossible de " << chemin << " : "
                  << ecrivain.errorString() << Qt::endl;
        return false;
    }
    return true;
}

bool generer_images(const QString &repertoire, const QString &repertoire_animation, int nombre_images,
    const QList<int> &tailles)
{
    const QString icones = repertoire + QStringLiteral("/ressources_tavo/");
    const QString onglets = repertoire + QStringLiteral("/logo_png_tavo/");
    // Each icon at 256 x 256 under its name, and drawn again at each small size in a folder of
    // that size ("16x16/"), so that a button's icon is read at the size it is shown.
    const auto sous_dossier
        = [](const QString &dossier, int cote) { return dossier + QStringLiteral("%1x%1/").arg(cote); };
    bool reussi = true;
    for (const Icone_Tavo &icone : icones_tavo()) {
        reussi &= ecrire(image_icone(icone.dessin), icones + icone.nom);
        for (const int cote : tailles)
            reussi &= ecrire(image_icone(icone.dessin, cote), sous_dossier(icones, cote) + icone.nom);
    }
    for (const Pastille_Tavo &pastille : pastilles_tavo()) {
        for (const int cote : QList<int> { 256 } + tailles)
            reussi &= ecrire(
                image_icone_pastille(dessin_icone(pastille.nom), pastille.fond, pastille.bord, cote),
                (cote == 256 ? onglets : sous_dossier(onglets, cote)) + pastille.nom);
    }

    reussi &= ecrire(image_bandeau(), icones + QStringLiteral("logo_tavo_bandeau_804x260.png"));
    reussi &= ecrire(
        image_smiley(Humeur::pas_content), icones + QStringLiteral("smiley_pas_content_orange_18x18.png"));
    reussi &= ecrire(image_smiley(Humeur::neutre), icones + QStringLiteral("smiley_neutre_jaune_18x18.png"));
    reussi &= ecrire(image_smiley(Humeur::content), icones + QStringLiteral("smiley_content_vert_18x18.png"));
    reussi &= ecrire(image_page_inexistante(), icones + QStringLiteral("vue_page_inexistante.png"));
    reussi &= ecrire(
        image_reference_non_chargee(), icones + QStringLiteral("tavo_oubli_de_charger_une_ref_art.png"));

    for (int i = 0; i < nombre_images; ++i)
        reussi &= ecrire(image_animation(i, nombre_images),
            repertoire_animation + QStringLiteral("/throbber_%1.png").arg(i, 2, 10, QLatin1Char('0')));
    return reussi;
}

bool generer_bureau(const QString &repertoire, const QString &icone_programme, const QString &icone_fichier,
    const QList<int> &tailles)
{
    bool reussi = true;
    for (const int taille : tailles) {
        const QString dossier = repertoire + QStringLiteral("/%1x%1/").arg(taille);
        reussi &= ecrire(image_icone(&dessiner_logo, taille),
            dossier + QStringLiteral("apps/") + icone_programme + QStringLiteral(".png"));
        reussi &= ecrire(image_icone(&dessiner_fichier_sequence, taille),
            dossier + QStringLiteral("mimetypes/") + icone_fichier + QStringLiteral(".png"));
    }
    return reussi;
}

// Sizes in pixels, each from 8 to 1024; nothing when one is not.
std::optional<QList<int>> lire_tailles(const QStringList &textes)
{
    QList<int> tailles;
    for (const QString &texte : textes) {
        bool lu = false;
        const int taille = texte.toInt(&lu);
        if (!lu || taille < 8 || taille > 1024)
            return std::nullopt;
        tailles << taille;
    }
    return tailles;
}

int usage()
{
    erreurs()
        << "usage : generateur_ressources images <répertoire> <répertoire des images animées> <nombre>\n"
           "        generateur_ressources documentation <fichier HTML> <fichier PNG>\n"
           "        generateur_ressources bureau <répertoire> <icône du programme> <icône des fichiers> "
           "<taille>..."
        << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() >= 5 && arguments.at(0) == QLatin1String("bureau")) {
        const std::optional<QList<int>> tailles = lire_tailles(arguments.mid(4));
        if (!tailles)
            return usage();
        return generer_bureau(arguments.at(1), arguments.at(2), arguments.at(3), *tailles) ? 0 : 1;
    }
    if (arguments.size() >= 4 && arguments.at(0) == QLatin1String("images")) {
        bool nombre_lu = false;
        const int nombre = arguments.at(3).toInt(&nombre_lu);
        const std::optional<QList<int>> tailles = lire_tailles(arguments.mid(4));
        if (!nombre_lu || nombre < 2 || !tailles)
            return usage();
        return generer_images(arguments.at(1), arguments.at(2), nombre, *tailles) ? 0 : 1;
    }
    if (arguments.size() != 3)
        return usage();
    if (arguments.at(0) == QLatin1String("documentation") && arguments.size() == 3) {
        QDir().mkpath(QFileInfo(arguments.at(2)).absolutePath());
        const QString erreur = generer_documentation(arguments.at(1), arguments.at(2));
        if (!erreur.isEmpty()) {
            erreurs() << "generateur_ressources : " << erreur << Qt::endl;
            return 1;
        }
        return 0;
    }
    return usage();
}
