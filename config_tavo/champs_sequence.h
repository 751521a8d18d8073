// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// The fields of the sequence record as the teacher knows them: their French names (the labels of
// the editor's pages), which of them hold a single line, and how long their texts may be.
//
// The limits stand far above any real sequence: a file whose texts go beyond them was not made by
// the editor, and every reader refuses it, naming the field, before a widget lays it out; the
// editor's fields take no more while the teacher types or pastes.
namespace Champs_Sequence {

// The longest text of a one-line field (duration, number, title, prompt, a combo box's entry, a
// path...) and of a text of several lines (the request, a definition, a comment...), counted as
// QString counts (UTF-16 code units), as QLineEdit::maxLength does.
inline constexpr int longueur_ligne_maximum = 10000;
inline constexpr int longueur_texte_maximum = 200000;

// A line break of any system or of Unicode: LF, CR, VT, FF, the separators FS, GS and RS, NEL,
// and the line and paragraph separators U+2028 and U+2029.
bool est_saut_de_ligne(QChar c);
bool contient_saut_de_ligne(const QString &texte);
// `texte` on one line: each line break (CR followed by LF counting as one) made a single space.
QString sur_une_ligne(const QString &texte);

// The French name of slot `rang`: "Titre progression", "Mots de vocabulaire"...
QString nom_case(int rang);
// Whether a text of slot `rang` holds one line: the fields of page 1 that are line edits, the
// main entry, the fields of practice.
bool case_sur_une_ligne(int rang);
// Element `element` of a row of the list slot `rang` (13 to 17): its name ("mot", "définition",
// "commentaire"...) and whether it holds one line (a combo box's entry, a path, a number).
QString nom_element(int rang, int element);
bool element_sur_une_ligne(int rang, int element);
// A value as a message names it: "Titre progression", "Champ des pratiques plastiques, case 3",
// "Mots de vocabulaire, ligne 2 (définition)". `ligne` and `element` count from 0; -1 for none.
QString nom_valeur(int rang, int ligne = -1, int element = -1);

// A text longer than its field takes.
struct Depassement
{
    QString champ; // as `nom_valeur` names it
    qint64 longueur = 0;
    int maximum = 0;
};
// The first text of the record (any value of it, in any shape) longer than its field takes;
// nothing when every text fits.
std::optional<Depassement> premier_depassement(const QVariantList &enregistrement);

} // namespace Champs_Sequence
