// The evaluation sheet tab: its widgets and the small operations the other parts share.

#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"

#include "moteur_tavo/fiches/repertoires_defaut.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/filtre_molette.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "affichage_tavo/style_tavorel.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/noms_proposes.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/tempo_lecture.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/html/html_outils.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// Built once, when the program loads this code, and shared by each tab created afterwards; the
// second argument, "QComboBox", names the widget class the rule is for.
const QString style_combo = Style_Tavorel::feuille_avec_focus(
    QStringLiteral("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, stop: 1 "
                   "#6190F2);border-style: solid;border-width: 2px;border-radius: 8px;border-color: #9BB7F0;"
                   "padding: 2px"),
    QStringLiteral("QComboBox"));

// `champ` is handed over with the label text, so the field must already exist when its label is
// made: the constructor creates its three fields first and lays them out afterwards.
QLabel *etiquette(const QString &texte, QWidget *champ)
{
    // The seventy spaces added after the text count in the label's width, which keeps a gap
    // between the label and its field; taking them out narrows the first column of the grid.
    return Accessibilite::etiquette(texte + QString(70, QLatin1Char(' ')), champ);
}

// Builds one button of the bottom row, not yet connected. It has no parent here: the layout it is
// added to gives it one, and that parent then deletes it. `actif` is only a starting state, which
// `actualiser_boutons` overrides for the buttons it manages.
QPushButton *bouton(const QString &nom, const QString &texte, const QString &icone, int largeur, bool actif)
{
    auto *b = new PushButtonIconeGauche(texte, Outils_Gui::icone(icone), QSize(16, 16));
    b->setObjectName(nom);
    b->setFixedWidth(largeur);
    b->setEnabled(actif);
    // Kept in view below the console, whatever the window's height.
    Outils_Gui::action_principale(b);
    return b;
}

} // namespace

// The order of the steps matters. The fields are created and given their starting values before
// any signal is connected, so setting them up runs no slot. The mouse wheel filter is applied once
// the widgets are laid out under the tab, and the first call to `actualiser_boutons` comes last
// because it needs the four buttons it sets.
FeuilleEvaluation::FeuilleEvaluation(QWidget *parent)
    : QWidget(parent)
    , chemin_tempo_system_exploit(Chemin_Rep_Tempo().chemin_tempo())
{
    // Settings: font size, school name, class.
    spin_taille_police = new QSpinBox;
    spin_taille_police->setObjectName(QStringLiteral("spin_taille_police"));
    spin_taille_police->setRange(1, 3);
    spin_taille_police->setSingleStep(1);
    spin_taille_police->setValue(1);
    spin_taille_police->setFixedWidth(120);

    ligne_nom_college = new QLineEdit;
    ligne_nom_college->setObjectName(QStringLiteral("ligne_nom_college"));
    ligne_nom_college->setFixedWidth(350);
    fonte(ligne_nom_college);

    combo_choix_classe = new QComboBox;
    combo_choix_classe->setObjectName(QStringLiteral("combo_choix_classe"));
    // Disabled at the start because it has no item yet: the classes come from a list the teacher
    // has to open first.
    combo_choix_classe->setEnabled(false);
    combo_choix_classe->setStyleSheet(style_combo);

    // The grid is centred horizontally: blank stretches on both sides.
    auto *contenu = new QWidget;
    auto *centrage = new QHBoxLayout(contenu);
    auto *grille_reglages = new QGridLayout;
    grille_reglages->setObjectName(QStringLiteral("grille_reglages"));
    grille_reglages->setSpacing(6);
    centrage->addStretch(1);
    centrage->addLayout(grille_reglages);
    centrage->addStretch(1);
    grille_reglages->addWidget(etiquette(QStringLiteral("Taille de la police :"), spin_taille_police), 0, 0);
    grille_reglages->addWidget(spin_taille_police, 0, 1);
    grille_reglages->addWidget(etiquette(QStringLiteral("Nom du collège : "), ligne_nom_college), 1, 0);
    grille_reglages->addWidget(ligne_nom_college, 1, 1);
    grille_reglages->addWidget(etiquette(QStringLiteral("Choix d'une classe :"), combo_choix_classe), 2, 0);
    grille_reglages->addWidget(combo_choix_classe, 2, 1);

    auto *defilement = new QScrollArea;
    // With contents 120 pixels high and a frame of 1, the minimum is 120 + 2 = 122; with contents
    // 200 pixels high it stops at 180. The minimum can therefore never exceed the maximum set
    // next.
    defilement->setObjectName(QStringLiteral("zone_reglages"));
    // 180 pixels high when the window has room; on a low screen, as high as its three rows need.
    defilement->setMinimumHeight(qMin(180, contenu->sizeHint().height() + 2 * defilement->frameWidth()));
    defilement->setMaximumHeight(180);
    // The Tab key stops on its fields, not on it; it scrolls to each.
    defilement->setFocusPolicy(Qt::NoFocus);
    // The contents follow the width of the scroll area. Without this they would keep their own
    // preferred size, and the two stretches that centre the grid would have no spare room to
    // share.
    defilement->setWidgetResizable(true);
    defilement->setWidget(contenu);
    auto *groupe_reglages = new QGroupBox;
    auto *grille_groupe_reglages = new QGridLayout(groupe_reglages);
    grille_groupe_reglages->addWidget(defilement, 0, 0);

    // The console.
    texte_console = new QTextEdit;
    texte_console->setObjectName(QStringLiteral("texte_console"));
    texte_console->setReadOnly(true);
    Accessibilite::nommer(texte_console, QStringLiteral("Compte rendu de la feuille d'évaluation"));
    // At least a few lines; the room the window spares.
    texte_console->setMinimumHeight(80);
    fonte(texte_console);
    auto *groupe_console = new QGroupBox;
    auto *grille_console = new QGridLayout(groupe_console);
    grille_console->setSpacing(0);
    grille_console->addWidget(texte_console, 0, 0);

    // The buttons, in the order of the work from right to left.
    bout_creer_feuille_eval
        = bouton(QStringLiteral("bout_creer_feuille_eval"), QStringLiteral("C&réer la feuille d'évaluation"),
            QStringLiteral("icone_creation_fiche_pdf_tavo_256x256.png"), 280, false);
    // The letters after "&" are the Alt shortcuts of the buttons: R, T, O and L. They have to stay
    // distinct, since two buttons sharing a letter would only pass the focus between them instead
    // of being clicked.
    bout_creer_feuilles_toutes_classes = bouton(QStringLiteral("bout_creer_feuilles_toutes_classes"),
        QStringLiteral("Créer les feuilles de &toutes les classes"),
        QStringLiteral("icone_creation_fiche_pdf_tavo_256x256.png"), 320, false);
    bout_ouvrir_seq_prof
        = bouton(QStringLiteral("bout_ouvrir_seq_prof"), QStringLiteral("&Ouvrir la séquence prof"),
            QStringLiteral("icone_dossier_charger_seq_prof_tavo_256x256.png"), 240, false);
    // The one button created enabled: the work starts with the class list, and
    // `actualiser_boutons` never touches this button, so it stays available whatever is loaded.
    bout_ouvrir_liste_eleves
        = bouton(QStringLiteral("bout_ouvrir_liste_eleves"), QStringLiteral("Ouvrir la &liste des élèves"),
            QStringLiteral("icone_dossier_charger_liste_eleves_tavo_256x256.png"), 240, true);
    bouton_sequence_ouverte
        = bouton(QStringLiteral("bouton_sequence_ouverte"), QStringLiteral("Utiliser la séquence ouverte"),
            QStringLiteral("icone_dossier_charger_seq_prof_tavo_256x256.png"), 240, false);
    auto *groupe_boutons = new QGroupBox;
    auto *grille_boutons = new QGridLayout(groupe_boutons);
    grille_boutons->setSpacing(0);
    grille_boutons->addWidget(bout_creer_feuille_eval, 0, 0);
    grille_boutons->addWidget(bout_ouvrir_seq_prof, 0, 1);
    grille_boutons->addWidget(bout_ouvrir_liste_eleves, 0, 2);
    // The second row puts each variant under the button it stands in for: all classes under one
    // class, and the sequence already open under the choice of a file.
    grille_boutons->addWidget(bout_creer_feuilles_toutes_classes, 1, 0);
    grille_boutons->addWidget(bouton_sequence_ouverte, 1, 1);

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->addWidget(groupe_reglages, 0, 0);
    grille->addWidget(groupe_console, 1, 0);
    grille->addWidget(groupe_boutons, 2, 0);

    connect(bout_ouvrir_liste_eleves, &QPushButton::clicked, this, &FeuilleEvaluation::ouv_liste_eleves);
    // `textActivated` is emitted for a choice made by the user, not when code fills the combo box
    // or changes its current item. A class is thus recorded as chosen only after a real selection.
    connect(combo_choix_classe, &QComboBox::textActivated, this, &FeuilleEvaluation::capture_selection_combo);
    connect(bout_ouvrir_seq_prof, &QPushButton::clicked, this, &FeuilleEvaluation::ouv_seq_prof);
    connect(
        bouton_sequence_ouverte, &QPushButton::clicked, this, &FeuilleEvaluation::utiliser_sequence_ouverte);
    connect(bout_creer_feuille_eval, &QPushButton::clicked, this, &FeuilleEvaluation::exec_feuille_eval);
    connect(bout_creer_feuilles_toutes_classes, &QPushButton::clicked, this,
        &FeuilleEvaluation::exec_feuilles_toutes_classes);
    // The lambda drops the value sent by the signal and the pair returned by the method, which
    // reads both fields again itself. `QOverload<int>` selects the integer signal where
    // `valueChanged` has several forms.
    connect(spin_taille_police, QOverload<int>::of(&QSpinBox::valueChanged), this,
        [this] { changeValeursMiseEnPageSequence(); });
    connect(ligne_nom_college, &QLineEdit::textChanged, this, [this] { changeValeursMiseEnPageSequence(); });
    // Scrolling over the tab never changes a value.
    Filtre_Molette::proteger(this);
    // Nothing is loaded yet, so this disables the four buttons that depend on a list or a sequence
    // and gives each its first explanatory tooltip.
    actualiser_boutons();
}

// Defined here and not in the header: destroying the `unique_ptr` to the progress window needs the
// complete type `Fenetre_barre_Seq_Prof`, which the header only declares.
FeuilleEvaluation::~FeuilleEvaluation() = default;

void FeuilleEvaluation::fonte(QWidget *widget)
{
    Outils_Gui::fonte(widget, Outils_Gui::points_console());
}

QString FeuilleEvaluation::quote_specifique(const QString &texte)
{
    return Html_outils::quote_specifique(texte, Html_outils::Guillemets::AvecEspaces);
}

// Copies the two fields into the members that `parametres_feuille` reads. Both sheet commands call
// it again before they build anything, so they do not depend on a signal having been received. The
// returned pair holds the same two values.
std::pair<int, QString> FeuilleEvaluation::changeValeursMiseEnPageSequence()
{
    police_petits_caracteres = spin_taille_police->value();
    nom_college = ligne_nom_college->text();
    return { police_petits_caracteres, nom_college };
}

std::optional<QString> FeuilleEvaluation::repertoire_chemin_configuration(
    const QString &chem_tempo_1, const QString &chem_tempo_2) const
{
    return Repertoires_Defaut::repertoire_configure(chemin_tempo_system_exploit, chem_tempo_1, chem_tempo_2);
}

// Call this after any change to `liste_classes`, `m_chemin_liste`, `m_lue` or
// `m_sequence_ouverte`: the button states are computed from these members and do not follow them
// by themselves.
void FeuilleEvaluation::actualiser_boutons()
{
    // A button and why it is disabled; no reason: enabled, without a tooltip of that kind.
    const auto regler = [](QPushButton *b, const QString &raison, const QString &conseil = QString()) {
        b->setEnabled(raison.isEmpty());
        b->setToolTip(raison.isEmpty() ? conseil : raison);
    };
    // Three cases: classes present, no reason; no class and no path, no list has been opened; no
    // class but a path, the list was read and holds no pupil, so the message names that file.
    const QString sans_liste = liste_classes.isEmpty()
        ? (m_chemin_liste.isEmpty()
                ? QStringLiteral(
                    "Ouvrez d'abord la liste des élèves (bouton « Ouvrir la liste des élèves »).")
                : QStringLiteral(
                    "La liste des élèves « %1 » ne contient aucun élève : ouvrez une autre liste.")
                      .arg(QFileInfo(m_chemin_liste).fileName()))
        : QString();
    // A missing list hides a missing sequence, so the teacher is told the first step to take and
    // not two at once. Once the list has classes, only `m_lue` counts, and a file whose values
    // were refused is enough: the refusal is reported when the sheet is made.
    const QString sans_sequence = !sans_liste.isEmpty() ? sans_liste
        : m_lue                                         ? QString()
                : QStringLiteral("Ouvrez d'abord une séquence prof (bouton « Ouvrir la séquence prof » ou « "
                                 "Utiliser la séquence ouverte »).");
    regler(bout_creer_feuille_eval, sans_sequence);
    regler(bout_creer_feuilles_toutes_classes, sans_sequence);
    regler(bout_ouvrir_seq_prof, sans_liste);
    // Here the order is reversed: the editor having no saved sequence is reported before a missing
    // list. When neither applies, the reason is empty and the tooltip shows the path of the file
    // that would be opened.
    const QString sans_ouverte = m_sequence_ouverte.isEmpty()
        ? QStringLiteral("Aucune séquence n'est enregistrée dans l'onglet de la séquence du professeur : "
                         "enregistrez-la (ou ouvrez-en une) pour l'utiliser ici.")
        : sans_liste;
    regler(bouton_sequence_ouverte, sans_ouverte,
        QStringLiteral("Ouvre ici la séquence de l'onglet de la séquence du professeur, telle qu'elle est "
                       "enregistrée : %1")
            .arg(QDir::toNativeSeparators(m_sequence_ouverte)));
}

// Shared by the save dialog of a single sheet and the folder dialog of all the classes, so both
// work from the same remembered place and setting.
Repertoires_Defaut::Emplacement FeuilleEvaluation::emplacement_feuilles()
{
    return { Dossiers_Retenus::Genre::Pdf, Reglages::chem_sauv_rep_fiche_eval,
        Repertoires_Defaut::message_par_defaut(QStringLiteral("sauvegarde")), true };
}

// Without a usable sequence, that is no file read or a file whose values were refused, the name is
// built from the class alone, with an empty number and an empty title.
QString FeuilleEvaluation::nom_propose(const QString &classe) const
{
    if (!m_lue || !m_lue->sequence)
        return Noms_Proposes::evaluation(classe, QString(), QString());
    return Noms_Proposes::evaluation(classe, m_lue->sequence->sequence, m_lue->sequence->progression);
}

void FeuilleEvaluation::proposer_sequence_ouverte(const QString &chemin)
{
    m_sequence_ouverte = chemin;
    actualiser_boutons();
}

void FeuilleEvaluation::utiliser_sequence_ouverte()
{
    // The button is disabled in this case, but the slot is public and can be called directly.
    // Passing an empty path on would mean "no sequence" and would drop the one already loaded.
    if (!m_sequence_ouverte.isEmpty())
        ouvrir_sequence(m_sequence_ouverte);
}

// Example: "Collège A" is proposed and fills the empty field. "Collège B" is proposed next: the
// field still equals the last proposal, so it is replaced. If the teacher had typed "Collège C" in
// between, it would differ from "Collège A" and stay.
void FeuilleEvaluation::proposer_nom_college(const QString &nom)
{
    // The editor's field starts as a blank: a name without text is no name.
    const QString propose = nom.trimmed();
    const QString tape = ligne_nom_college->text();
    const bool du_professeur = !tape.trimmed().isEmpty() && tape != m_nom_college_propose;
    // Updated only after the comparison above, which needs the previous proposal, and updated even
    // when the field is left alone, so the next call compares with the latest name.
    m_nom_college_propose = propose;
    if (!du_professeur)
        ligne_nom_college->setText(propose);
}

QString FeuilleEvaluation::enumeration(const QStringList &elements, int plafond)
{
    // With a limit of 8, nine elements give the first eight followed by "…", while three give "a,
    // b et c". Zero or one element returns before `takeLast`, which needs a list that is not
    // empty.
    QStringList cites = elements.mid(0, plafond);
    if (elements.size() > plafond)
        return cites.join(QStringLiteral(", ")) + QStringLiteral("…");
    if (cites.size() <= 1)
        return cites.join(QString());
    const QString dernier = cites.takeLast();
    return cites.join(QStringLiteral(", ")) + QStringLiteral(" et ") + dernier;
}

void FeuilleEvaluation::afficher_console()
{
    // The plural starts at two: 0 gives "0 élève", 1 gives "1 élève" and 2 gives "2 élèves".
    const auto nombre = [](int n, const QString &mot) {
        return QStringLiteral("%1 %2%3").arg(n).arg(mot, n > 1 ? QStringLiteral("s") : QString());
    };
    QString texte
        = QStringLiteral("Liste des élèves : %1 (%2, %3)\n")
              .arg(QFileInfo(m_chemin_liste).fileName(), nombre(liste_eleves.size(), QStringLiteral("élève")),
                  nombre(liste_classes.size(), QStringLiteral("classe")));
    texte += m_chemin_sequence.isEmpty()
        ? QStringLiteral("Séquence : aucune séquence ouverte\n")
        : QStringLiteral("Séquence : %1\n").arg(QFileInfo(m_chemin_sequence).fileName());
    // Replaces the whole text: the console shows the current state, not a history. `m_texte_liste`
    // is kept as a member so that opening a sequence can redraw the list's account without reading
    // the list again.
    texte_console->setPlainText(texte + QLatin1Char('\n') + m_texte_liste);
}
