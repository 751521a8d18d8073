#include "tempo_ecriture.h"

#include "fichiers_tavo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

#if defined(Q_OS_WIN)
// A new file, named first name + random part + suffix, that stays after closing.
QString ecrire_fichier_unique(
    const QString &repertoire, const QString &nom, const QString &suffixe, const QString &texte)
{
    QTemporaryFile fichier(joindre_chemin(repertoire, nom + QStringLiteral("XXXXXX") + suffixe));
    fichier.setAutoRemove(false);
    if (!fichier.open())
        return QString();
    fichier.setTextModeEnabled(true);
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
#endif

QString ecrire_dans(
    const QString &repertoire, const QString &nom, const QString &suffixe, const QString &texte)
{
    if (!supprimer_entrees_contenant(repertoire, nom))
        return QString();
#if defined(Q_OS_WIN)
    return ecrire_fichier_unique(repertoire, nom, suffixe, texte);
#else
    const QString chemin = joindre_chemin(repertoire, nom + suffixe);
    if (ecrire_fichier_texte(chemin, texte))
        return chemin;
    QFile::remove(chemin); // never leave a half-written file for a reader to find
    return QString();
#endif
}

} // namespace

Tempo_ecriture::Tempo_ecriture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
    const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe,
    const QString &ecrire)
{
    m_chemin_ecrit = ecrire_dans(chemin_recherche_1, nom_recherche_1, suffixe, ecrire);
    if (!m_chemin_ecrit.isEmpty())
        return;
    // The working directory always uses the plain name + suffix, on every system.
    if (!supprimer_entrees_contenant(chemin_recherche_2, nom_recherche_2))
        return;
    const QString chemin = joindre_chemin(chemin_recherche_2, nom_recherche_2 + suffixe);
    if (ecrire_fichier_texte(chemin, ecrire))
        m_chemin_ecrit = chemin;
    else
        QFile::remove(chemin);
}
