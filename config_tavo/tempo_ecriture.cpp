#include "tempo_ecriture.h"

#include "fichiers_tavo.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// Six letters or digits, as the Windows form's random part.
QString partie_aleatoire()
{
    static const char signes[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString partie;
    for (int i = 0; i < 6; ++i)
        partie += QLatin1Char(signes[QRandomGenerator::global()->bounded(int(sizeof(signes) - 1))]);
    return partie;
}

// A name of the Windows form that no entry of `repertoire` has yet.
QString nom_libre(const QString &repertoire, const QString &nom, const QString &suffixe)
{
    QString libre;
    for (int essai = 0; essai < 100; ++essai) {
        libre = nom + partie_aleatoire() + suffixe;
        const QFileInfo info(joindre_chemin(repertoire, libre));
        if (!info.exists() && !info.isSymLink())
            break;
    }
    return libre;
}

} // namespace

QRegularExpression Tempo_ecriture::forme(const QString &nom, const QString &suffixe)
{
    return forme_exacte(QRegularExpression::escape(nom) + QStringLiteral("(?:[A-Za-z0-9]{6})?")
        + QRegularExpression::escape(suffixe));
}

Tempo_ecriture::Tempo_ecriture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
    const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe,
    const QString &ecrire)
    : Tempo_ecriture(chemin_recherche_1, chemin_recherche_2, nom_recherche_1, nom_recherche_2, suffixe,
        ecrire, forme_du_systeme)
{ }

Tempo_ecriture::Tempo_ecriture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
    const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe,
    const QString &ecrire, Forme forme_voulue)
{
    // The new file is written whole first; only then do the earlier files of this setting go,
    // so that a failed write leaves the setting as it was.
    bool liste = false;
    const QStringList anciens = entrees_de_forme(chemin_recherche_1, forme(nom_recherche_1, suffixe), &liste);
    if (liste) {
        const QString nom = forme_voulue == Forme::nom_unique
            ? nom_libre(chemin_recherche_1, nom_recherche_1, suffixe)
            : nom_recherche_1 + suffixe;
        const QString chemin = joindre_chemin(chemin_recherche_1, nom);
        m_resultat = ecrire_fichier_texte(chemin, ecrire);
        if (m_resultat) {
            for (const QString &ancien : anciens) {
                if (ancien != nom)
                    QFile::remove(joindre_chemin(chemin_recherche_1, ancien));
            }
            m_chemin_ecrit = chemin;
            return;
        }
    }
    // The working directory always takes the plain second name + suffix, on every system; no
    // other file is touched there.
    const QString chemin = joindre_chemin(chemin_recherche_2, nom_recherche_2 + suffixe);
    const Ecriture_Sure::Resultat repli = ecrire_fichier_texte(chemin, ecrire);
    if (repli)
        m_chemin_ecrit = chemin;
    else if (!liste)
        m_resultat = repli;
}
