// The pupils' sheet tab: its widgets, the default boxes, the layout values and the console font.
// Loading a sequence and making the sheet are in exec_seq_eleve_gui_fiche.cpp.

#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/filtre_molette.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/html/html_outils.h"
#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/images/images_oeuvres.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>

// Builds the tab from top to bottom and holds the defaults of its settings. The constructor stacks
// five groups, each made by its own method, which creates the widgets, keeps pointers to them in
// members and connects them to the slots. One constant table drives both the creation of the
// section boxes and their return to the defaults. Changes in the layout boxes are copied into
// plain members, while a change of thumbnail width recomputes the whole thumbnail list. Signals
// are connected after the starting values are set, so building the tab triggers no slot.
const QString MiseEnPageSequenceEleve::prefixe_images = QStringLiteral("image_tempo_eleve");

std::function<void(const Document_A_Rendre &)> MiseEnPageSequenceEleve::ouvrir_avancement
    = [](const Document_A_Rendre &document) {
          // The dialog is a local object destroyed as the function ends, and nothing is called on
          // it afterwards: its constructor has to do all the work before it returns.
          Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, true);
      };

namespace {

// One row of the table of section boxes. The texts are plain character pointers so that the table
// can be a compile-time constant; they are turned into QString when the boxes are made.
struct Case_Rubrique
{
    Rubrique_Fiche_Eleve rubrique;
    // Becomes the box's objectName, by which tests find it: renaming one breaks them.
    const char *nom;
    const char *texte;
    // The default state, used when the box is created and again by checkbox_reglages_par_defaut.
    bool cochee;
};

// The section boxes, in the order of their sections; they stand four to a row.
constexpr Case_Rubrique rubriques[MiseEnPageSequenceEleve::nombre_de_cases] = {
    { Rubrique_Fiche_Eleve::niveau_classe, "case_niveau_classe", "Niveau de classe", true },
    { Rubrique_Fiche_Eleve::duree, "case_duree", "Durée", true },
    { Rubrique_Fiche_Eleve::sequence, "case_sequence", "Séquence n°", true },
    { Rubrique_Fiche_Eleve::titre_progression, "case_titre_progression", "Titre de la progression", true },
    { Rubrique_Fiche_Eleve::incitation, "case_incitation", "Incitation", true },
    { Rubrique_Fiche_Eleve::demande, "case_demande", "Demande", true },
    { Rubrique_Fiche_Eleve::notions, "case_notions", "Notions abordées", false },
    { Rubrique_Fiche_Eleve::consignes, "case_consignes", "Consignes", false },
    { Rubrique_Fiche_Eleve::contraintes, "case_contraintes", "Contraintes", false },
    { Rubrique_Fiche_Eleve::entree_principale_prog, "case_entree_principale_prog",
        "Entrée principale du programme", false },
    { Rubrique_Fiche_Eleve::questionnement, "case_questionnement", "Questionnement", false },
    { Rubrique_Fiche_Eleve::que_vont_app_eleves, "case_que_vont_app_eleves", "Que vont apprendre les élèves",
        false },
    { Rubrique_Fiche_Eleve::champ_prat_plast, "case_champ_prat_plast", "Champ des pratiques plastiques",
        false },
    { Rubrique_Fiche_Eleve::questions_enseignement, "case_questions_enseignement", "Questions d'enseignement",
        false },
    { Rubrique_Fiche_Eleve::vocabulaire, "case_vocabulaire", "Vocabulaire", true },
    { Rubrique_Fiche_Eleve::questions_pos_elev, "case_questions_pos_elev", "Questions posées aux élèves",
        true },
    { Rubrique_Fiche_Eleve::ref_artistiques, "case_ref_artistiques", "Références artistiques", true },
    { Rubrique_Fiche_Eleve::evaluation, "case_evaluation", "Evaluation", true },
    { Rubrique_Fiche_Eleve::observations, "case_observations", "Observations", false },
    { Rubrique_Fiche_Eleve::prolong_possibles, "case_prolong_possibles", "Prolongements possibles", false },
    { Rubrique_Fiche_Eleve::nom_prenom, "case_nom_prenom", "Nom et prénom", true },
    { Rubrique_Fiche_Eleve::garder_les_entetes, "case_garder_les_entetes", "** Garder les entêtes **", true },
};

// Each box at the index of its section.
constexpr bool dans_l_ordre()
{
    // The section's enum value must equal its index. Swapping duree (1) and sequence (2) would
    // make the test fail at index 1. A row missing at the end fails too: the array's last element
    // would be zero-filled, and its section 0 would not match its index.
    for (int i = 0; i < MiseEnPageSequenceEleve::nombre_de_cases; ++i) {
        if (int(rubriques[i].rubrique) != i)
            return false;
    }
    return true;
}
// Checked while compiling, because an index stands for both a section and its box: a shifted row
// would give a box the label and default of another section.
static_assert(dans_l_ordre(), "the boxes follow the sections' order");

// Padding that keeps the label columns of the layout group apart, as its grid has a spacing of 0.
const QString dix_blancs = QString(10, QLatin1Char(' '));

// Makes a spin box without a parent; the layout it is added to gives it one. Callers connect it
// only after this returns, so its starting value is never reported as a change.
QSpinBox *spin(const QString &nom, int minimum, int maximum, int valeur, int largeur_min)
{
    auto *s = new QSpinBox;
    s->setObjectName(nom);
    // The range comes before the value: a new QSpinBox stops at 99, so a thumbnail width of 190
    // set first would be cut down to 99.
    s->setRange(minimum, maximum);
    s->setValue(valeur);
    s->setSingleStep(1);
    s->setMinimumWidth(largeur_min);
    // Scrolling over the tab never changes a value.
    Filtre_Molette::proteger(s);
    return s;
}

QString texte_vignette(int numero)
{
    return QStringLiteral("Reférence plastique %1 (largeur des vignettes en pixels) : ").arg(numero)
        + QString(50, QLatin1Char(' '));
}

// Installing the grid on the box also gives the box ownership of the grid and of the widgets
// already placed in it, which had no parent until then.
QGroupBox *groupe(QGridLayout *grille)
{
    auto *g = new QGroupBox;
    g->setLayout(grille);
    return g;
}

} // namespace

MiseEnPageSequenceEleve::MiseEnPageSequenceEleve(QWidget *parent)
    : QWidget(parent)
    , chemin_tempo_system_exploit(Chemin_Rep_Tempo().chemin_tempo())
{
    // Temporary artwork images of an earlier run (files of exactly their names only).
    supprimer_entrees_de_forme_avec_repli(Images_Oeuvres::forme_images_temporaires());

    // Given the tab as parent, this grid becomes the tab's own layout, and each group added below
    // becomes a child of the tab.
    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->addWidget(groupe_cases(), 0, 0);
    grille->addWidget(groupe_mise_en_page(), 1, 0);
    grille->addWidget(groupe_vignettes(), 2, 0);
    grille->addWidget(groupe_console(), 3, 0);
    // Built last, so the widgets of the other groups already exist when this method calls
    // actualiser_boutons.
    grille->addWidget(groupe_boutons(), 4, 0);
}

QWidget *MiseEnPageSequenceEleve::groupe_cases()
{
    auto *grille = new QGridLayout;
    grille->setSpacing(1);
    grille->setContentsMargins(6, 6, 6, 6);
    grille->setAlignment(Qt::AlignHCenter);
    // Fills the rows from left to right, four boxes each: index 6 goes to row 1, column 2, and the
    // last one, index 21, to row 5, column 1.
    for (int i = 0; i < nombre_de_cases; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(rubriques[i].texte));
        c->setObjectName(QString::fromUtf8(rubriques[i].nom));
        c->setChecked(rubriques[i].cochee);
        cases[size_t(i)] = c;
        grille->addWidget(c, i / 4, i % 4);
    }
    bout_reglages_par_defaut
        = new PushButtonIconeGauche(QStringLiteral("Revenir aux réglages par &défaut (arts plastiques)"),
            Outils_Gui::icone(QStringLiteral("icone_revenir_aux_reglages_par_defaut_tavo_256x256.png")),
            QSize(16, 16));
    bout_reglages_par_defaut->setObjectName(QStringLiteral("bout_reglages_par_defaut"));
    bout_reglages_par_defaut->setFixedWidth(360);
    bout_reglages_par_defaut->setFixedHeight(26);
    // Starts at row 5, column 2, just right of the last two boxes. A 23rd section would put its
    // box in that very cell, so the button would have to move.
    grille->addWidget(bout_reglages_par_defaut, 5, 2, 3, 4);
    connect(bout_reglages_par_defaut, &QPushButton::clicked, this,
        &MiseEnPageSequenceEleve::checkbox_reglages_par_defaut);
    return groupe(grille);
}

QWidget *MiseEnPageSequenceEleve::groupe_mise_en_page()
{
    auto *grille = new QGridLayout;
    grille->setSpacing(0);
    grille->setAlignment(Qt::AlignHCenter);
    // The starting values of these six boxes (10 for the margins, 8 and 1 for the fonts) repeat
    // the initialisers of the matching members in the header. Nothing copies them at construction,
    // so a default changed in one place must be changed in the other, or the sheet would use a
    // value the box doesn't show.
    spin_marge_gauche = spin(QStringLiteral("spin_marge_gauche"), 4, 20, 10, 60);
    spin_marge_droite = spin(QStringLiteral("spin_marge_droite"), 4, 20, 10, 60);
    spin_marge_haute = spin(QStringLiteral("spin_marge_haute"), 4, 20, 10, 60);
    spin_marge_basse = spin(QStringLiteral("spin_marge_basse"), 4, 20, 10, 60);
    spin_police_generale = spin(QStringLiteral("spin_police_generale"), 6, 14, 8, 60);
    spin_police_secondaire = spin(QStringLiteral("spin_police_secondaire"), 1, 3, 1, 60);
    // Pairs each label with its box, in reading order: left column, then right column. The labels
    // of the right column also start with blanks, to stand clear of the box on their left.
    const struct
    {
        QString texte;
        QSpinBox *spin;
    } lignes[6] = {
        { QStringLiteral("Largeur de la marge gauche (en millimètres) :") + dix_blancs, spin_marge_gauche },
        { dix_blancs + QStringLiteral("Largeur de la marge droite (en millimètres) :") + dix_blancs,
            spin_marge_droite },
        { QStringLiteral("Hauteur de la marge haute (en millimètres) :") + dix_blancs, spin_marge_haute },
        { dix_blancs + QStringLiteral("Hauteur de la marge basse (en millimètres) :") + dix_blancs,
            spin_marge_basse },
        { QStringLiteral("Taille de la police générale :") + dix_blancs, spin_police_generale },
        { dix_blancs + QStringLiteral("Taille de la police secondaire :") + dix_blancs,
            spin_police_secondaire },
    };
    for (int i = 0; i < 6; ++i) {
        // Each setting takes two columns, label then box, and there are two settings to a row. For
        // i = 3 the label goes to row 1, column 2 and the box to column 3.
        const int colonne = (i % 2) * 2;
        grille->addWidget(Accessibilite::etiquette(lignes[i].texte, lignes[i].spin), i / 2, colonne);
        grille->addWidget(lignes[i].spin, i / 2, colonne + 1);
        // The slot ignores the value sent and rereads all six boxes, so one slot serves them all.
        connect(lignes[i].spin, qOverload<int>(&QSpinBox::valueChanged), this,
            &MiseEnPageSequenceEleve::changeValeursMiseEnPageSequence);
    }
    return groupe(grille);
}

QWidget *MiseEnPageSequenceEleve::groupe_vignettes()
{
    auto *contenu = new QWidget;
    grille_vignettes = new QGridLayout(contenu);
    grille_vignettes->setSpacing(0);
    // Three placeholder rows. Their boxes are not connected to changLargeurEtRedimImg, so changing
    // them computes nothing; the rows of real artworks come from ajouter_ligne_vignette.
    for (int n = 1; n <= 3; ++n) {
        auto *s = spin(QStringLiteral("spin_vignette_attente_%1").arg(n), 50, 500, 190, 150);
        auto *label = Accessibilite::etiquette(texte_vignette(n), s);
        grille_vignettes->addWidget(label, n, 0);
        grille_vignettes->addWidget(s, n, 1);
        // Both lists are filled together, so a label and its box share the same index.
        labels_attente << label;
        spins_attente << s;
    }
    zone_vignettes = new QScrollArea;
    zone_vignettes->setObjectName(QStringLiteral("zone_vignettes"));
    // 140 pixels high when the window has room, less on a low screen.
    zone_vignettes->setMinimumHeight(72);
    zone_vignettes->setMaximumHeight(140);
    // The Tab key stops on its fields, not on it; it scrolls to each.
    zone_vignettes->setFocusPolicy(Qt::NoFocus);
    // Lets the scroll area stretch the content to its own width; without it the rows would keep
    // their preferred size.
    zone_vignettes->setWidgetResizable(true);
    // The scroll area takes ownership of the content here, once its layout is in place.
    zone_vignettes->setWidget(contenu);
    auto *grille = new QGridLayout;
    grille->addWidget(zone_vignettes, 0, 0);
    return groupe(grille);
}

QWidget *MiseEnPageSequenceEleve::groupe_console()
{
    texte_console = new QTextEdit;
    texte_console->setObjectName(QStringLiteral("texte_console"));
    texte_console->setReadOnly(true);
    Accessibilite::nommer(texte_console, QStringLiteral("Compte rendu de la fiche élève"));
    // At least a few lines; the room the window spares.
    texte_console->setMinimumHeight(64);
    // Uses the same static method that is offered publicly, so other consoles can share this font.
    fonte(texte_console);
    auto *grille = new QGridLayout;
    grille->addWidget(texte_console, 0, 0);
    return groupe(grille);
}

QWidget *MiseEnPageSequenceEleve::groupe_boutons()
{
    // Alt+R creates, Alt+O opens, as on the editor's last page.
    bout_creer_fiche_eleve = new PushButtonIconeGauche(QStringLiteral("C&réer la fiche élève"),
        Outils_Gui::icone(QStringLiteral("icone_creation_fiche_pdf_tavo_256x256.png")), QSize(16, 16));
    bout_creer_fiche_eleve->setObjectName(QStringLiteral("bout_creer_fiche_eleve"));
    bout_creer_fiche_eleve->setFixedWidth(250);
    // No sequence is loaded yet, so there is nothing to make a sheet from.
    bout_creer_fiche_eleve->setEnabled(false);
    bout_ouvrir_seq_prof = new PushButtonIconeGauche(QStringLiteral("&Ouvrir une séquence prof"),
        Outils_Gui::icone(QStringLiteral("icone_dossier_charger_seq_prof_tavo_256x256.png")), QSize(16, 16));
    bout_ouvrir_seq_prof->setObjectName(QStringLiteral("bout_ouvrir_seq_prof"));
    bout_ouvrir_seq_prof->setFixedWidth(250);
    bouton_sequence_ouverte = new PushButtonIconeGauche(QStringLiteral("Utiliser la séquence ouverte"),
        Outils_Gui::icone(QStringLiteral("icone_dossier_charger_seq_prof_tavo_256x256.png")), QSize(16, 16));
    bouton_sequence_ouverte->setObjectName(QStringLiteral("bouton_sequence_ouverte"));
    bouton_sequence_ouverte->setFixedWidth(250);
    // Kept in view below the tab's settings, whatever the window's height.
    Outils_Gui::action_principale(bout_creer_fiche_eleve);
    Outils_Gui::action_principale(bout_ouvrir_seq_prof);
    Outils_Gui::action_principale(bouton_sequence_ouverte);
    connect(bout_creer_fiche_eleve, &QPushButton::clicked, this, &MiseEnPageSequenceEleve::exec_fiche_eleve);
    connect(bout_ouvrir_seq_prof, &QPushButton::clicked, this,
        &MiseEnPageSequenceEleve::ouv_seq_prof_mepl_widgets);
    connect(bouton_sequence_ouverte, &QPushButton::clicked, this,
        &MiseEnPageSequenceEleve::utiliser_sequence_ouverte);
    auto *grille = new QGridLayout;
    grille->setSpacing(0);
    grille->addWidget(bout_creer_fiche_eleve, 0, 0);
    grille->addWidget(bout_ouvrir_seq_prof, 0, 1);
    grille->addWidget(bouton_sequence_ouverte, 0, 2);
    // Called once the three buttons exist, to put them in the state that fits a tab with nothing
    // loaded.
    actualiser_boutons();
    return groupe(grille);
}

void MiseEnPageSequenceEleve::ajouter_ligne_vignette(int numero)
{
    // The width starts at 190 and can go up to 700, against 500 for the placeholders. It is set
    // before the connection below, so adding a row does not recompute the list while the other
    // rows are still to come.
    auto *s = spin(QStringLiteral("spin_vignette_%1").arg(numero), 50, 700, 190, 150);
    auto *label = Accessibilite::etiquette(texte_vignette(numero), s);
    // Artworks are numbered from 1 and grid rows from 0: artwork 1 goes to row 0.
    grille_vignettes->addWidget(label, numero - 1, 0);
    grille_vignettes->addWidget(s, numero - 1, 1);
    // Rows must be added in the order of the artworks, because recalcul_vignettes_ref_art matches
    // the widths to the artworks by position in this list.
    liste_labels_vignettes << label;
    liste_spins_vignettes << s;
    connect(
        s, qOverload<int>(&QSpinBox::valueChanged), this, &MiseEnPageSequenceEleve::changLargeurEtRedimImg);
}

void MiseEnPageSequenceEleve::changeValeursMiseEnPageSequence()
{
    // Copies all six boxes whichever one changed, so the members always match the whole group
    // after a change.
    marge_gauche = spin_marge_gauche->value();
    marge_droite = spin_marge_droite->value();
    marge_haute = spin_marge_haute->value();
    marge_basse = spin_marge_basse->value();
    police_normaux_caracteres = spin_police_generale->value();
    police_petits_caracteres = spin_police_secondaire->value();
}

void MiseEnPageSequenceEleve::checkbox_reglages_par_defaut()
{
    // Only the section boxes go back to their defaults; margins, font sizes and thumbnail widths
    // keep what the teacher set.
    for (int i = 0; i < nombre_de_cases; ++i)
        cases[size_t(i)]->setChecked(rubriques[i].cochee);
}

void MiseEnPageSequenceEleve::changLargeurEtRedimImg()
{
    // The test is on whether there is a result, not on its length: an empty list is stored as
    // well. When an image can't be measured, nothing comes back and the list computed before is
    // kept.
    if (auto liste = recalcul_vignettes_ref_art(liste_spins_vignettes))
        liste_vignettes = std::move(liste);
}

void MiseEnPageSequenceEleve::fonte(QWidget *widget)
{
    // The size is asked for at each call rather than stored, since it depends on the platform.
    Outils_Gui::fonte(widget, Outils_Gui::points_console());
}

QString MiseEnPageSequenceEleve::quote_specifique(const QString &texte)
{
    return Html_outils::quote_specifique(texte, Html_outils::Guillemets::AvecEspaces);
}

std::optional<QSize> MiseEnPageSequenceEleve::redim_img(const QImage &image, int largeur)
{
    // Only the dimensions of the image are passed on; its pixels are neither read nor scaled here.
    // The result can be empty, so callers must test it before using the size.
    return Copies_De_Travail::redim_img(image.size(), largeur);
}
