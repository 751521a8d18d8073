#include "affichage_tavo/outils_gui.h"

#include "config_tavo/chemin_ressources.h"

#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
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

QGroupBox *groupe_en_ligne(const QList<QWidget *> &widgets, int espacement)
{
    auto *groupe = new QGroupBox;
    auto *grille = new QGridLayout(groupe);
    grille->setSpacing(espacement);
    for (int i = 0; i < widgets.size(); ++i)
        grille->addWidget(widgets.at(i), 0, i);
    return groupe;
}

} // namespace Outils_Gui
