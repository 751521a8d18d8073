// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage_tavo/accessibilite.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace Accessibilite {

QLabel *etiquette(const QString &texte, QWidget *champ)
{
    auto *label = new QLabel(texte);
    lier(label, champ);
    return label;
}

void lier(QLabel *etiquette, QWidget *champ)
{
    etiquette->setBuddy(champ);
    // Qt finds a buddy's label among the field's siblings only: a field laid out elsewhere (in
    // a row of a list, a group of its own) gets the label's text as its own name.
    if (champ->accessibleName().isEmpty()) {
        QString nom = etiquette->text();
        nom.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        nom.replace(QLatin1Char('\n'), QLatin1Char(' '));
        nom = nom.trimmed();
        if (nom.endsWith(QLatin1Char(':')))
            nom.chop(1);
        champ->setAccessibleName(nom.simplified());
    }
}

void nommer(QWidget *widget, const QString &nom, const QString &description)
{
    widget->setAccessibleName(nom);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

void decrire_bouton(QAbstractButton *bouton, const QString &nom, const QString &description)
{
    bouton->setToolTip(description);
    nommer(bouton, nom, description);
}

QString nom_accessible(QWidget *widget)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->text(QAccessible::Name).trimmed() : QString();
}

namespace {

bool arret(const QWidget *widget, const QWidget *racine)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(racine)
        && !widget->focusProxy();
}

} // namespace

QList<QWidget *> arrets_tabulation(QWidget *racine)
{
    QList<QWidget *> arrets;
    if (arret(racine, racine))
        arrets << racine;
    for (QWidget *enfant : racine->findChildren<QWidget *>()) {
        if (!arret(enfant, racine))
            continue;
        // The line inside a spin box or an editable combo box is part of it.
        bool interieur = false;
        for (QWidget *parent = enfant->parentWidget(); parent && parent != racine;
             parent = parent->parentWidget())
            if (parent->focusProxy() == enfant || parent->inherits("QAbstractSpinBox")
                || parent->inherits("QComboBox"))
                interieur = true;
        if (!interieur)
            arrets << enfant;
    }
    return arrets;
}

QWidget *premier_arret(QWidget *racine)
{
    const QList<QWidget *> arrets = arrets_tabulation(racine);
    if (arrets.isEmpty())
        return nullptr;
    // The window's Tab order, from the first widget of `racine` onwards.
    QWidget *w = racine;
    for (int pas = 0; pas < 100000; ++pas) {
        if (arrets.contains(w))
            return w;
        w = w->nextInFocusChain();
        if (w == racine)
            break;
    }
    return arrets.first();
}

} // namespace Accessibilite
