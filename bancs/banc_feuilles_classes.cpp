// The evaluation sheets of six classes of 25 pupils: made as one series by one worker (what
// "Créer les feuilles de toutes les classes" does) against six single runs of the worker, one
// sheet each with its own preview (what six presses of "Créer la feuille d'évaluation" do),
// alternately, and prints both medians, their ratio, and the time the HTML of the six sheets
// takes on the GUI thread.
//   banc_feuilles_classes [runs] [directory to keep the files in]

#include "aide_rendu.h"
#include "mesures.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/html/html_feuille_eval.h"
#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

// Both the class letters and the per-sheet figures come from this number: classes 0 to 5 become 5A
// to 5F, and each way's median is divided by it. The words "six sheets" and "six single runs" in
// the printed labels are plain text and do not follow it.
constexpr int classes = 6;
constexpr int eleves_par_classe = 25;

// Three criteria whose points, kept as text, add up to 20 (4 + 6 + 10). The second has no value in
// its optional third field, so the sheets cover both a filled and a missing one.
QList<Critere_Evaluation> evaluation()
{
    return {
        { QStringLiteral("[E1] Expérimenter, produire, créer"), QStringLiteral("Je sais choisir mes outils"),
            QStringLiteral("D1-4-1"), QStringLiteral("4") },
        { QStringLiteral("[P2] Mettre en œuvre un projet"), QStringLiteral("J'ai mené mon projet à son terme"),
            std::nullopt, QStringLiteral("6") },
        { QStringLiteral("[R1] Se repérer dans les domaines liés aux arts plastiques"),
            QStringLiteral("Je reconnais une œuvre"), QStringLiteral("D5-2-3"), QStringLiteral("10") },
    };
}

// Both ways take their sheets from here, so for the same class they differ only in the PDF path.
// `classe` counts from 0: 2 gives class "5C", and its pupil 13 is "NOM213", the class number
// followed by the pupil's.
Html_feuille_eval::Parametres parametres(int classe, const QString &pdf)
{
    Html_feuille_eval::Parametres p;
    p.choix_classe = QStringLiteral("5%1").arg(QChar('A' + classe));
    p.titre_prog = QStringLiteral("« Le portrait »");
    p.num_seq = QStringLiteral("3");
    p.incitation = QStringLiteral("« Qui suis-je ? »");
    p.l_comp_et_pts_chiffres = evaluation();
    for (int e = 1; e <= eleves_par_classe; ++e)
        p.liste_elev_ds_classe_choisie
            << Html_feuille_eval::Eleve { QStringLiteral("NOM%1%2").arg(classe).arg(e),
                   QStringLiteral("Prénom%1").arg(e) };
    p.nom_college = QStringLiteral("Collège Renoir");
    p.chemin_nom_pdf_final = pdf;
    return p;
}

// Takes the path, class, title and sequence number from the parameters that also make the HTML, so
// the two cannot disagree about a sheet.
Rendu_Pdf::Options_Fiche options(const Html_feuille_eval::Parametres &p)
{
    return { p.chemin_nom_pdf_final, p.choix_classe, p.titre_prog, p.num_seq };
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the QGuiApplication, which picks its platform plugin when it is
    // constructed. A value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int essais = nombre_d_essais(argc, argv, 1, 3);
    // These two names come back in the PDF paths below, so that /serie/5A.pdf and
    // /une_a_une/5A.pdf stay separate files.
    const Maison_De_Banc maison(argc, argv, 2, { QStringLiteral("serie"), QStringLiteral("une_a_une") });
    const QString base = maison.base();

    std::vector<double> preparation;
    QList<Document_A_Rendre> serie;
    QList<Html_feuille_eval::Parametres> une_a_une;
    for (int essai = 0; essai < essais; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        // Without this, three runs would leave 18 documents instead of six. The list left by the
        // last run is the one the worker renders below.
        serie.clear();
        for (int c = 0; c < classes; ++c) {
            const Html_feuille_eval::Parametres p
                = parametres(c, base + QStringLiteral("/serie/5%1.pdf").arg(QChar('A' + c)));
            serie << Document_A_Rendre { p.choix_classe, Html_feuille_eval::construire(p), options(p) };
        }
        preparation.push_back(double(chrono.nsecsElapsed()) / 1e6);
    }
    // Only the parameters are kept here, because the single runs build their HTML while their
    // clock is running.
    for (int c = 0; c < classes; ++c)
        une_a_une << parametres(c, base + QStringLiteral("/une_a_une/5%1.pdf").arg(QChar('A' + c)));

    std::vector<double> temps_serie;
    std::vector<double> temps_une_a_une;
    // Each run times both ways one after the other, so a slow spell of the machine is less likely
    // to weigh on one way alone.
    for (int essai = 0; essai < essais; ++essai) {
        {
            // Called before the clock starts: the series' time covers making the worker and
            // running it, and its HTML has a median of its own.
            Rendu_Pdf::preparer_rendu(Genre_Fiche::Evaluation);
            QElapsedTimer chrono;
            chrono.start();
            CalculThreadSeqProf travail(Genre_Fiche::Evaluation, serie);
            // A failed rendering ends the program with 1 before any median is printed.
            if (!executer_calcul(travail))
                return 1;
            temps_serie.push_back(double(chrono.nsecsElapsed()) / 1e6);
        }
        {
            QElapsedTimer chrono;
            chrono.start();
            for (const Html_feuille_eval::Parametres &p : qAsConst(une_a_une)) {
                // What the tab does for one sheet: the HTML, the options file for the preview, the
                // old pages removed, then the worker.
                const Html_feuille_eval feuille(p);
                const Document_A_Rendre document { QString(), feuille.html_total(), options(p) };
                Reglages::ecrire(Reglages::options_pdf_feuille_eval,
                    Rendu_Pdf::texte_options(
                        Rendu_Pdf::valeurs_fichier(Genre_Fiche::Evaluation, document.options)));
                // Repeated for each sheet and inside the timing, as are the HTML, the options file
                // and the making and destruction of each worker.
                Rendu_Pdf::preparer_rendu(Genre_Fiche::Evaluation);
                CalculThreadSeqProf travail(Genre_Fiche::Evaluation, document);
                if (!executer_calcul(travail))
                    return 1;
            }
            // One value for all six sheets together, which makes it comparable with one value of
            // the series.
            temps_une_a_une.push_back(double(chrono.nsecsElapsed()) / 1e6);
        }
    }
    const Mesures s = mesurer(temps_serie);
    const Mesures u = mesurer(temps_une_a_une);
    const Mesures h = mesurer(preparation);
    std::printf("%d classes of %d pupils, runs: %d\n", classes, eleves_par_classe, essais);
    std::printf("HTML of the six sheets (GUI thread) median: %.1f ms\n", h.mediane);
    std::printf("one series (one worker)     median: %.0f ms (least %.0f, greatest %.0f), %.0f ms a sheet\n",
        s.mediane, s.min, s.max, s.mediane / classes);
    std::printf("six single runs             median: %.0f ms (least %.0f, greatest %.0f), %.0f ms a sheet\n",
        u.mediane, u.min, u.max, u.mediane / classes);
    // Below 1 the series is faster: medians of 3000 ms and 6000 ms would print 0.500, with 500 ms
    // and 1000 ms a sheet above.
    std::printf("ratio series / single runs: %.3f\n", s.mediane / u.mediane);
    return 0;
}
