#pragma once

#include "affichage_tavo/push_button_icone.h"

// A push button with the gradient look whose icon sits at the left inner edge.
class PushButtonIconeGauche : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButtonIconeGauche(const QString &texte, const QIcon &icone = QIcon(),
        const QSize &taille_icone = QSize(16, 16), QWidget *parent = nullptr);
};
