#pragma once

#include <QString>

// Writes one settings file; constructing the object performs the write.
//
// The file is written in the first directory (the user data directory) under the first name,
// once every earlier entry whose name contains the first name is removed. When any of that
// fails, the same is done in the second directory (the working directory) under the second
// name. On Windows the file in the first directory is a new, uniquely named file that begins
// with the first name and ends with the suffix.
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
        const QString &ecrire, Forme forme);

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

private:
    QString m_chemin_ecrit;
};
