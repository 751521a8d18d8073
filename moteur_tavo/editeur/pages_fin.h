// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/editeur/page_editeur.h"

#include <QString>
#include <QVariantList>

#include <tuple>

struct Sequence;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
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

// Page 9 of the editor: the teacher sheet's layout settings (font sizes, thumbnail width) and
// the names put in its page header.
class Page_Mise_En_Page : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Mise_En_Page(QWidget *parent = nullptr);

    // General font size, secondary font size, thumbnail width; the teacher's and the school's
    // names are written to the settings, where the sheet's rendering reads them.
    std::tuple<int, int, int> changeValeursMiseEnPageSequence();
    // The width of the sheet's artwork thumbnails, in pixels.
    int largeur_vignettes() const;
    // The school's name ("Nom du collège : ") as typed.
    QString nom_college() const;

signals:
    void nom_college_change(const QString &nom);

private:
    QSpinBox *spin_taille_police_generale = nullptr;
    QSpinBox *spin_taille_police_secondaire = nullptr;
    QSpinBox *spin_ref_plast = nullptr;
    QLineEdit *ligne_nom_prof = nullptr;
    QLineEdit *ligne_nom_college = nullptr;
};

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
