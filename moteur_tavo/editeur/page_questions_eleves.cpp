// SPDX-License-Identifier: GPL-3.0-or-later
// Page 5 of the editor: the questions put to the pupils. A row editor (Editeur_Lignes): the page
// gives how its rows are made, filled from a sequence file and read back; the mechanism does the
// rest.

#include "moteur_tavo/editeur/page_questions_eleves.h"

#include "affichage_tavo/champ_texte.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/noms_page.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

using namespace Enregistrement;

const QString Page_Questions_Eleves::reponse_en_dessous
    = QStringLiteral("Réponse directement en dessous de la question");
const QString Page_Questions_Eleves::reponse_autre_part
    = QStringLiteral("Réponse autre part (par ex : derrière la feuille)");

Page_Questions_Eleves::Page_Questions_Eleves(QWidget *parent)
    : Page_Editeur(5, parent)
{
    const Cadre_Lignes cadre = cadre_a_lignes(QStringLiteral("Ajouter une question posée aux élèves"),
        QStringLiteral("Supprimer une question posée aux élèves"), 3, 5);
    nommer(cadre,
        { "listwidget_questions_eleves", "bouton_ajout_ligne_question", "bouton_supprime_ligne_question",
            "bouton_monter_ligne_question", "bouton_descendre_ligne_question", 5 });
    // The trailing blanks space the headings out above the three fields of the rows.
    entetes_de_colonnes(cadre.grille_entetes, 0,
        { QStringLiteral("Questions posées aux élèves") + QString(130, QLatin1Char(' ')),
            QStringLiteral("Lieu de la réponse") + QString(40, QLatin1Char(' ')),
            QStringLiteral("Nombre de lignes") });

    Editeur_Lignes<Ligne, Question_Eleve>::Page page;
    page.marges = QMargins(10, 8, 10, 8);
    page.fabriquer = [](int numero, const Question_Eleve *enregistree) {
        const bool chargement = enregistree != nullptr;
        Ligne ligne { new Champ_Texte, combo_de_ligne(false), new QSpinBox };
        Style_Editeur::fonte(ligne.question);
        ligne.question->setFixedHeight(90);
        ligne.question->setMinimumWidth(370);
        // Two entries only: the combo is as wide as the longer one.
        ligne.lieu->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        ligne.lieu->addItems({ reponse_en_dessous, reponse_autre_part });
        if (chargement)
            ligne.lieu->setFixedWidth(320);
        else
            ligne.lieu->setMinimumWidth(320);
        ligne.nbre_lignes->setRange(0, 24);
        ligne.nbre_lignes->setMaximumWidth(50);
        ligne.nbre_lignes->setValue(0);
        ligne.question->setProperty(
            Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Question posée aux élèves"));
        ligne.lieu->setProperty(Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Lieu de la réponse"));
        ligne.nbre_lignes->setProperty(
            Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Nombre de lignes"));
        if (!chargement) {
            ligne.question->setPlainText(numerotation_de_ligne(numero));
            ligne.question->moveCursor(QTextCursor::End);
        }
        return ligne;
    };
    page.champs = [](const Ligne &l) { return QList<QWidget *> { l.question, l.lieu, l.nbre_lignes }; };
    // Older files hold the question alone: its answer is then written elsewhere, no lines.
    page.remplir = [](Ligne &l, const Question_Eleve &q) {
        if (q.question_seule) {
            l.question->setPlainText(q.question);
            l.lieu->setCurrentIndex(1);
            l.nbre_lignes->setValue(0);
            l.nbre_lignes->setEnabled(false);
            return;
        }
        l.question->setPlainText(q.question);
        l.lieu->setCurrentIndex(l.lieu->findText(q.lieu, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Out-of-range counts are brought into 0..24 by the spin box itself.
        l.nbre_lignes->setValue(q.lignes.trimmed().toInt());
        l.nbre_lignes->setEnabled(q.lieu == reponse_en_dessous);
    };
    // Reading a row also sets its number of lines' state from the place it reads, so that
    // every rebuild (a change, a removal, a move) leaves each row's spin box following its own
    // place.
    page.lire = [](const Ligne &l, int) {
        const QString lieu = l.lieu->currentText();
        l.nbre_lignes->setEnabled(lieu == reponse_en_dessous);
        Question_Eleve question;
        question.question = Champ_Texte::texte_de(l.question);
        question.lieu = lieu;
        question.lignes = QString::number(l.nbre_lignes->value());
        return question;
    };
    page.connecter = [this](const Ligne &l) {
        connect(l.question, &QTextEdit::textChanged, this, &Page_Questions_Eleves::changements_phase_5);
        connect(l.lieu, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Page_Questions_Eleves::changements_phase_5);
        connect(l.nbre_lignes, qOverload<int>(&QSpinBox::valueChanged), this,
            &Page_Questions_Eleves::changements_phase_5);
    };
    page.modifiee = [this] { emit modifiee(); };
    lignes_quest_eleves = std::make_unique<Editeur_Lignes<Ligne, Question_Eleve>>(
        cadre.liste, liste_questions_pos_elev, m_finale, page);

    connect(cadre.ajout, &QPushButton::clicked, this, &Page_Questions_Eleves::ajouter_question_eleves);
    connect(
        cadre.suppression, &QPushButton::clicked, this, &Page_Questions_Eleves::supprimer_question_eleves);
    connect(cadre.monter, &QPushButton::clicked, this,
        &Page_Questions_Eleves::monter_ligne_widgets_question_eleves);
    connect(cadre.descendre, &QPushButton::clicked, this,
        &Page_Questions_Eleves::descendre_ligne_widgets_question_eleves);
}

Page_Questions_Eleves::~Page_Questions_Eleves() = default;

std::optional<QList<Question_Eleve>> Page_Questions_Eleves::liste_questions_pos_elev_finale() const
{
    return m_finale;
}

void Page_Questions_Eleves::vider()
{
    lignes_quest_eleves->vider();
}

void Page_Questions_Eleves::ajouter_question_eleves()
{
    lignes_quest_eleves->ajouter();
}

void Page_Questions_Eleves::supprimer_question_eleves()
{
    lignes_quest_eleves->supprimer();
}

void Page_Questions_Eleves::monter_ligne_widgets_question_eleves()
{
    lignes_quest_eleves->monter();
}

void Page_Questions_Eleves::descendre_ligne_widgets_question_eleves()
{
    lignes_quest_eleves->descendre();
}

void Page_Questions_Eleves::changements_phase_5()
{
    lignes_quest_eleves->reconstruire();
}

void Page_Questions_Eleves::chargement_gestion_question_eleves(const QList<Question_Eleve> &chargement)
{
    lignes_quest_eleves->charger(chargement);
}

QList<Question_Eleve> Page_Questions_Eleves::lignes_relues() const
{
    return lignes_quest_eleves->relire();
}
