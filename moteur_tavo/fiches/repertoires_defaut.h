#pragma once

#include "config_tavo/sequence.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QWidget;

// What the file dialogs of the editor and of the two sheet tabs share: where they start (the
// folder the user set in the configuration, kept in a settings file, or else the home folder,
// which the message log then names), and the warning for a chosen file that is no sequence.
namespace Repertoires_Defaut {

// The folder kept on the first line of the settings file `chem_tempo_1` (second name
// `chem_tempo_2`) of the user data directory `rep_tavo`, or of the working directory; nothing
// when there is no such file or its first line is empty.
std::optional<QString> repertoire_configure(
    const QString &rep_tavo, const QString &chem_tempo_1, const QString &chem_tempo_2);

// The folder kept in the settings file `nom_reglage`, else the home folder, logged as " " and
// "Le répertoire par défaut de <operation> n'a pas été modifié…" (then " " when `blanc_apres`).
QString repertoire_de_depart(
    const QString &rep_tavo, const QString &nom_reglage, const QString &operation, bool blanc_apres);

// The filter of the dialogs that open or save a sequence file.
extern const QString filtre_sequence;

// Asks which sequence file to open ("Ouvrir un fichier de préparation prof"), starting in the
// folder kept for opening sequences (the log names the home folder otherwise, as the
// `operation` of the message). Empty text on a cancel.
QString choisir_sequence(QWidget *parent, const QString &rep_tavo, const QString &operation);

// Warns (a box titled "Message" naming the file) that `chemin` cannot be read as a sequence, and
// why, as the file system tells it: a file that is missing, a folder, a pipe or a device, a file
// too large, empty or that the user may not read, or one whose content is no sequence.
void avertir_sequence_illisible(QWidget *parent, const QString &chemin);
// That warning's text.
QString raison_sequence_illisible(const QString &chemin);

// The record read from `chemin` (`lu`, as the sequence file reader gave it) when it is a sequence
// whose lists stay within Enregistrement::lignes_par_liste_maximum rows and whose texts within
// their fields' lengths (Champs_Sequence). Otherwise nothing, and a warning naming the file (and
// the field) says why; an empty `chemin` (a cancelled dialog) says nothing.
std::optional<QVariantList> sequence_acceptee(QWidget *parent, const QString &chemin, const QVariant &lu);

// A sequence file a sheet tab opened: the sequence it holds, or, for a file whose values no
// sequence has (a row too short, a text where a number belongs...), why: the tab keeps such a
// file open and refuses its sheets with that reason, as a sheet the builder refuses.
struct Sequence_Lue
{
    std::optional<Sequence> sequence;
    QString refus;
};

// The sequence file `chemin` accepted by `sequence_acceptee` (same warnings), read through
// `Codec_Sequence`, its one-line fields (duration, number, title, prompt, main entry) on one line
// as the editor shows them; nothing when it is not accepted.
std::optional<Sequence_Lue> sequence_lue(QWidget *parent, const QString &chemin, const QVariant &lu);

} // namespace Repertoires_Defaut
