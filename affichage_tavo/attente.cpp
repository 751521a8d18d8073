// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage_tavo/attente.h"

#include <QCursor>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>

namespace Attente {

void attendre(const QFuture<void> &travail)
{
    if (travail.isFinished())
        return;
    QFutureWatcher<void> veilleur;
    QEventLoop boucle;
    QObject::connect(&veilleur, &QFutureWatcher<void>::finished, &boucle, &QEventLoop::quit);
    veilleur.setFuture(travail);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The watcher tells of the end through the event loop, even when the work is already done.
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::restoreOverrideCursor();
}

void Curseur_Occupe::prendre()
{
    if (m_pris)
        return;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_pris = true;
}

void Curseur_Occupe::rendre()
{
    if (!m_pris)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_pris = false;
}

} // namespace Attente
