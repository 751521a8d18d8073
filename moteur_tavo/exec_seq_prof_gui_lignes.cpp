// What the five row-editor pages (3 to 7) share: their frame, and emptying them all.

#include "moteur_tavo/exec_seq_prof_gui.h"

#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListView>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

TAVO_Sequence_Prof::Cadre_Page_Lignes TAVO_Sequence_Prof::page_a_lignes(
    QWidget *page, const QString &texte_ajout, const QString &texte_suppression, int precedente, int suivante)
{
    Cadre_Page_Lignes cadre;

    cadre.ajout = new PushButtonIconeGauche(
        texte_ajout, Outils_Gui::icone(QStringLiteral("icone_plus_tavo_256x256.png")), QSize(16, 16));
    cadre.suppression = new PushButtonIconeGauche(
        texte_suppression, Outils_Gui::icone(QStringLiteral("icone_moins_tavo_256x256.png")), QSize(16, 16));
    cadre.monter = new QPushButton(QStringLiteral("\u25B2"));
    cadre.descendre = new QPushButton(QStringLiteral("\u25BC"));
    cadre.monter->setToolTip(QStringLiteral("Déplacer vers le haut la ligne"));
    cadre.descendre->setToolTip(QStringLiteral("Déplacer vers le bas la ligne"));
    for (QPushButton *fleche : { cadre.monter, cadre.descendre }) {
        fleche->setMaximumWidth(50);
        fleche->setStyleSheet(style_sheet());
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

    QGroupBox *navigation
        = Outils_Gui::groupe_en_ligne({ bouton_navigation(Navigation::precedente, precedente),
            bouton_navigation(Navigation::suivante, suivante) });
    cadre.grille_navigation = qobject_cast<QGridLayout *>(navigation->layout());

    auto *grille = new QGridLayout(page);
    grille->setSpacing(4);
    grille->addWidget(outils, 0, 0);
    grille->addWidget(entetes, 1, 0);
    grille->addWidget(groupe_liste, 2, 0);
    grille->addWidget(navigation, 3, 0);
    return cadre;
}

namespace {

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

QComboBox *TAVO_Sequence_Prof::combo_de_ligne(bool longues_entrees)
{
    auto *combo = new Combo_Ligne;
    // The style sheet is set once the combo box sits in its row (Editeur_Lignes): given before,
    // Qt would work the whole style out again when the combo box changes parent.
    combo->setProperty(Editeur_Lignes_Base::propriete_style, style_combo(2));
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

void TAVO_Sequence_Prof::remplir_combo(QComboBox *combo, const QStringList &entrees)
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

void TAVO_Sequence_Prof::vider_pages_3_a_7()
{
    lignes_quest_ens->vider();
    lignes_mots_vocab->vider();
    lignes_quest_eleves->vider();
    lignes_ref_art->vider();
    lignes_eval->vider();
    case_eval_3->setEnabled(true);
    case_eval_4->setEnabled(true);
}
