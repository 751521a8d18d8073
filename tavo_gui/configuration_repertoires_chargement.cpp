// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/configuration_repertoires_chargement.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tempo_lecture.h"
#include "tavo_gui/outils_configuration.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using Outils_Configuration::journaliser;
using Outils_Configuration::placer_dans_groupe;

namespace {

// One row of the directories page.
struct Ligne_Repertoire
{
    QString suffixe; // objectName of the line: "ligne_" + suffix; of the button: "bout_" + suffix
    // Serves twice: as the visible label and as the accessible description of the button.
    QString libelle;
    // The constructor derives the second name from this one with Reglages::second_nom, so the
    // table needs only the first.
    QString premier_nom; // settings file
    QString message; // message-log line written before the path
    // Slot connected to the row's button. It takes no argument and so carries its row number
    // itself.
    void (Configuration_Repertoires_Chargement::*operation)();
};

using Page_Repertoires = Configuration_Repertoires_Chargement;

// The position of an entry is its identity: it gives the grid row, the index in liste_lignes and
// the number that the entry's slot passes to choisir_repertoire. For example,
// "chem_sauv_fiche_prof" is entry 3 and rep_chem_sauv_fiche_prof passes 3. Moving an entry without
// changing its slot would make a button show and store its path under another row.
const std::array<Ligne_Repertoire, 7> &lignes_repertoires()
{
    // Built once, on the first call, and not at program start, so it does not depend on the
    // Reglages names being initialised before this file's own globals.
    static const std::array<Ligne_Repertoire, 7> lignes { {
        { QStringLiteral("chem_charg_ref_art"), QStringLiteral("Chargement des références artistiques :"),
            Reglages::chem_charg_rep_ref_art,
            QStringLiteral("Configuration ; répertoire de chargement des références artistiques :"),
            &Page_Repertoires::rep_chem_charg_ref_art },
        { QStringLiteral("chem_charg_seq_prof"), QStringLiteral("Chargement de la séquence du prof :"),
            Reglages::chem_charg_rep_seq_prof,
            QStringLiteral("Configuration ; répertoire de chargement de la séquence du professeur :"),
            &Page_Repertoires::rep_chem_charg_seq_prof },
        { QStringLiteral("chem_sauv_seq_prof"), QStringLiteral("Sauvegarde de la séquence du prof :"),
            Reglages::chem_sauv_rep_seq_prof,
            QStringLiteral("Configuration ; répertoire d'enregistrement de la séquence du professeur :"),
            &Page_Repertoires::rep_chem_sauv_seq_prof },
        { QStringLiteral("chem_sauv_fiche_prof"), QStringLiteral("Sauvegarde de la fiche du prof (pdf) :"),
            Reglages::chem_sauv_rep_fiche_prof,
            QStringLiteral("Configuration ; répertoire d'enregistrement de la fiche du professeur :"),
            &Page_Repertoires::rep_chem_sauv_fiche_prof },
        { QStringLiteral("chem_sauv_fiche_eleve"), QStringLiteral("Sauvegarde de la fiche élève (pdf) :"),
            Reglages::chem_sauv_rep_fiche_elev,
            QStringLiteral("Configuration ; répertoire d'enregistrement de la fiche élève :"),
            &Page_Repertoires::rep_chem_sauv_fiche_eleve },
        { QStringLiteral("chem_charg_liste_eleves_xls"),
            QStringLiteral("Chargement liste élèves pour évaluation :"),
            Reglages::chem_charg_rep_liste_elev_xls,
            QStringLiteral("Configuration ; répertoire de chargement de la liste des élèves (fichier xls) :"),
            &Page_Repertoires::rep_chem_charg_liste_eleves_xls },
        { QStringLiteral("chem_sauv_fiche_eval"), QStringLiteral("Sauvegarde de la fiche évaluation (pdf) :"),
            Reglages::chem_sauv_rep_fiche_eval,
            QStringLiteral("Configuration ; répertoire d'enregistrement de la fiche d'évaluation :"),
            &Page_Repertoires::rep_chem_sauv_fiche_eval },
    } };
    // A reference to the static table is returned, so callers may keep references to its entries,
    // as the constructor and choisir_repertoire do.
    return lignes;
}

const QString texte_attente = QStringLiteral(
    "Après chargement (avec le bouton 'Ouvrir' à droite), le chemin complet s'affichera ici");

} // namespace

// Creates one row per table entry: label, read-only path and button. Each path is looked up with
// lecture_contenu_tempo_rep and shown at once; later changes come through choisir_repertoire,
// which finds the line again in liste_lignes.
Configuration_Repertoires_Chargement::Configuration_Repertoires_Chargement(QWidget *parent)
    : QWidget(parent)
{
    auto *grille = new QGridLayout;
    grille->setSpacing(10);
    const QIcon icone_dossier = Outils_Gui::icone(QStringLiteral("icone_png_dossier_tavo_256x256.png"));
    // The bound comes from the class, the table's size from its own declaration: both are 7 and
    // must change together, along with the slots.
    for (std::size_t rang = 0; rang < nbre_lignes; ++rang) {
        const Ligne_Repertoire &ligne = lignes_repertoires()[rang];
        const int rangee = static_cast<int>(rang);

        auto *etiquette = new QLabel(ligne.libelle, this);

        auto *ligne_chemin = new QLineEdit(this);
        ligne_chemin->setObjectName(QStringLiteral("ligne_") + ligne.suffixe);
        // The path can be selected and copied but not typed, so the text changes only through
        // setText.
        ligne_chemin->setReadOnly(true);
        ligne_chemin->setPlaceholderText(texte_attente);
        Outils_Gui::fonte(ligne_chemin, 9);
        // The whole path (or the placeholder) also shows as a tooltip: the line is often too
        // narrow for it.
        connect(ligne_chemin, &QLineEdit::textChanged, ligne_chemin, [ligne_chemin](const QString &texte) {
            ligne_chemin->setToolTip(texte.isEmpty() ? texte_attente : texte);
        });
        // Needed for rows without a stored path: setting an empty text on an empty line emits no
        // textChanged, so the lambda above would not run and the tooltip would stay blank.
        ligne_chemin->setToolTip(texte_attente);
        // Comes after the connection, so that a stored path reaches the tooltip through
        // textChanged. A missing path becomes an empty text, which lets the placeholder show.
        ligne_chemin->setText(
            lecture_contenu_tempo_rep(ligne.premier_nom, Reglages::second_nom(ligne.premier_nom))
                .value_or(QString()));
        // Kept at the same index as the table entry, since choisir_repertoire uses one number for
        // both.
        liste_lignes[rang] = ligne_chemin;

        auto *bouton
            = new PushButtonIconeGauche(QStringLiteral("Ouvrir"), icone_dossier, QSize(16, 16), this);
        bouton->setObjectName(QStringLiteral("bout_") + ligne.suffixe);
        bouton->setFixedWidth(120);
        connect(bouton, &QPushButton::clicked, this, ligne.operation);
        Accessibilite::lier(etiquette, ligne_chemin);
        // Seven buttons "Ouvrir": each says which folder it chooses.
        bouton->setAccessibleDescription(ligne.libelle);

        grille->addWidget(etiquette, rangee, 0, Qt::AlignVCenter);
        grille->addWidget(ligne_chemin, rangee, 1, Qt::AlignVCenter);
        grille->addWidget(bouton, rangee, 2, Qt::AlignVCenter);
    }
    placer_dans_groupe(this, grille);
}

// Looks for the settings file first, then reads it, then checks the path; a failure at any of the
// three steps gives the same empty optional. It is static and uses no widget, so it can be called
// without building the page.
std::optional<QString> Configuration_Repertoires_Chargement::lecture_contenu_tempo_rep(
    const QString &chem_tempo_1, const QString &chem_tempo_2)
{
    const QString repertoire = Chemin_Rep_Tempo().chemin_tempo();
    if (entrees_contenant(repertoire, chem_tempo_1).isEmpty())
        return std::nullopt;
    const Tempo_lecture lecture(
        repertoire, repertoire_de_travail(), chem_tempo_1, chem_tempo_2, Reglages::suffixe);
    // Starts as false, so the lines are used only if the read reports success.
    bool lu = false;
    const QStringList lignes = lecture.affichage(&lu);
    if (!lu)
        return std::nullopt;
    const QString chemin = Tempo_lecture::valeur(lignes, 1);
    // An empty path is turned into nullopt, so a caller that receives a value knows that it holds
    // some text.
    if (chemin.isEmpty())
        return std::nullopt;
    return chemin;
}

// Shared body of the seven slots. `rang` must be below nbre_lignes, because it indexes both the
// table and liste_lignes without a bounds check.
void Configuration_Repertoires_Chargement::choisir_repertoire(std::size_t rang)
{
    const Ligne_Repertoire &ligne = lignes_repertoires()[rang];
    // The dialog starts in the home directory, whatever path the row currently shows.
    const QString chemin = Dialogues::repertoire_existant(
        nullptr, QStringLiteral("Sélectionner un répertoire:"), QDir::homePath(), QFileDialog::ShowDirsOnly);
    journaliser(ligne.message, chemin);
    // Emits textChanged when the path differs, so the tooltip follows without a separate call.
    liste_lignes[rang]->setText(chemin);
    // Stored under the same first name that the constructor reads, which is how the choice
    // reappears the next time the page is built.
    Reglages::ecrire(ligne.premier_nom, chemin);
}

// This slot and the six below differ only in the number they pass, which must be the position of
// their own entry in lignes_repertoires.
void Configuration_Repertoires_Chargement::rep_chem_charg_ref_art()
{
    choisir_repertoire(0);
}
void Configuration_Repertoires_Chargement::rep_chem_charg_seq_prof()
{
    choisir_repertoire(1);
}
void Configuration_Repertoires_Chargement::rep_chem_sauv_seq_prof()
{
    // Row 1 loads the teacher's sequence and row 2 saves it: they are separate settings, so
    // changing one leaves the other alone.
    choisir_repertoire(2);
}
void Configuration_Repertoires_Chargement::rep_chem_sauv_fiche_prof()
{
    choisir_repertoire(3);
}
void Configuration_Repertoires_Chargement::rep_chem_sauv_fiche_eleve()
{
    choisir_repertoire(4);
}
void Configuration_Repertoires_Chargement::rep_chem_charg_liste_eleves_xls()
{
    choisir_repertoire(5);
}
void Configuration_Repertoires_Chargement::rep_chem_sauv_fiche_eval()
{
    // Last valid index: seven rows are numbered 0 to 6.
    choisir_repertoire(6);
}
