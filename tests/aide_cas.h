#pragma once

// What the test programs share beyond the environment itself: a base class that gives each case
// an environment of its own, and small file helpers.

#include "aide_tests.h"

#include <QFile>
#include <QObject>
#include <QTest>

#include <memory>

// The child of `parent` of that kind and objectName; fails the test program when missing.
template<typename T>
T *enfant(const QObject &parent, const QString &nom)
{
    T *trouve = parent.findChild<T *>(nom);
    if (!trouve)
        qFatal("enfant %s absent", qPrintable(nom));
    return trouve;
}

// Base of a test class whose every case runs in an Environnement_Test of its own, made before
// the case (`init`) and removed after it (`cleanup`).
class Test_Environnement : public QObject
{
    Q_OBJECT

public:
    // With `avec_rep_tavo`, each case starts with ~/.tavo made, as the main window makes it.
    explicit Test_Environnement(bool avec_rep_tavo = false)
        : m_avec_rep_tavo(avec_rep_tavo)
    { }

protected:
    std::unique_ptr<Environnement_Test> env;

    // The message log of the case's user data directory.
    QString journal() const { return env->rep_tavo() + QStringLiteral("/data_imprime_log_tavo.log"); }

private slots:
    void init()
    {
        env = std::make_unique<Environnement_Test>();
        if (m_avec_rep_tavo)
            QVERIFY(env->creer_rep_tavo());
    }
    void cleanup() { env.reset(); }

private:
    bool m_avec_rep_tavo;
};

// "texte"_t: a QString from a UTF-8 literal (the project forbids implicit casts from char *).
inline QString operator""_t(const char *texte, std::size_t taille)
{
    return QString::fromUtf8(texte, int(taille));
}

// A button's text as the user reads it: without the "&" that marks its Alt+letter ("&&" is one
// "&" shown).
inline QString sans_lettre(const QString &texte)
{
    QString lu;
    for (int i = 0; i < texte.size(); ++i) {
        if (texte.at(i) == QLatin1Char('&') && i + 1 < texte.size())
            ++i;
        lu += texte.at(i);
    }
    return lu;
}

// The bytes of a file, or "<absent>" when it cannot be read.
inline QByteArray contenu_octets(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("<absent>");
}

// The text of a file read as UTF-8, or "<absent>" when it cannot be read.
inline QString contenu_texte(const QString &chemin)
{
    return QString::fromUtf8(contenu_octets(chemin));
}

// Writes `octets` as the whole content of a file. False when that fails.
inline bool ecrire_fichier(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}
