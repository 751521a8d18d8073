// The editor's references page: the cost of one keystroke in a comment field when the page has
// 20 references whose working copies are 700 x 525 JPEG pictures. Each keystroke rebuilds the
// page's final list, which carries every picture in Base64; the cache re-reads only the files
// that changed. Prints the median time of a keystroke with the cache and without it.
//
// Usage: QT_QPA_PLATFORM=offscreen build/bin/banc_references [runs] (or under xvfb-run).

#include "aide_bancs.h"
#include "mesures.h"

#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/images/copies_de_travail.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <vector>

namespace {

constexpr int nombre_de_references = 20;

// Median time of one keystroke in the comment of the first reference, in milliseconds.
double mediane_frappe(TAVO_Sequence_Prof &editeur, int essais)
{
    QTextEdit *commentaire = commentaire_reference(editeur, 0);
    std::vector<double> durees;
    for (int i = 0; i < essais; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        QTest::sendKeyEvent(QTest::Click, commentaire, Qt::Key_unknown, QStringLiteral("a"), Qt::NoModifier);
        durees.push_back(double(chrono.nsecsElapsed()) / 1e6);
    }
    return mesurer(durees).mediane;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int essais = nombre_d_essais(argc, argv, 1, 51);

    Banc_Editeur banc(nombre_de_references);
    TAVO_Sequence_Prof &editeur = banc.editeur;
    const qint64 taille = editeur.enregistrement_pour_fiche()
                              .at(Enregistrement::liste_ref_artistiques)
                              .toList()
                              .first()
                              .toList()
                              .first()
                              .toByteArray()
                              .size();

    Copies_De_Travail::Cache_Base64::actif = true;
    mediane_frappe(editeur, 3);
    const double avec_cache = mediane_frappe(editeur, essais);

    // Off, the cache is neither read nor relied on: every keystroke reads every file.
    Copies_De_Travail::Cache_Base64::actif = false;
    mediane_frappe(editeur, 3);
    const double sans_cache = mediane_frappe(editeur, essais);

    std::printf("%d references, 700 x 525 JPEG working copies (%lld Base64 bytes each), %d keystrokes\n",
        nombre_de_references, static_cast<long long>(taille), essais);
    std::printf("median keystroke with the cache:    %.3f ms (target under 2 ms)\n", avec_cache);
    std::printf("median keystroke without the cache: %.3f ms\n", sans_cache);
    return 0;
}
