// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QSpinBox;

// How many dated copies of sequence files the history keeps.
class Configuration_Nbre_Fich_Tvsq_Historique : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Nbre_Fich_Tvsq_Historique(QWidget *parent = nullptr);

public slots:
    void changement_nbre_fich_en_memoire();

private:
    QSpinBox *spin_nbre_fich_tvsq = nullptr;
};
