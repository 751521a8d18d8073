#pragma once

#include "affichage_tavo/push_button_icone.h"

// A push button with the gradient look whose icon sits at the right inner edge.
class PushButtonIconeDroite : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButtonIconeDroite(const QString &texte, const QIcon &icone = QIcon(),
        const QSize &taille_icone = QSize(16, 16), QWidget *parent = nullptr);
};
