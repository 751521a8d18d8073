/*
 * Chooses a file name once, at construction, then reads that file again at each `affichage`, so
 * later changes to its content are seen but a newer name is not. The name is kept without the
 * directory that gave it, which is why reading tries both directories in turn. The text is cut
 * into lines that keep their "\n", and `valeur` removes that end from the one line asked for.
 */
#include "tempo_lecture.h"

#include "fichiers_tavo.h"
#include "tempo_ecriture.h"

Tempo_lecture::Tempo_lecture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
    const QString &nom_recherche_1, const QString &nom_recherche_2)
    : m_chemin_1(chemin_recherche_1)
    , m_chemin_2(chemin_recherche_2)
{
    bool liste = false;
    QStringList noms = entrees_contenant(chemin_recherche_1, nom_recherche_1, &liste);
    // A first directory that was listed but holds no match does not lead to the second one.
    if (!liste)
        noms = entrees_contenant(chemin_recherche_2, nom_recherche_2);
    if (!noms.isEmpty())
        m_nom_trouve = noms.constLast();
}

Tempo_lecture::Tempo_lecture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
    const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe)
    : m_chemin_1(chemin_recherche_1)
    , m_chemin_2(chemin_recherche_2)
{
    bool liste = false;
    QStringList noms
        = entrees_de_forme(chemin_recherche_1, Tempo_ecriture::forme(nom_recherche_1, suffixe), &liste);
    if (!liste)
        noms = entrees_de_forme(chemin_recherche_2, Tempo_ecriture::forme(nom_recherche_2, suffixe));
    if (!noms.isEmpty())
        m_nom_trouve = noms.constLast();
}

QStringList Tempo_lecture::affichage(bool *ok) const
{
    QString texte;
    const bool lu = trouve()
        && (lire_fichier_texte(joindre_chemin(m_chemin_1, m_nom_trouve), &texte)
            || lire_fichier_texte(joindre_chemin(m_chemin_2, m_nom_trouve), &texte));
    if (ok)
        *ok = lu;
    return lu ? decouper_en_lignes(texte) : QStringList();
}

QString Tempo_lecture::valeur(int k) const
{
    // Reads the whole file at each call; for several values, pass one `affichage` result to the
    // static form.
    return valeur(affichage(), k);
}

QString Tempo_lecture::valeur(const QStringList &lignes, int k)
{
    if (k < 1 || k > lignes.size())
        return QString();
    QString ligne = lignes.at(k - 1);
    if (ligne.endsWith(QLatin1Char('\n')))
        ligne.chop(1);
    return ligne;
}

// "a\nb" gives "a\n" and "b"; "a\n" gives a single line, with no empty one after it; an empty text
// gives none.
QStringList Tempo_lecture::decouper_en_lignes(const QString &texte)
{
    QStringList lignes;
    int debut = 0;
    while (debut < texte.size()) {
        const int fin = texte.indexOf(QLatin1Char('\n'), debut);
        if (fin < 0) {
            lignes << texte.mid(debut);
            break;
        }
        lignes << texte.mid(debut, fin - debut + 1);
        debut = fin + 1;
    }
    return lignes;
}
