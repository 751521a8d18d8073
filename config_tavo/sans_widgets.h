// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Forced into every source of the widget-free libraries (tavorel_base and the small libraries
// under it: `-include`, see the top CMakeLists.txt). Those libraries do not link Qt Widgets, so
// `#include <QWidget>` is not found there; but Qt's base include folder still finds the
// qualified form `#include <QtWidgets/QWidget>`. Every header of Qt Widgets, Qt Print Support
// and Qt Network first includes its module's global header, whose include guard is named below:
// poisoned, that guard stops the build at the first such include, whichever way it is written
// ("attempt to use poisoned"). Qt Core, Gui and Concurrent, and moc's output, never name them.
// Code that needs a widget, a printer or a socket belongs to tavorel_coeur.
#pragma GCC poison QTWIDGETSGLOBAL_H QTPRINTSUPPORTGLOBAL_H QTNETWORKGLOBAL_H
