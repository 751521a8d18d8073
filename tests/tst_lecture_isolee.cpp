// SPDX-License-Identifier: GPL-3.0-or-later
// Class lists read apart by `tavorel-liste`: the same cells as a reading in the program itself,
// the form they travel in and what it refuses, a path that is no regular file refused at once,
// and a reader that crashes, loops, sleeps, eats memory or floods its output ending with the
// message and never the program.

#include "aide_cas.h"

#include "moteur_tavo/listes/feuille_cbor.h"
#include "moteur_tavo/listes/lecture_isolee.h"

#include <QCborStreamWriter>
#include <QDirIterator>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace {

QString donnee(const QString &nom)
{
    return QStringLiteral(TAVOREL_LISTES_ELEVES "/") + nom;
}

// A sheet as text, cell by cell, to compare two readings: "T:Nom|N:6|V|A:2012-01-01".
QStringList en_texte(const Liste_eleves::Feuille &f)
{
    QStringList sortie { QStringLiteral("colonnes %1").arg(f.colonnes),
        QStringLiteral("erreur ") + f.erreur };
    for (const QList<Liste_eleves::Cellule> &ligne : f.lignes) {
        QStringList cellules;
        for (const Liste_eleves::Cellule &c : ligne) {
            switch (c.genre) {
            case Liste_eleves::Cellule::Genre::vide:
                cellules << QStringLiteral("V");
                break;
            case Liste_eleves::Cellule::Genre::texte:
                cellules << QStringLiteral("T:") + c.texte;
                break;
            case Liste_eleves::Cellule::Genre::nombre:
                cellules << QStringLiteral("N:") + QString::number(c.nombre, 'g', 17);
                break;
            case Liste_eleves::Cellule::Genre::autre:
                cellules << QStringLiteral("A:") + c.texte;
                break;
            }
        }
        sortie << cellules.join(QLatin1Char('|'));
    }
    return sortie;
}

// CBOR written by `ecrire` into a buffer.
QByteArray cbor(const std::function<void(QCborStreamWriter &)> &ecrire)
{
    QByteArray octets;
    QCborStreamWriter ecrivain(&octets);
    ecrire(ecrivain);
    return octets;
}

// [1, colonnes, "", [ [cellules] ]] with the cells written by `cellules`.
QByteArray une_ligne(quint64 nombre, const std::function<void(QCborStreamWriter &)> &cellules)
{
    return cbor([&](QCborStreamWriter &w) {
        w.startArray(4);
        w.append(quint64(1));
        w.append(quint64(3));
        w.append(QStringLiteral(""));
        w.startArray(1);
        w.startArray(nombre);
        cellules(w);
        w.endArray();
        w.endArray();
        w.endArray();
    });
}

} // namespace

class TestLectureIsolee : public Test_Environnement
{
    Q_OBJECT

public:
    TestLectureIsolee()
        : Test_Environnement(true)
    { }

private:
    // The program that stands for tavorel-liste, doing `mode`, while it lives.
    struct Remplacant
    {
        explicit Remplacant(const QByteArray &mode)
        {
            Lecture_Isolee::remplacer_tavorel_liste(QStringLiteral(TAVOREL_REP_BIN "/aide_lecteur_liste"));
            qputenv("TAVOREL_LECTEUR_MODE", mode);
        }
        ~Remplacant()
        {
            Lecture_Isolee::remplacer_tavorel_liste(std::nullopt);
            qunsetenv("TAVOREL_LECTEUR_MODE");
        }
    };

private slots:
    // Every test list, read by tavorel-liste, gives exactly the cells (or the refusal) that the
    // readers give in this process; the workbook that crashes FreeXL is left to the next test.
    void memes_cellules()
    {
        QVERIFY2(!Lecture_Isolee::trouver_tavorel_liste().isEmpty(), "tavorel-liste introuvable");
        QDirIterator fichiers(QStringLiteral(TAVOREL_LISTES_ELEVES), QDir::Files);
        int lus = 0;
        while (fichiers.hasNext()) {
            const QString chemin = fichiers.next();
            if (chemin.endsWith(QStringLiteral("plante_freexl.xls"))
                || chemin.endsWith(QStringLiteral(".md")))
                continue;
            QCOMPARE(en_texte(Lecture_Isolee::lire(chemin)), en_texte(Liste_eleves::lire_fichier(chemin)));
            ++lus;
        }
        QVERIFY(lus >= 40);
    }

    // The workbook with 7 bytes changed that makes FreeXL read past its buffer: read in this
    // process it would end Tavorel; read apart, it ends tavorel-liste only.
    void classeur_qui_plante()
    {
        const QString chemin = donnee(QStringLiteral("plante_freexl.xls"));
        QProcess lecteur;
        lecteur.start(Lecture_Isolee::trouver_tavorel_liste(), { QStringLiteral("--"), chemin });
        QVERIFY(lecteur.waitForFinished(60000));
        if (lecteur.exitStatus() == QProcess::NormalExit)
            QSKIP("This FreeXL reads the damaged workbook without crashing.");
        const Liste_eleves::Feuille f = Lecture_Isolee::lire(chemin);
        QCOMPARE(f.erreur, Lecture_Isolee::message_endommage(chemin));
        QVERIFY(f.erreur.contains("Le fichier « plante_freexl.xls » est endommagé ou illisible"_t));
        QVERIFY(f.lignes.isEmpty());
        QVERIFY2(contenu_texte(journal()).contains("accès mémoire invalide"_t),
            qPrintable(contenu_texte(journal())));
    }

    void remplacants_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("journal"); // what the log says; empty: the sheet is read

        QTest::newRow("feuille") << QByteArray("feuille") << QString();
        QTest::newRow("erreur standard inondée") << QByteArray("deluge_erreurs") << QString();
        QTest::newRow("plantage") << QByteArray("plante") << "accès mémoire invalide (signal 11)"_t;
        QTest::newRow("abort") << QByteArray("avorte") << "(signal 6)"_t;
        QTest::newRow("calcul sans fin") << QByteArray("boucle") << "limite de temps de calcul"_t;
        QTest::newRow("attente sans fin") << QByteArray("dort") << "plus de 8 s de lecture"_t;
        QTest::newRow("mémoire sans fin") << QByteArray("memoire") << "(signal 6)"_t;
        QTest::newRow("sortie sans fin") << QByteArray("deluge") << "plus de 8388608 octets rendus"_t;
        QTest::newRow("pas du CBOR") << QByteArray("charabia") << "n'est pas une feuille"_t;
        QTest::newRow("un octet de trop")
            << QByteArray("octets_en_trop") << "des octets suivent la feuille"_t;
        QTest::newRow("code 3") << QByteArray("code") << "fini avec le code 3"_t;
    }

    // A reader that fails in any way gives the message naming the file, and the details in the
    // log; the program goes on.
    void remplacants()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QString, journal);
        const QString chemin = env->base() + QStringLiteral("/liste.xls");
        QVERIFY(ecrire_fichier(chemin, "x"));
        const Remplacant remplacant(mode);
        Lecture_Isolee::Limites limites;
        limites.memoire = qint64(256) << 20;
        // Filling 256 MiB takes seconds of processor time on a busy machine: the limit is low only
        // where the processor is what is tested.
        limites.secondes_processeur = mode == "boucle" ? 1 : 20;
        // The clock stops only the reader that waits; the others must meet their own limit
        // first, however busy the machine (a loaded one gives a reader little time).
        limites.delai_ms = mode == "dort" ? 8000 : 90000;
        limites.sortie = qint64(8) << 20;
        const Liste_eleves::Feuille f = Lecture_Isolee::lire(chemin, limites);
        if (journal.isEmpty()) {
            QCOMPARE(f.erreur, QString());
            QCOMPARE(f.lignes.size(), 2);
            QCOMPARE(f.lignes.at(1).at(0).texte, QStringLiteral("DUPONT"));
            return;
        }
        QCOMPARE(f.erreur, Lecture_Isolee::message_endommage(chemin));
        QVERIFY(f.erreur.startsWith("Le fichier « liste.xls » est endommagé ou illisible"_t));
        QVERIFY(f.lignes.isEmpty());
        const QString texte = contenu_texte(this->journal());
        QVERIFY2(
            texte.contains("Lecture de la liste "_t + chemin + " par tavorel-liste : "_t), qPrintable(texte));
        QVERIFY2(texte.contains(journal), qPrintable(texte));
    }

    // Without the reading program, the teacher is told to install Tavorel again.
    void programme_absent()
    {
        const QString chemin = env->base() + QStringLiteral("/liste.csv");
        QVERIFY(ecrire_fichier(chemin, "Nom;Prénom;Classe\n"));
        Lecture_Isolee::remplacer_tavorel_liste(QString());
        const QString erreur = Lecture_Isolee::lire(chemin).erreur;
        Lecture_Isolee::remplacer_tavorel_liste(std::nullopt);
        QVERIFY(erreur.contains("tavorel-liste, qui lit les listes d'élèves, est introuvable"_t));
    }

    void chemins_data()
    {
        QTest::addColumn<QString>("nature");
        QTest::addColumn<QString>("message");
        QTest::newRow("absent") << "absent"_t
                                << "Le fichier n'existe pas."_t;
        QTest::newRow("dossier") << "dossier"_t
                                 << "C'est un dossier, pas un fichier"_t;
#if defined(Q_OS_UNIX)
        QTest::newRow("tube nommé") << "fifo"_t
                                    << "Ce n'est pas un fichier mais un tube nommé (FIFO)"_t;
        QTest::newRow("périphérique") << "peripherique"_t
                                      << "mais un périphérique (/dev/zero)"_t;
#endif
    }

    // A name that leads to no regular file is refused before any reading: a FIFO or /dev/zero
    // would never end. The reader that stands in crashes: it must not even be started.
    void chemins()
    {
        QFETCH(QString, nature);
        QFETCH(QString, message);
        const QString chemin = env->base() + QStringLiteral("/liste.csv");
        if (nature == QStringLiteral("dossier"))
            QVERIFY(QDir().mkpath(chemin));
#if defined(Q_OS_UNIX)
        if (nature == QStringLiteral("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        if (nature == QStringLiteral("peripherique"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), chemin));
#endif
        const Remplacant remplacant("plante");
        const Liste_eleves::Feuille f = Lecture_Isolee::lire(chemin);
        QVERIFY2(f.erreur.contains(message), qPrintable(f.erreur));
        QCOMPARE(Liste_eleves::refus_du_chemin(chemin), f.erreur);
        QCOMPARE(Liste_eleves::lire_fichier(chemin).erreur, f.erreur);
    }

    void forme_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("raison"); // empty: accepted

        const auto texte = [](QCborStreamWriter &w) { w.append(QStringLiteral("5A")); };
        QTest::newRow("une cellule de chaque genre") << une_ligne(4, [](QCborStreamWriter &w) {
            w.appendNull();
            w.append(QStringLiteral("DUPONT"));
            w.append(6.0);
            w.startArray(1);
            w.append(QStringLiteral("2012-03-04"));
            w.endArray();
        }) << QString();
        QTest::newRow("vide") << QByteArray() << "ce n'est pas un tableau de quatre éléments"_t;
        QTest::newRow("dictionnaire") << cbor([](QCborStreamWriter &w) {
            w.startMap(0);
            w.endMap();
        }) << "ce n'est pas un tableau de quatre éléments"_t;
        QTest::newRow("longueur indéfinie") << cbor([](QCborStreamWriter &w) {
            w.startArray();
            w.endArray();
        }) << "ce n'est pas un tableau de quatre éléments"_t;
        QTest::newRow("version 2") << cbor([](QCborStreamWriter &w) {
            w.startArray(4);
            w.append(quint64(2));
            w.append(quint64(3));
            w.append(QStringLiteral(""));
            w.startArray(0);
            w.endArray();
            w.endArray();
        }) << "la version de la forme n'est pas 1"_t;
        QTest::newRow("colonnes hors limites") << cbor([](QCborStreamWriter &w) {
            w.startArray(4);
            w.append(quint64(1));
            w.append(quint64(1) << 40);
            w.append(QStringLiteral(""));
            w.startArray(0);
            w.endArray();
            w.endArray();
        }) << "le nombre de colonnes manque ou est hors limites"_t;
        // A length no data backs: refused before anything is made of it.
        QTest::newRow("ligne annoncée de 2^40 cellules") << une_ligne(
            quint64(1) << 40, texte) << "la ligne 1 n'est pas un tableau ou dépasse les limites"_t;
        QTest::newRow("ligne plus courte qu'annoncée")
            << une_ligne(2, texte) << "la cellule 2 de la ligne 1 n'a pas une forme permise"_t;
        QTest::newRow("entier") << une_ligne(1, [](QCborStreamWriter &w) { w.append(qint64(6)); })
                                << "la cellule 1 de la ligne 1 n'a pas une forme permise"_t;
        QTest::newRow("flottant simple") << une_ligne(1, [](QCborStreamWriter &w) { w.append(6.0f); })
                                         << "la cellule 1 de la ligne 1 n'a pas une forme permise"_t;
        QTest::newRow("octets") << une_ligne(1, [](QCborStreamWriter &w) { w.append(QByteArray("5A")); })
                                << "la cellule 1 de la ligne 1 n'a pas une forme permise"_t;
        QTest::newRow("autre à deux textes") << une_ligne(1, [](QCborStreamWriter &w) {
            w.startArray(2);
            w.append(QStringLiteral("a"));
            w.append(QStringLiteral("b"));
            w.endArray();
        }) << "la cellule 1 de la ligne 1 n'a pas une forme permise"_t;
        QByteArray utf8_invalide = une_ligne(1, texte);
        utf8_invalide[utf8_invalide.size() - 1] = '\xff';
        QTest::newRow("UTF-8 invalide")
            << utf8_invalide << "la cellule 1 de la ligne 1 n'a pas une forme permise"_t;
        QTest::newRow("octet en trop")
            << une_ligne(1, texte) + QByteArray(1, '\0') << "des octets suivent la feuille"_t;
        QTest::newRow("coupé") << une_ligne(1, texte).chopped(1)
                               << "la cellule 1 de la ligne 1 n'a pas une forme permise"_t;
    }

    // What the reader hands back is taken in its one form only, within its limits.
    void forme()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QString, raison);
        QString pourquoi;
        const std::optional<Liste_eleves::Feuille> f = Feuille_Cbor::lire(octets, &pourquoi);
        if (raison.isEmpty()) {
            QVERIFY2(f, qPrintable(pourquoi));
            QCOMPARE(
                en_texte(*f), (QStringList { "colonnes 3"_t, "erreur "_t, "V|T:DUPONT|N:6|A:2012-03-04"_t }));
            QCOMPARE(en_texte(*Feuille_Cbor::lire(Feuille_Cbor::ecrire(*f), &pourquoi)), en_texte(*f));
        } else {
            QVERIFY(!f);
            QCOMPARE(pourquoi, raison);
        }
    }
};

QTEST_MAIN(TestLectureIsolee)
#include "tst_lecture_isolee.moc"
