// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QListWidget;
class QPushButton;

// The look shared by the editor's pages.
namespace Style_Editeur {

// The form's text font: "Liberation Sans", fixed pitch, 12 points on macOS, 9 elsewhere.
void fonte(QWidget *widget);
// The style sheet of the small "▲" and "▼" buttons of the row editors (the border in the focus
// colour while focused).
QString style_boutons();
// The gradient style of the editor's combo boxes, with the given padding in pixels (3 for the
// phase menu, 2 for the other combo boxes), the border in the focus colour while focused.
QString style_combo(int padding);

} // namespace Style_Editeur

// A page of the teacher's editor (one of the ten behind the phase menu), named
// "w_menu_stack_N". A page owns its widgets; it asks for another page through `aller_a`, and the
// editor's frame turns the phase menu to it, so that the menu always names the page shown.
class Page_Editeur : public QWidget
{
    Q_OBJECT
public:
    // `numero`: the page's number, from 1.
    explicit Page_Editeur(int numero, QWidget *parent = nullptr);

    // The buttons of the group box that closes a page; each asks for the page at menu index
    // `vers`. (The order is that of the models in bouton_navigation.)
    enum class Navigation { suivante, precedente, maintenance, page_1 };
    QPushButton *bouton_navigation(Navigation genre, int vers);
    // A page whose only content is its navigation: "Page précédente" and "Page suivante".
    void navigation_seule(int precedente, int suivante);

    // The shortcut of the row pages' add button (Ctrl+Shift+N, "Ctrl+Maj+N" on French
    // keyboards), given in its tooltip.
    static QKeySequence raccourci_ajout();
    static const QString texte_raccourci_ajout;

    // The frame of a row-editor page (pages 3 to 7), laid out on the page: four untitled group
    // boxes holding the tool row (add and remove with their icons and Alt+A, Alt+U; "▲" and "▼"
    // described for screen readers; the add shortcut `raccourci_ajout`), the grid for
    // the page's column headings (left empty here), the list of rows, and the navigation row
    // ("Page précédente" to `precedente`, "Page suivante" to `suivante`, menu indexes).
    struct Cadre_Lignes
    {
        QGridLayout *grille_outils = nullptr;
        QGridLayout *grille_entetes = nullptr;
        QGridLayout *grille_navigation = nullptr;
        QPushButton *ajout = nullptr;
        QPushButton *suppression = nullptr;
        QPushButton *monter = nullptr;
        QPushButton *descendre = nullptr;
        QListWidget *liste = nullptr;
    };
    Cadre_Lignes cadre_a_lignes(
        const QString &texte_ajout, const QString &texte_suppression, int precedente, int suivante);

    // A combo box of a row (pages 3, 5 and 7): the gradient style with padding 2px, its width
    // not computed from its entries (rows hold hundreds of them). With `longues_entrees`, its
    // pop-up list is a QListView of its own that shows long entries whole, scrolling sideways.
    static QComboBox *combo_de_ligne(bool longues_entrees);
    // Fills an empty combo box with `entrees` in order, each with its own text as its tooltip,
    // in one step (the first entry shown).
    static void remplir_combo(QComboBox *combo, const QStringList &entrees);

signals:
    // The page at menu index `index` (from 0) is asked for.
    void aller_a(int index);
    // What the page gives to the sequence changed (a field typed in, a choice, a row added,
    // removed, moved or changed).
    void modifiee();
};

// The column headings of a row-editor page, side by side on the first row of `grille`, spaced
// by `espacement` pixels.
void entetes_de_colonnes(QGridLayout *grille, int espacement, const QStringList &textes);

// The numbering text that opens the first field of a row added by the teacher: "1) " for row 0.
QString numerotation_de_ligne(int numero);

// Selects the saved entry `texte` in `combo`, exactly, case included, put on one line (its line
// breaks made blanks: an entry is one line). A text that the combo does not offer is added and
// selected, so that it is shown and saved back as it is, and noted once in `hors_liste`; the
// empty text selects nothing.
void choisir_entree_enregistree(QComboBox *combo, const QString &texte, QStringList &hors_liste);
