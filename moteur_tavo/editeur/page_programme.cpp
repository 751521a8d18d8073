// SPDX-License-Identifier: GPL-3.0-or-later
// Page 2 of the editor: questioning, main curriculum entry and fields of practice.

#include "moteur_tavo/editeur/page_programme.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/outils_gui.h"
#include "config_tavo/sequence.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/editeur/outils_pages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

using Outils_Pages::cocher;
using Outils_Pages::nomme;
using Outils_Pages::texte_hauteur_fixe;

namespace {

// Builds a page of two text boxes, four exclusive curriculum buttons and six practice boxes, and
// copies it to and from a Sequence. Both sets of choices are mirrored in members: a toggle runs
// entreePrincipaleProg or, through a slot per box, case_prat_plast, and ecrire saves those members
// without asking the buttons. One table gives each practice box its label and its stored value,
// and both the handlers and remplir compare against it. Showing and hiding the choices is separate
// from their state.
struct Champ_Pratique
{
    // These strings are UTF-8 and must be read with fromUtf8; fromLatin1 would garble a label such
    // as "animée".
    const char *texte;
    // Must equal texte but for one "&", since case_prat_plast accepts either spelling as the box's
    // own label.
    const char *accelerateur;
    // Goes into the sequence and is compared whole when read back, so changing it stops sequences
    // that hold the former text from checking their box.
    const char *valeur;
};

// The six fields of practice: text shown, the same read back with Qt's accelerator, value.
const Champ_Pratique champs_pratique_[6] = {
    { "Pratiques\nbidimensionnelles", "Pratiques\n&bidimensionnelles", "[x] Pratiques bidimensionnelles" },
    { "Pratiques\ntridimensionnelles", "Pratiques\n&tridimensionnelles", "[x] Pratiques tridimensionnelles" },
    { "Pratiques artistiques\nde l'image fixe et\nanimée",
        "Pratiques &artistiques\nde l'image fixe et\nanimée",
        "[x] Pratiques artistiques de l'image fixe et animée" },
    { "Pratiques de la création\nartistique numérique", "Pratiques de &la création\nartistique numérique",
        "[x] Pratiques de la création artistique numérique" },
    { "Pratiques mixtes", "P&ratiques mixtes", "[x] Pratiques mixtes" },
    { "Pratiques au choix\nde l'élève", "Pratiques au choix\nde l'&élève",
        "[x] Pratiques au choix de l'élève" },
};

} // namespace

Page_Programme::Page_Programme(QWidget *parent)
    : Page_Editeur(2, parent)
{
    texte_questionnement = texte_hauteur_fixe(nomme(new Champ_Texte, "texte_questionnement"), 100);
    texte_que_vont_app_eleves = texte_hauteur_fixe(nomme(new Champ_Texte, "texte_que_vont_app_eleves"), 100);
    Style_Editeur::fonte(texte_questionnement);
    Style_Editeur::fonte(texte_que_vont_app_eleves);

    auto *groupe_textes = new QGroupBox;
    auto *grille_textes = new QGridLayout(groupe_textes);
    grille_textes->setSpacing(0);
    grille_textes->addWidget(
        Accessibilite::etiquette(QStringLiteral("Questionnement :"), texte_questionnement), 0, 0);
    grille_textes->addWidget(texte_questionnement, 0, 1, 1, 4);
    grille_textes->addWidget(Accessibilite::etiquette(QStringLiteral("Que vont apprendre\nles élèves :"),
                                 texte_que_vont_app_eleves),
        1, 0);
    grille_textes->addWidget(texte_que_vont_app_eleves, 1, 1, 1, 4);
    connect(texte_questionnement, &QTextEdit::textChanged, this, &Page_Programme::changements_phase_2);
    connect(texte_que_vont_app_eleves, &QTextEdit::textChanged, this, &Page_Programme::changements_phase_2);

    // The main entry; hidden until a class level is chosen.
    caseEntr_1_Prog = nomme(new QRadioButton(QStringLiteral("Cours d'Arts\nPlastiques")), "caseEntr_1_Prog");
    caseEntr_2_Prog = nomme(new QRadioButton(QStringLiteral("Hda")), "caseEntr_2_Prog");
    caseEntr_3_Prog = nomme(new QRadioButton(QStringLiteral("EPI")), "caseEntr_3_Prog");
    caseEntr_4_Prog = nomme(new QRadioButton(QStringLiteral("PEAC")), "caseEntr_4_Prog");
    // Checked before toggled is connected, so entreePrincipaleProg does not run. The initial value
    // of entree_principale in the header stands for this same button, and the two must stay in
    // agreement.
    caseEntr_1_Prog->setChecked(true);
    auto *groupe_entree = new QGroupBox;
    auto *grille_entree = new QGridLayout(groupe_entree);
    grille_entree->setSpacing(10);
    grille_entree->addWidget(new QLabel(QStringLiteral("Entrée principale\ndu programme :")), 3, 0);
    int colonne = 1;
    for (QRadioButton *bouton : { caseEntr_1_Prog, caseEntr_2_Prog, caseEntr_3_Prog, caseEntr_4_Prog }) {
        // An explicit hide survives the showing of the page; a child never hidden would appear
        // with its parent.
        bouton->hide();
        grille_entree->addWidget(bouton, 3, colonne++);
        connect(bouton, &QRadioButton::toggled, this, [this, bouton] { entreePrincipaleProg(bouton); });
    }

    // The fields of practice; hidden until a class level is chosen.
    void (Page_Programme::*gestionnaires[6])(QAbstractButton *) = { &Page_Programme::casePratPlast_1,
        &Page_Programme::casePratPlast_2, &Page_Programme::casePratPlast_3, &Page_Programme::casePratPlast_4,
        &Page_Programme::casePratPlast_5, &Page_Programme::casePratPlast_6 };
    auto *groupe_pratiques = new QGroupBox;
    auto *grille_pratiques = new QGridLayout(groupe_pratiques);
    grille_pratiques->setSpacing(10);
    grille_pratiques->addWidget(new QLabel(QStringLiteral("Champ des pratiques\nplastiques :")), 4, 0);
    for (int i = 0; i < 6; ++i) {
        QCheckBox *boite = new QCheckBox(QString::fromUtf8(champs_pratique_[i].texte));
        // Object names count from 1 and the array from 0: case_prat_plast_1 is cases_pratique[0].
        boite->setObjectName(QStringLiteral("case_prat_plast_%1").arg(i + 1));
        boite->hide();
        cases_pratique[size_t(i)] = boite;
        // The lambda outlives the constructor, so it captures a copy of this entry and not the
        // local array.
        const auto gestionnaire = gestionnaires[i];
        connect(
            boite, &QCheckBox::toggled, this, [this, boite, gestionnaire] { (this->*gestionnaire)(boite); });
        // The first four boxes fill columns 1 to 4 of row 4; the last two are placed on row 5
        // after the loop, once they exist.
        if (i < 4)
            grille_pratiques->addWidget(boite, 4, i + 1);
    }
    grille_pratiques->addWidget(cases_pratique[4], 5, 1, 1, 4);
    grille_pratiques->addWidget(cases_pratique[5], 5, 2, 1, 4);

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->addWidget(groupe_textes, 0, 0);
    grille->addWidget(groupe_entree, 1, 0);
    grille->addWidget(groupe_pratiques, 2, 0);
    grille->addWidget(Outils_Gui::groupe_en_ligne({ bouton_navigation(Navigation::precedente, 0),
                          bouton_navigation(Navigation::suivante, 2) }),
        3, 0);
    // Spare height goes below the navigation, not between the fields.
    grille->setRowStretch(4, 1);
}

// Changes visibility alone: nothing toggles, so the mirrored choices stay as they are and modifiee
// is not emitted. A box that remplir checked while hidden therefore appears checked.
void Page_Programme::montrer_choix()
{
    for (QAbstractButton *b : { caseEntr_1_Prog, caseEntr_2_Prog, caseEntr_3_Prog, caseEntr_4_Prog })
        b->show();
    for (QCheckBox *b : cases_pratique)
        b->show();
}

void Page_Programme::vider()
{
    texte_questionnement->clear();
    texte_que_vont_app_eleves->clear();
    // Exclusivity switches the other three off, so they need no call of their own. If Hda was
    // checked, its going off leaves entree_principale alone, then this button going on sets the
    // first entry again.
    caseEntr_1_Prog->setChecked(true);
    // A box that was checked runs its handler, which empties its place in champs_pratique; one
    // already unchecked toggles nothing.
    for (QCheckBox *b : cases_pratique)
        b->setChecked(false);
    for (QAbstractButton *b : { caseEntr_1_Prog, caseEntr_2_Prog, caseEntr_3_Prog, caseEntr_4_Prog })
        b->hide();
    for (QCheckBox *b : cases_pratique)
        b->hide();
}

void Page_Programme::entreePrincipaleProg(QAbstractButton *c)
{
    // A button going off keeps the stored entry. From Hda to EPI the slot runs twice: the first
    // call still prints "Hda", the second stores and prints "EPI".
    if (c->isChecked()) {
        // The button itself is compared, not its label: the first label is broken over two lines,
        // while the stored text has a space there.
        if (c == caseEntr_1_Prog)
            entree_principale = QStringLiteral("Cours d'Arts Plastiques");
        else if (c == caseEntr_2_Prog)
            entree_principale = QStringLiteral("Hda");
        else if (c == caseEntr_3_Prog)
            entree_principale = QStringLiteral("EPI");
        else if (c == caseEntr_4_Prog)
            entree_principale = QStringLiteral("PEAC");
    }
    TAVO_Print(QStringLiteral("Entrée principale du programme : ") + entree_principale);
    emit modifiee();
}

void Page_Programme::changements_phase_2()
{
    emit modifiee();
}

// Expects n from 1 to 6 and does not check it; box 3 uses index 2 of both the table and
// champs_pratique.
void Page_Programme::case_prat_plast(int n, QAbstractButton *c)
{
    const Champ_Pratique &champ = champs_pratique_[n - 1];
    if (c->isChecked()) {
        const QString etiquette = c->text();
        // With any other label the box's place keeps what it held, so a label changed in the
        // constructor must also match the table.
        if (etiquette == QString::fromUtf8(champ.texte) || etiquette == QString::fromUtf8(champ.accelerateur))
            champs_pratique[size_t(n - 1)] = QString::fromUtf8(champ.valeur);
    } else {
        // No value, rather than an empty text, is what marks a box as unchecked.
        champs_pratique[size_t(n - 1)] = std::nullopt;
    }
    emit modifiee();
}

// Outside 1 to 6 the result is an empty text instead of a read past the table: 5 gives "[x]
// Pratiques mixtes", 0 and 7 give nothing.
QString Page_Programme::valeur_champ_pratique(int n)
{
    return n >= 1 && n <= 6 ? QString::fromUtf8(champs_pratique_[n - 1].valeur) : QString();
}

// The six slots differ only in the number they pass. The constructor pairs them with the boxes by
// position, so the order of its handler array must follow these numbers.
void Page_Programme::casePratPlast_1(QAbstractButton *c)
{
    case_prat_plast(1, c);
}
void Page_Programme::casePratPlast_2(QAbstractButton *c)
{
    case_prat_plast(2, c);
}
void Page_Programme::casePratPlast_3(QAbstractButton *c)
{
    case_prat_plast(3, c);
}
void Page_Programme::casePratPlast_4(QAbstractButton *c)
{
    case_prat_plast(4, c);
}
void Page_Programme::casePratPlast_5(QAbstractButton *c)
{
    case_prat_plast(5, c);
}
void Page_Programme::casePratPlast_6(QAbstractButton *c)
{
    case_prat_plast(6, c);
}

void Page_Programme::ecrire(Sequence &s) const
{
    s.questionnement = Champ_Texte::texte_de(texte_questionnement);
    s.que_vont_app_eleves = Champ_Texte::texte_de(texte_que_vont_app_eleves);
    s.entree_principale_prog = entree_principale;
    // Copies all six places, so box N stays at index N - 1 and unchecked boxes travel as missing
    // values.
    s.champs_pratique = champs_pratique;
}

// Sets states without showing the choices, which is left to montrer_choix. Each button that
// changes runs its handler, so the mirrored members follow and modifiee is emitted during a load.
void Page_Programme::remplir(const Sequence &s)
{
    texte_questionnement->setPlainText(s.questionnement);
    texte_que_vont_app_eleves->setPlainText(s.que_vont_app_eleves);

    // Older files wrote the first entry over two lines.
    cocher(s.entree_principale_prog,
        { { "Cours d'Arts Plastiques", caseEntr_1_Prog }, { "Cours d'Arts\nPlastiques", caseEntr_1_Prog },
            { "Hda", caseEntr_2_Prog }, { "EPI", caseEntr_3_Prog }, { "PEAC", caseEntr_4_Prog } });

    // Position counts as much as text: "[x] Pratiques mixtes" at index 4 checks box 5, but the
    // same text at index 0 leaves box 1 as it was. Only a missing value unchecks.
    for (int i = 0; i < 6; ++i) {
        const std::optional<QString> &champ = s.champs_pratique[size_t(i)];
        if (!champ)
            cases_pratique[size_t(i)]->setChecked(false);
        else if (*champ == valeur_champ_pratique(i + 1))
            cases_pratique[size_t(i)]->setChecked(true);
    }
}
