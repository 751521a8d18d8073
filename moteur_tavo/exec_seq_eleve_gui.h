#pragma once

#include <QWidget>

// The pupils' sheet tab ("Fiche élève").
class MiseEnPageSequenceEleve : public QWidget
{
    Q_OBJECT
public:
    explicit MiseEnPageSequenceEleve(QWidget *parent = nullptr);
};
