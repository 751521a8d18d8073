// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QWidget;

// Every combo box of the program reads whole, wherever and whenever it is made:
// - its pop-up list opens wide enough for its longest entry (never wider than the screen's free
//   area, and moved back within it), however narrow the closed combo box;
// - the closed combo box shows its whole current entry as its tooltip (with the note the entry
//   carries, if any), following the choice. A tooltip the program gives a combo box itself is
//   left alone.
// One object watches the whole application (`installer`, once); it looks only at the combo
// boxes' polish, change of choice, tooltip and pop-up show.
class Listes_Lisibles : public QObject
{
    Q_OBJECT
public:
    // Watches every combo box of the application from now on (made before or after); a second
    // call does nothing.
    static void installer();

    // The tooltip of `combo` for its current entry: the entry's own tooltip when it opens with
    // the entry's text (the text with a note), else the text; empty without a current entry.
    static QString info_bulle(const QComboBox *combo);
    // The width the pop-up list of `combo` needs to show its longest entry whole.
    static int largeur_necessaire(const QComboBox *combo);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    using QObject::QObject;
    void suivre(QComboBox *combo);
    static void mettre_a_jour(QComboBox *combo);
    static void elargir(QWidget *cadre, QComboBox *combo);
};
