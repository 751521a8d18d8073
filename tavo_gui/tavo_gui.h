#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>

class QMenu;
class QTabWidget;
class TAVO_Sequence_Prof;
class MiseEnPageSequenceEleve;
class FeuilleEvaluation;
class Visionnage;
class Console_Terminal;
class Info;

// Tavorel's main window: the "Fichier" menu and three others, and the six tabs. Its title names the
// editor's sequence and marks unsaved changes.
class TAVO_GUI : public QMainWindow
{
    Q_OBJECT
public:
    TAVO_GUI();

    // The three display modes of the tabs; the first is also the default.
    static const QString mode_texte;
    static const QString mode_texte_et_icones;
    static const QString mode_icones;

    // The display mode kept in the settings file, or the default for anything else.
    static QString mode_affichage_onglets();

    // Where the window goes on a screen whose free area (panels left out) is `disponible`: at
    // (20, 40), 900 x 760 and never smaller, when that fits with the window's frame; otherwise
    // no larger than the free area, its minimum size as well, and maximised.
    struct Placement
    {
        QRect geometrie;
        QSize minimum;
        bool agrandie = false;
    };
    static Placement placement(const QRect &disponible);

    QTabWidget *onglets() const { return m_onglets; }
    TAVO_Sequence_Prof *sequence_prof() const { return m_sequence_prof; }

    // Whether the program may end now: asks first when the editor holds unsaved changes
    // (the recovery copy is removed on a deliberate end).
    bool peut_quitter();

    // Opens the sequence file `chemin` in the editor's tab, which comes to the front, as a load
    // in the mode "Charger une ancienne séquence (mode edition)" does (a file named on the
    // command line). False when the file cannot be read as a sequence (the teacher is told).
    bool ouvrir_sequence(const QString &chemin);

public slots:
    void config();
    void historique();
    void quitter();
    // The "Fichier" menu: each brings the editor's tab to the front first.
    void nouvelle_sequence();
    void ouvrir();
    void enregistrer();
    void enregistrer_sous();
    // A sequence of "Ouvrir une séquence récente"; a file gone is said and leaves the list.
    void ouvrir_recente(const QString &chemin);

protected:
    // Closing the window ends the program: unsaved changes are asked about first.
    void closeEvent(QCloseEvent *evenement) override;

private:
    void menus();
    void ajouter_onglets(const QString &mode);
    void montrer_editeur();
    // The recent sequences' submenu, from the settings file.
    void remplir_recentes();
    // "<file name>[*] — Tavorel" (or "Nouvelle séquence[*] — Tavorel"), the mark shown while the
    // sequence holds unsaved changes.
    void mettre_a_jour_titre();
    void fichier_courant_change(const QString &chemin);

    QMenu *m_menu_recentes = nullptr;

    QTabWidget *m_onglets = nullptr;
    TAVO_Sequence_Prof *m_sequence_prof = nullptr;
    MiseEnPageSequenceEleve *m_fiche_eleve = nullptr;
    FeuilleEvaluation *m_feuille_evaluation = nullptr;
    Visionnage *m_visionnage = nullptr;
    Console_Terminal *m_console = nullptr;
    Info *m_info = nullptr;
};
