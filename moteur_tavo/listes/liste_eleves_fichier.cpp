// SPDX-License-Identifier: GPL-3.0-or-later
// A class list's file: what the path names (a regular file, or a folder, a FIFO, a device...),
// the kind of file from its extension, and the reader its first bytes call for.

#include "moteur_tavo/listes/liste_eleves.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace Liste_eleves {

std::optional<Format> format_du_fichier(const QString &chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    const int point = nom.lastIndexOf(QLatin1Char('.'));
    if (nom.isEmpty() || point < 0)
        return std::nullopt;
    const QString extension = nom.mid(point).toLower();
    if (extension == QLatin1String(".xls"))
        return Format::Xls;
    if (extension == QLatin1String(".xlsx"))
        return Format::Xlsx;
    if (extension == QLatin1String(".csv"))
        return Format::Csv;
    return std::nullopt;
}

QString refus_du_chemin(const QString &chemin)
{
    const QString seul_un_fichier = QStringLiteral(
        " : seul un fichier enregistré sur un disque peut être lu comme une liste d'élèves.");
    const QFileInfo info(chemin);
    if (!info.exists())
        return QStringLiteral("Le fichier n'existe pas.");
    if (info.isDir())
        return QStringLiteral(
            "C'est un dossier, pas un fichier : ouvrez la liste des élèves qu'il contient.");
#if defined(Q_OS_UNIX)
    // What the name leads to, links followed: reading a FIFO or a device would never end.
    struct stat etat;
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return QStringLiteral("Le fichier n'existe pas.");
    if (S_ISREG(etat.st_mode))
        return QString();
    if (S_ISFIFO(etat.st_mode))
        return QStringLiteral("Ce n'est pas un fichier mais un tube nommé (FIFO)") + seul_un_fichier;
    if (S_ISCHR(etat.st_mode) || S_ISBLK(etat.st_mode))
        return QStringLiteral("Ce n'est pas un fichier mais un périphérique (%1)")
                   .arg(info.canonicalFilePath())
            + seul_un_fichier;
    if (S_ISSOCK(etat.st_mode))
        return QStringLiteral("Ce n'est pas un fichier mais une prise de communication (socket)")
            + seul_un_fichier;
    return QStringLiteral("Ce n'est pas un fichier ordinaire") + seul_un_fichier;
#else
    // Windows: a named pipe or a device has no entry that QFileInfo calls a file.
    return info.isFile() ? QString() : QStringLiteral("Ce n'est pas un fichier ordinaire") + seul_un_fichier;
#endif
}

// ---- the reader from the content ----

namespace {

enum class Contenu { compose, zip, html, xml, texte, inconnu };

// What the first bytes of a file are. Text is what holds no zero byte, or is UTF-16.
Contenu contenu_de(const QByteArray &debut)
{
    if (debut.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Contenu::compose;
    if (debut.startsWith("PK\x03\x04") || debut.startsWith("PK\x05\x06"))
        return Contenu::zip;
    const bool utf16 = debut.startsWith("\xFF\xFE") || debut.startsWith("\xFE\xFF");
    if (!utf16 && debut.contains('\0')) {
        // UTF-16 without a byte-order mark has zero bytes too: decoded, it holds none.
        if (decoder_csv(debut).contains(QChar(0)))
            return Contenu::inconnu;
    }
    const QString texte = decoder_csv(debut).left(2048).trimmed().toLower();
    const QString sans_marque = texte.startsWith(QChar(0xFEFF)) ? texte.mid(1).trimmed() : texte;
    if (sans_marque.startsWith(QLatin1String("<!doctype html"))
        || sans_marque.startsWith(QLatin1String("<html"))
        || (sans_marque.startsWith(QLatin1Char('<'))
            && (sans_marque.contains(QLatin1String("<html"))
                || sans_marque.contains(QLatin1String("<table")))))
        return Contenu::html;
    if (sans_marque.startsWith(QLatin1String("<?xml")))
        return Contenu::xml;
    return Contenu::texte;
}

QString extension_de(const QString &nom)
{
    const QString fichier = QFileInfo(nom).fileName();
    const int point = fichier.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? QString() : fichier.mid(point).toLower();
}

// An HTML page or an XML file under a spreadsheet's name: what it is, and how to make a list
// of it.
QString message_deguise(Contenu contenu, const QByteArray &debut, const QString &nom)
{
    QString quoi;
    if (contenu == Contenu::html)
        quoi = QStringLiteral("une page web (HTML)");
    else if (decoder_csv(debut).contains(QLatin1String("urn:schemas-microsoft-com:office:spreadsheet")))
        quoi = QStringLiteral("un fichier XML (le format « Feuille de calcul XML 2003 » d'Excel)");
    else
        quoi = QStringLiteral("un fichier XML");
    const QString extension = extension_de(nom);
    return QStringLiteral(
        "Ce fichier n'est pas un classeur : c'est %1 qui porte un nom en « %2 », comme en "
        "enregistrent certains logiciels de vie scolaire. Ouvrez-le avec votre tableur "
        "(LibreOffice Calc, Excel…), enregistrez-le au format .xlsx ou .csv, puis ouvrez ce "
        "nouveau fichier.")
        .arg(quoi, extension.isEmpty() ? QStringLiteral("sans extension") : extension);
}

const QString trop_gros_csv = QStringLiteral("Le fichier dépasse 50 Mo : ce n'est pas une liste d'élèves.");

// The reader the content of `appareil` (at its start) calls for. `chemin`: the file, for FreeXL;
// empty for bytes in memory.
Feuille lire_selon_contenu(QIODevice *appareil, const QString &chemin, const QString &nom)
{
    Feuille f;
    const QByteArray debut = appareil->peek(4096);
    const Contenu contenu = contenu_de(debut);
    switch (contenu) {
    case Contenu::compose:
        if (chemin.isEmpty()) {
            f.erreur = message_classeur_illisible;
            return f;
        }
        return lire_xls(chemin);
    case Contenu::zip:
        return lire_xlsx(appareil);
    case Contenu::html:
    case Contenu::xml:
        f.erreur = message_deguise(contenu, debut, nom);
        return f;
    case Contenu::inconnu:
        // Bytes that are neither a workbook nor text: a CSV file is read as it always was (each
        // byte a Windows-1252 character); a workbook's name on them means a damaged one.
        if (format_du_fichier(nom) != Format::Csv) {
            f.erreur = message_classeur_illisible;
            return f;
        }
        break;
    case Contenu::texte:
        // Text under a workbook's name (some exports write CSV or tab-separated text so): read as
        // the CSV file it is.
        break;
    }
    const QByteArray octets = appareil->read(taille_maximale + 1);
    if (octets.size() > taille_maximale) {
        f.erreur = trop_gros_csv;
        return f;
    }
    return lire_csv(octets);
}

// Why a file could not be opened or read, in French: Qt's own wording is the system's, often
// English.
QString pourquoi(const QFile &fichier)
{
    switch (fichier.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("la lecture en est refusée");
    case QFileDevice::ReadError:
        return QStringLiteral("erreur de lecture du support");
    case QFileDevice::ResourceError:
        return QStringLiteral("le système manque de ressources");
    default:
        return QStringLiteral("il est peut-être utilisé par un autre programme, ou le support a été retiré");
    }
}

} // namespace

Feuille lire_fichier(const QString &chemin)
{
    Feuille f;
    f.erreur = refus_du_chemin(chemin);
    if (!f.erreur.isEmpty())
        return f;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        f.erreur = QStringLiteral("Le fichier ne peut pas être ouvert (%1).").arg(pourquoi(fichier));
        return f;
    }
    f = lire_selon_contenu(&fichier, chemin, chemin);
    if (f.erreur.isEmpty() && fichier.error() != QFileDevice::NoError) {
        f = Feuille();
        f.erreur = QStringLiteral("Le fichier ne peut pas être lu (%1).").arg(pourquoi(fichier));
    }
    return f;
}

Feuille lire_octets(const QByteArray &octets, const QString &nom)
{
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    return lire_selon_contenu(&tampon, QString(), nom);
}

} // namespace Liste_eleves
