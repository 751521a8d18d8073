// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over between a second start and the running Tavorel of the same user data
// directory: each directory has its own socket, the request carries the file's path as it is,
// and what is not a well-formed request is dropped. The second start runs in a thread of its
// own, as it would in another process, while this one listens.

#include "aide_tests.h"

#include "tavo_gui/relais_instance.h"

#include <QFutureWatcher>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QtTest>

namespace {

// What a second start sends, from another thread; the answer is waited for with the event loop
// of this one running, so that the listener can answer.
bool transmettre_depuis_un_autre_fil(const QString &repertoire, const QString &fichier, int delai_ms = 5000)
{
    QFuture<bool> envoi = QtConcurrent::run([repertoire, fichier, delai_ms] {
        return Relais_Instance::transmettre(repertoire, fichier, delai_ms);
    });
    QElapsedTimer chrono;
    chrono.start();
    while (!envoi.isFinished() && chrono.elapsed() < delai_ms + 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return envoi.isFinished() && envoi.result();
}

// Raw bytes sent to the socket of `repertoire`, from another thread; what came back.
QByteArray envoyer_brut(const QString &repertoire, const QByteArray &octets)
{
    QFuture<QByteArray> envoi = QtConcurrent::run([repertoire, octets] {
        QLocalSocket socket;
        socket.connectToServer(Relais_Instance::nom_serveur(repertoire));
        if (!socket.waitForConnected(3000))
            return QByteArrayLiteral("pas de connexion");
        socket.write(octets);
        socket.waitForBytesWritten(3000);
        QByteArray recu;
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(3000))
            recu += socket.readAll();
        return recu + socket.readAll();
    });
    while (!envoi.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return envoi.result();
}

} // namespace

class TestRelaisInstance : public QObject
{
    Q_OBJECT

private slots:
    // Two homes, two running programs: a file goes to the one of its directory only, its path
    // unchanged; a start without a file asks for the window.
    void chaque_repertoire_a_son_relais()
    {
        QTemporaryDir base;
        const QString rep_a = base.path() + QStringLiteral("/maison a/.tavo");
        const QString rep_b = base.path() + QStringLiteral("/maison b/.tavo");
        QVERIFY(QDir().mkpath(rep_a) && QDir().mkpath(rep_b));
        QVERIFY(Relais_Instance::nom_serveur(rep_a) != Relais_Instance::nom_serveur(rep_b));

        Relais_Instance relais_a(rep_a), relais_b(rep_b);
        QVERIFY2(relais_a.ecouter(), qPrintable(relais_a.erreur()));
        QVERIFY2(relais_b.ecouter(), qPrintable(relais_b.erreur()));
        QSignalSpy ouvertures_a(&relais_a, &Relais_Instance::ouverture_demandee);
        QSignalSpy ouvertures_b(&relais_b, &Relais_Instance::ouverture_demandee);
        QSignalSpy premier_plan_a(&relais_a, &Relais_Instance::premier_plan_demande);

        const QString fichier = base.path() + QStringLiteral("/Séquence « l'été » 6e.tvsq");
        QVERIFY(transmettre_depuis_un_autre_fil(rep_a, fichier));
        QTRY_COMPARE(ouvertures_a.count(), 1);
        QCOMPARE(ouvertures_a.first().first().toString(), fichier);
        QCOMPARE(ouvertures_b.count(), 0);
        QCOMPARE(premier_plan_a.count(), 0);

        QVERIFY(transmettre_depuis_un_autre_fil(rep_a, QString()));
        QTRY_COMPARE(premier_plan_a.count(), 1);
        QCOMPARE(ouvertures_a.count(), 1);

        QVERIFY(transmettre_depuis_un_autre_fil(rep_b, fichier));
        QTRY_COMPARE(ouvertures_b.count(), 1);
        QCOMPARE(ouvertures_a.count(), 1);
    }

    // Nothing listens: the second start is told so once its delay is over.
    void personne_n_ecoute()
    {
        QTemporaryDir base;
        QVERIFY(!transmettre_depuis_un_autre_fil(base.path(), QStringLiteral("/tmp/a.tvsq"), 300));
    }

    // The socket a crashed Tavorel left in the directory is replaced by the next one's.
    void une_socket_abandonnee_est_remplacee()
    {
        QTemporaryDir base;
        {
            Relais_Instance ancien(base.path());
            QVERIFY(ancien.ecouter());
        }
        // A file where the socket goes, as a crash leaves it.
        const QString nom = Relais_Instance::nom_serveur(base.path());
        QVERIFY(QDir::isAbsolutePath(nom));
        QFile reste(nom);
        QVERIFY(reste.open(QIODevice::WriteOnly));
        reste.close();

        Relais_Instance relais(base.path());
        QVERIFY2(relais.ecouter(), qPrintable(relais.erreur()));
        QSignalSpy ouvertures(&relais, &Relais_Instance::ouverture_demandee);
        QVERIFY(transmettre_depuis_un_autre_fil(base.path(), QStringLiteral("/tmp/b.tvsq")));
        QTRY_COMPARE(ouvertures.count(), 1);
    }

    // A directory too deep for a socket path still gets a relay of its own.
    void repertoire_profond()
    {
        QTemporaryDir base;
        const QString long_nom = QString(60, QLatin1Char('d'));
        const QString rep_a = base.path() + QLatin1Char('/') + long_nom + QStringLiteral("/a/.tavo");
        const QString rep_b = base.path() + QLatin1Char('/') + long_nom + QStringLiteral("/b/.tavo");
        QVERIFY(QDir().mkpath(rep_a) && QDir().mkpath(rep_b));
        QVERIFY(!QDir::isAbsolutePath(Relais_Instance::nom_serveur(rep_a)));
        QVERIFY(Relais_Instance::nom_serveur(rep_a) != Relais_Instance::nom_serveur(rep_b));

        Relais_Instance relais(rep_a);
        QVERIFY2(relais.ecouter(), qPrintable(relais.erreur()));
        QSignalSpy ouvertures(&relais, &Relais_Instance::ouverture_demandee);
        QVERIFY(transmettre_depuis_un_autre_fil(rep_a, QStringLiteral("/tmp/c.tvsq")));
        QTRY_COMPARE(ouvertures.count(), 1);
    }

    // What is not a request of Tavorel's opens nothing and gets no answer.
    void requetes_refusees_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::newRow("autre programme") << QByteArrayLiteral("GET / HTTP/1.0\r\n\r\n");
        QTest::newRow("ordre inconnu") << QByteArrayLiteral("TAVOREL 1\nEFFACER /tmp/a\n");
        QTest::newRow("chemin relatif") << QByteArrayLiteral("TAVOREL 1\nOUVRIR a.tvsq\n");
        QTest::newRow("chemin vide") << QByteArrayLiteral("TAVOREL 1\nOUVRIR \n");
        QTest::newRow("autre version") << QByteArrayLiteral("TAVOREL 2\nOUVRIR /tmp/a.tvsq\n");
        QTest::newRow("trop long") << QByteArrayLiteral("TAVOREL 1\nOUVRIR /")
                + QByteArray(Relais_Instance::taille_maximale, 'x');
    }
    void requetes_refusees()
    {
        QFETCH(QByteArray, octets);
        QTemporaryDir base;
        Relais_Instance relais(base.path());
        QVERIFY(relais.ecouter());
        QSignalSpy ouvertures(&relais, &Relais_Instance::ouverture_demandee);
        QSignalSpy premier_plan(&relais, &Relais_Instance::premier_plan_demande);
        QCOMPARE(envoyer_brut(base.path(), octets), QByteArray());
        QTest::qWait(100);
        QCOMPARE(ouvertures.count(), 0);
        QCOMPARE(premier_plan.count(), 0);
        // The relay still answers a real request afterwards.
        QVERIFY(transmettre_depuis_un_autre_fil(base.path(), QStringLiteral("/tmp/d.tvsq")));
        QTRY_COMPARE(ouvertures.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRelaisInstance)
#include "tst_relais_instance.moc"
