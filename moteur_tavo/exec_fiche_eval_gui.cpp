/*
 * Passes the parent to QWidget, leaving the header's initial values in place.
 */
#include "moteur_tavo/exec_fiche_eval_gui.h"

FeuilleEvaluation::FeuilleEvaluation(QWidget *parent)
    : QWidget(parent)
{ }
