#pragma once

#include <QDialog>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>

class QComboBox;
class QLineEdit;
class QSpinBox;

// The seven default directories of the load and save dialogs, one row each.
class Configuration_Repertoires_Chargement : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Repertoires_Chargement(QWidget *parent = nullptr);

    // Default-directory lookup for one settings file (first and second names). Nothing when
    // the file is absent, unreadable or empty.
    static std::optional<QString> lecture_contenu_tempo_rep(
        const QString &chem_tempo_1, const QString &chem_tempo_2);

public slots:
    void rep_chem_charg_ref_art();
    void rep_chem_charg_seq_prof();
    void rep_chem_sauv_seq_prof();
    void rep_chem_sauv_fiche_prof();
    void rep_chem_sauv_fiche_eleve();
    void rep_chem_charg_liste_eleves_xls();
    void rep_chem_sauv_fiche_eval();

private:
    static constexpr std::size_t nbre_lignes = 7;

    // "Ouvrir" on row `rang`: asks for a directory, logs it, shows it and stores it.
    void choisir_repertoire(std::size_t rang);

    std::array<QLineEdit *, nbre_lignes> liste_lignes {};
};

// The display mode of the main window's tabs, used from the next start.
class Configuration_Mode_Affichage_Onglets : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Mode_Affichage_Onglets(QWidget *parent = nullptr);

public slots:
    void affichage_rubriques();

private:
    QComboBox *combo_mode_affichage_onglets = nullptr;
};

// How many dated copies of sequence files the history keeps.
class Configuration_Nbre_Fich_Tvsq_Historique : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Nbre_Fich_Tvsq_Historique(QWidget *parent = nullptr);

public slots:
    void changement_nbre_fich_en_memoire();

private:
    QSpinBox *spin_nbre_fich_tvsq = nullptr;
};

// "Configuration": the three pages above; every choice is written at once.
class Configuration_General : public QDialog
{
    Q_OBJECT
public:
    explicit Configuration_General(QWidget *parent = nullptr);
};
