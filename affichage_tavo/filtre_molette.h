#pragma once

#include <QObject>

class QWidget;

// The mouse wheel scrolls the page, it does not edit: a combo box or a spin box that does not
// have the keyboard focus lets the wheel go to the page around it. It gets the focus from a
// click or the Tab key only (Qt::StrongFocus), never from the wheel itself.
class Filtre_Molette : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Protects `widget` when it is a combo box or a spin box, and every one inside it.
    // Widgets made later need a call of their own.
    static void proteger(QWidget *widget);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
};
