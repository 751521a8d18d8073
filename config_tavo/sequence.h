// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// A lesson sequence as the program works with it: one named field per slot of the sequence
// record, and one row type per list. Each type lists its fields once more in `liens()`, right
// under them, which its `==` compares: a new field goes into both. `Codec_Sequence` turns it into the 20-slot
// record that the sequence file holds and back, exactly: every shape the record may take, the older ones
// included, is kept as it was read.

// The size of a tuple of the types a `liens()` ties: the size of its struct when every field is
// tied. A field added to a struct but not to its `liens()` (and so not compared) then stops
// the build at the struct's `static_assert`.
template<typename Liens>
struct Taille_Des_Liens;
template<typename... Champs>
struct Taille_Des_Liens<std::tuple<Champs...>>
{
    static constexpr std::size_t valeur = sizeof(std::tuple<std::decay_t<Champs>...>);
};
template<typename T>
constexpr std::size_t taille_des_liens()
{
    return Taille_Des_Liens<decltype(std::declval<const T &>().liens())>::valeur;
}

// A teaching question (page 3): the main entry and the secondary one.
struct Question_Enseignement
{
    QString principale;
    QString secondaire;
    auto liens() const { return std::tie(principale, secondaire); }
    bool operator==(const Question_Enseignement &autre) const { return liens() == autre.liens(); }
};
static_assert(sizeof(Question_Enseignement) == taille_des_liens<Question_Enseignement>(),
    "a field of Question_Enseignement is missing from its liens()");

// A vocabulary word and its definition (page 4).
struct Mot_Vocabulaire
{
    QString mot;
    QString definition;
    auto liens() const { return std::tie(mot, definition); }
    bool operator==(const Mot_Vocabulaire &autre) const { return liens() == autre.liens(); }
};
static_assert(sizeof(Mot_Vocabulaire) == taille_des_liens<Mot_Vocabulaire>(),
    "a field of Mot_Vocabulaire is missing from its liens()");

// A question put to the pupils (page 5): the question, where the pupil answers and the number
// of answer lines ("0" to "24"). `question_seule`: stored in the older shape, the question text
// alone (answered elsewhere, no lines).
struct Question_Eleve
{
    QString question;
    QString lieu;
    QString lignes;
    bool question_seule = false;
    auto liens() const { return std::tie(question, lieu, lignes, question_seule); }
    bool operator==(const Question_Eleve &autre) const { return liens() == autre.liens(); }
};
static_assert(sizeof(Question_Eleve) == taille_des_liens<Question_Eleve>(),
    "a field of Question_Eleve is missing from its liens()");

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
    auto liens() const { return std::tie(image, fichier, commentaire, position, chemin, chemin_seul); }
    bool operator==(const Reference_Artistique &autre) const { return liens() == autre.liens(); }
};
static_assert(sizeof(Reference_Artistique) == taille_des_liens<Reference_Artistique>(),
    "a field of Reference_Artistique is missing from its liens()");

// An evaluation row (page 7): the competence, its translation for the pupils, and the
// common-core item and the points ("0" to "60") when the page's options give them.
struct Critere_Evaluation
{
    QString competence;
    QString traduction;
    std::optional<QString> socle;
    std::optional<QString> points;
    auto liens() const { return std::tie(competence, traduction, socle, points); }
    bool operator==(const Critere_Evaluation &autre) const { return liens() == autre.liens(); }
};
static_assert(sizeof(Critere_Evaluation) == taille_des_liens<Critere_Evaluation>(),
    "a field of Critere_Evaluation is missing from its liens()");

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

    auto liens() const
    {
        return std::tie(classe, duree, sequence, progression, incitation, demande, notions, consignes,
            contraintes, entree_principale_prog, questionnement, que_vont_app_eleves, champs_pratique,
            questions_enseignement, mots_vocabulaire, questions_eleves, references, evaluation, observations,
            prolong_possibles);
    }
    bool operator==(const Sequence &autre) const { return liens() == autre.liens(); }
    bool operator!=(const Sequence &autre) const { return !(*this == autre); }
};
static_assert(
    sizeof(Sequence) == taille_des_liens<Sequence>(), "a field of Sequence is missing from its liens()");
