// User data directory, resource paths and settings files.

#include "aide_cas.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/chemin_ressources.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tempo_ecriture.h"
#include "config_tavo/tempo_lecture.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

// Checks where a setting is written, which file is read back, and what happens when the user
// directory is missing or is a plain file. Tempo_ecriture and Tempo_lecture are given both
// directories and both names, while the Reglages functions are given just the setting and have to
// reach the same file. In the user directory the name ends with an underscore; in the working
// directory the second name is used. A test that needs the user directory calls creer_rep_tavo()
// first, and the fallback tests leave that call out on purpose. The file form is registered as a
// metatype for use in a data table.
Q_DECLARE_METATYPE(Tempo_ecriture::Forme)

namespace {

// Sorted by name so that a listing can be compared with a fixed list. Hidden files are included,
// so a leftover dot file would show; subdirectories are not, and a missing directory gives an
// empty list.
QStringList noms_dans(const QString &repertoire)
{
    return QDir(repertoire).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestReglages : public Test_Environnement
{
    Q_OBJECT

private slots:

    void repertoire_utilisateur_suit_home()
    {
        // The expected path is converted to native separators because chemin_tempo() returns it in
        // that form.
        QCOMPARE(Chemin_Rep_Tempo().chemin_tempo(), QDir::toNativeSeparators(env->rep_tavo()));
        QVERIFY2(!QFileInfo::exists(env->rep_tavo()), "resolving the directory creates nothing");
    }

    void ecriture_dans_le_repertoire_utilisateur()
    {
        QVERIFY(env->creer_rep_tavo());
        // Mixes accents, markup characters and an emoji, which takes two UTF-16 units and four
        // UTF-8 bytes. The text has no final line end, so one added by the writer would show.
        const QString html = QStringLiteral("<html>\n<p>Séquence « L'arbre » & <b>co</b> 🎨</p>\n</html>");
        const Tempo_ecriture ecriture(env->rep_tavo(), env->travail(), QStringLiteral("data_html_tavo_"),
            QStringLiteral("data_html_tavo"), QStringLiteral(".txt"), html);
        QVERIFY(ecriture.reussi());
        // The whole listing is compared, so a temporary file left beside the result would fail the
        // test.
        QCOMPARE(noms_dans(env->rep_tavo()), QStringList { QStringLiteral("data_html_tavo_.txt") });
        // No line end is added after the last value, and the text is UTF-8.
        QCOMPARE(contenu_octets(env->rep_tavo() + QStringLiteral("/data_html_tavo_.txt")), html.toUtf8());
        // The working directory is a fallback: once the first write has succeeded, it must stay
        // empty.
        QVERIFY(noms_dans(env->travail()).isEmpty());

        // Read back joined, the lines give the whole document again.
        const Tempo_lecture lecture(env->rep_tavo(), env->travail(), QStringLiteral("data_html_tavo_"),
            QStringLiteral("data_html_tavo"));
        QVERIFY(lecture.trouve());
        const QStringList lignes = lecture.affichage();
        // The lines keep their own line ends and the last one has none, so joining them with an
        // empty separator restores the text exactly.
        QCOMPARE(lignes.size(), 3);
        QCOMPARE(lignes.first(), QStringLiteral("<html>\n"));
        QCOMPARE(lignes.join(QString()), html);
    }

    void ecrire_deux_fois_laisse_un_seul_fichier_data()
    {
        // Both forms are tested on whatever system runs the test, since the form is passed as an
        // argument and not taken from the platform.
        QTest::addColumn<Tempo_ecriture::Forme>("forme");
        QTest::newRow("nom fixe (Linux, macOS)") << Tempo_ecriture::Forme::nom_fixe;
        QTest::newRow("nom unique (Windows)") << Tempo_ecriture::Forme::nom_unique;
    }
    void ecrire_deux_fois_laisse_un_seul_fichier()
    {
        QFETCH(Tempo_ecriture::Forme, forme);
        QVERIFY(env->creer_rep_tavo());
        // An older file of the setting under the other form (six letters or digits between the
        // name and the suffix) is removed as well.
        QVERIFY(
            ecrire_fichier(env->rep_tavo() + QStringLiteral("/data_affichage_onglets_tavo_ancien.txt"), "x"));
        // An unrelated file in the same directory, which the cleaning has to leave alone.
        QVERIFY(ecrire_fichier(env->rep_tavo() + QStringLiteral("/autre_fichier.txt"), "garde"));
        // The deduced return type is a plain QString, so the path is copied out and outlives the
        // temporary writer.
        const auto ecrire = [&](const QString &texte) {
            return Tempo_ecriture(env->rep_tavo(), env->travail(), Reglages::affichage_onglets,
                QStringLiteral("data_affichage_onglets_tavo"), QStringLiteral(".txt"), texte, forme)
                .chemin_ecrit();
        };
        const QString premier = ecrire(QStringLiteral("Texte et icônes"));
        const QString second = ecrire(QStringLiteral("Icônes uniquement"));
        QVERIFY(!premier.isEmpty() && !second.isEmpty());

        const QStringList noms = noms_dans(env->rep_tavo());
        // Of the older file, the two writes and the unrelated file, two must remain: the second
        // write and the unrelated one.
        QCOMPARE(noms.size(), 2);
        QVERIFY(noms.contains(QStringLiteral("autre_fichier.txt")));
        const QString nom = QFileInfo(second).fileName();
        QVERIFY(noms.contains(nom));
        QVERIFY(nom.startsWith(Reglages::affichage_onglets) && nom.endsWith(QLatin1String(".txt")));
        // Compares two truth values: the fixed form must give exactly the name and the suffix, and
        // the unique form must give something else between them.
        QCOMPARE(nom == Reglages::affichage_onglets + QLatin1String(".txt"),
            forme == Tempo_ecriture::Forme::nom_fixe);
        // The reader must find the file whichever form was written. The "<absent>" text sets a
        // missing setting apart from an empty one in the failure message.
        QCOMPARE(Reglages::valeur(Reglages::affichage_onglets).value_or(QStringLiteral("<absent>")),
            QStringLiteral("Icônes uniquement"));
    }

    void repli_sur_le_repertoire_de_travail_data()
    {
        QTest::addColumn<QString>("cas");
        // Both rows leave the user directory impossible to list: in one nothing is there, in the
        // other a file holds its name.
        QTest::newRow("~/.tavo absent") << QStringLiteral("absent");
        QTest::newRow("~/.tavo est un fichier") << QStringLiteral("fichier");
    }
    void repli_sur_le_repertoire_de_travail()
    {
        QFETCH(QString, cas);
        if (cas == QLatin1String("fichier"))
            QVERIFY(ecrire_fichier(env->rep_tavo(), "pas un répertoire"));
        // The teacher's own files, whose names hold the setting's name, are not the program's.
        const QStringList siens { QStringLiteral("mes_data_html_tavo_notes.txt"),
            QStringLiteral("vieux_data_html_tavo.txt") };
        for (const QString &nom : siens)
            QVERIFY(ecrire_fichier(env->travail() + QLatin1Char('/') + nom, "à elle"));
        // An earlier file under the setting's second name, which the write below has to replace.
        QVERIFY(ecrire_fichier(env->travail() + QStringLiteral("/data_html_tavo.txt"), "ancien"));

        const Tempo_ecriture ecriture(env->rep_tavo(), env->travail(), QStringLiteral("data_html_tavo_"),
            QStringLiteral("data_html_tavo"), QStringLiteral(".txt"), QStringLiteral("nouveau\n"));
        QVERIFY(ecriture.reussi());
        // In the working directory the file takes the second name, without the underscore before
        // the suffix.
        QCOMPARE(QFileInfo(ecriture.chemin_ecrit()).fileName(), QStringLiteral("data_html_tavo.txt"));
        // The expected list is already in name order, data, then mes, then vieux, so it can be
        // joined directly and compared with the sorted listing.
        QCOMPARE(noms_dans(env->travail()), QStringList { QStringLiteral("data_html_tavo.txt") } + siens);
        for (const QString &nom : siens)
            QCOMPARE(contenu_octets(env->travail() + QLatin1Char('/') + nom), QByteArray("à elle"));
        QCOMPARE(
            contenu_octets(env->travail() + QStringLiteral("/data_html_tavo.txt")), QByteArray("nouveau\n"));

        // The user data directory cannot be listed, so the reader looks in the working directory,
        // for the setting's own name: the teacher's files there are not taken for it.
        const Tempo_lecture lecture(env->rep_tavo(), env->travail(), QStringLiteral("data_html_tavo_"),
            QStringLiteral("data_html_tavo"), QStringLiteral(".txt"));
        QVERIFY(lecture.trouve());
        // valeur() gives the line without its line end, while lire() below returns "nouveau" with
        // it.
        QCOMPARE(lecture.valeur(1), QStringLiteral("nouveau"));
        QCOMPARE(Reglages::lire(Reglages::html).value_or(QStringList()), QStringList { "nouveau\n"_t });
    }

    void echec_des_deux_repertoires()
    {
        // Nothing creates this path, so both candidate directories are missing. The write has to
        // report failure and not create them.
        const QString absent = env->base() + QStringLiteral("/nulle_part");
        const Tempo_ecriture ecriture(absent, absent + QStringLiteral("/non_plus"),
            QStringLiteral("data_html_tavo_"), QStringLiteral("data_html_tavo"), QStringLiteral(".txt"),
            QStringLiteral("x"));
        QVERIFY(!ecriture.reussi());
        const Tempo_lecture lecture(
            absent, absent, QStringLiteral("data_html_tavo_"), QStringLiteral("data_html_tavo"));
        QVERIFY(!lecture.trouve());
        // Starts as true so that the false expected below can only have been written by
        // affichage().
        bool ok = true;
        QVERIFY(lecture.affichage(&ok).isEmpty());
        QVERIFY(!ok);
        // Reglages uses its own pair of directories, not the paths above. The user directory was
        // not created in this test and no such file was written in the working one.
        QVERIFY(!Reglages::lire(Reglages::html));
    }

    void fichier_seulement_dans_le_travail_non_trouve()
    {
        // The working directory is searched only when the user data directory cannot be listed.
        QVERIFY(env->creer_rep_tavo());
        QVERIFY(ecrire_fichier(env->travail() + QStringLiteral("/data_html_tavo.txt"), "perdu"));
        const Tempo_lecture lecture(env->rep_tavo(), env->travail(), QStringLiteral("data_html_tavo_"),
            QStringLiteral("data_html_tavo"));
        QVERIFY(!lecture.trouve());
        // present() has to follow the same search rule as the reader, so the file in the working
        // directory does not count here either.
        QVERIFY(!Reglages::present(Reglages::html));
    }

    void lecture_prend_la_derniere_entree()
    {
        QVERIFY(env->creer_rep_tavo());
        // Six letters between the name and the suffix fit the unique form. With two such files,
        // the last by name is read, and "bbbbbb" sorts after "aaaaaa".
        QVERIFY(ecrire_fichier(env->rep_tavo() + QStringLiteral("/data_html_tavo_aaaaaa.txt"), "premier"));
        QVERIFY(ecrire_fichier(env->rep_tavo() + QStringLiteral("/data_html_tavo_bbbbbb.txt"), "dernier"));
        // Names that merely hold the setting's name are not its files, wherever they sort.
        QVERIFY(ecrire_fichier(env->rep_tavo() + QStringLiteral("/data_html_tavo_zz.txt"), "autre"));
        QVERIFY(ecrire_fichier(env->rep_tavo() + QStringLiteral("/data_html_tavo_.txt.bak"), "autre"));
        QCOMPARE(
            Reglages::valeur(Reglages::html).value_or(QStringLiteral("<absent>")), QStringLiteral("dernier"));
    }

    void valeur_k_data()
    {
        // k counts from 1. The expected text is empty for a line that does not exist as well as
        // for one that holds nothing.
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("nom suivi d'un saut de ligne, valeur 1")
            << QByteArray("Mme Durand\n") << 1 << QStringLiteral("Mme Durand");
        // A single line end closes the first value; asking for the second must give an empty text,
        // not the name again.
        QTest::newRow("nom suivi d'un saut de ligne, valeur 2 vide")
            << QByteArray("Mme Durand\n") << 2 << QString();
        QTest::newRow("deux valeurs")
            << QByteArray("Mme Durand\nCollège Jean Moulin") << 2 << QStringLiteral("Collège Jean Moulin");
        QTest::newRow("ligne manquante") << QByteArray("a\nb") << 3 << QString();
        QTest::newRow("fichier vide") << QByteArray() << 1 << QString();
        QTest::newRow("dernière valeur vide") << QByteArray("a\n\n") << 2 << QString();
        // An empty line keeps its rank: "a" is value 1, the empty line value 2 and "c" value 3.
        // Dropping empty lines would move "c" to 2.
        QTest::newRow("ligne vide au milieu") << QByteArray("a\n\nc") << 3 << QStringLiteral("c");
        QTest::newRow("k hors limites") << QByteArray("a") << 0 << QString();
    }
    void valeur_k()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(int, k);
        QFETCH(QString, attendu);
        QVERIFY(env->creer_rep_tavo());
        QVERIFY(ecrire_fichier(
            env->rep_tavo() + QStringLiteral("/data_reglages_nom_ens_et_college_tavo_.txt"), fichier));
        // When the file exists, valeur() must return a text even for an empty or missing line. If
        // it returned no value, "<absent>" would differ from the empty text expected.
        QCOMPARE(
            Reglages::valeur(Reglages::nom_ens_et_college, k).value_or(QStringLiteral("<absent>")), attendu);
    }

    void repertoire_par_defaut_data()
    {
        // present separates a missing file from an empty one, since fichier is empty in both
        // cases. Both must give an empty path.
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("absent") << QByteArray() << false << QString();
        QTest::newRow("vide (dialogue annulé)") << QByteArray() << true << QString();
        QTest::newRow("répertoire") << QByteArray("/srv/séquences") << true
                                    << QStringLiteral("/srv/séquences");
        // The line end must be removed: kept in the path, it would name a different directory.
        QTest::newRow("répertoire et saut de ligne")
            << QByteArray("/srv/a\n") << true << QStringLiteral("/srv/a");
    }
    void repertoire_par_defaut()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(bool, present);
        QFETCH(QString, attendu);
        QVERIFY(env->creer_rep_tavo());
        if (present)
            QVERIFY(ecrire_fichier(
                env->rep_tavo() + QStringLiteral("/data_chem_charg_rep_seq_prof_tavo_.txt"), fichier));
        QCOMPARE(Reglages::repertoire_par_defaut(Reglages::chem_charg_rep_seq_prof), attendu);
    }

    void valeur_absente_sans_defaut_invente()
    {
        QVERIFY(env->creer_rep_tavo());
        // A setting without a file gives no value at all, so the caller can tell this from a file
        // that is there but empty.
        QVERIFY(!Reglages::valeur(Reglages::nbre_fich_tvsq_gardes));
        // This second name ends in "_en_memoire", unlike the "_tavo" names used in the other
        // tests, so it cannot be formed by the same pattern.
        QCOMPARE(Reglages::second_nom(Reglages::nbre_fich_tvsq_gardes),
            QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire"));
    }

    void suppression_avec_repli()
    {
        // Log reset: the file goes from ~/.tavo, or from the working directory when that fails.
        QVERIFY(env->creer_rep_tavo());
        QVERIFY(ecrire_fichier(env->rep_tavo() + QStringLiteral("/data_imprime_log_tavo.log"), "ancien"));
        // The file is removed from the user directory, where it can be listed. The same call is
        // made again below once the file is gone, and must still report success.
        QVERIFY(supprimer_fichier_avec_repli(QStringLiteral("data_imprime_log_tavo.log")));
        QVERIFY(!QFileInfo::exists(env->rep_tavo() + QStringLiteral("/data_imprime_log_tavo.log")));
        QVERIFY2(
            supprimer_fichier_avec_repli(QStringLiteral("data_imprime_log_tavo.log")), "absent is removed");

        // ~/.tavo a file: nothing can be listed there, so the working directory is cleaned, and of
        // files of exactly the program's names only.
        QVERIFY(QDir(env->rep_tavo()).removeRecursively());
        // The directory had to be removed first, because a file cannot be created at a path that a
        // directory holds.
        QVERIFY(ecrire_fichier(env->rep_tavo(), "pas un dossier"));
        QVERIFY(ecrire_fichier(env->travail() + QStringLiteral("/image_tempo_0000001.jpg"), "x"));
        QVERIFY(ecrire_fichier(env->travail() + QStringLiteral("/image_tempo_0000002.jpg"), "x"));
        QVERIFY(ecrire_fichier(env->travail() + QStringLiteral("/mes_image_tempo_notes.txt"), "à elle"));
        // The expression wants seven digits and .jpg, so both numbered images go while the notes
        // file, which has "image_tempo_" in its name, stays.
        QVERIFY(
            supprimer_entrees_de_forme_avec_repli(forme_exacte(QStringLiteral("image_tempo_\\d{7}\\.jpg"))));
        QCOMPARE(noms_dans(env->travail()), QStringList { QStringLiteral("mes_image_tempo_notes.txt") });
    }

    void repertoire_ressources_selon_l_installation_data()
    {
        // The paths are relative to the base directory. An empty attendu means that no resource
        // directory is found.
        QTest::addColumn<QStringList>("repertoires");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("attendu");
        // The executable's directory is usr/bin, so the resources are looked for one level up and
        // then under share/tavorel.
        QTest::newRow("arbre installé")
            << QStringList { QStringLiteral("usr/bin"), QStringLiteral("usr/share/tavorel") }
            << QStringLiteral("usr/bin") << QStringLiteral("usr/share/tavorel");
        // The result is the directory that holds ressources_tavo, here the executable's own, and
        // not ressources_tavo itself.
        QTest::newRow("paquet à plat") << QStringList { QStringLiteral("tavorel/ressources_tavo") }
                                       << QStringLiteral("tavorel") << QStringLiteral("tavorel");
        // Both layouts are present at once, so this row fixes which one is tried first.
        QTest::newRow("l'arbre installé l'emporte")
            << QStringList { QStringLiteral("p/bin/ressources_tavo"), QStringLiteral("p/share/tavorel") }
            << QStringLiteral("p/bin") << QStringLiteral("p/share/tavorel");
        QTest::newRow("rien d'installé")
            << QStringList { QStringLiteral("nu/bin") } << QStringLiteral("nu/bin") << QString();
    }
    void repertoire_ressources_selon_l_installation()
    {
        QFETCH(QStringList, repertoires);
        QFETCH(QString, executable);
        QFETCH(QString, attendu);
        // mkpath() also creates the parents. No file is put in these directories, so the search is
        // decided by the directories alone.
        for (const QString &rep : repertoires)
            QVERIFY(QDir(env->base()).mkpath(rep));
        const QString trouve = repertoire_ressources_pour(env->base() + QLatin1Char('/') + executable);
        // The empty case is handled apart: joined to the base path, an empty text would give the
        // base directory in place of "nothing found".
        QCOMPARE(trouve,
            attendu.isEmpty() ? QString() : QDir::cleanPath(env->base() + QLatin1Char('/') + attendu));
    }

    void ressources_depuis_un_autre_repertoire_courant()
    {
        // Whatever the current directory, resources are found from the executable's place.
        QDir::setCurrent(env->base());
        // The expected place comes from a macro that has to be defined as a string when the test
        // is built. cleanPath() removes any ".." from it, so that the paths can be compared as
        // text.
        const QString attendu
            = QDir::toNativeSeparators(QDir::cleanPath(QStringLiteral(TAVOREL_RESSOURCES_ATTENDUES)));
        QVERIFY(application_empaquetee());
        QCOMPARE(repertoire_ressources(), attendu);
        // The argument is written with forward slashes and must come back as an absolute path with
        // native separators throughout.
        QCOMPARE(chemin_ressources(QStringLiteral("ressources_tavo/logo_tavo_256x256.png")),
            QDir::toNativeSeparators(attendu + QStringLiteral("/ressources_tavo/logo_tavo_256x256.png")));
        QVERIFY(QFileInfo(repertoire_ressources()).isDir());
        // Expected with forward slashes, unlike repertoire_ressources() above, which gives native
        // separators.
        QCOMPARE(repertoire_application(), QDir::cleanPath(QStringLiteral(TAVOREL_REP_BIN)));
    }
};

// Creates a QCoreApplication, through which Qt knows the executable's directory, without needing a
// display.
QTEST_GUILESS_MAIN(TestReglages)
#include "tst_reglages.moc"
