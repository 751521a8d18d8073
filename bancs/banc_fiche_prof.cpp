// The teacher sheet's preparation on the GUI thread: the time from "Créer la fiche du
// professeur" to the progress dialog (record from the pages, thumbnail sizes, temporary artwork
// images, HTML, the document for the worker, clean-up), for a sequence of 12 references whose working copies
// are 700 x 525 JPEG pictures. The rendering itself runs on the worker and is not counted.
//
// Usage: QT_QPA_PLATFORM=offscreen build/bin/banc_fiche_prof [runs] (or under xvfb-run).

#include "aide_bancs.h"
#include "mesures.h"

#include "affichage_tavo/dialogues.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <vector>

namespace {

constexpr int nombre_de_references = 12;

// How many artworks a sheet's document lists (its label, whatever space stands before the colon).
int oeuvres_de_la_fiche(const QString &html)
{
    return int(html.count(QStringLiteral("<u>Image")));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int essais = nombre_d_essais(argc, argv, 1, 11);

    Banc_Editeur banc(nombre_de_references);
    TAVO_Sequence_Prof &editeur = banc.editeur;
    editeur.findChild<QRadioButton *>(QStringLiteral("caseClasse5"))->click();
    editeur.findChild<QLineEdit *>(QStringLiteral("ligne_duree"))->setText(QStringLiteral("3 séances"));
    editeur.findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(9);

    bool ouvert = false;
    QString html;
    TAVO_Sequence_Prof::ouvrir_avancement = [&ouvert, &html](const Document_A_Rendre &document) {
        ouvert = true;
        html = document.html;
    };
    const QString pdf = banc.environnement.maison() + QStringLiteral("/fiche.pdf");
    std::vector<double> durees;
    for (int i = 0; i < essais + 1; ++i) {
        Dialogues::Scenario scenario;
        scenario.repondre(QMessageBox::Yes);
        scenario.repondre(pdf);
        ouvert = false;
        QElapsedTimer chrono;
        chrono.start();
        editeur.exec_fiche_sequence_prof();
        const double ms = double(chrono.nsecsElapsed()) / 1e6;
        const int oeuvres = oeuvres_de_la_fiche(html);
        if (!ouvert || oeuvres != nombre_de_references) {
            std::fprintf(stderr, "the sheet was not prepared (%d dialogs, %d references, record %d)\n",
                int(scenario.appels.size()), oeuvres, int(editeur.enregistrement_pour_fiche().size()));
            return 1;
        }
        // The first run warms the caches.
        if (i > 0)
            durees.push_back(ms);
    }
    const Mesures mesures = mesurer(durees);
    std::printf("%d references, 700 x 525 JPEG working copies, %d runs\n", nombre_de_references, essais);
    std::printf("median preparation before the progress dialog: %.1f ms (min %.1f, max %.1f)\n",
        mesures.mediane, mesures.min, mesures.max);
    return 0;
}
