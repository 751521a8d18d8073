// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/editeur/page_editeur.h"

#include <QString>

#include <array>
#include <optional>

struct Sequence;
class QAbstractButton;
class QCheckBox;
class QRadioButton;
class QTextEdit;

// Page 2 of the editor: the questioning, what the pupils will learn, the main entry of the
// curriculum and the fields of practice (these two hidden until a class level is chosen).
class Page_Programme : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Programme(QWidget *parent = nullptr);

    // The value that box N (1 to 6) of the fields of practice gives when checked.
    static QString valeur_champ_pratique(int n);

    // Puts the fields as they stand into `sequence`.
    void ecrire(Sequence &sequence) const;
    // Shows the fields of a loaded sequence: an entry or a field of practice holding a text that
    // is not its own leaves its button as it is.
    void remplir(const Sequence &sequence);
    // Shows the main entries and the fields of practice (once a class level is chosen).
    void montrer_choix();
    // As in a new sequence: both texts empty, the first main entry, no field of practice, and
    // those choices hidden until a class level is chosen.
    void vider();

private slots:
    void entreePrincipaleProg(QAbstractButton *c);
    void changements_phase_2();
    void casePratPlast_1(QAbstractButton *c);
    void casePratPlast_2(QAbstractButton *c);
    void casePratPlast_3(QAbstractButton *c);
    void casePratPlast_4(QAbstractButton *c);
    void casePratPlast_5(QAbstractButton *c);
    void casePratPlast_6(QAbstractButton *c);

private:
    void case_prat_plast(int n, QAbstractButton *c);

    QTextEdit *texte_questionnement = nullptr;
    QTextEdit *texte_que_vont_app_eleves = nullptr;
    QRadioButton *caseEntr_1_Prog = nullptr;
    QRadioButton *caseEntr_2_Prog = nullptr;
    QRadioButton *caseEntr_3_Prog = nullptr;
    QRadioButton *caseEntr_4_Prog = nullptr;
    std::array<QCheckBox *, 6> cases_pratique {};
    // The main entry and the fields of practice as their handlers last took them.
    QString entree_principale = QStringLiteral("Cours d'Arts Plastiques");
    std::array<std::optional<QString>, 6> champs_pratique;
};
