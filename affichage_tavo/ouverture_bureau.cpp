// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage_tavo/ouverture_bureau.h"

#include <QDesktopServices>
#include <QtGlobal>

namespace Ouverture_Bureau {

namespace {
Substitut *g_substitut = nullptr;
} // namespace

bool ouvrir(const QUrl &url)
{
    if (g_substitut) {
        g_substitut->urls.append(url);
        return g_substitut->reussite;
    }
    return QDesktopServices::openUrl(url);
}

Substitut::Substitut(bool reussite_voulue)
    : reussite(reussite_voulue)
{
    // A second one would take the first one's calls, and end them when it goes.
    if (g_substitut != nullptr)
        qFatal("Ouverture_Bureau::Substitut: one at a time");
    g_substitut = this;
}

Substitut::~Substitut()
{
    if (g_substitut == this)
        g_substitut = nullptr;
}

} // namespace Ouverture_Bureau
