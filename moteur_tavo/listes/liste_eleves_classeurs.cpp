// Class lists as workbooks: .xls through FreeXL, .xlsx through QuaZip and QXmlStreamReader.
// Only the first sheet is read.

#include "moteur_tavo/listes/liste_eleves.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace Liste_eleves {

namespace {

// Turns the first sheet of a workbook into a `Feuille` by two separate paths. For .xlsx, the
// archive parts are unpacked one at a time: workbook and relations give the sheet's path, then the
// shared strings are loaded, then the sheet's cells are parsed and put in the grid through
// `placer`. For .xls, the library hands over cells one by one, and a second pass over the same
// file fills in formula results. Both paths keep the cell budget, pass text cells through
// `constante_de_formule`, and on failure give back an otherwise empty `Feuille` with its `erreur`
// set.
const QString &classeur_illisible = message_classeur_illisible;

// Puts `c` in the grid; false, with nothing placed, when the grid would grow past
// `cellules_maximales` cells (`*total` counts the cells the grid holds). An empty cell only
// counts in the column count: a missing cell reads as empty, and formatted blank cells far to
// the right cost nothing.
bool placer(Feuille *f, int ligne, int colonne, const Cellule &c, qint64 *total)
{
    f->colonnes = qMax(f->colonnes, colonne + 1);
    if (c.genre == Cellule::Genre::vide)
        return true;
    const qint64 deja = ligne < f->lignes.size() ? f->lignes.at(ligne).size() : 0;
    // Only growth of the row is counted, padding included: a first cell in column 5 of an absent
    // row adds 6, then one in column 7 adds 2. A cell that falls inside the row overwrites what is
    // there and adds nothing. The test comes before the lists grow, so a refused cell costs no
    // memory.
    if (colonne >= deja) {
        *total += colonne + 1 - deja;
        if (*total > cellules_maximales)
            return false;
    }
    // Rows skipped by the file become empty lists, which keeps index k matching spreadsheet row k
    // + 1. They add nothing to `*total`; their number is bounded by the caller's check against
    // `lignes_maximales`.
    while (f->lignes.size() <= ligne)
        f->lignes.append(QList<Cellule>());
    QList<Cellule> &cellules = f->lignes[ligne];
    while (cellules.size() <= colonne)
        cellules.append(Cellule());
    cellules[colonne] = c;
    return true;
}

// ---- .xlsx ----

// One part of the archive, refused when it unpacks to more than `taille_maximale`: its declared
// size is checked before anything is inflated, and no more than that is ever read.
bool lire_partie(QuaZip &zip, const QString &nom, QByteArray *contenu, QString *erreur)
{
    // An absent part gives false with `*erreur` untouched, while the other failures below set it.
    // `lire_xlsx` relies on this difference to tell an optional part that is missing from a
    // damaged archive.
    if (!zip.setCurrentFile(nom, QuaZip::csInsensitive))
        return false;
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info)) {
        *erreur = classeur_illisible;
        return false;
    }
    const QString trop_gros
        = QStringLiteral("Une partie du classeur (%1) dépasse 50 Mo une fois décompressée : "
                         "ce n'est pas une liste d'élèves, le fichier est refusé.")
              .arg(nom);
    if (info.uncompressedSize > quint64(taille_maximale)) {
        *erreur = trop_gros;
        return false;
    }
    QuaZipFile partie(&zip);
    if (!partie.open(QIODevice::ReadOnly)) {
        *erreur = classeur_illisible;
        return false;
    }
    contenu->clear();
    char tampon[65536];
    while (true) {
        const qint64 lus = partie.read(tampon, sizeof tampon);
        if (lus < 0) {
            *erreur = classeur_illisible;
            return false;
        }
        if (lus == 0)
            break;
        // The declared size is only what the archive says, so the real count is checked too,
        // before each block is added: `*contenu` never grows past the limit.
        if (contenu->size() + lus > taille_maximale) {
            *erreur = trop_gros;
            return false;
        }
        contenu->append(tampon, int(lus));
    }
    // The archive's checksum is compared when the part is closed, so the error code has to be read
    // after `close`; a part that was read to its end can still prove corrupt here.
    partie.close();
    if (partie.getZipError() != UNZ_OK) {
        *erreur = classeur_illisible;
        return false;
    }
    return true;
}

// "AB12" -> column 27 (from 0); -1 when the reference has no letters or too many.
int colonne_de_reference(const QStringRef &reference)
{
    // Letters are digits from 1 to 26 in base 26, with no zero: "Z" gives 26, so column 25, and
    // "AA" gives 1 * 26 + 1 = 27, so column 26. Reading stops at the first other character, so the
    // row number in the reference is not looked at.
    int colonne = 0;
    int lettres = 0;
    for (const QChar c : reference) {
        const char16_t u = c.unicode();
        int valeur;
        if (u >= u'A' && u <= u'Z')
            valeur = u - u'A' + 1;
        else if (u >= u'a' && u <= u'z')
            valeur = u - u'a' + 1;
        else
            break;
        // Three letters are enough for the last allowed column, "XFD" (16383 from 0), and keep the
        // sum far from overflow. "ZZZ" still passes here, as 18277, and is refused by the caller's
        // range check.
        if (++lettres > 3)
            return -1;
        colonne = colonne * 26 + valeur;
    }
    return lettres == 0 ? -1 : colonne - 1;
}

// The texts of the shared-string table: each item's text runs joined (phonetic runs left out).
bool chaines_partagees(const QByteArray &xml, QStringList *chaines)
{
    QXmlStreamReader lecteur(xml);
    QString courante;
    bool dans_element = false;
    // A depth rather than a flag: text is taken only while no phonetic run is open.
    int phonetique = 0;
    while (!lecteur.atEnd()) {
        lecteur.readNext();
        if (lecteur.isStartElement()) {
            if (lecteur.name() == QLatin1String("si")) {
                courante.clear();
                dans_element = true;
            } else if (lecteur.name() == QLatin1String("rPh")) {
                ++phonetique;
            } else if (lecteur.name() == QLatin1String("t") && dans_element && phonetique == 0) {
                courante += lecteur.readElementText(QXmlStreamReader::IncludeChildElements);
                if (lecteur.hasError())
                    break;
            }
        } else if (lecteur.isEndElement()) {
            // An item is added even when its text is empty, because cells refer to these strings
            // by position: skipping one would shift every later index.
            if (lecteur.name() == QLatin1String("si")) {
                *chaines << courante;
                dans_element = false;
            } else if (lecteur.name() == QLatin1String("rPh")) {
                --phonetique;
            }
        }
    }
    return !lecteur.hasError();
}

// The path in the archive of the workbook's first sheet; empty when the workbook does not say.
QString premiere_feuille(const QByteArray &classeur, const QByteArray &relations)
{
    QString identifiant;
    QXmlStreamReader lecteur(classeur);
    while (!lecteur.atEnd() && identifiant.isEmpty()) {
        if (lecteur.readNext() == QXmlStreamReader::StartElement
            && lecteur.name() == QLatin1String("sheet")) {
            for (const QXmlStreamAttribute &a : lecteur.attributes()) {
                // `name()` is the local name without its prefix, so `r:id` matches whatever prefix
                // the file declares, while `sheetId` does not. The loop ends at the first sheet
                // element; one without this attribute gives up rather than moving on to the second
                // sheet.
                if (a.name() == QLatin1String("id"))
                    identifiant = a.value().toString();
            }
            if (identifiant.isEmpty())
                return QString();
        }
    }
    if (identifiant.isEmpty())
        return QString();
    QXmlStreamReader rels(relations);
    while (!rels.atEnd()) {
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship")
            && rels.attributes().value(QLatin1String("Id")) == identifiant) {
            const QString cible = rels.attributes().value(QLatin1String("Target")).toString();
            if (cible.isEmpty())
                return QString();
            // A target starting with a slash is taken from the archive's root, any other from the
            // `xl` folder: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
            // "../a.xml" becomes "a.xml". A path that still climbs above the root after cleaning
            // is given up as empty.
            const QString chemin = cible.startsWith(QLatin1Char('/'))
                ? cible.mid(1)
                : QDir::cleanPath(QStringLiteral("xl/") + cible);
            return chemin.startsWith(QLatin1String("../")) ? QString() : chemin;
        }
    }
    return QString();
}

// The cells of a sheet's XML; `*trop_grande` set when the sheet holds too many cells.
bool lire_feuille_xml(const QByteArray &xml, const QStringList &chaines, Feuille *f, bool *trop_grande)
{
    QXmlStreamReader lecteur(xml);
    qint64 total = 0;
    int ligne = -1;
    int colonne = -1;
    while (!lecteur.atEnd()) {
        lecteur.readNext();
        if (!lecteur.isStartElement())
            continue;
        if (lecteur.name() == QLatin1String("row")) {
            const QStringRef r = lecteur.attributes().value(QLatin1String("r"));
            bool ok = true;
            // A row without a number follows the previous one: `ligne` counts from 0 and starts at
            // -1, so the first such row gets number 1. Numbers must strictly increase, so a
            // repeated or backward row makes the whole sheet unreadable instead of overwriting
            // cells already placed.
            const int numero = r.isEmpty() ? ligne + 2 : r.toInt(&ok);
            if (!ok || numero < 1 || numero > lignes_maximales || numero - 1 <= ligne)
                return false;
            ligne = numero - 1;
            colonne = -1;
            continue;
        }
        if (lecteur.name() != QLatin1String("c") || ligne < 0)
            continue;
        const QXmlStreamAttributes attributs = lecteur.attributes();
        const QStringRef reference = attributs.value(QLatin1String("r"));
        // A cell without a reference stands just right of the previous one; `colonne` is reset to
        // -1 at each row, so the first lands in column 0.
        const int col = reference.isEmpty() ? colonne + 1 : colonne_de_reference(reference);
        if (col < 0 || col >= colonnes_maximales)
            return false;
        colonne = col;
        const QString type = attributs.value(QLatin1String("t")).toString();
        QString valeur;
        QString en_ligne;
        QString formule;
        bool a_valeur = false;
        bool a_formule = false;
        // Each child has to be consumed to its end tag, by reading its text or skipping it, since
        // this loop stops at the first end tag it meets and takes it for the end of the cell.
        while (lecteur.readNextStartElement()) {
            if (lecteur.name() == QLatin1String("v")) {
                valeur = lecteur.readElementText();
                a_valeur = true;
            } else if (lecteur.name() == QLatin1String("f")) {
                formule = lecteur.readElementText();
                a_formule = true;
            } else if (lecteur.name() == QLatin1String("is")) {
                while (lecteur.readNextStartElement()) {
                    if (lecteur.name() == QLatin1String("t"))
                        en_ligne += lecteur.readElementText();
                    else if (lecteur.name() == QLatin1String("r")) {
                        while (lecteur.readNextStartElement()) {
                            if (lecteur.name() == QLatin1String("t"))
                                en_ligne += lecteur.readElementText();
                            else
                                lecteur.skipCurrentElement();
                        }
                    } else
                        lecteur.skipCurrentElement();
                }
                // Inline text counts as a kept value, so a cell with both a formula and inline
                // text is not taken for a formula without a result.
                a_valeur = true;
            } else {
                lecteur.skipCurrentElement();
            }
        }
        if (lecteur.hasError())
            return false;
        Cellule c;
        // A formula whose result the writing program did not keep: a quoted constant ("5A", as
        // `="5A"` is written here) is its text; any other reads as an empty cell.
        if (a_formule && !a_valeur) {
            // The formula is stored without its equals sign, which is put back because
            // `constante_de_formule` expects it. That function returns its argument unchanged when
            // it finds no constant, hence the comparison: `A1+1` comes back as `=A1+1` and the
            // cell stays empty.
            const QString constante = constante_de_formule(QLatin1Char('=') + formule);
            if (constante != QLatin1Char('=') + formule) {
                c.texte = constante;
                c.genre = Cellule::Genre::texte;
            }
        } else if (type == QLatin1String("s")) {
            bool ok = false;
            // The value of such a cell is a position in the shared strings, from 0. One that is
            // not a number or lies outside the table fails the sheet, rather than leaving a
            // pupil's name silently blank.
            const int indice = valeur.trimmed().toInt(&ok);
            if (!ok || indice < 0 || indice >= chaines.size())
                return false;
            c.texte = constante_de_formule(chaines.at(indice));
            c.genre = Cellule::Genre::texte;
        } else if (type == QLatin1String("inlineStr")) {
            c.texte = constante_de_formule(en_ligne);
            c.genre = Cellule::Genre::texte;
        } else if (type == QLatin1String("str")) {
            c.texte = constante_de_formule(valeur);
            c.genre = Cellule::Genre::texte;
        } else if (!a_valeur || valeur.isEmpty()) {
            c.genre = Cellule::Genre::vide;
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            bool ok = false;
            c.nombre = valeur.trimmed().toDouble(&ok);
            if (!ok)
                return false;
            c.genre = Cellule::Genre::nombre;
        } else {
            c.texte = valeur; // a boolean, an error, a date
            c.genre = Cellule::Genre::autre;
        }
        // Text such as `=""` comes out empty; marked as an empty cell, it takes no room in the
        // grid or the budget.
        if (c.genre == Cellule::Genre::texte && c.texte.isEmpty())
            c.genre = Cellule::Genre::vide;
        if (!placer(f, ligne, colonne, c, &total)) {
            *trop_grande = true;
            return false;
        }
    }
    return !lecteur.hasError();
}

} // namespace

Feuille lire_xlsx(QIODevice *appareil)
{
    Feuille f;
    QuaZip zip(appareil);
    if (!zip.open(QuaZip::mdUnzip)) {
        f.erreur = classeur_illisible;
        return f;
    }
    QByteArray classeur, relations, partagees, feuille;
    QString erreur;
    const auto partie
        = [&](const QString &nom, QByteArray *contenu) { return lire_partie(zip, nom, contenu, &erreur); };
    QString chemin_feuille;
    if (partie(QStringLiteral("xl/workbook.xml"), &classeur)
        && partie(QStringLiteral("xl/_rels/workbook.xml.rels"), &relations))
        chemin_feuille = premiere_feuille(classeur, relations);
    // The usual name of the first sheet is tried when the workbook part is absent or names no
    // usable path, but not after a real error, whose message must stand.
    if (chemin_feuille.isEmpty() && erreur.isEmpty())
        chemin_feuille = QStringLiteral("xl/worksheets/sheet1.xml");
    QStringList chaines;
    // This part is optional: a workbook with only numbers or inline text may lack it, and
    // `chaines` then stays empty. It must be read before the sheet, whose cells look their text up
    // in it.
    if (erreur.isEmpty() && partie(QStringLiteral("xl/sharedStrings.xml"), &partagees)
        && !chaines_partagees(partagees, &chaines))
        erreur = classeur_illisible;
    // The second test of `erreur` runs after the part was tried: it gives the general message only
    // when the sheet is absent, and keeps a more precise one, such as the size limit, already set
    // by `lire_partie`.
    if (erreur.isEmpty() && !partie(chemin_feuille, &feuille) && erreur.isEmpty())
        erreur = classeur_illisible;
    bool trop_grande = false;
    if (erreur.isEmpty() && !lire_feuille_xml(feuille, chaines, &f, &trop_grande))
        erreur = trop_grande ? message_trop_de_cellules : classeur_illisible;
    zip.close();
    if (!erreur.isEmpty()) {
        // Drops the rows placed before the failure, so a caller never gets part of a list along
        // with an error.
        f = Feuille();
        f.erreur = erreur;
    }
    return f;
}

Feuille lire_xlsx(const QByteArray &octets)
{
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    return lire_xlsx(&tampon);
}

// ---- .xls ----

Feuille lire_xls(const QString &chemin)
{
    Feuille f;
    const void *classeur = nullptr;
    if (freexl_open(QFile::encodeName(chemin).constData(), &classeur) != FREEXL_OK) {
        // A failed opening may still have set the handle, which then has to be released.
        if (classeur)
            freexl_close(classeur);
        f.erreur = QFile::exists(chemin) ? classeur_illisible : QStringLiteral("Le fichier n'existe pas.");
        return f;
    }
    unsigned int lignes = 0;
    unsigned short colonnes = 0;
    unsigned int feuilles = 0;
    const bool lu = freexl_get_info(classeur, FREEXL_BIFF_SHEET_COUNT, &feuilles) == FREEXL_OK && feuilles > 0
        && freexl_select_active_worksheet(classeur, 0) == FREEXL_OK
        && freexl_worksheet_dimensions(classeur, &lignes, &colonnes) == FREEXL_OK;
    if (!lu) {
        freexl_close(classeur);
        f.erreur = classeur_illisible;
        return f;
    }
    // Every cell of the declared rectangle is stored here, blank ones included, so the product
    // itself is the cost: 2000 rows of 1000 columns pass, 2001 do not. Widening to 64 bits first
    // keeps the multiplication from overflowing.
    if (qint64(lignes) * colonnes > cellules_maximales) {
        freexl_close(classeur);
        f.erreur = message_trop_de_cellules;
        return f;
    }
    f.colonnes = colonnes;
    for (unsigned int l = 0; l < lignes && f.erreur.isEmpty(); ++l) {
        QList<Cellule> cellules;
        for (unsigned short c = 0; c < colonnes; ++c) {
            FreeXL_CellValue valeur;
            Cellule cellule;
            // The `break` leaves only this row; the outer loop then stops on `erreur`, and the
            // partial grid is thrown away after the handle is closed.
            if (freexl_get_cell_value(classeur, l, c, &valeur) != FREEXL_OK) {
                f.erreur = classeur_illisible;
                break;
            }
            switch (valeur.type) {
            case FREEXL_CELL_INT:
                cellule.genre = Cellule::Genre::nombre;
                cellule.nombre = valeur.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cellule.genre = Cellule::Genre::nombre;
                cellule.nombre = valeur.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                // The text belongs to the library and is valid only while the workbook is open;
                // the conversion makes the copy that the grid keeps.
                cellule.texte = constante_de_formule(QString::fromUtf8(valeur.value.text_value));
                cellule.genre = cellule.texte.isEmpty() ? Cellule::Genre::vide : Cellule::Genre::texte;
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cellule.texte = QString::fromUtf8(valeur.value.text_value);
                cellule.genre = Cellule::Genre::autre;
                break;
            // Other types, the null cell among them, are still added as empty cells, so that
            // positions in the row match column numbers.
            default:
                break;
            }
            cellules << cellule;
        }
        f.lignes << cellules;
    }
    freexl_close(classeur);
    if (!f.erreur.isEmpty()) {
        // The message is copied first because resetting `f` would erase it.
        const QString erreur = f.erreur;
        f = Feuille();
        f.erreur = erreur;
        return f;
    }
    // The formula cells FreeXL left empty: the values the writing program kept (codes written as
    // `="5A"` by an export, then saved as .xls by a spreadsheet program).
    const QHash<QPair<int, int>, Cellule> formules = formules_xls(chemin);
    // A kept value only fills a cell read as empty and inside the grid, so it neither replaces
    // what FreeXL returned nor adds rows or columns. The hash has no order, which does not matter
    // as each position appears once.
    for (auto i = formules.cbegin(); i != formules.cend(); ++i) {
        const int ligne = i.key().first;
        const int colonne = i.key().second;
        if (ligne < f.lignes.size() && colonne < f.lignes.at(ligne).size()
            && f.lignes.at(ligne).at(colonne).genre == Cellule::Genre::vide)
            f.lignes[ligne][colonne] = i.value();
    }
    return f;
}

} // namespace Liste_eleves
