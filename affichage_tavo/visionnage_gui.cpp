#include "affichage_tavo/visionnage_gui.h"

Visionnage::Visionnage(QWidget *parent)
    : QWidget(parent)
{ }
