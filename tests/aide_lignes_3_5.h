#pragma once

// What the test programs of the editor's pages 3 to 5 share: the names of each page's widgets,
// the two places of an answer, the shapes of saved rows, and driving a page by its buttons.

#include "aide_editeur.h"

#include "config_tavo/codec_sequence.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/page_mots_vocabulaire.h"
#include "moteur_tavo/editeur/page_questions_eleves.h"
#include "moteur_tavo/editeur/page_questions_enseignement.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QSpinBox>
#include <QTextEdit>

// The names a page's buttons and list carry.
struct Noms_Lignes
{
    const char *ajout;
    const char *suppression;
    const char *monter;
    const char *descendre;
    const char *liste;
};

inline Noms_Lignes noms_page(int page)
{
    switch (page) {
    case 3:
        return { "bouton_ajout_ligne_quest_ens", "bouton_supprime_ligne_quest_ens", "bouton_monter_quest_ens",
            "bouton_descendre_quest_ens", "listwidget_quest_ens" };
    case 4:
        return { "bouton_ajout_ligne_vocabulaire", "bouton_supprime_ligne_vocabulaire",
            "bouton_monter_ligne_vocabulaire", "bouton_descendre_ligne_vocabulaire",
            "listwidget_mots_vocabulaire" };
    default:
        return { "bouton_ajout_ligne_question", "bouton_supprime_ligne_question",
            "bouton_monter_ligne_question", "bouton_descendre_ligne_question",
            "listwidget_questions_eleves" };
    }
}

inline const QString en_dessous = QStringLiteral("Réponse directement en dessous de la question");
inline const QString autre_part = QStringLiteral("Réponse autre part (par ex : derrière la feuille)");

inline QVariantList paire(const QString &a, const QString &b)
{
    return { a, b };
}
inline QVariantList question(const QString &q, const QString &lieu, const QString &lignes)
{
    return { q, lieu, lignes };
}

inline void aller_page(TAVO_Sequence_Prof &editeur, int page)
{
    widget<QComboBox>(editeur, QStringLiteral("liste_menu"))->setCurrentIndex(page - 1);
}

inline QListWidget *liste_de(const TAVO_Sequence_Prof &editeur, int page)
{
    return widget<QListWidget>(editeur, QString::fromUtf8(noms_page(page).liste));
}

// Presses one of a page's buttons ("+", "-", "^", "v"), or makes row `operation` current.
inline void executer(TAVO_Sequence_Prof &editeur, int page, const QString &operation)
{
    const Noms_Lignes noms = noms_page(page);
    const char *bouton = operation == QLatin1String("+") ? noms.ajout
        : operation == QLatin1String("-")                ? noms.suppression
        : operation == QLatin1String("^")                ? noms.monter
        : operation == QLatin1String("v")                ? noms.descendre
                                                         : nullptr;
    if (bouton)
        cliquer(editeur, QString::fromUtf8(bouton));
    else
        liste_de(editeur, page)->setCurrentRow(operation.toInt());
    // Widgets of removed rows are deleted later: let that happen before looking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The final list that page 3, 4 or 5 gives the frame: none until the page's first rebuild, nor
// after a load until the next one.
inline std::optional<QVariantList> finale_de(const TAVO_Sequence_Prof &editeur, int page)
{
    const auto en_liste = [](const auto &finale) {
        return finale ? std::optional<QVariantList>(Codec_Sequence::liste(*finale)) : std::nullopt;
    };
    const QString nom = QStringLiteral("w_menu_stack_%1").arg(page);
    if (page == 3)
        return en_liste(
            widget<Page_Questions_Enseignement>(editeur, nom)->liste_questions_enseignement_finale());
    if (page == 4)
        return en_liste(widget<Page_Mots_Vocabulaire>(editeur, nom)->liste_mots_vocabulaire_finale());
    return en_liste(widget<Page_Questions_Eleves>(editeur, nom)->liste_questions_pos_elev_finale());
}

// The slot of page 3, 4 or 5 in the record the editor gives (as saving builds it).
inline QVariantList slot_de(const TAVO_Sequence_Prof &editeur, int page)
{
    return Enregistrement::liste(editeur.enregistrement_pour_fiche().at(
        Enregistrement::Case::liste_questions_enseignement + page - 3));
}

// The fields of row i (from 0) of a page, left to right.
inline QList<QWidget *> champs_de(const TAVO_Sequence_Prof &editeur, int page, int i)
{
    return champs_de_rangee<QWidget>(editeur, QString::fromUtf8(noms_page(page).liste), i);
}

// Field k (from 0) of row i of a page, as a widget of kind T.
template<typename T>
T *champ_de(const TAVO_Sequence_Prof &editeur, int page, int i, int k)
{
    T *champ = qobject_cast<T *>(champs_de(editeur, page, i).value(k));
    if (!champ)
        qFatal("page %d : rangée %d sans champ %d de ce genre", page, i, k);
    return champ;
}

// How many rows a page shows.
inline int rangees_de(const TAVO_Sequence_Prof &editeur, int page)
{
    return nombre_de_rangees(editeur, QString::fromUtf8(noms_page(page).liste));
}

// The fields of a row of page 3, 4 or 5, as the row shows them.
struct Rangee_Quest_Ens
{
    QComboBox *entree_1;
    QComboBox *entree_2;
};
struct Rangee_Mot_Vocab
{
    QTextEdit *mot;
    QTextEdit *definition;
};
struct Rangee_Quest_Eleve
{
    QTextEdit *question;
    QComboBox *lieu;
    QSpinBox *nbre_lignes;
};

// Row i of page 3, 4 or 5; -1: the last row.
inline Rangee_Quest_Ens rangee_3(const TAVO_Sequence_Prof &editeur, int i)
{
    const int r = i < 0 ? rangees_de(editeur, 3) - 1 : i;
    return { champ_de<QComboBox>(editeur, 3, r, 0), champ_de<QComboBox>(editeur, 3, r, 1) };
}
inline Rangee_Mot_Vocab rangee_4(const TAVO_Sequence_Prof &editeur, int i)
{
    const int r = i < 0 ? rangees_de(editeur, 4) - 1 : i;
    return { champ_de<QTextEdit>(editeur, 4, r, 0), champ_de<QTextEdit>(editeur, 4, r, 1) };
}
inline Rangee_Quest_Eleve rangee_5(const TAVO_Sequence_Prof &editeur, int i)
{
    const int r = i < 0 ? rangees_de(editeur, 5) - 1 : i;
    return { champ_de<QTextEdit>(editeur, 5, r, 0), champ_de<QComboBox>(editeur, 5, r, 1),
        champ_de<QSpinBox>(editeur, 5, r, 2) };
}

// The rows of page 5, top to bottom.
inline QList<Rangee_Quest_Eleve> rangees_5(const TAVO_Sequence_Prof &editeur)
{
    QList<Rangee_Quest_Eleve> rangees;
    for (int i = 0; i < rangees_de(editeur, 5); ++i)
        rangees << rangee_5(editeur, i);
    return rangees;
}

// Pages 3, 4 and 5 as the frame holds them.
inline Page_Questions_Enseignement *page_3(const TAVO_Sequence_Prof &editeur)
{
    return widget<Page_Questions_Enseignement>(editeur, QStringLiteral("w_menu_stack_3"));
}
inline Page_Mots_Vocabulaire *page_4(const TAVO_Sequence_Prof &editeur)
{
    return widget<Page_Mots_Vocabulaire>(editeur, QStringLiteral("w_menu_stack_4"));
}
inline Page_Questions_Eleves *page_5(const TAVO_Sequence_Prof &editeur)
{
    return widget<Page_Questions_Eleves>(editeur, QStringLiteral("w_menu_stack_5"));
}
