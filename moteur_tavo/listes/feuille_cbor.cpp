// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/listes/feuille_cbor.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>

namespace Feuille_Cbor {

namespace {

// Turns a sheet of cells into one CBOR value and back. Reading descends from the outer array to
// the rows, then to each cell and its text, through helpers that share one stream reader. Its
// position is the state they pass along: on success each helper leaves it just past what it
// consumed, or just inside the array it entered, where the next one starts. The first failure
// stops the reading with a French reason, and the partly filled sheet is dropped.
constexpr quint64 version = 1;

using Liste_eleves::Cellule;
using Liste_eleves::Feuille;

// A text string read whole; false when it is not one, or is cut short or not UTF-8.
bool lire_texte(QCborStreamReader &lecteur, QString *texte)
{
    if (!lecteur.isString() || !lecteur.isLengthKnown())
        return false;
    texte->clear();
    auto morceau = lecteur.readString();
    // One string can arrive in several chunks, so the loop runs until the status changes. The call
    // that reports the end also moves the reader past the string, so callers need no `next()`.
    while (morceau.status == QCborStreamReader::Ok) {
        *texte += morceau.data;
        morceau = lecteur.readString();
    }
    return morceau.status == QCborStreamReader::EndOfString;
}

// The length of the array the reader is on, entered; -1 when it is no array of a known
// length within `budget` elements.
qint64 entrer_tableau(QCborStreamReader &lecteur, qint64 budget)
{
    if (!lecteur.isArray() || !lecteur.isLengthKnown())
        return -1;
    const quint64 longueur = lecteur.length();
    // Compared as unsigned, so a huge declared length is refused before the cast to `qint64` could
    // make it negative.
    if (longueur > quint64(budget))
        return -1;
    if (!lecteur.enterContainer())
        return -1;
    return qint64(longueur);
}

bool lire_cellule(QCborStreamReader &lecteur, Cellule *c)
{
    if (lecteur.isNull()) {
        c->genre = Cellule::Genre::vide;
        return lecteur.next();
    }
    if (lecteur.isString()) {
        c->genre = Cellule::Genre::texte;
        return lire_texte(lecteur, &c->texte);
    }
    if (lecteur.isDouble()) {
        c->genre = Cellule::Genre::nombre;
        c->nombre = lecteur.toDouble();
        return lecteur.next();
    }
    // Only an array of exactly one element passes: `[]` gives 0 and two elements exceed the
    // budget, giving -1. A CBOR integer also ends here and is refused, as numbers must be doubles.
    if (entrer_tableau(lecteur, 1) != 1)
        return false;
    c->genre = Cellule::Genre::autre;
    return lire_texte(lecteur, &c->texte) && !lecteur.hasNext() && lecteur.leaveContainer();
}

bool lire_feuille(QCborStreamReader &lecteur, Feuille *f, QString *raison)
{
    if (entrer_tableau(lecteur, 4) != 4) {
        *raison = QStringLiteral("ce n'est pas un tableau de quatre éléments");
        return false;
    }
    if (!lecteur.isUnsignedInteger() || lecteur.toUnsignedInteger() != version || !lecteur.next()) {
        *raison = QStringLiteral("la version de la forme n'est pas 1");
        return false;
    }
    // The value is checked at full width before it is narrowed to `int`, and the reader advances
    // only once it has been stored.
    if (!lecteur.isUnsignedInteger() || lecteur.toUnsignedInteger() > quint64(elements_maximaux)) {
        *raison = QStringLiteral("le nombre de colonnes manque ou est hors limites");
        return false;
    }
    f->colonnes = int(lecteur.toUnsignedInteger());
    if (!lecteur.next() || !lire_texte(lecteur, &f->erreur)) {
        *raison = QStringLiteral("le message d'erreur manque");
        return false;
    }
    // Rows and cells draw on one budget. With 10 left, 3 rows leave 7, a row of 5 cells leaves 2,
    // and a following row of 3 is refused before any of its cells is read.
    qint64 budget = elements_maximaux;
    const qint64 lignes = entrer_tableau(lecteur, budget);
    if (lignes < 0) {
        *raison = QStringLiteral("les lignes manquent ou sont trop nombreuses");
        return false;
    }
    budget -= lignes;
    for (qint64 l = 0; l < lignes; ++l) {
        const qint64 cellules = entrer_tableau(lecteur, budget);
        if (cellules < 0) {
            *raison = QStringLiteral("la ligne %1 n'est pas un tableau ou dépasse les limites").arg(l + 1);
            return false;
        }
        budget -= cellules;
        QList<Cellule> ligne;
        for (qint64 i = 0; i < cellules; ++i) {
            Cellule c;
            if (!lire_cellule(lecteur, &c)) {
                *raison = QStringLiteral("la cellule %1 de la ligne %2 n'a pas une forme permise")
                              .arg(i + 1)
                              .arg(l + 1);
                return false;
            }
            ligne << c;
        }
        if (!lecteur.leaveContainer()) {
            *raison = QStringLiteral("la ligne %1 est coupée").arg(l + 1);
            return false;
        }
        f->lignes << ligne;
    }
    // Closes the array of rows, makes sure that nothing follows it in the outer array, then closes
    // that one.
    if (!lecteur.leaveContainer() || lecteur.hasNext() || !lecteur.leaveContainer()) {
        *raison = QStringLiteral("la fin du tableau manque ou des éléments le suivent");
        return false;
    }
    return true;
}

} // namespace

QByteArray ecrire(const Feuille &feuille)
{
    QByteArray octets;
    QCborStreamWriter ecrivain(&octets);
    ecrivain.startArray(4);
    ecrivain.append(version);
    // A negative count is written as 0, since the cast alone would wrap it to a huge number.
    ecrivain.append(quint64(qMax(0, feuille.colonnes)));
    ecrivain.append(feuille.erreur);
    ecrivain.startArray(quint64(feuille.lignes.size()));
    for (const QList<Cellule> &ligne : feuille.lignes) {
        ecrivain.startArray(quint64(ligne.size()));
        for (const Cellule &c : ligne) {
            switch (c.genre) {
            case Cellule::Genre::vide:
                ecrivain.appendNull();
                break;
            case Cellule::Genre::texte:
                ecrivain.append(c.texte);
                break;
            case Cellule::Genre::nombre:
                // A whole number such as 6 is still written as a double, which `lire_cellule`
                // requires.
                ecrivain.append(c.nombre);
                break;
            case Cellule::Genre::autre:
                // The one-element array is what tells this kind from plain text on reading.
                ecrivain.startArray(1);
                ecrivain.append(c.texte);
                ecrivain.endArray();
                break;
            }
        }
        ecrivain.endArray();
    }
    ecrivain.endArray();
    ecrivain.endArray();
    return octets;
}

// `raison` must not be null: it is written on every failure, and left untouched on success.
std::optional<Feuille> lire(const QByteArray &octets, QString *raison)
{
    QCborStreamReader lecteur(octets);
    Feuille f;
    if (!lire_feuille(lecteur, &f, raison))
        return std::nullopt;
    if (lecteur.lastError() != QCborError::NoError) {
        *raison = QStringLiteral("ce n'est pas du CBOR valide");
        return std::nullopt;
    }
    // The reader stops after one complete value without looking on, so trailing bytes show only as
    // an offset short of the size.
    if (lecteur.currentOffset() != octets.size()) {
        *raison = QStringLiteral("des octets suivent la feuille");
        return std::nullopt;
    }
    return f;
}

} // namespace Feuille_Cbor
