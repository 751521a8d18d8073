// SPDX-License-Identifier: GPL-3.0-or-later
// Page 7 of the editor: competences worked on and evaluation. Four option boxes decide which
// fields a row the teacher adds has; they are locked while the page has rows. A loaded row keeps
// the fields it was saved with.

#include "moteur_tavo/editeur/page_evaluation.h"

#include "moteur_tavo/editeur/noms_page.h"

#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/dialogues.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/referentiels/referentiels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>

using namespace Enregistrement;

namespace {

const QString invitation
    = QStringLiteral(" Insérez ici la traduction pour l'élève de la compétence travaillée");
// The match is greedy: it runs from the first "[" to the last "]", so "a [b] c [d]" captures "b] c
// [d".
const QString cle_socle = QStringLiteral("\\[(.*)\\]");

// Menu indexes count from 0 and page numbers from 1, so page 6 is index 5 and page 8 is index 7.
constexpr int index_page_6 = 5;
constexpr int index_page_8 = 7;

// The teacher's text of a translation: between the first "[" and the next "[" (or the end), the
// part between the first "]" and the next "]" (or the end), blanks around removed. Nothing when
// the translation has no "[" or no "]" after it.
std::optional<QString> texte_du_professeur(const QString &traduction)
{
    const int crochet = traduction.indexOf(QLatin1Char('['));
    if (crochet < 0)
        return std::nullopt;
    // With "x [a] b [c]", the part kept here is "a] b ", and the text returned is "b".
    const QString apres = traduction.mid(crochet + 1).section(QLatin1Char('['), 0, 0);
    const int fermant = apres.indexOf(QLatin1Char(']'));
    if (fermant < 0)
        return std::nullopt;
    return apres.mid(fermant + 1).section(QLatin1Char(']'), 0, 0).trimmed();
}

// setPlainText puts the cursor back at the start; moving it to the end lets the teacher go on
// typing after the text. It also emits textChanged, so on a connected row each call here reaches
// changements_phase_7.
void texte_au_curseur_final(QTextEdit *texte_edit, const QString &texte)
{
    texte_edit->setPlainText(texte);
    texte_edit->moveCursor(QTextCursor::End);
}

} // namespace

Page_Evaluation::Page_Evaluation(QWidget *parent)
    : Page_Editeur(7, parent)
{
    construire();
}

Page_Evaluation::~Page_Evaluation() = default;

// Builds the page in three steps: the shared frame and its option boxes, the callbacks that
// describe one row, then the row editor that receives them and the buttons that drive it.
void Page_Evaluation::construire()
{
    const Cadre_Lignes cadre = cadre_a_lignes(QStringLiteral("Ajouter un critère d'évaluation"),
        QStringLiteral("Supprimer un critère d'évaluation"), index_page_6, index_page_8);
    nommer(cadre,
        { "listwidget_evaluation", "bouton_ajout_ligne_eval", "bouton_supprime_ligne_eval",
            "bouton_monter_eval", "bouton_descendre_eval", 7 });
    grille_2_stack_7 = cadre.grille_entetes;
    grille_4_stack_7 = cadre.grille_navigation;
    bouton_ajout_ligne_eval = cadre.ajout;
    bouton_supprime_ligne_eval = cadre.suppression;
    bouton_monter_eval = cadre.monter;
    bouton_descendre_eval = cadre.descendre;
    listwidget_evaluation = cadre.liste;
    grille_2_stack_7->setSpacing(2);
    grille_4_stack_7->setSpacing(2);

    case_eval_1 = new QCheckBox(QStringLiteral("Compétences travaillées"));
    case_eval_2 = new QCheckBox(QStringLiteral("Traduction pour l'élève"));
    case_eval_3 = new QCheckBox(QStringLiteral("Domaines du socle"));
    case_eval_4 = new QCheckBox(QStringLiteral("Points chiffrés"));
    QCheckBox *const cases[4] = { case_eval_1, case_eval_2, case_eval_3, case_eval_4 };
    // The boxes take columns 0 to 3 of the headings grid, so they are at once the column titles
    // and the options.
    for (int i = 0; i < 4; ++i) {
        cases[i]->setObjectName(QStringLiteral("case_eval_%1").arg(i + 1));
        grille_2_stack_7->addWidget(cases[i], 0, i);
    }
    // Every row has a competence and its translation.
    for (QCheckBox *toujours : { case_eval_1, case_eval_2 }) {
        // These two are shown for information: the code that makes a row reads only the third and
        // fourth boxes.
        toujours->setChecked(true);
        toujours->setEnabled(false);
    }

    Editeur_Lignes<Ligne_Eval, Critere_Evaluation>::Page page;
    page.marges = QMargins(10, 8, 10, 8);
    // `enregistree` is null for a row the teacher adds. For a loaded row it only decides which
    // fields are made and whether an opening text is written; the saved values themselves are put
    // in by `remplir`.
    page.fabriquer = [this](int numero, const Critere_Evaluation *enregistree) {
        Ligne_Eval ligne;
        // A row the teacher adds has the fields the options give; a loaded row those it was saved
        // with, whatever the other rows hold, so that it is saved back as it was.
        const bool avec_socle = enregistree ? enregistree->socle.has_value() : case_eval_3->isChecked();
        const bool avec_points = enregistree ? enregistree->points.has_value() : case_eval_4->isChecked();
        ligne.competence = combo_de_ligne(true);
        ligne.competence->setProperty(
            Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Compétences travaillées"));
        // Without the socle column there is room to spare, so the competence box may grow from 250
        // to 420 pixels; with it, the width is fixed to keep the columns lined up.
        if (avec_socle) {
            ligne.competence->setFixedWidth(250);
        } else {
            ligne.competence->setMinimumWidth(250);
            ligne.competence->setMaximumWidth(420);
        }
        // The combo box must be in the dictionary before the next call, which finds it by `numero`
        // and does nothing when the number is unknown.
        dico_combo_compet_travail.insert(numero, ligne.competence);
        eval_conditions_repartitions_combo_01(
            Referentiels::liste_c_t_6e(), Referentiels::liste_c_t_5e4e3e(), numero);

        ligne.traduction = new Champ_Texte;
        Style_Editeur::fonte(ligne.traduction);
        ligne.traduction->setMinimumWidth(208);
        ligne.traduction->setFixedHeight(78);
        ligne.traduction->setProperty(
            Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Traduction pour l'élève"));

        // A field that is not made leaves its pointer null, and the other callbacks test that
        // pointer to know whether the row has the field.
        if (avec_socle) {
            ligne.socle = combo_de_ligne(true);
            ligne.socle->setFixedWidth(240);
            ligne.socle->setProperty(
                Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Domaines du socle"));
            // Each entry with its own text as tooltip.
            remplir_combo(ligne.socle, Referentiels::liste_items_socle());
        }
        if (avec_points) {
            ligne.points = new QSpinBox;
            ligne.points->setRange(0, 60);
            ligne.points->setValue(0);
            ligne.points->setMaximumWidth(70);
            ligne.points->setProperty(
                Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Points chiffrés"));
        }

        // Only an added row gets an opening text: the competence's first four characters, then the
        // invitation, which starts with its own blank. With a competence "ABCD text" and a socle
        // entry holding "[X]", it reads "ABCD Insérez ici … travaillée. [X]."; without a socle
        // field it ends at the full stop after the invitation.
        if (!enregistree) {
            const QString marque = ligne.competence->currentText().left(4);
            texte_au_curseur_final(ligne.traduction,
                ligne.socle
                    ? QStringLiteral("%1%2. [%3].")
                          .arg(marque, invitation, recherche_entete(cle_socle, ligne.socle->currentText()))
                    : marque + invitation + QLatin1Char('.'));
        }
        return ligne;
    };
    // The fields in the order of the column headings, absent ones left out.
    page.champs = [](const Ligne_Eval &ligne) {
        QList<QWidget *> champs { ligne.competence, ligne.traduction };
        if (ligne.socle)
            champs << ligne.socle;
        if (ligne.points)
            champs << ligne.points;
        return champs;
    };
    // This must run before the row's signals are connected: choosing an entry emits
    // currentIndexChanged, and `reecrire` would then replace the saved translation that has just
    // been put in.
    page.remplir = [this](Ligne_Eval &ligne, const Critere_Evaluation &critere) {
        // The translation as it was saved, every character kept.
        texte_au_curseur_final(ligne.traduction, critere.traduction);
        // A saved entry that the lists do not offer is kept as it was saved.
        choisir_entree_enregistree(ligne.competence, critere.competence, m_entrees_hors_liste);
        if (ligne.socle)
            choisir_entree_enregistree(ligne.socle, critere.socle.value_or(QString()), m_entrees_hors_liste);
        // An empty or non-numeric text becomes 0, and the spin box brings any other value within
        // its range of 0 to 60.
        if (ligne.points)
            ligne.points->setValue(critere.points.value_or(QString()).trimmed().toInt());
    };
    // A field the row lacks stays without a value in the record, which keeps "no points column"
    // distinct from 0 points and lets the next load rebuild the same fields.
    page.lire = [](const Ligne_Eval &ligne, int) {
        Critere_Evaluation critere;
        critere.competence = ligne.competence->currentText();
        critere.traduction = Champ_Texte::texte_de(ligne.traduction);
        if (ligne.socle)
            critere.socle = ligne.socle->currentText();
        if (ligne.points)
            critere.points = QString::number(ligne.points->value());
        return critere;
    };
    page.connecter = [this](const Ligne_Eval &ligne) {
        QComboBox *competence = ligne.competence;
        QTextEdit *traduction = ligne.traduction;
        QComboBox *socle = ligne.socle;
        // The widget pointers are copied into the lambda, since `ligne` is only a parameter here.
        // The translation field is the context of the connections below, so Qt drops them when
        // that field is destroyed.
        const auto reecrire = [this, competence, traduction, socle] {
            combo_affichage_phase_7_01(competence, traduction, socle);
        };
        connect(competence, qOverload<int>(&QComboBox::currentIndexChanged), traduction, reecrire);
        if (socle)
            connect(socle, qOverload<int>(&QComboBox::currentIndexChanged), traduction, reecrire);
        // The combo boxes need no connection of their own to changements_phase_7: their change
        // rewrites the translation, whose textChanged leads there. The points touch no text, so
        // they are connected directly.
        connect(traduction, &QTextEdit::textChanged, this, &Page_Evaluation::changements_phase_7);
        if (ligne.points)
            connect(ligne.points, qOverload<int>(&QSpinBox::valueChanged), this,
                &Page_Evaluation::changements_phase_7);
    };
    page.modifiee = [this] { emit modifiee(); };
    // Created once `page` has all its callbacks, and before the buttons are connected, because
    // their slots use `lignes_eval` without testing it.
    lignes_eval = std::make_unique<Editeur_Lignes<Ligne_Eval, Critere_Evaluation>>(
        listwidget_evaluation, liste_compet_travail_socle_eval, m_finale, page);

    connect(bouton_ajout_ligne_eval, &QPushButton::clicked, this, &Page_Evaluation::ajouter_eval);
    connect(bouton_supprime_ligne_eval, &QPushButton::clicked, this, &Page_Evaluation::supprimer_eval);
    connect(bouton_monter_eval, &QPushButton::clicked, this, &Page_Evaluation::monter_ligne_widgets_eval);
    connect(
        bouton_descendre_eval, &QPushButton::clicked, this, &Page_Evaluation::descendre_ligne_widgets_eval);
}

void Page_Evaluation::ajouter_eval()
{
    // The options cannot change while the page has rows.
    case_eval_3->setEnabled(false);
    case_eval_4->setEnabled(false);
    // Disabling a box keeps its checked state, so the new row still gets the fields the teacher
    // chose.
    lignes_eval->ajouter();
}

void Page_Evaluation::supprimer_eval()
{
    lignes_eval->supprimer();
    // Tested after the removal: the options open again only when no row is left, so going from two
    // rows to one keeps them locked.
    if (liste_compet_travail_socle_eval.isEmpty()) {
        case_eval_3->setEnabled(true);
        case_eval_4->setEnabled(true);
    }
}

void Page_Evaluation::monter_ligne_widgets_eval()
{
    lignes_eval->monter();
}

void Page_Evaluation::descendre_ligne_widgets_eval()
{
    lignes_eval->descendre();
}

void Page_Evaluation::changements_phase_7()
{
    lignes_eval->reconstruire();
}

// Fills the competence box of row number `i` for the chosen class level: "6" has its own list,
// while "5", "4" and "3" share one.
void Page_Evaluation::eval_conditions_repartitions_combo_01(
    const QStringList &liste_6, const QStringList &liste_543, int i)
{
    QComboBox *combo = dico_combo_compet_travail.value(i);
    if (!combo)
        return;
    // No level chosen becomes an empty text, which ends in the warning like any unknown level. The
    // row is still made, with an empty competence box.
    const QString niveau = m_niveau.value_or(QString());
    if (niveau == QLatin1String("6")) {
        remplir_combo(combo, liste_6);
    } else if (niveau == QLatin1String("5") || niveau == QLatin1String("4") || niveau == QLatin1String("3")) {
        remplir_combo(combo, liste_543);
    } else {
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral(
                "Vous devez sélectionner un niveau de classe avant de continuer !!!\nSupprimez la ligne "
                "qui vient d'être crée avec le bouton 'Supprimer une ligne d'évaluation' et retournez à "
                "la page 1 pour sélectionner une classe !"));
    }
}

// Rewrites the translation after a choice in a combo box: the start and the bracketed key follow
// the new entries, while the teacher's text, when one is found between brackets, is carried over.
// Otherwise the invitation is put back.
void Page_Evaluation::combo_affichage_phase_7_01(
    QComboBox *combo_compet_travail, QTextEdit *texte_edit, QComboBox *combo_domaine_socle)
{
    const QString marque = combo_compet_travail->currentText().left(4);
    const std::optional<QString> texte_prof = texte_du_professeur(Champ_Texte::texte_de(texte_edit));
    if (!combo_domaine_socle) {
        // For a competence "ABCD text" and a teacher's text "T", this gives "ABCD T". The
        // invitation needs no added blank because it begins with one.
        texte_au_curseur_final(
            texte_edit, texte_prof ? marque + QLatin1Char(' ') + *texte_prof : marque + invitation);
        return;
    }
    const QString cle = recherche_entete(cle_socle, combo_domaine_socle->currentText());
    // The three values are given in a single arg call, so a "%1" typed by the teacher stays as
    // typed; chained calls would take it for a placeholder.
    texte_au_curseur_final(texte_edit,
        texte_prof ? QStringLiteral("%1 %2 [%3].").arg(marque, *texte_prof, cle)
                   : QStringLiteral("%1%2. [%3].").arg(marque, invitation, cle));
}

// Gives the first captured group, or an empty text when nothing matches; the brackets in the
// rewritten translation are then empty.
QString Page_Evaluation::recherche_entete(const QString &recherche, const QString &texte)
{
    return QRegularExpression(recherche, QRegularExpression::CaseInsensitiveOption).match(texte).captured(1);
}

void Page_Evaluation::chargement_gestion_eval(const QList<Critere_Evaluation> &chargement)
{
    // Emptied before the rows are loaded, since `remplir` notes in it the saved entries that the
    // lists do not offer.
    m_entrees_hors_liste.clear();
    if (!chargement.isEmpty()) {
        // The saved rows tell the options that rows added later get: an item, or points, when any
        // saved row has them. Each saved row keeps its own fields.
        bool socle = false;
        bool points = false;
        for (const Critere_Evaluation &critere : chargement) {
            // One row with points and one without leave the points option checked: rows added
            // later get points, and the second row still has none.
            socle = socle || critere.socle.has_value();
            points = points || critere.points.has_value();
        }
        case_eval_3->setChecked(socle);
        case_eval_4->setChecked(points);
    }
    lignes_eval->charger(chargement);
    // An empty load leaves the options as they were checked, and unlocks them.
    case_eval_3->setEnabled(chargement.isEmpty());
    case_eval_4->setEnabled(chargement.isEmpty());
}

// Unlocks the options but keeps their checked state; options_de_depart is what unchecks them.
void Page_Evaluation::vider()
{
    lignes_eval->vider();
    case_eval_3->setEnabled(true);
    case_eval_4->setEnabled(true);
}

void Page_Evaluation::options_de_depart()
{
    case_eval_3->setChecked(false);
    case_eval_4->setChecked(false);
}

void Page_Evaluation::choisir_niveau(const std::optional<QString> &niveau)
{
    // Only noted here: rows already made keep their lists. The level is read as each row is made,
    // so it has to be set before rows are loaded or added, or each of them brings up the warning.
    m_niveau = niveau;
}

QList<Critere_Evaluation> Page_Evaluation::lignes_relues() const
{
    return lignes_eval->relire();
}
