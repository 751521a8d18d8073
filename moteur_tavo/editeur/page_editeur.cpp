// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor's pages share: their look, their navigation, and the frame and combo boxes of
// the row-editor pages.

#include "moteur_tavo/editeur/page_editeur.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_droite.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "affichage_tavo/style_tavorel.h"
#include "config_tavo/champs_sequence.h"
#include "moteur_tavo/editeur/editeur_lignes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const QString gradient_normal
    = QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, stop: 1 #6190F2)");
const QString gradient_presse
    = QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #6190F2, stop: 1 #fdfbf7)");

// The pop-up list of a row's combo box with long entries. Laying its entries out measures each
// one's text; a row page holds hundreds of such combo boxes, which Qt lays out again whenever
// one changes parent. A hidden list waits: its combo box lays it out as it opens it.
class Vue_Longues_Entrees : public QListView
{
public:
    using QListView::QListView;

    void doItemsLayout() override
    {
        if (!isVisible())
            return;
        QListView::doItemsLayout();
    }
    void disposer() { QListView::doItemsLayout(); }
};

// A row's combo box: its pop-up list laid out just before it opens.
class Combo_Ligne : public QComboBox
{
public:
    void showPopup() override
    {
        if (auto *vue = dynamic_cast<Vue_Longues_Entrees *>(view()))
            vue->disposer();
        QComboBox::showPopup();
    }
};

} // namespace

const QString Page_Editeur::texte_raccourci_ajout = QStringLiteral("Ctrl+Maj+N");

QKeySequence Page_Editeur::raccourci_ajout()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
}

namespace Style_Editeur {

void fonte(QWidget *widget)
{
    Outils_Gui::fonte(widget, Outils_Gui::points_console());
}

QString style_boutons()
{
    return QStringLiteral("QPushButton {background-color: %1;border-style: solid;border-width: 2px;"
                          "border-radius: 8px;border-color: #9BB7F0;padding: 3px}"
                          "QPushButton:pressed {background-color: %2;border-style: solid;"
                          "border-width: 2px;border-radius: 8px;border-color: #9BB7F0;padding: 2px}")
               .arg(gradient_normal, gradient_presse)
        + Style_Tavorel::regle_focus(QStringLiteral("QPushButton"));
}

QString style_combo(int padding)
{
    return Style_Tavorel::feuille_avec_focus(
        QStringLiteral("background-color: %1;border-style: solid;border-width: 2px;border-radius: 8px;"
                       "border-color: #9BB7F0;padding: %2px")
            .arg(gradient_normal)
            .arg(padding),
        QStringLiteral("QComboBox, QPushButton"));
}

} // namespace Style_Editeur

Page_Editeur::Page_Editeur(int numero, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("w_menu_stack_%1").arg(numero));
}

QPushButton *Page_Editeur::bouton_navigation(Navigation genre, int vers)
{
    // Each text carries its Alt+letter ("&"), the same on every page and none of the menus'.
    struct Modele
    {
        bool icone_a_droite;
        const char *texte;
        const char *icone;
        int largeur;
        const char *nom;
    };
    static const Modele modeles[] = {
        { true, "Page &suivante", "icone_2_fleches_droite_tavo_256x256.png", 180, "bout_page_suivante" },
        { false, "Page &précédente", "icone_2_fleches_gauche_tavo_256x256.png", 190, "bout_page_precedente" },
        { true, "&Aller directement à la page de maintenance de la Séquence",
            "icone_3_fleches_droite_tavo_256x256.png", 470, "bout_page_maintenance" },
        { false, "Retourner à la page &1", "icone_3_fleches_gauche_tavo_256x256.png", 210,
            "bout_retour_page_1" },
    };
    const Modele &m = modeles[static_cast<int>(genre)];
    const QString texte = QString::fromUtf8(m.texte);
    const QIcon icone = Outils_Gui::icone(QString::fromUtf8(m.icone));
    QPushButton *bouton = m.icone_a_droite
        ? static_cast<QPushButton *>(new PushButtonIconeDroite(texte, icone, QSize(16, 16)))
        : new PushButtonIconeGauche(texte, icone, QSize(16, 16));
    bouton->setFixedWidth(m.largeur);
    bouton->setObjectName(QString::fromUtf8(m.nom));
    Outils_Gui::action_principale(bouton);
    // The menu, not the button, switches the page: the menu always names the page shown.
    connect(bouton, &QPushButton::clicked, this, [this, vers] { emit aller_a(vers); });
    return bouton;
}

void Page_Editeur::navigation_seule(int precedente, int suivante)
{
    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->addWidget(Outils_Gui::groupe_en_ligne({ bouton_navigation(Navigation::precedente, precedente),
                          bouton_navigation(Navigation::suivante, suivante) }),
        0, 0);
    grille->setRowStretch(1, 1);
}

Page_Editeur::Cadre_Lignes Page_Editeur::cadre_a_lignes(
    const QString &texte_ajout, const QString &texte_suppression, int precedente, int suivante)
{
    Cadre_Lignes cadre;

    // Alt+A adds ("Ajouter …"), Alt+U removes ("Supprimer …").
    cadre.ajout = new PushButtonIconeGauche(QStringLiteral("&") + texte_ajout,
        Outils_Gui::icone(QStringLiteral("icone_plus_tavo_256x256.png")), QSize(16, 16));
    cadre.suppression = new PushButtonIconeGauche(QString(texte_suppression).insert(1, QLatin1Char('&')),
        Outils_Gui::icone(QStringLiteral("icone_moins_tavo_256x256.png")), QSize(16, 16));
    cadre.ajout->setToolTip(QStringLiteral("%1 (%2)").arg(texte_ajout, texte_raccourci_ajout));
    // The tool row stays in view above the rows.
    Outils_Gui::action_principale(cadre.ajout);
    cadre.monter = new QPushButton(QStringLiteral("\u25B2"));
    cadre.descendre = new QPushButton(QStringLiteral("\u25BC"));
    Accessibilite::decrire_bouton(
        cadre.monter, QStringLiteral("Monter la ligne"), QStringLiteral("Déplacer vers le haut la ligne"));
    Accessibilite::decrire_bouton(cadre.descendre, QStringLiteral("Descendre la ligne"),
        QStringLiteral("Déplacer vers le bas la ligne"));
    for (QPushButton *fleche : { cadre.monter, cadre.descendre }) {
        fleche->setMaximumWidth(50);
        fleche->setStyleSheet(Style_Editeur::style_boutons());
    }
    QGroupBox *outils
        = Outils_Gui::groupe_en_ligne({ cadre.ajout, cadre.suppression, cadre.monter, cadre.descendre });
    cadre.grille_outils = qobject_cast<QGridLayout *>(outils->layout());

    auto *entetes = new QGroupBox;
    cadre.grille_entetes = new QGridLayout(entetes);

    auto *groupe_liste = new QGroupBox;
    auto *disposition_liste = new QVBoxLayout(groupe_liste);
    cadre.liste = new QListWidget;
    // The list takes the window's colour rather than the base colour of item views.
    cadre.liste->setStyleSheet(QStringLiteral("QListWidget{background: %1;}")
                                   .arg(cadre.liste->palette().color(QPalette::Window).name()));
    disposition_liste->addWidget(cadre.liste);
    Accessibilite::nommer(cadre.liste, QStringLiteral("Lignes"));

    // The shortcut adds a row as the button does, and puts the cursor in the row's first field.
    // Its parent is the button: it works while the page is shown, whatever has the focus.
    auto *raccourci = new QShortcut(raccourci_ajout(), cadre.ajout);
    raccourci->setObjectName(QStringLiteral("raccourci_ajout"));
    QPushButton *ajout = cadre.ajout;
    QListWidget *liste = cadre.liste;
    connect(raccourci, &QShortcut::activated, ajout, [ajout, liste] {
        const int avant = liste->count();
        ajout->click();
        if (liste->count() > avant) {
            QWidget *rangee = liste->itemWidget(liste->item(liste->count() - 1));
            if (QWidget *champ = rangee ? Accessibilite::premier_arret(rangee) : nullptr)
                champ->setFocus(Qt::ShortcutFocusReason);
        }
    });

    QGroupBox *navigation
        = Outils_Gui::groupe_en_ligne({ bouton_navigation(Navigation::precedente, precedente),
            bouton_navigation(Navigation::suivante, suivante) });
    cadre.grille_navigation = qobject_cast<QGridLayout *>(navigation->layout());

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->addWidget(outils, 0, 0);
    grille->addWidget(entetes, 1, 0);
    grille->addWidget(groupe_liste, 2, 0);
    grille->addWidget(navigation, 3, 0);
    return cadre;
}

QComboBox *Page_Editeur::combo_de_ligne(bool longues_entrees)
{
    auto *combo = new Combo_Ligne;
    // The style sheet is set once the combo box sits in its row (Editeur_Lignes): given before,
    // Qt would work the whole style out again when the combo box changes parent.
    combo->setProperty(Editeur_Lignes_Base::propriete_style, Style_Editeur::style_combo(2));
    // Measuring every entry's text for the width costs milliseconds a combo: the rows' combos
    // get their widths from the page instead.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (longues_entrees) {
        auto *vue = new Vue_Longues_Entrees(combo);
        // After setView, which turns the view's horizontal scroll bar off.
        combo->setView(vue);
        vue->setTextElideMode(Qt::ElideNone);
        vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return combo;
}

void Page_Editeur::remplir_combo(QComboBox *combo, const QStringList &entrees)
{
    // Items made apart and put in at once: one insertion instead of a signal storm per entry.
    QList<QStandardItem *> items;
    items.reserve(entrees.size());
    for (const QString &entree : entrees) {
        auto *item = new QStandardItem(entree);
        item->setToolTip(entree);
        items << item;
    }
    auto *modele = new QStandardItemModel(combo);
    modele->appendColumn(items);
    combo->setModel(modele);
}

void entetes_de_colonnes(QGridLayout *grille, int espacement, const QStringList &textes)
{
    grille->setSpacing(espacement);
    for (int colonne = 0; colonne < textes.size(); ++colonne)
        grille->addWidget(new QLabel(textes.at(colonne)), 0, colonne);
}

QString numerotation_de_ligne(int numero)
{
    return QStringLiteral("%1) ").arg(numero + 1);
}

void choisir_entree_enregistree(QComboBox *combo, const QString &enregistree, QStringList &hors_liste)
{
    // An entry is one line, whatever the file holds.
    const QString texte = Champs_Sequence::sur_une_ligne(enregistree);
    int index = combo->findText(texte, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !texte.isEmpty()) {
        combo->addItem(texte);
        index = combo->count() - 1;
        combo->setItemData(index,
            QStringLiteral("%1\n(entrée enregistrée, absente de la liste du niveau de classe)").arg(texte),
            Qt::ToolTipRole);
        if (!hors_liste.contains(texte))
            hors_liste << texte;
    }
    combo->setCurrentIndex(index);
}
