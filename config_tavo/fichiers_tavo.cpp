#include "fichiers_tavo.h"

#include "chemin_rep_tempo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString joindre_chemin(const QString &repertoire, const QString &nom)
{
    return QDir::toNativeSeparators(QDir::fromNativeSeparators(repertoire) + QLatin1Char('/') + nom);
}

QString repertoire_de_travail()
{
    return QDir::toNativeSeparators(QDir::current().absolutePath());
}

QStringList entrees_contenant(const QString &repertoire, const QString &fragment, bool *ok)
{
    const QFileInfo info(repertoire);
    const bool lisible = info.isDir() && info.isReadable();
    if (ok)
        *ok = lisible;
    if (!lisible)
        return {};
    const QDir dir(repertoire);
    const QStringList noms = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList trouves;
    for (const QString &nom : noms) {
        if (nom.contains(fragment))
            trouves << nom;
    }
    return trouves;
}

bool supprimer_entrees_contenant(const QString &repertoire, const QString &fragment)
{
    bool liste = false;
    const QStringList noms = entrees_contenant(repertoire, fragment, &liste);
    if (!liste)
        return false;
    bool tout_supprime = true;
    for (const QString &nom : noms) {
        if (!QFile::remove(joindre_chemin(repertoire, nom)))
            tout_supprime = false;
    }
    return tout_supprime;
}

bool supprimer_entrees_contenant_avec_repli(const QString &fragment)
{
    if (supprimer_entrees_contenant(Chemin_Rep_Tempo().chemin_tempo(), fragment))
        return true;
    return supprimer_entrees_contenant(repertoire_de_travail(), fragment);
}

namespace {

bool supprimer_si_present(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(chemin);
}

bool ecrire_utf8(const QString &chemin, const QString &texte, QIODevice::OpenMode mode)
{
    QFile fichier(chemin);
    if (!fichier.open(mode | QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray octets = texte.toUtf8();
    const bool ecrit = fichier.write(octets) == octets.size();
    const bool vide = fichier.flush();
    fichier.close();
    return ecrit && vide && fichier.error() == QFileDevice::NoError;
}

} // namespace

bool supprimer_fichier_avec_repli(const QString &nom)
{
    if (supprimer_si_present(joindre_chemin(Chemin_Rep_Tempo().chemin_tempo(), nom)))
        return true;
    return supprimer_si_present(joindre_chemin(repertoire_de_travail(), nom));
}

bool ecrire_fichier_texte(const QString &chemin, const QString &texte)
{
    return ecrire_utf8(chemin, texte, QIODevice::Truncate);
}

bool ajouter_au_fichier_texte(const QString &chemin, const QString &texte)
{
    return ecrire_utf8(chemin, texte, QIODevice::Append);
}

bool lire_fichier_texte(const QString &chemin, QString *texte)
{
    QFile fichier(chemin);
    if (!QFileInfo(chemin).isFile() || !fichier.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *texte = QString::fromUtf8(fichier.readAll());
    return fichier.error() == QFileDevice::NoError;
}
