// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// What makes a form usable from the keyboard and by a screen reader: every field named (its
// label tied to it as buddy, which also gives the label's "&" letter as Alt+letter, or an
// accessible name of its own), every button that shows only an icon or a sign described, and
// the first place the Tab key reaches in a part of a window.
namespace Accessibilite {

// A label for `champ`: its buddy is `champ`, so that a screen reader reads the label as the
// field's name and a "&" in `texte` moves the focus to the field with Alt+letter.
QLabel *etiquette(const QString &texte, QWidget *champ);
// Ties an existing label to `champ` in the same way.
void lier(QLabel *etiquette, QWidget *champ);

// The name a screen reader gives `widget` when it has no label of its own, and a description.
void nommer(QWidget *widget, const QString &nom, const QString &description = QString());
// A button that shows an icon or a sign only: its tooltip, accessible name and description.
void decrire_bouton(QAbstractButton *bouton, const QString &nom, const QString &description);

// The name Qt's accessibility hands to assistive technologies for `widget` (its accessible name,
// the text of a button or box, or the text of the label whose buddy it is), or empty.
QString nom_accessible(QWidget *widget);

// The widgets under `racine` (itself included) that the Tab key reaches: focus policy with
// Tab, enabled, shown on screen as `racine` is. Compound widgets once (a spin box, not its line).
QList<QWidget *> arrets_tabulation(QWidget *racine);
// The first of them in the window's Tab order, or nullptr.
QWidget *premier_arret(QWidget *racine);

} // namespace Accessibilite
