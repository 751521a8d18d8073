// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tavo/dossiers_retenus.h"

#include "config_tavo/reglages.h"

#include <QDir>
#include <QFileInfo>

namespace Dossiers_Retenus {

QString nom_reglage(Genre genre)
{
    // Pdf leaves the switch for the last return, so a value outside the enum gets that name too.
    switch (genre) {
    case Genre::Sequences:
        return Reglages::dossier_retenu_sequences;
    case Genre::Images:
        return Reglages::dossier_retenu_images;
    case Genre::Listes_Eleves:
        return Reglages::dossier_retenu_listes_eleves;
    case Genre::Pdf:
        break;
    }
    return Reglages::dossier_retenu_pdf;
}

std::optional<QString> dossier(Genre genre)
{
    const QString retenu = Reglages::repertoire_par_defaut(nom_reglage(genre));
    if (retenu.isEmpty())
        return std::nullopt;
    const QFileInfo info(retenu);
    // A relative path would be resolved against the current directory and could name another
    // folder at the next run; isDir is also false for a folder deleted since.
    if (!info.isAbsolute() || !info.isDir())
        return std::nullopt;
    return QDir::toNativeSeparators(info.absoluteFilePath());
}

bool retenir_dossier(Genre genre, const QString &dossier)
{
    if (dossier.isEmpty())
        return false;
    // Made absolute before the checks, because `dossier` ignores a relative path and the current
    // directory may itself bring in a line break.
    const QString absolu = QDir::toNativeSeparators(QFileInfo(dossier).absoluteFilePath());
    if (absolu.contains(QLatin1Char('\n')) || absolu.contains(QLatin1Char('\r')))
        return false;
    // Nothing is written when the folder kept is already this one.
    if (Reglages::repertoire_par_defaut(nom_reglage(genre)) == absolu)
        return true;
    return Reglages::ecrire(nom_reglage(genre), absolu);
}

bool retenir_fichier(Genre genre, const QString &chemin)
{
    if (chemin.isEmpty())
        return false;
    // Only the path's text is cut, so the file need not exist yet: "/cours/a.tvsq" keeps "/cours".
    return retenir_dossier(genre, QFileInfo(chemin).absolutePath());
}

void oublier(Genre genre)
{
    Reglages::supprimer(nom_reglage(genre));
}

} // namespace Dossiers_Retenus
