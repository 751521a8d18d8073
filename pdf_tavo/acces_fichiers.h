#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// The files a document may load while the `tavorel-pdf` helper prints it, and the addresses
// they are served under. The page and its files come through the helper's own URL scheme, never
// as file: URLs: the engine reads nothing from the disk by itself.
//
// A file is served when it lies in an allowed directory or is an allowed file, when it is still
// inside the allowed places once its links are followed, and when it is a picture (JPEG, PNG,
// GIF, BMP): a document only ever shows pictures.
class Acces_Fichiers
{
public:
    explicit Acces_Fichiers(const QStringList &autorises);

    enum class Verdict {
        Servi, // read it: `type` says its MIME type
        Absent, // allowed, but no such file: the picture is left blank
        Refuse, // outside the allowed places, or not a picture
    };
    struct Reponse
    {
        Verdict verdict = Verdict::Refuse;
        QByteArray type;
        QString chemin; // the file to read (links followed)
    };
    Reponse juger(const QString &chemin) const;

    // The helper's scheme, and the addresses of the page and of a local file under it.
    static QString schema();
    static QUrl url_page();
    static QUrl url_fichier(const QString &chemin_local);
    // The local file behind an address made by `url_fichier`; empty for any other address.
    static QString chemin_local(const QUrl &url);

    // The local file that an attribute value names: an absolute path or a file: URL (HTML
    // character references decoded first). Empty for anything else (remote, relative, data:).
    static QString chemin_reference(const QString &valeur);

private:
    static bool dans(const QString &chemin, const QStringList &fichiers, const QStringList &repertoires);

    QStringList m_fichiers;
    QStringList m_repertoires;
    // The same places with their links followed (those that exist).
    QStringList m_fichiers_reels;
    QStringList m_repertoires_reels;
};
