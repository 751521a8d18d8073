// SPDX-License-Identifier: GPL-3.0-or-later
// What reading a class list apart costs: each list is read `runs` times in this process
// (Liste_eleves::lire_fichier) and as the program reads it, by tavorel-liste within its limits
// (Lecture_Isolee::lire), and the medians are printed side by side, with the extra time per
// list opened. Then the peak resident memory of the reading processes. Lists: three of the test
// lists (a workbook of each kind, a CSV file), and made here: a CSV file of a school of 2,000
// pupils and the largest file accepted (a CSV file of 20,000 rows of 2,400 bytes, 48 MB).

#include "aide_tests.h"
#include "mesures.h"

#include "moteur_tavo/listes/lecture_isolee.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

namespace {

Mesures mesurer_lecture(int essais, const std::function<Liste_eleves::Feuille()> &lire, bool *lue)
{
    std::vector<double> durees;
    for (int i = 0; i < essais; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        const Liste_eleves::Feuille f = lire();
        durees.push_back(chrono.nsecsElapsed() / 1e6);
        *lue = f.erreur.isEmpty() && !f.lignes.isEmpty();
    }
    return mesurer(durees);
}

bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int essais = nombre_d_essais(argc, argv, 1, 20);
    Environnement_Test env;
    if (Lecture_Isolee::trouver_tavorel_liste().isEmpty()) {
        std::fprintf(stderr, "tavorel-liste est introuvable\n");
        return 1;
    }
    QStringList listes;
    for (const char *nom : { "nom_prenom_classe_naissance.xls", "college_six_classes.xlsx", "div_3A_6D.csv" })
        listes << QStringLiteral(TAVOREL_LISTES_ELEVES "/") + QLatin1String(nom);
    QByteArray ecole("Nom;Prénom;Classe;Date de naissance\n");
    for (int i = 0; i < 2000; ++i)
        ecole += "NOM" + QByteArray::number(i) + ";Prénom;" + QByteArray::number(6 - i % 4) + "e"
            + QByteArray::number(i % 8) + ";2012-01-01\n";
    const QString chemin_ecole = env.base() + QStringLiteral("/ecole_2000.csv");
    QByteArray grande("Nom;Prénom;Classe;Remarques\n");
    const QByteArray remarque(2380, 'r');
    for (int i = 0; i < 20000; ++i)
        grande += "NOM" + QByteArray::number(i) + ";P;5A;" + remarque + '\n';
    const QString chemin_grande = env.base() + QStringLiteral("/grande_48_mo.csv");
    if (!ecrire(chemin_ecole, ecole) || !ecrire(chemin_grande, grande))
        return 1;
    listes << chemin_ecole << chemin_grande;

    std::printf("%d essais par liste ; temps écoulé, médiane (min, max)\n", essais);
    std::printf("%-34s %22s %22s %10s\n", "liste", "dans le programme", "par tavorel-liste", "surcoût");
    for (const QString &chemin : qAsConst(listes)) {
        const int n = chemin == chemin_grande ? std::max(1, essais / 5) : essais;
        bool lue_ici = false;
        bool lue_apart = false;
        const Mesures ici = mesurer_lecture(
            n, [&] { return Liste_eleves::lire_fichier(chemin); }, &lue_ici);
        const Mesures apart = mesurer_lecture(
            n, [&] { return Lecture_Isolee::lire(chemin); }, &lue_apart);
        if (!lue_ici || !lue_apart) {
            std::fprintf(stderr, "%s n'a pas été lue\n", qPrintable(chemin));
            return 1;
        }
        std::printf("%-34s %8.1f ms (%.1f, %.1f) %8.1f ms (%.1f, %.1f) %7.1f ms\n",
            qPrintable(QFileInfo(chemin).fileName()), ici.mediane, ici.min, ici.max, apart.mediane, apart.min,
            apart.max, apart.mediane - ici.mediane);
    }
#if defined(Q_OS_UNIX)
    struct rusage usage;
    if (getrusage(RUSAGE_CHILDREN, &usage) == 0)
        std::printf("mémoire résidente la plus haute d'un processus de lecture : %.1f Mo\n",
            usage.ru_maxrss / 1024.0);
#endif
    return 0;
}
