// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the reference sequence files into the folder given, through the program's own save path
// (the typed sequence's record, streamed by Config_Seq_Prof into a file written whole). The files
// kept in tests/donnees/sequences_reference were written by this program as the release before
// the format version was built; a later build must read them and write them back unchanged.

#include "aide_sequences_reference.h"

#include "config_tavo/codec_sequence.h"
#include "config_tavo/config_seq_prof.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    const QByteArray png = png_de_reference();
    QFile image(dossier.filePath(QStringLiteral("oeuvre.png")));
    if (!image.open(QIODevice::WriteOnly) || image.write(png) != png.size() || !image.flush())
        return 1;
    Config_Seq_Prof conf;
    for (const Sequence_De_Reference &reference : sequences_de_reference(png)) {
        const QString chemin = dossier.filePath(reference.fichier);
        const Ecriture_Sure::Resultat resultat
            = conf.ecrire(Codec_Sequence::ecrire(reference.sequence), chemin, Ecriture_Sure::Cible::choisie);
        if (!resultat.reussi()) {
            std::fprintf(stderr, "%s\n", qPrintable(resultat.raison()));
            return 1;
        }
        std::printf("%s\n", qPrintable(chemin));
    }
    return 0;
}
