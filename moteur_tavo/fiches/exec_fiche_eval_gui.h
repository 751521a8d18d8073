#pragma once

#include "config_tavo/config_seq_prof.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"
#include "moteur_tavo/html/html_feuille_eval.h"
#include "moteur_tavo/rendu/document_a_rendre.h"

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
struct Document_A_Rendre;

// The evaluation sheet tab ("Feuille d'évaluation"): a class list, then a sequence file, then
// the evaluation sheet of one class, or of every class of the list at once, as landscape PDFs.
//
// The code is spread over four files: the widgets (exec_fiche_eval_gui.cpp), the class list
// (_liste), the sequence file and the sheet of one class (_feuille), the sheets of all classes
// (_classes).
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

    // "Créer les feuilles de toutes les classes" asks first when the list has more classes.
    static constexpr int feuilles_sans_question = 40;

    // With false (tests), the progress dialog is shown without its modal run and kept in
    // `fenetre_rendu` instead of being run to its end inside `exec_feuille_eval`.
    bool rendu_modal = true;
    Fenetre_barre_Seq_Prof *fenetre_rendu() const { return m_fenetre_rendu.get(); }

    // Read-only, for tests (no widget shows them as they are): the pupil rows of the list read
    // (surname, first name, class; sorted by class), and the class last activated since.
    const QList<QStringList> &eleves() const { return liste_eleves; }
    const std::optional<QString> &classe_choisie() const { return choix_classe; }

    // The sheet's file name proposed for `classe`: "5B - L'objet détourné - évaluation.pdf".
    QString nom_propose(const QString &classe) const;

public slots:
    // The editor's sequence is now the file `chemin` (empty: it has none): offered by
    // "Utiliser la séquence ouverte".
    void proposer_sequence_ouverte(const QString &chemin);
    // The school's name typed in the editor: it fills "Nom du collège" while that field is
    // empty or still holds the name last proposed, never over what the teacher typed here.
    void proposer_nom_college(const QString &nom);
    // Reads the sequence file `chemin` as "Ouvrir la séquence prof" does after its dialog (an
    // empty path: no sequence).
    void ouvrir_sequence(const QString &chemin);
    void utiliser_sequence_ouverte();
    void ouv_liste_eleves();
    void capture_selection_combo(const QString &classe);
    void ouv_seq_prof();
    std::pair<int, QString> changeValeursMiseEnPageSequence();
    void exec_feuille_eval();
    // One sheet per class of the list, in a folder asked for once, behind one progress dialog.
    void exec_feuilles_toutes_classes();

private:
    // Tests find the widgets by their objectName.
    // The class list (pupil rows surname, first name, class, sorted by class), its classes, and
    // the class last activated in the combo box since the list was loaded.
    QList<QStringList> liste_eleves;
    QStringList liste_classes;
    std::optional<QString> choix_classe;
    int police_petits_caracteres = 1;
    QString nom_college;

    QSpinBox *spin_taille_police = nullptr;
    QLineEdit *ligne_nom_college = nullptr;
    QComboBox *combo_choix_classe = nullptr;
    QTextEdit *texte_console = nullptr;
    QPushButton *bout_creer_feuille_eval = nullptr;
    QPushButton *bout_creer_feuilles_toutes_classes = nullptr;
    QPushButton *bout_ouvrir_seq_prof = nullptr;
    QPushButton *bout_ouvrir_liste_eleves = nullptr;
    // "Utiliser la séquence ouverte": the editor's sequence file in one click.
    QPushButton *bouton_sequence_ouverte = nullptr;

    // False, after the critical box, when the sequence has no evaluation row.
    bool evaluation_ou_message();
    // What `Html_feuille_eval` is given for `classe`, its PDF at `chemin_pdf`: the sequence's
    // values (none for a file whose values no sequence has), the class's pupils and the settings.
    Html_feuille_eval::Parametres parametres_feuille(const QString &classe, const QString &chemin_pdf) const;
    // Why the sheets of the file opened are refused: nothing for a sequence.
    std::optional<QString> refus() const;
    // The log's account of what a sheet is made of.
    static void journaliser_elements(const Html_feuille_eval::Parametres &parametres);
    // The values the rendering worker (and the preview tab's options file) gets for a sheet, each
    // on one line.
    static Rendu_Pdf::Options_Fiche options_feuille(const Html_feuille_eval::Parametres &parametres);
    // The progress dialog, modal or kept for tests, of one sheet or (`serie`) of the sheets of
    // every class.
    void ouvrir_rendu(const QList<Document_A_Rendre> &documents, bool serie);
    // The console: what is loaded, then the list's pupils and classes and the rows left out.
    void afficher_console();
    // The buttons follow what is loaded; a disabled one says why in its tooltip.
    void actualiser_boutons();
    // Where the sheets' dialogs start and what they remember.
    static Repertoires_Defaut::Emplacement emplacement_feuilles();
    // "a, b et c", at most `plafond` elements and "…" after them, for the messages.
    static QString enumeration(const QStringList &elements, int plafond);

    Config_Seq_Prof m_config;
    // The sequence file last read, or nothing.
    std::optional<Repertoires_Defaut::Sequence_Lue> m_lue;
    QString m_chemin_liste;
    QString m_texte_liste; // the console text of the list read
    QString m_chemin_sequence;
    // The editor's sequence file, and the school's name last proposed from the editor.
    QString m_sequence_ouverte;
    QString m_nom_college_propose;
    QString chemin_tempo_system_exploit;
    std::unique_ptr<Fenetre_barre_Seq_Prof> m_fenetre_rendu;
};
