// The real program, started as a user starts it: standard output, user data directory, log.

#include "aide_tests.h"

#include <QProcess>
#include <QtTest>

#ifndef TAVOREL_REP_BIN
#error "TAVOREL_REP_BIN must name the directory of the built programs"
#endif

class TestDemarrage : public QObject
{
    Q_OBJECT

private slots:
    void le_programme_demarre_et_note_ses_lignes()
    {
        Environnement_Test env; // a home of its own, and another working directory
        QProcess tavorel;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environnement.insert(QStringLiteral("HOME"), env.maison());
        tavorel.setProcessEnvironment(environnement);
        tavorel.setWorkingDirectory(env.travail());
        tavorel.start(QStringLiteral(TAVOREL_REP_BIN "/tavorel"), QStringList());
        QVERIFY2(tavorel.waitForStarted(), qPrintable(tavorel.errorString()));

        // The style keys, then the style chosen, are printed once the window is shown.
        QByteArray sortie;
        QTRY_VERIFY_WITH_TIMEOUT((sortie += tavorel.readAllStandardOutput()).contains("']\n"), 20000);
        const QByteArray cles = sortie.left(sortie.indexOf('\n'));
        QVERIFY2(cles.startsWith("['") && cles.endsWith("']"), sortie.constData());
        if (!cles.contains("'Oxygen'"))
            QTRY_VERIFY_WITH_TIMEOUT(
                (sortie += tavorel.readAllStandardOutput()).contains("\n* Utilisation du style "), 10000);

        const QString journal = env.rep_tavo() + QStringLiteral("/data_imprime_log_tavo.log");
        QFile fichier(journal);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QString texte = QString::fromUtf8(fichier.readAll());
        QVERIFY2(texte.startsWith(QStringLiteral("Tavorel ")), qPrintable(texte));
        QVERIFY(texte.contains(
            QStringLiteral("et Qt ") + QLatin1String(QT_VERSION_STR) + QStringLiteral("\n \n")));
        // Nothing lands in the working directory.
        QCOMPARE(QDir(env.travail()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        tavorel.terminate();
        QVERIFY(tavorel.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
