// The real program, started as a user starts it: standard output, user data directory, log;
// its command line (help, version, a sequence file to open), and how the arguments are read.

#include "aide_cas.h"

#include <QElapsedTimer>
#include <QMap>

#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "tavo_gui/ligne_de_commande.h"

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

    // "tavorel FICHIER.tvsq" while Tavorel runs in the same home: the file goes to the running
    // window, which loads it after its unsaved-changes question, and the second start ends at
    // once (status 0) without a window or a message of its own.
    void passe_la_sequence_au_tavorel_ouvert_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QStringList>("reponses");
        QTest::addColumn<bool>("charge");
        QTest::newRow("rien a enregistrer") << QString() << QStringList() << true;
        QTest::newRow("modifications abandonnees")
            << QStringLiteral("Titre en cours") << QStringList { QStringLiteral("Discard") } << true;
        QTest::newRow("chargement annule")
            << QStringLiteral("Titre en cours") << QStringList { QStringLiteral("Cancel") } << false;
    }
    void passe_la_sequence_au_tavorel_ouvert()
    {
        QFETCH(QString, saisie);
        QFETCH(QStringList, reponses);
        QFETCH(bool, charge);
        Environnement_Test env;
        Tavorel_Scenarise premier(env, reponses, { { QStringLiteral("TAVOREL_TEST_SAISIE"), saisie } });
        QVERIFY(!premier.attendre(QStringLiteral("PRET|")).isEmpty());

        QVariantList e = Enregistrement::vide();
        e[Enregistrement::progression] = QStringLiteral("La nature « morte »");
        const QString chemin = env.travail() + QStringLiteral("/Séquence reçue.tvsq");
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, chemin));

        QProcess second;
        second.setProcessEnvironment(environnement(env, false));
        second.setWorkingDirectory(env.travail());
        second.start(programme, { QStringLiteral("Séquence reçue.tvsq") });
        QVERIFY2(second.waitForFinished(20000), qPrintable(second.errorString()));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // No window was made: its style lines were never printed.
        QCOMPARE(second.readAllStandardOutput(), QByteArray());

        const QString charge_ligne
            = QStringLiteral("Fichier chargé (chemin et nom de fichier) :\n \n") + chemin;
        if (!saisie.isEmpty()) {
            QVERIFY(!premier.attendre(QStringLiteral("DIALOGUE|Modifications|")).isEmpty());
        }
        if (charge) {
            QTRY_VERIFY_WITH_TIMEOUT(texte_journal(env).contains(charge_ligne), 20000);
        } else {
            QTest::qWait(1000);
            QVERIFY(!texte_journal(env).contains(charge_ligne));
        }
        QCOMPARE(premier.dialogues().size(), saisie.isEmpty() ? 0 : 1);
        QCOMPARE(premier.processus().state(), QProcess::Running);

        // A second start without a file brings the window to the front and says so.
        Tavorel_Scenarise troisieme(env, {});
        int statut = -1;
        QVERIFY(troisieme.finir(&statut));
        QCOMPARE(statut, 0);
        QCOMPARE(troisieme.dialogues().size(), 1);
        QVERIFY2(troisieme.dialogues().first().contains(QStringLiteral("ramenée au premier plan")),
            qPrintable(troisieme.dialogues().first()));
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
