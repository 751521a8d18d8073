// The message log.

#include "aide_cas.h"

#include "config_tavo/tavo_print.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace { } // namespace

class TestTavoPrint : public Test_Environnement
{
    Q_OBJECT

public:
    TestTavoPrint()
        : Test_Environnement(true)
    { }

private slots:

    void messages_dans_l_ordre_une_ligne_chacun()
    {
        QVERIFY(TAVO_Print(QStringLiteral("Première ligne « é » 🎨")));
        TAVO_Print(QStringLiteral(" "));
        TAVO_Print(QStringLiteral("deux\nlignes"));
        TAVO_Print(QString());
        // Each call adds exactly one line break: the blank becomes " \n", the two-line message
        // keeps its inner break, and the empty message leaves a bare "\n".
        QCOMPARE(contenu_texte(journal()), QStringLiteral("Première ligne « é » 🎨\n \ndeux\nlignes\n\n"));
        // The working directory is only a fallback, so nothing may appear there while the usual
        // log can be written.
        QVERIFY(!QFileInfo::exists(env->travail() + QStringLiteral("/data_imprime_log_tavo.log")));
    }

    void repertoire_temporaire_non_inscriptible()
    {
        const QByteArray ancien_tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(env->base() + QStringLiteral("/tmp_absent")));
        TAVO_Print(QStringLiteral("vers le répertoire de travail"));
        // Restored before the checks, because a failing QCOMPARE leaves the function at once. An
        // unset variable also reads as empty, hence the removal that follows.
        qputenv("TMPDIR", ancien_tmpdir);
        if (ancien_tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        QCOMPARE(contenu_texte(env->travail() + QStringLiteral("/data_imprime_log_tavo.log")),
            QStringLiteral("vers le répertoire de travail\n"));
        QVERIFY(!QFileInfo::exists(journal()));
    }

    // A user data directory that cannot take the log (a file in its place, or gone): the lines
    // go to the working directory instead of being lost.
    void repertoire_tavo_inutilisable_data()
    {
        QTest::addColumn<bool>("fichier_a_sa_place");
        QTest::newRow("un fichier") << true;
        QTest::newRow("absent") << false;
    }
    void repertoire_tavo_inutilisable()
    {
        QFETCH(bool, fichier_a_sa_place);
        // Removed in both rows; the first then puts a plain file under the same name.
        QVERIFY(QDir(env->rep_tavo()).removeRecursively());
        if (fichier_a_sa_place)
            QVERIFY(ecrire_fichier(env->rep_tavo(), "pas un dossier"));
        // Writing to the fallback still counts as success; false is returned only when both places
        // fail, as in `echec_signale_a_l_appelant`.
        QVERIFY(TAVO_Print(QStringLiteral("gardée")));
        QCOMPARE(contenu_texte(env->travail() + QStringLiteral("/data_imprime_log_tavo.log")),
            QStringLiteral("gardée\n"));
    }

    void echec_signale_a_l_appelant()
    {
        // Neither the user data directory nor the working directory can take the log (a folder
        // holds its name there).
        QVERIFY(QDir(env->rep_tavo()).removeRecursively());
        QVERIFY(QDir(env->travail()).mkdir(QStringLiteral("data_imprime_log_tavo.log")));
        QVERIFY(!TAVO_Print(QStringLiteral("perdu")));
    }

    void appels_concurrents_jamais_entremeles()
    {
        constexpr int fils = 4;
        constexpr int messages = 300;
        // Long enough that a message written in several pieces would be likely to show another
        // thread's text inside it.
        const QString long_texte = QString(2000, QLatin1Char('x'));
        std::vector<std::unique_ptr<QThread>> threads;
        for (int f = 0; f < fils; ++f) {
            // `f` is copied because the loop changes it; the text can be shared by reference since
            // it is constant and outlives the threads waited for below.
            threads.emplace_back(QThread::create([f, &long_texte] {
                for (int m = 0; m < messages; ++m)
                    TAVO_Print(QStringLiteral("%1:%2:").arg(f).arg(m) + long_texte);
            }));
            threads.back()->start();
        }
        for (auto &thread : threads)
            QVERIFY(thread->wait(60000));

        // Skipping empty parts drops the one after the final line break, leaving 4 × 300 = 1200
        // lines.
        const QStringList lignes = contenu_texte(journal()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lignes.size(), fils * messages);
        // Holds the next message number expected from each thread. Lines of different threads may
        // alternate freely.
        std::vector<int> suivant(fils, 0);
        for (const QString &ligne : lignes) {
            const QStringList parties = ligne.split(QLatin1Char(':'));
            // A whole line such as "2:17:xxx" splits into exactly three parts, as the long text
            // has no colon; two mixed messages would change the count or the text.
            QCOMPARE(parties.size(), 3);
            QCOMPARE(parties.at(2), long_texte);
            const int f = parties.at(0).toInt();
            QCOMPARE(parties.at(1).toInt(), suivant[size_t(f)]++); // each thread's lines in its order
        }
    }
};

// The log needs no window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestTavoPrint)
#include "tst_tavo_print.moc"
