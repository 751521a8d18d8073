#pragma once

#include <QIcon>
#include <QString>

class QGroupBox;
class QWidget;

namespace Outils_Gui {

// An icon of the resource folder "ressources_tavo" (or of another resource folder), made of its
// small versions ("16x16/<name>"…, see tailles_reduites), each read only when first drawn; or of
// the file itself when there are none. A file that cannot be read gives an empty icon.
QIcon icone(const QString &nom_fichier, const QString &dossier = QStringLiteral("ressources_tavo"));

// The sizes, in pixels, at which the icons are also drawn, each in a folder "<size>x<size>"
// beside them: 13 and 16 (buttons), 24 and 32 (tabs), and their doubles for dense screens.
const QList<int> &tailles_reduites();

// The path of a picture of the resource directory, native separators.
QString chemin_image(const QString &nom_fichier, const QString &dossier = QStringLiteral("ressources_tavo"));

// The font of text fields and consoles: "Liberation Sans", fixed pitch, `points` points.
void fonte(QWidget *widget, int points = 9);

// 12 points on macOS, 9 elsewhere: the size of the editor's and the tabs' consoles.
int points_console();

// An untitled group box whose grid (spacing `espacement`) holds the widgets side by side on its
// first row, in order.
QGroupBox *groupe_en_ligne(const QList<QWidget *> &widgets, int espacement = 10);

// A main action of its page (open, save, create, start, go to another page): the group that
// holds it stays in view whatever the window's height, above or below the page's scrolling
// part (see `action_principale_dans`). Returns `widget`.
QWidget *action_principale(QWidget *widget);
// Whether `widget` is, or holds, a main action.
bool action_principale_dans(const QWidget *widget);

} // namespace Outils_Gui
