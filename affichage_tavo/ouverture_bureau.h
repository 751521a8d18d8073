// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUrl>

// The one door through which Tavorel hands a file or a folder to the desktop's own programs
// (the PDF reader, the file manager).
//
// In normal runs each call goes to QDesktopServices. A test installs an
// `Ouverture_Bureau::Substitut` instead: every call is then recorded and answered by it, and
// nothing is launched.
namespace Ouverture_Bureau {

// QDesktopServices::openUrl: false when the desktop could not hand the URL to any program.
// (On Linux the desktop's opener is started apart: a missing PDF reader may only show there.)
bool ouvrir(const QUrl &url);

// Stands for the desktop while it exists (one at a time, GUI thread).
class Substitut
{
public:
    // `reussite`: what each opening answers.
    explicit Substitut(bool reussite = true);
    ~Substitut();
    Substitut(const Substitut &) = delete;
    Substitut &operator=(const Substitut &) = delete;

    // The URLs handed over, in order.
    QList<QUrl> urls;
    bool reussite;
};

} // namespace Ouverture_Bureau
