// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/reception_sequences.h"

#include "tavo_gui/tavo_gui.h"

#include <QApplication>
#include <QTimer>

namespace {

// How often a file waiting for a dialog to close looks again.
constexpr int intervalle_reprise_ms = 250;

} // namespace

Reception_Sequences::Reception_Sequences(TAVO_GUI &fenetre, QObject *parent)
    : QObject(parent)
    , m_fenetre(&fenetre)
    , m_reprise(new QTimer(this))
{
    m_reprise->setSingleShot(true);
    m_reprise->setInterval(intervalle_reprise_ms);
    connect(m_reprise, &QTimer::timeout, this, &Reception_Sequences::traiter);
}

void Reception_Sequences::ramener_au_premier_plan()
{
    if (!m_fenetre)
        return;
    if (m_fenetre->isMinimized())
        m_fenetre->setWindowState((m_fenetre->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_fenetre->show();
    m_fenetre->raise();
    m_fenetre->activateWindow();
    // A dialog open over the window stays in front of it.
    if (QWidget *modale = QApplication::activeModalWidget()) {
        modale->raise();
        modale->activateWindow();
    }
}

void Reception_Sequences::recevoir(const QString &chemin)
{
    m_attente << chemin;
    ramener_au_premier_plan();
    // From the event loop: the request's connection is answered first.
    QTimer::singleShot(0, this, &Reception_Sequences::traiter);
}

void Reception_Sequences::traiter()
{
    if (m_en_cours || m_attente.isEmpty() || !m_fenetre)
        return;
    // Never inside an open dialog's own loop: the editor is then in the middle of something.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_reprise->start();
        return;
    }
    m_en_cours = true;
    const QString chemin = m_attente.takeFirst();
    m_fenetre->ouvrir_sequence(chemin);
    m_en_cours = false;
    if (!m_attente.isEmpty())
        QTimer::singleShot(0, this, &Reception_Sequences::traiter);
}
