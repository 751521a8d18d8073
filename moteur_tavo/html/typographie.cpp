// SPDX-License-Identifier: GPL-3.0-or-later
#include "moteur_tavo/html/typographie.h"

#include <QHash>
#include <QVector>

namespace Typographie {

namespace {

// One piece of the text: a character, an entity standing for one, or what is no character to the
// rules (a tag, the contents of a <style>).
struct Piece
{
    enum Genre {
        Caractere, // `sortie` holds the character itself
        Entite, // "&…;": `caractere` is what it stands for
        Transparent, // an inline tag: the characters on each side still meet
        Coupure, // a tag that starts a line or a cell, or text the rules do not touch
    };
    Genre genre = Caractere;
    QString sortie; // what is written out
    QChar caractere; // what the rules see (characters and entities)
    bool fine_apres = false; // a narrow space was written after it
};

bool est_signe(QChar c)
{
    return c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char('?') || c == QLatin1Char('!');
}

bool est_insecable(QChar c)
{
    return c == QChar(0x00A0) || c == espace_fine || c == QChar(0x2007);
}

// A blank a line may break at.
bool est_blanc_secable(QChar c)
{
    return c.isSpace() && !est_insecable(c);
}

// What may follow a mark that ends a word.
bool ferme_un_mot(QChar c)
{
    static const QString fermants = QStringLiteral(")]}\"'\u2019\u00BB.,\u2026");
    return c.isSpace() || est_signe(c) || fermants.contains(c);
}

QChar caractere_d_entite(const QString &entite)
{
    static const QHash<QString, QChar> noms {
        { QStringLiteral("nbsp"), QChar(0x00A0) },
        { QStringLiteral("amp"), QLatin1Char('&') },
        { QStringLiteral("lt"), QLatin1Char('<') },
        { QStringLiteral("gt"), QLatin1Char('>') },
        { QStringLiteral("quot"), QLatin1Char('"') },
        { QStringLiteral("apos"), QLatin1Char('\'') },
        { QStringLiteral("laquo"), QChar(0x00AB) },
        { QStringLiteral("raquo"), QChar(0x00BB) },
    };
    const QString nom = entite.mid(1, entite.size() - 2);
    if (nom.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = nom.startsWith(QStringLiteral("#x"), Qt::CaseInsensitive)
            ? nom.mid(2).toUInt(&ok, 16)
            : nom.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code < 0x10000)
            return QChar(static_cast<ushort>(code));
        return QLatin1Char('x');
    }
    // Any other named entity is a letter to the rules.
    return noms.value(nom, QLatin1Char('x'));
}

class Regles
{
public:
    explicit Regles(QVector<Piece> pieces)
        : m_pieces(std::move(pieces))
    { }

    QString appliquer()
    {
        for (int i = 0; i < m_pieces.size(); ++i) {
            if (!est_caractere(i))
                continue;
            const QChar c = m_pieces.at(i).caractere;
            if (est_signe(c) || c == QChar(0x00BB))
                espacer_avant(i, c == QChar(0x00BB));
            else if (c == QChar(0x00AB))
                espacer_apres(i);
        }
        QString sortie;
        for (const Piece &piece : qAsConst(m_pieces))
            sortie += piece.sortie;
        return sortie;
    }

private:
    bool est_caractere(int i) const
    {
        return m_pieces.at(i).genre == Piece::Caractere || m_pieces.at(i).genre == Piece::Entite;
    }

    // The character before (pas -1) or after (pas 1) piece i, across inline tags; -1 at a line
    // or cell start, or at either end.
    int voisin(int i, int pas) const
    {
        for (int j = i + pas; j >= 0 && j < m_pieces.size(); j += pas) {
            if (m_pieces.at(j).genre == Piece::Coupure)
                return -1;
            if (est_caractere(j))
                return j;
        }
        return -1;
    }

    bool blanc_secable(int j) const
    {
        return m_pieces.at(j).genre == Piece::Caractere && est_blanc_secable(m_pieces.at(j).caractere);
    }

    // The blanks at j and before it (a run of them) become one narrow space, at j.
    void remplacer_blancs(int j)
    {
        m_pieces[j].sortie = espace_fine;
        m_pieces[j].caractere = espace_fine;
        for (int k = voisin(j, -1); k >= 0 && blanc_secable(k); k = voisin(k, -1)) {
            m_pieces[k].sortie.clear();
            m_pieces[k].caractere = espace_fine;
        }
    }

    void espacer_avant(int i, bool guillemet)
    {
        const int avant = voisin(i, -1);
        if (avant < 0)
            return;
        const Piece &precedent = m_pieces.at(avant);
        if (blanc_secable(avant)) {
            remplacer_blancs(avant);
            return;
        }
        if (est_insecable(precedent.caractere) || precedent.fine_apres)
            return;
        if (!guillemet) {
            if (est_signe(precedent.caractere))
                return;
            const int apres = voisin(i, 1);
            if (apres >= 0 && !ferme_un_mot(m_pieces.at(apres).caractere))
                return;
        }
        m_pieces[i].sortie.prepend(espace_fine);
    }

    void espacer_apres(int i)
    {
        const int apres = voisin(i, 1);
        if (apres < 0)
            return;
        if (blanc_secable(apres)) {
            m_pieces[apres].sortie = espace_fine;
            m_pieces[apres].caractere = espace_fine;
            for (int k = voisin(apres, 1); k >= 0 && blanc_secable(k); k = voisin(k, 1)) {
                m_pieces[k].sortie.clear();
                m_pieces[k].caractere = espace_fine;
            }
            return;
        }
        if (est_insecable(m_pieces.at(apres).caractere))
            return;
        m_pieces[i].sortie.append(espace_fine);
        m_pieces[i].fine_apres = true;
    }

    QVector<Piece> m_pieces;
};

Piece caractere(QChar c)
{
    Piece piece;
    piece.sortie = c;
    piece.caractere = c;
    return piece;
}

bool coupe_la_ligne(const QString &nom)
{
    static const QStringList en_ligne { QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u"),
        QStringLiteral("s"), QStringLiteral("em"), QStringLiteral("strong"), QStringLiteral("font"),
        QStringLiteral("span"), QStringLiteral("a"), QStringLiteral("sup"), QStringLiteral("sub"),
        QStringLiteral("small"), QStringLiteral("big") };
    return !en_ligne.contains(nom);
}

} // namespace

QString texte(const QString &texte)
{
    QVector<Piece> pieces;
    pieces.reserve(texte.size());
    for (const QChar c : texte)
        pieces << caractere(c);
    return Regles(std::move(pieces)).appliquer();
}

QString html(const QString &document)
{
    QVector<Piece> pieces;
    pieces.reserve(document.size());
    const int n = document.size();
    int i = 0;
    while (i < n) {
        const QChar c = document.at(i);
        if (c == QLatin1Char('<')) {
            Piece balise;
            balise.genre = Piece::Coupure;
            if (document.midRef(i, 4) == QLatin1String("<!--")) {
                const int fin = document.indexOf(QLatin1String("-->"), i + 4);
                const int bout = fin < 0 ? n : fin + 3;
                balise.sortie = document.mid(i, bout - i);
                pieces << balise;
                i = bout;
                continue;
            }
            // The tag up to its ">", quoted attribute values skipped.
            int j = i + 1;
            QChar guillemet;
            while (j < n) {
                const QChar d = document.at(j);
                if (!guillemet.isNull()) {
                    if (d == guillemet)
                        guillemet = QChar();
                } else if (d == QLatin1Char('"') || d == QLatin1Char('\'')) {
                    guillemet = d;
                } else if (d == QLatin1Char('>')) {
                    break;
                }
                ++j;
            }
            const int bout = j < n ? j + 1 : n;
            balise.sortie = document.mid(i, bout - i);
            int k = i + 1;
            const bool fermante = k < n && document.at(k) == QLatin1Char('/');
            if (fermante)
                ++k;
            int fin_nom = k;
            while (fin_nom < bout && document.at(fin_nom).isLetterOrNumber())
                ++fin_nom;
            const QString nom = document.mid(k, fin_nom - k).toLower();
            if (!coupe_la_ligne(nom))
                balise.genre = Piece::Transparent;
            pieces << balise;
            i = bout;
            // The contents of these are no printed text.
            // A span of class "tel_quel" holds a text printed exactly as it is: a file's name.
            const bool tel_quel = nom == QLatin1String("span")
                && balise.sortie.contains(QLatin1String("class=\"tel_quel\""));
            if (!fermante
                && (nom == QLatin1String("style") || nom == QLatin1String("script")
                    || nom == QLatin1String("title") || tel_quel)) {
                const int fin = document.indexOf(QStringLiteral("</") + nom, i, Qt::CaseInsensitive);
                const int bout_brut = fin < 0 ? n : fin;
                Piece brut;
                brut.genre = Piece::Coupure;
                brut.sortie = document.mid(i, bout_brut - i);
                pieces << brut;
                i = bout_brut;
            }
            continue;
        }
        if (c == QLatin1Char('&')) {
            int j = i + 1;
            while (j < n && j - i <= 10
                && (document.at(j).isLetterOrNumber() || (j == i + 1 && document.at(j) == QLatin1Char('#'))))
                ++j;
            if (j < n && j > i + 1 && document.at(j) == QLatin1Char(';')) {
                Piece entite;
                entite.genre = Piece::Entite;
                entite.sortie = document.mid(i, j + 1 - i);
                entite.caractere = caractere_d_entite(entite.sortie);
                pieces << entite;
                i = j + 1;
                continue;
            }
        }
        pieces << caractere(c);
        ++i;
    }
    return Regles(std::move(pieces)).appliquer();
}

} // namespace Typographie
