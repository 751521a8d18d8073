#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One Tavorel per user data directory. The running program holds a lock file there; a second
// start finds it taken and leaves the first one's files alone. A lock left by a program that
// no longer runs (a crash, a power cut) is taken over.
//
// Kept apart from start-up so that handing a file to the running program can be added here.
class Verrou_Instance
{
public:
    // The lock file's name inside the directory it guards.
    static const QString nom;

    enum class Etat {
        libre, // not tried yet
        pris, // this process holds it
        deja_pris, // another running Tavorel holds it
        impossible // the lock file cannot be made (an unwritable directory): no protection
    };

    // The lock of the directory `repertoire`; nothing is taken yet.
    explicit Verrou_Instance(const QString &repertoire);
    ~Verrou_Instance();
    Verrou_Instance(const Verrou_Instance &) = delete;
    Verrou_Instance &operator=(const Verrou_Instance &) = delete;

    // Tries once, without waiting.
    Etat prendre();
    Etat etat() const { return m_etat; }
    QString chemin() const { return m_chemin; }
    // The process that holds the lock, when another one does (0 when unknown).
    qint64 processus_detenteur() const;

private:
    QString m_chemin;
    std::unique_ptr<QLockFile> m_verrou;
    Etat m_etat = Etat::libre;
};
