// SPDX-License-Identifier: GPL-3.0-or-later
// Page 10 of the editor: the maintenance page (working mode, save, open, create, console).

#include "moteur_tavo/editeur/page_maintenance.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

QPushButton *bouton_page_10(const QString &texte, const QString &icone, int largeur, const char *nom)
{
    auto *bouton = new PushButtonIconeGauche(texte, Outils_Gui::icone(icone), QSize(16, 16));
    bouton->setObjectName(QString::fromLatin1(nom));
    bouton->setFixedWidth(largeur);
    bouton->hide();
    Outils_Gui::action_principale(bouton);
    return bouton;
}

} // namespace

const QString Page_Maintenance::bulle_creation = QStringLiteral(
    "Crée la fiche du professeur (PDF) à partir de la séquence telle qu'elle est à l'écran.");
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
    combo_choix_mode->addItems(
        { QStringLiteral("Faites votre choix ici ..."), QStringLiteral("Construire une nouvelle séquence"),
            QStringLiteral("Charger une ancienne séquence (mode simplifié)"),
            QStringLiteral("Charger une ancienne séquence (mode edition)") });
    combo_choix_mode->setStyleSheet(Style_Editeur::style_combo(2));
    Accessibilite::nommer(combo_choix_mode, QStringLiteral("Mode de travail"));
    // Wide enough for its longest entry once the buttons beside it are shown.
    combo_choix_mode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(combo_choix_mode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &Page_Maintenance::changements_combo_choix_mode);
    // A choice in the list, even of the mode already shown, is told with the mode shown before.
    connect(combo_choix_mode, qOverload<int>(&QComboBox::activated), this, [this](int mode) {
        const int avant = m_vient_de_changer ? m_mode_precedent : m_mode;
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
    grille->setRowStretch(0, 1);
}

void Page_Maintenance::changements_combo_choix_mode()
{
    m_mode_precedent = m_mode;
    m_mode = combo_choix_mode->currentIndex();
    m_vient_de_changer = true;
    appliquer_mode();
}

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
    const QSignalBlocker silence(combo_choix_mode);
    combo_choix_mode->setCurrentIndex(mode);
    m_mode_precedent = m_mode;
    m_mode = combo_choix_mode->currentIndex();
    m_vient_de_changer = false;
    appliquer_mode();
}

void Page_Maintenance::permettre_creation(bool permise)
{
    m_creation_permise = permise;
    bout_creer_seq_prof->setEnabled(permise);
    bout_creer_seq_prof->setToolTip(permise ? bulle_creation : bulle_creation_impossible);
}

void Page_Maintenance::afficher(const QString &texte)
{
    console_sequence_prof->append(texte);
}

void Page_Maintenance::vider_console()
{
    console_sequence_prof->clear();
}
