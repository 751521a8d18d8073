/*
 * Makes a sequence record in memory for the test programs, with awkward text and mixed value types
 * in its slots. It starts from `vide()` and fills slots by their index constants, so slots not
 * assigned keep their empty value. The pictures come in as raw JPEG bytes and are encoded to
 * Base64 here.
 */
#pragma once

#include "aide_tests.h"

#include "config_tavo/enregistrement_sequence.h"

// A sequence record that uses every kind in every slot where the editor puts it.
// `images` byte strings hold the Base64 of real JPEG pictures.
inline QVariantList enregistrement_complet(const QString &titre, const QList<QByteArray> &jpegs)
{
    using namespace Enregistrement;
    QVariantList e = vide();
    // An integer zero, whereas `sequence` below holds the text "0": the two differ in type.
    e[classe] = qint64(0);
    e[duree] = QStringLiteral("3");
    e[sequence] = QStringLiteral("0");
    e[progression] = titre;
    e[incitation] = QStringLiteral("« Mon arbre à moi » — l’“arbre” de Jules & Léa 🌳");
    // Line breaks, an empty line, angle brackets, an ampersand and quotes, which faulty escaping
    // would alter.
    e[demande] = QStringLiteral(
        "Ligne 1\nLigne 2 : taille < 30 cm & > 10 cm\n\nLigne 4 avec \"guillemets\" et 'apostrophes'");
    e[notions] = QStringLiteral("Forme, espace, couleur\r\nmatière");
    e[consignes] = QStringLiteral("<b>Pas de balise</b> &amp; rien d'interprété");
    e[contraintes] = QString();
    e[entree_principale_prog] = QStringLiteral("Cours d'Arts Plastiques");
    e[questionnement] = QStringLiteral("Comment représenter ?");
    e[que_vont_app_eleves] = QStringLiteral("À observer.\n");
    e[liste_champ_prat_plast]
        = QVariantList { QStringLiteral("[x] Pratiques bidimensionnelles"), qint64(0), qint64(0),
              QStringLiteral("[x] Pratiques de la création artistique numérique"), qint64(0), qint64(0) };
    // The explicit `QVariant` keeps the inner list as a single element: this list has size 1, not
    // 2.
    e[liste_questions_enseignement] = QVariantList { QVariant(QVariantList {
        QStringLiteral("[QS-1] La représentation plastique et les dispositifs de présentation"),
        QStringLiteral("[QS-1-1] La ressemblance") }) };
    e[liste_mots_vocabulaire] = QVariantList { QVariant(QVariantList { QStringLiteral("1) Cadrage"),
                                                   QStringLiteral("Choix de ce qui est montré.") }),
        QVariant(QVariantList { QStringLiteral("2) "), QString() }) };
    e[liste_questions_pos_elev] = QVariantList { QVariant(QVariantList { QStringLiteral("1) Qu'as-tu vu ?"),
        QStringLiteral("Réponse directement en dessous de la question"), QStringLiteral("24") }) };
    QVariantList references;
    // For i = 0 the row holds the caption "Œuvre n° 1", the integer 0 and a path ending in
    // image_tempo_0000001.jpg. Without pictures the list stays empty.
    for (int i = 0; i < jpegs.size(); ++i)
        references << QVariant(
            QVariantList { jpegs.at(i).toBase64(), QStringLiteral("Œuvre n° %1").arg(i + 1), qint64(i),
                QStringLiteral("/home/prof/.tavo/image_tempo_%1.jpg").arg(i + 1, 7, 10, QLatin1Char('0')) });
    e[liste_ref_artistiques] = references;
    e[liste_evaluation] = QVariantList {
        QVariant(QVariantList { QStringLiteral("[E1] Choisir, organiser et mobiliser des gestes."),
            QStringLiteral("Je choisis mes outils."), qint64(0), QStringLiteral("0") }),
        QVariant(QVariantList {
            QStringLiteral("[E2] Représenter le monde."), QString(), qint64(0), QStringLiteral("60") })
    };
    // The emoji lies outside the basic plane, so it takes two QChars.
    e[observations] = QStringLiteral("😀 fin");
    e[prolong_possibles] = QString();
    return e;
}
