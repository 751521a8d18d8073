// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tavo/sequences_recentes.h"

#include "config_tavo/reglages.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace Sequences_Recentes {

namespace {

// Gives a path one spelling, so that entries can be compared as plain text: a relative path is
// taken from the working directory, and "/a/b/../c.tvsq" becomes "/a/c.tvsq".
QString absolu(const QString &chemin)
{
    return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
}

// A line break inside a path would split it into two entries when the list is read back.
bool gardable(const QString &chemin)
{
    return !chemin.isEmpty() && !chemin.contains(QLatin1Char('\n')) && !chemin.contains(QLatin1Char('\r'));
}

QStringList ecrire(const QStringList &chemins)
{
    Reglages::ecrire(Reglages::sequences_recentes, chemins.join(QLatin1Char('\n')));
    return chemins;
}

} // namespace

QStringList lire()
{
    const std::optional<QStringList> lignes = Reglages::lire(Reglages::sequences_recentes);
    QStringList chemins;
    if (!lignes)
        return chemins;
    for (QString ligne : *lignes) {
        while (ligne.endsWith(QLatin1Char('\n')) || ligne.endsWith(QLatin1Char('\r')))
            ligne.chop(1);
        // The first of repeated lines stays, so a path keeps its newest rank.
        if (!gardable(ligne) || !QDir::isAbsolutePath(ligne) || chemins.contains(ligne))
            continue;
        chemins << ligne;
        // Counted after the filter, so skipped lines take none of the places.
        if (chemins.size() == nombre_maximum)
            break;
    }
    return chemins;
}

QStringList ajouter(const QString &chemin)
{
    QStringList chemins = lire();
    if (!gardable(chemin))
        return chemins;
    const QString nouveau = absolu(chemin);
    // Removed before it is prepended, a known path moves to the front: adding C to A, B, C gives
    // C, A, B.
    chemins.removeAll(nouveau);
    chemins.prepend(nouveau);
    while (chemins.size() > nombre_maximum)
        chemins.removeLast();
    return ecrire(chemins);
}

QStringList retirer(const QString &chemin)
{
    QStringList chemins = lire();
    // An unknown path leaves the settings unwritten.
    if (chemins.removeAll(absolu(chemin)) == 0)
        return chemins;
    return ecrire(chemins);
}

} // namespace Sequences_Recentes
