// SPDX-License-Identifier: GPL-3.0-or-later
// The results of the formula cells of an .xls workbook's first sheet. FreeXL reads every other
// cell but leaves these empty, while exports opened in a spreadsheet program and saved as .xls
// hold their codes so (`="5A"`). The workbook's stream is taken from the compound file by libgsf;
// its BIFF8 records are walked here: the sheets' list, then the first sheet's FORMULA records
// (and the shared formulas they point to): a formula that is a text constant gives that text,
// any other the value the writing program kept (a number, or a text in the STRING record after
// it).

#include "moteur_tavo/listes/liste_eleves.h"

#include <QFile>
#include <QtEndian>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <climits>
#include <cstring>
#include <optional>

namespace Liste_eleves {

namespace {

constexpr quint16 bof = 0x0809;
constexpr quint16 eof = 0x000A;
constexpr quint16 boundsheet = 0x0085;
constexpr quint16 formula = 0x0006;
constexpr quint16 string_record = 0x0207;
constexpr quint16 continue_record = 0x003C;
// Records that may stand between a FORMULA and its STRING.
constexpr quint16 shrfmla = 0x04BC;
constexpr quint16 array = 0x0221;
constexpr quint16 table = 0x0236;

// The workbook's stream ("Workbook", BIFF8), at most `taille_maximale` bytes; empty otherwise.
QByteArray flux_du_classeur(const QString &chemin)
{
    QByteArray octets;
    GError *erreur = nullptr;
    GsfInput *fichier = gsf_input_stdio_new(QFile::encodeName(chemin).constData(), &erreur);
    if (erreur)
        g_error_free(erreur);
    if (!fichier)
        return octets;
    erreur = nullptr;
    GsfInfile *compose = gsf_infile_msole_new(fichier, &erreur);
    if (erreur)
        g_error_free(erreur);
    g_object_unref(fichier);
    if (!compose)
        return octets;
    GsfInput *flux = gsf_infile_child_by_name(compose, "Workbook");
    if (flux) {
        const gsf_off_t taille = gsf_input_size(flux);
        if (taille > 0 && taille <= taille_maximale) {
            octets.resize(int(taille));
            if (!gsf_input_read(flux, size_t(taille), reinterpret_cast<guint8 *>(octets.data())))
                octets.clear();
        }
        g_object_unref(flux);
    }
    g_object_unref(compose);
    return octets;
}

struct Enregistrement
{
    quint16 type = 0;
    int debut = 0; // of its data in the stream
    int longueur = 0;
};

// The record at `*position`, which then moves past it; false at the end or on a cut record.
bool suivant(const QByteArray &flux, int *position, Enregistrement *e)
{
    if (*position < 0 || flux.size() - *position < 4)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(flux.constData()) + *position;
    e->type = qFromLittleEndian<quint16>(p);
    e->longueur = qFromLittleEndian<quint16>(p + 2);
    e->debut = *position + 4;
    if (flux.size() - e->debut < e->longueur)
        return false;
    *position = e->debut + e->longueur;
    return true;
}

// The text of a STRING record and the CONTINUE records after it (each continuation begins with its
// own flag byte: characters on one byte or two).
QString texte_string(const QByteArray &flux, const Enregistrement &premier, int *position)
{
    const auto *octets = reinterpret_cast<const uchar *>(flux.constData());
    if (premier.longueur < 3)
        return QString();
    int reste = qFromLittleEndian<quint16>(octets + premier.debut);
    QString texte;
    Enregistrement e = premier;
    int ici = premier.debut + 2;
    while (true) {
        const int fin = e.debut + e.longueur;
        if (ici >= fin)
            break;
        const bool deux_octets = octets[ici] & 0x01;
        ++ici;
        while (reste > 0 && ici + (deux_octets ? 2 : 1) <= fin) {
            texte
                += deux_octets ? QChar(qFromLittleEndian<quint16>(octets + ici)) : QChar(ushort(octets[ici]));
            ici += deux_octets ? 2 : 1;
            --reste;
        }
        if (reste == 0)
            break;
        // The rest of the characters in a CONTINUE record.
        int apres = *position;
        Enregistrement c;
        if (!suivant(flux, &apres, &c) || c.type != continue_record)
            break;
        *position = apres;
        e = c;
        ici = c.debut;
    }
    return texte;
}

// The text of a formula made of a single text constant (a ptgStr token, and parentheses around
// it); nothing for any other formula.
std::optional<QString> texte_constant(const QByteArray &jetons)
{
    const auto *q = reinterpret_cast<const uchar *>(jetons.constData());
    const int n = int(jetons.size());
    if (n < 3 || q[0] != 0x17)
        return std::nullopt;
    const int caracteres = q[1];
    const bool deux_octets = q[2] & 0x01;
    int fin = 3 + caracteres * (deux_octets ? 2 : 1);
    if (fin > n)
        return std::nullopt;
    QString texte;
    for (int i = 3; i < fin; i += deux_octets ? 2 : 1)
        texte += deux_octets ? QChar(qFromLittleEndian<quint16>(q + i)) : QChar(ushort(q[i]));
    while (fin < n && q[fin] == 0x15) // ptgParen
        ++fin;
    if (fin != n)
        return std::nullopt;
    return texte;
}

} // namespace

QHash<QPair<int, int>, Cellule> formules_xls(const QString &chemin)
{
    QHash<QPair<int, int>, Cellule> resultats;
    const QByteArray flux = flux_du_classeur(chemin);
    const auto *octets = reinterpret_cast<const uchar *>(flux.constData());
    // The globals: the stream offset of the first sheet.
    int position = 0;
    Enregistrement e;
    if (!suivant(flux, &position, &e) || e.type != bof)
        return resultats;
    int feuille = -1;
    while (suivant(flux, &position, &e) && e.type != eof) {
        if (e.type == boundsheet && e.longueur >= 6) {
            feuille = int(qMin<quint32>(qFromLittleEndian<quint32>(octets + e.debut), quint32(INT_MAX)));
            break;
        }
    }
    if (feuille < 0)
        return resultats;
    // The first sheet's records, up to its own end (charts inside it have their own BOF and EOF).
    struct Formule
    {
        QPair<int, int> place;
        Cellule valeur; // the value kept, when the writing program kept one
        QByteArray jetons; // the formula's tokens
    };
    QList<Formule> formules;
    QHash<QPair<int, int>, QByteArray> partagees; // shared formulas' tokens, by their first cell
    position = feuille;
    int profondeur = 0;
    bool en_attente = false; // the last FORMULA's text follows in a STRING record
    while (suivant(flux, &position, &e)) {
        if (e.type == bof) {
            ++profondeur;
            continue;
        }
        if (e.type == eof) {
            if (--profondeur <= 0)
                break;
            continue;
        }
        if (profondeur != 1)
            continue;
        const uchar *p = octets + e.debut;
        if (e.type == formula && e.longueur >= 22) {
            Formule f;
            f.place = QPair<int, int>(qFromLittleEndian<quint16>(p), qFromLittleEndian<quint16>(p + 2));
            const int taille = qMin<int>(qFromLittleEndian<quint16>(p + 20), e.longueur - 22);
            f.jetons = QByteArray(reinterpret_cast<const char *>(p + 22), taille);
            en_attente = false;
            if (p[12] == 0xFF && p[13] == 0xFF) {
                switch (p[6]) {
                case 0: // a text, in the STRING record that follows
                    en_attente = true;
                    break;
                case 1: // a boolean
                    f.valeur.genre = Cellule::Genre::autre;
                    f.valeur.texte = p[8] ? QStringLiteral("VRAI") : QStringLiteral("FAUX");
                    break;
                case 2: // an error
                    f.valeur.genre = Cellule::Genre::autre;
                    f.valeur.texte = QStringLiteral("#ERREUR");
                    break;
                default: // 3: an empty text
                    break;
                }
            } else {
                const quint64 bits = qFromLittleEndian<quint64>(p + 6);
                double nombre;
                std::memcpy(&nombre, &bits, sizeof nombre);
                f.valeur.genre = Cellule::Genre::nombre;
                f.valeur.nombre = nombre;
            }
            formules << f;
            continue;
        }
        if (e.type == string_record && en_attente && !formules.isEmpty()) {
            Cellule &c = formules.last().valeur;
            c.texte = texte_string(flux, e, &position);
            c.genre = c.texte.isEmpty() ? Cellule::Genre::vide : Cellule::Genre::texte;
            en_attente = false;
            continue;
        }
        if (e.type == shrfmla && e.longueur >= 10) {
            const QPair<int, int> premiere(qFromLittleEndian<quint16>(p), p[4]);
            const int taille = qMin<int>(qFromLittleEndian<quint16>(p + 8), e.longueur - 10);
            partagees.insert(premiere, QByteArray(reinterpret_cast<const char *>(p + 10), taille));
            continue;
        }
        if (e.type != array && e.type != table)
            en_attente = false;
    }
    for (const Formule &f : qAsConst(formules)) {
        // A formula that is a text constant is that text, whatever value was kept (LibreOffice
        // keeps 0 for `="5A"`); a shared formula is found by its first cell.
        QByteArray jetons = f.jetons;
        if (jetons.size() >= 5 && uchar(jetons.at(0)) == 0x01) {
            const auto *q = reinterpret_cast<const uchar *>(jetons.constData());
            jetons = partagees.value(
                QPair<int, int>(qFromLittleEndian<quint16>(q + 1), qFromLittleEndian<quint16>(q + 3)));
        }
        Cellule c = f.valeur;
        if (const std::optional<QString> constante = texte_constant(jetons)) {
            c = Cellule();
            c.texte = *constante;
            c.genre = constante->isEmpty() ? Cellule::Genre::vide : Cellule::Genre::texte;
        } else if (c.genre == Cellule::Genre::texte) {
            c.texte = constante_de_formule(c.texte);
        }
        if (c.genre != Cellule::Genre::vide)
            resultats.insert(f.place, c);
    }
    return resultats;
}

} // namespace Liste_eleves
