// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sequence.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The one way between a `Sequence` and the 20-slot record of the sequence file
// (`Enregistrement`). Reading then writing gives back the very record read, kinds and shapes
// included: integer 0 for an absent level, field of practice, common-core item or points; the
// questions of page 5 stored as texts alone; the references stored as a path, a comment and a
// position.
namespace Codec_Sequence {

// The sequence a record holds, or nothing (with why, in French, in `raison`) when the value is
// no record or a slot or a row has a kind or a length that no sequence file holds.
std::optional<Sequence> lire(const QVariant &enregistrement, QString *raison = nullptr);

// The record of a sequence: texts as texts, absent values as integer 0, each row in the shape
// it was read in (the current shape for rows made by the editor).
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
