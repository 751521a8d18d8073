#pragma once

// What the tests of the pupils' sheet tab share: a record with a distinct text in every slot,
// sequence files written with the real writer, and a tab driven through its buttons.

#include "aide_cas.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>

// The tab's section boxes by their names, box N at index N - 1.
inline const QStringList &noms_des_cases_eleve()
{
    static const QStringList noms { QStringLiteral("case_niveau_classe"), QStringLiteral("case_duree"),
        QStringLiteral("case_sequence"), QStringLiteral("case_titre_progression"),
        QStringLiteral("case_incitation"), QStringLiteral("case_demande"), QStringLiteral("case_notions"),
        QStringLiteral("case_consignes"), QStringLiteral("case_contraintes"),
        QStringLiteral("case_entree_principale_prog"), QStringLiteral("case_questionnement"),
        QStringLiteral("case_que_vont_app_eleves"), QStringLiteral("case_champ_prat_plast"),
        QStringLiteral("case_questions_enseignement"), QStringLiteral("case_vocabulaire"),
        QStringLiteral("case_questions_pos_elev"), QStringLiteral("case_ref_artistiques"),
        QStringLiteral("case_evaluation"), QStringLiteral("case_observations"),
        QStringLiteral("case_prolong_possibles"), QStringLiteral("case_nom_prenom"),
        QStringLiteral("case_garder_les_entetes") };
    return noms;
}

// Box `numero` (from 1) of the tab.
inline QCheckBox *case_eleve(const QWidget &onglet, int numero)
{
    return enfant<QCheckBox>(onglet, noms_des_cases_eleve().at(numero - 1));
}

// The 22 boxes, in order.
inline QList<QCheckBox *> cases_eleve(const QWidget &onglet)
{
    QList<QCheckBox *> cases;
    for (int n = 1; n <= noms_des_cases_eleve().size(); ++n)
        cases << case_eleve(onglet, n);
    return cases;
}

// The thumbnail row `numero` (from 1) of the loaded sequence: its spin box, and its label.
inline QSpinBox *spin_vignette(const QWidget &onglet, int numero)
{
    return enfant<QSpinBox>(onglet, QStringLiteral("spin_vignette_%1").arg(numero));
}
// One of the three placeholder rows shown before a load.
inline QSpinBox *spin_attente(const QWidget &onglet, int numero)
{
    return enfant<QSpinBox>(onglet, QStringLiteral("spin_vignette_attente_%1").arg(numero));
}
inline QLabel *etiquette_de(const QWidget &onglet, const QWidget *champ)
{
    for (QLabel *label : onglet.findChildren<QLabel *>()) {
        if (label->buddy() == champ)
            return label;
    }
    qFatal("étiquette absente");
    return nullptr;
}

// A record in which every section says something of its own, with `images` stored as Base64
// (the current four-element shape).
inline QVariantList enregistrement_eleve(const QList<QByteArray> &images = {})
{
    using namespace Enregistrement;
    QVariantList e = vide();
    e[classe] = QStringLiteral("5");
    e[duree] = QStringLiteral("3 séances");
    e[sequence] = QStringLiteral("3");
    e[progression] = QStringLiteral("Le cercle");
    e[incitation] = QStringLiteral("Tout rond");
    e[demande] = QStringLiteral("DEMANDE_TXT");
    e[notions] = QStringLiteral("NOTIONS_TXT");
    e[consignes] = QStringLiteral("CONSIGNES_TXT");
    e[contraintes] = QStringLiteral("CONTRAINTES_TXT");
    e[entree_principale_prog] = QStringLiteral("ENTREE_TXT");
    e[questionnement] = QStringLiteral("QUESTIONNEMENT_TXT");
    e[que_vont_app_eleves] = QStringLiteral("APPRENDRE_TXT");
    e[liste_champ_prat_plast]
        = QVariantList { QStringLiteral("CHAMP_TXT"), qint64(0), qint64(0), qint64(0), qint64(0), qint64(0) };
    e[liste_questions_enseignement]
        = QVariantList { QVariant(QVariantList { QStringLiteral("QENS_TXT"), QStringLiteral("QENS_2") }) };
    e[liste_mots_vocabulaire] = QVariantList { QVariant(
        QVariantList { QStringLiteral("1) VOCAB_TXT"), QStringLiteral("Définition") }) };
    e[liste_questions_pos_elev] = QVariantList { QVariant(QVariantList { QStringLiteral("1) QUESTION_TXT"),
        QStringLiteral("Réponse directement en dessous de la question"), QStringLiteral("2") }) };
    QVariantList oeuvres;
    for (int i = 0; i < images.size(); ++i)
        oeuvres << QVariant(QVariantList { images.at(i).toBase64(), QStringLiteral("OEUVRE_%1").arg(i + 1),
            qint64(i), QStringLiteral("/ailleurs/image_tempo_%1.jpg").arg(i + 1, 7, 10, QLatin1Char('0')) });
    e[liste_ref_artistiques] = oeuvres;
    e[liste_evaluation] = QVariantList { QVariant(QVariantList {
        QStringLiteral("[E1] Compétence"), QStringLiteral("EVAL_TXT"), qint64(0), QStringLiteral("4") }) };
    e[observations] = QStringLiteral("OBSERVATIONS_TXT");
    e[prolong_possibles] = QStringLiteral("PROLONGEMENTS_TXT");
    return e;
}

inline bool ecrire_sequence(const QVariantList &e, const QString &chemin)
{
    return Config_Seq_Prof().ecritureConfig(e, chemin);
}

// Presses "Ouvrir une séquence prof" with the open dialog answering `chemin`.
inline void charger(MiseEnPageSequenceEleve &onglet, const QString &chemin, Dialogues::Scenario &scenario)
{
    scenario.repondre(chemin);
    enfant<QPushButton>(onglet, QStringLiteral("bout_ouvrir_seq_prof"))->click();
}

// The thumbnail spin boxes the scroll area shows.
inline QList<QSpinBox *> spins_visibles(MiseEnPageSequenceEleve &onglet)
{
    QList<QSpinBox *> visibles;
    for (QSpinBox *s :
        enfant<QScrollArea>(onglet, QStringLiteral("zone_vignettes"))->widget()->findChildren<QSpinBox *>())
        if (!s->isHidden())
            visibles << s;
    return visibles;
}
