#pragma once

#include <QString>
#include <QStringList>

// Finds and reads one settings file.
//
// The constructor looks for the file: the last entry of the first directory (the user data
// directory) whose name contains the first name; only when that directory cannot be listed at
// all, the last entry of the second directory (the working directory) whose name contains the
// second name. Given a suffix, it looks for a settings file by its whole names instead
// (Tempo_ecriture::forme: the name and the suffix, with or without the Windows form's random
// part): other files whose names merely hold the name are not the setting's. `affichage` opens
// the found name in the first directory, else in the second.
class Tempo_lecture
{
public:
    Tempo_lecture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
        const QString &nom_recherche_1, const QString &nom_recherche_2);
    Tempo_lecture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
        const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe);

    // True when a file was found by the constructor.
    bool trouve() const { return !m_nom_trouve.isEmpty(); }

    // The file's lines, each with its "\n" (the last one without it when the file does not end
    // with a newline). Empty when the read fails; `ok` tells a failed read from an empty file.
    QStringList affichage(bool *ok = nullptr) const;

    // Value k (from 1): line k without its line end; empty text for a line the file lacks
    // or when the read fails.
    QString valeur(int k) const;

    // Value k of lines as returned by `affichage`.
    static QString valeur(const QStringList &lignes, int k);

    // Splits a text into lines that keep their "\n".
    static QStringList decouper_en_lignes(const QString &texte);

private:
    QString m_chemin_1;
    QString m_chemin_2;
    QString m_nom_trouve;
};
