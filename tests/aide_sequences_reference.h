// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sequences of the reference files (tests/donnees/sequences_reference): one per shape a
// sequence file of format 1 holds. `aide_sequences_reference` wrote them with the program's own
// save path; tst_sequence reads each file back into the very sequence built here, and writes it
// back to the very bytes.

#include "config_tavo/sequence.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QPainter>


// The artwork embedded in the full sequence, a small PNG: drawn by the program that wrote the
// files, and kept beside them ("oeuvre.png"), since another release of the PNG library may
// compress it otherwise.
inline QByteArray png_de_reference()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(240, 230, 200));
    QPainter peintre(&image);
    peintre.fillRect(2, 2, 10, 12, QColor(30, 60, 150));
    peintre.fillRect(13, 5, 9, 6, QColor(180, 40, 40));
    peintre.end();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// Every slot filled, every list with rows in the shape the editor writes today; a reference
// with its picture (`png`) embedded, one whose picture was never chosen.
inline Sequence sequence_complete(const QByteArray &png)
{
    Sequence s;
    s.classe = QStringLiteral("4");
    s.duree = QStringLiteral("3 séances");
    s.sequence = QStringLiteral("7");
    s.progression = QStringLiteral("L'objet détourné");
    s.incitation = QStringLiteral("« Mon objet à moi » — l’“objet” de Jules & Léa 🌳");
    s.demande = QStringLiteral("Ligne 1\nLigne 2 : taille < 30 cm & > 10 cm");
    s.notions = QStringLiteral("Forme, espace\r\nmatière");
    s.consignes = QStringLiteral("<b>Pas de balise</b> &amp; rien d'interprété");
    s.contraintes = QStringLiteral("Format A3");
    s.entree_principale_prog = QStringLiteral("Hda");
    s.questionnement = QStringLiteral("Comment un objet devient-il œuvre ?");
    s.que_vont_app_eleves = QStringLiteral("À détourner.\n");
    s.champs_pratique = { QStringLiteral("[x] Pratiques bidimensionnelles"), std::nullopt,
        QStringLiteral("[x] Pratiques tridimensionnelles"), std::nullopt, std::nullopt,
        QStringLiteral("[x] Pratiques de la création artistique numérique") };
    s.questions_enseignement = { { QStringLiteral("[QS-1] La représentation"),
                                     QStringLiteral("[QS-1-1] La ressemblance") },
        { QStringLiteral("[QS-2] Les fabrications"), QString() } };
    s.mots_vocabulaire = { { QStringLiteral("1) Détournement"), QStringLiteral("Changer l'usage.") },
        { QStringLiteral("2) "), QString() } };
    s.questions_eleves = { { QStringLiteral("1) Qu'as-tu vu ?"),
                               QStringLiteral("Réponse directement en dessous de la question"),
                               QStringLiteral("5"), false },
        { QStringLiteral("2) Pourquoi ?"), QStringLiteral("Au dos de la feuille"), QStringLiteral("0"),
            false } };
    Reference_Artistique image;
    image.image = png.toBase64();
    image.commentaire = QStringLiteral("Œuvre n° 1");
    image.position = 0;
    image.chemin = QStringLiteral("/home/prof/.tavo/image_tempo_0000001.png");
    Reference_Artistique sans_image;
    sans_image.fichier = QStringLiteral(" ");
    sans_image.commentaire = QStringLiteral("À choisir");
    sans_image.position = 1;
    sans_image.chemin = QStringLiteral(" ");
    s.references = { image, sans_image };
    s.evaluation = { { QStringLiteral("[E1] Choisir, organiser et mobiliser des gestes."),
                         QStringLiteral("Je choisis mes outils."), QStringLiteral("D1.4"), QStringLiteral("20") },
        { QStringLiteral("[E2] Représenter le monde."), QString(), QStringLiteral("D5"), QStringLiteral("0") } };
    s.observations = QStringLiteral("😀 fin");
    s.prolong_possibles = QStringLiteral("Exposition au CDI");
    return s;
}

// A new sequence, as the editor saves it before anything is typed.
inline Sequence sequence_nouvelle()
{
    return Sequence();
}

// The older row shapes: the pupils' questions as their text alone, the references as path,
// comment and position; the main entry in its older two-line form.
inline Sequence sequence_anciennes_formes()
{
    Sequence s;
    s.classe = QStringLiteral("6");
    s.progression = QStringLiteral("Ancienne");
    s.entree_principale_prog = QStringLiteral("Cours d'Arts\nPlastiques");
    for (const QString &q : { QStringLiteral("1) Qu'as-tu vu ?"), QStringLiteral("2) "), QString() }) {
        Question_Eleve question;
        question.question = q;
        question.question_seule = true;
        s.questions_eleves << question;
    }
    Reference_Artistique monet;
    monet.fichier = QStringLiteral("/home/prof/Images/Monet - Nymphéas.jpg");
    monet.commentaire = QStringLiteral("Les Nymphéas");
    monet.position = 0;
    monet.chemin_seul = true;
    Reference_Artistique relatif;
    relatif.fichier = QStringLiteral("images/Duchamp.png");
    relatif.commentaire = QString();
    relatif.position = 1;
    relatif.chemin_seul = true;
    s.references = { monet, relatif };
    return s;
}

// Absent values as integer 0 wherever the record takes it (level, fields of practice,
// common-core item, points), beside the text "0" where a value is given.
inline Sequence sequence_valeurs_absentes()
{
    Sequence s;
    s.classe = std::nullopt;
    s.duree = QStringLiteral("0");
    s.sequence = QStringLiteral("0");
    s.progression = QStringLiteral("Sans niveau");
    s.evaluation = { { QStringLiteral("[E1] Sans socle ni points"), QString(), std::nullopt, std::nullopt },
        { QStringLiteral("[E2] Points « 0 »"), QStringLiteral("0"), std::nullopt, QStringLiteral("0") },
        { QStringLiteral("[E3] Socle seul"), QString(), QStringLiteral("D2"), std::nullopt } };
    return s;
}

struct Sequence_De_Reference
{
    QString fichier;
    Sequence sequence;
};

// Each reference file and the sequence it holds, the full one's picture being `png`.
inline QList<Sequence_De_Reference> sequences_de_reference(const QByteArray &png)
{
    return { { QStringLiteral("complete.tvsq"), sequence_complete(png) },
        { QStringLiteral("nouvelle.tvsq"), sequence_nouvelle() },
        { QStringLiteral("anciennes_formes.tvsq"), sequence_anciennes_formes() },
        { QStringLiteral("valeurs_absentes.tvsq"), sequence_valeurs_absentes() } };
}
