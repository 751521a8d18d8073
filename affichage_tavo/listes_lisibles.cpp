// SPDX-License-Identifier: GPL-3.0-or-later
// The combo boxes of the whole program, read whole: pop-up lists as wide as their entries, and
// the current entry as the closed combo box's tooltip.

#include "affichage_tavo/listes_lisibles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace {

// On a combo box: watched already; the tooltip this watcher gave it last.
constexpr const char *propriete_suivie = "listes_lisibles_suivie";
constexpr const char *propriete_bulle = "listes_lisibles_bulle";

QPointer<Listes_Lisibles> &instance()
{
    static QPointer<Listes_Lisibles> unique;
    return unique;
}

} // namespace

void Listes_Lisibles::installer()
{
    if (instance() || !qApp)
        return;
    auto *veilleur = new Listes_Lisibles(qApp);
    instance() = veilleur;
    qApp->installEventFilter(veilleur);
    // Those already polished get no polish event any more.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            veilleur->suivre(combo);
    }
}

QString Listes_Lisibles::info_bulle(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    if (index < 0)
        return QString();
    const QString texte = combo->itemText(index);
    const QString propre = combo->itemData(index, Qt::ToolTipRole).toString();
    return !texte.isEmpty() && propre.startsWith(texte) ? propre : texte;
}

int Listes_Lisibles::largeur_necessaire(const QComboBox *combo)
{
    QAbstractItemView *vue = combo->view();
    // The widest entry as the list draws it (text, icon and the delegate's margins).
    int largeur = qMax(0, vue->sizeHintForColumn(combo->modelColumn()));
    largeur += 2 * vue->frameWidth();
    if (QWidget *cadre = vue->parentWidget()) {
        if (auto *frame = qobject_cast<QFrame *>(cadre))
            largeur += 2 * frame->frameWidth();
        if (QLayout *disposition = cadre->layout()) {
            const QMargins marges = disposition->contentsMargins();
            largeur += marges.left() + marges.right();
        }
    }
    // Room for the vertical scroll bar of a long list.
    if (combo->count() > combo->maxVisibleItems() && vue->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        largeur += vue->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vue->verticalScrollBar());
    return largeur;
}

bool Listes_Lisibles::eventFilter(QObject *objet, QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::Polish:
        if (auto *combo = qobject_cast<QComboBox *>(objet))
            suivre(combo);
        break;
    case QEvent::ToolTip:
        // The entry's note may have changed without a change of choice.
        if (auto *combo = qobject_cast<QComboBox *>(objet))
            mettre_a_jour(combo);
        break;
    case QEvent::Show:
        // The pop-up of a combo box: a window whose parent is the combo box.
        if (objet->isWidgetType()) {
            auto *cadre = static_cast<QWidget *>(objet);
            if (cadre->isWindow()) {
                if (auto *combo = qobject_cast<QComboBox *>(cadre->parentWidget()))
                    elargir(cadre, combo);
            }
        }
        break;
    default:
        break;
    }
    return false;
}

void Listes_Lisibles::suivre(QComboBox *combo)
{
    if (combo->property(propriete_suivie).toBool())
        return;
    combo->setProperty(propriete_suivie, true);
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), combo, [combo] { mettre_a_jour(combo); });
    mettre_a_jour(combo);
}

void Listes_Lisibles::mettre_a_jour(QComboBox *combo)
{
    const QString actuelle = combo->toolTip();
    if (!actuelle.isEmpty() && actuelle != combo->property(propriete_bulle).toString())
        return; // the program's own tooltip
    const QString bulle = info_bulle(combo);
    combo->setProperty(propriete_bulle, bulle);
    if (bulle != actuelle)
        combo->setToolTip(bulle);
}

void Listes_Lisibles::elargir(QWidget *cadre, QComboBox *combo)
{
    const int voulue = largeur_necessaire(combo);
    QRect place = cadre->geometry();
    if (place.width() >= voulue)
        return;
    const QScreen *ecran = QGuiApplication::screenAt(combo->mapToGlobal(combo->rect().center()));
    if (!ecran)
        ecran = combo->screen();
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(place.topLeft(), QSize(voulue, 1));
    place.setWidth(qMin(voulue, zone.width()));
    if (place.right() > zone.right())
        place.moveRight(zone.right());
    if (place.left() < zone.left())
        place.moveLeft(zone.left());
    cadre->setGeometry(place);
}
