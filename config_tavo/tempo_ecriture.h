#pragma once

#include "config_tavo/ecriture_sure.h"

#include <QRegularExpression>
#include <QString>

// Writes one settings file; constructing the object performs the write.
//
// The file is written whole or not at all (Ecriture_Sure, never through a link) in the first
// directory (the user data directory) under the first name; once it is written, the earlier
// files of the setting there (`forme`) are removed. When the first directory cannot be listed or
// the write fails there, the file is written in the second directory (the working directory)
// under the second name, and nothing else is touched there. On Windows the file in the first
// directory is a new, uniquely named file: the first name, six letters or digits, the suffix.
class Tempo_ecriture
{
public:
    // How the file in the first directory is named: first name + suffix, or, on Windows, where
    // that directory is the shared temporary directory, first name + random part + suffix.
    enum class Forme { nom_fixe, nom_unique };
#if defined(Q_OS_WIN)
    static constexpr Forme forme_du_systeme = Forme::nom_unique;
#else
    static constexpr Forme forme_du_systeme = Forme::nom_fixe;
#endif

    Tempo_ecriture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
        const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe,
        const QString &ecrire);
    // The same with the naming chosen by the caller (tests use it to run both namings).
    Tempo_ecriture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
        const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe,
        const QString &ecrire, Forme forme_voulue);

    // False when the fallback failed too.
    bool reussi() const
    {
        return !m_chemin_ecrit.isEmpty();
    }
    // The file that was written, or empty.
    QString chemin_ecrit() const
    {
        return m_chemin_ecrit;
    }
    // Why the write failed (the first directory's reason when the second one was not there).
    const Ecriture_Sure::Resultat &resultat() const
    {
        return m_resultat;
    }

    // The whole names that the setting `nom` takes in a directory: `nom` + `suffixe`, or the
    // Windows form with its six letters or digits between them. Nothing else is the setting's.
    static QRegularExpression forme(const QString &nom, const QString &suffixe);

private:
    QString m_chemin_ecrit;
    Ecriture_Sure::Resultat m_resultat;
};
