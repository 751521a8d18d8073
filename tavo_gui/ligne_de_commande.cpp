// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/ligne_de_commande.h"

#include "tavo_gui/versions_tavo.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Ligne_De_Commande {

namespace {

// Built on the first call and shared from then on, so that the parser, the isSet() tests and the
// usage text use the same names.
const QCommandLineOption &option_aide()
{
    static const QCommandLineOption option(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Affiche cette aide, puis quitte."));
    return option;
}

const QCommandLineOption &option_version()
{
    static const QCommandLineOption option({ QStringLiteral("v"), QStringLiteral("version") },
        QStringLiteral("Affiche la version de Tavorel, puis quitte."));
    return option;
}

const QString nom_argument = QStringLiteral("FICHIER.tvsq");

// Does not check that the file exists: from /home/a, `b/../c.tvsq` gives /home/a/c.tvsq. A "file:"
// argument that is not a valid local address is treated as a plain path.
QString chemin_absolu(const QString &argument)
{
    QString chemin = argument;
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl adresse(argument);
        if (adresse.isLocalFile())
            chemin = adresse.toLocalFile();
    }
    return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
}

} // namespace

// The first case that applies wins: help, version, parse error, more than one file, then a normal
// start with or without a file.
Demande analyser(const QStringList &arguments)
{
    QCommandLineParser analyseur;
    // Makes -help mean the long option instead of the run -h -e -l -p.
    analyseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    analyseur.addOption(option_aide());
    analyseur.addOption(option_version());
    analyseur.addPositionalArgument(nom_argument, QString());

    Demande demande;
    // parse() only reports failure, whereas process() would print a message and exit by itself;
    // recognised options stay readable after a failure.
    const bool lu = analyseur.parse(arguments);
    // Asking for help or for the version is answered even beside a wrong argument.
    if (analyseur.isSet(option_aide())) {
        demande.action = Demande::Action::aide;
        return demande;
    }
    if (analyseur.isSet(option_version())) {
        demande.action = Demande::Action::version;
        return demande;
    }
    if (!lu) {
        // The dashes are put back by length: `x` is shown as -x, `xyz` as --xyz. Other failures,
        // such as a value given to an option that takes none, use Qt's own text.
        const QStringList inconnues = analyseur.unknownOptionNames();
        demande.action = Demande::Action::erreur;
        demande.erreur = inconnues.isEmpty()
            ? analyseur.errorText()
            : QStringLiteral("option inconnue : %1")
                  .arg((inconnues.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"))
                      + inconnues.first());
        return demande;
    }
    const QStringList fichiers = analyseur.positionalArguments();
    if (fichiers.size() > 1) {
        demande.action = Demande::Action::erreur;
        demande.erreur
            = QStringLiteral("un seul fichier de séquence peut être ouvert à la fois (%1 sont donnés)")
                  .arg(fichiers.size());
        return demande;
    }
    // An empty argument counts as no file: `fichier` stays empty and the action remains demarrer.
    if (!fichiers.isEmpty() && !fichiers.first().isEmpty())
        demande.fichier = chemin_absolu(fichiers.first());
    return demande;
}

QStringList arguments_bruts(int argc, char **argv)
{
    // Decoded with the file-name encoding, since an argument may be a path to open.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

QString texte_aide()
{
    const auto ligne_option = [](const QCommandLineOption &option) {
        QStringList noms;
        for (const QString &nom : option.names())
            noms << (nom.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nom;
        // A negative width pads on the right: `-h, --help` has 10 characters and gets 8 blanks, so
        // with the two leading ones the description starts after 20 columns.
        return QStringLiteral("  %1%2\n").arg(noms.join(QStringLiteral(", ")), -18).arg(option.description());
    };
    // The argument's name has 12 characters; with 2 blanks before and 6 after it fills the same 20
    // columns as the options, so another length would break the alignment of the lines below it.
    return QStringLiteral(
               "Utilisation : tavorel [options] [%1]\n"
               "Tavorel %2 : préparer les séquences d'arts plastiques du collège et en tirer la fiche "
               "du professeur,\nla fiche élève et la feuille d'évaluation d'une classe.\n\n"
               "Options :\n")
               .arg(nom_argument, Versions_Tavo::logiciel())
        + ligne_option(option_aide()) + ligne_option(option_version())
        + QStringLiteral(
            "\nArguments :\n"
            "  %1      Une séquence à ouvrir dans l'onglet « Séquence prof », comme le\n"
            "                    bouton « Ouvrir » en mode « Charger une ancienne séquence (mode "
            "edition) ».\n"
            "                    Si Tavorel est déjà ouvert, la séquence est ouverte dans sa fenêtre.\n")
              .arg(nom_argument);
}

QString texte_version()
{
    return QStringLiteral("Tavorel %1\n").arg(Versions_Tavo::logiciel());
}

} // namespace Ligne_De_Commande
