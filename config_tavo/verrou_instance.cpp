#include "verrou_instance.h"

#include "fichiers_tavo.h"

const QString Verrou_Instance::nom = QStringLiteral("tavorel_instance.verrou");

Verrou_Instance::Verrou_Instance(const QString &repertoire)
    : m_chemin(joindre_chemin(repertoire, nom))
    , m_verrou(std::make_unique<QLockFile>(m_chemin))
{
    // A lock is stale only when the process that made it is gone, never because of its age:
    // Tavorel stays open for days.
    m_verrou->setStaleLockTime(0);
}

Verrou_Instance::~Verrou_Instance() = default;

Verrou_Instance::Etat Verrou_Instance::prendre()
{
    if (m_etat == Etat::pris)
        return m_etat;
    if (m_verrou->tryLock(0))
        m_etat = Etat::pris;
    else if (m_verrou->error() == QLockFile::LockFailedError)
        m_etat = Etat::deja_pris;
    else
        m_etat = Etat::impossible;
    return m_etat;
}

qint64 Verrou_Instance::processus_detenteur() const
{
    qint64 pid = 0;
    QString hote, application;
    return m_verrou->getLockInfo(&pid, &hote, &application) ? pid : 0;
}
