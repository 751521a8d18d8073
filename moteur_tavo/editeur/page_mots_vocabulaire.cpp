// SPDX-License-Identifier: GPL-3.0-or-later
// Page 4 of the editor: the vocabulary. A row editor (Editeur_Lignes): the page gives how its
// rows are made, filled from a sequence file and read back; the mechanism does the rest.

#include "moteur_tavo/editeur/page_mots_vocabulaire.h"

#include "affichage_tavo/champ_texte.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/noms_page.h"

#include <QPushButton>
#include <QTextEdit>

using namespace Enregistrement;

// Builds the frame, then describes a row through the functions of `page`, and only then creates
// the row editor from them. The buttons are connected last because their slots use
// lignes_mots_vocab without testing it.
Page_Mots_Vocabulaire::Page_Mots_Vocabulaire(QWidget *parent)
    : Page_Editeur(4, parent)
{
    const Cadre_Lignes cadre = cadre_a_lignes(QStringLiteral("Ajouter un mot de vocabulaire"),
        QStringLiteral("Supprimer un mot de vocabulaire"), 2, 4);
    nommer(cadre,
        { "listwidget_mots_vocabulaire", "bouton_ajout_ligne_vocabulaire",
            "bouton_supprime_ligne_vocabulaire", "bouton_monter_ligne_vocabulaire",
            "bouton_descendre_ligne_vocabulaire", 4 });
    entetes_de_colonnes(
        cadre.grille_entetes, 60, { QStringLiteral("Mots de vocabulaire"), QStringLiteral("Définitions") });

    Editeur_Lignes<Ligne, Mot_Vocabulaire>::Page page;
    page.marges = QMargins(16, 4, 16, 4);
    // `enregistree` is null for a row that starts blank. Only its presence counts here: the saved
    // texts are put in by `remplir`.
    page.fabriquer = [](int numero, const Mot_Vocabulaire *enregistree) {
        const bool chargement = enregistree != nullptr;
        Ligne ligne { new Champ_Texte, new Champ_Texte };
        Style_Editeur::fonte(ligne.mot);
        Style_Editeur::fonte(ligne.definition);
        // The word's field is fixed both ways, the definition's only in height, which leaves the
        // definition free to take the remaining width.
        ligne.mot->setFixedSize(180, 94);
        ligne.definition->setFixedHeight(94);
        ligne.mot->setProperty(Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Mot de vocabulaire"));
        ligne.definition->setProperty(Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Définition"));
        if (!chargement) {
            // The row has not been returned yet, so `connecter` cannot have hooked it: writing the
            // number does not call changements_phase_4.
            ligne.mot->setPlainText(numerotation_de_ligne(numero));
            // setPlainText leaves the cursor at the start; moved to the end, it lets the teacher
            // type after the number.
            ligne.mot->moveCursor(QTextCursor::End);
        }
        return ligne;
    };
    page.champs = [](const Ligne &l) { return QList<QWidget *> { l.mot, l.definition }; };
    // Plain text: a saved "<" or "&" is shown and saved again as the teacher typed it.
    page.remplir = [](Ligne &l, const Mot_Vocabulaire &m) {
        l.mot->setPlainText(m.mot);
        l.definition->setPlainText(m.definition);
    };
    // The row's index is ignored: an entry is made of the two texts alone.
    page.lire = [](const Ligne &l, int) {
        return Mot_Vocabulaire { Champ_Texte::texte_de(l.mot), Champ_Texte::texte_de(l.definition) };
    };
    // An edit in either field leads to a full rebuild through changements_phase_4.
    page.connecter = [this](const Ligne &l) {
        for (QTextEdit *champ : { l.mot, l.definition })
            connect(champ, &QTextEdit::textChanged, this, &Page_Mots_Vocabulaire::changements_phase_4);
    };
    page.modifiee = [this] { emit modifiee(); };
    lignes_mots_vocab = std::make_unique<Editeur_Lignes<Ligne, Mot_Vocabulaire>>(
        cadre.liste, liste_mots_vocabulaire, m_finale, page);

    connect(cadre.ajout, &QPushButton::clicked, this, &Page_Mots_Vocabulaire::ajouter_un_mot_vocab);
    connect(cadre.suppression, &QPushButton::clicked, this, &Page_Mots_Vocabulaire::supprimer_un_mot_vocab);
    connect(
        cadre.monter, &QPushButton::clicked, this, &Page_Mots_Vocabulaire::monter_ligne_widgets_un_mot_vocab);
    connect(cadre.descendre, &QPushButton::clicked, this,
        &Page_Mots_Vocabulaire::descendre_ligne_widgets_un_mot_vocab);
}

// Defined here, where Editeur_Lignes is a complete type, as the unique_ptr needs in order to
// delete it.
Page_Mots_Vocabulaire::~Page_Mots_Vocabulaire() = default;

// An absent list and an empty one are different answers, so the caller must test the optional
// before reading it.
std::optional<QList<Mot_Vocabulaire>> Page_Mots_Vocabulaire::liste_mots_vocabulaire_finale() const
{
    return m_finale;
}

void Page_Mots_Vocabulaire::vider()
{
    lignes_mots_vocab->vider();
}

void Page_Mots_Vocabulaire::ajouter_un_mot_vocab()
{
    lignes_mots_vocab->ajouter();
}

void Page_Mots_Vocabulaire::supprimer_un_mot_vocab()
{
    lignes_mots_vocab->supprimer();
}

void Page_Mots_Vocabulaire::monter_ligne_widgets_un_mot_vocab()
{
    lignes_mots_vocab->monter();
}

void Page_Mots_Vocabulaire::descendre_ligne_widgets_un_mot_vocab()
{
    lignes_mots_vocab->descendre();
}

// textChanged also fires when code sets the text, so this slot is not reached by typing alone:
// filling a connected field comes here too, unless its signals are blocked.
void Page_Mots_Vocabulaire::changements_phase_4()
{
    lignes_mots_vocab->reconstruire();
}

void Page_Mots_Vocabulaire::chargement_gestion_mot_vocab(const QList<Mot_Vocabulaire> &chargement)
{
    lignes_mots_vocab->charger(chargement);
}

// Asks the row editor for the entries instead of returning m_finale, so the result is a plain
// list, with no absent case to test.
QList<Mot_Vocabulaire> Page_Mots_Vocabulaire::lignes_relues() const
{
    return lignes_mots_vocab->relire();
}
