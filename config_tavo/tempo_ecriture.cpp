#include "tempo_ecriture.h"

#include "fichiers_tavo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

// A new file, named name + random part + suffix, that stays after closing.
QString ecrire_fichier_unique(
    const QString &repertoire, const QString &nom, const QString &suffixe, const QString &texte)
{
    QTemporaryFile fichier(joindre_chemin(repertoire, nom + QStringLiteral("XXXXXX") + suffixe));
    fichier.setAutoRemove(false);
    if (!fichier.open())
        return QString();
    fichier.setTextModeEnabled(true); // CR LF line ends on Windows
    const QByteArray octets = texte.toUtf8();
    const bool ecrit = fichier.write(octets) == octets.size() && fichier.flush();
    const QString chemin = QDir::toNativeSeparators(fichier.fileName());
    fichier.close();
    if (!ecrit) {
        QFile::remove(chemin);
        return QString();
    }
    return chemin;
}

QString ecrire_fichier_nomme(const QString &chemin, const QString &texte)
{
    if (ecrire_fichier_texte(chemin, texte))
        return chemin;
    QFile::remove(chemin); // never leave a half-written file for a reader to find
    return QString();
}

} // namespace

Tempo_ecriture::Tempo_ecriture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
    const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe,
    const QString &ecrire)
    : Tempo_ecriture(chemin_recherche_1, chemin_recherche_2, nom_recherche_1, nom_recherche_2, suffixe,
        ecrire, forme_du_systeme)
{ }

Tempo_ecriture::Tempo_ecriture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
    const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe,
    const QString &ecrire, Forme forme)
{
    if (supprimer_entrees_contenant(chemin_recherche_1, nom_recherche_1)) {
        m_chemin_ecrit = forme == Forme::nom_unique
            ? ecrire_fichier_unique(chemin_recherche_1, nom_recherche_1, suffixe, ecrire)
            : ecrire_fichier_nomme(joindre_chemin(chemin_recherche_1, nom_recherche_1 + suffixe), ecrire);
        if (!m_chemin_ecrit.isEmpty())
            return;
    }
    // The working directory always takes the plain second name + suffix, on every system.
    if (supprimer_entrees_contenant(chemin_recherche_2, nom_recherche_2))
        m_chemin_ecrit
            = ecrire_fichier_nomme(joindre_chemin(chemin_recherche_2, nom_recherche_2 + suffixe), ecrire);
}
