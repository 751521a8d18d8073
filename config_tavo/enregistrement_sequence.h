#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The sequence record: a list of exactly 20 slots made of four kinds of values only, text
// (QString), integer (qint64), byte string (QByteArray) and list (QVariantList). Integer 0
// marks an absent value and differs from the text "0". These helpers read and build records
// without each caller repeating the kind checks.
namespace Enregistrement {

enum Case : int {
    classe = 0,
    duree,
    sequence,
    progression,
    incitation,
    demande,
    notions,
    consignes,
    contraintes,
    entree_principale_prog,
    questionnement,
    que_vont_app_eleves,
    liste_champ_prat_plast,
    liste_questions_enseignement,
    liste_mots_vocabulaire,
    liste_questions_pos_elev,
    liste_ref_artistiques,
    liste_evaluation,
    observations,
    prolong_possibles,
};
inline constexpr int nombre_de_cases = 20;
inline constexpr int nombre_de_champs_pratique = 6;

enum class Genre { texte, entier, octets, liste, autre };

Genre genre(const QVariant &valeur);
inline bool est_texte(const QVariant &valeur)
{
    return genre(valeur) == Genre::texte;
}
inline bool est_entier(const QVariant &valeur)
{
    return genre(valeur) == Genre::entier;
}
inline bool est_octets(const QVariant &valeur)
{
    return genre(valeur) == Genre::octets;
}
inline bool est_liste(const QVariant &valeur)
{
    return genre(valeur) == Genre::liste;
}
// Integer 0, the mark of an absent value (never true for the text "0").
bool est_zero(const QVariant &valeur);

// The value if it has the kind asked for, otherwise the empty value of that kind.
QString texte(const QVariant &valeur);
qint64 entier(const QVariant &valeur);
QByteArray octets(const QVariant &valeur);
QVariantList liste(const QVariant &valeur);

// Element i of a list, or an invalid value when the list is too short.
QVariant element(const QVariantList &liste, int i);

// Equal value for value and kind for kind (QVariant's own == takes the text "0" for 0).
bool identiques(const QVariant &a, const QVariant &b);

// True for a list of exactly 20 slots.
bool est_enregistrement(const QVariant &valeur);

// The record of a new editor: twelve empty texts,
// six integers 0, five empty lists, two empty texts.
QVariantList vide();

// The record as text, for the message log: lists between brackets, texts between single
// quotes, byte strings as b'...', integers in decimal.
QString en_texte(const QVariant &valeur);

} // namespace Enregistrement
