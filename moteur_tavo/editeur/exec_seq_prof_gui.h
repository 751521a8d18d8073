#pragma once

#include "config_tavo/config_seq_prof.h"
#include "config_tavo/ecriture_sure.h"
#include "config_tavo/sequence.h"
#include "moteur_tavo/editeur/editeur_lignes.h"
#include "moteur_tavo/html/html_fiche_prof.h"
#include "moteur_tavo/rendu/document_a_rendre.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class Copie_De_Secours;
class Page_Editeur;
class Page_Evaluation;
class Page_Mots_Vocabulaire;
class Page_Questions_Eleves;
class Page_Questions_Enseignement;
class Page_References_Artistiques;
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
class QTimer;

// The teacher's sequence editor: the first tab ("Séquence prof"). Ten pages stacked behind a
// phase menu; pages 1 to 8 gather one sequence record, page 9 holds the teacher sheet's layout
// settings, page 10 saves and loads the sequence file.
//
// The code is spread over several files: the frame (exec_seq_prof_gui.cpp), saving and loading
// (_sauvegarde), the recovery copy (_secours), emptying the row pages (_lignes) and the teacher
// sheet (_fiche). Each page is a widget of its own that keeps its widgets and state: pages 1 and 2
// (Page_Presentation, Page_Programme), 3 to 5 (Page_Questions_Enseignement, Page_Mots_Vocabulaire,
// Page_Questions_Eleves), 6 (Page_References_Artistiques), 7 (Page_Evaluation), 8 to 10
// (Page_Observations, Page_Mise_En_Page, Page_Maintenance), each in the file named after it. The
// field values of pages 1, 2 and 8 are one `Sequence` (`m_champs`), which those pages write
// whenever they change; the row pages give their lists; the record is made from them through
// `Codec_Sequence`. The frame gives pages 3 and 7 the class level, takes from page 6 what the sheet
// needs, and answers page 10's requests (create, save, open).
class TAVO_Sequence_Prof : public QWidget
{
    Q_OBJECT
public:
    explicit TAVO_Sequence_Prof(QWidget *parent = nullptr);
    ~TAVO_Sequence_Prof() override;

    // The clock that dates the copies of saved sequence files (the local date and time).
    // Tests replace it to fix the name of a copy.
    static std::function<QDateTime()> horloge;
    // The name of the dated copy of a file named `nom` (a base name) saved at `moment`:
    // stem, "_", "dd_MM_yyyy_HHh_MMmin_SSsec", then the extension with its dot.
    static QString nom_copie_datee(const QString &nom, const QDateTime &moment);
    // Whether `nom` has the form of such a copy of a ".tvsq" file: only these are pruned.
    static bool est_copie_datee(const QString &nom);
    // What the teacher is told when her sequence could not be written at `chemin` (`existait`:
    // a file stood there before): why, that the earlier file is intact, what to do.
    static QString message_echec_enregistrement(
        const QString &chemin, const Ecriture_Sure::Resultat &resultat, bool existait);

    // The two summaries of page 10's console (first block, second block).
    struct Resume
    {
        QString details;
        QString chemin;
    };
    // `apres_enregistrement`: the save summary, else the load summary. `avec_socle` and
    // `avec_points` say whether the evaluation rows carry a common-core item and points.
    static Resume resume_sequence(const Sequence &sequence, bool apres_enregistrement, bool avec_socle,
        bool avec_points, const QString &chemin);

    // ---- Frame ----
    // The page stack (the main window makes each page scrollable).
    QStackedWidget *stack = nullptr;

    // ---- The teacher sheet ----
    // Opens the progress dialog of the sheet's rendering and returns when it closes. Tests
    // replace it so that no modal dialog blocks them.
    static std::function<void(const Document_A_Rendre &)> ouvrir_avancement;
    // The temporary artwork images of the sheet: "image_tempo_prof_0000001.jpg"… Their own
    // names, so that they never replace the working copies of page 6.
    static const QString prefixe_images;
    // The sheet's values for the rendering worker (and the options file of the preview tab).
    static Rendu_Pdf::Options_Fiche options_fiche_prof(const Html_fiche_prof::Parametres &p);
    // The record the sheet is made from: the fields as they stand and each row page's final
    // list (or the loaded slot for a page untouched since the load), as saving builds it. Saves
    // nothing and changes no working mode.
    QVariantList enregistrement_pour_fiche() const;

    // ---- The sequence file ----
    // The file the sequence was last saved to or opened from; empty for a new sequence and for
    // one taken back from a recovery copy.
    QString fichier_courant() const { return m_fichier_courant; }
    // The name the window gives the sequence: its file's name, or "Nouvelle séquence".
    QString nom_sequence() const;

    // ---- Unsaved changes and the recovery copy ----
    // True when the record the pages give (as saving would build it) differs from the one
    // last saved or loaded; a new editor holds nothing unsaved.
    bool modifie() const;
    // The state `modification_changee` last told (the record is compared once the teacher's
    // burst of changes ends, not at each keystroke).
    bool modification_signalee() const { return m_modification_signalee; }
    // How long after a change the record is compared, in milliseconds.
    static int delai_verification;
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

    // Once, when the program starts (a bare editor touches nothing): the temporary pictures an
    // earlier run left, of exactly their names, removed from the user data directory (else the
    // working directory); the packaged wkhtmltopdf made executable (mode 755), said on standard
    // output.
    static void menage_au_demarrage();

    // The names the save dialogs propose for the sequence as the pages give it: its file
    // ("SEQ7 - L'objet détourné.tvsq") and its teacher sheet.
    QString nom_propose_sequence() const;
    QString nom_propose_fiche_professeur() const;
    // The school's name of page 9 as typed.
    QString nom_college() const;

signals:
    // The editor's sequence is now that of the file `chemin` (saved to it, opened from it), or a
    // new one (`chemin` empty): after every successful save, open and new sequence.
    void fichier_courant_change(const QString &chemin);
    // The sequence now holds unsaved changes, or no longer does.
    void modification_changee(bool modifiee);
    // The school's name of page 9 ("Nom du collège : ") as it is now typed.
    void nom_college_change(QString nom);

public slots:

    // Asks for a file name, then saves there ("Enregistrer" of page 10, "Enregistrer sous…"). True
    // when the sequence was written (false: cancelled, refused, or the write failed).
    bool enregistrer_donnees();
    // Saves to the sequence's own file, or asks for a name first when it has none yet
    // ("Enregistrer", Ctrl+S).
    bool enregistrer();
    void charger_donnees();
    // Opens the sequence file `chemin` as "Ouvrir" does in the mode "Charger une ancienne
    // séquence (mode edition)": that mode is chosen, the file loaded, and page 10 shows its
    // summary. A file that cannot be read as a sequence gets the load's warning and changes
    // nothing (a missing file is said before any question); false then.
    bool ouvrir_en_mode_edition(const QString &chemin);
    // "Ouvrir…": after the unsaved-changes question, asks which file, then opens it as above.
    bool ouvrir();
    // "Nouvelle séquence": after the unsaved-changes question, empties pages 1 to 8 and 10 as a
    // new editor has them (page 9, the teacher sheet's layout and names, stays) and chooses
    // "Construire une nouvelle séquence". False when the teacher cancelled.
    bool nouvelle_sequence();
    void exec_fiche_sequence_prof();

private slots:
    void affiche_phases(int i);
    // A page changed: the record is compared a moment later, once for a burst of changes.
    void noter_changement();
    void verifier_modification();
    // A mode chosen on page 10: "Construire une nouvelle séquence" starts one when the editor
    // holds a sequence already saved or opened.
    void mode_active(int mode, int avant);

private:
    // The loaded record, empty until a load succeeds; whether a load succeeded (the row pages
    // not rebuilt since then give its lists).
    QVariantList ouv_seq_prof;
    bool message_charger = false;
    QComboBox *liste_menu = nullptr;
    Config_Seq_Prof conf;
    QString chemin_tempo_system_exploit;
    // The sequence file last loaded.
    QString charger_fichier_prepa_prof;

    // ---- Internals of the pages ----
    Page_Presentation *w_menu_stack_1 = nullptr;
    Page_Programme *w_menu_stack_2 = nullptr;
    Page_Questions_Enseignement *w_menu_stack_3 = nullptr;
    Page_Mots_Vocabulaire *w_menu_stack_4 = nullptr;
    Page_Questions_Eleves *w_menu_stack_5 = nullptr;
    Page_References_Artistiques *w_menu_stack_6 = nullptr;
    Page_Evaluation *w_menu_stack_7 = nullptr;
    Page_Observations *w_menu_stack_8 = nullptr;
    Page_Mise_En_Page *w_menu_stack_9 = nullptr;
    Page_Maintenance *w_menu_stack_10 = nullptr;
    int echec_ref_art = -1;

    void menu_des_phases();

    // The record of the last save or load, against which unsaved changes are told.
    QVariantList m_reference;
    // The sequence's file, and whether the sequence was saved or opened (its sheet can be made).
    QString m_fichier_courant;
    bool m_sequence_presente = false;
    void changer_fichier_courant(const QString &chemin);
    // The unsaved-changes state last told, and the timer that compares the record after changes.
    bool m_modification_signalee = false;
    QTimer *m_verification = nullptr;
    void signaler_modification(bool modifiee);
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
    // The class level chosen on page 1.
    void choisir_niveau(const std::optional<QString> &niveau);
    // General font size, secondary font size, thumbnail width (page 9).
    std::tuple<int, int, int> changeValeursMiseEnPageSequence();

    // Saving. `listes_des_pages` puts the row pages' lists into a record and does nothing else.
    // `enregistrement_a_ecrire`: the record to save, once the pictures being read are in, with
    // the pictures embedded (a reference without one stays without); nothing, after a warning
    // naming the row, when a picture shown cannot be had. `ecrire_sequence`: the file written,
    // its dated copy, the summary and the editor's state.
    QVariantList listes_des_pages(QVariantList enregistrement) const;
    std::optional<QVariantList> enregistrement_a_ecrire();
    bool ecrire_sequence(const QVariantList &enregistrement, const QString &chemin);
    // Empties every page but 9 and forgets the loaded record (no question asked).
    void vider_sequence();
    void elaguer_copies_datees();
    static QString pour_journal(const QVariantList &enregistrement);
    void afficher_resume(
        const QVariantList &enregistrement, bool apres_enregistrement, const QString &chemin);

    // Loading: the file read and checked (a warning when it is no sequence), then the pages
    // filled from the record.
    std::optional<QVariantList> lire_sequence(const QString &chemin);
    // `fichier_de_la_sequence`: `chemin` becomes the sequence's file (not so for a recovery copy).
    void charger_enregistrement(
        const QString &chemin, const QVariantList &lu, bool fichier_de_la_sequence = true);
    // Reads `chemin` and, when it is a sequence, loads it in the mode "Charger une ancienne
    // séquence (mode edition)", page 10 shown (no question asked).
    bool charger_en_mode_edition(const QString &chemin);
    void vider_pages_3_a_7();
    // Fills page 6 from the loaded slot, the loaded record then naming the rows' working copies.
    void charger_references(const QVariantList &chargement);
    void remplir_pages(const Sequence &sequence);
    // Saved entries of pages 3 and 7 that are not among their combo's entries, found by the
    // last load: each is kept in its combo as it was saved.
    QStringList entrees_hors_liste;
    // One warning naming the saved entries kept outside their lists by the load.
    void signaler_entrees_hors_liste();
    // After the load of `lu`: one warning, and log lines, naming each value of the file that the
    // pages do not hold as it is, so that a save would lose or change it.
    void signaler_valeurs_non_gardees(const QVariantList &lu);
    // The record the pages would save once each row page is rebuilt (of page 6, the comments).
    QVariantList enregistrement_relu() const;

    // The teacher sheet.
    // An artwork as the sheet prints it, with its picture: stored (the Base64 bytes), or the
    // file `oeuvre.chemin` names.
    struct Oeuvre_A_Imprimer
    {
        Html_outils::Oeuvre_Imprimee oeuvre;
        std::optional<QByteArray> image;
    };
    // The artwork entries of the sheet for the references, one thumbnail width per row, each
    // named (`oeuvre.nom`) when the rows carry stored images or a name is not its file's.
    // Nothing when an image cannot be read; `echec_ref_art` then holds the failing row (from 0).
    std::optional<QList<Oeuvre_A_Imprimer>> recalcul_vignettes_ref_art(
        const QList<int> &liste_recup_w_vignettes, const QList<Reference_Artistique> &references);
    // The name under which page 6's row at `position` shows its picture, else that of `chemin`.
    QString nom_image_ligne(int position, const QString &chemin) const;
    // Writes each entry's picture as a temporary file that the sheet prints, the entry's path
    // becoming that file's. False (with the row in `echec_ref_art`) when one fails.
    bool ecrire_images_oeuvres(QList<Oeuvre_A_Imprimer> *entrees, QString *erreur);
    void signaler_references_sans_image(const QString &raison);
    // The references saved without a picture, as the teacher knows them:
    // "n° 2 (« Les Nymphéas, Monet… »)"; empty when every one has its picture.
    static QStringList references_sans_image(const QList<Reference_Artistique> &references);
};
