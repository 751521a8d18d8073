/*
 * Chooses the program that converts a sheet's HTML to PDF, and drives the tavorel-pdf helper when
 * that is the one used. The choice gives a program path; for the helper, the options are first
 * turned into a request, whose arguments go on the command line while the HTML goes to standard
 * input. The helper answers through its exit code, its error stream and the PDF file, and all
 * three are examined before success is returned. The one shared state is the replacement path of
 * the helper, read and written under a mutex.
 */
#include "moteur_tavo/rendu/rendu_pdf_webengine.h"

#include "config_tavo/chemin_ressources.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/tavo_print.h"
#include "pdf_tavo/demande_pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace Rendu_Pdf {

namespace {

const QString nom_aide = QStringLiteral("tavorel-pdf");
// Every line the helper writes begins so; Chromium's own notices do not.
const QString prefixe_aide = QStringLiteral("tavorel-pdf : ");
// Follows the helper's own prefix on the line; what comes after it is the missing file.
const QString prefixe_absente = QStringLiteral("image introuvable : ");

QMutex verrou_remplacant;
std::optional<QString> remplacant;

} // namespace

QString trouver_tavorel_pdf()
{
    {
        // The inner block releases the lock before the disk is searched. A replacement is returned
        // as it is, even when empty, so a test can simulate a missing helper.
        const QMutexLocker garde(&verrou_remplacant);
        if (remplacant)
            return *remplacant;
    }
#if defined(Q_OS_WIN)
    const QString executable = nom_aide + QStringLiteral(".exe");
#else
    const QString executable = nom_aide;
#endif
    // Beside the program: bin/ of the installed and of the build tree, Contents/MacOS of a bundle,
    // the folder of a Windows package.
    const QString repertoire = repertoire_application();
    // With no known application directory, the PATH is the only place left to look.
    if (!repertoire.isEmpty()) {
        const QFileInfo aide(joindre_chemin(repertoire, executable));
        if (aide.isFile() && aide.isExecutable())
            return aide.absoluteFilePath();
    }
    // The bare name is enough on Windows too: Qt tries the executable suffixes itself.
    return QStandardPaths::findExecutable(nom_aide);
}

void remplacer_tavorel_pdf(const std::optional<QString> &chemin)
{
    const QMutexLocker garde(&verrou_remplacant);
    remplacant = chemin;
}

std::optional<Programme_Rendu> choisir_moteur(QString *erreur)
{
    // Spaces and capitals do not count, so " WebEngine " selects webengine. Unset and blank both
    // mean an automatic choice. The error message quotes the raw value, as the user typed it.
    const QString demande = qEnvironmentVariable("TAVOREL_RENDU").trimmed().toLower();
    const bool automatique = demande.isEmpty();
    if (!automatique && demande != QStringLiteral("wkhtmltopdf") && demande != QStringLiteral("webengine")) {
        *erreur = QStringLiteral(
            "TAVOREL_RENDU vaut « %1 » ; les valeurs possibles sont wkhtmltopdf et webengine")
                      .arg(qEnvironmentVariable("TAVOREL_RENDU"));
        return std::nullopt;
    }
    if (automatique || demande == QStringLiteral("wkhtmltopdf")) {
        const QString wkhtmltopdf = trouver_wkhtmltopdf();
        if (!wkhtmltopdf.isEmpty())
            return Programme_Rendu { Moteur::Wkhtmltopdf, wkhtmltopdf };
        // A renderer asked for by name is not replaced by the other one; only the automatic choice
        // goes on to the helper.
        if (!automatique) {
            *erreur = QStringLiteral("le programme wkhtmltopdf est introuvable");
            return std::nullopt;
        }
    }
    // Reached when webengine was asked for, or when the automatic choice found no wkhtmltopdf.
    const QString aide = trouver_tavorel_pdf();
    if (!aide.isEmpty())
        return Programme_Rendu { Moteur::WebEngine, aide };
    *erreur = automatique ? QStringLiteral(
                  "aucun programme de conversion en PDF n'est installé (ni wkhtmltopdf ni tavorel-pdf)")
                          : QStringLiteral("le programme tavorel-pdf est introuvable");
    return std::nullopt;
}

QString description(const Programme_Rendu &programme)
{
    return (programme.moteur == Moteur::WebEngine ? QStringLiteral("Qt WebEngine (%1)")
                                                  : QStringLiteral("wkhtmltopdf (%1)"))
        .arg(QDir::toNativeSeparators(programme.chemin));
}

std::optional<Demande_Pdf> demande_webengine(
    const Options_Rendu &options, const QStringList &autorises, QString *erreur)
{
    Demande_Pdf demande;
    // Any text other than exactly "Landscape" gives a portrait page.
    demande.orientation
        = options.orientation == QStringLiteral("Landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Top, left, right, bottom: `noms` below must keep this order, or an error would name the
    // wrong margin.
    const QString textes[4]
        = { options.marge_haut, options.marge_gauche, options.marge_droite, options.marge_bas };
    const QString noms[4] = { QStringLiteral("du haut"), QStringLiteral("de gauche"),
        QStringLiteral("de droite"), QStringLiteral("du bas") };
    double mm[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> valeur = Demande_Pdf::millimetres(textes[i]);
        if (!valeur) {
            *erreur = QStringLiteral("la marge %1 n'est pas un nombre de millimètres : « %2 »")
                          .arg(noms[i], textes[i]);
            return std::nullopt;
        }
        mm[i] = *valeur;
    }
    // QMarginsF takes left, top, right, bottom, hence the crossed indices: top 12.5, left 10,
    // right 8 and bottom 15 become (10, 12.5, 8, 15).
    demande.marges_mm = QMarginsF(mm[1], mm[0], mm[2], mm[3]);
    demande.autorises = autorises;
    // Absolute, so that the file checked after the run is the one named to the helper.
    demande.chemin_pdf = chemin_absolu(options.chemin_pdf);
    return demande;
}

bool convertir_par_webengine(const QString &programme, const Options_Rendu &options, const QString &html,
    const std::atomic_bool *arret, QString *erreur)
{
    // Tested first, so that a conversion that may take up to ten minutes is not started for a PDF
    // that cannot be written.
    if (!pdf_inscriptible(options.chemin_pdf)) {
        *erreur = QStringLiteral("le PDF ne peut pas être écrit à l'emplacement %1").arg(options.chemin_pdf);
        return false;
    }
    const std::optional<Demande_Pdf> demande = demande_webengine(options, chemins_autorises(html), erreur);
    if (!demande)
        return false;
    const Resultat_Processus r
        = executer(programme, demande->arguments(), html.toUtf8(), delai_conversion_ms, arret);
    // A stop leaves `erreur` as it was; this must come before the next assignment, which would
    // describe the killed program as a failure.
    if (r.interrompu)
        return false;
    *erreur = conversion_inachevee(nom_aide, r);
    // The assignment above also clears `erreur` when the helper ended by itself, so an empty text
    // here means that the exit code can be judged.
    if (!erreur->isEmpty())
        return false;
    QString raison;
    QStringList absentes;
    // Sorts the helper's lines: missing pictures go to `absentes`, and the first other message
    // becomes the reason. Trimming also removes the carriage return of Windows line ends.
    for (const QString &brute : QString::fromUtf8(r.erreurs).split(QLatin1Char('\n'))) {
        const QString ligne = brute.trimmed();
        if (!ligne.startsWith(prefixe_aide))
            continue;
        // "tavorel-pdf : image introuvable : /tmp/a.png" leaves "image introuvable : /tmp/a.png"
        // here, and "/tmp/a.png" in `absentes`.
        const QString message = ligne.mid(prefixe_aide.size());
        if (message.startsWith(prefixe_absente))
            absentes << message.mid(prefixe_absente.size());
        else if (raison.isEmpty())
            raison = message;
    }
    if (r.code != 0) {
        *erreur = QStringLiteral("la conversion par tavorel-pdf a échoué (code %1)").arg(r.code)
            + (raison.isEmpty() ? QString() : QStringLiteral(" : ") + raison);
        return false;
    }
    // Exit code 0 is not enough: a missing or empty file is still a failure.
    const QFileInfo pdf(demande->chemin_pdf);
    if (!pdf.isFile() || pdf.size() == 0) {
        *erreur = QStringLiteral("tavorel-pdf n'a pas écrit le PDF %1").arg(demande->chemin_pdf);
        return false;
    }
    // Missing pictures do not fail the conversion, and they are logged only once the PDF has
    // passed the checks above.
    for (const QString &fichier : qAsConst(absentes))
        TAVO_Print(QStringLiteral("Image introuvable, laissée en blanc : %1").arg(fichier));
    return true;
}

} // namespace Rendu_Pdf
