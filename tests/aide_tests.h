#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

// The processes started by `pid`, and theirs, read from /proc (none elsewhere than on Linux).
inline QList<qint64> descendants(qint64 pid)
{
    QList<qint64> tous;
#if defined(Q_OS_LINUX)
    const QDir taches(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tache : taches.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile enfants(taches.filePath(tache) + QStringLiteral("/children"));
        if (!enfants.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &numero : enfants.readAll().split(' ')) {
            bool ok = false;
            const qint64 enfant = numero.trimmed().toLongLong(&ok);
            if (ok && !tous.contains(enfant))
                tous << enfant << descendants(enfant);
        }
    }
#else
    Q_UNUSED(pid);
#endif
    return tous;
}

// A home and a working directory of the test's own: $HOME points into a fresh temporary
// directory (so ~/.tavo is the test's), and the process works in another one.
class Environnement_Test
{
public:
    Environnement_Test()
        : m_ancien_home(qgetenv("HOME"))
        , m_ancien_travail(QDir::currentPath())
    {
        QDir base(m_base.path());
        base.mkpath(QStringLiteral("maison"));
        base.mkpath(QStringLiteral("travail"));
        qputenv("HOME", QFile::encodeName(maison()));
        QDir::setCurrent(travail());
    }
    ~Environnement_Test()
    {
        QDir::setCurrent(m_ancien_travail);
        qputenv("HOME", m_ancien_home);
    }
    Environnement_Test(const Environnement_Test &) = delete;
    Environnement_Test &operator=(const Environnement_Test &) = delete;

    QString base() const { return m_base.path(); }
    QString maison() const { return m_base.path() + QStringLiteral("/maison"); }
    QString travail() const { return m_base.path() + QStringLiteral("/travail"); }
    QString rep_tavo() const { return maison() + QStringLiteral("/.tavo"); }
    bool creer_rep_tavo() const { return QDir().mkpath(rep_tavo()); }

private:
    QTemporaryDir m_base;
    QByteArray m_ancien_home;
    QString m_ancien_travail;
};

// The bytes of a real JPEG picture: a painted scene with noise, so that it does not compress
// to nothing. Deterministic for a given seed.
inline QByteArray jpeg_de_test(int largeur, int hauteur, quint32 graine, int qualite = 90)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    QRandomGenerator aleatoire(graine);
    for (int y = 0; y < hauteur; ++y) {
        auto *ligne = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < largeur; ++x)
            ligne[x] = qRgb((x * 255 / largeur + aleatoire.bounded(64)) & 0xff,
                (y * 255 / hauteur + aleatoire.bounded(64)) & 0xff, aleatoire.bounded(256));
    }
    QPainter peintre(&image);
    peintre.setBrush(Qt::darkBlue);
    peintre.drawEllipse(largeur / 4, hauteur / 4, largeur / 2, hauteur / 2);
    peintre.end();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "JPEG", qualite);
    return octets;
}
