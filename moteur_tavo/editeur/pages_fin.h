// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/editeur/page_editeur.h"

#include <QString>
#include <QVariantList>

#include <initializer_list>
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
    void remplir(const QVariantList &enregistrement);

signals:
    void modifiee();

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
    int mode() const;
    void choisir_mode(int mode);
    // Makes the modes `index` available or not.
    void activer_modes(std::initializer_list<int> index, bool actifs);
    // Whether "Créer la fiche du professeur" can be clicked.
    void permettre_creation(bool permise);
    // The console: a block added below the others, or all cleared.
    void afficher(const QString &texte);
    void vider_console();

signals:
    void creer();
    void enregistrer();
    void ouvrir();
    void mode_choisi(int mode);

private slots:
    void changements_combo_choix_mode();

private:
    QComboBox *combo_choix_mode = nullptr;
    QPushButton *bout_creer_seq_prof = nullptr;
    QPushButton *bout_sauv_donnees = nullptr;
    QPushButton *bout_charger_donnees = nullptr;
    QTextEdit *console_sequence_prof = nullptr;
};
