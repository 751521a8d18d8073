// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/editeur/page_editeur.h"

struct Sequence;
class QTextEdit;

// Page 8 of the editor: observations and possible extensions.
class Page_Observations : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Observations(QWidget *parent = nullptr);

    // Puts the two fields as they stand into `sequence`.
    void ecrire(Sequence &sequence) const;
    void remplir(const Sequence &sequence);
    // Both fields empty, as in a new sequence.
    void vider();

private slots:
    void changements_phase_8();

private:
    QTextEdit *texte_observations = nullptr;
    QTextEdit *texte_prolong_possibles = nullptr;
};
