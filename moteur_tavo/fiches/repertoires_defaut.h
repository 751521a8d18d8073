#pragma once

#include "config_tavo/dossiers_retenus.h"
#include "config_tavo/sequence.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QWidget;

// What the file dialogs of the editor and of the two sheet tabs share: where they start, what
// they remember, and the warning for a chosen file that is no sequence.
//
// A dialog for a file of one kind (Dossiers_Retenus::Genre) opens, first to last:
// 1. where the teacher last took or put a file of that kind, while that folder exists;
// 2. in the folder that the configuration sets for this dialog, while it exists;
// 3. in the home folder, which the message log then names.
// Each file or folder chosen in such a dialog is remembered for its kind.
namespace Repertoires_Defaut {

// The folder kept on the first line of the settings file `chem_tempo_1` (second name
// `chem_tempo_2`) of the user data directory `rep_tavo`, or of the working directory; nothing
// when there is no such file or its first line is empty.
std::optional<QString> repertoire_configure(
    const QString &rep_tavo, const QString &chem_tempo_1, const QString &chem_tempo_2);

// Where a dialog starts, and what the log says when it is the home folder.
struct Emplacement
{
    Dossiers_Retenus::Genre genre;
    // The configuration's folder for this dialog (one of the seven "data_chem_" settings).
    QString nom_reglage;
    // The log line when the home folder is used, "%1" standing for it (see `message_par_defaut`).
    QString message_maison;
    // A line of one blank after it.
    bool blanc_apres = false;
};

// "Le répertoire par défaut de <operation> n'a pas été modifié par l'utilisateur\ndans la
// configuration ; le chemin %1 est utilisé à la place."
QString message_par_defaut(const QString &operation);

// The folder a dialog of `emplacement` starts in, as the order above says. The home folder is
// logged as " " then its message (then " " when `blanc_apres`); a configured folder that is gone
// is logged likewise, by its path.
QString repertoire_de_depart(const Emplacement &emplacement);

// An open dialog of `emplacement`; the folder of the file chosen is remembered. Empty on a
// cancel.
QString fichier_a_ouvrir(
    QWidget *parent, const Emplacement &emplacement, const QString &titre, const QString &filtre);

// A save dialog of `emplacement` for files ending in `suffixe` (Dialogues::fichier_a_enregistrer),
// proposing `nom_propose`: a file name, proposed in the start folder; or the absolute path of a
// file (the sequence's own), proposed in its folder while that folder exists, else by its name in
// the start folder; nothing when empty. The folder of the file chosen is remembered. Empty on a
// cancel.
QString fichier_a_enregistrer(QWidget *parent, const Emplacement &emplacement, const QString &titre,
    const QString &nom_propose, const QString &filtre, const QString &suffixe);

// A folder dialog of `emplacement`; the folder chosen is remembered. Empty on a cancel.
QString dossier_a_choisir(QWidget *parent, const Emplacement &emplacement, const QString &titre);

// The filter of the dialogs that open or save a sequence file.
extern const QString filtre_sequence;

// Asks which sequence file to open ("Ouvrir un fichier de préparation prof"), starting where
// sequences were last opened or saved, else in the folder kept for opening sequences (the log
// names the home folder otherwise, as the `operation` of the message). Empty text on a cancel.
QString choisir_sequence(QWidget *parent, const QString &operation);

// Warns (a box titled "Message" naming the file) that `chemin` cannot be read as a sequence, and
// why, as the file system tells it: a file that is missing, a folder, a pipe or a device, a file
// too large, empty or that the user may not read, or one whose content is no sequence.
void avertir_sequence_illisible(QWidget *parent, const QString &chemin);
// That warning's text.
QString raison_sequence_illisible(const QString &chemin);

// True, after a warning naming the file, when `lu` (read from `chemin`) is a sequence file of a
// format newer than this release's (`Codec_Sequence::message_format_plus_recent`).
bool refuser_format_plus_recent(QWidget *parent, const QString &chemin, const QVariant &lu);

// The record read from `chemin` (`lu`, as the sequence file reader gave it), brought to the
// current format (`Codec_Sequence::migrer`), when it is a sequence whose lists stay within
// Enregistrement::lignes_par_liste_maximum rows and whose texts within their fields' lengths
// (Champs_Sequence). Otherwise nothing, and a warning naming the file (and the field, or the
// newer format) says why; an empty `chemin` (a cancelled dialog) says nothing.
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
