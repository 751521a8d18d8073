// SPDX-License-Identifier: GPL-3.0-or-later
// Pages 8 to 10 of the editor: observations and extensions; the teacher sheet's layout
// settings and names; the maintenance page (working mode, save, open, create, console).

#include "moteur_tavo/editeur/pages_fin.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/champ_ligne.h"
#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/reglages.h"
#include "config_tavo/sequence.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Enregistrement;

namespace {

// The range is set before the value because a QSpinBox starts with 0 to 99 and setValue clamps to
// the range in force: the thumbnail width's 140 would become 99 if the two lines were swapped. The
// box has no parent here; the layout it is added to gives it one.
QSpinBox *spin(const char *nom, int minimum, int maximum, int valeur)
{
    auto *boite = new QSpinBox;
    boite->setObjectName(QString::fromLatin1(nom));
    boite->setRange(minimum, maximum);
    boite->setSingleStep(1);
    boite->setValue(valeur);
    boite->setFixedWidth(120);
    return boite;
}

// Equal minimum and maximum heights pin the height while the width stays free to follow the
// layout. The field is returned without a parent, so the caller has to place it in a layout.
QTextEdit *texte_hauteur_fixe(const char *nom, int hauteur)
{
    auto *texte = new Champ_Texte;
    texte->setObjectName(QString::fromLatin1(nom));
    texte->setMinimumHeight(hauteur);
    texte->setMaximumHeight(hauteur);
    return texte;
}

QPushButton *bouton_page_10(const QString &texte, const QString &icone, int largeur, const char *nom)
{
    auto *bouton = new PushButtonIconeGauche(texte, Outils_Gui::icone(icone), QSize(16, 16));
    bouton->setObjectName(QString::fromLatin1(nom));
    bouton->setFixedWidth(largeur);
    // An explicitly hidden child stays hidden when its page is shown, so the button appears only
    // once appliquer_mode() makes it visible. This matches mode 0, in which the page starts.
    bouton->hide();
    Outils_Gui::action_principale(bouton);
    return bouton;
}

} // namespace

// ---- Page 8 ----

Page_Observations::Page_Observations(QWidget *parent)
    : Page_Editeur(8, parent)
{
    texte_observations = texte_hauteur_fixe("texte_observations", 100);
    texte_prolong_possibles = texte_hauteur_fixe("texte_prolong_possibles", 100);
    Style_Editeur::fonte(texte_observations);
    Style_Editeur::fonte(texte_prolong_possibles);
    // textChanged also fires when the text is set by code, so remplir() and vider() lead to
    // changements_phase_8() just as typing does.
    connect(texte_observations, &QTextEdit::textChanged, this, &Page_Observations::changements_phase_8);
    connect(texte_prolong_possibles, &QTextEdit::textChanged, this, &Page_Observations::changements_phase_8);

    auto *groupe = new QGroupBox;
    auto *grille_textes = new QGridLayout(groupe);
    grille_textes->setSpacing(10);
    grille_textes->addWidget(
        Accessibilite::etiquette(QStringLiteral("Observations :"), texte_observations), 0, 0);
    grille_textes->addWidget(texte_observations, 0, 1);
    grille_textes->addWidget(
        Accessibilite::etiquette(QStringLiteral("Prolongements\npossibles :"), texte_prolong_possibles), 1,
        0);
    grille_textes->addWidget(texte_prolong_possibles, 1, 1);

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->addWidget(groupe, 0, 0);
    // The numbers count pages from zero: on page 8, 6 leads back to page 7 and 8 leads on to page
    // 9. On page 10 the button for page 1 is given 0.
    grille->addWidget(Outils_Gui::groupe_en_ligne({ bouton_navigation(Navigation::precedente, 6),
                          bouton_navigation(Navigation::suivante, 8) }),
        1, 0);
    // Row 2 is empty and takes the spare height, which keeps the group and the navigation buttons
    // together at the top.
    grille->setRowStretch(2, 1);
}

void Page_Observations::changements_phase_8()
{
    emit modifiee();
}

// Overwrites these two members of `s` and leaves the rest as it was, so one record can be filled
// by several pages in turn.
void Page_Observations::ecrire(Sequence &s) const
{
    s.observations = Champ_Texte::texte_de(texte_observations);
    s.prolong_possibles = Champ_Texte::texte_de(texte_prolong_possibles);
}

// Replaces both texts, which clears their undo history. Each text set can emit modifiee(), so a
// caller that must tell loading from typing has to do so itself.
void Page_Observations::remplir(const Sequence &s)
{
    // setPlainText keeps a text such as "<b>" as typed characters instead of reading it as markup.
    texte_observations->setPlainText(s.observations);
    texte_prolong_possibles->setPlainText(s.prolong_possibles);
}

void Page_Observations::vider()
{
    texte_observations->clear();
    texte_prolong_possibles->clear();
}

// ---- Page 9 ----

Page_Mise_En_Page::Page_Mise_En_Page(QWidget *parent)
    : Page_Editeur(9, parent)
{
    spin_taille_police_generale = spin("spin_taille_police_generale", 6, 14, 8);
    spin_taille_police_secondaire = spin("spin_taille_police_secondaire", 1, 3, 1);
    spin_ref_plast = spin("spin_ref_plast", 70, 700, 140);
    ligne_nom_prof = new Champ_Ligne(QStringLiteral(" "));
    ligne_nom_prof->setObjectName(QStringLiteral("ligne_nom_prof"));
    ligne_nom_college = new Champ_Ligne(QStringLiteral(" "));
    ligne_nom_college->setObjectName(QStringLiteral("ligne_nom_college"));
    // Both name fields share one handler, since the setting holds the two names together and is
    // rewritten whole when either changes. The lambda drops the signal's text and the returned
    // tuple.
    for (QLineEdit *ligne : { ligne_nom_prof, ligne_nom_college }) {
        ligne->setFixedWidth(350);
        Style_Editeur::fonte(ligne);
        connect(ligne, &QLineEdit::textChanged, this, [this] { changeValeursMiseEnPageSequence(); });
    }
    // Connected after the loop's handler: Qt calls direct connections in the order they were made,
    // so the new name is already in the settings when nom_college_change is emitted.
    connect(ligne_nom_college, &QLineEdit::textChanged, this, &Page_Mise_En_Page::nom_college_change);
    // The starting values were set in spin(), before these connections, so building the boxes
    // triggers no write to the settings.
    for (QSpinBox *boite : { spin_taille_police_generale, spin_taille_police_secondaire, spin_ref_plast })
        connect(boite, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { changeValeursMiseEnPageSequence(); });

    auto *reglages = new QWidget;
    auto *grille_reglages = new QGridLayout(reglages);
    grille_reglages->setSpacing(4);
    grille_reglages->setAlignment(Qt::AlignHCenter);
    // The order here is the order on screen: the index in this list becomes the grid row, with the
    // label in column 0 and its field in column 1. A new setting needs only one more pair.
    const QList<QPair<QString, QWidget *>> lignes = {
        { QStringLiteral("Taille de la police générale :"), spin_taille_police_generale },
        { QStringLiteral("Taille de la police secondaire :"), spin_taille_police_secondaire },
        { QStringLiteral("Reférence plastique (largeur des vignettes en pixels) : "), spin_ref_plast },
        { QStringLiteral("Nom du professeur ayant crée la séquence : "), ligne_nom_prof },
        { QStringLiteral("Nom du collège : "), ligne_nom_college },
    };
    for (int i = 0; i < lignes.size(); ++i) {
        grille_reglages->addWidget(Accessibilite::etiquette(lignes.at(i).first, lignes.at(i).second), i, 0);
        grille_reglages->addWidget(lignes.at(i).second, i, 1);
    }
    auto *defilement = new QScrollArea;
    defilement->setWidgetResizable(true);
    defilement->setFixedHeight(200);
    // The scroll area itself stays out of the Tab order, so the keyboard goes straight to the
    // fields inside it.
    defilement->setFocusPolicy(Qt::NoFocus);
    // The widget must already have its layout when it is handed over, otherwise it would not be
    // visible. The scroll area owns it from here on.
    defilement->setWidget(reglages);
    auto *groupe = new QGroupBox;
    auto *boite = new QVBoxLayout(groupe);
    boite->addWidget(defilement);

    auto *grille = new QGridLayout(this);
    grille->setSpacing(94);
    grille->addWidget(groupe, 0, 0);
    grille->addWidget(
        Outils_Gui::groupe_en_ligne(
            { bouton_navigation(Navigation::precedente, 7), bouton_navigation(Navigation::suivante, 9) }, 8),
        1, 0);
    grille->setRowStretch(2, 1);
}

// Writes the names and returns the sizes in the order general, secondary, thumbnail width: with
// the starting values, (8, 1, 140). All three are plain ints, so a caller that mixes up the order
// gets no compile error. The line break is written even when a name is empty: no teacher's name
// and the school "Y" give "\nY", so each name keeps its place.
std::tuple<int, int, int> Page_Mise_En_Page::changeValeursMiseEnPageSequence()
{
    // The names go into the teacher sheet's page header, read by the rendering worker.
    Reglages::ecrire(
        Reglages::nom_ens_et_college, ligne_nom_prof->text() + QLatin1Char('\n') + ligne_nom_college->text());
    return { spin_taille_police_generale->value(), spin_taille_police_secondaire->value(),
        spin_ref_plast->value() };
}

// Reads the width without writing the settings, unlike changeValeursMiseEnPageSequence(). The spin
// box keeps it between 70 and 700.
int Page_Mise_En_Page::largeur_vignettes() const
{
    return spin_ref_plast->value();
}

QString Page_Mise_En_Page::nom_college() const
{
    return ligne_nom_college->text();
}

// ---- Page 10 ----

const QString Page_Maintenance::bulle_creation = QStringLiteral(
    "Crée la fiche du professeur (PDF) à partir de la séquence telle qu'elle est à l'écran.");
// Also the tooltip the button has from construction until permettre_creation() is first called.
const QString Page_Maintenance::bulle_creation_impossible = QStringLiteral(
    "Aucune séquence n'est encore enregistrée ni ouverte : enregistrez d'abord celle-ci (« Enregistrer », "
    "Ctrl+S) ou ouvrez-en une (« Ouvrir », Ctrl+O).");

Page_Maintenance::Page_Maintenance(QWidget *parent)
    : Page_Editeur(10, parent)
{
    console_sequence_prof = new QTextEdit;
    // The summaries show whole texts of the sequence.
    Champ_Texte::proteger_mise_en_page(console_sequence_prof);
    console_sequence_prof->setObjectName(QStringLiteral("console_sequence_prof"));
    Style_Editeur::fonte(console_sequence_prof);
    // The page's spare height; on a low screen it gives up its room first, so that the mode and
    // the buttons below it stay in view.
    console_sequence_prof->setMinimumHeight(96);
    console_sequence_prof->setReadOnly(true);
    Accessibilite::nommer(console_sequence_prof, QStringLiteral("Compte rendu de la séquence"));

    combo_choix_mode = new QComboBox;
    combo_choix_mode->setObjectName(QStringLiteral("combo_choix_mode"));
    // An entry's position is its mode number, which appliquer_mode() tests and mode_active
    // carries. Inserting or moving an entry changes the meaning of those numbers.
    combo_choix_mode->addItems(
        { QStringLiteral("Faites votre choix ici ..."), QStringLiteral("Construire une nouvelle séquence"),
            QStringLiteral("Charger une ancienne séquence (mode simplifié)"),
            QStringLiteral("Charger une ancienne séquence (mode edition)") });
    combo_choix_mode->setStyleSheet(Style_Editeur::style_combo(2));
    Accessibilite::nommer(combo_choix_mode, QStringLiteral("Mode de travail"));
    // Wide enough for its longest entry once the buttons beside it are shown.
    combo_choix_mode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Must come after addItems, which moves the index from -1 to 0: connected earlier, the slot
    // would reach appliquer_mode() while the three button pointers are still null.
    connect(combo_choix_mode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &Page_Maintenance::changements_combo_choix_mode);
    // A choice in the list, even of the mode already shown, is told with the mode shown before.
    connect(combo_choix_mode, qOverload<int>(&QComboBox::activated), this, [this](int mode) {
        // A real change has already run changements_combo_choix_mode(), so m_mode is the new mode
        // and the old one is in m_mode_precedent: going from 1 to 3 emits (3, 1). Choosing 3 again
        // changes no index, the flag is down, and (3, 3) is emitted.
        const int avant = m_vient_de_changer ? m_mode_precedent : m_mode;
        // Left up, the flag would make a second choice of the same entry report the older mode
        // again.
        m_vient_de_changer = false;
        emit mode_active(mode, avant);
    });

    // Alt+R creates, Alt+E saves, Alt+O opens.
    bout_creer_seq_prof = bouton_page_10(QStringLiteral("C&réer la fiche du professeur"),
        QStringLiteral("icone_creation_fiche_pdf_tavo_256x256.png"), 238, "bout_creer_seq_prof");
    bout_sauv_donnees = bouton_page_10(QStringLiteral("&Enregistrer"),
        QStringLiteral("icone_enregistrer_tavo_256x256.png"), 130, "bout_sauv_donnees");
    bout_charger_donnees = bouton_page_10(QStringLiteral("&Ouvrir"),
        QStringLiteral("icone_dossier_charger_seq_prof_tavo_256x256.png"), 92, "bout_charger_donnees");
    connect(bout_sauv_donnees, &QPushButton::clicked, this, &Page_Maintenance::enregistrer);
    connect(bout_charger_donnees, &QPushButton::clicked, this, &Page_Maintenance::ouvrir);
    connect(bout_creer_seq_prof, &QPushButton::clicked, this, &Page_Maintenance::creer);
    // Agrees with m_creation_permise, which starts false; permettre_creation() lifts it.
    bout_creer_seq_prof->setEnabled(false);
    bout_creer_seq_prof->setToolTip(bulle_creation_impossible);

    auto *groupe_console = Outils_Gui::groupe_en_ligne({ console_sequence_prof });
    auto *groupe_boutons = Outils_Gui::groupe_en_ligne(
        { combo_choix_mode, bout_creer_seq_prof, bout_sauv_donnees, bout_charger_donnees });
    // The mode combo and the three buttons (their widths fixed) take the whole width of the
    // usual window, and a scroll bar beside them on a low screen: narrow side margins, so that
    // the combo shows its longest entry whole.
    const QMargins marges = groupe_boutons->layout()->contentsMargins();
    groupe_boutons->layout()->setContentsMargins(1, marges.top(), 1, marges.bottom());

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    const QMargins marges_page = grille->contentsMargins();
    grille->setContentsMargins(1, marges_page.top(), 1, marges_page.bottom());
    grille->addWidget(groupe_console, 0, 0);
    Outils_Gui::action_principale(combo_choix_mode);
    grille->addWidget(groupe_boutons, 1, 0);
    grille->addWidget(Outils_Gui::groupe_en_ligne({ bouton_navigation(Navigation::precedente, 8),
                          bouton_navigation(Navigation::page_1, 0) }),
        2, 0);
    // The console's row takes all the spare height, unlike pages 8 and 9, where an empty row does.
    grille->setRowStretch(0, 1);
}

void Page_Maintenance::changements_combo_choix_mode()
{
    // The old mode has to be saved before the next line overwrites it, as the activated handler
    // reports it afterwards.
    m_mode_precedent = m_mode;
    m_mode = combo_choix_mode->currentIndex();
    m_vient_de_changer = true;
    appliquer_mode();
}

// Derives the buttons from the list's current entry: 0 shows none, 1 saving and creating, 2
// opening and creating, 3 all three. Both ways of changing the mode, by the user and by
// choisir_mode(), end here.
void Page_Maintenance::appliquer_mode()
{
    const int mode = combo_choix_mode->currentIndex();
    bout_sauv_donnees->setVisible(mode == 1 || mode == 3);
    bout_charger_donnees->setVisible(mode == 2 || mode == 3);
    bout_creer_seq_prof->setVisible(mode >= 1);
    // Whether the sheet can be made depends on the sequence, not on the mode.
    bout_creer_seq_prof->setEnabled(m_creation_permise);
}

int Page_Maintenance::mode() const
{
    return combo_choix_mode->currentIndex();
}

void Page_Maintenance::choisir_mode(int mode)
{
    // Keeps currentIndexChanged from running the slot, so the lines below update the mode fields
    // themselves. Signals resume when the function returns.
    const QSignalBlocker silence(combo_choix_mode);
    combo_choix_mode->setCurrentIndex(mode);
    m_mode_precedent = m_mode;
    // Read back from the list instead of copied from `mode`: an index with no entry leaves the
    // list at -1, and m_mode then says the same as mode().
    m_mode = combo_choix_mode->currentIndex();
    // A mode set by code is not waiting to be told. After choisir_mode(2), a user who picks 3 gets
    // (3, 2).
    m_vient_de_changer = false;
    appliquer_mode();
}

void Page_Maintenance::permettre_creation(bool permise)
{
    // Remembered because appliquer_mode() sets the button's enabled state again at each mode
    // change. The button may be hidden at this moment; only its state and tooltip change here.
    m_creation_permise = permise;
    bout_creer_seq_prof->setEnabled(permise);
    bout_creer_seq_prof->setToolTip(permise ? bulle_creation : bulle_creation_impossible);
}

void Page_Maintenance::afficher(const QString &texte)
{
    // append() detects the format by itself: a text that looks like HTML is shown as markup, any
    // other as plain text.
    console_sequence_prof->append(texte);
}

void Page_Maintenance::vider_console()
{
    console_sequence_prof->clear();
}
