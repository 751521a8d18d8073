// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>

class QLineEdit;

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
