#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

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
// At most this many rows in each of the five lists (slots 13 to 17): far beyond any real
// sequence, and few enough for the editor to load and close any accepted file at once. The
// editor adds no row beyond it and refuses a file that holds more.
inline constexpr int lignes_par_liste_maximum = 100;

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

// The number of rows of the longest of the five lists of a record (slots 13 to 17).
int plus_longue_liste(const QVariantList &enregistrement);

// Puts into each artistic reference of the record (slot 16) whose image is still a path the
// Base64 that `base64_de` gives for that path; a row of the older form (path, comment, position)
// also gets the path as its fourth element. No file is read here: `base64_de` decides which paths
// give a picture (the program's own working copies) and gives nothing for any other. False when
// a path gives nothing: with `garder_illisibles` such a row keeps its path and the others are
// embedded, otherwise the record is left unchanged.
using Source_Images = std::function<std::optional<QByteArray>(const QString &chemin)>;
bool incorporer_images(
    QVariantList *enregistrement, const Source_Images &base64_de, bool garder_illisibles = false);

// The record of a new editor: twelve empty texts,
// six integers 0, five empty lists, two empty texts.
QVariantList vide();

// The record as text, for the message log: lists between brackets, texts between single
// quotes, byte strings as b'...', integers in decimal.
QString en_texte(const QVariant &valeur);

} // namespace Enregistrement
