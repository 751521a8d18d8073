// SPDX-License-Identifier: GPL-3.0-or-later
// Page 1 of the editor: class level and the fields that open a sequence.

#include "moteur_tavo/editeur/page_presentation.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/champ_ligne.h"
#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/outils_gui.h"
#include "config_tavo/sequence.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/editeur/outils_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

using Outils_Pages::cocher;
using Outils_Pages::nomme;
using Outils_Pages::texte_hauteur_fixe;

// Builds a form of four exclusive level buttons, four one-line fields and four text boxes, and
// copies it to and from a Sequence. The texts are read from their widgets only when ecrire runs,
// but the level is mirrored in niveau, which caseEtCombo updates on each toggle and announces
// through niveau_choisi. remplir and vider act on the widgets and leave niveau to that handler, so
// loading and clearing follow the same path as a click.
Page_Presentation::Page_Presentation(QWidget *parent)
    : Page_Editeur(1, parent)
{
    caseClasse6 = nomme(new QRadioButton(QStringLiteral("6ème")), "caseClasse6");
    caseClasse5 = nomme(new QRadioButton(QStringLiteral("5ème")), "caseClasse5");
    caseClasse4 = nomme(new QRadioButton(QStringLiteral("4ème")), "caseClasse4");
    caseClasse3 = nomme(new QRadioButton(QStringLiteral("3ème")), "caseClasse3");

    ligne_duree = nomme(new Champ_Ligne, "ligne_duree");
    ligne_sequence = nomme(new Champ_Ligne, "ligne_sequence");
    ligne_progression = nomme(new Champ_Ligne, "ligne_progression");
    ligne_incitation = nomme(new Champ_Ligne, "ligne_incitation");
    texte_demande = texte_hauteur_fixe(nomme(new Champ_Texte, "texte_demande"), 100);
    texte_notions_abordees = texte_hauteur_fixe(nomme(new Champ_Texte, "texte_notions_abordees"), 42);
    texte_consignes = texte_hauteur_fixe(nomme(new Champ_Texte, "texte_consignes"), 70);
    texte_contraintes = texte_hauteur_fixe(nomme(new Champ_Texte, "texte_contraintes"), 70);

    // The class level: the four radio buttons share one parent, so one only is checked.
    auto *groupe_classe = new QGroupBox;
    // Widgets added to a layout already set on a box become children of that box. This makes the
    // four buttons siblings, which their exclusivity needs, and has them deleted with the page.
    auto *grille_classe = new QGridLayout(groupe_classe);
    grille_classe->setSpacing(0);
    grille_classe->addWidget(new QLabel(QStringLiteral("Niveau de classe :")), 0, 0);
    int colonne = 1;
    for (QRadioButton *bouton : { caseClasse6, caseClasse5, caseClasse4, caseClasse3 }) {
        grille_classe->addWidget(bouton, 0, colonne++);
        // Going from 6 to 5 runs the handler twice: the button 6 going off gives no level, then 5
        // going on gives "5". The last call wins, so niveau ends at "5".
        connect(bouton, &QRadioButton::toggled, this, [this, bouton] { caseEtCombo(bouton); });
    }

    auto *groupe_champs = new QGroupBox;
    auto *grille_champs = new QGridLayout(groupe_champs);
    grille_champs->setSpacing(0);
    // A new pair here gets its label, font and row from the loop below, but its change signal and
    // its lines in ecrire, remplir and vider must be added by hand.
    const QList<QPair<QString, QWidget *>> champs = {
        { QStringLiteral("Durée :"), ligne_duree },
        { QStringLiteral("Séquence n° :"), ligne_sequence },
        { QStringLiteral("Titre progression :"), ligne_progression },
        { QStringLiteral("Incitation :"), ligne_incitation },
        { QStringLiteral("Demande :"), texte_demande },
        { QStringLiteral("Notions abordées :"), texte_notions_abordees },
        { QStringLiteral("Consignes :"), texte_consignes },
        { QStringLiteral("Contraintes :"), texte_contraintes },
    };
    for (int i = 0; i < champs.size(); ++i) {
        Style_Editeur::fonte(champs.at(i).second);
        grille_champs->addWidget(Accessibilite::etiquette(champs.at(i).first, champs.at(i).second), i + 1, 0);
        grille_champs->addWidget(champs.at(i).second, i + 1, 1, 1, 4);
    }
    for (QLineEdit *ligne : { ligne_duree, ligne_sequence, ligne_progression, ligne_incitation })
        connect(ligne, &QLineEdit::textChanged, this, &Page_Presentation::changements_phase_1);
    for (QTextEdit *texte : { texte_demande, texte_notions_abordees, texte_consignes, texte_contraintes })
        connect(texte, &QTextEdit::textChanged, this, &Page_Presentation::changements_phase_1);

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->addWidget(groupe_classe, 0, 0);
    grille->addWidget(groupe_champs, 1, 0);
    // Targets count from zero: this page is 0, so the next one is 1.
    grille->addWidget(Outils_Gui::groupe_en_ligne({ bouton_navigation(Navigation::maintenance, 9),
                          bouton_navigation(Navigation::suivante, 1) }),
        2, 0);
}

void Page_Presentation::caseEtCombo(QAbstractButton *c)
{
    // Stays without a value when the button has just gone off, which is how "no level" differs
    // from an empty text.
    std::optional<QString> choisi;
    if (c->isChecked()) {
        const QString etiquette = c->text();
        // The level is one character of the label: "6ème" gives "6" at rank 0, and "&6ème", with
        // an accelerator in front, gives "6" at rank 1. An ampersand is taken to lead the label.
        // The size test below keeps an empty label from being read out of bounds.
        const int rang = etiquette.contains(QLatin1Char('&')) ? 1 : 0;
        choisi = rang < etiquette.size() ? QString(etiquette.at(rang)) : QString();
    }
    // Stored before the signal goes out, so a slot that calls ecrire from niveau_choisi already
    // gets the new level.
    niveau = choisi;
    emit niveau_choisi(choisi);
    const QString texte = choisi.value_or(QString());
    // This list filters the trace alone; the level has already been stored and announced.
    if (QStringList({ QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3") })
            .contains(texte))
        TAVO_Print(QStringLiteral("Niveau de classe : ") + texte);
    // The duration stays what the teacher typed, whatever the level.
    emit modifiee();
}

void Page_Presentation::changements_phase_1()
{
    emit modifiee();
}

void Page_Presentation::ecrire(Sequence &s) const
{
    // The optional is copied as it is, so with no button checked the sequence gets no level rather
    // than an empty one.
    s.classe = niveau;
    s.duree = ligne_duree->text();
    s.sequence = ligne_sequence->text();
    s.progression = ligne_progression->text();
    s.incitation = ligne_incitation->text();
    s.demande = Champ_Texte::texte_de(texte_demande);
    s.notions = Champ_Texte::texte_de(texte_notions_abordees);
    s.consignes = Champ_Texte::texte_de(texte_consignes);
    s.contraintes = Champ_Texte::texte_de(texte_contraintes);
}

void Page_Presentation::remplir(const Sequence &s)
{
    // A missing level becomes an empty text, which matches none of the four keys, so a level
    // checked earlier stays; call vider first to start from none. A button that does change runs
    // caseEtCombo, so niveau_choisi goes out before the fields below are filled.
    cocher(s.classe.value_or(QString()),
        { { "6", caseClasse6 }, { "5", caseClasse5 }, { "4", caseClasse4 }, { "3", caseClasse3 } });
    ligne_duree->setText(s.duree);
    ligne_sequence->setText(s.sequence);
    ligne_progression->setText(s.progression);
    ligne_incitation->setText(s.incitation);
    // Plain text, so that a field's "<" or "&" stays what the teacher typed.
    texte_demande->setPlainText(s.demande);
    texte_notions_abordees->setPlainText(s.notions);
    texte_consignes->setPlainText(s.consignes);
    texte_contraintes->setPlainText(s.contraintes);
}

void Page_Presentation::vider()
{
    // The level buttons are exclusive: each is unchecked with its exclusivity lifted for a
    // moment, and its handler says that no level is chosen.
    for (QRadioButton *bouton : { caseClasse6, caseClasse5, caseClasse4, caseClasse3 }) {
        // With no level checked all four are skipped, and clearing then sends no niveau_choisi.
        if (!bouton->isChecked())
            continue;
        // Qt refuses to uncheck the checked button of an exclusive group, so without this the next
        // call would do nothing.
        bouton->setAutoExclusive(false);
        bouton->setChecked(false);
        // Left out, this button could later stay checked beside another one.
        bouton->setAutoExclusive(true);
    }
    for (QLineEdit *ligne : { ligne_duree, ligne_sequence, ligne_progression, ligne_incitation })
        ligne->clear();
    for (QTextEdit *texte : { texte_demande, texte_notions_abordees, texte_consignes, texte_contraintes })
        texte->clear();
}
