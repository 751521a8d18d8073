#pragma once

#include <QByteArray>
#include <QCollator>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

class QIODevice;

// The class lists that schools export (.xls, .xlsx, .csv with a header row and the columns
// surname, first name, class): read into a grid of cells, then turned into pupil rows sorted by
// class. Widget-free, so that the tests and the fuzzer use it without a window.
//
// The code is spread over five files: the analysis (liste_eleves.cpp), the header row and the
// names it may give the columns (_entetes), CSV text (_csv), workbooks (_classeurs) and the file
// with the choice of reader from its first bytes (_fichier). The readers (_csv, _classeurs,
// _fichier) are a library of their own, which the program that reads a list apart
// (`tavorel-liste`, see Lecture_Isolee) links alone.
namespace Liste_eleves {

enum class Format { Xls, Xlsx, Csv };

// The kind of file from its extension, the part of the name from the last dot on, in any case
// (".XLS" reads like ".xls"). What reader a file then gets depends on its content (see
// `lire_fichier`).
std::optional<Format> format_du_fichier(const QString &chemin);

// A workbook part that unpacks to more than this is refused; a CSV file larger than this too.
inline constexpr qint64 taille_maximale = qint64(50) * 1024 * 1024;
// A spreadsheet row or column beyond these is refused (the limits of the spreadsheet programs).
inline constexpr int lignes_maximales = 1048576;
inline constexpr int colonnes_maximales = 16384;
// A sheet that would take more cells than this (counting the empty cells before the last one of
// each row) is refused: a class list holds a few tens of thousands, while a small file with one
// cell far to the right on every row would otherwise ask for gigabytes.
inline constexpr qint64 cellules_maximales = 2000000;
inline const QString message_trop_de_cellules
    = QStringLiteral("La feuille compte plus de deux millions de cellules : ce n'est pas une liste "
                     "d'élèves, le fichier est refusé.");
// Why a workbook that FreeXL or the archive reader refuses is not read.
inline const QString message_classeur_illisible
    = QStringLiteral("Le classeur est endommagé ou n'est pas un classeur Excel que Tavorel sait lire.");
// The header row is looked for among this many first rows of the sheet (title rows, blank rows
// and the like may come before it).
inline constexpr int lignes_avant_titres = 30;

struct Cellule
{
    enum class Genre { vide, texte, nombre, autre };
    Genre genre = Genre::vide;
    QString texte; // the text of a text cell; the value written out for a date or a boolean
    double nombre = 0;
};

// One sheet as read: its rows from the sheet's first, each as its cells from column A; a missing
// cell is empty, and row k of the list is row k + 1 as a spreadsheet program shows the file (a
// blank line of a CSV file is an empty row). `colonnes`: the sheet's column count (for a CSV
// file, the largest number of fields of a row). `erreur`: why the file could not be read, in
// French; empty when read.
struct Feuille
{
    QList<QList<Cellule>> lignes;
    int colonnes = 0;
    QString erreur;
};

// The readers. `lire_xls` needs a file (FreeXL reads from a path).
Feuille lire_csv(const QByteArray &octets);
Feuille lire_xlsx(QIODevice *appareil);
Feuille lire_xlsx(const QByteArray &octets);
Feuille lire_xls(const QString &chemin);
// The values the writing program kept for the formula cells of an .xls workbook's first sheet, by
// (row, column) from 0 (FreeXL reads them as empty cells); a text cell's text through
// `constante_de_formule`. Nothing for what cannot be read.
QHash<QPair<int, int>, Cellule> formules_xls(const QString &chemin);

// Why `chemin` cannot be read as a list before anything is opened: it does not exist, or it is
// not a regular file (a folder, a FIFO, a device, a socket: links followed), said in French;
// empty for a regular file.
QString refus_du_chemin(const QString &chemin);

// The file at `chemin`, read in this process by the reader its first bytes call for, whatever
// its extension: a compound file (.xls) by FreeXL, a zip archive as an .xlsx workbook, text as
// CSV. An HTML page or an XML file (which some school software saves under an .xls name) is
// refused with a message that says what it is and how to make a list of it; so is what
// `refus_du_chemin` refuses. This is what `tavorel-liste` runs: the program itself reads a list
// through `lire`, in that other process.
Feuille lire_fichier(const QString &chemin);
// The same for bytes in memory named `nom` (for its extension); a compound file cannot be read
// this way (FreeXL reads files only).
Feuille lire_octets(const QByteArray &octets, const QString &nom);

// The text of a CSV file: UTF-16 when it begins with a byte-order mark (or, without one, when its
// zero bytes show it), else UTF-8 (its byte-order mark dropped) when the bytes are valid UTF-8,
// Windows-1252 otherwise.
QString decoder_csv(const QByteArray &octets);
// The rows and fields of a CSV text under the usual rules (double quotes around fields, doubled
// inside), the separator being ",", ";" or a tab: the one found most often outside quotes on
// the first lines (a comma when there is none). A line with no character at all gives an
// empty row. A quote opened at the start of a field and never closed takes the rest of the
// text into that field; when that rest holds a line end, `*guillemet_ouvert` (when given) is
// the line of the text, from 1, where the quote opened, else 0.
QList<QStringList> champs_csv(const QString &texte, int *guillemet_ouvert = nullptr);

// The text a spreadsheet shows for a cell written as a formula that is only a quoted constant:
// `="5A"` -> 5A, `= "Il dit ""oui"""` -> Il dit "oui" (school exports write codes and dates so,
// to keep them as text). Anything else, a real formula (`=A1+1`) included, is given back as it
// is. Every reader passes its text cells through it.
QString constante_de_formule(const QString &texte);

// A cell's text as the list uses it: non-breaking and other blanks, tabs and line breaks made
// single blanks, invisible marks dropped, no blank at either end.
QString texte_propre(const QString &texte);

// A header name made comparable: case, accents, blanks and punctuation left out ("Prénom 1" ->
// "prenom1", "Div." -> "div").
QString nom_normalise(const QString &entete);

// The names a header row may give each column, as a teacher would read them, in the order the
// columns are looked for. The class column may also be, among the first three columns, one
// whose header begins with "Cl", "CL", "cl", "Di", "DI" or "di".
QStringList noms_acceptes_nom();
QStringList noms_acceptes_prenom();
QStringList noms_acceptes_classe();
// The names of a single column holding the surname and the first names ("Élève", "Nom et
// prénom"): each cell is split by `separer_nom_prenom`.
QStringList noms_acceptes_eleve();
// The sentence that lists them, for the messages.
QString texte_noms_acceptes();

// Where the header row is and which columns it names (from 0). `prenom` is -1 when `nom` is a
// single column holding both the surname and the first names.
struct Titres
{
    int ligne = -1;
    int nom = -1;
    int prenom = -1;
    int classe = -1;
};

// Whether a header names something that is neither a surname nor a first name: a date of birth,
// the sex, an identifier, an option, an address... (the older rule never takes such a column).
bool nomme_autre_chose(const QString &entete);

// The header row among the first `lignes_avant_titres` rows, looked for in this order:
// 1. the first row that names the surname, first name and class columns with accepted names;
// 2. the first that names a single pupil column (`noms_acceptes_eleve`) and the class column
//    (by name, or by its beginning among the first three columns), and no first-name column;
// 3. the older rule: the first whose class column (by name, or by its beginning as above) is one
//    of the first three, the two other columns of the first three, both titled and neither
//    naming something else (`nomme_autre_chose`), being the surname and the first name in that
//    order.
// Nothing, with the reason and the accepted names in `erreur`, when no row qualifies.
std::optional<Titres> trouver_titres(const Feuille &feuille, QString *erreur);

// A single pupil cell split into surname and first names: the surname is the run of words written
// in capitals at the start ("DE LA FONTAINE Jean-Baptiste", "N'DIAYE Aïssatou", "MARTIN-LEROY Zoé
// Anne") or, failing that, at the end ("Zoé MARTIN"), the first names the rest; a word in
// capitals has two letters at least ("MARTIN J."). Nothing when the split is doubtful: a single
// word, no word or every word in capitals, capitals in the middle only.
std::optional<std::pair<QString, QString>> separer_nom_prenom(const QString &texte);

// The collation pupils' names are sorted with: French, accents and case weighing after the
// letters, as a directory sorts them (ICU's collation, through QCollator).
QCollator collation_des_noms();

// Class names in natural order: the numbers inside them compared as numbers ("6" < "10" <
// "301", "6e2" < "6e10"), the rest as text, case and accents aside first, then the shorter
// first ("5" before "05"). Negative, zero or positive like QString::compare; zero only for equal
// texts.
int comparer_classes(const QString &a, const QString &b);

// What reading a class list gives.
struct Resultat
{
    enum class Issue {
        reussi,
        deux_colonnes, // two columns or fewer (but a pupil column and a class column): the "Erreur" box
        echec, // any other failure, with its reason in `message`
    };
    Issue issue = Issue::echec;
    QString message;
    // Pupil rows (surname, first name, class), sorted by class, then by surname and first name
    // (`Ordre_Alphabetique`; pupils of equal names in the order of the file). All three cells
    // are non-empty, but for the first name of the pupils of `noms_non_separes`.
    QList<QStringList> eleves;
    // Whether the file gave the pupils of some class in another order.
    bool ordre_change = false;
    // The header of the single column holding surnames and first names, when the list has one;
    // empty otherwise.
    QString colonne_eleve;
    // Its cells that could not be split (`separer_nom_prenom`): each kept whole as the surname,
    // with an empty first name; the pupil rows in the list's order.
    QList<QStringList> noms_non_separes;
    // The distinct class names, in natural order.
    QStringList classes;
    // The header row's number (from 1).
    int ligne_titres = 0;

    // A row below the header that is not in the list.
    struct Ligne_Ecartee
    {
        enum class Raison {
            case_vide, // a surname, first name or class cell is empty
            titres_repetes, // the header row again (exports repeat it before each class)
        };
        int numero = 0; // from 1, as a spreadsheet program shows it
        Raison raison = Raison::case_vide;
        QStringList cellules; // surname, first name, class as read
    };
    QList<Ligne_Ecartee> ecartees;

    // The rows left out because a cell was empty (the repeated headers are not counted).
    int lignes_incompletes() const;
};

// The pupil rows of a sheet.
Resultat analyser(const Feuille &feuille);

// The file read apart, in a process of its own with memory and time limits
// (`Lecture_Isolee::lire`), then analysed here. An unrecognised extension gives `echec` with an
// empty message.
Resultat lire(const QString &chemin);

// The tab's console text for a list read: the pupils, then the classes.
QString texte_console(const Resultat &resultat);

// The rows left out, one line each with its number and what was missing; empty when none was.
QString texte_lignes_ecartees(const Resultat &resultat);

// What the console says besides the pupils and the classes: the names split from one column
// (and those that could not be), the order made alphabetical; empty when there is nothing to
// say.
QString texte_remarques(const Resultat &resultat);

// `classes` written as the log writes lists: ['5A', '6B'].
QString liste_entre_crochets(const QStringList &textes);

// Pupil rows as lists of three texts, in the form the HTML builder and the log take.
QVariantList en_variantes(const QList<QStringList> &eleves);

} // namespace Liste_eleves
