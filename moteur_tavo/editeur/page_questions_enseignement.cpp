// SPDX-License-Identifier: GPL-3.0-or-later
// Page 3 of the editor: the teaching questions. A row editor (Editeur_Lignes): the page gives
// how its rows are made, filled from a sequence file and read back; the mechanism does the rest.

#include "moteur_tavo/editeur/page_questions_enseignement.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/noms_page.h"
#include "moteur_tavo/referentiels/referentiels.h"

#include <QComboBox>
#include <QPushButton>

using namespace Enregistrement;

Page_Questions_Enseignement::Page_Questions_Enseignement(QWidget *parent)
    : Page_Editeur(3, parent)
{
    const Cadre_Lignes cadre = cadre_a_lignes(QStringLiteral("Ajouter une question d'enseignement"),
        QStringLiteral("Supprimer une question d'enseignement"), 1, 3);
    nommer(cadre,
        { "listwidget_quest_ens", "bouton_ajout_ligne_quest_ens", "bouton_supprime_ligne_quest_ens",
            "bouton_monter_quest_ens", "bouton_descendre_quest_ens", 3 });
    entetes_de_colonnes(cadre.grille_entetes, 136,
        { QStringLiteral("Entrée principale"), QStringLiteral("Entrée secondaire") });

    Editeur_Lignes<Ligne>::Page page;
    page.marges = QMargins(10, 16, 10, 16);
    page.fabriquer = [this](int numero, const QVariant *) {
        // Secondary entries are long: their pop-up list shows them whole, scrolling sideways.
        Ligne ligne { combo_de_ligne(false), combo_de_ligne(true) };
        ligne.entree_1->setMinimumWidth(360);
        ligne.entree_2->setFixedWidth(420);
        ligne.entree_1->setProperty(
            Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Entrée principale"));
        ligne.entree_2->setProperty(
            Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Entrée secondaire"));
        dico_combo_quest_ens_entree_1[numero] = ligne.entree_1;
        dico_combo_quest_ens_entree_2[numero] = ligne.entree_2;
        quest_dens_conditions_repartitions_combo(Referentiels::liste_quest_dens_entree_princ_6e(),
            Referentiels::liste_quest_dens_entree_second_6e(),
            Referentiels::liste_quest_dens_entree_princ_5e4e3e(),
            Referentiels::liste_quest_dens_entree_second_5e4e3e(), numero);
        return ligne;
    };
    page.champs = [](const Ligne &l) { return QList<QWidget *> { l.entree_1, l.entree_2 }; };
    // A saved entry that the level's lists do not offer is kept as it was saved.
    page.remplir = [this](Ligne &l, const QVariant &entree) {
        const QVariantList paire = liste(entree);
        choisir_entree_enregistree(l.entree_1, texte(element(paire, 0)), m_hors_liste);
        choisir_entree_enregistree(l.entree_2, texte(element(paire, 1)), m_hors_liste);
    };
    page.lire = [](const Ligne &l, int) {
        return QVariant(QVariantList { l.entree_1->currentText(), l.entree_2->currentText() });
    };
    page.connecter = [this](const Ligne &l) {
        for (QComboBox *combo : { l.entree_1, l.entree_2 })
            connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &Page_Questions_Enseignement::changements_phase_3);
    };
    page.modifiee = [this] { emit modifiee(); };
    lignes_quest_ens
        = std::make_unique<Editeur_Lignes<Ligne>>(cadre.liste, liste_questions_denseignement, m_finale, page);

    connect(cadre.ajout, &QPushButton::clicked, this,
        &Page_Questions_Enseignement::ajouter_question_denseignement);
    connect(cadre.suppression, &QPushButton::clicked, this,
        &Page_Questions_Enseignement::supprimer_question_denseignement);
    connect(cadre.monter, &QPushButton::clicked, this,
        &Page_Questions_Enseignement::monter_ligne_widgets_question_denseignement);
    connect(cadre.descendre, &QPushButton::clicked, this,
        &Page_Questions_Enseignement::descendre_ligne_widgets_question_denseignement);
}

Page_Questions_Enseignement::~Page_Questions_Enseignement() = default;

void Page_Questions_Enseignement::choisir_niveau(const std::optional<QString> &niveau)
{
    m_niveau = niveau;
}

std::optional<QVariantList> Page_Questions_Enseignement::liste_questions_enseignement_finale() const
{
    return m_finale;
}

void Page_Questions_Enseignement::vider()
{
    lignes_quest_ens->vider();
    m_hors_liste.clear();
}

QStringList Page_Questions_Enseignement::entrees_hors_liste() const
{
    return m_hors_liste;
}

void Page_Questions_Enseignement::quest_dens_conditions_repartitions_combo(
    const QStringList &liste_quest_dens_entree_princ_6e, const QStringList &liste_quest_dens_entree_second_6e,
    const QStringList &liste_quest_dens_entree_princ_5e4e3e,
    const QStringList &liste_quest_dens_entree_second_5e4e3e, int numero)
{
    QComboBox *entree_1 = dico_combo_quest_ens_entree_1.value(numero);
    QComboBox *entree_2 = dico_combo_quest_ens_entree_2.value(numero);
    if (!entree_1 || !entree_2)
        return;
    const QString niveau = m_niveau.value_or(QString());
    if (niveau == QLatin1String("6")) {
        remplir_combo(entree_1, liste_quest_dens_entree_princ_6e);
        remplir_combo(entree_2, liste_quest_dens_entree_second_6e);
    } else if (niveau == QLatin1String("5") || niveau == QLatin1String("4") || niveau == QLatin1String("3")) {
        remplir_combo(entree_1, liste_quest_dens_entree_princ_5e4e3e);
        remplir_combo(entree_2, liste_quest_dens_entree_second_5e4e3e);
    } else {
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("Vous devez sélectionner un niveau de classe avant de continuer !!!\n"
                           "Supprimez la ligne qui vient d'être crée avec le bouton 'Supprimer une question "
                           "d'enseignement' et retournez à la page 1 pour sélectionner une classe !"));
    }
}

void Page_Questions_Enseignement::ajouter_question_denseignement()
{
    lignes_quest_ens->ajouter();
}

void Page_Questions_Enseignement::supprimer_question_denseignement()
{
    lignes_quest_ens->supprimer();
}

void Page_Questions_Enseignement::monter_ligne_widgets_question_denseignement()
{
    lignes_quest_ens->monter();
}

void Page_Questions_Enseignement::descendre_ligne_widgets_question_denseignement()
{
    lignes_quest_ens->descendre();
}

void Page_Questions_Enseignement::changements_phase_3()
{
    lignes_quest_ens->reconstruire();
}

// Loaded pairs are offered the lists of the level the file has just set; a saved text that is
// not among them is added to its combo and kept.
void Page_Questions_Enseignement::chargement_gestion_question_denseignement(const QVariantList &chargement)
{
    m_hors_liste.clear();
    lignes_quest_ens->charger(chargement);
}

QVariantList Page_Questions_Enseignement::lignes_relues() const
{
    return lignes_quest_ens->relire();
}
