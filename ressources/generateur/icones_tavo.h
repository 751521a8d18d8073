#pragma once

// Which pictogram each icon file of the resource directory shows.

#include <QColor>
#include <QString>
#include <QVector>

class QPainter;

struct Icone_Tavo
{
    QString nom; // file name inside "ressources_tavo"
    void (*dessin)(QPainter &);
};

// The tab icons exist twice: alone in "ressources_tavo" (tabs without labels) and on a round
// badge, under the same file name, in "logo_png_tavo" (tabs with labels).
struct Pastille_Tavo
{
    QString nom;
    QColor fond;
    QColor bord;
};

// Every icon of "ressources_tavo", the logo included.
const QVector<Icone_Tavo> &icones_tavo();

// The six tab icons of "logo_png_tavo", in the order of the tabs.
const QVector<Pastille_Tavo> &pastilles_tavo();

// The drawing of the icon file `nom`, or nullptr when no icon has that name.
void (*dessin_icone(const QString &nom))(QPainter &);
