#include "affichage_tavo/filtre_molette.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace {

bool a_proteger(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

// One filter serves every widget of the application.
Filtre_Molette *filtre()
{
    static QPointer<Filtre_Molette> unique;
    if (!unique)
        unique = new Filtre_Molette(qApp);
    return unique;
}

void proteger_un(QWidget *widget)
{
    widget->setFocusPolicy(Qt::StrongFocus);
    // Installing twice would not filter twice, but removing first keeps one entry.
    widget->removeEventFilter(filtre());
    widget->installEventFilter(filtre());
}

} // namespace

void Filtre_Molette::proteger(QWidget *widget)
{
    if (!widget)
        return;
    if (a_proteger(widget))
        proteger_un(widget);
    for (QWidget *enfant : widget->findChildren<QWidget *>()) {
        if (a_proteger(enfant))
            proteger_un(enfant);
    }
}

bool Filtre_Molette::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::Wheel) {
        auto *widget = qobject_cast<QWidget *>(objet);
        if (widget && !widget->hasFocus()) {
            // Not taken: Qt hands the wheel to the parents, up to the list or page that scrolls.
            evenement->ignore();
            return true;
        }
    }
    return QObject::eventFilter(objet, evenement);
}
