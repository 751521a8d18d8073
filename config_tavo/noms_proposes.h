// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The names the save dialogs propose, built from the sequence: its number and its title, then
// what the file is. "SEQ7 - L'objet détourné.tvsq", "SEQ7 - L'objet détourné - fiche élève.pdf",
// "5B - L'objet détourné - évaluation.pdf". A missing number or title is left out; every name is
// made safe for every file system by `nom_de_fichier_compose`.
namespace Noms_Proposes {

// The number as a name shows it: "SEQ" before a number typed beginning with a digit ("7" gives
// "SEQ7", "7b" "SEQ7b"), anything else as typed ("SEQ 7", "Séquence 7"); empty stays empty.
QString numero(const QString &sequence);

// "SEQ7 - L'objet détourné.tvsq"; "Séquence sans titre.tvsq" without number nor title.
QString sequence(const QString &numero_sequence, const QString &titre);
// "SEQ7 - L'objet détourné - fiche professeur.pdf"; "Fiche professeur.pdf" alone.
QString fiche_professeur(const QString &numero_sequence, const QString &titre);
// "SEQ7 - L'objet détourné - fiche élève.pdf"; "Fiche élève.pdf" alone.
QString fiche_eleve(const QString &numero_sequence, const QString &titre);
// "5B - L'objet détourné - évaluation.pdf": the class, the title (else the number), then
// "évaluation"; `marque` (" (2)") goes before the suffix, to tell two classes apart.
QString evaluation(const QString &classe, const QString &numero_sequence, const QString &titre,
    const QString &marque = QString());

} // namespace Noms_Proposes
