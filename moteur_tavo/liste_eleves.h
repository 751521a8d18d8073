#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class QIODevice;

// The class lists that schools export (.xls, .xlsx, .csv with a header row and the columns
// surname, first name, class): read into a grid of cells, then turned into pupil rows sorted by
// class. Widget-free, so that the tests and the fuzzer use it without a window.
namespace Liste_eleves {

enum class Format { Xls, Xlsx, Csv };

// The kind of file from its extension, the part of the name from the last dot on, compared
// exactly (".XLS" is not recognised).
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

struct Cellule
{
    enum class Genre { vide, texte, nombre, autre };
    Genre genre = Genre::vide;
    QString texte; // the text of a text cell; the value written out for a date or a boolean
    double nombre = 0;
};

// One sheet as read: its rows from the first (the header), each as its cells from column A; a
// missing cell is empty. `colonnes`: the sheet's column count (for a CSV file, the number of
// fields of its first row). `erreur`: why the file could not be read, in French; empty when read.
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
// The file at `chemin` read by the reader of `format`.
Feuille lire_fichier(const QString &chemin, Format format);

// The text of a CSV file: UTF-8 (its byte-order mark dropped) when the bytes are valid UTF-8,
// Windows-1252 otherwise.
QString decoder_csv(const QByteArray &octets);
// The rows and fields of a CSV text under the usual rules (double quotes around fields, doubled
// inside), the separator being ",", ";" or a tab: the one found most often outside quotes on
// the first line (a comma when there is none). Lines with no character at all are skipped.
QList<QStringList> champs_csv(const QString &texte);

// What reading a class list gives.
struct Resultat
{
    enum class Issue {
        reussi,
        deux_colonnes, // two columns or fewer: the "Erreur" box
        echec, // any other failure, with its reason in `message`
    };
    Issue issue = Issue::echec;
    QString message;
    // Pupil rows (surname, first name, class), all three non-empty, sorted by class; within a
    // class, in the order of the file.
    QList<QStringList> eleves;
    // The distinct class names, sorted.
    QStringList classes;
};

// The pupil rows of a sheet read in `format`.
Resultat analyser(const Feuille &feuille, Format format);

// The file read and analysed. An unrecognised extension gives `echec` with an empty message.
Resultat lire(const QString &chemin);

// The tab's console text for a list read.
QString texte_console(const Resultat &resultat);

// `classes` written as the log writes lists: ['5A', '6B'].
QString liste_entre_crochets(const QStringList &textes);

// Pupil rows as lists of three texts, in the form the HTML builder and the log take.
QVariantList en_variantes(const QList<QStringList> &eleves);

// A header name made comparable: blanks simplified, case folded, accents removed.
QString nom_normalise(const QString &entete);

} // namespace Liste_eleves
