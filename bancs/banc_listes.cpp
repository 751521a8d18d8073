// The longest sequences the editor accepts: a file whose five lists each hold the most rows a
// list may have is loaded into a shown editor, then the editor is closed (destroyed), `runs`
// times. Durations are given as elapsed time and as the process's processor time, which a
// machine busy with other work does not stretch. Also times one look of the recovery copy at such an editor
// on the GUI thread (record built and compared, handed to the writer's thread) and the whole write.

#include "aide_tests.h"
#include "mesures.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/editeur/page_mots_vocabulaire.h"
#include "moteur_tavo/referentiels/referentiels.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>
#include <ctime>
#include <memory>

using namespace Enregistrement;

namespace {

// Five lists of `n` rows, level 5, common-core items and points on page 7, `images` small
// pictures on page 6.
QVariantList sequence_longue(int n, int images)
{
    QVariantList e = vide();
    e[Case::classe] = QStringLiteral("5");
    e[Case::progression] = QStringLiteral("La plus longue séquence");
    QVariantList questions, mots, eleves, references, criteres;
    const QStringList &princ = Referentiels::liste_quest_dens_entree_princ_5e4e3e();
    const QStringList &second = Referentiels::liste_quest_dens_entree_second_5e4e3e();
    const QStringList &competences = Referentiels::liste_c_t_5e4e3e();
    const QStringList &socle = Referentiels::liste_items_socle();
    const QByteArray image = jpeg_de_test(120, 90, 1).toBase64();
    for (int i = 0; i < n; ++i) {
        questions << QVariant(QVariantList { princ.at(i % princ.size()), second.at(i % second.size()) });
        mots << QVariant(QVariantList { QStringLiteral("%1) Mot").arg(i + 1),
            QStringLiteral("Sa définition, assez longue pour deux lignes de texte dans le champ.") });
        eleves << QVariant(QVariantList { QStringLiteral("%1) Qu'as-tu vu ?").arg(i + 1),
            QStringLiteral("Réponse directement en dessous de la question"), QStringLiteral("3") });
        if (i < images)
            references << QVariant(QVariantList { image, QStringLiteral("Œuvre %1").arg(i + 1), qint64(i),
                QStringLiteral("oeuvre_%1.jpg").arg(i + 1) });
        const QString c = competences.at(i % competences.size());
        const QString s = socle.at(i % socle.size());
        criteres << QVariant(
            QVariantList { c, c.left(4) + QStringLiteral(" Tu sais faire. [x]."), s, QStringLiteral("2") });
    }
    e[Case::liste_questions_enseignement] = questions;
    e[Case::liste_mots_vocabulaire] = mots;
    e[Case::liste_questions_pos_elev] = eleves;
    e[Case::liste_ref_artistiques] = references;
    e[Case::liste_evaluation] = criteres;
    return e;
}

void imprimer(const char *quoi, const Mesures &m)
{
    std::printf("%-58s médiane %8.1f ms  (min %.1f, max %.1f)\n", quoi, m.mediane, m.min, m.max);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int essais = nombre_d_essais(argc, argv, 1, 5);
    const int images = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20;
    Environnement_Test env;
    env.creer_rep_tavo();
    const int n = lignes_par_liste_maximum;
    const QString chemin = env.maison() + QStringLiteral("/longue.tvsq");
    if (!Config_Seq_Prof().ecritureConfig(sequence_longue(n, images), chemin))
        return 1;
    std::printf("%d lignes dans chacune des listes 3, 4, 5 et 7, %d références (page 6), %d essais\n", n,
        images, essais);

    std::vector<double> chargements, fermetures, regards, ecritures, cpu_chargements, cpu_fermetures;
    const auto cpu_ms = [](std::clock_t depuis) { return (std::clock() - depuis) * 1000.0 / CLOCKS_PER_SEC; };
    for (int i = 0; i < essais; ++i) {
        auto editeur = std::make_unique<TAVO_Sequence_Prof>();
        editeur->show();
        editeur->findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(9);
        editeur->findChild<QComboBox *>(QStringLiteral("combo_choix_mode"))->setCurrentIndex(3);
        QApplication::processEvents();
        QElapsedTimer chrono;
        {
            Dialogues::Scenario scenario;
            scenario.repondre(chemin);
            chrono.start();
            const std::clock_t cpu = std::clock();
            editeur->charger_donnees();
            QApplication::processEvents();
            chargements.push_back(chrono.nsecsElapsed() / 1e6);
            cpu_chargements.push_back(cpu_ms(cpu));
        }
        // The recovery copy of that editor once a field changed: the look on the GUI thread,
        // then the whole write on its own thread.
        editeur->findChild<QLineEdit *>(QStringLiteral("ligne_duree"))
            ->setText(QStringLiteral("%1 séances").arg(i));
        editeur->findChild<Page_Mots_Vocabulaire *>(QStringLiteral("w_menu_stack_4"))->changements_phase_4();
        chrono.start();
        editeur->copie_de_secours()->verifier();
        regards.push_back(chrono.nsecsElapsed() / 1e6);
        editeur->copie_de_secours()->attendre();
        ecritures.push_back(chrono.nsecsElapsed() / 1e6);

        chrono.start();
        const std::clock_t cpu = std::clock();
        editeur.reset();
        QApplication::processEvents();
        fermetures.push_back(chrono.nsecsElapsed() / 1e6);
        cpu_fermetures.push_back(cpu_ms(cpu));
    }
    imprimer("chargement (lecture, pages, rangées)", mesurer(chargements));
    imprimer("chargement, temps processeur", mesurer(cpu_chargements));
    imprimer("fermeture de l'éditeur", mesurer(fermetures));
    imprimer("fermeture, temps processeur", mesurer(cpu_fermetures));
    imprimer("copie de secours : regard (fil de l'interface)", mesurer(regards));
    imprimer("copie de secours : écriture complète (autre fil)", mesurer(ecritures));
    return 0;
}
