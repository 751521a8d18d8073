/*
 * Turns a print request into the helper's command line and back, checking the values on the way
 * in. `arguments` writes the options, then "-" and the PDF path; `analyser` starts from the
 * default request, replaces what the options give and stops at the first error with a reason. The
 * orientation is read before the margins because the room they leave is measured on the turned
 * page. `mise_en_page` serves both that check and the printing itself.
 */
#include "pdf_tavo/demande_pdf.h"

#include <QCommandLineParser>
#include <QDir>
#include <QPageSize>
#include <QRectF>

namespace {

// These names are used for writing and for reading alike, so a change here reaches both sides.
const QString opt_orientation = QStringLiteral("orientation");
const QString opt_haut = QStringLiteral("marge-haut");
const QString opt_gauche = QStringLiteral("marge-gauche");
const QString opt_droite = QStringLiteral("marge-droite");
const QString opt_bas = QStringLiteral("marge-bas");
const QString opt_autoriser = QStringLiteral("autoriser");
const QString opt_zoom = QStringLiteral("zoom");
const QString opt_version = QStringLiteral("version");

QString nombre(double valeur)
{
    return QString::number(valeur, 'g', 10);
}

} // namespace

std::optional<double> Demande_Pdf::millimetres(const QString &texte)
{
    bool ok = false;
    const double mm = QString(texte).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok || !(mm >= 0 && mm <= 250))
        return std::nullopt;
    return mm;
}

QStringList Demande_Pdf::arguments() const
{
    QStringList arguments { QLatin1String("--") + opt_orientation,
        orientation == QPageLayout::Landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"),
        QLatin1String("--") + opt_haut, nombre(marges_mm.top()), QLatin1String("--") + opt_gauche,
        nombre(marges_mm.left()), QLatin1String("--") + opt_droite, nombre(marges_mm.right()),
        QLatin1String("--") + opt_bas, nombre(marges_mm.bottom()), QLatin1String("--") + opt_zoom,
        nombre(zoom) };
    // The option is repeated for each path, so no separator has to be chosen or escaped;
    // `analyser` collects them with `values`, in order.
    for (const QString &chemin : autorises)
        arguments << QLatin1String("--") + opt_autoriser << chemin;
    arguments << QStringLiteral("-") << chemin_pdf;
    return arguments;
}

std::optional<Demande_Pdf> Demande_Pdf::analyser(const QStringList &arguments, QString *erreur)
{
    QCommandLineParser lecteur;
    // With this mode "-zoom" means "--zoom" rather than the one-letter options z, o, o and m.
    lecteur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The third argument names a value, which makes the option require one; `opt_version` is added
    // without it and stays a plain flag.
    const auto valeur = [](const QString &nom) { return QCommandLineOption(nom, QString(), nom); };
    lecteur.addOptions({ valeur(opt_orientation), valeur(opt_haut), valeur(opt_gauche), valeur(opt_droite),
        valeur(opt_bas), valeur(opt_autoriser), valeur(opt_zoom), QCommandLineOption(opt_version) });
    // The parser takes its first argument as the program's name.
    if (!lecteur.parse(QStringList { QStringLiteral("tavorel-pdf") } + arguments)) {
        // QCommandLineParser explains in English: the options it did not know are named instead,
        // else what can be wrong with a known one.
        const QStringList inconnues = lecteur.unknownOptionNames();
        *erreur = inconnues.isEmpty()
            ? QStringLiteral("arguments incompris (une option sans sa valeur, ou une valeur de trop)")
            : QStringLiteral("arguments incompris (option inconnue : %1)")
                  .arg(inconnues.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    // Handled before the positional arguments, which a bare `--version` does not have. The emptied
    // reason is how `executer_tavorel_pdf` tells this case from an error.
    if (lecteur.isSet(opt_version)) {
        erreur->clear();
        return std::nullopt;
    }
    Demande_Pdf demande;
    const QStringList positionnels = lecteur.positionalArguments();
    // The parser counts a lone "-" as a positional argument, so exactly two are expected.
    if (positionnels.size() != 2 || positionnels.first() != QStringLiteral("-")) {
        *erreur = QStringLiteral("arguments incompris : « - » puis le PDF à écrire sont attendus");
        return std::nullopt;
    }
    demande.chemin_pdf = positionnels.at(1);
    if (!QDir::isAbsolutePath(demande.chemin_pdf)) {
        *erreur = QStringLiteral("le chemin du PDF doit être absolu : %1").arg(demande.chemin_pdf);
        return std::nullopt;
    }

    // A missing option leaves the default of `Demande_Pdf` in place, here as for the margins and
    // the zoom.
    if (lecteur.isSet(opt_orientation)) {
        const QString orientation = lecteur.value(opt_orientation);
        if (orientation.compare(QStringLiteral("Landscape"), Qt::CaseInsensitive) == 0)
            demande.orientation = QPageLayout::Landscape;
        else if (orientation.compare(QStringLiteral("Portrait"), Qt::CaseInsensitive) != 0) {
            *erreur = QStringLiteral("orientation inconnue : %1").arg(orientation);
            return std::nullopt;
        }
    }
    // Top, left, right, bottom: the same order as `noms`, since one index serves both arrays.
    double marges[4] = { demande.marges_mm.top(), demande.marges_mm.left(), demande.marges_mm.right(),
        demande.marges_mm.bottom() };
    const QString noms[4] = { opt_haut, opt_gauche, opt_droite, opt_bas };
    for (int i = 0; i < 4; ++i) {
        if (!lecteur.isSet(noms[i]))
            continue;
        const std::optional<double> mm = millimetres(lecteur.value(noms[i]));
        if (!mm) {
            *erreur = QStringLiteral("marge invalide (--%1) : %2").arg(noms[i], lecteur.value(noms[i]));
            return std::nullopt;
        }
        marges[i] = *mm;
    }
    // `QMarginsF` takes left, top, right, bottom, hence the indices 1, 0, 2, 3.
    demande.marges_mm = QMarginsF(marges[1], marges[0], marges[2], marges[3]);
    // At least two centimetres of text each way.
    const QSizeF page = demande.mise_en_page().fullRect(QPageLayout::Millimeter).size();
    // On portrait A4, 210 by 297 mm, left plus right may reach 190 and top plus bottom 277; in
    // landscape the two limits change places. A margin of 250 passes `millimetres` but fails here.
    if (marges[1] + marges[2] > page.width() - 20 || marges[0] + marges[3] > page.height() - 20) {
        *erreur = QStringLiteral("les marges ne laissent pas de place au texte de la page");
        return std::nullopt;
    }
    if (lecteur.isSet(opt_zoom)) {
        bool ok = false;
        demande.zoom = lecteur.value(opt_zoom).toDouble(&ok);
        // The negated range stops "nan" here as well. Unlike a margin, a zoom written with a comma
        // is not accepted.
        if (!ok || !(demande.zoom >= 0.1 && demande.zoom <= 10)) {
            *erreur = QStringLiteral("zoom invalide : %1").arg(lecteur.value(opt_zoom));
            return std::nullopt;
        }
    }
    // Taken as given: the `Acces_Fichiers` constructor is what drops relative paths.
    demande.autorises = lecteur.values(opt_autoriser);
    return demande;
}

QPageLayout Demande_Pdf::mise_en_page() const
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, marges_mm, QPageLayout::Millimeter);
}
