#include "tavo_gui/configuration_general.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "affichage_tavo/style_tavorel.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/tempo_lecture.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One row of the directories page.
struct Ligne_Repertoire
{
    QString suffixe; // objectName of the line: "ligne_" + suffix; of the button: "bout_" + suffix
    QString libelle;
    QString premier_nom; // settings file
    QString message; // message-log line written before the path
    void (Configuration_Repertoires_Chargement::*operation)();
};

using Page_Repertoires = Configuration_Repertoires_Chargement;

const std::array<Ligne_Repertoire, 7> &lignes_repertoires()
{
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
    return lignes;
}

const QString texte_attente = QStringLiteral(
    "Après chargement (avec le bouton 'Ouvrir' à droite), le chemin complet s'affichera ici");

const QString style_combo = Style_Tavorel::feuille_avec_focus(
    QStringLiteral("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, stop: 1 "
                   "#6190F2);border-style: solid;border-width: 2px;border-radius: 8px;border-color: #9BB7F0;"
                   "padding: 2px"),
    QStringLiteral("QComboBox"));

// A page made of one group box holding the grid `grille`.
void placer_dans_groupe(QWidget *page, QGridLayout *grille)
{
    auto *groupe = new QGroupBox(page);
    groupe->setLayout(grille);
    auto *disposition = new QVBoxLayout(page);
    disposition->addWidget(groupe);
}

// When the user data directory holds an entry whose name contains the second name of
// `premier_nom`, logs "DATA du fichier {} : " with that entry's name and returns value 1 of
// the settings file, or "" plus `lu` false when the read fails. Nothing without such an entry.
std::optional<QString> lire_reglage_present(const QString &premier_nom, bool *lu)
{
    const QStringList entrees
        = entrees_contenant(Chemin_Rep_Tempo().chemin_tempo(), Reglages::second_nom(premier_nom));
    if (entrees.isEmpty())
        return std::nullopt;
    TAVO_Print(QStringLiteral("DATA du fichier %1 : ").arg(entrees.last()));
    const std::optional<QStringList> lignes = Reglages::lire(premier_nom);
    *lu = lignes.has_value();
    return lignes ? Tempo_lecture::valeur(*lignes, 1) : QString();
}

// Logs an action framed by lines of one blank: " ", `message`, `valeur`, " ".
void journaliser(const QString &message, const QString &valeur)
{
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(message);
    TAVO_Print(valeur);
    TAVO_Print(QStringLiteral(" "));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Directories page

Configuration_Repertoires_Chargement::Configuration_Repertoires_Chargement(QWidget *parent)
    : QWidget(parent)
{
    auto *grille = new QGridLayout;
    grille->setSpacing(10);
    const QIcon icone_dossier = Outils_Gui::icone(QStringLiteral("icone_png_dossier_tavo_256x256.png"));
    for (std::size_t rang = 0; rang < nbre_lignes; ++rang) {
        const Ligne_Repertoire &ligne = lignes_repertoires()[rang];
        const int rangee = static_cast<int>(rang);

        auto *etiquette = new QLabel(ligne.libelle, this);

        auto *ligne_chemin = new QLineEdit(this);
        ligne_chemin->setObjectName(QStringLiteral("ligne_") + ligne.suffixe);
        ligne_chemin->setReadOnly(true);
        ligne_chemin->setPlaceholderText(texte_attente);
        Outils_Gui::fonte(ligne_chemin, 9);
        // The whole path (or the placeholder) also shows as a tooltip: the line is often too
        // narrow for it.
        connect(ligne_chemin, &QLineEdit::textChanged, ligne_chemin, [ligne_chemin](const QString &texte) {
            ligne_chemin->setToolTip(texte.isEmpty() ? texte_attente : texte);
        });
        ligne_chemin->setToolTip(texte_attente);
        ligne_chemin->setText(
            lecture_contenu_tempo_rep(ligne.premier_nom, Reglages::second_nom(ligne.premier_nom))
                .value_or(QString()));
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

std::optional<QString> Configuration_Repertoires_Chargement::lecture_contenu_tempo_rep(
    const QString &chem_tempo_1, const QString &chem_tempo_2)
{
    const QString repertoire = Chemin_Rep_Tempo().chemin_tempo();
    if (entrees_contenant(repertoire, chem_tempo_1).isEmpty())
        return std::nullopt;
    const Tempo_lecture lecture(
        repertoire, repertoire_de_travail(), chem_tempo_1, chem_tempo_2, Reglages::suffixe);
    bool lu = false;
    const QStringList lignes = lecture.affichage(&lu);
    if (!lu)
        return std::nullopt;
    const QString chemin = Tempo_lecture::valeur(lignes, 1);
    if (chemin.isEmpty())
        return std::nullopt;
    return chemin;
}

void Configuration_Repertoires_Chargement::choisir_repertoire(std::size_t rang)
{
    const Ligne_Repertoire &ligne = lignes_repertoires()[rang];
    const QString chemin = Dialogues::repertoire_existant(
        nullptr, QStringLiteral("Sélectionner un répertoire:"), QDir::homePath(), QFileDialog::ShowDirsOnly);
    journaliser(ligne.message, chemin);
    liste_lignes[rang]->setText(chemin);
    Reglages::ecrire(ligne.premier_nom, chemin);
}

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
    choisir_repertoire(6);
}

// ---------------------------------------------------------------------------------------------
// Display-mode page

Configuration_Mode_Affichage_Onglets::Configuration_Mode_Affichage_Onglets(QWidget *parent)
    : QWidget(parent)
{
    auto *etiquette = new QLabel(QStringLiteral("Mode d'affichage :"), this);

    combo_mode_affichage_onglets = new QComboBox(this);
    combo_mode_affichage_onglets->setObjectName(QStringLiteral("combo_mode_affichage_onglets"));
    combo_mode_affichage_onglets->setFixedWidth(700);
    combo_mode_affichage_onglets->setStyleSheet(style_combo);
    const QIcon icone = Outils_Gui::icone(QStringLiteral("icone_rubriques_combobox_tavo_256x256.png"));
    for (const QString &mode : { QStringLiteral("Texte uniquement"), QStringLiteral("Texte et icônes"),
             QStringLiteral("Icônes uniquement") })
        combo_mode_affichage_onglets->addItem(icone, mode);

    bool lu = true;
    if (const std::optional<QString> mode = lire_reglage_present(Reglages::affichage_onglets, &lu)) {
        if (lu) {
            // An unknown value leaves the first item selected and the file as it is.
            const int rang = combo_mode_affichage_onglets->findText(*mode, Qt::MatchFixedString);
            if (rang >= 0)
                combo_mode_affichage_onglets->setCurrentIndex(rang);
        } else {
            Reglages::ecrire(Reglages::affichage_onglets, QStringLiteral("Texte uniquement"));
        }
    }
    // Connected only now, so that the initial selection writes nothing.
    connect(combo_mode_affichage_onglets, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &Configuration_Mode_Affichage_Onglets::affichage_rubriques);

    auto *grille = new QGridLayout;
    grille->setSpacing(10);
    grille->setAlignment(Qt::AlignHCenter);
    Accessibilite::lier(etiquette, combo_mode_affichage_onglets);
    grille->addWidget(etiquette, 0, 0);
    grille->addWidget(combo_mode_affichage_onglets, 0, 1);
    placer_dans_groupe(this, grille);
}

void Configuration_Mode_Affichage_Onglets::affichage_rubriques()
{
    const QString mode = combo_mode_affichage_onglets->currentText();
    journaliser(QStringLiteral("Configuration ; sélection de la rubrique d'affichage :"), mode);
    Reglages::ecrire(Reglages::affichage_onglets, mode);
}

// ---------------------------------------------------------------------------------------------
// History page

Configuration_Nbre_Fich_Tvsq_Historique::Configuration_Nbre_Fich_Tvsq_Historique(QWidget *parent)
    : QWidget(parent)
{
    auto *etiquette
        = new QLabel(QStringLiteral("Nombre de fichiers (préparations profs) gardés en mémoire :"), this);

    spin_nbre_fich_tvsq = new QSpinBox(this);
    spin_nbre_fich_tvsq->setObjectName(QStringLiteral("spin_nbre_fich_tvsq"));
    spin_nbre_fich_tvsq->setRange(5, 200);
    spin_nbre_fich_tvsq->setMaximumWidth(200);
    Accessibilite::lier(etiquette, spin_nbre_fich_tvsq);

    const QString defaut = QStringLiteral("20");
    QString valeur = defaut;
    bool lu = true;
    if (const std::optional<QString> texte = lire_reglage_present(Reglages::nbre_fich_tvsq_gardes, &lu)) {
        if (lu)
            valeur = *texte;
        else
            Reglages::ecrire(Reglages::nbre_fich_tvsq_gardes, defaut);
    }
    // The system itself writes only numbers; any other text counts as the default.
    bool nombre = false;
    const int nbre = valeur.trimmed().toInt(&nombre, 10);
    spin_nbre_fich_tvsq->setValue(nombre ? nbre : defaut.toInt());
    connect(spin_nbre_fich_tvsq, qOverload<int>(&QSpinBox::valueChanged), this,
        &Configuration_Nbre_Fich_Tvsq_Historique::changement_nbre_fich_en_memoire);

    auto *grille = new QGridLayout;
    grille->setSpacing(10);
    grille->setAlignment(Qt::AlignHCenter);
    grille->addWidget(etiquette, 0, 0);
    grille->addWidget(spin_nbre_fich_tvsq, 0, 1);
    placer_dans_groupe(this, grille);
}

void Configuration_Nbre_Fich_Tvsq_Historique::changement_nbre_fich_en_memoire()
{
    const QString nbre = QString::number(spin_nbre_fich_tvsq->value());
    journaliser(
        QStringLiteral("Configuration ; nombre de fichiers préparation prof gardés en mémoire :"), nbre);
    Reglages::ecrire(Reglages::nbre_fich_tvsq_gardes, nbre);
}

// ---------------------------------------------------------------------------------------------
// The dialog

Configuration_General::Configuration_General(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configuration"));
    resize(900, 410);
    setMinimumSize(900, 410);

    auto *onglets = new QTabWidget(this);
    onglets->setObjectName(QStringLiteral("onglets_configuration"));
    onglets->setStyleSheet(QStringLiteral("QTabWidget::tab-bar {alignment: center;}"));
    onglets->addTab(new Configuration_Repertoires_Chargement(this),
        QStringLiteral("Répertoires (chargement et sauvegarde)"));
    onglets->addTab(
        new Configuration_Mode_Affichage_Onglets(this), QStringLiteral("Mode d'affichage des onglets"));
    onglets->addTab(
        new Configuration_Nbre_Fich_Tvsq_Historique(this), QStringLiteral("Historique (nombre de fichiers)"));

    auto *bout_fermer = new PushButtonIconeGauche(QStringLiteral("Fermer la boîte de dialogue"),
        Outils_Gui::icone(QStringLiteral("icone_png_fermeture.png")), QSize(16, 16), this);
    bout_fermer->setObjectName(QStringLiteral("bout_fermer"));
    bout_fermer->setFixedWidth(350);
    connect(bout_fermer, &QPushButton::clicked, this, &QDialog::close);

    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(onglets);
    disposition->addWidget(bout_fermer, 0, Qt::AlignHCenter);
}
