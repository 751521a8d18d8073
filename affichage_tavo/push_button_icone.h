#pragma once

#include <QIcon>
#include <QPushButton>
#include <QSize>

#include "affichage_tavo/style_tavorel.h"

class QLabel;

// What the two icon push buttons share: the white-to-blue gradient look, and an icon drawn by a
// label at one inner edge while QPushButton itself draws only the text, centred. The border
// takes the focus colour while the button has the focus.
namespace Bouton_Icone {

enum class Bord { Gauche, Droite };

inline const QString style_sheet
    = QStringLiteral("QPushButton {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                     "stop: 0 #fdfbf7, stop: 1 #6190F2);border-style: solid;border-width: 2px;"
                     "border-radius: 8px;border-color: #9BB7F0;padding: 3px}"
                     "QPushButton:pressed {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                     "stop: 0 #6190F2, stop: 1 #fdfbf7);border-style: solid;border-width: 2px;"
                     "border-radius: 8px;border-color: #9BB7F0;padding: 3px}")
    + Style_Tavorel::regle_focus(QStringLiteral("QPushButton"));

// Styles `bouton`, moves its icon onto a label at the given edge and gives QPushButton an
// empty icon. The label is returned (its pixmap is null when the icon could not be loaded).
QLabel *habiller(QPushButton *bouton, Bord bord);

} // namespace Bouton_Icone
