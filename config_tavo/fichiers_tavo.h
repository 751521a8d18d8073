#pragma once

#include "config_tavo/ecriture_sure.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// File-system steps on Tavorel's own files, with the working-directory fallback: a step that
// fails in the user data directory is done again in the current working directory.

// Names of the entries of `repertoire` (files, hidden ones included) whose name contains
// `fragment`, sorted by name. `ok` tells whether the directory could be listed at all. For
// finding, never for removing: a name holding a fragment may be anybody's.
QStringList entrees_contenant(const QString &repertoire, const QString &fragment, bool *ok = nullptr);

// `motif` (a regular expression) made to match a whole name, never a part of one.
QRegularExpression forme_exacte(const QString &motif);

// Names of the entries of `repertoire` (files, hidden ones included; no directory) whose whole
// name has `forme` (made by `forme_exacte`), sorted by name. `ok` as above.
QStringList entrees_de_forme(const QString &repertoire, const QRegularExpression &forme, bool *ok = nullptr);

// Removes the entries of `repertoire` whose whole name has `forme`: only the program's own files
// are ever named so. False when the directory cannot be listed or an entry cannot be removed.
bool supprimer_entrees_de_forme(const QString &repertoire, const QRegularExpression &forme);

// The same in the user data directory; on failure, the same in the working directory, where
// only files of exactly these names go. False only when both fail.
bool supprimer_entrees_de_forme_avec_repli(const QRegularExpression &forme);

// Removes the file `nom` from the user data directory; when that fails, the file of that name
// in the working directory. A file that is absent counts as removed.
bool supprimer_fichier_avec_repli(const QString &nom);

// Writes `texte` as UTF-8, whole or not at all (an earlier file left as it was on failure);
// line ends become CR LF on Windows. `cible`: one of the program's own files unless said.
Ecriture_Sure::Resultat ecrire_fichier_texte(const QString &chemin, const QString &texte,
    Ecriture_Sure::Cible cible = Ecriture_Sure::Cible::du_programme);

// Appends `texte` as UTF-8, creating the file when missing; CR LF line ends on Windows.
bool ajouter_au_fichier_texte(const QString &chemin, const QString &texte);

// The text of a file read as UTF-8 (CR LF read back as "\n" on Windows). False when it cannot be opened.
bool lire_fichier_texte(const QString &chemin, QString *texte);

// The current working directory, absolute, with native separators.
QString repertoire_de_travail();

// `repertoire` + separator + `nom`, with native separators.
QString joindre_chemin(const QString &repertoire, const QString &nom);

// `nom` + `suffixe` (".pdf") made a file name that Windows, macOS and Linux all accept: quote
// marks around the whole name ("…", '…', « … », “…”) are dropped, and so are question marks that end
// it with the blanks before them ("Qui suis-je ?" gives "Qui suis-je"); the characters the systems
// refuse elsewhere (< > : / \ | ? * and control characters) become "-" and double quotes "'",
// blanks (tabs and line breaks among them) are made single, neither a blank nor a dot ends the name
// before its suffix nor does a dot begin it, a name Windows keeps for devices (CON, PRN, AUX, NUL, COM1 to
// COM9, LPT1 to LPT9, whatever follows a dot) gets "_" before it, and the whole stays within 255 bytes of
// UTF-8 (a long name is cut, never inside a character). A name left empty becomes "_".
QString nom_de_fichier_sur(const QString &nom, const QString &suffixe);

// A part of a file name as `nom_de_fichier_sur` and `nom_de_fichier_compose` take it: one line,
// single blanks, without the quote marks around it nor the question marks that end it ("« Qui
// suis-je ? »" gives "Qui suis-je"); the characters refused stay, for `nom_de_fichier_sur`.
QString partie_de_nom(const QString &texte);

// The name Tavorel proposes for a file made of `parties` ("SEQ7", a title, "fiche élève"): each
// part cleaned as `nom_de_fichier_sur` cleans a whole name (the quote marks around it and the
// question marks that end it dropped), the empty ones left out, the others joined by " - ", then
// made safe by `nom_de_fichier_sur`. A name longer than 255 bytes loses the end of its longest
// part, not its last one ("fiche élève" stays). With every part empty, `si_vide`.
QString nom_de_fichier_compose(const QStringList &parties, const QString &suffixe, const QString &si_vide);
