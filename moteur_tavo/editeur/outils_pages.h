// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>
#include <QString>
#include <QTextEdit>

#include <initializer_list>
#include <utility>

// Small steps the editor's pages 1 and 2 share when they build and fill their widgets.
namespace Outils_Pages {

template<typename T>
T *nomme(T *widget, const char *nom)
{
    widget->setObjectName(QString::fromLatin1(nom));
    return widget;
}

inline QTextEdit *texte_hauteur_fixe(QTextEdit *texte, int hauteur)
{
    texte->setMinimumHeight(hauteur);
    texte->setMaximumHeight(hauteur);
    return texte;
}

// Checks the radio button whose value the slot holds, if any.
inline void cocher(
    const QString &valeur, std::initializer_list<std::pair<const char *, QRadioButton *>> cases)
{
    for (const auto &[texte_case, bouton] : cases) {
        if (valeur == QString::fromUtf8(texte_case)) {
            bouton->setChecked(true);
            return;
        }
    }
}

} // namespace Outils_Pages
