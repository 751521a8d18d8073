/*
 * Builds a push button with its icon at the right edge; the icon size is set before habiller,
 * which reads it.
 */
#include "affichage_tavo/push_button_icone_droite.h"

PushButtonIconeDroite::PushButtonIconeDroite(
    const QString &texte, const QIcon &icone, const QSize &taille_icone, QWidget *parent)
    : QPushButton(icone, texte, parent)
{
    setIconSize(taille_icone);
    Bouton_Icone::habiller(this, Bouton_Icone::Bord::Droite);
}
