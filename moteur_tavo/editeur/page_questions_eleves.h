// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tavo/sequence.h"
#include "moteur_tavo/editeur/editeur_lignes.h"
#include "moteur_tavo/editeur/page_editeur.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class QComboBox;
class QSpinBox;
class QTextEdit;

// Page 5 of the teacher's editor: the questions put to the pupils, one row a question, where the
// pupil answers it, and how many lines are left under it for the answer.
class Page_Questions_Eleves : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Questions_Eleves(QWidget *parent = nullptr);
    ~Page_Questions_Eleves() override;

    // The rows: question, place and lines (as text) each, in the current shape. None until the
    // page's first rebuild, nor after a load until the next one.
    std::optional<QList<Question_Eleve>> liste_questions_pos_elev_finale() const;
    // The rows as the page would save them once rebuilt (what a load kept of the saved ones).
    QList<Question_Eleve> lignes_relues() const;
    // No row and no final list.
    void vider();

public slots:
    void ajouter_question_eleves();
    void changements_phase_5();
    // Replaces the rows by one row a saved entry of `chargement` (a question alone in older
    // files), starting no rebuild.
    void chargement_gestion_question_eleves(const QList<Question_Eleve> &chargement);

private slots:
    void supprimer_question_eleves();
    void monter_ligne_widgets_question_eleves();
    void descendre_ligne_widgets_question_eleves();

private:
    // A row: the question, where the pupil answers, and the lines left for the answer.
    struct Ligne
    {
        QTextEdit *question = nullptr;
        QComboBox *lieu = nullptr;
        QSpinBox *nbre_lignes = nullptr;
    };

    // The two places of an answer, in combo order.
    static const QString reponse_en_dessous;
    static const QString reponse_autre_part;

    QList<Ligne> liste_questions_pos_elev;
    std::optional<QList<Question_Eleve>> m_finale;
    std::unique_ptr<Editeur_Lignes<Ligne, Question_Eleve>> lignes_quest_eleves;
};
