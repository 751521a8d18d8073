// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/editeur/page_editeur.h"

#include <QString>

class QComboBox;
class QPushButton;
class QTextEdit;

// Page 10 of the editor: the working mode, the buttons that make the teacher sheet, save and
// open the sequence, and the console where the summaries are shown. The page says what the
// teacher asks; the editor does it.
class Page_Maintenance : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Maintenance(QWidget *parent = nullptr);

    // The working mode: 0 none chosen, 1 a new sequence, 2 and 3 an older one (simple, edition).
    // Every mode can be chosen at any time.
    int mode() const;
    // Shows the mode `mode` and its buttons, as the editor's state asks (nothing is told back).
    void choisir_mode(int mode);
    // Whether "Créer la fiche du professeur" can be clicked (in every mode that shows it); its
    // tooltip says why not.
    void permettre_creation(bool permise);
    // The console: a block added below the others, or all cleared.
    void afficher(const QString &texte);
    void vider_console();

    // The tooltips of "Créer la fiche du professeur", enabled and disabled.
    static const QString bulle_creation;
    static const QString bulle_creation_impossible;

signals:
    void creer();
    void enregistrer();
    void ouvrir();
    // The teacher chose the mode `mode` in the list (even the one already shown); `avant`: the
    // mode shown before that choice.
    void mode_active(int mode, int avant);

private slots:
    void changements_combo_choix_mode();

private:
    void appliquer_mode();

    // The mode shown, the one before it, and whether the last change of the list is not yet
    // told (the list tells a change of entry before the choice).
    int m_mode = 0;
    int m_mode_precedent = 0;
    bool m_vient_de_changer = false;
    bool m_creation_permise = false;
    QComboBox *combo_choix_mode = nullptr;
    QPushButton *bout_creer_seq_prof = nullptr;
    QPushButton *bout_sauv_donnees = nullptr;
    QPushButton *bout_charger_donnees = nullptr;
    QTextEdit *console_sequence_prof = nullptr;
};
