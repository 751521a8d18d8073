// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tavo/sequence.h"
#include "moteur_tavo/editeur/editeur_lignes.h"
#include "moteur_tavo/editeur/page_editeur.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class QComboBox;

// Page 3 of the teacher's editor: the teaching questions, one row a question, its main and
// secondary entries chosen in the lists of the class level; the secondary entries offered are
// those of the main entry chosen.
class Page_Questions_Enseignement : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Questions_Enseignement(QWidget *parent = nullptr);
    ~Page_Questions_Enseignement() override;

    // The class level ("6", "5", "4" or "3") whose lists a row gets when it is made; without
    // one, a new row warns and its combos stay empty.
    void choisir_niveau(const std::optional<QString> &niveau);
    // The rows: main entry and secondary entry each. None until the page's first rebuild, nor
    // after a load until the next one.
    std::optional<QList<Question_Enseignement>> liste_questions_enseignement_finale() const;
    // The rows as the page would save them once rebuilt (what a load kept of the saved ones).
    QList<Question_Enseignement> lignes_relues() const;
    // No row, no final list, no entry kept outside the lists.
    void vider();
    // The saved entries that the last load kept in their combos though the level's lists do not
    // offer them, each once, in the order met.
    QStringList entrees_hors_liste() const;

public slots:
    void ajouter_question_denseignement();
    void changements_phase_3();
    // Replaces the rows by one row a saved pair of `chargement`, starting no rebuild.
    void chargement_gestion_question_denseignement(const QList<Question_Enseignement> &chargement);

private slots:
    void supprimer_question_denseignement();
    void monter_ligne_widgets_question_denseignement();
    void descendre_ligne_widgets_question_denseignement();
    // Fills the two combos of row `numero` with the lists of the class level, or warns that
    // no level is chosen (the combos then stay empty).
    void quest_dens_conditions_repartitions_combo(const QStringList &liste_quest_dens_entree_princ_6e,
        const QStringList &liste_quest_dens_entree_second_6e,
        const QStringList &liste_quest_dens_entree_princ_5e4e3e,
        const QStringList &liste_quest_dens_entree_second_5e4e3e, int numero);

private:
    // Offers in a row's secondary-entry combo the secondary entries of the main entry chosen
    // (among those of the level the row was made for), and the saved entry the row keeps; the
    // secondary entry shown stays when the new list holds it, else the first one is shown.
    static void offrir_sous_questions(QComboBox *entree_1, QComboBox *entree_2);
    // Selects a loaded secondary entry; one that its main entry does not offer is added, kept
    // beside the list and shown as such.
    void choisir_secondaire_enregistree(QComboBox *entree_2, const QString &enregistree);

    // A row: main entry, secondary entry.
    struct Ligne
    {
        QComboBox *entree_1 = nullptr;
        QComboBox *entree_2 = nullptr;
    };

    std::optional<QString> m_niveau;
    QList<Ligne> liste_questions_denseignement;
    std::optional<QList<Question_Enseignement>> m_finale;
    // The combos of a row while it is made (row number -> combo).
    QHash<int, QPointer<QComboBox>> dico_combo_quest_ens_entree_1;
    QHash<int, QPointer<QComboBox>> dico_combo_quest_ens_entree_2;
    QStringList m_hors_liste;
    std::unique_ptr<Editeur_Lignes<Ligne, Question_Enseignement>> lignes_quest_ens;
};
