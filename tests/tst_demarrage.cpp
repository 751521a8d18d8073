// The real program, started as a user starts it: standard output, user data directory, log;
// its command line (help, version, a sequence file to open), and how the arguments are read.

#include "aide_tests.h"

#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "tavo_gui/ligne_de_commande.h"

#include <QProcess>
#include <QtTest>

#ifndef TAVOREL_REP_BIN
#error "TAVOREL_REP_BIN must name the directory of the built programs"
#endif

namespace {

const QString programme = QStringLiteral(TAVOREL_REP_BIN "/tavorel");

// The environment of a start from a terminal: `sans_affichage` leaves no display of any kind
// (nor Qt's offscreen platform), else the offscreen platform is used.
QProcessEnvironment environnement(const Environnement_Test &env, bool sans_affichage)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("HOME"), env.maison());
    if (sans_affichage) {
        for (const char *nom : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
            e.remove(QLatin1String(nom));
    } else {
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    return e;
}

// The message log of the program started in `env`, or empty text while there is none.
QString texte_journal(const Environnement_Test &env)
{
    QFile fichier(env.rep_tavo() + QStringLiteral("/data_imprime_log_tavo.log"));
    return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
}

} // namespace

class TestDemarrage : public QObject
{
    Q_OBJECT

private slots:
    // What the command line asks, read as the program reads it.
    void analyse_des_arguments_data()
    {
        using Action = Ligne_De_Commande::Demande::Action;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("fichier"); // relative to the current directory when not absolute
        QTest::newRow("rien") << QStringList() << int(Action::demarrer) << QString();
        QTest::newRow("--help") << QStringList { QStringLiteral("--help") } << int(Action::aide) << QString();
        QTest::newRow("-h") << QStringList { QStringLiteral("-h") } << int(Action::aide) << QString();
        QTest::newRow("--version") << QStringList { QStringLiteral("--version") } << int(Action::version)
                                   << QString();
        QTest::newRow("-v") << QStringList { QStringLiteral("-v") } << int(Action::version) << QString();
        QTest::newRow("aide et fichier") << QStringList { QStringLiteral("a.tvsq"), QStringLiteral("--help") }
                                         << int(Action::aide) << QString();
        QTest::newRow("aide et option inconnue")
            << QStringList { QStringLiteral("-platform"), QStringLiteral("--help") } << int(Action::aide)
            << QString();
        QTest::newRow("fichier relatif") << QStringList { QStringLiteral("cours/Ma séquence.tvsq") }
                                         << int(Action::demarrer) << QStringLiteral("cours/Ma séquence.tvsq");
        QTest::newRow("fichier absolu") << QStringList { QStringLiteral("/srv/a/../b.tvsq") }
                                        << int(Action::demarrer) << QStringLiteral("/srv/b.tvsq");
        QTest::newRow("adresse file:")
            << QStringList { QStringLiteral("file:///srv/Ma%20s%C3%A9quence.tvsq") } << int(Action::demarrer)
            << QStringLiteral("/srv/Ma séquence.tvsq");
        QTest::newRow("après --, un nom qui commence par -")
            << QStringList { QStringLiteral("--"), QStringLiteral("-v.tvsq") } << int(Action::demarrer)
            << QStringLiteral("-v.tvsq");
        QTest::newRow("option inconnue")
            << QStringList { QStringLiteral("--plein-ecran") } << int(Action::erreur) << QString();
        QTest::newRow("deux fichiers") << QStringList { QStringLiteral("a.tvsq"), QStringLiteral("b.tvsq") }
                                       << int(Action::erreur) << QString();
    }
    void analyse_des_arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, fichier);
        const Ligne_De_Commande::Demande demande
            = Ligne_De_Commande::analyser(QStringList { QStringLiteral("tavorel") } + arguments);
        QCOMPARE(int(demande.action), action);
        QCOMPARE(demande.fichier, fichier.isEmpty() ? QString() : QDir::current().absoluteFilePath(fichier));
        QCOMPARE(demande.erreur.isEmpty(), action != int(Ligne_De_Commande::Demande::Action::erreur));
    }

    // Help and version are printed in French and the program ends at once, with no display.
    void aide_et_version_sans_affichage_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("debut");
        QTest::newRow("--help") << QStringLiteral("--help")
                                << QStringLiteral("Utilisation : tavorel [options]");
        QTest::newRow("-h") << QStringLiteral("-h") << QStringLiteral("Utilisation : tavorel [options]");
        QTest::newRow("--version") << QStringLiteral("--version") << QStringLiteral("Tavorel 1.");
        QTest::newRow("-v") << QStringLiteral("-v") << QStringLiteral("Tavorel 1.");
    }
    void aide_et_version_sans_affichage()
    {
        QFETCH(QString, option);
        QFETCH(QString, debut);
        Environnement_Test env;
        QProcess tavorel;
        tavorel.setProcessEnvironment(environnement(env, true));
        tavorel.start(programme, { option });
        QVERIFY2(tavorel.waitForFinished(20000), qPrintable(tavorel.errorString()));
        const QString sortie = QString::fromUtf8(tavorel.readAllStandardOutput());
        QCOMPARE(tavorel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tavorel.exitCode(), 0);
        QVERIFY2(sortie.startsWith(debut), qPrintable(sortie));
        QCOMPARE(tavorel.readAllStandardError(), QByteArray());
        if (option.contains(QLatin1Char('h'))) {
            QVERIFY(sortie.contains(QStringLiteral("--version")));
            QVERIFY(sortie.contains(QStringLiteral("FICHIER.tvsq")));
            QVERIFY(sortie.contains(QStringLiteral("« Séquence prof »")));
        } else {
            QCOMPARE(sortie,
                QStringLiteral("Tavorel ") + QLatin1String(TAVOREL_VERSION_ATTENDUE) + QLatin1Char('\n'));
        }
        // Nothing of the program's own state is made.
        QVERIFY(!QFileInfo::exists(env.rep_tavo()));
    }

    // A wrong argument is told on standard error, with the way to the help; no window opens.
    void argument_refuse()
    {
        Environnement_Test env;
        QProcess tavorel;
        tavorel.setProcessEnvironment(environnement(env, false));
        tavorel.start(programme, { QStringLiteral("--plein-ecran") });
        QVERIFY2(tavorel.waitForFinished(20000), qPrintable(tavorel.errorString()));
        QCOMPARE(tavorel.exitCode(), 2);
        const QString erreurs = QString::fromUtf8(tavorel.readAllStandardError());
        QVERIFY2(erreurs.contains(QStringLiteral("option inconnue : --plein-ecran")), qPrintable(erreurs));
        QVERIFY(erreurs.contains(QStringLiteral("tavorel --help")));
        QVERIFY(!QFileInfo::exists(env.rep_tavo()));
    }

    // "tavorel Ma séquence.tvsq", from the folder that holds it: the program starts and loads it
    // in the editor, as the message log shows. Qt's own options are left to Qt.
    void ouvre_la_sequence_de_la_ligne_de_commande()
    {
        Environnement_Test env;
        QVariantList e = Enregistrement::vide();
        e[Enregistrement::progression] = QStringLiteral("Le paysage « rêvé »");
        const QString chemin = env.travail() + QStringLiteral("/Ma séquence.tvsq");
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, chemin));

        QProcess tavorel;
        tavorel.setProcessEnvironment(environnement(env, true));
        tavorel.setWorkingDirectory(env.travail());
        tavorel.start(programme,
            { QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("Ma séquence.tvsq") });
        QVERIFY2(tavorel.waitForStarted(), qPrintable(tavorel.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(texte_journal(env).contains(QStringLiteral("Le paysage « rêvé »")), 20000);
        const QString texte = texte_journal(env);
        QVERIFY2(texte.contains(QStringLiteral("Fichier chargé (chemin et nom de fichier) :\n \n") + chemin
                     + QLatin1Char('\n')),
            qPrintable(texte));
        QVERIFY(texte.contains(QStringLiteral("Le paysage « rêvé »")));
        QCOMPARE(tavorel.state(), QProcess::Running);
        tavorel.terminate();
        QVERIFY(tavorel.waitForFinished(10000));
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

        QTRY_VERIFY_WITH_TIMEOUT(texte_journal(env).endsWith(QStringLiteral("\n \n")), 20000);
        const QString texte = texte_journal(env);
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
