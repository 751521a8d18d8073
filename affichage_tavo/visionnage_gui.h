#pragma once

#include <QWidget>

// The preview tab ("Visualisation").
class Visionnage : public QWidget
{
    Q_OBJECT
public:
    explicit Visionnage(QWidget *parent = nullptr);
};
