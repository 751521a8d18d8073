/*
 * Carries one sheet from its stored options and HTML to a PDF, page images and an assembled
 * preview, on a background thread. The thread body adds timing, log lines and signals around
 * travail, which does the steps in order, each using what the previous one left on disk. A failed
 * step ends travail with false, and run turns that into a single echec. The stop flag is shared
 * with the thread that asks for the stop: long steps receive its address, and it is tested between
 * steps.
 */
#include "moteur_tavo/calcul_thread_seq_prof.h"

#include "affichage_tavo/tavo_print.h"
#include "affichage_tavo/traitement_image_pour_visionnage.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/rendu_pdf_webengine.h"

#include <QElapsedTimer>

CalculThreadSeqProf::CalculThreadSeqProf(Genre_Fiche genre, QObject *parent)
    : QThread(parent)
    , m_genre(genre)
{ }

void CalculThreadSeqProf::arreter()
{
    stop.store(true);
}

void CalculThreadSeqProf::run()
{
    QElapsedTimer chrono;
    chrono.start();
    QString raison;
    const bool reussi = travail(&raison);
    // Tested before reussi, because a stop also makes travail return false and must not be
    // announced as a failure.
    if (stop.load())
        return;
    if (!reussi) {
        TAVO_Print(QStringLiteral("Échec du traitement : ") + raison);
        emit echec(raison);
        return;
    }
    // Nanoseconds become seconds with two decimals: 1530000000 is logged as 1.53.
    TAVO_Print(QStringLiteral("Secondes écoulées : ")
        + QString::number(double(chrono.nsecsElapsed()) / 1e9, 'f', 2));
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("# ") + QString(80, QLatin1Char('=')) + QStringLiteral(" #"));
    emit fini(stop.load());
}

bool CalculThreadSeqProf::travail(QString *raison)
{
    const QString repertoire = Chemin_Rep_Tempo().chemin_tempo();
    const std::optional<Rendu_Pdf::Options_Rendu> options = Rendu_Pdf::lire_options(m_genre, raison);
    if (!options)
        return false;
    const std::optional<QStringList> lignes_html = Reglages::lire(Reglages::html);
    if (!lignes_html) {
        *raison = QStringLiteral("le document HTML à convertir est introuvable");
        return false;
    }
    // Joined with nothing in between, so the entries follow each other directly.
    const QString html = lignes_html->join(QString());

    // Chosen for each sheet: wkhtmltopdf where it is installed, else the WebEngine helper.
    const std::optional<Rendu_Pdf::Programme_Rendu> programme = Rendu_Pdf::choisir_moteur(raison);
    if (!programme)
        return false;
    // Stays false for the WebEngine helper, and for a wkhtmltopdf that cannot print the header and
    // footer; both are then stamped on the finished PDF.
    bool entete_par_programme = false;
    if (programme->moteur == Rendu_Pdf::Moteur::Wkhtmltopdf) {
        entete_par_programme = Rendu_Pdf::wkhtmltopdf_avec_qt_patche(programme->chemin);
        if (stop.load())
            return false;
        if (!Rendu_Pdf::convertir(programme->chemin, *options, html, entete_par_programme, &stop, raison))
            return false;
    } else if (!Rendu_Pdf::convertir_par_webengine(programme->chemin, *options, html, &stop, raison))
        return false;
    if (stop.load())
        return false;
    TAVO_Print(QStringLiteral("PDF produit par ") + Rendu_Pdf::description(*programme));
    if (!entete_par_programme && !Rendu_Pdf::apposer_entete_et_pied(options->chemin_pdf, *options, raison))
        return false;
    if (stop.load())
        return false;

    // Must come before rasteriser, which makes the new page images that the assembly then looks
    // for in repertoire.
    Rendu_Pdf::supprimer_images_de_pages();
    if (!Rendu_Pdf::rasteriser(options->chemin_pdf, repertoire, &stop, raison))
        return false;
    if (stop.load())
        return false;

    const Traitement_Image_Pour_Visionnage assemblage(repertoire, &stop);
    if (!assemblage.reussi()) {
        *raison = assemblage.erreur();
        return false;
    }
    return true;
}
