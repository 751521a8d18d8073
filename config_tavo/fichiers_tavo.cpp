/*
 * Lists, deletes, reads and writes files, and turns free text into file names. Removal by pattern
 * goes through the listing, which reports separately whether the directory could be read. The name
 * functions form a chain: partie_de_nom cleans one piece of text, nom_de_fichier_compose joins
 * cleaned pieces and shortens them to fit, and nom_de_fichier_sur replaces refused characters and
 * adds the suffix. Functions with a fallback turn to the working directory only when the attempt
 * in the user data directory returns false.
 */
#include "fichiers_tavo.h"

#include "chemin_rep_tempo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString joindre_chemin(const QString &repertoire, const QString &nom)
{
    return QDir::toNativeSeparators(QDir::fromNativeSeparators(repertoire) + QLatin1Char('/') + nom);
}

QString repertoire_de_travail()
{
    return QDir::toNativeSeparators(QDir::current().absolutePath());
}

QStringList entrees_contenant(const QString &repertoire, const QString &fragment, bool *ok)
{
    const QFileInfo info(repertoire);
    const bool lisible = info.isDir() && info.isReadable();
    // Set before the early return, so that a caller can tell an unlistable directory from one
    // where nothing matches; both give an empty list.
    if (ok)
        *ok = lisible;
    if (!lisible)
        return {};
    const QDir dir(repertoire);
    const QStringList noms = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList trouves;
    for (const QString &nom : noms) {
        if (nom.contains(fragment))
            trouves << nom;
    }
    return trouves;
}

QRegularExpression forme_exacte(const QString &motif)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(motif));
}

QStringList entrees_de_forme(const QString &repertoire, const QRegularExpression &forme, bool *ok)
{
    const QFileInfo info(repertoire);
    const bool lisible = info.isDir() && info.isReadable();
    if (ok)
        *ok = lisible;
    if (!lisible)
        return {};
    QStringList trouves;
    for (const QString &nom :
        QDir(repertoire).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // hasMatch also accepts a match on part of a name, so the whole-name rule rests entirely
        // on `forme` having been anchored by forme_exacte.
        if (forme.match(nom).hasMatch())
            trouves << nom;
    }
    return trouves;
}

bool supprimer_entrees_de_forme(const QString &repertoire, const QRegularExpression &forme)
{
    bool liste = false;
    const QStringList noms = entrees_de_forme(repertoire, forme, &liste);
    // Without this test an unlistable directory would look like one with nothing to remove, and
    // the fallback would not be tried.
    if (!liste)
        return false;
    bool tout_supprime = true;
    for (const QString &nom : noms) {
        // A failure does not stop the loop: the remaining files are still removed, and only the
        // result records it.
        if (!QFile::remove(joindre_chemin(repertoire, nom)))
            tout_supprime = false;
    }
    return tout_supprime;
}

bool supprimer_entrees_de_forme_avec_repli(const QRegularExpression &forme)
{
    // A directory that can be listed but holds no match counts as success, so the working
    // directory is then left untouched.
    if (supprimer_entrees_de_forme(Chemin_Rep_Tempo().chemin_tempo(), forme))
        return true;
    return supprimer_entrees_de_forme(repertoire_de_travail(), forme);
}

namespace {

bool supprimer_si_present(const QString &chemin)
{
    const QFileInfo info(chemin);
    // exists() follows symbolic links and is false for a dangling one; the second test makes sure
    // such a link is still removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(chemin);
}

bool ajouter_utf8(const QString &chemin, const QString &texte)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::Append | QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray octets = texte.toUtf8();
    const bool ecrit = fichier.write(octets) == octets.size();
    // write() may only fill the buffer; flushing here brings out an error such as a full disk
    // while it can still be reported.
    const bool vide = fichier.flush();
    fichier.close();
    return ecrit && vide && fichier.error() == QFileDevice::NoError;
}

} // namespace

bool supprimer_fichier_avec_repli(const QString &nom)
{
    if (supprimer_si_present(joindre_chemin(Chemin_Rep_Tempo().chemin_tempo(), nom)))
        return true;
    return supprimer_si_present(joindre_chemin(repertoire_de_travail(), nom));
}

Ecriture_Sure::Resultat ecrire_fichier_texte(
    const QString &chemin, const QString &texte, Ecriture_Sure::Cible cible)
{
    QByteArray octets = texte.toUtf8();
#if defined(Q_OS_WIN)
    // As a file opened in text mode writes them.
    octets.replace("\n", "\r\n");
#endif
    return Ecriture_Sure::ecrire(chemin, octets, cible);
}

bool ajouter_au_fichier_texte(const QString &chemin, const QString &texte)
{
    return ajouter_utf8(chemin, texte);
}

bool lire_fichier_texte(const QString &chemin, QString *texte)
{
    QFile fichier(chemin);
    if (!QFileInfo(chemin).isFile() || !fichier.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *texte = QString::fromUtf8(fichier.readAll());
    // The text has already been assigned by now, so after a read error the caller gets false
    // together with whatever was read. When opening fails, it is left as it was.
    return fichier.error() == QFileDevice::NoError;
}

namespace {

// No blank or dot at the end (Windows drops them, and the name would then differ).
QString sans_fin_interdite(QString nom)
{
    while (!nom.isEmpty() && (nom.endsWith(QLatin1Char('.')) || nom.endsWith(QLatin1Char(' '))))
        nom.chop(1);
    return nom;
}

// The pairs of quote marks a title is put between.
bool entre_guillemets(const QString &texte)
{
    static const QString paires[] = { QStringLiteral("\"\""), QStringLiteral("''"),
        QStringLiteral("\u00AB\u00BB"), QStringLiteral("\u201C\u201D"), QStringLiteral("\u201E\u201C"),
        QStringLiteral("\u2018\u2019"), QStringLiteral("\u2039\u203A") };
    // A lone straight quote would otherwise count as both the opening and the closing mark.
    if (texte.size() < 2)
        return false;
    for (const QString &paire : paires) {
        if (texte.front() == paire.at(0) && texte.back() == paire.at(1))
            return true;
    }
    return false;
}

} // namespace

QString partie_de_nom(const QString &texte)
{
    QString partie;
    partie.reserve(texte.size());
    for (const QChar c : texte)
        partie += c.isSpace() ? QChar(QLatin1Char(' ')) : c;
    partie = partie.simplified();
    // Dropping quotes can uncover question marks and the reverse, hence the repetition until a
    // pass changes nothing. For "Qui ?" ? with its quotes, the first pass removes the outer
    // question mark, the second the quotes and then the inner one, leaving Qui. Each change
    // shortens the text, so the loop ends.
    for (bool change = true; change;) {
        change = false;
        if (entre_guillemets(partie)) {
            partie = partie.mid(1, partie.size() - 2).simplified();
            change = true;
        }
        // "?", "?!", "!?" at the end; an "!" alone is a character every system takes.
        int fin = partie.size();
        bool question = false;
        while (
            fin > 0 && (partie.at(fin - 1) == QLatin1Char('?') || partie.at(fin - 1) == QLatin1Char('!'))) {
            question = question || partie.at(fin - 1) == QLatin1Char('?');
            --fin;
        }
        // The final run of marks goes only if it holds a "?": "Quoi !?" becomes "Quoi", while
        // "Stop !" stays whole.
        if (question) {
            partie = partie.left(fin).simplified();
            change = true;
        }
    }
    return partie;
}

QString nom_de_fichier_sur(const QString &nom, const QString &suffixe)
{
    static const QString refuses = QStringLiteral("<>:/\\|?*");
    QString base;
    base.reserve(nom.size());
    for (const QChar c : partie_de_nom(nom)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || refuses.contains(c))
            base += QLatin1Char('-');
        else if (c == QLatin1Char('"'))
            base += QLatin1Char('\'');
        else
            base += c;
    }
    // Trimming the end comes before the empty test below, since a name made only of dots becomes
    // empty here and must end up as "_".
    base = sans_fin_interdite(base.simplified());
    if (base.startsWith(QLatin1Char('.')))
        base.prepend(QLatin1Char('_'));
    if (base.isEmpty())
        base = QStringLiteral("_");

    static const QStringList reserves { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
        QStringLiteral("NUL"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
        QStringLiteral("COM4"), QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"),
        QStringLiteral("COM8"), QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
        QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"),
        QStringLiteral("LPT7"), QStringLiteral("LPT8"), QStringLiteral("LPT9") };
    // Only what precedes the first dot is compared, without regard to case: "con.notes" gives CON
    // and becomes "_con.notes". This comes before the length check so that the added "_" is
    // counted.
    if (reserves.contains(base.section(QLatin1Char('.'), 0, 0).trimmed().toUpper()))
        base.prepend(QLatin1Char('_'));

    // The limit is in bytes, not characters: ".pdf" leaves 251 for the base, and an "é" uses two
    // of them.
    const int place = 255 - int(suffixe.toUtf8().size());
    if (base.toUtf8().size() > place) {
        // Every character takes a byte at least: cut to that many first.
        base.truncate(place);
        // truncate() counts UTF-16 units and may split a surrogate pair; the half left at the end
        // is dropped.
        if (!base.isEmpty() && base.at(base.size() - 1).isHighSurrogate())
            base.chop(1);
        while (!base.isEmpty() && base.toUtf8().size() > place)
            base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
        // The cut may have exposed a blank or a dot at the end, so the rule is applied again.
        base = sans_fin_interdite(base);
        if (base.isEmpty())
            base = QStringLiteral("_");
    }
    return base + suffixe;
}

namespace {

// `texte` cut at its end to at most `octets` bytes of UTF-8, never inside a character.
QString coupe(QString texte, int octets)
{
    // Happens when the excess is at least as large as the longest part; the caller then drops that
    // part.
    if (octets <= 0)
        return QString();
    if (texte.size() > octets)
        texte.truncate(octets);
    if (!texte.isEmpty() && texte.at(texte.size() - 1).isHighSurrogate())
        texte.chop(1);
    while (!texte.isEmpty() && texte.toUtf8().size() > octets)
        texte.chop(texte.size() >= 2 && texte.at(texte.size() - 1).isLowSurrogate() ? 2 : 1);
    return texte;
}

} // namespace

QString nom_de_fichier_compose(const QStringList &parties, const QString &suffixe, const QString &si_vide)
{
    QStringList gardees;
    for (const QString &partie : parties) {
        // Each part is cleaned before joining, because quotes around a title in the middle would
        // no longer be at the ends of the full name.
        const QString nettoyee = partie_de_nom(partie);
        if (!nettoyee.isEmpty())
            gardees << nettoyee;
    }
    if (gardees.isEmpty())
        return nom_de_fichier_sur(si_vide, suffixe);
    // A name too long loses the end of its longest part (a title), never the part that says
    // what the file is: one byte is kept for the "_" a name may get before it.
    const QString separateur = QStringLiteral(" - ");
    for (;;) {
        // For "SEQ7", a title of 300 ASCII letters and "fiche élève" with ".pdf": 4 + 300 + 13
        // bytes, 6 for the separators and 4 for the suffix make 327, an excess of 73. The title is
        // cut to 227 bytes and the next pass finds 254, which fits.
        const int exces = int(gardees.join(separateur).toUtf8().size() + suffixe.toUtf8().size()) - (255 - 1);
        if (exces <= 0)
            break;
        int longue = 0;
        for (int i = 1; i < gardees.size(); ++i) {
            // The strict comparison makes the earliest part lose its end when several are equally
            // long.
            if (gardees.at(i).toUtf8().size() > gardees.at(longue).toUtf8().size())
                longue = i;
        }
        const QString raccourcie
            = coupe(gardees.at(longue), int(gardees.at(longue).toUtf8().size()) - exces).trimmed();
        // An emptied part is removed so that its separator goes too; the excess is then computed
        // afresh.
        if (raccourcie.isEmpty())
            gardees.removeAt(longue);
        else
            gardees[longue] = raccourcie;
        if (gardees.isEmpty())
            return nom_de_fichier_sur(si_vide, suffixe);
    }
    // Refused characters are replaced one byte for one byte, so the length reached above still
    // holds.
    return nom_de_fichier_sur(gardees.join(separateur), suffixe);
}
