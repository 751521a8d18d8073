// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/editeur/page_editeur.h"

#include <QString>

#include <optional>

struct Sequence;
class QAbstractButton;
class QLineEdit;
class QRadioButton;
class QTextEdit;

// Page 1 of the editor: the class level and the fields that open a sequence (duration, number,
// title, incitation, demand, notions, instructions, constraints).
class Page_Presentation : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Presentation(QWidget *parent = nullptr);

    // Puts the level and the fields as they stand into `sequence`.
    void ecrire(Sequence &sequence) const;
    // Shows the level and the fields of a loaded sequence (a level it does not name leaves the
    // buttons as they are).
    void remplir(const Sequence &sequence);
    // No level checked and every field empty, as in a new sequence.
    void vider();

signals:
    // The class level changed: "6", "5", "4" or "3", nothing while no level is checked.
    void niveau_choisi(const std::optional<QString> &niveau);

private slots:
    void caseEtCombo(QAbstractButton *c);
    void changements_phase_1();

private:
    QRadioButton *caseClasse6 = nullptr;
    QRadioButton *caseClasse5 = nullptr;
    QRadioButton *caseClasse4 = nullptr;
    QRadioButton *caseClasse3 = nullptr;
    QLineEdit *ligne_duree = nullptr;
    QLineEdit *ligne_sequence = nullptr;
    QLineEdit *ligne_progression = nullptr;
    QLineEdit *ligne_incitation = nullptr;
    QTextEdit *texte_demande = nullptr;
    QTextEdit *texte_notions_abordees = nullptr;
    QTextEdit *texte_consignes = nullptr;
    QTextEdit *texte_contraintes = nullptr;
    std::optional<QString> niveau;
};
