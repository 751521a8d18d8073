/*
 * Turns a sheet's values and HTML into a PDF through wkhtmltopdf, then turns that PDF into page
 * images. options_du_document checks and normalises the values, and convertir takes the result,
 * builds the command line with its list of readable local paths, feeds the HTML to the program
 * through executer, and judges the exit code and standard error. Failures travel back as a false
 * or empty return plus a French reason written through a pointer. The only changing state kept
 * here between calls is the mutex-guarded cache of wkhtmltopdf_avec_qt_patche. preparer_rendu
 * clears old images and the other sheet kinds' options.
 */
#include "moteur_tavo/rendu/rendu_pdf.h"

#include "moteur_tavo/html/typographie.h"

#include "config_tavo/champs_sequence.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/chemin_ressources.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/tempo_lecture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace Rendu_Pdf {

// Evaluation leaves the switch instead of returning, so the last line serves both that kind and
// any value outside the enumeration.
QString nom_options(Genre_Fiche genre)
{
    switch (genre) {
    case Genre_Fiche::Prof:
        return Reglages::options_pdf_fich_prof;
    case Genre_Fiche::Eleve:
        return Reglages::options_pdf_fich_eleve;
    case Genre_Fiche::Evaluation:
        break;
    }
    return Reglages::options_pdf_feuille_eval;
}

// The order is the format: path, level, title, number, then top, left, right and bottom margins.
QStringList valeurs_fichier(Genre_Fiche genre, const Options_Fiche &fiche)
{
    QStringList valeurs { fiche.chemin_pdf, fiche.niveau, fiche.titre, fiche.numero };
    // An evaluation stops at four values, because options_depuis_valeurs gives it fixed margins
    // and never looks at those of the sheet.
    if (genre != Genre_Fiche::Evaluation) {
        valeurs << QString::number(fiche.marge_haut) << QString::number(fiche.marge_gauche)
                << QString::number(fiche.marge_droite) << QString::number(fiche.marge_bas);
    }
    return valeurs;
}

QString texte_options(const QStringList &valeurs)
{
    // An empty value still takes its line, so value k stays on line k; no newline follows the last
    // one.
    QStringList lignes;
    lignes.reserve(valeurs.size());
    for (const QString &valeur : valeurs)
        lignes << Champs_Sequence::sur_une_ligne(valeur);
    return lignes.join(QLatin1Char('\n'));
}

// Builds the texts without checking them: the path may still be empty and the margins out of
// range. options_du_document calls this first and validates afterwards.
Options_Rendu options_depuis_valeurs(
    Genre_Fiche genre, const Options_Fiche &fiche, const QString &enseignant, const QString &college)
{
    // On one line each, as the options file holds them.
    const QString valeurs[]
        = { Champs_Sequence::sur_une_ligne(fiche.chemin_pdf), Champs_Sequence::sur_une_ligne(fiche.niveau),
              Champs_Sequence::sur_une_ligne(fiche.titre), Champs_Sequence::sur_une_ligne(fiche.numero) };
    // Numbered from 1, like the lines of the options file. k must stay within 1 to 4, since the
    // array is read without a bounds check.
    const auto valeur = [&valeurs](int k) { return valeurs[k - 1]; };
    const QString blanc = QStringLiteral(" ");
    Options_Rendu options;
    options.chemin_pdf = valeur(1);
    options.orientation
        = genre == Genre_Fiche::Evaluation ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    switch (genre) {
    case Genre_Fiche::Prof:
        // With level 6, title "Couleur" and number 2 this gives "6ème  Couleur  SEQ2", before the
        // typography pass below.
        options.pied_gauche
            = valeur(2) + QStringLiteral("ème  ") + valeur(3) + QStringLiteral("  SEQ") + valeur(4);
        options.entete_centre = QStringLiteral("Séquence réalisée par ") + enseignant
            + QStringLiteral(", professeur d'arts plastiques au ") + college
            + QStringLiteral(", en utilisant Tavorel.");
        break;
    case Genre_Fiche::Eleve:
        // Each missing part becomes one space and drops its "ème" or "SEQ" along with it. With
        // level 6, no title and number 2, the pieces are "6ème  ", " " and "  SEQ2".
        options.pied_gauche = (valeur(2).isEmpty() ? blanc : valeur(2) + QStringLiteral("ème  "))
            + (valeur(3).isEmpty() ? blanc : valeur(3))
            + (valeur(4).isEmpty() ? blanc : QStringLiteral("  SEQ") + valeur(4));
        break;
    case Genre_Fiche::Evaluation:
        // The level is printed as given, without the "ème" that the other two kinds add.
        options.pied_gauche
            = valeur(2) + QStringLiteral("  ") + valeur(3) + QStringLiteral("  SEQ") + valeur(4);
        break;
    }
    // The pupil and evaluation headers name nobody, so `enseignant` and `college` matter for the
    // teacher's sheet alone.
    if (genre != Genre_Fiche::Prof)
        options.entete_centre = QStringLiteral("Mise en page de la séquence réalisée en utilisant Tavorel.");
    // Printed like the sheet's own texts; the options file keeps the values as they were given.
    options.pied_gauche = Typographie::texte(options.pied_gauche);
    options.entete_centre = Typographie::texte(options.entete_centre);
    if (genre == Genre_Fiche::Evaluation) {
        const QString dix = QStringLiteral("10");
        options.marge_haut = options.marge_gauche = options.marge_droite = options.marge_bas = dix;
    } else {
        options.marge_haut = QString::number(fiche.marge_haut);
        options.marge_gauche = QString::number(fiche.marge_gauche);
        options.marge_droite = QString::number(fiche.marge_droite);
        options.marge_bas = QString::number(fiche.marge_bas);
    }
    return options;
}

// Returns options ready for convertir, or nullopt with the reason in `erreur`. That pointer must
// not be null, as it is written without a test; on success it is left untouched.
std::optional<Options_Rendu> options_du_document(
    Genre_Fiche genre, const Options_Fiche &fiche, QString *erreur)
{
    QString enseignant;
    QString college;
    // The settings are read for the teacher's sheet only, the one kind whose header uses the
    // names.
    if (genre == Genre_Fiche::Prof) {
        // Missing names are no failure: the header just leaves them out.
        const QStringList noms = Reglages::lire(Reglages::nom_ens_et_college).value_or(QStringList());
        enseignant = Tempo_lecture::valeur(noms, 1);
        college = Tempo_lecture::valeur(noms, 2);
    }
    Options_Rendu options = options_depuis_valeurs(genre, fiche, enseignant, college);
    // Trimmed for the test only; the path keeps its spaces. This has to come before chemin_absolu,
    // which would turn a path made of spaces into an absolute one that no longer looks empty.
    if (options.chemin_pdf.trimmed().isEmpty()) {
        *erreur = QStringLiteral("le fichier d'options ne donne pas le chemin du PDF");
        return std::nullopt;
    }
    // Each margin a number of millimetres ("12,5" read as 12.5), handed on written the one way.
    QString *const marges[4]
        = { &options.marge_haut, &options.marge_gauche, &options.marge_droite, &options.marge_bas };
    // Same order as `marges`: the loop uses one index for both, so changing one array alone would
    // blame the wrong margin in the messages.
    const QString noms[4] = { QStringLiteral("du haut"), QStringLiteral("de gauche"),
        QStringLiteral("de droite"), QStringLiteral("du bas") };
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double mm
            = QString(*marges[i]).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok || !(mm >= 0)) {
            *erreur = QStringLiteral("la marge %1 n'est pas un nombre de millimètres : « %2 »")
                          .arg(noms[i], *marges[i]);
            return std::nullopt;
        }
        // The maximum itself passes. An infinite value, which the previous test lets through,
        // stops here.
        if (mm > marge_maximale_mm) {
            *erreur = QStringLiteral("la marge %1 dépasse %2 mm : « %3 »")
                          .arg(noms[i])
                          .arg(marge_maximale_mm)
                          .arg(*marges[i]);
            return std::nullopt;
        }
        *marges[i] = QString::number(mm);
    }
    // Every program that is handed the PDF gets it as an absolute path, never as something
    // that could be read as an option ("-", "--quiet.pdf").
    options.chemin_pdf = chemin_absolu(options.chemin_pdf);
    return options;
}

namespace {

// An attribute's value as the HTML parser reads it: the character references that an escaped
// value holds ("&amp;", "&quot;", "&#39;", "&#x27;", ...) replaced by their characters. Any other
// "&" stays as it is.
QString valeur_d_attribut(const QString &brute)
{
    // The closing semicolon is required. The digit counts keep each number within a uint: at most
    // 9999999 in decimal and 0xFFFFFF in hexadecimal.
    static const QRegularExpression reference(
        QStringLiteral("&(?:(amp|quot|apos|lt|gt)|#([0-9]{1,7})|#[xX]([0-9a-fA-F]{1,6}));"));
    static const QHash<QString, QChar> nommees { { QStringLiteral("amp"), QLatin1Char('&') },
        { QStringLiteral("quot"), QLatin1Char('"') }, { QStringLiteral("apos"), QLatin1Char('\'') },
        { QStringLiteral("lt"), QLatin1Char('<') }, { QStringLiteral("gt"), QLatin1Char('>') } };
    // The value is rebuilt in a single pass, so replaced text is not read again: "&amp;lt;"
    // becomes "&lt;" and not "<".
    QString valeur;
    int debut = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(brute);
    while (it.hasNext()) {
        const QRegularExpressionMatch trouve = it.next();
        // Copies the plain text between the previous reference and this one, then moves `debut`
        // past the reference.
        valeur += brute.midRef(debut, trouve.capturedStart() - debut);
        debut = trouve.capturedEnd();
        bool ok = true;
        uint code = 0;
        // A group that took no part in the match is null, which tells the three forms apart: name,
        // decimal, hexadecimal.
        if (!trouve.capturedRef(1).isNull())
            code = nommees.value(trouve.captured(1)).unicode();
        else if (!trouve.capturedRef(2).isNull())
            code = trouve.capturedRef(2).toUInt(&ok);
        else
            code = trouve.capturedRef(3).toUInt(&ok, 16);
        // Zero and numbers beyond the last Unicode code point keep their original text.
        // "&#9999999;" parses well but exceeds 0x10FFFF (1114111), so it is copied unchanged.
        if (ok && code > 0 && code <= 0x10FFFF)
            valeur += QString::fromUcs4(&code, 1);
        else
            valeur += trouve.captured(0);
    }
    // Adds what follows the last reference, or the whole text when there was none.
    return valeur + brute.midRef(debut);
}

} // namespace

// Lists the absolute local paths named by quoted src attributes, in order of first appearance. It
// does not look at the disk: convertir uses the list to find missing images, and chemins_autorises
// to grant access.
QStringList fichiers_locaux_references(const QString &html)
{
    static const QRegularExpression attribut(QStringLiteral("\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList fichiers;
    QRegularExpressionMatchIterator it = attribut.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch trouve = it.next();
        const QString valeur
            = valeur_d_attribut(trouve.capturedRef(1).isNull() ? trouve.captured(2) : trouve.captured(1))
                  .trimmed();
        QString chemin;
        // A file URL names its file percent-encoded ("%23" for "#"): decoded, it is the file the
        // renderer asks for. A plain absolute path is taken as it is.
        if (valeur.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
            chemin = QUrl(valeur).toLocalFile();
        else if (QDir::isAbsolutePath(valeur) && !valeur.startsWith(QStringLiteral("//")))
            chemin = valeur;
        // Web addresses, data: URLs, relative paths and values starting with "//" leave the path
        // empty and are skipped.
        if (chemin.isEmpty())
            continue;
        chemin = QDir::cleanPath(chemin);
        // Compared after cleaning, so that "/a/./b.png" and "/a/b.png" count as one file.
        if (!fichiers.contains(chemin))
            fichiers << chemin;
    }
    return fichiers;
}

// Everything wkhtmltopdf may read from the disk: the temporary and resource directories as a
// whole, then the document's own files one by one.
QStringList chemins_autorises(const QString &html)
{
    QStringList autorises;
    for (const QString &chemin : { Chemin_Rep_Tempo().chemin_tempo(), repertoire_ressources() }) {
        // An empty directory name is left out, and the same directory is listed once when both
        // sources agree.
        const QString propre = QDir::cleanPath(chemin);
        if (!propre.isEmpty() && !autorises.contains(propre))
            autorises << propre;
    }
    // Files only: a src naming a directory would open the whole tree below it.
    for (const QString &fichier : fichiers_locaux_references(html)) {
        // A file that does not exist is no directory, so it is listed as well.
        if (!QFileInfo(fichier).isDir() && !autorises.contains(fichier))
            autorises << fichier;
    }
    return autorises;
}

// A relative path is resolved against the process's current directory, so the result depends on
// that directory at the time of the call.
QString chemin_absolu(const QString &chemin)
{
    return QDir::isAbsolutePath(chemin) ? chemin : QFileInfo(chemin).absoluteFilePath();
}

QStringList arguments_wkhtmltopdf(
    const Options_Rendu &options, bool avec_entete_et_pied, const QStringList &autorises)
{
    // No progress output, but warnings stay on standard error: they name the local files that
    // the program refused to read.
    QStringList arguments { QStringLiteral("--log-level"), QStringLiteral("warn") };
    arguments << QStringLiteral("--encoding") << QStringLiteral("UTF-8") << QStringLiteral("--page-size")
              << QStringLiteral("A4") << QStringLiteral("--dpi") << QStringLiteral("400")
              << QStringLiteral("--orientation") << options.orientation;
    // Builds of wkhtmltopdf without the patched Qt do not support these options, so the caller
    // decides. The program itself replaces "[page]" with the page number.
    if (avec_entete_et_pied) {
        arguments << QStringLiteral("--footer-right") << QStringLiteral("[page]")
                  << QStringLiteral("--footer-line") << QStringLiteral("--footer-font-size")
                  << QStringLiteral("10") << QStringLiteral("--footer-spacing") << QStringLiteral("2")
                  << QStringLiteral("--footer-left") << options.pied_gauche
                  << QStringLiteral("--header-center") << options.entete_centre
                  << QStringLiteral("--header-spacing") << QStringLiteral("1")
                  << QStringLiteral("--header-font-size") << QStringLiteral("7");
    }
    const QString mm = QStringLiteral("mm");
    // The unit is glued to the number, 12.5 becoming "12.5mm"; the margins must therefore already
    // be plain numbers with a dot, as options_du_document leaves them.
    arguments << QStringLiteral("--margin-top") << options.marge_haut + mm << QStringLiteral("--margin-left")
              << options.marge_gauche + mm << QStringLiteral("--margin-right") << options.marge_droite + mm
              << QStringLiteral("--margin-bottom") << options.marge_bas + mm;
    // Closes all local files first; each --allow that follows opens one path again. Without the
    // list the document's images would be refused.
    arguments << QStringLiteral("--disable-local-file-access");
    for (const QString &chemin : autorises)
        arguments << QStringLiteral("--allow") << QDir::toNativeSeparators(chemin);
    // The input and output come last. "-" as input makes the program read the HTML from standard
    // input, where executer writes it.
    arguments << QStringLiteral("-") << chemin_absolu(options.chemin_pdf);
    return arguments;
}

namespace {

bool executable(const QString &chemin)
{
    const QFileInfo info(chemin);
    return info.isFile() && info.isExecutable();
}

} // namespace

// Copies placed beside the application or in its resources come before one found in the PATH. The
// result is empty when there is none.
QString trouver_wkhtmltopdf()
{
    QStringList candidats;
    QStringList repertoires;
    for (const QString &rep : { repertoire_application(), repertoire_ressources() }) {
        if (!rep.isEmpty() && !repertoires.contains(rep))
            repertoires << rep;
    }
#if defined(Q_OS_WIN)
    for (const QString &rep : qAsConst(repertoires))
        candidats << joindre_chemin(rep, QStringLiteral("wkhtmltopdf.exe"));
#elif defined(Q_OS_MACOS)
    // On macOS the working directory is tried before the other two.
    candidats << joindre_chemin(repertoire_de_travail(), QStringLiteral("wkhtmltopdf_macos/wkhtmltopdf"));
    for (const QString &rep : qAsConst(repertoires))
        candidats << joindre_chemin(rep, QStringLiteral("wkhtmltopdf_macos/wkhtmltopdf"));
#else
    for (const QString &rep : qAsConst(repertoires))
        candidats << joindre_chemin(rep, QStringLiteral("wkhtmltopdf_linux/wkhtmltopdf"));
#endif
    for (const QString &candidat : qAsConst(candidats)) {
        if (executable(candidat))
            return candidat;
    }
    return QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
}

// Asks the program for its version once and remembers the answer by program path, for the life of
// the process.
bool wkhtmltopdf_avec_qt_patche(const QString &programme)
{
    static QMutex verrou;
    static QHash<QString, bool> connus;
    {
        // The lock is held for the lookup only, not while the program runs. Two threads may then
        // both ask for the version, which costs a second run but stores the same key.
        const QMutexLocker garde(&verrou);
        const auto trouve = connus.constFind(programme);
        if (trouve != connus.constEnd())
            return *trouve;
    }
    // The null QByteArray means nothing is written to standard input. With no stop flag, this call
    // can last until its 30-second limit.
    const Resultat_Processus version
        = executer(programme, { QStringLiteral("--version") }, QByteArray(), 30 * 1000, nullptr);
    const bool patche = version.termine
        && QString::fromUtf8(version.sortie + version.erreurs).contains(QStringLiteral("with patched qt"));
    const QMutexLocker garde(&verrou);
    // Only a run that ended normally is remembered. After a failed start or a timeout the answer
    // is false this time, and the next call asks again.
    if (version.termine)
        connus.insert(programme, patche);
    return patche;
}

namespace {

// What went wrong with an outside program, in French: Qt's own text (errorString) is English
// and may carry the system's.
QString erreur_de_processus(QProcess::ProcessError erreur)
{
    switch (erreur) {
    case QProcess::FailedToStart:
        return QStringLiteral("programme introuvable ou non exécutable");
    case QProcess::Crashed:
        return QStringLiteral("arrêt brutal du programme");
    case QProcess::Timedout:
        return QStringLiteral("le programme ne répond pas");
    case QProcess::WriteError:
        return QStringLiteral("les données n'ont pas pu être transmises au programme");
    case QProcess::ReadError:
        return QStringLiteral("la réponse du programme n'a pas pu être lue");
    case QProcess::UnknownError:
        break;
    }
    return QStringLiteral("erreur inconnue");
}

} // namespace

// Runs a program to its end and blocks the calling thread meanwhile. The result is one of four:
// not started, interrupted, out of time, or ended; `code` is filled in only for the last, and
// counts only when `termine` is true.
Resultat_Processus executer(const QString &programme, const QStringList &arguments, const QByteArray &entree,
    int delai_ms, const std::atomic_bool *arret)
{
    Resultat_Processus resultat;
    QProcess processus;
    processus.setProgram(programme);
    processus.setArguments(arguments);
    processus.start();
    if (!processus.waitForStarted(30 * 1000)) {
        resultat.erreur_lancement = erreur_de_processus(processus.error());
        return resultat;
    }
    resultat.lance = true;
    // Null and empty differ here: empty but non-null input still closes the channel, so that a
    // program reading standard input sees its end instead of waiting.
    if (!entree.isNull()) {
        processus.write(entree);
        processus.closeWriteChannel();
    }
    QElapsedTimer chrono;
    chrono.start();
    while (processus.state() != QProcess::NotRunning) {
        // Waits in slices of 50 ms, so a stop request is noticed quickly. The wait also sends the
        // pending input and collects the output, which a thread without an event loop needs.
        if (processus.waitForFinished(50))
            break;
        // Looked at before the time limit, so a stop wins when both apply.
        if (arret && arret->load()) {
            resultat.interrompu = true;
            break;
        }
        if (chrono.elapsed() > delai_ms) {
            resultat.delai_depasse = true;
            break;
        }
    }
    if (resultat.interrompu || resultat.delai_depasse) {
        // The short wait lets the killed process disappear before the QProcess is destroyed. What
        // it had printed is still collected below.
        processus.kill();
        processus.waitForFinished(1000);
    } else {
        // `termine` means no crash, whatever the exit code: a program that returns 1 has ended
        // normally, and judging the code is left to the caller.
        resultat.termine = processus.exitStatus() == QProcess::NormalExit;
        resultat.code = processus.exitCode();
        if (!resultat.termine)
            resultat.erreur_lancement = erreur_de_processus(processus.error());
    }
    resultat.sortie = processus.readAllStandardOutput();
    resultat.erreurs = processus.readAllStandardError();
    return resultat;
}

namespace {

// The first meaningful line of a program's standard error (Qt's own notices left out).
QString premiere_ligne_d_erreur(const QByteArray &erreurs)
{
    const QStringList lignes = QString::fromUtf8(erreurs).split(QLatin1Char('\n'));
    QString premiere;
    for (const QString &brute : lignes) {
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QStringLiteral("QStandardPaths:")))
            continue;
        // An "Error:" line wins even when it comes after others; otherwise the first line kept is
        // returned, or an empty text when there is none.
        if (ligne.startsWith(QStringLiteral("Error:")))
            return ligne;
        if (premiere.isEmpty())
            premiere = ligne;
    }
    return premiere;
}

// Files named by "Blocked access to file ..." lines (empty names kept out).
QStringList fichiers_refuses(const QByteArray &erreurs)
{
    static const QRegularExpression bloque(QStringLiteral("Blocked access to file ([^\\r\\n]*)"));
    QStringList fichiers;
    QRegularExpressionMatchIterator it = bloque.globalMatch(QString::fromUtf8(erreurs));
    bool ligne_vide = false;
    while (it.hasNext()) {
        const QString nom = it.next().captured(1).trimmed();
        if (nom.isEmpty())
            ligne_vide = true;
        else if (!fichiers.contains(nom))
            fichiers << nom;
    }
    // Refusals that name no file are recorded as one empty entry at the front, so that convertir
    // still knows a refusal took place.
    if (ligne_vide)
        fichiers.prepend(QString());
    return fichiers;
}

} // namespace

// An empty result means the program ran to its end; the exit code is not judged here. The timeout
// is tested before `termine`, which is false for a killed program too. An interrupted run must be
// sorted out by the caller first, as convertir does.
QString conversion_inachevee(const QString &nom, const Resultat_Processus &r)
{
    if (!r.lance)
        return QStringLiteral("%1 n'a pas pu être lancé (%2)").arg(nom, r.erreur_lancement);
    if (r.delai_depasse)
        return QStringLiteral("%1 n'a pas fini dans le temps imparti (%2 minutes)")
            .arg(nom)
            .arg(delai_conversion_ms / 60000);
    if (!r.termine)
        return QStringLiteral("%1 s'est arrêté anormalement (%2)").arg(nom, r.erreur_lancement);
    return QString();
}

// Checks without creating anything. The directory must exist and be writable, and whatever already
// bears that name must be a writable file, not a directory.
bool pdf_inscriptible(const QString &chemin)
{
    const QFileInfo info(chemin);
    const QFileInfo dossier(info.absolutePath());
    if (!dossier.isDir() || !dossier.isWritable())
        return false;
    return !info.exists() || (info.isFile() && info.isWritable());
}

// On a stop it returns false and leaves `erreur` as it was, so callers must look at the stop flag
// before showing a reason. Other failures fill it in.
bool convertir(const QString &programme, const Options_Rendu &options, const QString &html,
    bool avec_entete_et_pied, const std::atomic_bool *arret, QString *erreur)
{
    if (!pdf_inscriptible(options.chemin_pdf)) {
        *erreur = QStringLiteral("le PDF ne peut pas être écrit à l'emplacement %1").arg(options.chemin_pdf);
        return false;
    }
    const QStringList locaux = fichiers_locaux_references(html);
    // The document's files that are absent before the run, used below to tell a missing picture
    // from a refused one.
    QStringList manquants;
    for (const QString &fichier : locaux) {
        if (!QFileInfo(fichier).isFile())
            manquants << fichier;
    }
    const QStringList arguments
        = arguments_wkhtmltopdf(options, avec_entete_et_pied, chemins_autorises(html));
    const Resultat_Processus r = executer(programme, arguments, html.toUtf8(), delai_conversion_ms, arret);
    // Must come before conversion_inachevee, which would describe the killed program as an
    // abnormal end.
    if (r.interrompu)
        return false;
    *erreur = conversion_inachevee(QStringLiteral("wkhtmltopdf"), r);
    if (!erreur->isEmpty())
        return false;
    const bool pdf_ecrit = QFileInfo(options.chemin_pdf).isFile() && QFileInfo(options.chemin_pdf).size() > 0;
    if (r.code == 1 && pdf_ecrit) {
        // Exit 1 with a PDF written: a local file was refused. A missing image of the document
        // is reported the same way (with no name); it is no failure, the image is left blank.
        const QStringList refuses = fichiers_refuses(r.erreurs);
        QStringList vraiment_refuses;
        for (const QString &nom : refuses) {
            // The name is cleaned like the entries of `manquants`; otherwise two spellings of one
            // path would pass for a real refusal.
            if (!nom.isEmpty() && !manquants.contains(QDir::cleanPath(nom)))
                vraiment_refuses << nom;
        }
        if (!vraiment_refuses.isEmpty()) {
            *erreur = QStringLiteral("wkhtmltopdf a refusé de lire le fichier local %1")
                          .arg(vraiment_refuses.first());
            return false;
        }
        // The refusals left at this point have no name or name a missing file. Since the document
        // does refer to missing files, they are taken as the cause and the PDF is accepted.
        if (!refuses.isEmpty() && !manquants.isEmpty()) {
            for (const QString &fichier : qAsConst(manquants))
                TAVO_Print(QStringLiteral("Image introuvable, laissée en blanc : %1").arg(fichier));
            return true;
        }
        if (!refuses.isEmpty()) {
            // The program did not say which file: the document's own are named, so that the
            // teacher can look for the picture at fault.
            QStringList noms;
            for (const QString &fichier : locaux)
                noms << QDir::toNativeSeparators(fichier);
            *erreur = noms.isEmpty()
                ? QStringLiteral("wkhtmltopdf a refusé de lire un fichier local")
                : QStringLiteral("wkhtmltopdf a refusé de lire un fichier local parmi ceux de la fiche : %1")
                      .arg(noms.join(QStringLiteral(", ")));
            return false;
        }
    }
    // Also reached by an exit code of 1 when no refusal was found in the messages.
    if (r.code != 0) {
        // The program's own words are English: the log keeps them for whoever helps, the
        // teacher's message stays French.
        const QString ligne = premiere_ligne_d_erreur(r.erreurs);
        if (!ligne.isEmpty())
            TAVO_Print(QStringLiteral("Message de wkhtmltopdf : %1").arg(ligne));
        *erreur = QStringLiteral("la conversion par wkhtmltopdf a échoué (code %1)").arg(r.code);
        return false;
    }
    if (!pdf_ecrit) {
        *erreur = QStringLiteral("wkhtmltopdf n'a pas écrit le PDF %1").arg(options.chemin_pdf);
        return false;
    }
    return true;
}

// Tries the internal rasteriser first and the outside program only if that fails. Both take the
// same PDF, directory and stop flag.
bool rasteriser(
    const QString &chemin_pdf, const QString &repertoire, const std::atomic_bool *arret, QString *erreur)
{
    QString erreur_interne;
    if (rasteriser_en_interne(chemin_pdf, repertoire, arret, &erreur_interne))
        return true;
    // A stop makes the internal attempt fail as well; without this test the second method would be
    // started for nothing. No reason is given.
    if (arret && arret->load())
        return false;
    // Kept apart from the internal reason, so that the program's reason is reported when it has
    // one and the internal one otherwise.
    QString erreur_programme;
    if (rasteriser_par_programme(chemin_pdf, repertoire, arret, &erreur_programme))
        return true;
    *erreur = erreur_programme.isEmpty() ? erreur_interne : erreur_programme;
    return false;
}

namespace {

const QString message_elimine = QStringLiteral(
    "Le fichier temporaire contient déjà des fiches (prof, élève ou évaluation) ; le fichier %1 est éliminé");

// Removes the page images of `repertoire` with their log lines. False when the directory cannot
// be listed or a file cannot be removed.
bool supprimer_images_dans(const QString &repertoire)
{
    bool liste = false;
    // The page images of any renderer ("pdf_png_tavo-1.png", "pdf_png_tavo-01.png"), renamed
    // ("pdf_png_tavo_000001.png"), and the preview: those names only.
    static const QRegularExpression images
        = forme_exacte(QStringLiteral("pdf_png_tavo(?:-\\d{1,7}|_\\d{6}|_final)\\.png"));
    const QStringList noms = entrees_de_forme(repertoire, images, &liste);
    if (!liste)
        return false;
    // One file that resists does not end the loop: the others are still removed, and the failure
    // shows in the return value.
    bool tout = true;
    for (const QString &nom : noms) {
        if (QFile::remove(joindre_chemin(repertoire, nom))) {
            // Each removed file gets its line and a blank one.
            TAVO_Print(message_elimine.arg(nom));
            TAVO_Print(QStringLiteral(" "));
        } else
            tout = false;
    }
    return tout;
}

} // namespace

void supprimer_images_de_pages()
{
    // The working directory is cleaned only when the temporary one could not be listed or fully
    // cleaned; the result of this second attempt is not used.
    if (!supprimer_images_dans(Chemin_Rep_Tempo().chemin_tempo()))
        supprimer_images_dans(repertoire_de_travail());
}

// To be called before a sheet is made, since it deletes page images and the preview. For a pupil's
// sheet it also removes the teacher's and evaluation options and leaves the pupil's in place.
void preparer_rendu(Genre_Fiche genre)
{
    supprimer_images_de_pages();
    for (Genre_Fiche autre : { Genre_Fiche::Prof, Genre_Fiche::Eleve, Genre_Fiche::Evaluation }) {
        if (autre != genre)
            Reglages::supprimer(nom_options(autre));
    }
}

} // namespace Rendu_Pdf
