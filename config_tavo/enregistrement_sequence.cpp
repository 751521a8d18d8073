/*
 * Works on a sequence record held as nested QVariant lists, whose slots are found by position.
 * Every value is first sorted into a kind by genre; the typed readers, the comparison and the text
 * rendering then branch on that kind, so a value of the wrong kind reads as empty or zero and is
 * not converted. On top of these come the operations on a whole record: checking its length,
 * building an empty one, measuring its lists and replacing picture paths by base64 data obtained
 * through a callback. No state is kept between calls.
 */
#include "enregistrement_sequence.h"

#include <QStringList>

#include <utility>

namespace Enregistrement {

namespace {

// Sign and magnitude, so that every QVariant integer type compares by value.
std::pair<bool, quint64> entier_canonique(const QVariant &valeur)
{
    // Unsigned types go apart because their upper half does not fit a qint64. The sign keeps -1,
    // whose magnitude is stored as 2^64 - 1, from equalling the unsigned 2^64 - 1.
    if (valeur.type() == QVariant::ULongLong || valeur.type() == QVariant::UInt)
        return { false, valeur.toULongLong() };
    const qint64 x = valeur.toLongLong();
    return { x < 0, static_cast<quint64>(x) };
}

} // namespace

// Integer widths count as one kind, and so do both list types. A bool, a double or an invalid
// QVariant gives Genre::autre, so no typed reader accepts it.
Genre genre(const QVariant &valeur)
{
    switch (static_cast<int>(valeur.type())) {
    case QMetaType::QString:
        return Genre::texte;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Genre::entier;
    case QMetaType::QByteArray:
        return Genre::octets;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return Genre::liste;
    default:
        return Genre::autre;
    }
}

bool est_zero(const QVariant &valeur)
{
    return est_entier(valeur) && entier_canonique(valeur) == std::pair<bool, quint64>(false, 0);
}

QString texte(const QVariant &valeur)
{
    return est_texte(valeur) ? valeur.toString() : QString();
}

qint64 entier(const QVariant &valeur)
{
    return est_entier(valeur) ? valeur.toLongLong() : 0;
}

QByteArray octets(const QVariant &valeur)
{
    return est_octets(valeur) ? valeur.toByteArray() : QByteArray();
}

QVariantList liste(const QVariant &valeur)
{
    return est_liste(valeur) ? valeur.toList() : QVariantList();
}

// An index outside the list gives an invalid QVariant, which the typed readers turn into an empty
// value: short rows need no size check first.
QVariant element(const QVariantList &liste, int i)
{
    return (i >= 0 && i < liste.size()) ? liste.at(i) : QVariant();
}

// Kinds must match before values do: an Int 3 equals a LongLong 3, but not the text "3". Lists are
// compared in order, at every depth.
bool identiques(const QVariant &a, const QVariant &b)
{
    const Genre g = genre(a);
    if (g != genre(b))
        return false;
    switch (g) {
    case Genre::texte:
        return a.toString() == b.toString();
    case Genre::entier:
        return entier_canonique(a) == entier_canonique(b);
    case Genre::octets:
        return a.toByteArray() == b.toByteArray();
    case Genre::liste: {
        const QVariantList la = a.toList();
        const QVariantList lb = b.toList();
        if (la.size() != lb.size())
            return false;
        for (int i = 0; i < la.size(); ++i) {
            if (!identiques(la.at(i), lb.at(i)))
                return false;
        }
        return true;
    }
    case Genre::autre:
        return a == b;
    }
    return false;
}

// Only the length is checked; the slots may still hold values of the wrong kind.
bool est_enregistrement(const QVariant &valeur)
{
    return est_liste(valeur) && valeur.toList().size() == nombre_de_cases;
}

// Works on a copy of the references, stored back at the end. Without garder_illisibles, the first
// unreadable picture returns false and leaves the record untouched; with it, that row keeps its
// path, the others are still converted, and the result is false.
bool incorporer_images(QVariantList *enregistrement, const Source_Images &base64_de, bool garder_illisibles)
{
    if (enregistrement->size() <= Case::liste_ref_artistiques)
        return true;
    bool toutes = true;
    QVariantList references = liste(enregistrement->at(Case::liste_ref_artistiques));
    for (QVariant &reference : references) {
        QVariantList ligne = liste(reference);
        // A row already holding bytes is passed over, so a second call does not convert it again.
        if (ligne.isEmpty() || !est_texte(ligne.first()))
            continue;
        const QString chemin = ligne.first().toString();
        // A blank path counts as unreadable without asking base64_de.
        const std::optional<QByteArray> base64
            = chemin.trimmed().isEmpty() ? std::nullopt : base64_de(chemin);
        if (!base64) {
            if (!garder_illisibles)
                return false;
            toutes = false;
            continue;
        }
        ligne[0] = *base64;
        // The path moves to the end of a three-value row: [path, a, b] becomes [data, a, b, path].
        // Rows of other lengths lose it.
        if (ligne.size() == 3)
            ligne << chemin;
        reference = ligne;
    }
    (*enregistrement)[Case::liste_ref_artistiques] = references;
    return toutes;
}

int plus_longue_liste(const QVariantList &enregistrement)
{
    int plus_longue = 0;
    for (int i = Case::liste_questions_enseignement; i <= Case::liste_evaluation; ++i)
        plus_longue = qMax(plus_longue, int(liste(element(enregistrement, i)).size()));
    return plus_longue;
}

// Slots are appended in order, 12 + 1 + 5 + 2 = 20; their number must stay equal to
// nombre_de_cases for est_enregistrement to accept the result.
QVariantList vide()
{
    QVariantList enregistrement;
    for (int i = 0; i < 12; ++i)
        enregistrement << QString();
    QVariantList champs;
    for (int i = 0; i < nombre_de_champs_pratique; ++i)
        champs << qint64(0);
    // The QVariant wrapper keeps the list as one slot. Appended bare, its elements would be
    // spliced in, and an empty list would add nothing.
    enregistrement << QVariant(champs);
    for (int i = 0; i < 5; ++i)
        enregistrement << QVariant(QVariantList());
    enregistrement << QString() << QString();
    return enregistrement;
}

namespace {

// A text between quotes, the way the log has always shown lists: single quotes, or double
// quotes when the text holds a single quote and no double quote.
QString texte_cite(const QString &texte)
{
    const bool guillemets_doubles = texte.contains(QLatin1Char('\'')) && !texte.contains(QLatin1Char('"'));
    const QChar marque = guillemets_doubles ? QLatin1Char('"') : QLatin1Char('\'');
    QString sortie = marque;
    for (const QChar c : texte) {
        // Only the quote mark in use is escaped: a text holding both kinds stays in single quotes,
        // with \' inside and " left alone.
        if (c == QLatin1Char('\\'))
            sortie += QLatin1String("\\\\");
        else if (c == marque)
            sortie += QLatin1String("\\") + c;
        else if (c == QLatin1Char('\n'))
            sortie += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            sortie += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            sortie += QLatin1String("\\t");
        else
            sortie += c;
    }
    return sortie + marque;
}

QString octets_cites(const QByteArray &octets)
{
    QString sortie = QStringLiteral("b'");
    for (const char c : octets) {
        // Where char is signed, byte 0xe9 would be negative; as unsigned it prints as \xe9.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '\'')
            sortie += QLatin1String("\\") + QLatin1Char(c);
        else if (u >= 0x20 && u < 0x7f)
            sortie += QLatin1Char(c);
        else
            sortie += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return sortie + QLatin1Char('\'');
}

} // namespace

QString en_texte(const QVariant &valeur)
{
    switch (genre(valeur)) {
    case Genre::texte:
        return texte_cite(valeur.toString());
    case Genre::entier:
        // Read as signed, a ULongLong above the qint64 range would print as negative.
        return valeur.type() == QVariant::ULongLong ? QString::number(valeur.toULongLong())
                                                    : QString::number(valeur.toLongLong());
    case Genre::octets:
        return octets_cites(valeur.toByteArray());
    case Genre::liste: {
        QStringList elements;
        for (const QVariant &element : valeur.toList())
            elements << en_texte(element);
        return QLatin1Char('[') + elements.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    case Genre::autre:
        break;
    }
    return QStringLiteral("None");
}

} // namespace Enregistrement
