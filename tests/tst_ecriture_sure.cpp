// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all: a write that fails part-way (a full disk, a quota, a size
// limit, a read-only medium) leaves the earlier file byte for byte and no file of its own, and
// says why in French; links are followed for a file the teacher chose and never for the
// program's own files. Then each kind of Tavorel file under a real file-size limit, in a process
// of its own.

#include "aide_cas.h"
#include "aide_enregistrements.h"

#include "config_tavo/config_seq_prof.h"
#include "config_tavo/ecriture_sure.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/rendu/rendu_pdf_webengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <cerrno>
#include <cstring>

using Ecriture_Sure::Cause;
using Ecriture_Sure::Cible;
using Etape = Ecriture_Sure::Panne::Etape;

// The data tables below carry these two enums as column values, and QTest keeps each value in a
// QVariant, which needs the type declared as a metatype. The declarations stand at global scope,
// ahead of the first addColumn or QFETCH that names the types.
Q_DECLARE_METATYPE(Ecriture_Sure::Cause)
Q_DECLARE_METATYPE(Ecriture_Sure::Panne::Etape)

namespace {

// Everything a folder holds, hidden entries included.
QStringList tout(const QString &dossier)
{
    // QDir::System makes broken links show up as well on Unix, and a folder that does not exist
    // gives an empty list. Sorting by name lets the tests compare the result with a list written
    // in alphabetical order.
    return QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray octets_aleatoires(int taille, quint32 graine)
{
    QByteArray octets(taille, '\0');
    // The generator depends on the seed alone, so the same size and seed give the same bytes in
    // each run. Different seeds keep the old and the new content of a test apart.
    QRandomGenerator aleatoire(graine);
    for (char &c : octets)
        c = char(aleatoire.bounded(256));
    return octets;
}

// Writes `octets` in pieces of many sizes, as the CBOR writer and the image writers do: single
// bytes, a few bytes, pieces below and above the device's own buffer.
bool par_morceaux(QIODevice *sortie, const QByteArray &octets)
{
    // One round of the seven sizes makes 139952 bytes. For 300000 bytes there are two full rounds
    // (279904), then 1, 13, 4096 and a last piece cut down to the 15986 bytes left: 18 writes.
    static const int tailles[] = { 1, 13, 4096, 70001, 5, 65536, 300 };
    int debut = 0;
    for (int i = 0; debut < octets.size(); ++i) {
        // The smaller of the two keeps the last piece inside the array. With empty content the
        // loop is not entered and nothing is written.
        const int n = std::min(tailles[i % 7], int(octets.size()) - debut);
        sortie->write(octets.constData() + debut, n);
        debut += n;
    }
    // True even if a write was refused: the results of write() are not looked at, and the position
    // moves on regardless so that the loop ends. A failed write must therefore be noticed by
    // Ecriture_Sure::ecrire itself, which is what the failure tests rely on.
    return true;
}

// The permission bits of a file, as Unix has them (owner, group, others).
QFile::Permissions bits(const QString &chemin)
{
    // Qt also reports the current user's own rights (ReadUser and so on). Masking them off leaves
    // a value that can be compared directly with the owner, group and others flags a test has set.
    return QFileInfo(chemin).permissions()
        & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

// The text labels a failed check and also forms part of the file names in
// contenus_ecrits_a_l_octet_pres, so changing it changes the listing expected there.
QString nom_cible(Cible cible)
{
    return cible == Cible::choisie ? QStringLiteral("choisie") : QStringLiteral("du_programme");
}

} // namespace

// The tests work in the folder "d" under the environment's base. They put a known file there,
// write over it with or without a simulated failure, then compare the content byte for byte and
// the folder's whole listing. The exact listings hold only if nothing else is ever put in that
// folder. The last test instead runs a helper program under a size limit and watches three folders
// of the environment.
class TestEcritureSure : public Test_Environnement
{
    Q_OBJECT

private:
    // Builds the path without creating anything. With an empty name it gives the folder itself,
    // which is how the listings are asked for.
    QString dans(const QString &nom) const { return env->base() + QStringLiteral("/d/") + nom; }
    // Called at the start of each test that uses dans(), since the helper files are written
    // straight into the folder. mkpath also succeeds when the folder is already there.
    void dossier() const { QVERIFY(QDir().mkpath(env->base() + QStringLiteral("/d"))); }

private slots:
    // --- The primitive, made to fail at each step ---

    void panne_en_cours_de_route_data()
    {
        // Each row gives the step that fails, the number of bytes let through before it does, the
        // errno simulated, then the cause and the beginning of the French reason expected in
        // return.
        QTest::addColumn<Etape>("etape");
        QTest::addColumn<qint64>("apres");
        QTest::addColumn<int>("code");
        QTest::addColumn<Cause>("cause");
        QTest::addColumn<QString>("raison");
        const QString place = QStringLiteral("il n'y a plus assez de place");
        const QString refus = QStringLiteral("l'écriture n'est pas permise à cet endroit");
        QTest::newRow("disque plein dès le premier octet")
            << Etape::ecriture << qint64(0) << ENOSPC << Cause::place << place;
        QTest::newRow("disque plein au milieu")
            << Etape::ecriture << qint64(100000) << ENOSPC << Cause::place << place;
        // The content is 300000 bytes long, so here a single byte is refused: the write must fail
        // even when everything but the end has gone through.
        QTest::newRow("disque plein au dernier octet")
            << Etape::ecriture << qint64(299999) << ENOSPC << Cause::place << place;
        // A quota (EDQUOT) and a file-size limit (EFBIG) are expected to give the same cause and
        // the same words as a full disk. 70000 falls inside the fourth piece written, which covers
        // bytes 4110 to 74110.
        QTest::newRow("quota atteint") << Etape::ecriture << qint64(70000) << EDQUOT << Cause::place << place;
        QTest::newRow("fichier trop gros")
            << Etape::ecriture << qint64(65536) << EFBIG << Cause::place << place;
        QTest::newRow("accès refusé") << Etape::ecriture << qint64(10) << EACCES << Cause::refus << refus;
        QTest::newRow("support en lecture seule")
            << Etape::ecriture << qint64(10) << EROFS << Cause::refus << refus;
        // An errno with no wording of its own falls under Cause::autre, and its number is then
        // quoted in the reason.
        QTest::newRow("erreur d'entrée-sortie")
            << Etape::ecriture << qint64(200000) << EIO << Cause::autre
            << QStringLiteral("erreur d'écriture (code système %1)").arg(EIO);
        // Here the bytes have been accepted and the lack of space shows up only at the
        // synchronisation, so a write cannot be called successful before that step has passed.
        QTest::newRow("place manquante à la synchronisation")
            << Etape::synchronisation << qint64(0) << ENOSPC << Cause::place << place;
        QTest::newRow("erreur à la synchronisation") << Etape::synchronisation << qint64(0) << EIO
                                                     << Cause::autre << QStringLiteral("erreur d'écriture");
        // The last step fails, when the complete new content is about to take the file's name. The
        // earlier file must still be there under that name.
        QTest::newRow("renommage refusé")
            << Etape::remplacement << qint64(0) << EACCES << Cause::refus << refus;
    }
    void panne_en_cours_de_route()
    {
        QFETCH(Etape, etape);
        QFETCH(qint64, apres);
        QFETCH(int, code);
        QFETCH(Cause, cause);
        QFETCH(QString, raison);
        dossier();
        // The two contents differ in seed and in length (300000 and 5000 bytes), so neither a
        // truncated file nor a half-written one can pass for the old one.
        const QByteArray nouveau = octets_aleatoires(300000, 2);
        const QByteArray ancien = octets_aleatoires(5000, 1);
        // Each row is played four times: both kinds of target, each with and without an earlier
        // file.
        for (const Cible cible : { Cible::choisie, Cible::du_programme }) {
            for (const bool avec_ancien : { true, false }) {
                const QString quoi = nom_cible(cible)
                    + (avec_ancien ? QStringLiteral(", fichier déjà là")
                                   : QStringLiteral(", nouveau fichier"));
                const QString chemin = dans(QStringLiteral("fichier.tvsq"));
                // Removes what the previous round left, so that the rounds without an earlier file
                // really start from an empty folder.
                QFile::remove(chemin);
                if (avec_ancien)
                    QVERIFY(ecrire_fichier(chemin, ancien));
                Ecriture_Sure::Resultat r;
                {
                    // The simulated failure lasts as long as this object. The inner block ends it
                    // before the checks, while the result, declared outside, outlives it.
                    const Ecriture_Sure::Panne_Simulee panne({ etape, apres, code });
                    r = Ecriture_Sure::ecrire(
                        chemin, [&nouveau](QIODevice *sortie) { return par_morceaux(sortie, nouveau); },
                        cible);
                }
                QVERIFY2(!r.reussi(), qPrintable(quoi));
                QCOMPARE(r.cause, cause);
                QCOMPARE(r.code, code);
                // Only the beginning is compared, because the reason may go on with more detail
                // than the row gives.
                QVERIFY2(r.raison().startsWith(raison), qPrintable(r.raison()));
                // French only: never the system's own phrase.
                QVERIFY(!r.raison().contains(QString::fromLocal8Bit(std::strerror(code))));
                // "<absent>" is the marker expected from contenu_octets when there is no file: a
                // failed first write must not leave even an empty one.
                QCOMPARE(contenu_octets(chemin), avec_ancien ? ancien : QByteArray("<absent>"));
                // The listing includes hidden entries, so a leftover temporary file would show
                // here.
                QCOMPARE(tout(dans(QString())),
                    avec_ancien ? QStringList { QStringLiteral("fichier.tvsq") } : QStringList());
            }
        }
        // Once the failure is gone, the same write goes through.
        const QString chemin = dans(QStringLiteral("fichier.tvsq"));
        QVERIFY(Ecriture_Sure::ecrire(chemin, nouveau, Cible::choisie));
        QCOMPARE(contenu_octets(chemin), nouveau);
    }

    void contenus_ecrits_a_l_octet_pres_data()
    {
        // The sizes sit on either side of the 65536-byte buffer. The last one, 3145735 bytes, is
        // not a multiple of it, so a partly filled buffer remains at the end.
        QTest::addColumn<int>("taille");
        QTest::newRow("vide") << 0;
        QTest::newRow("un octet") << 1;
        QTest::newRow("le tampon juste plein") << 65536;
        QTest::newRow("un octet de plus que le tampon") << 65537;
        QTest::newRow("trois mégaoctets") << 3 * 1024 * 1024 + 7;
    }
    void contenus_ecrits_a_l_octet_pres()
    {
        QFETCH(int, taille);
        dossier();
        const QByteArray octets = octets_aleatoires(taille, quint32(taille));
        for (const Cible cible : { Cible::choisie, Cible::du_programme }) {
            const QString chemin = dans(QStringLiteral("f_") + nom_cible(cible));
            // The earlier file is six bytes long, longer than the contents of the first two rows
            // (0 and 1 byte): a file overwritten without being shortened would keep a tail and
            // fail the comparison.
            QVERIFY(ecrire_fichier(chemin, "ancien"));
            QVERIFY(Ecriture_Sure::ecrire(
                chemin, [&octets](QIODevice *sortie) { return par_morceaux(sortie, octets); }, cible));
            QCOMPARE(contenu_octets(chemin), octets);
        }
        QCOMPARE(tout(dans(QString())), QStringList({ "f_choisie"_t, "f_du_programme"_t }));
    }

    // A producer that gives up (a record that cannot be serialised, a picture that cannot be
    // encoded) writes nothing.
    void producteur_qui_renonce()
    {
        dossier();
        const QString chemin = dans(QStringLiteral("s.tvsq"));
        QVERIFY(ecrire_fichier(chemin, "ancien"));
        const Ecriture_Sure::Resultat r = Ecriture_Sure::ecrire(
            chemin,
            [](QIODevice *sortie) {
                // 100000 bytes are more than the 65536-byte buffer holds, so the producer gives up
                // after part of its output has already had to leave the buffer.
                sortie->write(QByteArray(100000, 'x'));
                return false;
            },
            Cible::choisie);
        // The cause tells a producer that gave up from a failure of the disk.
        QCOMPARE(r.cause, Cause::contenu);
        QCOMPARE(contenu_octets(chemin), QByteArray("ancien"));
        QCOMPARE(tout(dans(QString())), QStringList { "s.tvsq"_t });
    }

    void cibles_refusees_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<Cause>("cause");
        QTest::newRow("un dossier porte ce nom") << "dossier"_t << Cause::dossier;
        QTest::newRow("dossier absent") << "absent"_t << Cause::absent;
        QTest::newRow("chemin vide") << "vide"_t << Cause::absent;
    }
    void cibles_refusees()
    {
        QFETCH(QString, cas);
        QFETCH(Cause, cause);
        dossier();
        // The row "vide" matches neither branch below and keeps this empty path.
        QString chemin;
        if (cas == QLatin1String("dossier")) {
            chemin = dans(QStringLiteral("s.tvsq"));
            QVERIFY(QDir().mkpath(chemin));
        } else if (cas == QLatin1String("absent"))
            chemin = dans(QStringLiteral("nulle/part/s.tvsq"));
        // The refusal and its cause must be the same for both kinds of target.
        for (const Cible cible : { Cible::choisie, Cible::du_programme }) {
            const Ecriture_Sure::Resultat r = Ecriture_Sure::ecrire(chemin, QByteArray("x"), cible);
            QCOMPARE(r.cause, cause);
            QVERIFY(!r.raison().isEmpty());
        }
        // For "absent" the listing stays empty, which shows that ecrire does not create the
        // missing parent folders. For "dossier" the folder bearing the name is still there, with
        // nothing beside it.
        QCOMPARE(tout(dans(QString())),
            cas == QLatin1String("dossier") ? QStringList { "s.tvsq"_t } : QStringList());
    }

    // The teacher's own link is followed, and the file it leads to keeps its permissions; a link
    // standing at one of the program's names is replaced, and the file it led to is untouched.
    void liens_et_permissions()
    {
        dossier();
        const QString sien = dans(QStringLiteral("vraie_sequence.tvsq"));
        QVERIFY(ecrire_fichier(sien, "à elle"));
        const QFile::Permissions droits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(sien, droits));
        const QString lien = dans(QStringLiteral("raccourci.tvsq"));
        // The file pointed to comes first and the link's own name second.
        QVERIFY(QFile::link(sien, lien));

        // The order of the two writes matters: this one goes through the link and leaves it in
        // place, and the next one needs it still there in order to replace it.
        QVERIFY(Ecriture_Sure::ecrire(lien, QByteArray("nouveau"), Cible::choisie));
        QVERIFY(QFileInfo(lien).isSymLink());
        QCOMPARE(contenu_octets(sien), QByteArray("nouveau"));
        QCOMPARE(bits(sien), droits);

        QVERIFY(Ecriture_Sure::ecrire(lien, QByteArray("du programme"), Cible::du_programme));
        QVERIFY(!QFileInfo(lien).isSymLink());
        QCOMPARE(contenu_octets(lien), QByteArray("du programme"));
        // Still the text of the first write: the second one put an ordinary file in the link's
        // place and did not reach the file behind it.
        QCOMPARE(contenu_octets(sien), QByteArray("nouveau"));
        QCOMPARE(tout(dans(QString())), QStringList({ "raccourci.tvsq"_t, "vraie_sequence.tvsq"_t }));
    }

    // What another program writes: made beside the file the target names, under a name of its
    // own, put in place only when asked, removed otherwise.
    void fichier_en_cours()
    {
        dossier();
        const QString pdf = dans(QStringLiteral("fiche.pdf"));
        QVERIFY(ecrire_fichier(pdf, "ancien PDF"));
        QVERIFY(QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        {
            // The block ends without mettre_en_place(), so the destructor has to remove the file
            // in progress, even though something has been written into it.
            Ecriture_Sure::Fichier_En_Cours en_cours(pdf, Cible::choisie);
            QVERIFY(en_cours.creation());
            const QFileInfo info(en_cours.chemin());
            // Being in the same folder keeps both files on one file system, where a rename can
            // replace the target in a single step.
            QCOMPARE(info.absolutePath(), QFileInfo(pdf).absolutePath());
            QVERIFY(Ecriture_Sure::est_fichier_en_cours(info.fileName()));
            // The leading dot hides the file while it is being made, and the kept suffix still
            // shows its type to a program that goes by the name.
            QVERIFY(info.fileName().startsWith(QLatin1Char('.')) && info.fileName().endsWith(".pdf"_t));
            QCOMPARE(info.size(), qint64(0));
            QVERIFY(ecrire_fichier(en_cours.chemin(), "PDF abandonné"));
        }
        QCOMPARE(contenu_octets(pdf), QByteArray("ancien PDF"));
        QCOMPARE(tout(dans(QString())), QStringList { "fiche.pdf"_t });

        const QString lien = dans(QStringLiteral("lien.pdf"));
        QVERIFY(QFile::link(pdf, lien));
        // The target is now a link, so the PDF it leads to must receive the content and keep the
        // permissions set at the start, while the link stays a link.
        Ecriture_Sure::Fichier_En_Cours en_cours(lien, Cible::choisie);
        QVERIFY(ecrire_fichier(en_cours.chemin(), "nouveau PDF"));
        QVERIFY(en_cours.mettre_en_place());
        QCOMPARE(contenu_octets(pdf), QByteArray("nouveau PDF"));
        QVERIFY(QFileInfo(lien).isSymLink());
        QCOMPARE(bits(pdf), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QCOMPARE(tout(dans(QString())), QStringList({ "fiche.pdf"_t, "lien.pdf"_t }));

        Ecriture_Sure::Fichier_En_Cours rate(pdf, Cible::choisie);
        QVERIFY(ecrire_fichier(rate.chemin(), "PDF jamais mis en place"));
        {
            const Ecriture_Sure::Panne_Simulee panne({ Etape::synchronisation, 0, ENOSPC });
            QCOMPARE(rate.mettre_en_place().cause, Cause::place);
        }
        QCOMPARE(contenu_octets(pdf), QByteArray("nouveau PDF"));
        // The object `rate` is still alive at this point, so the failed mettre_en_place() must
        // have removed the file itself, without waiting for the destructor.
        QCOMPARE(tout(dans(QString())), QStringList({ "fiche.pdf"_t, "lien.pdf"_t }));
    }

    void essai_de_place()
    {
        dossier();
        // 3 << 20 is 3145728 bytes. The simulated failure below comes after 1 << 20, or 1048576,
        // so the trial has to write the amount asked for and not just open a file.
        QVERIFY(Ecriture_Sure::essayer(dans(QString()), 3 << 20));
        {
            const Ecriture_Sure::Panne_Simulee panne({ Etape::ecriture, 1 << 20, ENOSPC });
            QCOMPARE(Ecriture_Sure::essayer(dans(QString()), 3 << 20).cause, Cause::place);
        }
        QCOMPARE(Ecriture_Sure::essayer(dans(QStringLiteral("absent")), 10).cause, Cause::absent);
        // Neither the successful trial nor the failed ones may leave their file behind, and the
        // missing folder must not have been created.
        QCOMPARE(tout(dans(QString())), QStringList());
    }

#if defined(Q_OS_LINUX)
    // --- Each kind of file under a real size limit, in a process of its own ---

    void sous_une_limite_de_taille_data()
    {
        // The word chooses the branch in the test below. For the PDF rows, what follows "pdf_" is
        // also the name of the engine.
        QTest::addColumn<QString>("genre");
        QTest::newRow("séquence") << "sequence"_t;
        QTest::newRow("séquence coupée à son dernier octet") << "sequence_dernier_octet"_t;
        QTest::newRow("copie datée") << "copie_datee"_t;
        QTest::newRow("copie de secours") << "secours"_t;
        QTest::newRow("fichier de réglages") << "reglage"_t;
        QTest::newRow("copie restaurée de l'historique") << "historique"_t;
        QTest::newRow("copie de travail") << "copie_travail"_t;
        QTest::newRow("PDF par wkhtmltopdf") << "pdf_wkhtmltopdf"_t;
        QTest::newRow("PDF par tavorel-pdf") << "pdf_webengine"_t;
    }
    void sous_une_limite_de_taille()
    {
        QFETCH(QString, genre);
        QVERIFY(env->creer_rep_tavo());
        const QString tavo = env->rep_tavo();
        const QString maison = env->maison();
        const QByteArray ancien = octets_aleatoires(3000, 9);
        const QString place = QStringLiteral("il n'y a plus assez de place");
        // The log exists beforehand: its growth is no file left behind.
        QVERIFY(ecrire_fichier(journal(), "début\n"));

        // In bytes, and passed to the helper as its first argument. It stays above the 3000 bytes
        // of the earlier content, so the new content is what meets the limit.
        qint64 limite = 20000;
        QString fichier;
        QStringList arguments;
        // These three folders are listed before and after the helper runs, to catch a file left in
        // any of them.
        QStringList dossiers { tavo, maison, env->travail() };
        QByteArray moteur;
        if (genre.startsWith(QLatin1String("sequence"))) {
            fichier = maison + QStringLiteral("/seq.tvsq");
            arguments = QStringList { "sequence"_t, fichier, "choisie"_t };
            if (genre == QLatin1String("sequence_dernier_octet")) {
                // The very write that Qt's QSaveFile let through: only the last buffered bytes
                // are refused, when the file is closed.
                QList<QByteArray> jpegs;
                for (quint32 i = 0; i < 6; ++i)
                    jpegs << jpeg_de_test(600, 400, 40 + i);
                QByteArray entier;
                QVERIFY(
                    Config_Seq_Prof::serialiser(enregistrement_complet("Nouveau titre"_t, jpegs), &entier));
                // One byte short of the serialised record: a record of 500000 bytes would get a
                // limit of 499999. The row tests the last byte only as long as the helper writes a
                // record of this same size, so the title, the pictures and their seeds must stay
                // in step with it.
                limite = entier.size() - 1;
            }
        } else if (genre == QLatin1String("copie_datee")) {
            fichier = tavo + QStringLiteral("/seq_14_12_2026_16h_05min_09sec.tvsq");
            arguments = QStringList { "sequence"_t, fichier, "du_programme"_t };
        } else if (genre == QLatin1String("secours")) {
            fichier = tavo + QStringLiteral("/recuperation_sequence_tavo.cbor");
            arguments = QStringList { "secours"_t, fichier };
        } else if (genre == QLatin1String("reglage")) {
            fichier = tavo + QStringLiteral("/data_html_tavo_.txt");
            // The fallback fails too, and leaves the working directory's file and the teacher's
            // own as they were.
            QVERIFY(
                ecrire_fichier(env->travail() + QStringLiteral("/data_html_tavo.txt"), ancien + "travail"));
            QVERIFY(
                ecrire_fichier(env->travail() + QStringLiteral("/mes_data_html_tavo_notes.txt"), "notes"));
            arguments = QStringList { "reglage"_t, Reglages::html, "100000"_t };
        } else if (genre == QLatin1String("historique")) {
            const QString source = tavo + QStringLiteral("/seq_14_12_2026_16h_05min_09sec.tvsq");
            // The source has 300000 bytes against a limit of 20000, so copying it cannot finish.
            QVERIFY(ecrire_fichier(source, octets_aleatoires(300000, 4)));
            fichier = maison + QStringLiteral("/restaure.tvsq");
            arguments = QStringList { "historique"_t, source, fichier };
        } else if (genre == QLatin1String("copie_travail")) {
            fichier = tavo + QStringLiteral("/image_tempo_0000001.jpg");
            arguments = QStringList { "copie_travail"_t, "image_tempo_0000001.jpg"_t };
        } else {
            // Dropping the four characters of "pdf_" leaves "wkhtmltopdf" or "webengine". From
            // here on, a non-empty `moteur` also marks the PDF rows.
            moteur = genre.mid(4).toUtf8();
            if (moteur == "wkhtmltopdf" && Rendu_Pdf::trouver_wkhtmltopdf().isEmpty())
                QSKIP("wkhtmltopdf n'est pas installé sur ce système");
            if (moteur == "webengine" && Rendu_Pdf::trouver_tavorel_pdf().isEmpty())
                QSKIP("tavorel-pdf n'est pas construit");
            limite = 4096;
            fichier = maison + QStringLiteral("/fiche.pdf");
            // The helper renders a pupils' sheet of two hundred paragraphs into it.
            arguments = QStringList { "pdf"_t, fichier };
        }
        // The earlier content goes in before the folders are listed below, so that the target is
        // part of the expected listing.
        QVERIFY(ecrire_fichier(fichier, ancien));
        QMap<QString, QStringList> avant;
        for (const QString &d : qAsConst(dossiers))
            avant.insert(d, tout(d));

        QProcess aide;
        aide.setWorkingDirectory(env->travail());
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        // The variable is added for the PDF rows alone; the others run with the environment of the
        // test program unchanged.
        if (!moteur.isEmpty())
            environnement.insert(QStringLiteral("TAVOREL_RENDU"), QString::fromUtf8(moteur));
        aide.setProcessEnvironment(environnement);
        aide.start(QStringLiteral(TAVOREL_REP_BIN "/aide_ecriture_limitee"),
            QStringList { QString::number(limite) } + arguments);
        // Five minutes, in milliseconds, in place of Qt's default of thirty seconds. The call also
        // returns false if the helper could not be started.
        QVERIFY(aide.waitForFinished(300000));
        const QString sortie = QString::fromUtf8(aide.readAllStandardOutput());
        // The helper must end normally with code 0 although its write fails, since it reports the
        // failure on its output. Going past a file-size limit raises a signal that kills a process
        // by default, which would show here as a crash.
        QVERIFY2(aide.exitStatus() == QProcess::NormalExit && aide.exitCode() == 0,
            qPrintable(sortie + QString::fromUtf8(aide.readAllStandardError())));
        QVERIFY2(sortie.startsWith("echec\n"_t), qPrintable(sortie));
        // Sections count from 0, so this is the second line: "echec" comes first and the reason
        // follows it.
        const QString raison = sortie.section(QLatin1Char('\n'), 1, 1);
        QVERIFY2(raison.contains(place), qPrintable(raison));
        if (!moteur.isEmpty()) {
            // The teacher is told which PDF, and that hers is intact; not a rasterisation failure.
            QVERIFY2(
                raison.startsWith("le PDF "_t + fichier + " n'a pas pu être écrit : "_t), qPrintable(raison));
            QVERIFY2(raison.contains("intact"_t), qPrintable(raison));
        }
        QCOMPARE(contenu_octets(fichier), ancien);
        if (genre == QLatin1String("reglage")) {
            QCOMPARE(
                contenu_octets(env->travail() + QStringLiteral("/data_html_tavo.txt")), ancien + "travail");
            QCOMPARE(contenu_octets(env->travail() + QStringLiteral("/mes_data_html_tavo_notes.txt")),
                QByteArray("notes"));
        }
        // Compares names only; the contents that matter are checked one by one above.
        for (const QString &d : qAsConst(dossiers))
            QCOMPARE(tout(d), avant.value(d));

        // Without the limit the same write goes through (the helper itself is sound).
        if (moteur.isEmpty()) {
            // The same QProcess is started again and keeps its working directory and environment.
            // The first argument, 0, stands for no limit.
            aide.start(
                QStringLiteral(TAVOREL_REP_BIN "/aide_ecriture_limitee"), QStringList { "0"_t } + arguments);
            QVERIFY(aide.waitForFinished(300000));
            QCOMPARE(QString::fromUtf8(aide.readAllStandardOutput()), "reussi\n"_t);
            // The earlier content was still in place after the limited run, so a difference here
            // comes from this second one.
            QVERIFY(contenu_octets(fichier) != ancien);
        }
    }
#endif
};

// Creates the application object and runs the slots in the order they are declared, each one once
// per row of its _data function.
QTEST_MAIN(TestEcritureSure)
#include "tst_ecriture_sure.moc"
