// Renders the same three-page teacher-sheet-like document with six pictures through the
// rendering worker with each renderer (wkhtmltopdf, the Qt WebEngine helper) and through the
// bare command lines (wkhtmltopdf with the same options, then pdftoppm at 96 dpi), in turn, and
// prints the medians and their ratios. Without wkhtmltopdf, the helper alone is timed.
//   banc_rendu_pdf [runs] [directory to keep the files in]

#include "aide_rendu.h"
#include "aide_tests.h"
#include "document_banc.h"
#include "mesures.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"
#include "moteur_tavo/rendu/rendu_pdf_webengine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// One run of the worker with the renderer that TAVOREL_RENDU names; its duration in
// milliseconds, or a negative number on failure.
double rendre_par_le_calcul(const QByteArray &moteur, const Document_A_Rendre &document)
{
    // The variable is process-wide and is set again on each call, so the two renderers can
    // alternate within one run of the program.
    qputenv("TAVOREL_RENDU", moteur);
    Rendu_Pdf::preparer_rendu(Genre_Fiche::Prof);
    // The worker is built and the output prepared before the clock starts; only the run itself is
    // timed.
    CalculThreadSeqProf travail(Genre_Fiche::Prof, document);
    QElapsedTimer chrono;
    chrono.start();
    // A failed run gives -1, which no real duration can equal; main stops on any negative value,
    // so a failure never enters a median.
    if (!executer_calcul(travail))
        return -1;
    return double(chrono.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin when the application object is built, so this default must come
    // first. A value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int essais = nombre_d_essais(argc, argv, 1, 5);
    QTemporaryDir temporaire;
    // Without a second argument everything goes in the temporary directory, deleted when main
    // returns; a directory named by the caller stays. The number of runs has to come before it.
    const QString base = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporaire.path();
    QDir().mkpath(base + QStringLiteral("/maison/.tavo"));
    QDir().mkpath(base + QStringLiteral("/nu"));
    // HOME is redirected before the working directory is asked for and the settings are written,
    // so that whatever is derived from it lands under the base directory.
    qputenv("HOME", QFile::encodeName(base + QStringLiteral("/maison")));
    const QString tavo = Chemin_Rep_Tempo().chemin_tempo();

    QStringList images;
    for (int i = 1; i <= 6; ++i) {
        // The number is padded to seven digits: for i = 1 the name is image_tempo_0000001.jpg.
        images << joindre_chemin(tavo, QStringLiteral("image_tempo_%1.jpg").arg(i, 7, 10, QLatin1Char('0')));
        QFile fichier(images.last());
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(jpeg_de_test(800, 600, 40 + i)) <= 0)
            return 1;
    }
    const QString html = document(images);
    const QString pdf_calcul = base + QStringLiteral("/fiche_calcul.pdf");
    const QString pdf_nu = base + QStringLiteral("/nu/fiche_nue.pdf");
    Reglages::ecrire(Reglages::nom_ens_et_college, QStringLiteral("A. Martin\nCollège Renoir"));
    const Document_A_Rendre fiche { QString(), html,
        { pdf_calcul, QStringLiteral("5"), QStringLiteral("Le portrait"), QStringLiteral("3") } };

    // The bare command line: the same options, header and footer included, as a user would type it.
    const QString wkhtmltopdf = Rendu_Pdf::trouver_wkhtmltopdf();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Both tools are required even when wkhtmltopdf is absent; only wkhtmltopdf is optional, and
    // its absence merely shortens the loop.
    if (Rendu_Pdf::trouver_tavorel_pdf().isEmpty() || pdftoppm.isEmpty()) {
        std::fprintf(stderr, "tavorel-pdf ou pdftoppm introuvable\n");
        return 1;
    }
    QString erreur;
    Rendu_Pdf::Options_Rendu options
        = *Rendu_Pdf::options_du_document(Genre_Fiche::Prof, fiche.options, &erreur);
    // Only the output path differs from the worker's options, so the bare run leaves the worker's
    // PDF alone.
    options.chemin_pdf = pdf_nu;
    const QStringList arguments_nus
        = Rendu_Pdf::arguments_wkhtmltopdf(options, true, Rendu_Pdf::chemins_autorises(html));

    std::vector<double> calcul;
    std::vector<double> webengine;
    std::vector<double> nus;
    int pages_webengine = 0;
    // Taking the renderers in turn within each pass spreads a slow change in machine load over all
    // the series instead of charging it to one of them.
    for (int essai = 0; essai < essais; ++essai) {
        webengine.push_back(rendre_par_le_calcul("webengine", fiche));
        if (webengine.back() < 0)
            return 1;
        // Counted before the wkhtmltopdf run, whose pages are counted in the same directory with
        // the same pattern.
        pages_webengine = QDir(tavo).entryList({ QStringLiteral("pdf_png_tavo_0*.png") }).size();
        // Here calcul and nus both stay empty, which the report tests further down.
        if (wkhtmltopdf.isEmpty())
            continue;
        calcul.push_back(rendre_par_le_calcul("wkhtmltopdf", fiche));
        if (calcul.back() < 0)
            return 1;
        {
            // Process start-up is part of the bare time, for both commands.
            QElapsedTimer chrono;
            chrono.start();
            QProcess conversion;
            conversion.start(wkhtmltopdf, arguments_nus);
            conversion.write(html.toUtf8());
            // Closing the channel marks the end of the HTML on standard input; without it the
            // converter would keep waiting for more, and the wait below has no time limit.
            conversion.closeWriteChannel();
            conversion.waitForFinished(-1);
            QProcess rasterisation;
            rasterisation.start(pdftoppm,
                { QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf_nu,
                    base + QStringLiteral("/nu/pdf_png_tavo") });
            // The two commands run strictly one after the other, since pdftoppm reads the PDF that
            // the first one writes.
            rasterisation.waitForFinished(-1);
            nus.push_back(double(chrono.nsecsElapsed()) / 1e6);
            if (conversion.exitCode() != 0 || rasterisation.exitCode() != 0) {
                std::fprintf(stderr, "échec des commandes nues\n");
                return 1;
            }
        }
    }
    // The last worker run was wkhtmltopdf's if it is installed, and the bare pages are in the nu
    // directory, so this counts the worker's pages.
    const int pages = QDir(tavo).entryList({ QStringLiteral("pdf_png_tavo_0*.png") }).size();
    const Mesures m_webengine = mesurer(webengine);
    std::printf("runs: %d\n", essais);
    std::printf("WebEngine worker pipeline median: %.0f ms (min %.0f, max %.0f), %d pages\n",
        m_webengine.mediane, m_webengine.min, m_webengine.max, pages_webengine);
    // Returning here keeps the ratios from being computed on empty series.
    if (calcul.empty()) {
        std::printf("wkhtmltopdf not installed: no comparison\n");
        return 0;
    }
    const Mesures m_calcul = mesurer(calcul);
    const double m_nus = mesurer(nus).mediane;
    std::printf("wkhtmltopdf worker pipeline median: %.0f ms (min %.0f, max %.0f), %d pages\n",
        m_calcul.mediane, m_calcul.min, m_calcul.max, pages);
    std::printf("bare tools median:                  %.0f ms\n", m_nus);
    // Above 1 the worker is slower: medians of 1050 and 1000 ms give 1.050, within the target. The
    // targets are only printed; missing one does not change the exit code.
    std::printf("ratio wkhtmltopdf worker / bare tools: %.3f (target <= 1.10)\n", m_calcul.mediane / m_nus);
    std::printf("ratio WebEngine / wkhtmltopdf worker:  %.3f (target <= 1.50)\n",
        m_webengine.mediane / m_calcul.mediane);
    return 0;
}
