// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// The running Tavorel and a second start in the same user data directory talk through a local
// socket named from that directory, so that each home has its own. The first Tavorel listens;
// the second one hands it the sequence file named on its command line (or only asks it to come
// to the front), then ends without touching the first one's files.
//
// A request is two lines of UTF-8 text: "TAVOREL 1", then "OUVRIR <absolute path>" or
// "PREMIER-PLAN". The listener answers "OK" once it has taken the request.
class Relais_Instance : public QObject
{
    Q_OBJECT

public:
    // The relay of the user data directory `repertoire`; nothing listens yet.
    explicit Relais_Instance(const QString &repertoire, QObject *parent = nullptr);
    ~Relais_Instance() override;

    // The socket's name for `repertoire`: a file inside the directory where the platform
    // allows it (so that only its owner reaches it), else a name made from the directory's path.
    static QString nom_serveur(const QString &repertoire);

    // Starts listening. Only the holder of the directory's lock calls it: a socket left behind by
    // a program that has ended is replaced. False when the socket cannot be made (erreur() says
    // why); the program then works alone, as before.
    bool ecouter();
    QString erreur() const { return m_erreur; }

    // What a second start asks of the running Tavorel of `repertoire`: to open `fichier` (an
    // absolute path), or, with an empty `fichier`, to come to the front. Tries for up to
    // `delai_ms` (the first one may still be starting). True once the running Tavorel has taken
    // the request.
    static bool transmettre(const QString &repertoire, const QString &fichier, int delai_ms = 5000);

    // The longest request accepted, in bytes: a path is far shorter.
    static constexpr int taille_maximale = 64 * 1024;

signals:
    // A second start asked to open this sequence file (an absolute path).
    void ouverture_demandee(const QString &chemin);
    // A second start without a file asked for the window.
    void premier_plan_demande();

private:
    void accepter();
    void lire(QLocalSocket *socket);

    QString m_repertoire;
    QLocalServer *m_serveur = nullptr;
    QString m_erreur;
};
