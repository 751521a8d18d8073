#include "affichage_tavo/outils_gui.h"

#include "config_tavo/chemin_ressources.h"

#include <QDir>
#include <QFont>
#include <QWidget>

namespace Outils_Gui {

QString chemin_image(const QString &nom_fichier, const QString &dossier)
{
    return chemin_ressources(dossier + QDir::separator() + nom_fichier);
}

QIcon icone(const QString &nom_fichier, const QString &dossier)
{
    return QIcon(chemin_image(nom_fichier, dossier));
}

void fonte(QWidget *widget, int points)
{
    QFont police(QStringLiteral("Liberation Sans"));
    police.setFixedPitch(true);
    police.setPointSize(points);
    widget->setFont(police);
}

int points_console()
{
#ifdef Q_OS_MACOS
    return 12;
#else
    return 9;
#endif
}

} // namespace Outils_Gui
