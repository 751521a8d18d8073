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

class QCheckBox;
class QComboBox;
class QGridLayout;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextEdit;

// A row of the evaluation: competence and translation, and the common-core item and the points
// when the page's options give them (absent: null, saved as integer 0).
struct Ligne_Eval
{
    QComboBox *competence = nullptr;
    QTextEdit *traduction = nullptr;
    QComboBox *socle = nullptr;
    QSpinBox *points = nullptr;
};

// Page 7 of the editor: competences worked on and evaluation. Four option boxes decide which
// fields a row added by the teacher has; they are locked while the page has rows. A loaded row
// keeps the fields it was saved with. A row's competences are those of the class level the editor
// gives.
class Page_Evaluation : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Evaluation(QWidget *parent = nullptr);
    ~Page_Evaluation() override;

    // The class level ("6", "5", "4", "3") whose competences a new row offers; none: a new row
    // warns that a level must be chosen.
    void choisir_niveau(const std::optional<QString> &niveau);

    // The rows: competence, translation, and the common-core item and the points when the row
    // has them; none until the page's first rebuild, nor after a load until the next one.
    std::optional<QList<Critere_Evaluation>> liste_evaluation_finale() const { return m_finale; }
    // The rows as the page would save them once rebuilt (what a load kept of the saved ones).
    QList<Critere_Evaluation> lignes_relues() const;
    // Replaces the rows by the saved ones; their shape sets the options, locked when there are
    // rows.
    void chargement_gestion_eval(const QList<Critere_Evaluation> &chargement);
    // Saved entries that the last load found outside their combo's list: each is kept in its
    // combo as it was saved.
    QStringList entrees_hors_liste() const { return m_entrees_hors_liste; }
    // No row, no final list, and the options free again.
    void vider();
    // The options as in a new editor: no common-core item, no points.
    void options_de_depart();

    // The first capture group of the first match of `recherche` in `texte`, case ignored.
    static QString recherche_entete(const QString &recherche, const QString &texte);

private slots:
    void ajouter_eval();
    void supprimer_eval();
    void monter_ligne_widgets_eval();
    void descendre_ligne_widgets_eval();
    void changements_phase_7();
    void eval_conditions_repartitions_combo_01(
        const QStringList &liste_6, const QStringList &liste_543, int i);
    // A row's translation rewritten for its competence and, when the row has a common-core combo,
    // for its item.
    void combo_affichage_phase_7_01(
        QComboBox *combo_compet_travail, QTextEdit *texte_edit, QComboBox *combo_domaine_socle = nullptr);

private:
    QCheckBox *case_eval_1 = nullptr;
    QCheckBox *case_eval_2 = nullptr;
    QCheckBox *case_eval_3 = nullptr;
    QCheckBox *case_eval_4 = nullptr;
    QListWidget *listwidget_evaluation = nullptr;
    QList<Ligne_Eval> liste_compet_travail_socle_eval;
    std::optional<QList<Critere_Evaluation>> m_finale;
    QHash<int, QPointer<QComboBox>> dico_combo_compet_travail;
    QGridLayout *grille_2_stack_7 = nullptr;
    QGridLayout *grille_4_stack_7 = nullptr;
    QPushButton *bouton_ajout_ligne_eval = nullptr;
    QPushButton *bouton_supprime_ligne_eval = nullptr;
    QPushButton *bouton_monter_eval = nullptr;
    QPushButton *bouton_descendre_eval = nullptr;
    std::unique_ptr<Editeur_Lignes<Ligne_Eval, Critere_Evaluation>> lignes_eval;
    std::optional<QString> m_niveau;
    QStringList m_entrees_hors_liste;

    void construire();
};
