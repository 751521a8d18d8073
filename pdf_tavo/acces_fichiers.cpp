/*
 * Decides which local pictures a printed document may load, and converts between disk paths and
 * the addresses of the helper's own scheme. The constructor sorts the allowed paths into files and
 * directories, once as written and once with links resolved. `juger` then tests a request against
 * the written lists, the resolved lists and the picture format, in that order. `url_fichier` and
 * `chemin_local` undo each other, while `chemin_reference` extracts a path from an attribute
 * value.
 */
#include "pdf_tavo/acces_fichiers.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>

namespace {

// The page and the files share one scheme, so the host tells them apart: `chemin_local` turns down
// an address whose host is not `hote_fichier`.
const QString hote_page = QStringLiteral("page");
const QString hote_fichier = QStringLiteral("fichier");

// "&amp;", "&quot;", "&#39;", "&#x2F;"... as the characters they stand for.
QString decoder_references(const QString &texte)
{
    if (!texte.contains(QLatin1Char('&')))
        return texte;
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString resultat;
    int debut = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(texte);
    while (it.hasNext()) {
        const QRegularExpressionMatch trouve = it.next();
        const QString nom = trouve.captured(1);
        QString caractere;
        if (nom.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hexa
                = nom.size() > 1 && (nom.at(1) == QLatin1Char('x') || nom.at(1) == QLatin1Char('X'));
            // "#x2F" drops two characters and reads "2F" in base 16, giving 47 or "/"; "#39" drops
            // one and reads 39, an apostrophe.
            const uint code = hexa ? nom.mid(2).toUInt(&ok, 16) : nom.mid(1).toUInt(&ok, 10);
            // Zero, a number too big for uint or one beyond the last Unicode code point leaves
            // `caractere` empty.
            if (ok && code > 0 && code <= 0x10FFFF)
                caractere = QString::fromUcs4(&code, 1);
        } else {
            static const QHash<QString, QString> noms { { QStringLiteral("amp"), QStringLiteral("&") },
                { QStringLiteral("quot"), QStringLiteral("\"") },
                { QStringLiteral("apos"), QStringLiteral("'") },
                { QStringLiteral("lt"), QStringLiteral("<") },
                { QStringLiteral("gt"), QStringLiteral(">") } };
            caractere = noms.value(nom);
        }
        // `debut` does not move here, so an unknown reference is copied unchanged with the text
        // that follows it.
        if (caractere.isEmpty())
            continue;
        // For "a&amp;b", copies "a", adds "&" and sets `debut` to 6, leaving "b" for the final
        // return. Matches come from the original text, so "&amp;lt;" gives "&lt;" and is not
        // decoded twice.
        resultat += texte.midRef(debut, trouve.capturedStart() - debut) + caractere;
        debut = trouve.capturedEnd();
    }
    return resultat + texte.midRef(debut);
}

QString reel(const QString &chemin)
{
    // Qt returns an empty string when the file does not exist; `juger` relies on this to answer
    // Absent.
    return QFileInfo(chemin).canonicalFilePath();
}

} // namespace

Acces_Fichiers::Acces_Fichiers(const QStringList &autorises)
{
    for (const QString &brut : autorises) {
        // A relative path would depend on the current directory, so it allows nothing.
        if (!QDir::isAbsolutePath(brut))
            continue;
        const QString chemin = QDir::cleanPath(QDir::fromNativeSeparators(brut));
        // A path that does not exist at this moment goes among the files, where it allows only
        // itself and not a tree below it.
        const bool repertoire = QFileInfo(chemin).isDir();
        (repertoire ? m_repertoires : m_fichiers) << chemin;
        const QString chemin_reel = reel(chemin);
        if (!chemin_reel.isEmpty())
            (repertoire ? m_repertoires_reels : m_fichiers_reels) << chemin_reel;
    }
}

bool Acces_Fichiers::dans(const QString &chemin, const QStringList &fichiers, const QStringList &repertoires)
{
    if (fichiers.contains(chemin))
        return true;
    for (const QString &repertoire : repertoires) {
        // The final slash keeps "/a/img" from also allowing "/a/img2/x.png". The root already ends
        // with one and must not get a second.
        const QString prefixe
            = repertoire.endsWith(QLatin1Char('/')) ? repertoire : repertoire + QLatin1Char('/');
        if (chemin.startsWith(prefixe))
            return true;
    }
    return false;
}

Acces_Fichiers::Reponse Acces_Fichiers::juger(const QString &brut) const
{
    // The verdict starts as Refuse, so the bare early returns below are refusals.
    Reponse reponse;
    if (!QDir::isAbsolutePath(brut))
        return reponse;
    // Cleaning comes before the comparison: "/a/img/../x.png" becomes "/a/x.png", which no longer
    // starts with "/a/img/".
    const QString chemin = QDir::cleanPath(QDir::fromNativeSeparators(brut));
    if (!dans(chemin, m_fichiers, m_repertoires))
        return reponse;
    // Looked up only after the written path is accepted, so a path outside the allowed places gets
    // Refuse whether or not it exists.
    const QString chemin_reel = reel(chemin);
    if (chemin_reel.isEmpty()) {
        reponse.verdict = Verdict::Absent;
        return reponse;
    }
    // A link that leads out of the allowed places is refused.
    if (!dans(chemin_reel, m_fichiers_reels, m_repertoires_reels) || !QFileInfo(chemin_reel).isFile())
        return reponse;
    // Known by its content, not by its name.
    const QByteArray format = QImageReader::imageFormat(chemin_reel);
    static const QHash<QByteArray, QByteArray> types { { "jpeg", "image/jpeg" }, { "png", "image/png" },
        { "gif", "image/gif" }, { "bmp", "image/bmp" } };
    if (!types.contains(format))
        return reponse;
    reponse.verdict = Verdict::Servi;
    reponse.type = types.value(format);
    // The path with its links followed is handed back, the very one whose place and format were
    // checked.
    reponse.chemin = chemin_reel;
    return reponse;
}

QString Acces_Fichiers::schema()
{
    return QStringLiteral("tavorel");
}

QUrl Acces_Fichiers::url_page()
{
    QUrl url;
    url.setScheme(schema());
    url.setHost(hote_page);
    // `Page_Confinee` compares the requested address with this one for equality, so it must be the
    // same at each call.
    url.setPath(QStringLiteral("/document.html"));
    return url;
}

QUrl Acces_Fichiers::url_fichier(const QString &chemin_local)
{
    // fromLocalFile gives Windows paths their leading "/" ("/C:/...") and encodes the rest.
    QUrl url = QUrl::fromLocalFile(chemin_local);
    url.setScheme(schema());
    // "/home/a b.png" ends up as "/home/a%20b.png" under the host "fichier".
    url.setHost(hote_fichier);
    return url;
}

QString Acces_Fichiers::chemin_local(const QUrl &url)
{
    // `fromLocalFile` encodes "?" and "#" found in a file name, so a real query or fragment shows
    // that the address was not made by `url_fichier`.
    if (url.scheme() != schema() || url.host() != hote_fichier || url.hasQuery() || url.hasFragment())
        return QString();
    QUrl fichier = url;
    // `toLocalFile` gives nothing for a scheme other than file, and would turn a remaining host
    // into a "//fichier/..." path; both are therefore replaced first.
    fichier.setScheme(QStringLiteral("file"));
    fichier.setHost(QString());
    return fichier.toLocalFile();
}

QString Acces_Fichiers::chemin_reference(const QString &valeur)
{
    // Decoding precedes the tests, so a path written with "&#47;" for its slashes is recognised as
    // absolute.
    const QString texte = decoder_references(valeur).trimmed();
    if (texte.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        const QUrl url(texte);
        // file://serveur/partage: a network share, not a local file.
        if (!url.isValid() || !(url.host().isEmpty() || url.host() == QStringLiteral("localhost")))
            return QString();
        // With "localhost" left in place, `toLocalFile` would return "//localhost/..." instead of
        // the plain path.
        QUrl sans_hote = url;
        sans_hote.setHost(QString());
        return sans_hote.toLocalFile();
    }
    // "//host/x" has to be tested apart, since `isAbsolutePath` accepts its leading slash.
    if (texte.startsWith(QStringLiteral("//")) || !QDir::isAbsolutePath(texte))
        return QString();
#if defined(Q_OS_WIN)
    // "/x" alone is relative to the current drive on Windows; only "C:/..." names a file.
    if (texte.startsWith(QLatin1Char('/')) || texte.startsWith(QLatin1Char('\\')))
        return QString();
#endif
    return QDir::fromNativeSeparators(texte);
}
