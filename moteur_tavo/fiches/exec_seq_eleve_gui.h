#pragma once

#include "config_tavo/config_seq_prof.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"
#include "moteur_tavo/html/html_fiche_eleve.h"
#include "moteur_tavo/rendu/document_a_rendre.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTextEdit;

// The pupils' sheet tab ("Fiche élève"): opens a sequence file, lets the teacher choose the
// sections, the labels, the name row, the margins, the font sizes and the width of each
// artwork's thumbnail, then builds the sheet's HTML, writes its options file and opens the
// progress dialog of the rendering.
//
// The code is spread over two files: the widgets (exec_seq_eleve_gui.cpp) and loading a sequence
// and making the sheet (exec_seq_eleve_gui_fiche.cpp). The sequence is read through
// `Codec_Sequence` and mapped to the sheet by `Html_fiche_eleve::parametres_de`.
class MiseEnPageSequenceEleve : public QWidget
{
    Q_OBJECT
public:
    explicit MiseEnPageSequenceEleve(QWidget *parent = nullptr);

    // Name prefix of this tab's temporary artwork images: "image_tempo_eleve_0000001.jpg", ...
    // It differs from the editor's working copies and the teacher sheet's images, and still
    // holds "image_tempo", so the start-up clean-up removes them.
    static const QString prefixe_images;

    // The number of section boxes.
    static constexpr int nombre_de_cases = nombre_de_rubriques_fiche_eleve;

    // Opens the progress dialog of the pupils' sheet. By default the modal dialog; tests replace
    // it so that nothing blocks.
    static std::function<void(const Document_A_Rendre &)> ouvrir_avancement;

    // The console font: "Liberation Sans", fixed pitch, 12 points on macOS, 9 elsewhere.
    static void fonte(QWidget *widget);

    // Guillemet quoting of the title and the prompt: « text », a blank inside each mark.
    static QString quote_specifique(const QString &texte);

    // Thumbnail size of `image` (an image already opened) shown `largeur` pixels wide.
    static std::optional<QSize> redim_img(const QImage &image, int largeur);

    // The values the builder gets from the loaded sequence, the boxes and the settings (the PDF
    // path excepted). Empty sections when no sequence is loaded.
    Html_fiche_eleve::Parametres parametres_fiche();

    // The values the rendering worker (and the preview tab's options file) gets for a sheet made
    // with `p`.
    static Rendu_Pdf::Options_Fiche options_fiche(const Html_fiche_eleve::Parametres &p);

    // The sheet's file name proposed: "SEQ7 - L'objet détourné - fiche élève.pdf".
    QString nom_propose() const;

public slots:
    // The editor's sequence is now the file `chemin` (empty: it has none): offered by
    // "Utiliser la séquence ouverte".
    void proposer_sequence_ouverte(const QString &chemin);
    void utiliser_sequence_ouverte();
    // Loads the sequence file `chemin` as "Ouvrir une séquence prof" does after its dialog (an
    // empty path: nothing is loaded).
    void ouvrir_sequence(const QString &chemin);
    void changeValeursMiseEnPageSequence();
    void checkbox_reglages_par_defaut();
    void ouv_seq_prof_mepl_widgets();
    void changLargeurEtRedimImg();
    void exec_fiche_eleve();

public:
    // The thumbnail list computed since the last load, if any: read-only, for tests (no widget
    // shows whether it is computed yet).
    const std::optional<QList<Html_outils::Oeuvre_Imprimee>> &vignettes_calculees() const { return liste_vignettes; }

private:
    // Tests find the widgets by their objectName: the boxes by the names of their sections
    // ("case_duree", ...), the thumbnail rows' spin boxes "spin_vignette_N" (the three
    // placeholders "spin_vignette_attente_N"), each with its label as buddy.
    // The thumbnail rows of the loaded sequence, in creation order.
    QList<QLabel *> liste_labels_vignettes;
    QList<QSpinBox *> liste_spins_vignettes;
    // The thumbnail list computed since the last load, if any.
    std::optional<QList<Html_outils::Oeuvre_Imprimee>> liste_vignettes;

    // ---- Widgets ----
    std::array<QCheckBox *, nombre_de_cases> cases {}; // box N at index N - 1
    QPushButton *bout_reglages_par_defaut = nullptr;
    QSpinBox *spin_marge_gauche = nullptr;
    QSpinBox *spin_marge_droite = nullptr;
    QSpinBox *spin_marge_haute = nullptr;
    QSpinBox *spin_marge_basse = nullptr;
    QSpinBox *spin_police_generale = nullptr;
    QSpinBox *spin_police_secondaire = nullptr;
    QScrollArea *zone_vignettes = nullptr;
    QGridLayout *grille_vignettes = nullptr;
    QList<QLabel *> labels_attente; // the three placeholder rows
    QList<QSpinBox *> spins_attente;
    QTextEdit *texte_console = nullptr;
    QPushButton *bout_creer_fiche_eleve = nullptr;
    QPushButton *bout_ouvrir_seq_prof = nullptr;
    QPushButton *bouton_sequence_ouverte = nullptr;

    // The folder kept in a default-directory settings file, or nothing.
    std::optional<QString> repertoire_chemin_configuration(
        const QString &chem_tempo_1, const QString &chem_tempo_2) const;
    // The thumbnail list of the loaded sequence from the widths of `spins`, in order: one entry
    // (thumbnail size, image path, comment) per artwork. Nothing when an image cannot be
    // measured or there is no sequence.
    std::optional<QList<Html_outils::Oeuvre_Imprimee>> recalcul_vignettes_ref_art(
        const QList<QSpinBox *> &spins) const;

    QWidget *groupe_cases();
    QWidget *groupe_mise_en_page();
    QWidget *groupe_vignettes();
    QWidget *groupe_console();
    QWidget *groupe_boutons();

    // The buttons follow what is loaded; a disabled one says why in its tooltip.
    void actualiser_boutons();
    // Forgets the sequence, the thumbnail rows and the thumbnail list; disables the sheet button.
    void oublier_sequence();
    // One thumbnail row for artwork `numero` (from 1), connected to changLargeurEtRedimImg.
    void ajouter_ligne_vignette(int numero);
    // The artworks made printable as temporary images, whose paths become the references' files:
    // stored images decoded and prepared, and the picture files that artworks of the sequence
    // file `fichier_sequence` name instead (a relative path from that file's folder), once the
    // teacher, asked once, took them. False when the load must stop (already reported, each
    // artwork named once with its reason).
    bool preparer_oeuvres(QList<Reference_Artistique> *references, const QString &fichier_sequence);

    Config_Seq_Prof conf;
    QString chemin_tempo_system_exploit;
    // The sequence file loaded, its artworks' files made printable; nothing before the first
    // load and after a failed one.
    std::optional<Repertoires_Defaut::Sequence_Lue> m_lue;
    // The editor's sequence file, offered by "Utiliser la séquence ouverte".
    QString m_sequence_ouverte;

    // The six layout values.
    int marge_gauche = 10;
    int marge_droite = 10;
    int marge_haute = 10;
    int marge_basse = 10;
    int police_normaux_caracteres = 8;
    int police_petits_caracteres = 1;
};
