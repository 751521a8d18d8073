#pragma once

#include <QWidget>

// The evaluation sheet tab ("Feuille d'évaluation").
class FeuilleEvaluation : public QWidget
{
    Q_OBJECT
public:
    explicit FeuilleEvaluation(QWidget *parent = nullptr);
};
