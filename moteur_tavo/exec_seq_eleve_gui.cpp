/*
 * Hands the parent to QWidget and adds nothing of its own.
 */
#include "moteur_tavo/exec_seq_eleve_gui.h"

MiseEnPageSequenceEleve::MiseEnPageSequenceEleve(QWidget *parent)
    : QWidget(parent)
{ }
