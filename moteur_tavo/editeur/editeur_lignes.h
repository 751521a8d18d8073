#pragma once

#include <QHBoxLayout>
#include <QList>
#include <QListWidget>
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

// The one mechanism behind the five row editors of the teacher's editor (pages 3 to 7).
//
// A row editor shows its rows in a QListWidget, one item per row, each item carrying a row
// widget that lays out the row's fields left to right. Beside the list it keeps the row list
// (one entry per row, in display order, holding the row's field widgets) and the final list
// (one entry per row, holding the row's values), which is what the page puts in the sequence
// record. The final list does not exist until the page's first rebuild, nor after a load until
// the next one: saving then takes the loaded record's slot for the page.
//
// A page gives only what is its own: how a row's fields are made, which widgets the row shows,
// how a saved entry fills a row, how a row is read back, and which of its signals rebuild.
//
// The row the teacher works in is the current one: the focus entering any field of a row (a
// click, the Tab key) makes that row current and selected, so that remove and move act on it.
// The wheel over a field without the focus scrolls the list instead of changing the field.
// The Tab key goes from the list through the rows' fields, row after row in the order shown, then
// on to what follows the list on the page; each field is named for screen readers after its
// column and its row ("Définitions, ligne 2"), renamed as rows move.
// A page holds at most Enregistrement::lignes_par_liste_maximum rows.

// The list-widget side, the same for every kind of row.
class Editeur_Lignes_Base
{
public:
    explicit Editeur_Lignes_Base(QListWidget *liste);
    ~Editeur_Lignes_Base();
    Editeur_Lignes_Base(const Editeur_Lignes_Base &) = delete;
    Editeur_Lignes_Base &operator=(const Editeur_Lignes_Base &) = delete;

    QListWidget *liste() const { return m_liste; }
    // A field that carries this property gets it as its style sheet once it sits in its row.
    static constexpr const char *propriete_style = "style_de_ligne";
    // The index of the row whose widget holds `widget`, or -1.
    int rangee_de(const QWidget *widget) const;
    // A field that carries this property (its column's name, "Définitions") is named for
    // screen readers with it and its row: "Définitions, ligne 2".
    static constexpr const char *propriete_colonne = "colonne_de_ligne";

protected:
    // False, after a warning, when the page already holds as many rows as a list may.
    bool place_pour_une_rangee() const;
    // Lays `champs` out in a new row widget and appends it in a new item. `marquer_premiere`:
    // the list's first item gets its selection flag (the current row does not change).
    void ajouter_rangee(const QList<QWidget *> &champs, const QMargins &marges, bool marquer_premiere);
    // Takes the current row's item out of the list, or the last row's when none is current.
    // Returns its index, or -1 when the list was empty.
    int retirer_rangee();
    // Moves the current row's widget up (or down) by one, the widget itself and not a copy, and
    // makes it current. Returns the index the row left, or -1 when nothing moved (no current
    // row, the first row up, the last row down).
    int monter_rangee();
    int descendre_rangee();
    // Removes every row and its widget.
    void vider_rangees();

private:
    // Puts the row widget of row `depuis` on a copy of its item inserted at `vers`, then drops
    // the old item; the widget survives, its fields and their content untouched.
    void deplacer_rangee(int depuis, int vers);
    // Puts the fields of rows `depuis` onwards in the Tab order after the list (or after the
    // row before), row after row, and names them after their column and row.
    void ordonner_rangees(int depuis);

    QListWidget *m_liste;
    // Watches the fields of the rows for the focus (a child of the list, which may go first).
    QPointer<QObject> m_suivi_focus;
};

// `Valeur`: what a row gives the final list (a row of the sequence, typed); `Entree`: what a
// loaded row is made from (the same row, or a value of the record for a page that examines it).
template<typename Ligne, typename Valeur = QVariant, typename Entree = Valeur>
class Editeur_Lignes : public Editeur_Lignes_Base
{
public:
    struct Page
    {
        // The contents margins of a row widget.
        QMargins marges;
        // Whether a row's number is new for the page's life (a counter) instead of the number
        // of rows present when it is added.
        bool numeros_uniques = false;
        // Makes the fields of a row under `numero`, with their initial content. `enregistree`:
        // the saved entry a row being loaded from a sequence file is made from (it decides the
        // row's fields where a page lets rows differ); null for a row the teacher adds.
        std::function<Ligne(int numero, const Entree *enregistree)> fabriquer;
        // The widgets a row shows, left to right.
        std::function<QList<QWidget *>(const Ligne &)> champs;
        // Fills a loaded row from its saved entry (before any signal is connected).
        std::function<void(Ligne &, const Entree &entree)> remplir;
        // The final-list entry of a row at `position` (0 for the first row on screen).
        std::function<Valeur(const Ligne &, int position)> lire;
        // Connects the row's change signals to the page's rebuild.
        std::function<void(const Ligne &)> connecter;
        // Told after each rebuild (a row added, removed, moved or changed), when given.
        std::function<void()> modifiee;
    };

    // `lignes` and `finale` are the page's row list and final list, members of the editor.
    Editeur_Lignes(QListWidget *liste, QList<Ligne> &lignes, std::optional<QList<Valeur>> &finale, Page page)
        : Editeur_Lignes_Base(liste)
        , m_lignes(lignes)
        , m_finale(finale)
        , m_page(std::move(page))
    { }

    // Adds a row at the end. The row enters the final list at once: what the page shows is
    // what is saved.
    void ajouter()
    {
        if (!place_pour_une_rangee())
            return;
        const int numero = m_page.numeros_uniques ? m_prochain_numero++ : int(m_lignes.size());
        Ligne ligne = m_page.fabriquer(numero, nullptr);
        ajouter_rangee(m_page.champs(ligne), m_page.marges, true);
        m_lignes.append(ligne);
        m_page.connecter(ligne);
        reconstruire();
    }

    // Removes the current row, or the last row; nothing on an empty list.
    void supprimer()
    {
        const int index = retirer_rangee();
        if (index < 0)
            return;
        m_lignes.removeAt(index);
        reconstruire();
    }

    void monter()
    {
        const int k = monter_rangee();
        if (k < 0)
            return;
        m_lignes.swapItemsAt(k - 1, k);
        reconstruire();
    }

    void descendre()
    {
        const int k = descendre_rangee();
        if (k < 0)
            return;
        m_lignes.swapItemsAt(k, k + 1);
        reconstruire();
    }

    // The final list made anew from the rows, in display order.
    void reconstruire()
    {
        m_finale = relire();
        if (m_page.modifiee)
            m_page.modifiee();
    }

    // The final list a rebuild would make now, the page's own left as it is.
    QList<Valeur> relire() const
    {
        QList<Valeur> lignes;
        lignes.reserve(m_lignes.size());
        for (int position = 0; position < m_lignes.size(); ++position)
            lignes.append(m_page.lire(m_lignes.at(position), position));
        return lignes;
    }

    // Replaces the rows by one row per saved entry, numbered from 0. The final list ceases to
    // exist until the next rebuild; rows are filled before their signals are connected, so a
    // load starts no rebuild.
    void charger(const QList<Entree> &chargement)
    {
        vider();
        for (int n = 0; n < chargement.size(); ++n) {
            Ligne ligne = m_page.fabriquer(n, &chargement.at(n));
            m_page.remplir(ligne, chargement.at(n));
            ajouter_rangee(m_page.champs(ligne), m_page.marges, false);
            m_lignes.append(ligne);
            m_page.connecter(ligne);
        }
        m_prochain_numero = int(chargement.size());
    }

    // No row, and no final list; the rows' numbers start again from 0.
    void vider()
    {
        vider_rangees();
        m_lignes.clear();
        m_finale.reset();
        m_prochain_numero = 0;
    }

private:
    QList<Ligne> &m_lignes;
    std::optional<QList<Valeur>> &m_finale;
    Page m_page;
    int m_prochain_numero = 0;
};
