/*
 * Writes, finds, reads and removes small settings files, each known by a first name from which the
 * second is derived. Writing and reading hand both directories and both names to Tempo_ecriture
 * and Tempo_lecture, while removal builds exact name patterns itself. Value lookups first require
 * a file in the user data directory, then read its lines and pick one.
 */
#include "reglages.h"

#include "chemin_rep_tempo.h"
#include "fichiers_tavo.h"
#include "tempo_ecriture.h"
#include "tempo_lecture.h"

namespace Reglages {

QString second_nom(const QString &premier_nom)
{
    return premier_nom.endsWith(QLatin1Char('_')) ? premier_nom.chopped(1) : premier_nom;
}

bool ecrire(const QString &premier_nom, const QString &texte)
{
    return Tempo_ecriture(Chemin_Rep_Tempo().chemin_tempo(), repertoire_de_travail(), premier_nom,
        second_nom(premier_nom), suffixe, texte)
        .reussi();
}

bool present(const QString &premier_nom)
{
    // The listing flag is not asked for, so a directory that cannot be listed counts as holding no
    // file.
    return !entrees_de_forme(Chemin_Rep_Tempo().chemin_tempo(), Tempo_ecriture::forme(premier_nom, suffixe))
                .isEmpty();
}

namespace {

// The setting's files in the user data directory (first name, either form, and the second name,
// which the preview also takes for one), in the working directory (second name + suffix, the only
// name written there).
bool supprimer_dans_rep_tavo(const QString &premier_nom)
{
    // For "data_html_tavo_" this matches "data_html_tavo_.txt", the same with six letters or
    // digits before ".txt", and "data_html_tavo.txt". Escaping keeps the dot of the suffix
    // literal.
    return supprimer_entrees_de_forme(Chemin_Rep_Tempo().chemin_tempo(),
        forme_exacte(QStringLiteral("(?:%1(?:[A-Za-z0-9]{6})?|%2)%3")
                         .arg(QRegularExpression::escape(premier_nom),
                             QRegularExpression::escape(second_nom(premier_nom)),
                             QRegularExpression::escape(suffixe))));
}

bool supprimer_dans_travail(const QString &premier_nom)
{
    return supprimer_entrees_de_forme(
        repertoire_de_travail(), forme_exacte(QRegularExpression::escape(second_nom(premier_nom) + suffixe)));
}

} // namespace

bool supprimer(const QString &premier_nom)
{
    return supprimer_dans_rep_tavo(premier_nom) || supprimer_dans_travail(premier_nom);
}

void supprimer_partout(const QString &premier_nom)
{
    // Two separate calls, since joining them with || as in supprimer would skip the second
    // directory whenever the first succeeds.
    supprimer_dans_rep_tavo(premier_nom);
    supprimer_dans_travail(premier_nom);
}

std::optional<QStringList> lire(const QString &premier_nom)
{
    const Tempo_lecture lecture(Chemin_Rep_Tempo().chemin_tempo(), repertoire_de_travail(), premier_nom,
        second_nom(premier_nom), suffixe);
    bool ok = false;
    const QStringList lignes = lecture.affichage(&ok);
    if (!ok)
        return std::nullopt;
    return lignes;
}

std::optional<QString> valeur(const QString &premier_nom, int k)
{
    // lire is also given the working directory; this test limits lookups to settings present in
    // the user data directory.
    if (!present(premier_nom))
        return std::nullopt;
    const std::optional<QStringList> lignes = lire(premier_nom);
    if (!lignes)
        return std::nullopt;
    return Tempo_lecture::valeur(*lignes, k);
}

QString repertoire_par_defaut(const QString &premier_nom)
{
    return valeur(premier_nom, 1).value_or(QString());
}

} // namespace Reglages
