// The real program, started as a user starts it: standard output, user data directory, log.

#include "aide_cas.h"

#include <QElapsedTimer>
#include <QMap>

#include <QProcess>
#include <QtTest>

#ifndef TAVOREL_REP_BIN
#error "TAVOREL_REP_BIN must name the directory of the built programs"
#endif

namespace {

// Tavorel with its dialogs answered by a script (tests/aide_tavorel.cpp), in the home `maison`
// and the working directory `travail`.
class Tavorel_Scenarise
{
public:
    Tavorel_Scenarise(const Environnement_Test &env, const QStringList &reponses,
        const QMap<QString, QString> &variables = {})
    {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environnement.insert(QStringLiteral("HOME"), env.maison());
        environnement.insert(QStringLiteral("TAVOREL_TEST_REPONSES"), reponses.join(QLatin1Char('|')));
        for (auto it = variables.cbegin(); it != variables.cend(); ++it)
            environnement.insert(it.key(), it.value());
        m_processus.setProcessEnvironment(environnement);
        m_processus.setWorkingDirectory(env.travail());
        m_processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processus.start(QStringLiteral(TAVOREL_REP_BIN "/aide_tavorel"), QStringList());
    }
    ~Tavorel_Scenarise()
    {
        if (m_processus.state() != QProcess::NotRunning) {
            m_processus.kill();
            m_processus.waitForFinished(5000);
        }
    }

    QProcess &processus() { return m_processus; }
    // Every line written so far.
    QStringList lignes()
    {
        m_sortie += QString::fromUtf8(m_processus.readAllStandardOutput());
        return m_sortie.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The first line that starts with `debut`, waiting for it up to 20 s.
    QString attendre(const QString &debut)
    {
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < 20000) {
            for (const QString &ligne : lignes()) {
                if (ligne.startsWith(debut))
                    return ligne;
            }
            if (m_processus.state() == QProcess::NotRunning && !m_processus.bytesAvailable())
                break;
            m_processus.waitForReadyRead(200);
        }
        return QString();
    }
    QStringList dialogues()
    {
        QStringList d;
        for (const QString &ligne : lignes()) {
            if (ligne.startsWith(QStringLiteral("DIALOGUE|")))
                d << ligne;
        }
        return d;
    }
    bool finir(int *statut)
    {
        if (!m_processus.waitForFinished(20000))
            return false;
        lignes();
        *statut = m_processus.exitCode();
        return m_processus.exitStatus() == QProcess::NormalExit;
    }

private:
    QProcess m_processus;
    QString m_sortie;
};

} // namespace

class TestDemarrage : public QObject
{
    Q_OBJECT

private slots:
    // A second start while Tavorel runs says so and ends, touching none of the first one's
    // files; once the first is killed, its lock is taken over.
    void un_seul_tavorel_par_repertoire()
    {
        Environnement_Test env;
        Tavorel_Scenarise premier(env, {});
        QVERIFY(!premier.attendre(QStringLiteral("PRET|")).isEmpty());
        // What the first one owns: a working copy of a picture, its log.
        const QString copie = env.rep_tavo() + QStringLiteral("/image_tempo_0000001.jpg");
        QVERIFY(ecrire_fichier(copie, jpeg_de_test(20, 20, 1)));
        const QString journal = env.rep_tavo() + QStringLiteral("/data_imprime_log_tavo.log");
        const QByteArray journal_avant = contenu_octets(journal);

        Tavorel_Scenarise second(env, {});
        int statut = -1;
        QVERIFY(second.finir(&statut));
        QCOMPARE(statut, 0);
        const QStringList dialogues = second.dialogues();
        QCOMPARE(dialogues.size(), 1);
        QVERIFY2(dialogues.first().startsWith(
                     QStringLiteral("DIALOGUE|Information|Tavorel|Tavorel est déjà ouvert")),
            qPrintable(dialogues.first()));
        QVERIFY(second.lignes().filter(QStringLiteral("PRET|")).isEmpty());
        QVERIFY(QFileInfo::exists(copie));
        QCOMPARE(contenu_octets(journal), journal_avant);
        QCOMPARE(premier.processus().state(), QProcess::Running);

        // A crash leaves the lock behind: the next start takes it over.
        premier.processus().kill();
        QVERIFY(premier.processus().waitForFinished(10000));
        Tavorel_Scenarise troisieme(
            env, {}, { { QStringLiteral("TAVOREL_TEST_QUITTER"), QStringLiteral("1") } });
        QVERIFY(!troisieme.attendre(QStringLiteral("PRET|")).isEmpty());
        QVERIFY(troisieme.finir(&statut));
        QCOMPARE(statut, 0);
        QCOMPARE(troisieme.dialogues(), QStringList());
    }

    // Killed with unsaved changes, Tavorel offers them back at the next start.
    void copie_de_secours_apres_un_arret_brutal_data()
    {
        QTest::addColumn<QString>("reponse");
        QTest::newRow("rouverte") << "Yes";
        QTest::newRow("refusée") << "No";
    }
    void copie_de_secours_apres_un_arret_brutal()
    {
        QFETCH(QString, reponse);
        Environnement_Test env;
        const QString secours = env.rep_tavo() + QStringLiteral("/recuperation_sequence_tavo.cbor");
        {
            Tavorel_Scenarise tue(env, {},
                { { QStringLiteral("TAVOREL_TEST_SAISIE"), QStringLiteral("Portrait du soir") },
                    { QStringLiteral("TAVOREL_TEST_INTERVALLE"), QStringLiteral("200") } });
            QCOMPARE(tue.attendre(QStringLiteral("PRET|")), QStringLiteral("PRET|Portrait du soir|modifie"));
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(secours).size() > 0, 20000);
            tue.processus().kill();
            QVERIFY(tue.processus().waitForFinished(10000));
        }
        QVERIFY(QFileInfo::exists(secours));

        // Reopened: the title is back, still unsaved; quitting asks, and "Ne pas enregistrer"
        // removes the copy. Declined: a fresh editor, and the copy is gone.
        Tavorel_Scenarise suivant(env, { reponse, QStringLiteral("Discard") },
            { { QStringLiteral("TAVOREL_TEST_QUITTER"), QStringLiteral("1") } });
        const QString pret = suivant.attendre(QStringLiteral("PRET|"));
        int statut = -1;
        QVERIFY(suivant.finir(&statut));
        QCOMPARE(statut, 0);
        const QStringList dialogues = suivant.dialogues();
        QVERIFY(!dialogues.isEmpty());
        QVERIFY2(dialogues.first().startsWith(QStringLiteral("DIALOGUE|Question|Copie de secours|")),
            qPrintable(dialogues.first()));
        QVERIFY(dialogues.first().contains(QStringLiteral("« Portrait du soir »")));
        if (reponse == QLatin1String("Yes")) {
            QCOMPARE(pret, QStringLiteral("PRET|Portrait du soir|modifie"));
            QCOMPARE(dialogues.size(), 2);
            QVERIFY2(dialogues.at(1).startsWith(QStringLiteral("DIALOGUE|Modifications|")),
                qPrintable(dialogues.at(1)));
        } else {
            QCOMPARE(pret, QStringLiteral("PRET||enregistre"));
            QCOMPARE(dialogues.size(), 1);
        }
        QVERIFY(!QFileInfo::exists(secours));
    }

    // ~/.tavo a plain file: a warning says where the log and settings go, and they go there.
    void repertoire_tavo_inutilisable()
    {
        Environnement_Test env;
        QVERIFY(ecrire_fichier(env.rep_tavo(), "pas un dossier"));
        Tavorel_Scenarise tavorel(
            env, {}, { { QStringLiteral("TAVOREL_TEST_QUITTER"), QStringLiteral("1") } });
        QVERIFY(!tavorel.attendre(QStringLiteral("PRET|")).isEmpty());
        int statut = -1;
        QVERIFY(tavorel.finir(&statut));
        QCOMPARE(statut, 0);
        const QStringList dialogues = tavorel.dialogues();
        QCOMPARE(dialogues.size(), 1);
        QVERIFY2(
            dialogues.first().startsWith(
                QStringLiteral("DIALOGUE|Avertissement|Tavorel|Le dossier de Tavorel ") + env.rep_tavo()),
            qPrintable(dialogues.first()));
        QVERIFY(dialogues.first().contains(QStringLiteral("un fichier porte déjà ce nom")));
        QVERIFY(dialogues.first().contains(QStringLiteral("dans le dossier ") + env.travail()));
        const QString journal = contenu_texte(env.travail() + QStringLiteral("/data_imprime_log_tavo.log"));
        QVERIFY2(journal.startsWith(QStringLiteral("Tavorel ")), qPrintable(journal));
        QCOMPARE(contenu_octets(env.rep_tavo()), QByteArray("pas un dossier"));
    }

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
