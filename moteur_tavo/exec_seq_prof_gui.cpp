#include "moteur_tavo/exec_seq_prof_gui.h"

TAVO_Sequence_Prof::TAVO_Sequence_Prof(QWidget *parent)
    : QWidget(parent)
{ }
