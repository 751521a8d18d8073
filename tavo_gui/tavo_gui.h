#pragma once

#include <QMainWindow>
#include <QString>

class QTabWidget;
class TAVO_Sequence_Prof;
class MiseEnPageSequenceEleve;
class FeuilleEvaluation;
class Visionnage;
class Console_Terminal;
class Info;

// Tavorel's main window: three menus and the six tabs.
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

    QTabWidget *onglets() const { return m_onglets; }
    TAVO_Sequence_Prof *sequence_prof() const { return m_sequence_prof; }

    // Whether the program may end now: asks first when the editor holds unsaved changes
    // (the recovery copy is removed on a deliberate end).
    bool peut_quitter();

public slots:
    void config();
    void historique();
    void quitter();

protected:
    // Closing the window ends the program: unsaved changes are asked about first.
    void closeEvent(QCloseEvent *evenement) override;

private:
    void menus();
    void ajouter_onglets(const QString &mode);

    QTabWidget *m_onglets = nullptr;
    TAVO_Sequence_Prof *m_sequence_prof = nullptr;
    MiseEnPageSequenceEleve *m_fiche_eleve = nullptr;
    FeuilleEvaluation *m_feuille_evaluation = nullptr;
    Visionnage *m_visionnage = nullptr;
    Console_Terminal *m_console = nullptr;
    Info *m_info = nullptr;
};
