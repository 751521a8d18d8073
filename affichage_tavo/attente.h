// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFuture>

// Waiting for work that runs on worker threads (decoding pictures) without freezing the window.
namespace Attente {

// Returns once `travail` has finished. Meanwhile the GUI thread goes on painting and handling
// everything but the user's clicks and keys, which wait until the work is done, under a wait
// cursor: the window never freezes, and nothing the teacher does can change what the work is
// made for before it ends.
void attendre(const QFuture<void> &travail);

// The busy cursor (an arrow with an hourglass: the window still answers) of work that goes on in
// the background, shown while it is held, given back at the latest when its owner goes.
class Curseur_Occupe
{
public:
    Curseur_Occupe() = default;
    ~Curseur_Occupe() { rendre(); }
    Curseur_Occupe(const Curseur_Occupe &) = delete;
    Curseur_Occupe &operator=(const Curseur_Occupe &) = delete;

    void prendre();
    void rendre();

private:
    bool m_pris = false;
};

} // namespace Attente
