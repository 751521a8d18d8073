// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QTimer;
class TAVO_GUI;

// The main window's side of the hand-over from a second start (Relais_Instance): the window
// comes to the front, and each sequence file handed over is opened in the editor as a file
// named on the command line is, its unsaved-changes question first. While a dialog of Tavorel
// is open (a question, a file dialog, a rendering's progress), the files wait their turn.
class Reception_Sequences : public QObject
{
    Q_OBJECT

public:
    explicit Reception_Sequences(TAVO_GUI &fenetre, QObject *parent = nullptr);

    // Brings the window to the front: shown again if it was minimised, raised, activated.
    void ramener_au_premier_plan();
    // Queues `chemin` to be opened and brings the window to the front.
    void recevoir(const QString &chemin);

    // The files received and not opened yet, oldest first.
    QStringList en_attente() const { return m_attente; }

private:
    void traiter();

    QPointer<TAVO_GUI> m_fenetre;
    QStringList m_attente;
    QTimer *m_reprise = nullptr;
    bool m_en_cours = false;
};
