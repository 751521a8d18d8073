// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/images/lecture_images.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

// The pictures a sequence file names by path instead of holding them (the older references, and
// a reference whose picture was never embedded): where such a path leads on this computer, what
// is found there, and the texts that ask the teacher whether to take them and tell why a
// reference stays without its picture. A path read from a file is never taken from the working
// directory; nothing here decodes a picture. Widget-free and safe on any thread.
namespace Images_Nommees {

enum class Etat {
    Image, // a picture Tavorel takes, within the budget (its headers read, not decoded)
    SansChemin, // the reference names no file
    Absente, // nothing there (or a relative path with no sequence folder to start from)
    Dossier,
    PasUnFichier, // a device, a FIFO, a socket, a file the system makes up, an empty file
    PasUneImage,
    FormatRefuse, // a picture of a format Tavorel refuses (SVG...)
    TropGrande,
    Abimee, // found incomplete once decoded
    NonAcceptee, // the teacher did not take it
};

struct Examen
{
    QString ecrit; // the path as the sequence holds it
    QString chemin; // where it leads, absolute; empty when it leads nowhere
    Etat etat = Etat::Absente;
    QSize taille; // the picture's size, for TropGrande
    QByteArray format; // its content's format, for FormatRefuse
};

// Where the path `ecrit` of the sequence file `fichier_sequence` leads: an absolute path as it
// is (cleaned), a relative one from the sequence file's folder. Empty for a blank path, and for
// a relative one when the sequence's folder is not known.
QString resoudre(const QString &ecrit, const QString &fichier_sequence);

// What the path `ecrit` of the sequence file `fichier_sequence` leads to, from the file's kind
// and the picture's headers; pictures are examined for a working copy of `largeur_max` pixels.
Examen examiner(const QString &ecrit, const QString &fichier_sequence, int largeur_max);

// The state a reading failure gives.
Etat etat_de(Lecture_Images::Echec echec);

// Why a reference stays without its picture, in a few words that follow "Référence artistique
// n : " (no capital, no final stop): "le fichier /x/a.jpg est introuvable".
QString raison(const Examen &examen);

// One line per reference ("- Référence artistique 2 : raison"), at most `montrees` of them then
// how many more; `lignes` holds each reference's number (from 1) and its text.
QString liste(const QList<std::pair<int, QString>> &lignes, int montrees = 20);

// The question asked once before pictures named by the sequence file `fichier_sequence` are
// taken: which references, which files, and what "Non" does (`si_non`, a full sentence).
QString question(
    const QList<std::pair<int, QString>> &images, const QString &fichier_sequence, const QString &si_non);
inline const QString titre_question = QStringLiteral("Images de cet ordinateur");

} // namespace Images_Nommees
