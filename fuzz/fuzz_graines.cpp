// Writes a starting corpus for fuzz_lecture_config into the given directory.

#include "aide_enregistrements.h"

#include "config_tavo/config_seq_prof.h"

#include <QCoreApplication>

// Needs exactly one argument, the directory, which is created with its parents; otherwise it
// returns 2 and writes nothing.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString repertoire = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(repertoire);
    Config_Seq_Prof conf;
    const QList<QByteArray> petites { jpeg_de_test(8, 8, 1, 50), jpeg_de_test(12, 6, 2, 50) };
    conf.ecritureConfig(Enregistrement::vide(), repertoire + QStringLiteral("/vide.tvsq"));
    conf.ecritureConfig(enregistrement_complet(QStringLiteral("complet"), petites),
        repertoire + QStringLiteral("/complet.tvsq"));
    conf.ecritureConfig(enregistrement_complet(QStringLiteral("sans images"), {}),
        repertoire + QStringLiteral("/sans_images.tvsq"));
    // Starts from the empty record and puts older row shapes in two slots: a question as its text
    // alone, and a reference of three values without the last path. The reader then meets these
    // shapes from the first run.
    QVariantList ancienne = Enregistrement::vide();
    ancienne[Enregistrement::liste_questions_pos_elev] = QVariantList { QStringLiteral("1) Question ?") };
    // The explicit QVariant keeps the row as one element; a bare list in the braces could be taken
    // for the outer list itself, losing a level.
    ancienne[Enregistrement::liste_ref_artistiques] = QVariantList { QVariant(
        QVariantList { QStringLiteral("/home/prof/image.png"), QStringLiteral("commentaire"), qint64(0) }) };
    conf.ecritureConfig(ancienne, repertoire + QStringLiteral("/ancienne_forme.tvsq"));
    return 0;
}
