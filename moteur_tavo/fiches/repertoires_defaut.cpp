/*
 * Picks where the file dialogs start, runs them, and turns what was read from a chosen sequence
 * file into an accepted record or a warning. The open, save and folder dialogs take their start
 * from repertoire_de_depart and hand the result to Dossiers_Retenus, whose folder for that kind
 * then comes first next time. On the reading side, sequence_lue relies on sequence_acceptee, which
 * migrates the record before measuring it and shows one warning for each refusal. The functions
 * keep no state of their own; what lasts between calls is held by Dossiers_Retenus and the
 * settings.
 */
#include "moteur_tavo/fiches/repertoires_defaut.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/champs_sequence.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/tempo_lecture.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace Repertoires_Defaut {

const QString filtre_sequence = QStringLiteral("Fichier préparation prof (.tvsq) (*.tvsq)");

std::optional<QString> repertoire_configure(
    const QString &rep_tavo, const QString &chem_tempo_1, const QString &chem_tempo_2)
{
    // Tempo_lecture is built only once rep_tavo has yielded an entry for chem_tempo_1; without one
    // the answer is nothing, whatever the working directory holds.
    if (entrees_contenant(rep_tavo, chem_tempo_1).isEmpty())
        return std::nullopt;
    const QString premiere
        = Tempo_lecture(rep_tavo, repertoire_de_travail(), chem_tempo_1, chem_tempo_2, Reglages::suffixe)
              .valeur(1);
    if (premiere.isEmpty())
        return std::nullopt;
    return premiere;
}

QString message_par_defaut(const QString &operation)
{
    // Both arguments go in with a single arg call, and the second is the text "%1" itself, so the
    // result still has one open placeholder. With the operation "X" it reads "... de X ... le
    // chemin %1 ...", and repertoire_de_depart later fills in the home folder.
    return QStringLiteral("Le répertoire par défaut de %1 n'a pas été modifié par l'utilisateur\n"
                          "dans la configuration ; le chemin %2 est utilisé à la place.")
        .arg(operation, QStringLiteral("%1"));
}

QString repertoire_de_depart(const Emplacement &emplacement)
{
    // A remembered folder wins at once: the configuration is not read and nothing is logged.
    if (const std::optional<QString> retenu = Dossiers_Retenus::dossier(emplacement.genre))
        return *retenu;
    const QString depart = QDir::homePath();
    const std::optional<QString> configure = repertoire_configure(Chemin_Rep_Tempo().chemin_tempo(),
        emplacement.nom_reglage, Reglages::second_nom(emplacement.nom_reglage));
    // isDir also turns down a path that exists but is now a plain file, so it is reported below
    // like a folder that is gone.
    if (configure && QFileInfo(*configure).isDir())
        return *configure;
    TAVO_Print(QStringLiteral(" "));
    // Two different causes lead to the home folder: a configured folder that is no longer usable,
    // or none configured. Only the second uses the caller's message_maison. The two-argument arg
    // replaces in one pass, so a "%2" inside the folder's name stays as it is.
    if (configure)
        TAVO_Print(
            QStringLiteral("Le répertoire %1, choisi dans la configuration, n'existe plus ; le chemin %2 "
                           "est utilisé à la place.")
                .arg(*configure, depart));
    else
        TAVO_Print(emplacement.message_maison.arg(depart));
    // Applies after either message, not just after message_maison.
    if (emplacement.blanc_apres)
        TAVO_Print(QStringLiteral(" "));
    return depart;
}

QString fichier_a_ouvrir(
    QWidget *parent, const Emplacement &emplacement, const QString &titre, const QString &filtre)
{
    // The start folder is worked out before the dialog opens, so the log lines about the home
    // folder appear even when the user then cancels.
    const QString chemin
        = Dialogues::fichier_a_ouvrir(parent, titre, repertoire_de_depart(emplacement), filtre);
    // Reached after a cancel too, so retenir_fichier must cope with an empty path.
    Dossiers_Retenus::retenir_fichier(emplacement.genre, chemin);
    return chemin;
}

QString fichier_a_enregistrer(QWidget *parent, const Emplacement &emplacement, const QString &titre,
    const QString &nom_propose, const QString &filtre, const QString &suffixe)
{
    const QFileInfo propose(nom_propose);
    QString depart;
    // An absolute path whose folder exists is used whole, and repertoire_de_depart is not called,
    // so nothing is logged about the home folder. Otherwise only the file name survives:
    // "/gone/a.tvsq" becomes "a.tvsq" in the start folder.
    if (propose.isAbsolute() && propose.absoluteDir().exists())
        depart = QDir::toNativeSeparators(propose.absoluteFilePath());
    else if (nom_propose.isEmpty())
        depart = repertoire_de_depart(emplacement);
    else
        depart = joindre_chemin(repertoire_de_depart(emplacement), propose.fileName());
    const QString chemin = Dialogues::fichier_a_enregistrer(parent, titre, depart, filtre, suffixe);
    Dossiers_Retenus::retenir_fichier(emplacement.genre, chemin);
    return chemin;
}

QString dossier_a_choisir(QWidget *parent, const Emplacement &emplacement, const QString &titre)
{
    const QString dossier = Dialogues::repertoire_existant(parent, titre, repertoire_de_depart(emplacement));
    Dossiers_Retenus::retenir_dossier(emplacement.genre, dossier);
    return dossier;
}

QString choisir_sequence(QWidget *parent, const QString &operation)
{
    // The braces fill Emplacement in declaration order, so reordering its fields would break this
    // call. The message keeps its "%1" open for the home folder.
    return fichier_a_ouvrir(parent,
        { Dossiers_Retenus::Genre::Sequences, Reglages::chem_charg_rep_seq_prof,
            message_par_defaut(operation), false },
        QStringLiteral("Ouvrir un fichier de préparation prof"), filtre_sequence);
}

QString raison_sequence_illisible(const QString &chemin)
{
    // Native separators are for display; the diagnosis below works on the path as given.
    const QString nom = QDir::toNativeSeparators(chemin);
    // The cause is looked up again from the path at the time of the warning, so it describes the
    // file as it is now, not as it was when read.
    switch (Config_Seq_Prof::echec_de_lecture(chemin)) {
    case Config_Seq_Prof::Echec::absent:
        return QStringLiteral("Le fichier %1 n'existe pas (ou plus) : il a peut-être été déplacé, renommé "
                              "ou supprimé.")
            .arg(nom);
    case Config_Seq_Prof::Echec::dossier:
        return QStringLiteral("%1 est un dossier, pas une séquence : choisissez un fichier de séquence "
                              "(.tvsq).")
            .arg(nom);
    case Config_Seq_Prof::Echec::special:
        return QStringLiteral("%1 n'est pas un fichier ordinaire (c'est un tube, un périphérique ou une "
                              "prise) : une séquence ne peut pas y être lue.")
            .arg(nom);
    case Config_Seq_Prof::Echec::trop_gros:
        return QStringLiteral("Le fichier %1 est trop volumineux pour être une séquence (plus de %2 Mo).")
            .arg(nom)
            .arg(Config_Seq_Prof::taille_maximale / (1024 * 1024));
    case Config_Seq_Prof::Echec::vide:
        return QStringLiteral("Le fichier %1 est vide : ce n'est pas une séquence du professeur.").arg(nom);
    case Config_Seq_Prof::Echec::interdit:
        return QStringLiteral("Le fichier %1 ne peut pas être ouvert : vous n'avez pas le droit de le lire.")
            .arg(nom);
    // These outcomes name no more precise cause, so they share the general message after the
    // switch. Listing them instead of using a default lets the compiler point out a newly added
    // Echec value.
    case Config_Seq_Prof::Echec::aucun:
    case Config_Seq_Prof::Echec::chemin_vide:
    case Config_Seq_Prof::Echec::contenu:
        break;
    }
    return QStringLiteral("Le fichier %1 ne peut pas être lu comme une séquence du professeur !").arg(nom);
}

void avertir_sequence_illisible(QWidget *parent, const QString &chemin)
{
    Dialogues::avertissement(parent, QStringLiteral("Message"), raison_sequence_illisible(chemin));
}

bool refuser_format_plus_recent(QWidget *parent, const QString &chemin, const QVariant &lu)
{
    Codec_Sequence::Refus refus = Codec_Sequence::Refus::aucun;
    // Only the reason matters here; the migrated record is dropped.
    Codec_Sequence::migrer(lu, &refus);
    // Any other refusal returns false without a message, leaving the caller to warn.
    if (refus != Codec_Sequence::Refus::format_plus_recent)
        return false;
    const qint64 format = Codec_Sequence::format_de(lu);
    TAVO_Print(QStringLiteral("Séquence refusée (format n° %1) : %2").arg(format).arg(chemin));
    Dialogues::avertissement(parent, QStringLiteral("Message"),
        QStringLiteral("Le fichier %1 n'est pas ouvert.\n%2")
            .arg(QDir::toNativeSeparators(chemin), Codec_Sequence::message_format_plus_recent(format)));
    return true;
}

std::optional<QVariantList> sequence_acceptee(QWidget *parent, const QString &chemin, const QVariant &lu)
{
    if (chemin.isEmpty())
        return std::nullopt;
    const std::optional<QVariantList> migre = Codec_Sequence::migrer(lu);
    if (!migre) {
        // refuser_format_plus_recent shows its own box when it returns true, so the general
        // warning runs only on false and the user never sees both.
        if (!refuser_format_plus_recent(parent, chemin, lu))
            avertir_sequence_illisible(parent, chemin);
        return std::nullopt;
    }
    const QVariantList enregistrement = *migre;
    const int lignes = Enregistrement::plus_longue_liste(enregistrement);
    // The limit is inclusive: a list of exactly lignes_par_liste_maximum rows passes, one more is
    // refused.
    if (lignes > Enregistrement::lignes_par_liste_maximum) {
        TAVO_Print(
            QStringLiteral("Séquence refusée (%1 lignes dans une liste) : %2").arg(lignes).arg(chemin));
        Dialogues::avertissement(parent, QStringLiteral("Message"),
            QStringLiteral("Le fichier %1 n'est pas ouvert : une de ses listes compte %2 lignes.\n"
                           "Une séquence de Tavorel en compte au plus %3 par liste.")
                .arg(QDir::toNativeSeparators(chemin))
                .arg(lignes)
                .arg(Enregistrement::lignes_par_liste_maximum));
        return std::nullopt;
    }
    // Only the first field over its limit is reported, so a file with several may be refused again
    // for the next one after a correction.
    if (const std::optional<Champs_Sequence::Depassement> trop_long
        = Champs_Sequence::premier_depassement(enregistrement)) {
        // The box groups digits the French way whatever the system's locale, while the log line
        // keeps plain digits.
        const QLocale francais(QLocale::French, QLocale::France);
        TAVO_Print(QStringLiteral("Séquence refusée (« %1 » : %2 caractères) : %3")
                       .arg(trop_long->champ)
                       .arg(trop_long->longueur)
                       .arg(chemin));
        Dialogues::avertissement(parent, QStringLiteral("Message"),
            QStringLiteral("Le fichier %1 n'est pas ouvert : le champ « %2 » compte %3 caractères.\n"
                           "Une séquence de Tavorel en compte au plus %4 dans ce champ.")
                .arg(QDir::toNativeSeparators(chemin), trop_long->champ,
                    francais.toString(trop_long->longueur), francais.toString(trop_long->maximum)));
        return std::nullopt;
    }
    return enregistrement;
}

std::optional<Sequence_Lue> sequence_lue(QWidget *parent, const QString &chemin, const QVariant &lu)
{
    // An empty result has already been explained to the user, or comes from a cancelled dialog, so
    // no message is added here.
    const std::optional<QVariantList> acceptee = sequence_acceptee(parent, chemin, lu);
    if (!acceptee)
        return std::nullopt;
    Sequence_Lue lue;
    // A failed read does not empty the outer optional: the caller gets a Sequence_Lue with no
    // sequence and the reason in refus, and must test both levels.
    lue.sequence = Codec_Sequence::lire(*acceptee, &lue.refus);
    if (lue.sequence) {
        // What the editor shows on one line, the sheets print on one line.
        Sequence &s = *lue.sequence;
        if (s.classe)
            s.classe = Champs_Sequence::sur_une_ligne(*s.classe);
        // Looping over pointers rewrites the fields in place; a loop over copies would leave the
        // sequence unchanged. Html_feuille_eval::parametres_de takes the number, title and prompt
        // from these same fields.
        for (QString *champ : { &s.duree, &s.sequence, &s.progression, &s.incitation })
            *champ = Champs_Sequence::sur_une_ligne(*champ);
    }
    return lue;
}

} // namespace Repertoires_Defaut
