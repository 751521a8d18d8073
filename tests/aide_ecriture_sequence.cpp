// Rewrites a sequence file in a loop until it is killed; says "pret" before the first write.
// Used to check that a write interrupted at any moment never leaves a damaged file.

#include "aide_enregistrements.h"

#include "config_tavo/config_seq_prof.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString chemin = QString::fromLocal8Bit(argv[1]);
    QList<QByteArray> jpegs;
    for (quint32 i = 0; i < 8; ++i)
        jpegs << jpeg_de_test(900, 700, 100 + i);
    const QVariantList enregistrement = enregistrement_complet(QStringLiteral("B"), jpegs);
    Config_Seq_Prof conf;
    std::puts("pret");
    std::fflush(stdout);
    for (;;) {
        if (!conf.ecritureConfig(enregistrement, chemin))
            return 1;
    }
}
