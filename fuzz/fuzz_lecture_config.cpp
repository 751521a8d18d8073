// Feeds arbitrary bytes to the sequence-file reader, in memory and through a file, and what it
// accepts to the typed sequence's codec.

#include "config_tavo/champs_sequence.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/ecarts_chargement.h"
#include "config_tavo/enregistrement_sequence.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    static QTemporaryDir repertoire;
    static const QString chemin = repertoire.path() + QStringLiteral("/fuzz.tvsq");

    const QByteArray octets(reinterpret_cast<const char *>(donnees), int(taille));
    const QVariant en_memoire = Config_Seq_Prof::deserialiser(octets);

    QFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fichier.write(octets);
        fichier.close();
        const QVariant lu = Config_Seq_Prof().lectureConfig(chemin);
        if (lu.isValid() != en_memoire.isValid() || !Enregistrement::identiques(lu, en_memoire))
            std::abort();
    }

    // A newer format's envelope is given with its number only: refused, never written back.
    if (Codec_Sequence::format_de(en_memoire) > Codec_Sequence::format_actuel) {
        if (Codec_Sequence::lire(en_memoire))
            std::abort();
        return 0;
    }

    // Whatever was accepted must be written back and read again unchanged.
    if (en_memoire.isValid()) {
        QByteArray reecrit;
        if (!Config_Seq_Prof::serialiser(en_memoire, &reecrit))
            std::abort();
        if (!Enregistrement::identiques(Config_Seq_Prof::deserialiser(reecrit), en_memoire))
            std::abort();
        (void)Enregistrement::en_texte(en_memoire);

        // The lengths of its texts are measured, and what a load would not keep of it told,
        // whatever its shape.
        if (Enregistrement::est_liste(en_memoire)) {
            const QVariantList liste = en_memoire.toList();
            (void)Champs_Sequence::premier_depassement(liste);
            (void)Ecarts_Chargement::ecarts(liste, Enregistrement::vide());
            if (!Ecarts_Chargement::ecarts(liste, liste).isEmpty())
                std::abort();
        }

        // A record the typed sequence takes is given back by it exactly, kinds and shapes kept
        // (a record in an envelope of format 1, as the bare record).
        if (const std::optional<Sequence> sequence = Codec_Sequence::lire(en_memoire)) {
            const QVariantList ecrit = Codec_Sequence::ecrire(*sequence);
            const std::optional<QVariantList> enregistrement = Codec_Sequence::migrer(en_memoire);
            if (!enregistrement || !Enregistrement::identiques(ecrit, *enregistrement)
                || Codec_Sequence::lire(ecrit) != sequence)
                std::abort();
        }
    }
    return 0;
}
