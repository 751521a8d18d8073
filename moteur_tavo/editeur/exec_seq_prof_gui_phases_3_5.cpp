// Pages 3 to 5 of the editor: teaching questions, vocabulary, questions put to the pupils.
// Each page is a row editor (Editeur_Lignes): the page gives how its rows are made, filled
// from a sequence file and read back; the mechanism does the rest.

#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/editeur/noms_page.h"
#include "moteur_tavo/editeur/page_editeur.h"

#include "affichage_tavo/champ_texte.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/referentiels/referentiels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

using namespace Enregistrement;

// Builds the row editors of pages 3, 4 and 5 and routes their buttons, edits and loads. Each
// stack_phase method takes a frame from its page, keeps the frame's widgets in members, then
// describes its rows through functions that make, fill, read and connect them, and gives that
// description to an Editeur_Lignes. The slots and loading methods only forward to that editor, so
// the page's stack_phase method must have run before they are called. Row widgets are also
// recorded by row number in the dico_ members, and page 3 depends on the class level held in
// m_champs.
const QString TAVO_Sequence_Prof::reponse_en_dessous
    = QStringLiteral("Réponse directement en dessous de la question");
// Both texts are at once the combo's entries and the values kept in a row. They are compared
// exactly, so rewording one would leave places already saved under the old wording without a
// matching entry.
const QString TAVO_Sequence_Prof::reponse_autre_part
    = QStringLiteral("Réponse autre part (par ex : derrière la feuille)");

namespace {

// The column headings of a page, side by side on the first row of its grid.
void entetes(QGridLayout *grille, int espacement, const QStringList &textes)
{
    // The spacing applies between rows as well as columns of the grid. Headings go in list order,
    // so the first text stands in column 0.
    grille->setSpacing(espacement);
    for (int colonne = 0; colonne < textes.size(); ++colonne)
        grille->addWidget(new QLabel(textes.at(colonne)), 0, colonne);
}

// The entry of `combo` that is exactly `texte`, case included; -1 when there is none.
int index_exact(const QComboBox *combo, const QString &texte)
{
    // The result goes straight to setCurrentIndex, where -1 clears the selection instead of
    // leaving the first entry chosen by default.
    return combo->findText(texte, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// The numbering text that opens the first field of a row added by the user: "1) " for the
// first row present.
QString numerotation(int numero)
{
    // Row numbers start at 0, so row 0 gives "1) " and row 4 gives "5) ". The text becomes
    // ordinary content of the field: the user can change it, and it is read back with the rest.
    return QStringLiteral("%1) ").arg(numero + 1);
}

} // namespace

// ---- Page 3: teaching questions ----

void TAVO_Sequence_Prof::stack_phase_3()
{
    const Page_Editeur::Cadre_Lignes cadre
        = w_menu_stack_3->cadre_a_lignes(QStringLiteral("Ajouter une question d'enseignement"),
            QStringLiteral("Supprimer une question d'enseignement"), 1, 3);
    nommer(cadre,
        { "listwidget_quest_ens", "bouton_ajout_ligne_quest_ens", "bouton_supprime_ligne_quest_ens",
            "bouton_monter_quest_ens", "bouton_descendre_quest_ens", 3 });
    // These members point to widgets the frame made. They must be set before the headings, the row
    // editor and the button connections below, which all use them.
    listwidget_quest_ens = cadre.liste;
    grille_1_stack_3 = cadre.grille_outils;
    grille_2_stack_3 = cadre.grille_entetes;
    grille_4_stack_3 = cadre.grille_navigation;
    bouton_ajout_ligne_quest_ens = cadre.ajout;
    bouton_supprime_ligne_quest_ens = cadre.suppression;
    bouton_monter_quest_ens = cadre.monter;
    bouton_descendre_quest_ens = cadre.descendre;
    entetes(
        grille_2_stack_3, 136, { QStringLiteral("Entrée principale"), QStringLiteral("Entrée secondaire") });

    // The description is completed before it reaches the Editeur_Lignes constructor at the end:
    // margins, then how a row is made, which widgets it has, and how it is filled, read and
    // connected.
    Editeur_Lignes<Ligne_Quest_Ens>::Page page;
    page.marges = QMargins(10, 16, 10, 16);
    // The second argument, true for a loaded row on the other pages, is ignored here: a loaded row
    // and an added one both need the lists of the current level.
    page.fabriquer = [this](int numero, bool) {
        // Secondary entries are long: their pop-up list shows them whole, scrolling sideways.
        Ligne_Quest_Ens ligne { Page_Editeur::combo_de_ligne(false), Page_Editeur::combo_de_ligne(true) };
        ligne.entree_1->setMinimumWidth(360);
        ligne.entree_2->setFixedWidth(420);
        // The combos must be recorded before the call that follows, which finds them by number in
        // these two members. In the other order it would find nothing for a new number and leave
        // the row without entries.
        dico_combo_quest_ens_entree_1[numero] = ligne.entree_1;
        dico_combo_quest_ens_entree_2[numero] = ligne.entree_2;
        quest_dens_conditions_repartitions_combo(Referentiels::liste_quest_dens_entree_princ_6e(),
            Referentiels::liste_quest_dens_entree_second_6e(),
            Referentiels::liste_quest_dens_entree_princ_5e4e3e(),
            Referentiels::liste_quest_dens_entree_second_5e4e3e(), numero);
        return ligne;
    };
    page.champs = [](const Ligne_Quest_Ens &l) { return QList<QWidget *> { l.entree_1, l.entree_2 }; };
    // A saved entry that the level's lists do not offer is kept as it was saved.
    page.remplir = [this](Ligne_Quest_Ens &l, const QVariant &entree) {
        // Position 0 is the main entry and position 1 the secondary one, the same order in which a
        // row is read back.
        const QVariantList paire = liste(entree);
        choisir_entree_enregistree(l.entree_1, texte(element(paire, 0)));
        choisir_entree_enregistree(l.entree_2, texte(element(paire, 1)));
    };
    // The row is read as the texts shown, not as combo indexes, so a saved pair keeps its meaning
    // whatever the order of the lists or the level they belong to.
    page.lire = [](const Ligne_Quest_Ens &l, int) {
        return QVariant(QVariantList { l.entree_1->currentText(), l.entree_2->currentText() });
    };
    page.connecter = [this](const Ligne_Quest_Ens &l) {
        // currentIndexChanged also fires when code changes the selection, not only the user, so
        // filling a row that is already connected triggers a rebuild too. qOverload picks the int
        // form of the signal where Qt offers several.
        for (QComboBox *combo : { l.entree_1, l.entree_2 })
            connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &TAVO_Sequence_Prof::changements_phase_3);
    };
    // The functions in the description capture this frame, so the editor must not outlive it;
    // holding it in a member ties the two lifetimes together.
    lignes_quest_ens = std::make_unique<Editeur_Lignes<Ligne_Quest_Ens>>(
        listwidget_quest_ens, liste_questions_denseignement, liste_questions_enseignement_finale, page);

    connect(bouton_ajout_ligne_quest_ens, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::ajouter_question_denseignement);
    connect(bouton_supprime_ligne_quest_ens, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::supprimer_question_denseignement);
    connect(bouton_monter_quest_ens, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::monter_ligne_widgets_question_denseignement);
    connect(bouton_descendre_quest_ens, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::descendre_ligne_widgets_question_denseignement);
}

// Fills the two combos of one row with the entries of the current class level. Level "6" has its
// own lists, while "5", "4" and "3" share theirs: with "4", both combos receive the 5e4e3e lists.
// Any other value warns the teacher and adds no entries. On a load, the level must therefore be
// set before the rows are made.
void TAVO_Sequence_Prof::quest_dens_conditions_repartitions_combo(
    const QStringList &liste_quest_dens_entree_princ_6e, const QStringList &liste_quest_dens_entree_second_6e,
    const QStringList &liste_quest_dens_entree_princ_5e4e3e,
    const QStringList &liste_quest_dens_entree_second_5e4e3e, int numero)
{
    QComboBox *entree_1 = dico_combo_quest_ens_entree_1.value(numero);
    QComboBox *entree_2 = dico_combo_quest_ens_entree_2.value(numero);
    // An unknown row number yields null pointers; the call then ends before the level is looked
    // at, so without a warning.
    if (!entree_1 || !entree_2)
        return;
    // A level never chosen becomes an empty text, which matches none of the levels below and leads
    // to the warning.
    const QString niveau = m_champs.classe.value_or(QString());
    if (niveau == QLatin1String("6")) {
        Page_Editeur::remplir_combo(entree_1, liste_quest_dens_entree_princ_6e);
        Page_Editeur::remplir_combo(entree_2, liste_quest_dens_entree_second_6e);
    } else if (niveau == QLatin1String("5") || niveau == QLatin1String("4") || niveau == QLatin1String("3")) {
        Page_Editeur::remplir_combo(entree_1, liste_quest_dens_entree_princ_5e4e3e);
        Page_Editeur::remplir_combo(entree_2, liste_quest_dens_entree_second_5e4e3e);
    } else {
        // The row is not cancelled here: page.fabriquer still returns it, with nothing added to
        // its combos, which is why the message asks the teacher to delete it.
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("Vous devez sélectionner un niveau de classe avant de continuer !!!\n"
                           "Supprimez la ligne qui vient d'être crée avec le bouton 'Supprimer une question "
                           "d'enseignement' et retournez à la page 1 pour sélectionner une classe !"));
    }
}

void TAVO_Sequence_Prof::ajouter_question_denseignement()
{
    lignes_quest_ens->ajouter();
}

void TAVO_Sequence_Prof::supprimer_question_denseignement()
{
    lignes_quest_ens->supprimer();
}

void TAVO_Sequence_Prof::monter_ligne_widgets_question_denseignement()
{
    lignes_quest_ens->monter();
}

void TAVO_Sequence_Prof::descendre_ligne_widgets_question_denseignement()
{
    lignes_quest_ens->descendre();
}

// Reached from either combo of any connected row. The slot does not look at which one changed,
// since the editor rebuilds from the rows as a whole.
void TAVO_Sequence_Prof::changements_phase_3()
{
    lignes_quest_ens->reconstruire();
}

// Loaded pairs are offered the lists of the level the file has just set; a saved text that is
// not among them is added to its combo and kept.
void TAVO_Sequence_Prof::chargement_gestion_question_denseignement(const QVariantList &chargement)
{
    lignes_quest_ens->charger(chargement);
}

// ---- Page 4: vocabulary ----

void TAVO_Sequence_Prof::stack_phase_4()
{
    const Page_Editeur::Cadre_Lignes cadre
        = w_menu_stack_4->cadre_a_lignes(QStringLiteral("Ajouter un mot de vocabulaire"),
            QStringLiteral("Supprimer un mot de vocabulaire"), 2, 4);
    nommer(cadre,
        { "listwidget_mots_vocabulaire", "bouton_ajout_ligne_vocabulaire",
            "bouton_supprime_ligne_vocabulaire", "bouton_monter_ligne_vocabulaire",
            "bouton_descendre_ligne_vocabulaire", 4 });
    // As on page 3, the list widget and the buttons have to be in their members before the editor
    // and the connections use them.
    listwidget_mots_vocabulaire = cadre.liste;
    grille_1_stack_4 = cadre.grille_outils;
    grille_2_stack_4 = cadre.grille_entetes;
    grille_4_stack_4 = cadre.grille_navigation;
    bouton_ajout_ligne_vocabulaire = cadre.ajout;
    bouton_supprime_ligne_vocabulaire = cadre.suppression;
    bouton_monter_ligne_vocabulaire = cadre.monter;
    bouton_descendre_ligne_vocabulaire = cadre.descendre;
    entetes(grille_2_stack_4, 60, { QStringLiteral("Mots de vocabulaire"), QStringLiteral("Définitions") });

    Editeur_Lignes<Ligne_Mot_Vocab>::Page page;
    page.marges = QMargins(16, 4, 16, 4);
    page.fabriquer = [this](int numero, bool chargement) {
        Ligne_Mot_Vocab ligne { new Champ_Texte, new Champ_Texte };
        fonte(ligne.mot);
        fonte(ligne.definition);
        // The word has a fixed width and height, while the definition has only its height fixed
        // and can take the width left in the row.
        ligne.mot->setFixedSize(180, 94);
        ligne.definition->setFixedHeight(94);
        // Only a row added by the user opens with its number. A loaded row stays blank until
        // page.remplir sets its text, so a word saved without a number does not gain one. The
        // cursor goes to the end because setPlainText leaves it at the start, where typing would
        // land before "1) ".
        if (!chargement) {
            ligne.mot->setPlainText(numerotation(numero));
            ligne.mot->moveCursor(QTextCursor::End);
        }
        dico_vocab_mot[numero] = ligne.mot;
        dico_vocab_def[numero] = ligne.definition;
        return ligne;
    };
    page.champs = [](const Ligne_Mot_Vocab &l) { return QList<QWidget *> { l.mot, l.definition }; };
    // Plain text: a saved "<" or "&" is shown and saved again as the teacher typed it.
    page.remplir = [](Ligne_Mot_Vocab &l, const QVariant &entree) {
        const QVariantList paire = liste(entree);
        l.mot->setPlainText(texte(element(paire, 0)));
        l.definition->setPlainText(texte(element(paire, 1)));
    };
    // Gives the pair back in the order page.remplir expects, word then definition, so that a saved
    // row loads into the same fields.
    page.lire = [](const Ligne_Mot_Vocab &l, int) {
        return QVariant(QVariantList { Champ_Texte::texte_de(l.mot), Champ_Texte::texte_de(l.definition) });
    };
    page.connecter = [this](const Ligne_Mot_Vocab &l) {
        // textChanged fires at each edit, so the rows are rebuilt while the teacher types, without
        // waiting for the field to lose focus.
        for (QTextEdit *champ : { l.mot, l.definition })
            connect(champ, &QTextEdit::textChanged, this, &TAVO_Sequence_Prof::changements_phase_4);
    };
    lignes_mots_vocab = std::make_unique<Editeur_Lignes<Ligne_Mot_Vocab>>(
        listwidget_mots_vocabulaire, liste_mots_vocabulaire, liste_mots_vocabulaire_finale, page);

    connect(bouton_ajout_ligne_vocabulaire, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::ajouter_un_mot_vocab);
    connect(bouton_supprime_ligne_vocabulaire, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::supprimer_un_mot_vocab);
    connect(bouton_monter_ligne_vocabulaire, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::monter_ligne_widgets_un_mot_vocab);
    connect(bouton_descendre_ligne_vocabulaire, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::descendre_ligne_widgets_un_mot_vocab);
}

void TAVO_Sequence_Prof::ajouter_un_mot_vocab()
{
    lignes_mots_vocab->ajouter();
}

void TAVO_Sequence_Prof::supprimer_un_mot_vocab()
{
    lignes_mots_vocab->supprimer();
}

void TAVO_Sequence_Prof::monter_ligne_widgets_un_mot_vocab()
{
    lignes_mots_vocab->monter();
}

void TAVO_Sequence_Prof::descendre_ligne_widgets_un_mot_vocab()
{
    lignes_mots_vocab->descendre();
}

void TAVO_Sequence_Prof::changements_phase_4()
{
    lignes_mots_vocab->reconstruire();
}

// Each entry is expected to be a pair, word then definition. Unlike page 3, nothing here depends
// on the class level.
void TAVO_Sequence_Prof::chargement_gestion_mot_vocab(const QVariantList &chargement)
{
    lignes_mots_vocab->charger(chargement);
}

// ---- Page 5: questions put to the pupils ----

void TAVO_Sequence_Prof::stack_phase_5()
{
    const Page_Editeur::Cadre_Lignes cadre
        = w_menu_stack_5->cadre_a_lignes(QStringLiteral("Ajouter une question posée aux élèves"),
            QStringLiteral("Supprimer une question posée aux élèves"), 3, 5);
    nommer(cadre,
        { "listwidget_questions_eleves", "bouton_ajout_ligne_question", "bouton_supprime_ligne_question",
            "bouton_monter_ligne_question", "bouton_descendre_ligne_question", 5 });
    listwidget_questions_eleves = cadre.liste;
    grille_1_stack_5 = cadre.grille_outils;
    grille_2_stack_5 = cadre.grille_entetes;
    grille_4_stack_5 = cadre.grille_navigation;
    bouton_ajout_ligne_question = cadre.ajout;
    bouton_supprime_ligne_question = cadre.suppression;
    bouton_monter_ligne_question = cadre.monter;
    bouton_descendre_ligne_question = cadre.descendre;
    // The trailing blanks space the headings out above the three fields of the rows.
    entetes(grille_2_stack_5, 0,
        { QStringLiteral("Questions posées aux élèves") + QString(130, QLatin1Char(' ')),
            QStringLiteral("Lieu de la réponse") + QString(40, QLatin1Char(' ')),
            QStringLiteral("Nombre de lignes") });

    Editeur_Lignes<Ligne_Quest_Eleve>::Page page;
    page.marges = QMargins(10, 8, 10, 8);
    page.fabriquer = [this](int numero, bool chargement) {
        Ligne_Quest_Eleve ligne { new Champ_Texte, Page_Editeur::combo_de_ligne(false), new QSpinBox };
        fonte(ligne.question);
        ligne.question->setFixedHeight(90);
        ligne.question->setMinimumWidth(370);
        // Two entries only: the combo is as wide as the longer one.
        ligne.lieu->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        // The order counts: index 0 is the answer below the question and index 1 the answer
        // elsewhere. page.remplir selects index 1 by number for older entries.
        ligne.lieu->addItems({ reponse_en_dessous, reponse_autre_part });
        // A loaded row's combo is held at exactly 320 pixels, while that of an added row may grow
        // beyond it to fit its longer entry.
        if (chargement)
            ligne.lieu->setFixedWidth(320);
        else
            ligne.lieu->setMinimumWidth(320);
        // The range is set before any value, so later values are held within 0 to 24.
        ligne.nbre_lignes->setRange(0, 24);
        ligne.nbre_lignes->setMaximumWidth(50);
        ligne.nbre_lignes->setValue(0);
        // The number is for added rows only, as on page 4; a loaded question brings its own text.
        if (!chargement) {
            ligne.question->setPlainText(numerotation(numero));
            ligne.question->moveCursor(QTextCursor::End);
        }
        dico_question_pos_elev[numero] = ligne.question;
        dico_lieu_reponse_pour_quest_pos_elev[numero] = ligne.lieu;
        dico_spinbox_nbre_lignes_pour_quest_pos_elev[numero] = ligne.nbre_lignes;
        return ligne;
    };
    page.champs = [](const Ligne_Quest_Eleve &l) {
        return QList<QWidget *> { l.question, l.lieu, l.nbre_lignes };
    };
    // Older files hold the question alone: its answer is then written elsewhere, no lines.
    page.remplir = [](Ligne_Quest_Eleve &l, const QVariant &entree) {
        // An entry that is bare text, such as "2) Que voyez-vous ?", gets the second place, 0
        // lines and a disabled spin box. page.lire always returns three values, so once read back
        // the row has the newer shape: question, place, "0".
        if (!est_liste(entree)) {
            l.question->setPlainText(texte(entree));
            l.lieu->setCurrentIndex(1);
            l.nbre_lignes->setValue(0);
            l.nbre_lignes->setEnabled(false);
            return;
        }
        const QVariantList valeurs = liste(entree);
        const QString lieu = texte(element(valeurs, 1));
        const QVariant lignes = element(valeurs, 2);
        l.question->setPlainText(texte(element(valeurs, 0)));
        // A saved place that is neither of the two texts selects nothing, and the spin box is then
        // disabled below because the text differs from reponse_en_dessous.
        l.lieu->setCurrentIndex(index_exact(l.lieu, lieu));
        // Out-of-range counts are brought into 0..24 by the spin box itself.
        l.nbre_lignes->setValue(est_entier(lignes) ? int(qBound<qint64>(0, entier(lignes), 24))
                                                   : texte(lignes).trimmed().toInt());
        l.nbre_lignes->setEnabled(lieu == reponse_en_dessous);
    };
    // Reading a row also sets its number of lines' state from the place it reads, so that
    // every rebuild (a change, a removal, a move) leaves each row's spin box following its own
    // place.
    page.lire = [](const Ligne_Quest_Eleve &l, int) {
        const QString lieu = l.lieu->currentText();
        // Enabling or disabling does not emit valueChanged, so doing it during a rebuild does not
        // start another one.
        l.nbre_lignes->setEnabled(lieu == reponse_en_dessous);
        // The count is read even when the spin box is disabled: with 5 lines set and the place
        // then moved elsewhere, the row still gives "5", and the 5 is there again if the place is
        // switched back. It is stored as text, one of the two forms page.remplir accepts.
        return QVariant(QVariantList {
            Champ_Texte::texte_de(l.question), lieu, QString::number(l.nbre_lignes->value()) });
    };
    // All three fields lead to the same slot. The place has to be among them, since the rebuild it
    // causes is what enables or disables the row's spin box.
    page.connecter = [this](const Ligne_Quest_Eleve &l) {
        connect(l.question, &QTextEdit::textChanged, this, &TAVO_Sequence_Prof::changements_phase_5);
        connect(l.lieu, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TAVO_Sequence_Prof::changements_phase_5);
        connect(l.nbre_lignes, qOverload<int>(&QSpinBox::valueChanged), this,
            &TAVO_Sequence_Prof::changements_phase_5);
    };
    lignes_quest_eleves = std::make_unique<Editeur_Lignes<Ligne_Quest_Eleve>>(
        listwidget_questions_eleves, liste_questions_pos_elev, liste_questions_pos_elev_finale, page);

    connect(bouton_ajout_ligne_question, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::ajouter_question_eleves);
    connect(bouton_supprime_ligne_question, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::supprimer_question_eleves);
    connect(bouton_monter_ligne_question, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::monter_ligne_widgets_question_eleves);
    connect(bouton_descendre_ligne_question, &QPushButton::clicked, this,
        &TAVO_Sequence_Prof::descendre_ligne_widgets_question_eleves);
}

void TAVO_Sequence_Prof::ajouter_question_eleves()
{
    lignes_quest_eleves->ajouter();
}

void TAVO_Sequence_Prof::supprimer_question_eleves()
{
    lignes_quest_eleves->supprimer();
}

void TAVO_Sequence_Prof::monter_ligne_widgets_question_eleves()
{
    lignes_quest_eleves->monter();
}

void TAVO_Sequence_Prof::descendre_ligne_widgets_question_eleves()
{
    lignes_quest_eleves->descendre();
}

// Besides refreshing the list, the rebuild reads the rows through page.lire, and so brings each
// spin box into line with its row's place.
void TAVO_Sequence_Prof::changements_phase_5()
{
    lignes_quest_eleves->reconstruire();
}

// Entries may be three-value lists or, from older files, the question alone; page.remplir tells
// them apart row by row, so one file may mix both.
void TAVO_Sequence_Prof::chargement_gestion_question_eleves(const QVariantList &chargement)
{
    lignes_quest_eleves->charger(chargement);
}
