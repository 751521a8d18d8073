#pragma once

#include "affichage_tavo/attente.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/sequence.h"
#include "moteur_tavo/editeur/editeur_lignes.h"
#include "moteur_tavo/html/html_fiche_prof.h"
#include "moteur_tavo/images/copies_de_travail.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class Copie_De_Secours;
class Page_Editeur;
class Page_Mots_Vocabulaire;
class Page_Questions_Eleves;
class Page_Questions_Enseignement;
class Page_Maintenance;
class Page_Mise_En_Page;
class Page_Observations;
class Page_Presentation;
class Page_Programme;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTextEdit;

// A row of page 6 (artistic references): its image field, comment field and load button, the
// number it was made under (the button's text and the working copy's name use it), and for a
// row loaded from a saved image the path of its working copy.
struct Ligne_Ref_Art
{
    QTextEdit *chemin = nullptr;
    QTextEdit *commentaire = nullptr;
    QPushButton *bouton = nullptr;
    int numero = 0;
    QString copie_de_travail;
};

// What loading page 6 reads of a saved row off the GUI thread: for the current form the bytes of
// its working copy; for the older form the size of the teacher's picture and its thumbnail.
struct Ref_Art_Lue
{
    Copies_De_Travail::Copie copie;
    std::optional<QSize> taille;
    QImage vignette;
};

// A row of page 7 (evaluation): competence and translation, and the common-core item and the
// points when the page's options give them (absent: null, saved as integer 0).
struct Ligne_Eval
{
    QComboBox *competence = nullptr;
    QTextEdit *traduction = nullptr;
    QComboBox *socle = nullptr;
    QSpinBox *points = nullptr;
};

// The teacher's sequence editor: the first tab ("Séquence prof"). Ten pages stacked behind a
// phase menu; pages 1 to 8 gather one sequence record, page 9 holds the teacher sheet's layout
// settings, page 10 saves and loads the sequence file.
//
// The code is spread over several files: the frame (exec_seq_prof_gui.cpp), the page classes
// of pages 1 and 2 (pages_debut) and 8 to 10 (pages_fin), the frame shared by the row-editor
// pages (_lignes, the rows themselves being kept by Editeur_Lignes), page 6 (_phase_6), page 7
// (_phase_7), saving and loading (_sauvegarde), and the teacher sheet (_fiche). The field values
// of pages 1, 2 and 8 are one `Sequence` (`m_champs`), written by those pages whenever they
// change; the record is made from it through `Codec_Sequence`. The slots that only the pages
// connect, and the pages' inner state, are private. Pages 3 to 5 are widgets of their own
// (Page_Questions_Enseignement, Page_Mots_Vocabulaire, Page_Questions_Eleves), which keep their
// rows and give the frame their lists.
class TAVO_Sequence_Prof : public QWidget
{
    Q_OBJECT
public:
    explicit TAVO_Sequence_Prof(QWidget *parent = nullptr);
    ~TAVO_Sequence_Prof() override;

    // The form's text font: "Liberation Sans", fixed pitch, 12 points on macOS, 9 elsewhere.
    static void fonte(QWidget *widget);
    // The style sheet of the small "▲" and "▼" buttons of the row editors.
    static QString style_sheet();
    // The gradient style of the editor's combo boxes, with the given padding in pixels
    // (3 for the phase menu, 2 for the other combo boxes).
    static QString style_combo(int padding);

    // The value that box N (1 to 6) of the fields of practice puts in slot 12 when checked.
    static QString valeur_champ_pratique(int n);

    // The clock that dates the copies of saved sequence files (the local date and time).
    // Tests replace it to fix the name of a copy.
    static std::function<QDateTime()> horloge;
    // The name of the dated copy of a file named `nom` (a base name) saved at `moment`:
    // stem, "_", "dd_MM_yyyy_HHh_MMmin_SSsec", then the extension with its dot.
    static QString nom_copie_datee(const QString &nom, const QDateTime &moment);

    // The two summaries of page 10's console (first block, second block).
    struct Resume
    {
        QString details;
        QString chemin;
    };
    // `apres_enregistrement`: the save summary, else the load summary. `avec_socle` and
    // `avec_points` say whether the evaluation rows carry a common-core item and points.
    static Resume resume_sequence(const QVariantList &enregistrement, bool apres_enregistrement,
        bool avec_socle, bool avec_points, const QString &chemin);

    // ---- Frame ----
    // The page stack (the main window makes each page scrollable).
    QStackedWidget *stack = nullptr;

    // ---- Record state ----
    QVariantList ouv_seq_prof; // the loaded record; empty until a load succeeds
    bool message_charger = false;

    // The final lists of the row editors of pages 6 and 7 (slots 16 and 17). A final list does
    // not exist until its page's first rebuild, nor after a load until the next rebuild.
    std::optional<QVariantList> liste_ref_artistiques_finale;
    std::optional<QVariantList> liste_evaluation_finale;

    // ---- Pages 6 and 7 ----
    QListWidget *listwidget_refs_artistiques = nullptr;
    QList<Ligne_Ref_Art> liste_ref_artistiques;
    // Filled while a row is made (every row number is new for the page's life).
    QHash<int, QPointer<QTextEdit>> dico_chem_ref_art;
    QHash<int, QPointer<QTextEdit>> dico_com_ref_art;
    QHash<int, QPointer<QPushButton>> dico_bout_charg_ref_art;
    QGridLayout *grille_1_stack_6 = nullptr;
    QGridLayout *grille_2_stack_6 = nullptr;
    QGridLayout *grille_4_stack_6 = nullptr;
    QPushButton *bouton_ajout_ligne_ref_art = nullptr;
    QPushButton *bouton_supprime_ligne_ref_art = nullptr;
    QPushButton *bouton_monter_ref_art = nullptr;
    QPushButton *bouton_descendre_ref_art = nullptr;
    // The Base64 of the working copies, read again only when a file changed.
    Copies_De_Travail::Cache_Base64 cache_ref_art;
    // The path of the picture that a row's image field shows; a single blank when it shows none.
    static QString chemin_affiche(const QTextEdit *champ);
    // Pictures chosen for rows and still being read on a worker thread: row number -> the
    // request's number. A later choice for the same row replaces an earlier one, whose result
    // is then dropped; a result for a row that is gone is dropped too.
    QHash<int, quint64> demandes_ref_art;
    // The last thumbnail size computed by redim_img.
    int nouv_w = 0;
    int calcHauteur_img = 0;
    std::pair<int, int> tuple_dim_img_vignette;
    // The thumbnail size of a picture, given as a path (text) or as Base64 bytes, for the width
    // `largeur`; nothing when the picture cannot be opened.
    std::optional<std::pair<int, int>> redim_img(const QVariant &chemin, int largeur);

    QCheckBox *case_eval_1 = nullptr;
    QCheckBox *case_eval_2 = nullptr;
    QCheckBox *case_eval_3 = nullptr;
    QCheckBox *case_eval_4 = nullptr;
    QListWidget *listwidget_evaluation = nullptr;
    QList<Ligne_Eval> liste_compet_travail_socle_eval;
    QHash<int, QPointer<QComboBox>> dico_combo_compet_travail;
    QHash<int, QPointer<QTextEdit>> dico_traduc_compet_travail;
    QHash<int, QPointer<QComboBox>> dico_domaines_du_socle;
    QHash<int, QPointer<QSpinBox>> dico_spinbox_pts_chiffres;
    QGridLayout *grille_1_stack_7 = nullptr;
    QGridLayout *grille_2_stack_7 = nullptr;
    QGridLayout *grille_4_stack_7 = nullptr;
    QPushButton *bouton_ajout_ligne_eval = nullptr;
    QPushButton *bouton_supprime_ligne_eval = nullptr;
    QPushButton *bouton_monter_eval = nullptr;
    QPushButton *bouton_descendre_eval = nullptr;
    // The first capture group of the first match of `recherche` in `texte`, case ignored.
    static QString recherche_entete(const QString &recherche, const QString &texte);

    // ---- The teacher sheet ----
    // Opens the progress dialog of the sheet's rendering and returns when it closes. Tests
    // replace it so that no modal dialog blocks them.
    static std::function<void()> ouvrir_avancement;
    // The temporary artwork images of the sheet: "image_tempo_prof_0000001.jpg"… Their own
    // names, so that they never replace the working copies of page 6.
    static const QString prefixe_images;
    // The resource picture that stands for a reference whose image was never loaded.
    static QString image_reference_absente();
    // `texte` between "«" and "»" with no blanks inside (straight quotes around it replaced);
    // the empty text stays empty.
    static QString quote_specifique(const QString &texte);
    // The eight lines of the sheet's options file for the rendering worker.
    static QString lignes_options_fiche_prof(const Html_fiche_prof::Parametres &p);
    // The artwork entries of the sheet for the slot-16 rows `donnees`, one thumbnail width per
    // row: [[w, h], image, comment, image name] when the rows carry stored images (the image
    // still the Base64 bytes), [[w, h], path, comment] when they name files. Nothing when an
    // image cannot be read; `echec_ref_art` then holds the failing row (from 0).
    std::optional<QVariantList> recalcul_vignettes_ref_art(
        const QList<int> &liste_recup_w_vignettes, const QVariantList &donnees);
    // The record the sheet is made from: the fields as they stand and each row page's final
    // list (or the loaded slot for a page untouched since the load), as saving builds it. Saves
    // nothing and changes no working mode.
    QVariantList enregistrement_pour_fiche() const;
    int nbre_elem_w_h_art = 0;
    // What the last sheet was made from.
    Html_fiche_prof::Parametres parametres_fiche_prof;
    QString enregistrer_fich_prof_pdf;
    QVariantList liste_ref_art;
    int nbre_ref_art = 0;

    // ---- Unsaved changes and the recovery copy ----
    // True when the record the pages give (as saving would build it) differs from the one
    // last saved or loaded; a new editor holds nothing unsaved.
    bool modifie() const;
    // Before unsaved changes would be dropped by `action` ("quitter Tavorel", "ouvrir une
    // autre séquence"): asks "Enregistrer", "Ne pas enregistrer" or "Annuler". True when the
    // action may go on: nothing was unsaved, the sequence was saved, or the teacher chose to
    // drop the changes (the recovery copy goes with them).
    bool confirmer_abandon(const QString &action);
    // The recovery copy of the sequence; it looks at the editor only once started
    // (`activer_copie_de_secours`), which the program does and a bare editor does not.
    Copie_De_Secours *copie_de_secours() const { return m_secours.get(); }
    void activer_copie_de_secours();
    // At start: when a recovery copy was left by a Tavorel that did not close, offers to
    // reopen it (removed when declined). True when it was reopened.
    bool proposer_recuperation();
    // Saved entries of pages 3 and 7 that are not among their combo's entries, found by the
    // last load: each is kept in its combo as it was saved.
    QStringList entrees_hors_liste;

public slots:

    // True when the sequence was written (false: cancelled, refused, or the write failed).
    bool enregistrer_donnees();
    void charger_donnees();
    // Opens the sequence file `chemin` as "Ouvrir" does in the mode "Charger une ancienne
    // séquence (mode edition)": that mode is chosen, the file loaded, and page 10 shows its
    // summary. A file that cannot be read as a sequence gets the load's warning and changes
    // nothing; false then.
    bool ouvrir_en_mode_edition(const QString &chemin);
    void exec_fiche_sequence_prof();

    // Row loaders of pages 6 and 7, given the loaded record's slot.
    void chargement_gestion_ref_artistique(const QVariantList &chargement);
    void chargement_gestion_eval(const QVariantList &chargement);

    // Page 6.
    void ajouter_ref_artistique();
    void changements_phase_6();
    // Page 7.
    void ajouter_eval();
    void changements_phase_7();

private slots:
    void affiche_phases(int i);
    void supprimer_ref_artistique();
    void monter_ligne_widgets_references_artistiques();
    void descendre_ligne_widgets_references_artistiques();
    void libelle_bouton_ref_art();
    void ouvrir_image_boite_ref_art(int n);
    // The working copy read for row `n` by request `demande`: shown and saved when it still
    // is that row's latest request, else dropped.
    void image_ref_art_lue(
        quint64 demande, int n, const QPointer<QTextEdit> &champ, const Copies_De_Travail::Copie &copie);
    void supprimer_eval();
    void monter_ligne_widgets_eval();
    void descendre_ligne_widgets_eval();
    void eval_conditions_repartitions_combo_01(
        const QStringList &liste_6, const QStringList &liste_543, int i);
    void eval_conditions_repartitions_combo_02(const QStringList &liste_i_socle, int i);
    void combo_affichage_phase_7_01(QComboBox *combo_compet_travail, QTextEdit *texte_edit);
    void combo_affichage_phase_7_02(
        QComboBox *combo_compet_travail, QTextEdit *texte_edit, QComboBox *combo_domaine_socle);

private:
    // The program's name, put in the teacher sheet's page header.
    static const QString nom_programme;
    QComboBox *liste_menu = nullptr;
    Config_Seq_Prof conf;
    QString chemin_tempo_system_exploit;
    // The sequence file last saved, and last loaded.
    QString enregistrer_fichier_prepa_prof;
    QString charger_fichier_prepa_prof;
    // The default directory kept in a settings file, or nothing.
    std::optional<QString> repertoire_chemin_configuration(
        const QString &chem_tempo_1, const QString &chem_tempo_2) const;
    // The folder a file dialog starts in: the one kept in the settings file `nom_reglage`, else
    // the home folder, which the log says ("sauvegarde" or "chargement"; a blank line after it
    // when `blanc_apres`).
    QString repertoire_de_depart(
        const QString &nom_reglage, const QString &operation, bool blanc_apres) const;

    // ---- Internals of the pages ----
    Page_Presentation *w_menu_stack_1 = nullptr;
    Page_Programme *w_menu_stack_2 = nullptr;
    Page_Questions_Enseignement *w_menu_stack_3 = nullptr;
    Page_Mots_Vocabulaire *w_menu_stack_4 = nullptr;
    Page_Questions_Eleves *w_menu_stack_5 = nullptr;
    Page_Editeur *w_menu_stack_6 = nullptr;
    Page_Editeur *w_menu_stack_7 = nullptr;
    Page_Observations *w_menu_stack_8 = nullptr;
    Page_Mise_En_Page *w_menu_stack_9 = nullptr;
    Page_Maintenance *w_menu_stack_10 = nullptr;
    std::unique_ptr<Editeur_Lignes<Ligne_Ref_Art>> lignes_ref_art;
    // While rows are loaded: the saved rows are of the older form (path, comment, position).
    bool chargement_ref_art_ancien = false;
    quint64 derniere_demande_ref_art = 0;
    // Shown while any of them is read; given back with the editor (pictures still being read are
    // then dropped with their rows).
    Attente::Curseur_Occupe curseur_ref_art;
    // The rows being loaded, read beforehand off the GUI thread (index: row number).
    QList<Ref_Art_Lue> ref_art_lues;
    // Keeps `taille` as the last thumbnail size computed.
    std::pair<int, int> noter_vignette(const QSize &taille);
    std::unique_ptr<Editeur_Lignes<Ligne_Eval>> lignes_eval;
    QVariantList liste_w_h_art;
    int echec_ref_art = -1;
    // Selects `texte` in `combo`; a text that the combo does not offer is added and selected,
    // so that it is shown and saved back as it is, and noted in `entrees_hors_liste`.
    void choisir_entree_enregistree(QComboBox *combo, const QString &texte);

    void stack_phase_6();
    void stack_phase_7();

    void menu_des_phases();
    void menage_au_demarrage();

    // The record of the last save or load, against which unsaved changes are told.
    QVariantList m_reference;
    std::unique_ptr<Copie_De_Secours> m_secours;
    void initialiser_suivi_des_modifications();
    // What was last saved or loaded is now what the pages show.
    void marquer_enregistre();

    // The values of pages 1, 2 and 8 as their handlers last took them (its lists stay empty:
    // the row pages keep theirs). A new editor holds no level, the first main entry and no
    // field of practice.
    Sequence m_champs;
    // The record of those values, its five lists empty.
    QVariantList enregistrement_des_champs() const;
    // Takes the values of pages 1, 2 and 8 as they stand.
    void prendre_champs();
    // The class level chosen on page 1.
    void choisir_niveau(const std::optional<QString> &niveau);
    // General font size, secondary font size, thumbnail width (page 9).
    std::tuple<int, int, int> changeValeursMiseEnPageSequence();

    // Saving. `listes_des_pages` puts the row pages' lists into a record and does nothing else;
    // `apres_premier_enregistrement` enables what a save of a new sequence enables, once the
    // file is written.
    QVariantList listes_des_pages(QVariantList enregistrement) const;
    void apres_premier_enregistrement();
    void elaguer_copies_datees();
    static QString pour_journal(const QVariantList &enregistrement);
    void afficher_resume(
        const QVariantList &enregistrement, bool apres_enregistrement, const QString &chemin);

    // Loading: the file read and checked (a warning when it is no sequence), then the pages
    // filled from the record.
    std::optional<QVariantList> lire_sequence(const QString &chemin);
    void charger_enregistrement(const QString &chemin, const QVariantList &lu);
    void vider_pages_3_a_7();
    void remplir_pages(const QVariantList &enregistrement);
    // One warning naming the saved entries kept outside their lists by the load.
    void signaler_entrees_hors_liste();

    // The teacher sheet.
    // The name under which page 6's row at `position` shows its picture, else that of `chemin`.
    QString nom_image_ligne(int position, const QVariant &chemin) const;
    // Writes the stored images of the entries as temporary JPEG files, each entry's image
    // becoming that file's path. False (with the row in `echec_ref_art`) when one fails.
    bool ecrire_images_oeuvres(QVariantList *entrees, QString *erreur);
    void signaler_references_sans_image(const QString &raison);
};
