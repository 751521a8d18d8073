/*
 * Gives a push button its gradient look and shows its icon through a child label placed by a
 * layout, which leaves the button itself only its text to paint.
 */
#include "affichage_tavo/push_button_icone.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Bouton_Icone {

QLabel *habiller(QPushButton *bouton, Bord bord)
{
    bouton->setStyleSheet(style_sheet);
    const QIcon icone = bouton->icon();
    // Icon and size are copied before the button's icon is emptied, because the label's pixmap is
    // made from them afterwards.
    const QSize taille = bouton->iconSize();
    bouton->setIcon(QIcon());

    auto *etiquette = new QLabel(bouton);
    etiquette->setObjectName(QStringLiteral("etiquette_icone"));
    if (bord == Bord::Gauche) {
        etiquette->setAttribute(Qt::WA_TranslucentBackground);
        etiquette->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto *disposition = new QHBoxLayout(bouton);
    if (bord == Bord::Gauche)
        disposition->setContentsMargins(5, 0, 5, 0);
    else
        disposition->setContentsMargins(-5, 0, -5, 0);
    disposition->addWidget(etiquette, 0, bord == Bord::Gauche ? Qt::AlignLeft : Qt::AlignRight);
    if (!icone.isNull())
        etiquette->setPixmap(icone.pixmap(taille));
    return etiquette;
}

} // namespace Bouton_Icone
