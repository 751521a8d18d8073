// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// Writing a file whole or not at all, without any widget.
//
// The content goes into a new file made beside the target (same folder, so that the last step is
// one rename on one file system), every byte of it checked; the file is then flushed to the disk
// (that result checked too) and closed, and only then takes the target's place. Whatever fails on
// the way (a full disk or USB stick, a quota, a size limit, a read-only medium, a folder gone),
// the new file is removed and an earlier file at the target stays byte for byte as it was. The
// reason is given in French, never in the system's own words.
namespace Ecriture_Sure {

// What the target is.
enum class Cible {
    // A file the user chose: a symbolic link she chose is followed (the file it leads to is
    // replaced, the link stays), the permissions of the file replaced are kept, and a file she
    // cannot write is not replaced.
    choisie,
    // One of the program's own files (user data directory, working directory): never written
    // through a symbolic link. The directory entry itself is replaced, whatever stood there, so
    // a link planted at a predictable name is replaced, never followed.
    du_programme,
};

// Why a write failed.
enum class Cause {
    aucune,
    place, // no room left: disk or USB stick full, quota reached, file too large for the medium
    refus, // not allowed there, or a read-only medium
    occupe, // the file is in use by another program
    absent, // the folder does not exist (any more)
    dossier, // a folder stands at the target
    contenu, // the content could not be produced
    autre,
};

struct Resultat
{
    Cause cause = Cause::aucune;
    // The system's error number (errno; GetLastError on Windows); 0 when there is none.
    int code = 0;

    bool reussi() const { return cause == Cause::aucune; }
    explicit operator bool() const { return reussi(); }
    // Why, in French, fit to follow a colon ("… n'a pas pu être enregistré : " + raison()): no
    // capital, no final stop. Empty on success.
    QString raison() const;
};

// The sentence that tells what became of an earlier file at `chemin` after a failed write: it is
// intact (`existait`; named by its file name, the folder having been named before), or no file
// was made there.
QString ancien_fichier(const QString &chemin, bool existait);

// Fills the device given with the content; false gives up (then nothing is written). The device
// records the first write that fails and refuses every write after it: a producer need not
// check each one.
using Producteur = std::function<bool(QIODevice *)>;

// What the new file gets beyond its content, before it takes the target's place.
struct Proprietes
{
    // Else: those of the file replaced, or the system's default for a new file.
    std::optional<QFileDevice::Permissions> permissions;
    // Else (invalid): the time of the write.
    QDateTime modification;
};

Resultat ecrire(
    const QString &chemin, const Producteur &produire, Cible cible, const Proprietes &proprietes = {});
Resultat ecrire(const QString &chemin, const QByteArray &octets, Cible cible);

// The file that a write to `chemin` replaces: for Cible::choisie the end of the chain of
// symbolic links `chemin` starts (as long as it is not a loop), else `chemin` itself.
QString fichier_vise(const QString &chemin, Cible cible);

// Whether `repertoire` takes `octets` bytes more: a file of that size is written there as above,
// synced and removed again. Tells a write that failed for lack of room or of rights from one that
// failed for another reason, when the writer was another program that does not say.
Resultat essayer(const QString &repertoire, qint64 octets);

// The names the files being written take (".tavorel-en-cours-" + eight letters or digits, then
// ".tmp" or the target's own suffix): hidden on Linux and macOS, and named so that nobody takes
// one for a document of theirs.
bool est_fichier_en_cours(const QString &nom);

// A file that another program (a PDF converter) writes by its path, then put in the target's place
// only once it is whole: made empty beside the target (in the folder of the file the target
// names), under a name of its own with the target's suffix. It is removed when the object goes
// unless it was put in place.
class Fichier_En_Cours
{
public:
    Fichier_En_Cours(const QString &cible, Cible genre);
    ~Fichier_En_Cours();
    Fichier_En_Cours(const Fichier_En_Cours &) = delete;
    Fichier_En_Cours &operator=(const Fichier_En_Cours &) = delete;

    // Whether it could be made (why not, when not).
    const Resultat &creation() const { return m_creation; }
    // The file to write, absolute; empty when it could not be made.
    QString chemin() const { return m_chemin; }

    // Flushes the file to the disk and renames it over the target (the permissions of a file
    // replaced kept). On failure it is removed and the target left as it was.
    Resultat mettre_en_place();
    // Removes it now.
    void abandonner();

private:
    QString m_vise;
    Cible m_genre;
    QString m_chemin;
    Resultat m_creation;
};

// Tests: every write of the process fails on purpose while one of these lives, the way a full
// disk makes it fail. The step that fails, after how many bytes of content for a write (the bytes
// before it really written), and the system's error number it fails with.
struct Panne
{
    enum class Etape { ecriture, synchronisation, remplacement };
    Etape etape = Etape::ecriture;
    qint64 apres_octets = 0;
    int code = 0;
};

class Panne_Simulee
{
public:
    explicit Panne_Simulee(const Panne &panne);
    ~Panne_Simulee();
    Panne_Simulee(const Panne_Simulee &) = delete;
    Panne_Simulee &operator=(const Panne_Simulee &) = delete;
};

} // namespace Ecriture_Sure
