// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/relais_instance.h"

#include "config_tavo/fichiers_tavo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

namespace {

const QByteArray entete = QByteArrayLiteral("TAVOREL 1");
const QByteArray ordre_ouvrir = QByteArrayLiteral("OUVRIR ");
const QByteArray ordre_premier_plan = QByteArrayLiteral("PREMIER-PLAN");
const QByteArray reponse_ok = QByteArrayLiteral("OK\n");

// A request's connection is dropped when it says nothing useful for this long.
constexpr int delai_requete_ms = 5000;

// Why the local socket could not be opened, in French (QLocalServer::errorString is English).
QString raison_ecoute(QAbstractSocket::SocketError erreur)
{
    switch (erreur) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("le nom de la prise locale est déjà pris");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("accès refusé à la prise locale");
    case QAbstractSocket::SocketResourceError:
        return QStringLiteral("le système manque de ressources pour la prise locale");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("le nom de la prise locale est invalide");
    default:
        break;
    }
    return QStringLiteral("la prise locale n'a pas pu être ouverte (erreur %1)").arg(int(erreur));
}

QString nom_par_empreinte(const QString &repertoire)
{
    const QByteArray empreinte = QCryptographicHash::hash(
        QDir::cleanPath(QFileInfo(repertoire).absoluteFilePath()).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("tavorel-") + QString::fromLatin1(empreinte.toHex().left(24));
}

} // namespace

Relais_Instance::Relais_Instance(const QString &repertoire, QObject *parent)
    : QObject(parent)
    , m_repertoire(repertoire)
{ }

Relais_Instance::~Relais_Instance() = default;

QString Relais_Instance::nom_serveur(const QString &repertoire)
{
#if defined(Q_OS_WIN)
    // Named pipes live in one namespace per machine: the name comes from the directory, and
    // the pipe is opened to its user alone (see ecouter).
    return nom_par_empreinte(repertoire);
#else
    // A socket file in the user's own directory. Socket paths are short (108 bytes on Linux,
    // 104 on macOS, the final zero included): a longer one goes to the temporary folder under a
    // name made from the directory.
    const QString chemin = joindre_chemin(
        QDir::cleanPath(QFileInfo(repertoire).absoluteFilePath()), QStringLiteral("tavorel_instance.socket"));
    if (QFile::encodeName(chemin).size() < 100)
        return chemin;
    return nom_par_empreinte(repertoire);
#endif
}

bool Relais_Instance::ecouter()
{
    if (m_serveur && m_serveur->isListening())
        return true;
    delete m_serveur;
    m_serveur = new QLocalServer(this);
    m_serveur->setSocketOptions(QLocalServer::UserAccessOption);
    const QString nom = nom_serveur(m_repertoire);
    // The caller holds the directory's lock: a socket found there was left by a Tavorel that
    // has ended.
    QLocalServer::removeServer(nom);
    if (!m_serveur->listen(nom)) {
        m_erreur = raison_ecoute(m_serveur->serverError());
        delete m_serveur;
        m_serveur = nullptr;
        return false;
    }
    m_erreur.clear();
    connect(m_serveur, &QLocalServer::newConnection, this, &Relais_Instance::accepter);
    return true;
}

void Relais_Instance::accepter()
{
    while (QLocalSocket *socket = m_serveur->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { lire(socket); });
        // A client that never finishes its request is not waited for.
        QTimer::singleShot(delai_requete_ms, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            lire(socket);
    }
}

void Relais_Instance::lire(QLocalSocket *socket)
{
    if (socket->property("tavorel_lu").toBool())
        return;
    QByteArray recu = socket->property("tavorel_recu").toByteArray() + socket->readAll();
    if (recu.size() > taille_maximale) {
        socket->abort();
        return;
    }
    if (recu.count('\n') < 2) {
        socket->setProperty("tavorel_recu", recu);
        return;
    }
    socket->setProperty("tavorel_lu", true);
    const QList<QByteArray> lignes = recu.split('\n');
    const QByteArray &ordre = lignes.at(1);
    bool compris = lignes.at(0) == entete;
    QString chemin;
    if (compris && ordre.startsWith(ordre_ouvrir)) {
        chemin = QString::fromUtf8(ordre.mid(ordre_ouvrir.size()));
        // Only a whole absolute path is taken: the running program does not share the
        // working directory of the start that sent it.
        compris = !chemin.isEmpty() && QDir::isAbsolutePath(chemin) && !chemin.contains(QChar(0));
    } else if (compris) {
        compris = ordre == ordre_premier_plan;
    }
    if (!compris) {
        socket->abort();
        return;
    }
    socket->write(reponse_ok);
    socket->flush();
    socket->disconnectFromServer();
    if (chemin.isEmpty())
        emit premier_plan_demande();
    else
        emit ouverture_demandee(QDir::cleanPath(chemin));
}

bool Relais_Instance::transmettre(const QString &repertoire, const QString &fichier, int delai_ms)
{
    QByteArray requete = entete + '\n';
    if (fichier.isEmpty())
        requete += ordre_premier_plan + '\n';
    else
        requete += ordre_ouvrir + fichier.toUtf8() + '\n';
    if (requete.size() > taille_maximale)
        return false;

    const QString nom = nom_serveur(repertoire);
    QElapsedTimer chrono;
    chrono.start();
    QLocalSocket socket;
    // The running Tavorel may have taken its lock a moment ago and not listen yet.
    for (;;) {
        socket.connectToServer(nom);
        if (socket.waitForConnected(qMax(1, int(delai_ms - chrono.elapsed()))))
            break;
        socket.abort();
        if (chrono.elapsed() + 100 >= delai_ms)
            return false;
        QThread::msleep(100);
    }
    socket.write(requete);
    if (!socket.waitForBytesWritten(qMax(1, int(delai_ms - chrono.elapsed()))))
        return false;
    QByteArray reponse;
    while (!reponse.contains('\n')) {
        if (socket.bytesAvailable() == 0
            && !socket.waitForReadyRead(qMax(1, int(delai_ms - chrono.elapsed()))))
            break;
        reponse += socket.readAll();
        if (chrono.elapsed() >= delai_ms)
            break;
    }
    return reponse.startsWith(reponse_ok);
}
