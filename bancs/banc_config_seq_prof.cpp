// Writes then reads a sequence file carrying 20 JPEG pictures of about 300 KB each, 20 times,
// and prints the median time of the write-and-read pair.
//   banc_config_seq_prof [directory] [runs]

#include "aide_enregistrements.h"
#include "mesures.h"

#include "config_tavo/config_seq_prof.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A picture of about `cible` bytes: the JPEG quality whose size comes closest.
QByteArray jpeg_d_environ(int cible, quint32 graine)
{
    QByteArray meilleur;
    // Tries all 15 qualities without stopping early, so file size need not grow steadily with
    // quality. The strict comparison keeps the lower quality on a tie. With a target of 307200
    // bytes, 320000 (12800 away) replaces 290000 (17200 away).
    for (int qualite = 70; qualite <= 98; qualite += 2) {
        const QByteArray octets = jpeg_de_test(720, 540, graine, qualite);
        if (meilleur.isEmpty() || std::abs(octets.size() - cible) < std::abs(meilleur.size() - cible))
            meilleur = octets;
    }
    return meilleur;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir temporaire;
    // A directory named on the command line keeps banc.tvsq afterwards; the temporary one is
    // deleted with its contents when main returns.
    const QString repertoire = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaire.path();
    const int essais = nombre_d_essais(argc, argv, 2, 20);

    QList<QByteArray> jpegs;
    qint64 total = 0;
    // Seeds 1000 to 1019 give each picture its own seed. The encoding happens here, ahead of the
    // timed loop, so it does not count in the durations.
    for (quint32 i = 0; i < 20; ++i) {
        jpegs << jpeg_d_environ(300 * 1024, 1000 + i);
        total += jpegs.last().size();
    }
    const QVariantList enregistrement = enregistrement_complet(QStringLiteral("Banc"), jpegs);
    const QString chemin = repertoire + QStringLiteral("/banc.tvsq");

    Config_Seq_Prof conf;
    std::vector<double> durees;
    for (int essai = 0; essai < essais; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        conf.ecritureConfig(enregistrement, chemin);
        const QVariant lu = conf.lectureConfig(chemin);
        // Taken before the validity check, which therefore stays out of the measure; nanoseconds /
        // 1e6 gives milliseconds.
        durees.push_back(double(chrono.nsecsElapsed()) / 1e6);
        if (!Enregistrement::est_enregistrement(lu)) {
            std::fprintf(stderr, "lecture échouée\n");
            return 1;
        }
    }
    const Mesures mesures = mesurer(durees);
    // The divisor 20 must follow the picture loop's count. Ko is 1024 bytes here, while Mo is
    // 1000000 bytes.
    std::printf("images: 20, %.0f Ko en moyenne; fichier: %.1f Mo\n", double(total) / 20 / 1024,
        double(QFileInfo(chemin).size()) / 1e6);
    std::printf("écriture + lecture, %d essais: médiane %.1f ms (min %.1f, max %.1f)\n", essais,
        mesures.mediane, mesures.min, mesures.max);
    return 0;
}
