// Draws the application's pictures into the resource directory. Run by the build:
//
//   generateur_ressources images <resource directory> <frames directory> <number of frames>
//       every icon and picture, and the frames of the progress animation (the build joins the
//       frames into throbber.gif);
//   generateur_ressources documentation <HTML file> <PNG file>
//       the user documentation as one tall picture.
//
// Needs a Qt platform plugin for fonts; the build runs it with QT_QPA_PLATFORM=offscreen.

#include "documentation_tavo.h"
#include "icones_tavo.h"
#include "images_tavo.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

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

bool generer_images(const QString &repertoire, const QString &repertoire_animation, int nombre_images)
{
    const QString icones = repertoire + QStringLiteral("/ressources_tavo/");
    const QString onglets = repertoire + QStringLiteral("/logo_png_tavo/");
    bool reussi = true;
    for (const Icone_Tavo &icone : icones_tavo())
        reussi &= ecrire(image_icone(icone.dessin), icones + icone.nom);
    for (const Pastille_Tavo &pastille : pastilles_tavo())
        reussi &= ecrire(image_icone_pastille(dessin_icone(pastille.nom), pastille.fond, pastille.bord),
            onglets + pastille.nom);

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

int usage()
{
    erreurs()
        << "usage : generateur_ressources images <répertoire> <répertoire des images animées> <nombre>\n"
           "        generateur_ressources documentation <fichier HTML> <fichier PNG>"
        << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 3 && arguments.size() != 4)
        return usage();

    if (arguments.at(0) == QLatin1String("images") && arguments.size() == 4) {
        bool nombre_lu = false;
        const int nombre = arguments.at(3).toInt(&nombre_lu);
        if (!nombre_lu || nombre < 2)
            return usage();
        return generer_images(arguments.at(1), arguments.at(2), nombre) ? 0 : 1;
    }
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
