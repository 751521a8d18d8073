#pragma once

#include "config_tavo/ecriture_sure.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// Writes and reads sequence files (".tvsq"): one value serialised as CBOR (RFC 8949) holding
// only text strings, byte strings, integers and arrays: the sequence record, bare (format 1), or
// a later format's envelope [format, content] (`Codec_Sequence`), whose content nests as deep
// as a file's value may, the envelope being no level of it.
class Config_Seq_Prof
{
public:
    // Arrays nest at most this deep: the record, a list slot, a row.
    static constexpr int profondeur_maximale = 3;
    // At most this many values in one file.
    static constexpr qint64 nombre_maximal_de_valeurs = 1 << 20;
    // Files larger than this are refused unread.
    static constexpr qint64 taille_maximale = qint64(512) * 1024 * 1024;
    // A text or byte string may come in pieces (chunks): this program writes each in one, and
    // refuses a string in more than this many, or a file holding more than that many in all.
    static constexpr int morceaux_par_chaine_maximum = 1024;
    static constexpr qint64 morceaux_par_fichier_maximum = 1 << 16;

    // Why a file gives no value, as the file system tells it.
    enum class Echec {
        aucun, // a regular file, readable, of a size a sequence file may have
        chemin_vide,
        absent, // nothing at that path (or a link to nothing)
        dossier,
        special, // a pipe, a device, a socket: no regular file
        trop_gros, // over `taille_maximale`
        vide, // no byte at all
        interdit, // the user may not read it
        contenu, // a readable file whose bytes are no value of the four kinds
    };

    // Serialises `liste` into the file at `chemin`, creating or replacing it, whole or not at
    // all (Ecriture_Sure): when it fails, an earlier file at `chemin` is left byte for byte as it
    // was, and the result says why in French. A value holding another kind than the four, or
    // nesting deeper than a record, is not written (Cause::contenu).
    Ecriture_Sure::Resultat ecrire(
        const QVariant &liste, const QString &chemin, Ecriture_Sure::Cible cible) const;
    // The same for a file the user chose (a link she chose followed).
    bool ecritureConfig(const QVariant &liste, const QString &chemin);

    // The value held by the file at `chemin`, its shape unchecked; an invalid QVariant on any
    // failure (empty path, missing or unreadable file, bytes that are not one value of the
    // four kinds). The envelope of a format newer than `Codec_Sequence::format_actuel` is
    // given as its number and an invalid QVariant: its content is not read (it may hold what
    // this reader refuses), nor what follows it.
    QVariant lectureConfig(const QString &chemin);

    // Why `lectureConfig(chemin)` gave nothing: the file system's answer first (missing,
    // folder, pipe or device, too large, empty, not readable), else `Echec::contenu`.
    static Echec echec_de_lecture(const QString &chemin);

    // The same two steps on bytes in memory.
    static bool serialiser(const QVariant &valeur, QByteArray *octets);
    static QVariant deserialiser(const QByteArray &octets);
};
