#pragma once

#include "config_tavo/config_seq_prof.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class Fenetre_barre_Seq_Prof;

// The evaluation sheet tab ("Feuille d'évaluation"): a class list, then a sequence file, then
// the evaluation sheet of one class as a landscape PDF.
//
// The code is spread over three files: the widgets (exec_fiche_eval_gui.cpp), the class list
// (_liste) and the sequence file and the sheet (_feuille).
class FeuilleEvaluation : public QWidget
{
    Q_OBJECT
public:
    explicit FeuilleEvaluation(QWidget *parent = nullptr);
    ~FeuilleEvaluation() override;

    // The console font: "Liberation Sans", fixed pitch, 12 points on macOS, 9 elsewhere.
    static void fonte(QWidget *widget);
    // `texte` between guillemets with a blank inside each; an empty text stays empty.
    static QString quote_specifique(const QString &texte);
    // The default directory kept in the settings file of that name, or nothing.
    std::optional<QString> repertoire_chemin_configuration(
        const QString &chem_tempo_1, const QString &chem_tempo_2) const;

    // With false (tests), the progress dialog is shown without its modal run and kept in
    // `fenetre_rendu` instead of being run to its end inside `exec_feuille_eval`.
    bool rendu_modal = true;
    Fenetre_barre_Seq_Prof *fenetre_rendu() const { return m_fenetre_rendu.get(); }

    // The class list (pupil rows surname, first name, class, sorted by class), its classes, and
    // the class last activated in the combo box since the list was loaded.
    QList<QStringList> liste_eleves;
    QStringList liste_classes;
    std::optional<QString> choix_classe;
    // The sequence record last read, or nothing.
    std::optional<QVariantList> sequence_chargee;
    int police_petits_caracteres = 1;
    QString nom_college;

    QSpinBox *spin_taille_police = nullptr;
    QLineEdit *ligne_nom_college = nullptr;
    QComboBox *combo_choix_classe = nullptr;
    QTextEdit *texte_console = nullptr;
    QPushButton *bout_creer_feuille_eval = nullptr;
    QPushButton *bout_ouvrir_seq_prof = nullptr;
    QPushButton *bout_ouvrir_liste_eleves = nullptr;

public slots:
    void ouv_liste_eleves();
    void capture_selection_combo(const QString &classe);
    void ouv_seq_prof();
    std::pair<int, QString> changeValeursMiseEnPageSequence();
    void exec_feuille_eval();

private:
    // The folder a file dialog starts in: the one kept in `nom_reglage`, else the home folder,
    // which the log says (a blank line after it when `blanc_apres`).
    QString repertoire_de_depart(const QString &nom_reglage, bool blanc_apres) const;

    Config_Seq_Prof m_config;
    QString chemin_tempo_system_exploit;
    std::unique_ptr<Fenetre_barre_Seq_Prof> m_fenetre_rendu;
};
