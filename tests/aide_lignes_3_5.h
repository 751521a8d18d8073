#pragma once

// What the test programs of the editor's pages 3 to 5 share: the names of each page's widgets,
// the two places of an answer, the shapes of saved rows, and driving a page by its buttons.

#include "aide_editeur.h"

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

inline std::optional<QVariantList> &finale_de(TAVO_Sequence_Prof &editeur, int page)
{
    return page == 3 ? editeur.liste_questions_enseignement_finale
        : page == 4  ? editeur.liste_mots_vocabulaire_finale
                     : editeur.liste_questions_pos_elev_finale;
}

// The fields of row i of the row list, left to right.
inline QList<QWidget *> champs_de(const TAVO_Sequence_Prof &editeur, int page, int i)
{
    if (page == 3) {
        const Ligne_Quest_Ens &l = editeur.liste_questions_denseignement.at(i);
        return { l.entree_1, l.entree_2 };
    }
    if (page == 4) {
        const Ligne_Mot_Vocab &l = editeur.liste_mots_vocabulaire.at(i);
        return { l.mot, l.definition };
    }
    const Ligne_Quest_Eleve &l = editeur.liste_questions_pos_elev.at(i);
    return { l.question, l.lieu, l.nbre_lignes };
}
