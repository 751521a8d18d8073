// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage_tavo/champ_ligne.h"

#include "config_tavo/champs_sequence.h"

#include <QValidator>

namespace {

// Runs on every change of the line edit's text (QLineEdit calls it after typing, pasting,
// dropping and setText alike) and puts the text on one line: never refuses anything.
class Validateur_Une_Ligne : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &texte, int &position) const override
    {
        if (Champs_Sequence::contient_saut_de_ligne(texte)) {
            texte = Champs_Sequence::sur_une_ligne(texte);
            position = qMin(position, int(texte.size()));
        }
        return Acceptable;
    }
};

} // namespace

Champ_Ligne::Champ_Ligne(QWidget *parent)
    : QLineEdit(parent)
{
    limiter();
}

Champ_Ligne::Champ_Ligne(const QString &texte, QWidget *parent)
    : QLineEdit(parent)
{
    limiter();
    setText(texte);
}

void Champ_Ligne::limiter()
{
    setMaxLength(Champs_Sequence::longueur_ligne_maximum);
    setValidator(new Validateur_Une_Ligne(this));
}
