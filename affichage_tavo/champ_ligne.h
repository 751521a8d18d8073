// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// The one-line field of every form. Whatever comes in, typed, pasted, dropped or set from a
// sequence file, it holds a single line (each line break becomes a blank, as
// Champs_Sequence::sur_une_ligne makes it) of at most Champs_Sequence::longueur_ligne_maximum
// characters.
class Champ_Ligne : public QLineEdit
{
    Q_OBJECT
public:
    explicit Champ_Ligne(QWidget *parent = nullptr);
    explicit Champ_Ligne(const QString &texte, QWidget *parent = nullptr);

private:
    void limiter();
};
