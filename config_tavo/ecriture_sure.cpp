// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tavo/ecriture_sure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <string>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Ecriture_Sure {

namespace {

// The system's side, one function per step, each giving back the system's error number (0 when
// it went well). A file is an intptr_t: a descriptor on Unix, a HANDLE on Windows.
using Poignee = std::intptr_t;
constexpr Poignee aucune_poignee = -1;

#if defined(Q_OS_WIN)

std::wstring natif(const QString &chemin)
{
    return QDir::toNativeSeparators(chemin).toStdWString();
}

Poignee creer_exclusif(const QString &chemin, int *code)
{
    const HANDLE h = CreateFileW(
        natif(chemin).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *code = int(GetLastError());
        return aucune_poignee;
    }
    return Poignee(h);
}

Poignee ouvrir_pour_synchroniser(const QString &chemin, int *code)
{
    // FlushFileBuffers needs a handle open for writing; nothing is written through it.
    const HANDLE h = CreateFileW(natif(chemin).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *code = int(GetLastError());
        return aucune_poignee;
    }
    return Poignee(h);
}

bool existe_deja(int code)
{
    return DWORD(code) == ERROR_FILE_EXISTS || DWORD(code) == ERROR_ALREADY_EXISTS;
}

int ecrire_tout(Poignee p, const char *octets, qint64 taille)
{
    while (taille > 0) {
        const DWORD morceau = DWORD(std::min<qint64>(taille, 1 << 30));
        DWORD ecrits = 0;
        if (!WriteFile(HANDLE(p), octets, morceau, &ecrits, nullptr))
            return int(GetLastError());
        if (ecrits == 0)
            return ERROR_WRITE_FAULT;
        octets += ecrits;
        taille -= ecrits;
    }
    return 0;
}

int synchroniser(Poignee p)
{
    return FlushFileBuffers(HANDLE(p)) ? 0 : int(GetLastError());
}

int fermer(Poignee p)
{
    return CloseHandle(HANDLE(p)) ? 0 : int(GetLastError());
}

int remplacer(const QString &source, const QString &cible)
{
    return MoveFileExW(natif(source).c_str(), natif(cible).c_str(),
               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        ? 0
        : int(GetLastError());
}

void supprimer(const QString &chemin)
{
    DeleteFileW(natif(chemin).c_str());
}

void synchroniser_dossier(const QString &)
{
    // MOVEFILE_WRITE_THROUGH has already waited for the rename to reach the disk.
}

void donner_mode(Poignee, const QFileDevice::Permissions &)
{
    // A new file takes the folder's access rules; the read-only attribute is set by name below.
}

Cause cause_de(int code)
{
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
    case ERROR_DISK_QUOTA_EXCEEDED:
        return Cause::place;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
        return Cause::refus;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return Cause::occupe;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
        return Cause::absent;
    case ERROR_DIRECTORY:
        return Cause::dossier;
    default:
        return Cause::autre;
    }
}

int code_acces_refuse()
{
    return ERROR_ACCESS_DENIED;
}

int code_dossier()
{
    return ERROR_DIRECTORY;
}

#else

Poignee creer_exclusif(const QString &chemin, int *code)
{
    // O_EXCL: never an existing file, nor the file a link there would lead to.
    int fd;
    do
        fd = ::open(QFile::encodeName(chemin).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        *code = errno;
    return fd;
}

Poignee ouvrir_pour_synchroniser(const QString &chemin, int *code)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        *code = errno;
    return fd;
}

bool existe_deja(int code)
{
    return code == EEXIST;
}

int ecrire_tout(Poignee p, const char *octets, qint64 taille)
{
    while (taille > 0) {
        const ssize_t n = ::write(int(p), octets, size_t(std::min<qint64>(taille, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A short count is followed by another write, which then says why (ENOSPC, EFBIG...).
        if (n == 0)
            return EIO;
        octets += n;
        taille -= n;
    }
    return 0;
}

int synchroniser(Poignee p)
{
    // Unlike QSaveFile, the result is looked at: a network or USB file system may report only now
    // that the data could not be stored.
    int r;
#if defined(Q_OS_MACOS)
    // fsync on macOS leaves the data in the drive's cache; F_FULLFSYNC writes it out, where the
    // file system can (else fsync is the best there is).
    do
        r = ::fcntl(int(p), F_FULLFSYNC);
    while (r != 0 && errno == EINTR);
    if (r == 0)
        return 0;
#endif
    do
        r = ::fsync(int(p));
    while (r != 0 && errno == EINTR);
    if (r == 0)
        return 0;
    // A file system that cannot sync at all says so; that is no failure of this write.
    if (errno == EINVAL || errno == ENOTSUP || errno == ENOSYS)
        return 0;
    return errno;
}

int fermer(Poignee p)
{
    // After EINTR the descriptor is closed all the same (Linux, macOS): not a failure.
    if (::close(int(p)) != 0 && errno != EINTR)
        return errno;
    return 0;
}

int remplacer(const QString &source, const QString &cible)
{
    // rename() replaces the directory entry itself: a link standing at the target is replaced,
    // not followed.
    return ::rename(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) == 0 ? 0
                                                                                                      : errno;
}

void supprimer(const QString &chemin)
{
    ::unlink(QFile::encodeName(chemin).constData());
}

void synchroniser_dossier(const QString &dossier)
{
    // So that the rename itself survives a power cut; not every file system can, and the data
    // are already safe: no failure from here.
    const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void donner_mode(Poignee p, const QFileDevice::Permissions &permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = { { QFileDevice::ReadOwner, S_IRUSR },
        { QFileDevice::WriteOwner, S_IWUSR }, { QFileDevice::ExeOwner, S_IXUSR },
        { QFileDevice::ReadGroup, S_IRGRP }, { QFileDevice::WriteGroup, S_IWGRP },
        { QFileDevice::ExeGroup, S_IXGRP }, { QFileDevice::ReadOther, S_IROTH },
        { QFileDevice::WriteOther, S_IWOTH }, { QFileDevice::ExeOther, S_IXOTH } };
    for (const auto &bit : bits) {
        if (permissions & bit.first)
            mode |= bit.second;
    }
    // A medium without Unix permissions (FAT) refuses: the file keeps what it has.
    ::fchmod(int(p), mode);
}

Cause cause_de(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Cause::place;
    case EACCES:
    case EPERM:
    case EROFS:
        return Cause::refus;
    case ETXTBSY:
    case EBUSY:
        return Cause::occupe;
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
        return Cause::absent;
    case EISDIR:
        return Cause::dossier;
    default:
        return Cause::autre;
    }
}

int code_acces_refuse()
{
    return EACCES;
}

int code_dossier()
{
    return EISDIR;
}

#endif

Resultat echec(int code)
{
    Resultat r;
    r.code = code;
    r.cause = cause_de(code);
    return r;
}

Resultat echec(Cause cause)
{
    Resultat r;
    r.cause = cause;
    return r;
}

// --- Failures on purpose (tests) ---

QMutex verrou_panne;
std::optional<Panne> panne_active;

std::optional<Panne> panne(Panne::Etape etape)
{
    const QMutexLocker garde(&verrou_panne);
    if (panne_active && panne_active->etape == etape)
        return panne_active;
    return std::nullopt;
}

// --- Names ---

const QString debut_en_cours = QStringLiteral(".tavorel-en-cours-");

QString nom_en_cours(const QString &suffixe)
{
    static const char lettres[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString nom = debut_en_cours;
    for (int i = 0; i < 8; ++i)
        nom += QLatin1Char(lettres[QRandomGenerator::global()->bounded(int(sizeof(lettres) - 1))]);
    return nom + QLatin1Char('.') + (suffixe.isEmpty() ? QStringLiteral("tmp") : suffixe);
}

// A new empty file in `dossier`, under a name of its own: its path and its handle.
Poignee creer_en_cours(const QString &dossier, const QString &suffixe, QString *chemin, int *code)
{
    for (int essai = 0; essai < 64; ++essai) {
        *chemin = QDir(dossier).absoluteFilePath(nom_en_cours(suffixe));
        *code = 0;
        const Poignee p = creer_exclusif(*chemin, code);
        if (p != aucune_poignee || !existe_deja(*code))
            return p;
    }
    return aucune_poignee;
}

// What stands at the target, and what the new file keeps of it.
struct Etat_Cible
{
    Resultat refus; // a target that must not be replaced
    std::optional<QFileDevice::Permissions> permissions;
};

Etat_Cible examiner(const QString &vise, Cible cible)
{
    Etat_Cible etat;
    const QFileInfo info(vise);
    if (info.isSymLink()) {
        // Only the program's own files get here with a link (a chosen file's links are followed
        // by fichier_vise): the link itself is replaced.
        return etat;
    }
    if (info.isDir()) {
        etat.refus = echec(code_dossier());
        return etat;
    }
    if (!info.exists())
        return etat;
    // As QSaveFile does: a chosen file that its owner made read-only stays as it is.
    if (cible == Cible::choisie && !info.isWritable()) {
        etat.refus = echec(code_acces_refuse());
        return etat;
    }
    if (info.isFile())
        etat.permissions = info.permissions();
    return etat;
}

// What a write gives before the file is closed: the device the producer fills. It keeps up to
// 64 KiB before writing, so that the many small pieces of a CBOR stream do not each cost a
// system call, and remembers the first error; every write after it is refused.
class Sortie : public QIODevice
{
public:
    explicit Sortie(Poignee p)
        : m_poignee(p)
        , m_panne(panne(Panne::Etape::ecriture))
    {
        m_tampon.reserve(capacite);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    int erreur() const { return m_erreur; }

    // Writes what is kept. False on failure.
    bool vider()
    {
        if (m_erreur)
            return false;
        if (m_tampon.isEmpty())
            return true;
        const bool ok = transmettre(m_tampon.constData(), m_tampon.size());
        m_tampon.clear();
        return ok;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *octets, qint64 taille) override
    {
        if (m_erreur)
            return -1;
        if (m_tampon.size() + taille <= capacite) {
            m_tampon.append(octets, int(taille));
            return taille;
        }
        if (!vider())
            return -1;
        if (taille <= capacite) {
            m_tampon.append(octets, int(taille));
            return taille;
        }
        return transmettre(octets, taille) ? taille : -1;
    }

private:
    static constexpr int capacite = 64 * 1024;

    bool transmettre(const char *octets, qint64 taille)
    {
        qint64 permis = taille;
        if (m_panne)
            permis = std::clamp<qint64>(m_panne->apres_octets - m_envoyes, 0, taille);
        int code = ecrire_tout(m_poignee, octets, permis);
        m_envoyes += permis;
        if (!code && permis < taille)
            code = m_panne->code;
        if (code) {
            m_erreur = code;
            setErrorString(QStringLiteral("erreur %1").arg(code));
            return false;
        }
        return true;
    }

    Poignee m_poignee;
    std::optional<Panne> m_panne;
    QByteArray m_tampon;
    qint64 m_envoyes = 0;
    int m_erreur = 0;
};

// Flushes the file to the disk and closes it. The error number, or 0.
int synchroniser_et_fermer(Poignee p)
{
    int code = synchroniser(p);
    if (const std::optional<Panne> p_sync = panne(Panne::Etape::synchronisation); !code && p_sync)
        code = p_sync->code;
    const int fermeture = fermer(p);
    return code ? code : fermeture;
}

// The new file's permissions and time, set by name once it is closed (the time first: a file
// made read-only could not take it afterwards).
bool appliquer(const QString &chemin, const Proprietes &proprietes)
{
    if (proprietes.modification.isValid()) {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::Append)
            || !fichier.setFileTime(proprietes.modification, QFileDevice::FileModificationTime))
            return false;
        fichier.close();
    }
    return !proprietes.permissions || QFile::setPermissions(chemin, *proprietes.permissions);
}

// Puts the closed file `en_cours` at `vise`. The error number, or 0.
int mettre_a_la_place(const QString &en_cours, const QString &vise)
{
    if (const std::optional<Panne> p = panne(Panne::Etape::remplacement))
        return p->code;
    const int code = remplacer(en_cours, vise);
    if (!code)
        synchroniser_dossier(QFileInfo(vise).absolutePath());
    return code;
}

} // namespace

QString Resultat::raison() const
{
    switch (cause) {
    case Cause::aucune:
        return QString();
    case Cause::place:
        return QStringLiteral("il n'y a plus assez de place (disque ou clé USB plein, quota atteint, ou "
                              "fichier trop gros pour ce support)");
    case Cause::refus:
        return QStringLiteral(
            "l'écriture n'est pas permise à cet endroit (droits insuffisants, ou support en lecture seule)");
    case Cause::occupe:
        return QStringLiteral("le fichier est utilisé par un autre programme");
    case Cause::absent:
        return QStringLiteral("le dossier n'existe pas (ou plus)");
    case Cause::dossier:
        return QStringLiteral("un dossier porte ce nom");
    case Cause::contenu:
        return QStringLiteral("les données à écrire n'ont pas pu être préparées");
    case Cause::autre:
        break;
    }
    return code ? QStringLiteral("erreur d'écriture (code système %1)").arg(code)
                : QStringLiteral("erreur d'écriture");
}

QString ancien_fichier(const QString &chemin, bool existait)
{
    return existait ? QStringLiteral("Le fichier « %1 » déjà présent est intact : il n'a pas été modifié.")
                          .arg(QFileInfo(chemin).fileName())
                    : QStringLiteral("Aucun fichier n'a été créé à cet emplacement.");
}

QString fichier_vise(const QString &chemin, Cible cible)
{
    if (cible != Cible::choisie)
        return chemin;
    // As QSaveFile follows them; a loop leaves the path as it was (the write then fails there).
    QFileInfo info(chemin);
    int profondeur = 128;
    while (--profondeur > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return profondeur > 0 ? info.filePath() : chemin;
}

bool est_fichier_en_cours(const QString &nom)
{
    static const QRegularExpression forme(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.tavorel-en-cours-[a-z0-9]{8}\\.[^.]+")));
    return forme.match(nom).hasMatch();
}

Resultat ecrire(const QString &chemin, const Producteur &produire, Cible cible, const Proprietes &proprietes)
{
    if (chemin.isEmpty())
        return echec(Cause::absent);
    const QString vise = QFileInfo(fichier_vise(chemin, cible)).absoluteFilePath();
    const Etat_Cible etat = examiner(vise, cible);
    if (!etat.refus.reussi())
        return etat.refus;

    QString en_cours;
    int code = 0;
    const Poignee p = creer_en_cours(QFileInfo(vise).absolutePath(), QString(), &en_cours, &code);
    if (p == aucune_poignee)
        return echec(code);
    if (etat.permissions && !proprietes.permissions)
        donner_mode(p, *etat.permissions);

    bool produit = false;
    {
        Sortie sortie(p);
        produit = produire(&sortie);
        sortie.vider();
        code = sortie.erreur();
    }
    if (!code && !produit) {
        fermer(p);
        supprimer(en_cours);
        return echec(Cause::contenu);
    }
    if (!code)
        code = synchroniser_et_fermer(p);
    else
        fermer(p);
    if (!code && !appliquer(en_cours, proprietes))
        code = -1;
    if (!code)
        code = mettre_a_la_place(en_cours, vise);
    if (code) {
        supprimer(en_cours);
        return code > 0 ? echec(code) : echec(Cause::autre);
    }
    return Resultat();
}

Resultat ecrire(const QString &chemin, const QByteArray &octets, Cible cible)
{
    return ecrire(
        chemin, [&octets](QIODevice *sortie) { return sortie->write(octets) == octets.size(); }, cible);
}

Resultat essayer(const QString &repertoire, qint64 octets)
{
    QString en_cours;
    int code = 0;
    const Poignee p = creer_en_cours(repertoire, QString(), &en_cours, &code);
    if (p == aucune_poignee)
        return echec(code);
    {
        Sortie sortie(p);
        const QByteArray zeros(1 << 20, '\0');
        for (qint64 reste = octets; reste > 0 && !sortie.erreur(); reste -= zeros.size())
            sortie.write(zeros.constData(), std::min<qint64>(reste, zeros.size()));
        sortie.vider();
        code = sortie.erreur();
    }
    if (!code)
        code = synchroniser_et_fermer(p);
    else
        fermer(p);
    supprimer(en_cours);
    return code ? echec(code) : Resultat();
}

Fichier_En_Cours::Fichier_En_Cours(const QString &cible, Cible genre)
    : m_vise(QFileInfo(fichier_vise(cible, genre)).absoluteFilePath())
    , m_genre(genre)
{
    const Etat_Cible etat = examiner(m_vise, genre);
    if (!etat.refus.reussi()) {
        m_creation = etat.refus;
        return;
    }
    int code = 0;
    const Poignee p
        = creer_en_cours(QFileInfo(m_vise).absolutePath(), QFileInfo(m_vise).suffix(), &m_chemin, &code);
    if (p == aucune_poignee) {
        m_chemin.clear();
        m_creation = echec(code);
        return;
    }
    fermer(p);
}

Fichier_En_Cours::~Fichier_En_Cours()
{
    abandonner();
}

void Fichier_En_Cours::abandonner()
{
    if (!m_chemin.isEmpty())
        supprimer(m_chemin);
    m_chemin.clear();
}

Resultat Fichier_En_Cours::mettre_en_place()
{
    if (m_chemin.isEmpty())
        return m_creation.reussi() ? echec(Cause::absent) : m_creation;
    // The target may have changed since the file was made: looked at again.
    const Etat_Cible etat = examiner(m_vise, m_genre);
    int code = etat.refus.code;
    if (!code) {
        const Poignee p = ouvrir_pour_synchroniser(m_chemin, &code);
        if (p != aucune_poignee)
            code = synchroniser_et_fermer(p);
    }
    // A medium without permissions refuses: the new file then keeps its own.
    if (!code && etat.permissions)
        QFile::setPermissions(m_chemin, *etat.permissions);
    if (!code)
        code = mettre_a_la_place(m_chemin, m_vise);
    if (code) {
        abandonner();
        return echec(code);
    }
    m_chemin.clear();
    return Resultat();
}

Panne_Simulee::Panne_Simulee(const Panne &panne)
{
    const QMutexLocker garde(&verrou_panne);
    panne_active = panne;
}

Panne_Simulee::~Panne_Simulee()
{
    const QMutexLocker garde(&verrou_panne);
    panne_active.reset();
}

} // namespace Ecriture_Sure
