// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tavo/noms_proposes.h"

#include "config_tavo/fichiers_tavo.h"

#include <QStringList>

#include <algorithm>

namespace Noms_Proposes {

namespace {

const QString tvsq = QStringLiteral(".tvsq");
const QString pdf = QStringLiteral(".pdf");

bool vide(const QString &partie)
{
    return partie_de_nom(partie).isEmpty();
}

// `parties` then `quoi` ("fiche élève"), which begins the name with a capital when alone.
QString nom(QStringList parties, const QString &quoi, const QString &suffixe)
{
    if (std::all_of(parties.cbegin(), parties.cend(), vide))
        return nom_de_fichier_sur(quoi.left(1).toUpper() + quoi.mid(1), suffixe);
    parties << quoi;
    return nom_de_fichier_compose(parties, suffixe, quoi);
}

} // namespace

QString numero(const QString &sequence)
{
    const QString n = sequence.simplified();
    if (!n.isEmpty() && n.front().isDigit())
        return QStringLiteral("SEQ") + n;
    return n;
}

QString sequence(const QString &numero_sequence, const QString &titre)
{
    return nom_de_fichier_compose(
        { numero(numero_sequence), titre }, tvsq, QStringLiteral("Séquence sans titre"));
}

QString fiche_professeur(const QString &numero_sequence, const QString &titre)
{
    return nom({ numero(numero_sequence), titre }, QStringLiteral("fiche professeur"), pdf);
}

QString fiche_eleve(const QString &numero_sequence, const QString &titre)
{
    return nom({ numero(numero_sequence), titre }, QStringLiteral("fiche élève"), pdf);
}

QString evaluation(
    const QString &classe, const QString &numero_sequence, const QString &titre, const QString &marque)
{
    // The class and the title say which sheet it is; the number stands for a missing title.
    const QString sujet = vide(titre) ? numero(numero_sequence) : titre;
    return nom({ classe, sujet }, QStringLiteral("évaluation"), marque + pdf);
}

} // namespace Noms_Proposes
