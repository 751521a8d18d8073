// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// A lesson sequence as the program works with it: one named field per slot of the sequence
// record, and one row type per list. `Codec_Sequence` turns it into the 20-slot record that the
// sequence file holds and back, exactly: every shape the record may take, the older ones
// included, is kept as it was read.

// A teaching question (page 3): the main entry and the secondary one.
struct Question_Enseignement
{
    QString principale;
    QString secondaire;
    bool operator==(const Question_Enseignement &autre) const;
};

// A vocabulary word and its definition (page 4).
struct Mot_Vocabulaire
{
    QString mot;
    QString definition;
    bool operator==(const Mot_Vocabulaire &autre) const;
};

// A question put to the pupils (page 5): the question, where the pupil answers and the number
// of answer lines ("0" to "24"). `question_seule`: stored in the older shape, the question text
// alone (answered elsewhere, no lines).
struct Question_Eleve
{
    QString question;
    QString lieu;
    QString lignes;
    bool question_seule = false;
    bool operator==(const Question_Eleve &autre) const;
};

// An artistic reference (page 6): its picture, the comment, the position in the page (from 0)
// and the path of the picture file. The picture is the Base64 of its file once embedded (the
// saved form); before that, and in the older shape, the path of its file (`fichier`; a single
// blank for a row whose picture was never chosen). `chemin_seul`: the older shape, without
// the last path.
struct Reference_Artistique
{
    std::optional<QByteArray> image;
    QString fichier;
    QString commentaire;
    qint64 position = 0;
    QString chemin;
    bool chemin_seul = false;
    bool operator==(const Reference_Artistique &autre) const;
};

// An evaluation row (page 7): the competence, its translation for the pupils, and the
// common-core item and the points ("0" to "60") when the page's options give them.
struct Critere_Evaluation
{
    QString competence;
    QString traduction;
    std::optional<QString> socle;
    std::optional<QString> points;
    bool operator==(const Critere_Evaluation &autre) const;
};

struct Sequence
{
    static constexpr int nombre_de_champs_pratique = 6;

    // "6", "5", "4" or "3"; nothing when saved without a level. A new sequence holds the empty
    // text, as the empty record does.
    std::optional<QString> classe = QString();
    QString duree;
    QString sequence; // the sequence's number, free text
    QString progression; // the title
    QString incitation;
    QString demande;
    QString notions;
    QString consignes;
    QString contraintes;
    QString entree_principale_prog;
    QString questionnement;
    QString que_vont_app_eleves;
    // Each field of practice: its fixed text when checked, nothing otherwise.
    std::array<std::optional<QString>, nombre_de_champs_pratique> champs_pratique;
    QList<Question_Enseignement> questions_enseignement;
    QList<Mot_Vocabulaire> mots_vocabulaire;
    QList<Question_Eleve> questions_eleves;
    QList<Reference_Artistique> references;
    QList<Critere_Evaluation> evaluation;
    QString observations;
    QString prolong_possibles;

    bool operator==(const Sequence &autre) const;
    bool operator!=(const Sequence &autre) const { return !(*this == autre); }
};
