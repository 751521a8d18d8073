/*
 * Builds a push button with its icon at the left edge; the icon size is set before habiller, which
 * reads it.
 */
#include "affichage_tavo/push_button_icone_gauche.h"

PushButtonIconeGauche::PushButtonIconeGauche(
    const QString &texte, const QIcon &icone, const QSize &taille_icone, QWidget *parent)
    : QPushButton(icone, texte, parent)
{
    setIconSize(taille_icone);
    Bouton_Icone::habiller(this, Bouton_Icone::Bord::Gauche);
}
