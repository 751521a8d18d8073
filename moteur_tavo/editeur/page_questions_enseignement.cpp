// SPDX-License-Identifier: GPL-3.0-or-later
// Page 3 of the editor: the teaching questions. A row editor (Editeur_Lignes): the page gives
// how its rows are made, filled from a sequence file and read back; the mechanism does the rest.

#include "moteur_tavo/editeur/page_questions_enseignement.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/champs_sequence.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/noms_page.h"
#include "moteur_tavo/referentiels/referentiels.h"

#include <QComboBox>
#include <QPushButton>

using namespace Enregistrement;

namespace {

// On a row's secondary-entry combo: the secondary entries of the level the row was made for
// (absent from a row made without a level), and the saved entry kept beside the list.
constexpr const char *propriete_secondaires = "secondaires_du_niveau";
constexpr const char *propriete_gardee = "secondaire_gardee";

// The note a kept secondary entry carries in its tooltip.
QString note_gardee(const QComboBox *entree_2, const QString &texte)
{
    const bool du_niveau = entree_2->property(propriete_secondaires).toStringList().contains(texte);
    return QStringLiteral("%1\n(%2)")
        .arg(texte,
            du_niveau
                ? QStringLiteral("entrée enregistrée, qui n'est pas une sous-question de l'entrée principale")
                : QStringLiteral("entrée enregistrée, absente de la liste du niveau de classe"));
}

void ajouter_gardee(QComboBox *entree_2, const QString &texte)
{
    entree_2->addItem(texte);
    entree_2->setItemData(entree_2->count() - 1, note_gardee(entree_2, texte), Qt::ToolTipRole);
}

} // namespace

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

    Editeur_Lignes<Ligne, Question_Enseignement>::Page page;
    page.marges = QMargins(10, 16, 10, 16);
    page.fabriquer = [this](int numero, const Question_Enseignement *) {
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
        // The secondary entry follows the main one: connected before the page's rebuild, so
        // that a rebuild reads the pair as it stands.
        QComboBox *entree_1 = ligne.entree_1;
        QComboBox *entree_2 = ligne.entree_2;
        connect(entree_1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [entree_1, entree_2] { offrir_sous_questions(entree_1, entree_2); });
        return ligne;
    };
    page.champs = [](const Ligne &l) { return QList<QWidget *> { l.entree_1, l.entree_2 }; };
    // A saved entry that the level's lists do not offer is kept as it was saved; so is a saved
    // secondary entry that is not one of its main entry's.
    page.remplir = [this](Ligne &l, const Question_Enseignement &q) {
        choisir_entree_enregistree(l.entree_1, q.principale, m_hors_liste);
        choisir_secondaire_enregistree(l.entree_2, q.secondaire);
    };
    page.lire = [](const Ligne &l, int) {
        return Question_Enseignement { l.entree_1->currentText(), l.entree_2->currentText() };
    };
    page.connecter = [this](const Ligne &l) {
        for (QComboBox *combo : { l.entree_1, l.entree_2 })
            connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &Page_Questions_Enseignement::changements_phase_3);
    };
    page.modifiee = [this] { emit modifiee(); };
    lignes_quest_ens = std::make_unique<Editeur_Lignes<Ligne, Question_Enseignement>>(
        cadre.liste, liste_questions_denseignement, m_finale, page);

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

std::optional<QList<Question_Enseignement>>
Page_Questions_Enseignement::liste_questions_enseignement_finale() const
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
        entree_2->setProperty(propriete_secondaires, liste_quest_dens_entree_second_6e);
        offrir_sous_questions(entree_1, entree_2);
    } else if (niveau == QLatin1String("5") || niveau == QLatin1String("4") || niveau == QLatin1String("3")) {
        remplir_combo(entree_1, liste_quest_dens_entree_princ_5e4e3e);
        entree_2->setProperty(propriete_secondaires, liste_quest_dens_entree_second_5e4e3e);
        offrir_sous_questions(entree_1, entree_2);
    } else {
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("Vous devez sélectionner un niveau de classe avant de continuer !!!\n"
                           "Supprimez la ligne qui vient d'être crée avec le bouton 'Supprimer une question "
                           "d'enseignement' et retournez à la page 1 pour sélectionner une classe !"));
    }
}

void Page_Questions_Enseignement::offrir_sous_questions(QComboBox *entree_1, QComboBox *entree_2)
{
    const QVariant secondaires = entree_2->property(propriete_secondaires);
    if (!secondaires.isValid())
        return;
    const QString actuelle = entree_2->currentText();
    remplir_combo(
        entree_2, Referentiels::sous_questions(entree_1->currentText(), secondaires.toStringList()));
    // A saved entry stays within reach whatever the main entry.
    const QString gardee = entree_2->property(propriete_gardee).toString();
    if (!gardee.isEmpty() && entree_2->findText(gardee, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ajouter_gardee(entree_2, gardee);
    // The secondary entry chosen stays when the new list holds it.
    const int index = entree_2->findText(actuelle, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        entree_2->setCurrentIndex(index);
}

void Page_Questions_Enseignement::choisir_secondaire_enregistree(
    QComboBox *entree_2, const QString &enregistree)
{
    const QString texte = Champs_Sequence::sur_une_ligne(enregistree);
    const bool du_niveau = entree_2->property(propriete_secondaires).toStringList().contains(texte);
    if (texte.isEmpty() || entree_2->findText(texte, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0
        || !du_niveau) {
        // Offered, empty, or unknown to the level's lists (then noted for the load's warning).
        const int avant = entree_2->count();
        choisir_entree_enregistree(entree_2, texte, m_hors_liste);
        if (entree_2->count() > avant) {
            entree_2->setProperty(propriete_gardee, texte);
            entree_2->setItemData(entree_2->count() - 1, note_gardee(entree_2, texte), Qt::ToolTipRole);
        }
        return;
    }
    // One of the level's secondary entries, saved under another main entry: kept as it is.
    entree_2->setProperty(propriete_gardee, texte);
    ajouter_gardee(entree_2, texte);
    entree_2->setCurrentIndex(entree_2->count() - 1);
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
void Page_Questions_Enseignement::chargement_gestion_question_denseignement(
    const QList<Question_Enseignement> &chargement)
{
    m_hors_liste.clear();
    lignes_quest_ens->charger(chargement);
}

QList<Question_Enseignement> Page_Questions_Enseignement::lignes_relues() const
{
    return lignes_quest_ens->relire();
}
