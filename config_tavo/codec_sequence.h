// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sequence.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The one way between a `Sequence` and the value of the sequence file. Reading then writing
// gives back the very record read, kinds and shapes included: integer 0 for an absent level,
// field of practice, common-core item or points; the questions of page 5 stored as texts alone;
// the references stored as a path, a comment and a position.
//
// Formats. The file's format 1 is the 20-slot record itself, bare (`Enregistrement`): what
// every release wrote so far, and what this one writes. A later format, one whose content the
// record cannot carry, is written inside an envelope: a top-level array of exactly two values,
// the format's number (an integer, 2 or more) then the content. A record has 20 slots, so an
// envelope is never taken for one. The envelope is written from the first format that needs it
// only: while a sequence fits format 1, it is written bare, so that a release reading only
// format 1 opens it. An envelope holding format 1 (a record) is read too.
//
// A read goes: the format found (`format_de`) → `migrer`, the one place where a file of an
// older format is brought, step by step, to the current one (today: the envelope taken off) →
// the current format's reader (`lire`). A file of a newer format is refused with
// `message_format_plus_recent`.
namespace Codec_Sequence {

// The format this release reads and writes.
constexpr qint64 format_actuel = 1;

// True when `valeur` has the envelope's form: an array of two values whose first is a format's
// number (an integer, 1 or more).
bool est_enveloppe(const QVariant &valeur);
// The envelope of `contenu` in format `format`.
QVariantList enveloppe(qint64 format, const QVariant &contenu);
// The format a file's value claims: its envelope's number, else 1 (a bare value).
qint64 format_de(const QVariant &valeur);

// Why a file's value gives no record of the current format.
enum class Refus {
    aucun,
    pas_une_sequence, // no record, bare or in an envelope of a format this release knows
    format_plus_recent, // an envelope of a format after `format_actuel`
};

// The record of the current format a file's value holds: an envelope taken off, each step from
// an older format applied in turn. Nothing otherwise, and why in `refus`.
std::optional<QVariantList> migrer(const QVariant &valeur, Refus *refus = nullptr);

// Why a file of format `format` (newer than this release's) is not opened, in French.
QString message_format_plus_recent(qint64 format);

// The sequence a file's value holds (`migrer`, then the current format's reader), or nothing
// (with why, in French, in `raison`) when it holds no record, or a slot or a row has a kind or
// a length that no sequence file holds, or the file is of a newer format.
std::optional<Sequence> lire(const QVariant &valeur, QString *raison = nullptr);

// The record of a sequence: texts as texts, absent values as integer 0, each row in the shape
// it was read in (the current shape for rows made by the editor). Format 1 needs no envelope:
// the record is the file's value as it is.
QVariantList ecrire(const Sequence &sequence);

// The field values of a record, whatever its lists hold (the sequence's lists stay empty), as
// the editor shows them: a value of another kind than its slot's, or missing, is read as the
// empty text; integer 0 is an absent level or field of practice.
Sequence champs(const QVariantList &enregistrement);

// The rows of a list slot as the editor's pages take them, whatever their kinds: a missing
// value, or one of another kind, read as the empty text; a pupils' question not in a row as
// its text alone; the number of lines of an answer given as an integer brought into 0 to 24; a
// common-core item or points present unless missing or integer 0, points given as an integer
// written in figures.
QList<Question_Enseignement> questions_enseignement(const QVariant &liste);
QList<Mot_Vocabulaire> mots_vocabulaire(const QVariant &liste);
QList<Question_Eleve> questions_eleves(const QVariant &liste);
QList<Critere_Evaluation> evaluation(const QVariant &liste);
// An artistic reference row: its picture stored (bytes) or the path of its file (any other
// value read as a text), the comment, the position (0 unless an integer) and the last path;
// a row of fewer than four values is in the older shape.
QList<Reference_Artistique> references(const QVariant &liste);

// The whole sequence as the editor shows a record, whatever it holds: `champs` and every
// list read by the row readers above. Where the strict reader (`lire`) gives a sequence, this
// gives the same one.
Sequence lire_tolerant(const QVariantList &enregistrement);

// One slot of the record: a level, field of practice, common-core item or points (integer 0
// when absent), and the rows of each list as the record holds them.
QVariant valeur(const std::optional<QString> &texte);
QVariantList liste(const std::array<std::optional<QString>, Sequence::nombre_de_champs_pratique> &champs);
QVariantList liste(const QList<Question_Enseignement> &lignes);
QVariantList liste(const QList<Mot_Vocabulaire> &lignes);
QVariantList liste(const QList<Question_Eleve> &lignes);
QVariantList liste(const QList<Reference_Artistique> &lignes);
QVariantList liste(const QList<Critere_Evaluation> &lignes);

} // namespace Codec_Sequence
