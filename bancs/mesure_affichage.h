// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the two start-up programs of banc_demarrage share: once the application exists
// (`guetter_l_affichage`, registered by each with Q_COREAPP_STARTUP_FUNCTION), a watcher waits for the first
// paint of the main window; when the event loop turns after it (the window drawn and handed to the display),
// it prints "affichee" and the monotonic clock in seconds, then ends the program. Nothing else of the program
// is changed.

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace Mesure_Affichage {

inline double horloge_monotone()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

class Guetteur : public QObject
{
public:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (!m_vu && evenement->type() == QEvent::Paint && qobject_cast<QMainWindow *>(objet)) {
            m_vu = true;
            QTimer::singleShot(0, [] {
                std::printf("affichee %.6f\n", horloge_monotone());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_vu = false;
};

} // namespace Mesure_Affichage

// Installs the watcher; outside any namespace, as Q_COREAPP_STARTUP_FUNCTION wants it.
inline void guetter_l_affichage()
{
    QCoreApplication::instance()->installEventFilter(new Mesure_Affichage::Guetteur);
}
