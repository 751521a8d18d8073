// The message log.

#include "aide_tests.h"

#include "affichage_tavo/tavo_print.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

QString texte_de(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll())
                                             : QStringLiteral("<absent>");
}

} // namespace

class TestTavoPrint : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Environnement_Test> env;
    QString journal() const { return env->rep_tavo() + QStringLiteral("/data_imprime_log_tavo.log"); }

private slots:
    void init()
    {
        env = std::make_unique<Environnement_Test>();
        QVERIFY(env->creer_rep_tavo());
    }
    void cleanup() { env.reset(); }

    void messages_dans_l_ordre_une_ligne_chacun()
    {
        QVERIFY(TAVO_Print(QStringLiteral("Première ligne « é » 🎨")));
        TAVO_Print(QStringLiteral(" "));
        TAVO_Print(QStringLiteral("deux\nlignes"));
        TAVO_Print(QString());
        QCOMPARE(texte_de(journal()), QStringLiteral("Première ligne « é » 🎨\n \ndeux\nlignes\n\n"));
        QVERIFY(!QFileInfo::exists(env->travail() + QStringLiteral("/data_imprime_log_tavo.log")));
    }

    void repertoire_temporaire_non_inscriptible()
    {
        const QByteArray ancien_tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(env->base() + QStringLiteral("/tmp_absent")));
        TAVO_Print(QStringLiteral("vers le répertoire de travail"));
        qputenv("TMPDIR", ancien_tmpdir);
        if (ancien_tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        QCOMPARE(texte_de(env->travail() + QStringLiteral("/data_imprime_log_tavo.log")),
            QStringLiteral("vers le répertoire de travail\n"));
        QVERIFY(!QFileInfo::exists(journal()));
    }

    void echec_signale_a_l_appelant()
    {
        QVERIFY(QDir(env->rep_tavo()).removeRecursively());
        QVERIFY(!TAVO_Print(QStringLiteral("perdu")));
    }

    void appels_concurrents_jamais_entremeles()
    {
        constexpr int fils = 4;
        constexpr int messages = 300;
        const QString long_texte = QString(2000, QLatin1Char('x'));
        std::vector<std::unique_ptr<QThread>> threads;
        for (int f = 0; f < fils; ++f) {
            threads.emplace_back(QThread::create([f, &long_texte] {
                for (int m = 0; m < messages; ++m)
                    TAVO_Print(QStringLiteral("%1:%2:").arg(f).arg(m) + long_texte);
            }));
            threads.back()->start();
        }
        for (auto &thread : threads)
            QVERIFY(thread->wait(60000));

        const QStringList lignes = texte_de(journal()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lignes.size(), fils * messages);
        std::vector<int> suivant(fils, 0);
        for (const QString &ligne : lignes) {
            const QStringList parties = ligne.split(QLatin1Char(':'));
            QCOMPARE(parties.size(), 3);
            QCOMPARE(parties.at(2), long_texte);
            const int f = parties.at(0).toInt();
            QCOMPARE(parties.at(1).toInt(), suivant[size_t(f)]++); // each thread's lines in its order
        }
    }
};

QTEST_GUILESS_MAIN(TestTavoPrint)
#include "tst_tavo_print.moc"
