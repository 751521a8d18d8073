#pragma once

#include <QWidget>

// The teacher's sequence editor: the first tab ("Séquence prof").
class TAVO_Sequence_Prof : public QWidget
{
    Q_OBJECT
public:
    explicit TAVO_Sequence_Prof(QWidget *parent = nullptr);
};
