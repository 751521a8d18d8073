// The sequence record and the sequence file.

#include "aide_cas.h"
#include "aide_enregistrements.h"

#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/resource.h>
#endif
#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace {

// An unreadable file and an empty one both come back as an empty array, so the callers set the
// result against bytes they know to be there.
QByteArray contenu(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Puts raw bytes in place without going through Config_Seq_Prof, which lets a test plant content
// the class would refuse to write. A short write counts as a failure, and the file is closed on
// return, so it can be read back at once.
bool ecrire_octets(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// Aborts instead of using QVERIFY, which needs a function returning void. Input given here must
// therefore be serialisable.
QByteArray octets_de(const QVariant &valeur)
{
    QByteArray octets;
    if (!Config_Seq_Prof::serialiser(valeur, &octets))
        qFatal("record not serialisable");
    return octets;
}

// A valid 20-slot record, with `intrus` put in slot 17's first row.
QByteArray enregistrement_avec_intrus(const QCborValue &intrus)
{
    // Patches a good record through Qt's own CBOR classes, so the intruder is the one doubtful
    // value. It sits in three nested arrays (record, slot, row), a depth the reader accepts, so a
    // refusal comes from its kind and not from the nesting.
    QByteArray base = octets_de(Enregistrement::vide());
    QCborArray tableau = QCborValue::fromCbor(base).toArray();
    tableau[Enregistrement::liste_evaluation] = QCborArray { QCborArray { QStringLiteral("c"), intrus } };
    return QCborValue(tableau).toCbor();
}

// A text in `morceaux` pieces of `piece` each, as a CBOR text string of unknown length.
QByteArray texte_en_morceaux(int morceaux, const QByteArray &piece)
{
    // 0x7f opens a text of unknown length and 0xff closes it. Each piece must carry its own
    // header: two pieces of 61 61 give 7f 61 61 61 61 ff, the text "aa".
    QByteArray octets(1, '\x7f');
    for (int i = 0; i < morceaux; ++i)
        octets += piece;
    return octets + QByteArray(1, '\xff');
}

// An array of unknown length holding `chaines` texts of `morceaux` empty pieces each.
QByteArray chaines_en_morceaux(int chaines, int morceaux)
{
    // 0x9f opens the array and 0xff closes it; 0x60 is an empty text. One string of two pieces
    // gives 9f 7f 60 60 ff ff.
    QByteArray octets(1, '\x9f');
    for (int i = 0; i < chaines; ++i)
        octets += texte_en_morceaux(morceaux, QByteArray(1, '\x60'));
    return octets + QByteArray(1, '\xff');
}

} // namespace

// Checks that records survive the trip to a file and back with value and kind intact, that bad
// bytes and bad paths give an invalid value, and that a failed or interrupted write leaves a whole
// file. Qt Test runs the private slots in order, calling a slot once per row of the matching _data
// slot where there is one. Tests write under env->base(), often reusing a file name, and share the
// images made in initTestCase.
class TestConfigSeqProf : public Test_Environnement
{
    Q_OBJECT

private:
    // Filled once in initTestCase, then only read. Tests take first() and index modulo its size,
    // so it must not be empty.
    QList<QByteArray> jpegs;

    QString fichier(const QString &nom) const { return env->base() + QLatin1Char('/') + nom; }

private slots:
    void initTestCase()
    {
        // Each image gets different arguments (320, 360, 400 and 1, 2, 3), so that rows swapped on
        // the way through the file would show.
        for (quint32 i = 0; i < 3; ++i)
            jpegs << jpeg_de_test(320 + 40 * int(i), 240, i + 1);
        // FF D8 FF is how a JPEG starts. If this fails in initTestCase, Qt Test runs none of the
        // other tests.
        QVERIFY(jpegs.first().startsWith("\xff\xd8\xff"));
    }

    void aller_retour_valeur_pour_valeur_et_genre_pour_genre()
    {
        const QVariantList ecrit = enregistrement_complet(QStringLiteral("Arbres « de saison »"), jpegs);
        // The space and the accent make the path itself part of the test.
        const QString chemin = fichier(QStringLiteral("séquence 1.tvsq"));
        Config_Seq_Prof conf;
        QVERIFY(conf.ecritureConfig(ecrit, chemin));
        const QVariant lu = conf.lectureConfig(chemin);

        QVERIFY(Enregistrement::est_enregistrement(lu));
        const QVariantList relu = lu.toList();
        // Compared slot by slot with identiques, because QVariant's own equality converts between
        // text and number. The message names the slot that differs.
        for (int i = 0; i < Enregistrement::nombre_de_cases; ++i)
            QVERIFY2(Enregistrement::identiques(ecrit.at(i), relu.at(i)),
                qPrintable(QStringLiteral("slot %1").arg(i)));

        // Kinds that readers tell apart.
        QVERIFY(Enregistrement::est_zero(relu.at(Enregistrement::classe)));
        // A text slot must not pass for the integer zero, even though both can stand for something
        // left blank.
        QVERIFY(Enregistrement::est_texte(relu.at(Enregistrement::sequence)));
        QVERIFY(!Enregistrement::est_zero(relu.at(Enregistrement::sequence)));
        const QVariantList champs = Enregistrement::liste(relu.at(Enregistrement::liste_champ_prat_plast));
        QVERIFY(Enregistrement::est_zero(champs.at(1)));
        // One row holds both cases: column 2 is the integer 0 and column 3 is the text "0". A
        // reader or writer that mixed them up would fail on one or the other.
        const QVariantList eval
            = Enregistrement::liste(relu.at(Enregistrement::liste_evaluation).toList().at(0));
        QVERIFY(Enregistrement::est_zero(eval.at(2)));
        QVERIFY(Enregistrement::est_texte(eval.at(3)));
        QCOMPARE(Enregistrement::texte(eval.at(3)), QStringLiteral("0"));

        // The images come back bit for bit, and decode to the original JPEG bytes.
        const QVariantList refs = Enregistrement::liste(relu.at(Enregistrement::liste_ref_artistiques));
        QCOMPARE(refs.size(), jpegs.size());
        for (int i = 0; i < refs.size(); ++i) {
            const QVariantList ligne = refs.at(i).toList();
            QVERIFY(Enregistrement::est_octets(ligne.at(0)));
            // The record holds the image as base64 bytes, so it has to be decoded before it can be
            // set against the JPEG.
            QCOMPARE(QByteArray::fromBase64(Enregistrement::octets(ligne.at(0))), jpegs.at(i));
            QVERIFY(Enregistrement::est_entier(ligne.at(2)));
            // Column 2 carries the row's position as an integer, which also proves that the order
            // was kept.
            QCOMPARE(Enregistrement::entier(ligne.at(2)), qint64(i));
        }
        // The CR LF pair must come back as it was, not turned into a single line feed.
        QCOMPARE(Enregistrement::texte(relu.at(Enregistrement::notions)),
            QStringLiteral("Forme, espace, couleur\r\nmatière"));
        // The tree lies outside the 16-bit range: two UTF-16 units in a QString, four bytes in
        // UTF-8. Curly quotes and the long dash cover the three-byte forms.
        QCOMPARE(Enregistrement::texte(relu.at(Enregistrement::incitation)),
            QStringLiteral("« Mon arbre à moi » — l’“arbre” de Jules & Léa 🌳"));

        // Written again, the file is the same bytes.
        QVERIFY(conf.ecritureConfig(lu, fichier(QStringLiteral("copie.tvsq"))));
        // What is written here is the value that was read, not the original. Equal bytes mean that
        // reading lost nothing the writer uses and that the same value is encoded the same way
        // each time.
        QCOMPARE(contenu(fichier(QStringLiteral("copie.tvsq"))), contenu(chemin));
    }

    void enregistrement_vide_et_valeurs_simples_data()
    {
        QTest::addColumn<QVariant>("valeur");
        QTest::newRow("enregistrement vide") << QVariant(Enregistrement::vide());
        QTest::newRow("liste vide") << QVariant(QVariantList());
        QTest::newRow("texte seul") << QVariant(QStringLiteral("pas un enregistrement"));
        QTest::newRow("entier négatif") << QVariant(qint64(-5));
        // CBOR stores a negative n as -1 - n, so -2^63 is stored as 2^63 - 1, the largest argument
        // that still fits a qint64.
        QTest::newRow("entier extrême") << QVariant(std::numeric_limits<qint64>::min());
        QTest::newRow("octets vides") << QVariant(QByteArray(""));
        // Three nested lists, the deepest nesting accepted. The explicit QVariant around each
        // inner list keeps its level: a list braced around a single list may otherwise be taken as
        // a copy of it.
        QTest::newRow("ancienne forme des références") << QVariant(QVariantList {
            QVariant(QVariantList { QVariant(QVariantList { QStringLiteral("/home/prof/Images/joconde.jpg"),
                QStringLiteral("La Joconde"), qint64(0) }) }) });
    }
    void enregistrement_vide_et_valeurs_simples()
    {
        QFETCH(QVariant, valeur);
        Config_Seq_Prof conf;
        const QString chemin = fichier(QStringLiteral("s.tvsq"));
        // Neither writing nor reading insists on a full record: a lone text or integer makes the
        // trip too. A caller that needs the 20 slots has to ask est_enregistrement.
        QVERIFY(conf.ecritureConfig(valeur, chemin));
        QVERIFY(Enregistrement::identiques(conf.lectureConfig(chemin), valeur));
    }

    void forme_de_l_enregistrement_vide()
    {
        // The 20 slots are 12 empty texts (0 to 11), one list of six integer zeros (12), five
        // empty lists (13 to 17) and two texts (18 and 19).
        const QVariantList e = Enregistrement::vide();
        QCOMPARE(e.size(), 20);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(e.at(i), QVariant(QString()));
        QCOMPARE(Enregistrement::liste(e.at(12)).size(), 6);
        for (const QVariant &champ : Enregistrement::liste(e.at(12)))
            QVERIFY(Enregistrement::est_zero(champ));
        for (int i = 13; i <= 17; ++i)
            QVERIFY(Enregistrement::est_liste(e.at(i)) && e.at(i).toList().isEmpty());
        QVERIFY(Enregistrement::est_texte(e.at(18)) && Enregistrement::est_texte(e.at(19)));
    }

    void le_texte_zero_n_est_pas_l_entier_zero()
    {
        QVERIFY(QVariant(QStringLiteral("0")) == QVariant(0)); // why the helper exists
        QVERIFY(!Enregistrement::identiques(QVariant(QStringLiteral("0")), QVariant(0)));
        // The width of the integer does not count as a difference of kind: an int and a qint64
        // holding the same number are identical.
        QVERIFY(Enregistrement::identiques(QVariant(0), QVariant(qint64(0))));
        QVERIFY(!Enregistrement::est_zero(QVariant(QStringLiteral("0"))));
        QVERIFY(!Enregistrement::identiques(QVariant(QByteArray("a")), QVariant(QStringLiteral("a"))));
        // Asking for the wrong kind gives an empty result instead of a conversion: the integer 0
        // is not read as "0", and a text is not read as a list of one.
        QCOMPARE(Enregistrement::texte(QVariant(qint64(0))), QString());
        QCOMPARE(Enregistrement::liste(QVariant(QStringLiteral("x"))), QVariantList());
    }

    void fichiers_illisibles_data()
    {
        QTest::addColumn<QByteArray>("octets");
        const QByteArray valide = octets_de(enregistrement_complet(QStringLiteral("t"), jpegs));
        QByteArray aleatoires(4096, 0);
        // The fixed seed gives the same 4096 bytes on each run, so a failure can be reproduced.
        QRandomGenerator graine(42);
        for (char &c : aleatoires)
            c = char(graine.bounded(256));

        QTest::newRow("fichier vide") << QByteArray();
        QTest::newRow("fichier tronqué") << valide.left(valide.size() / 2);
        QTest::newRow("dernier octet manquant") << valide.chopped(1);
        QTest::newRow("octets aléatoires") << aleatoires;
        QTest::newRow("texte brut") << QByteArray("Séquence 1\n");
        // The added zero byte is a complete CBOR integer in itself. The reader must check that the
        // first value uses up the whole input, not just that it decodes well.
        QTest::newRow("octets après la valeur") << valide + QByteArray(1, '\0');
        QTest::newRow("map") << QCborValue(QCborMap { { QStringLiteral("a"), 1 } }).toCbor();
        QTest::newRow("flottant double") << QCborValue(1.5).toCbor();
        // The length is given because the literal holds a zero byte, at which the plain
        // constructor would stop. The same goes for the other rows with an explicit size.
        QTest::newRow("flottant demi") << QByteArray("\xf9\x3c\x00", 3);
        QTest::newRow("booléen") << QByteArray("\xf5");
        QTest::newRow("null") << QByteArray("\xf6");
        QTest::newRow("undefined") << QByteArray("\xf7");
        QTest::newRow("valeur simple") << QByteArray("\xf0");
        QTest::newRow("valeur simple étendue") << QByteArray("\xf8\x20");
        // A tag in front of an empty text. The text alone would be accepted, so it is the tag that
        // must be refused.
        QTest::newRow("étiquette") << QByteArray("\xc0\x60");
        QTest::newRow("break seul") << QByteArray("\xff");
        // From here to the date row the record is good except for one value deep inside, so
        // checking the kind of the outermost value is not enough.
        QTest::newRow("map dans une ligne") << enregistrement_avec_intrus(QCborMap());
        QTest::newRow("flottant dans une ligne") << enregistrement_avec_intrus(QCborValue(0.0));
        QTest::newRow("booléen dans une ligne") << enregistrement_avec_intrus(QCborValue(false));
        QTest::newRow("null dans une ligne") << enregistrement_avec_intrus(QCborValue(nullptr));
        QTest::newRow("undefined dans une ligne") << enregistrement_avec_intrus(QCborValue());
        // Qt encodes a date as a tagged text. The moment changes from run to run, but the refusal
        // does not depend on it.
        QTest::newRow("étiquette dans une ligne")
            << enregistrement_avec_intrus(QCborValue(QDateTime::currentDateTimeUtc()));
        // 0x81 is an array of one element: four of them around the integer 0, one level more than
        // the deepest accepted value.
        QTest::newRow("imbrication 4 niveaux") << QByteArray("\x81\x81\x81\x81\x00", 5);
        // A reader that recursed without a depth limit would run out of stack here.
        QTest::newRow("imbrication d'un million de niveaux")
            << QByteArray(1000000, '\x81') + QByteArray(1, '\0');
        // Each byte opens another array and none is ever closed, so the depth limit has to act
        // before the end of the input is reached.
        QTest::newRow("imbrication indéfinie sans fin") << QByteArray(1000000, '\x9f');
        // The announced count is 0x7fffffffffffffff, or 2^63 - 1, with a single element behind it.
        // Memory must not be reserved on the strength of the announced count.
        QTest::newRow("tableau de 2^63 éléments annoncés")
            << QByteArray("\x9b\x7f\xff\xff\xff\xff\xff\xff\xff\x00", 10);
        QTest::newRow("octets de 2^62 annoncés") << QByteArray("\x5b\x40\x00\x00\x00\x00\x00\x00\x00ab", 11);
        // The literal is split because a hex escape runs on through the hex digits that follow:
        // "abc" would otherwise be swallowed by the last \xff. Five header bytes and three letters
        // make 8.
        QTest::newRow("texte de 4 Gio annoncé") << QByteArray("\x7a\xff\xff\xff\xff"
                                                              "abc",
            8);
        // C3 calls for a continuation byte between 80 and BF, and 28 is not one. Such text is
        // refused, not patched with replacement characters, which would change the record
        // unnoticed.
        QTest::newRow("texte UTF-8 invalide") << QByteArray("\x62\xc3\x28", 3);
        QTest::newRow("demi-codet UTF-16 encodé en UTF-8") << QByteArray("\x63\xed\xa0\x80", 4);
        QTest::newRow("UTF-8 trop long") << QByteArray("\x62\xc0\x80", 3);
        QTest::newRow("UTF-8 coupé en fin de texte") << QByteArray("\x61\xc3", 2);
        // The argument is 2^64 - 1, which does not fit a qint64; the next row stands for -2^64.
        // Wrapping round would turn these into -1 and 0.
        QTest::newRow("entier au-delà de 2^63") << QByteArray("\x1b\xff\xff\xff\xff\xff\xff\xff\xff", 9);
        QTest::newRow("entier négatif au-delà de -2^63")
            << QByteArray("\x3b\xff\xff\xff\xff\xff\xff\xff\xff", 9);
        // The outer string is a text, its first piece is the text "a", but the second piece (41
        // 62) is a byte string. CBOR requires the pieces to be of the same kind as the whole.
        QTest::newRow("morceau d'un autre genre dans un texte") << QByteArray("\x7f\x61\x61\x41\x62\xff", 6);
        // Pieces cost a turn each, empty or not: a string in too many, or a file of too many.
        const int par_chaine = Config_Seq_Prof::morceaux_par_chaine_maximum;
        QTest::newRow("texte en un morceau de trop")
            << texte_en_morceaux(par_chaine + 1, QByteArray("\x61\x61", 2));
        QTest::newRow("octets en un morceau de trop")
            << QByteArray(1, '\x5f') + QByteArray(par_chaine + 1, '\x40') + QByteArray(1, '\xff');
        // The decoded text would be empty, so a limit on its length would notice nothing; the
        // pieces themselves have to be counted.
        QTest::newRow("20 Mo de morceaux vides dans un texte")
            << texte_en_morceaux(20 * 1000 * 1000, QByteArray(1, '\x60'));
        // Dividing, then adding one, puts the total just over the file's limit: with a limit of
        // 5500 it would be 6 strings of 1000 pieces, so 6000. No string holds more than 1000,
        // which leaves the count for the whole file to stop it.
        QTest::newRow("morceaux vides répartis sur plusieurs chaînes")
            << chaines_en_morceaux(int(Config_Seq_Prof::morceaux_par_fichier_maximum / 1000) + 1, 1000);
    }
    void fichiers_illisibles()
    {
        QFETCH(QByteArray, octets);
        const QString chemin = fichier(QStringLiteral("mauvais.tvsq"));
        QVERIFY(ecrire_octets(chemin, octets));
        const QVariant lu = Config_Seq_Prof().lectureConfig(chemin);
        // An invalid QVariant is how the reader reports failure. If a value does come back, its
        // first 200 characters are shown.
        QVERIFY2(!lu.isValid(), qPrintable(Enregistrement::en_texte(lu).left(200)));
    }

    void valeurs_cbor_acceptees_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QVariant>("attendu");
        // Two pieces, "a" (61 61) and "é" (62 C3 A9), joined into one text.
        QTest::newRow("texte en morceaux")
            << QByteArray("\x7f\x61\x61\x62\xc3\xa9\xff", 7) << QVariant(QStringLiteral("aé"));
        QTest::newRow("tableau de longueur indéfinie")
            << QByteArray("\x9f\x00\x41\x7a\xff", 5) << QVariant(QVariantList { qint64(0), QByteArray("z") });
        // 0x38 announces a negative integer with a one-byte argument: 0x63 is 99, and -1 - 99 is
        // -100.
        QTest::newRow("entier négatif") << QByteArray("\x38\x63", 2) << QVariant(qint64(-100));
        // Exactly at the limit, the counterpart of the refused text with one piece more. Together
        // they pin the boundary, so a change in the comparison makes one of them fail.
        QTest::newRow("texte en autant de morceaux que permis")
            << texte_en_morceaux(Config_Seq_Prof::morceaux_par_chaine_maximum, QByteArray("\x61\x61", 2))
            << QVariant(QString(Config_Seq_Prof::morceaux_par_chaine_maximum, QLatin1Char('a')));
        QTest::newRow("imbrication 3 niveaux") << QByteArray("\x81\x81\x81\x00",
            4) << QVariant(QVariantList { QVariant(QVariantList { QVariant(QVariantList { qint64(0) }) }) });
    }
    void valeurs_cbor_acceptees()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QVariant, attendu);
        // Decodes straight from memory, so no file or path can influence the result.
        QVERIFY(Enregistrement::identiques(Config_Seq_Prof::deserialiser(octets), attendu));
    }

    // Paths that give no value, each for the reason the file system tells (a pipe is refused
    // without being opened: reading it would wait for a writer forever).
    void chemins_illisibles_data()
    {
        using Echec = Config_Seq_Prof::Echec;
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QByteArray>("contenu"); // written at `chemin` when not null
        QTest::addColumn<int>("echec");
        QTest::newRow("chemin vide") << QString() << QByteArray() << int(Echec::chemin_vide);
        QTest::newRow("fichier absent")
            << QStringLiteral("absent.tvsq") << QByteArray() << int(Echec::absent);
        QTest::newRow("répertoire") << QStringLiteral(".") << QByteArray() << int(Echec::dossier);
        // QByteArray("") is empty but not null, so the file is created with nothing in it. The
        // QByteArray() of the other rows is null and means that nothing is written.
        QTest::newRow("fichier vide") << QStringLiteral("vide.tvsq") << QByteArray("") << int(Echec::vide);
        QTest::newRow("pas une séquence")
            << QStringLiteral("texte.tvsq") << QByteArray("Séquence 1\n") << int(Echec::contenu);
#if defined(Q_OS_UNIX)
        QTest::newRow("périphérique sans fin")
            << QStringLiteral("/dev/zero") << QByteArray() << int(Echec::special);
        // The name alone is given here; the test body makes the pipe, and likewise the link of the
        // next row.
        QTest::newRow("tube nommé") << QStringLiteral("tube") << QByteArray() << int(Echec::special);
        // A link whose target does not exist is reported in the same way as a missing file.
        QTest::newRow("lien vers rien") << QStringLiteral("lien") << QByteArray() << int(Echec::absent);
#endif
    }
    void chemins_illisibles()
    {
        QFETCH(QString, chemin);
        QFETCH(QByteArray, contenu);
        QFETCH(int, echec);
        // The relative names of the rows resolve against the test directory. The change applies to
        // the whole process and is not undone here.
        QDir::setCurrent(env->base());
        // Within this slot `contenu` is the fetched column and hides the helper function of the
        // same name.
        if (!contenu.isNull())
            QVERIFY(ecrire_octets(chemin, contenu));
#if defined(Q_OS_UNIX)
        if (chemin == QLatin1String("tube"))
            QCOMPARE(::mkfifo("tube", 0600), 0);
        // The first argument is the target, which is never created, so the link leads nowhere.
        if (chemin == QLatin1String("lien"))
            QVERIFY(QFile::link(QStringLiteral("nulle_part.tvsq"), chemin));
#endif
        QVERIFY(!Config_Seq_Prof().lectureConfig(chemin).isValid());
        // The reason is asked for by path, separately from the read, so the file must stay as it
        // was between the two calls.
        QCOMPARE(int(Config_Seq_Prof::echec_de_lecture(chemin)), echec);
    }

    void fichier_de_plus_de_512_mio()
    {
        const QString chemin = fichier(QStringLiteral("enorme.tvsq"));
        QFile gros(chemin);
        QVERIFY(gros.open(QIODevice::WriteOnly));
        // The file starts with a good record, but the zeros after it would be refused as content
        // anyway. Only the reason checked at the end proves that the size was what counted.
        QVERIFY(gros.write(octets_de(Enregistrement::vide())) > 0);
        QVERIFY(gros.resize(Config_Seq_Prof::taille_maximale + 1)); // sparse: nothing is really written
        // Closed before reading, so that the size seen by the reader is final.
        gros.close();
        QVERIFY(!Config_Seq_Prof().lectureConfig(chemin).isValid());
        QCOMPARE(int(Config_Seq_Prof::echec_de_lecture(chemin)), int(Config_Seq_Prof::Echec::trop_gros));
    }

    void valeurs_refusees_a_l_ecriture_data()
    {
        QTest::addColumn<QVariant>("valeur");
        QTest::newRow("flottant") << QVariant(1.5);
        // A boolean must be refused, not quietly stored as 0 or 1: the reader does not accept CBOR
        // booleans either.
        QTest::newRow("booléen") << QVariant(true);
        QTest::newRow("valeur invalide") << QVariant();
        QTest::newRow("map") << QVariant(QVariantMap { { QStringLiteral("a"), 1 } });
        QTest::newRow("date dans une ligne")
            << QVariant(QVariantList { QVariant(QVariantList { QVariant(QDate(2026, 12, 15)) }) });
        // The same depth limit as in reading. Without it the writer could produce a file that the
        // reader then refuses.
        QTest::newRow("imbrication 4 niveaux") << QVariant(QVariantList {
            QVariant(QVariantList { QVariant(QVariantList { QVariant(QVariantList { 0 }) }) }) });
        QTest::newRow("entier non signé au-delà de 2^63") << QVariant(std::numeric_limits<quint64>::max());
    }
    void valeurs_refusees_a_l_ecriture()
    {
        QFETCH(QVariant, valeur);
        const QString chemin = fichier(QStringLiteral("s.tvsq"));
        // A good file is in place first, so the test can tell a refusal that leaves it alone from
        // one that empties it. The second attempt, on a new name, must not leave even an empty
        // file.
        const QByteArray ancien = octets_de(Enregistrement::vide());
        QVERIFY(ecrire_octets(chemin, ancien));
        QVERIFY(!Config_Seq_Prof().ecritureConfig(valeur, chemin));
        QCOMPARE(contenu(chemin), ancien);
        QVERIFY(!Config_Seq_Prof().ecritureConfig(valeur, fichier(QStringLiteral("neuf.tvsq"))));
        QVERIFY(!QFileInfo::exists(fichier(QStringLiteral("neuf.tvsq"))));
    }

    void ecriture_impossible()
    {
        Config_Seq_Prof conf;
        QVERIFY(!conf.ecritureConfig(Enregistrement::vide(), QString()));
        // Missing parent directories are not created; the write fails instead.
        QVERIFY(!conf.ecritureConfig(Enregistrement::vide(), fichier(QStringLiteral("pas/de/dossier.tvsq"))));
        QVERIFY(!conf.ecritureConfig(Enregistrement::vide(), env->base())); // a directory
    }

#if defined(Q_OS_LINUX)
    void ecriture_echouee_en_cours_garde_l_ancien_fichier()
    {
        // A file-size limit makes the write fail part-way, as a full disk would.
        const QString chemin = fichier(QStringLiteral("s.tvsq"));
        Config_Seq_Prof conf;
        const QVariantList ancien = enregistrement_complet(QStringLiteral("A"), { jpegs.first() });
        QVERIFY(conf.ecritureConfig(ancien, chemin));
        const QByteArray octets_anciens = contenu(chemin);
        QList<QByteArray> beaucoup;
        // Twenty images, taken in turn from the three, make the new record far larger than the old
        // one plus the 1000 bytes of room allowed below.
        for (int i = 0; i < 20; ++i)
            beaucoup << jpegs.at(i % jpegs.size());
        const QVariantList nouveau = enregistrement_complet(QStringLiteral("B"), beaucoup);

        // By default SIGXFSZ ends the process when the limit is passed. Ignored, it lets the write
        // return an error that the code can handle.
        const auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limite), 0);
        rlimit reduite = limite;
        // Only the soft limit is lowered. The hard one stays as it was, so the process may raise
        // its limit again without privileges.
        reduite.rlim_cur = rlim_t(octets_anciens.size() + 1000);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &reduite), 0);
        // The result is kept for later because a failing QVERIFY returns at once: the limit and
        // the signal handler must be restored first, or the following tests would run under them.
        const bool ecrit = conf.ecritureConfig(nouveau, chemin);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        std::signal(SIGXFSZ, ancien_signal);

        QVERIFY(!ecrit);
        QCOMPARE(contenu(chemin), octets_anciens);
        QVERIFY(Enregistrement::identiques(conf.lectureConfig(chemin), ancien));
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // show. This needs a base directory with nothing in it from other tests.
        QCOMPARE(QDir(env->base()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("s.tvsq") });
    }
#endif

    void processus_tue_pendant_l_ecriture()
    {
        // Another process rewrites the file in a loop and is killed at an arbitrary moment:
        // the file always reads back as one of the two whole records.
        const QString chemin = fichier(QStringLiteral("s.tvsq"));
        const QVariantList ancien = enregistrement_complet(QStringLiteral("A"), { jpegs.first() });
        Config_Seq_Prof conf;
        // The seed fixes the list of delays, not the point reached in the write, which still
        // depends on how the processes are scheduled.
        QRandomGenerator aleatoire(7);
        int anciens = 0;
        const QString aide = QStringLiteral(TAVOREL_REP_BIN "/aide_ecriture_sequence");
        QVERIFY(QFileInfo(aide).isExecutable());
        for (int essai = 0; essai < 8; ++essai) {
            // Each round starts again from record A, so finding A afterwards means that no write
            // by the other process had taken effect.
            QVERIFY(conf.ecritureConfig(ancien, chemin));
            QProcess processus;
            processus.start(aide, { chemin });
            QVERIFY(processus.waitForStarted());
            QVERIFY(processus.waitForReadyRead(60000)); // its record is ready: writes begin
            // Waits 0 to 149 ms, to spread the kills over different stages of the loop.
            QTest::qSleep(int(aleatoire.bounded(150)));
            // On Unix this is SIGKILL, which the process cannot catch, so it has no chance to
            // finish or tidy up.
            processus.kill();
            QVERIFY(processus.waitForFinished());

            const QVariant lu = conf.lectureConfig(chemin);
            QVERIFY2(Enregistrement::est_enregistrement(lu), "the file must never be damaged");
            const QString titre = Enregistrement::texte(lu.toList().at(Enregistrement::progression));
            QVERIFY(titre == QLatin1String("A") || titre == QLatin1String("B"));
            // A is known in full here and compared in full. B is made by the helper program, so it
            // is recognised by its title and its 8 images, where A has one.
            if (titre == QLatin1String("A")) {
                QVERIFY(Enregistrement::identiques(lu, ancien));
                ++anciens;
            } else
                QCOMPARE(lu.toList().at(Enregistrement::liste_ref_artistiques).toList().size(), 8);
        }
        // Reported but not checked, since the number depends on the speed of the machine.
        qDebug("killed during the first write %d times out of 8", anciens);
    }

    void texte_du_journal_data()
    {
        QTest::addColumn<QVariant>("valeur");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("liste") << QVariant(
            QVariantList { QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("5A") })
                               << QStringLiteral("['X', 'Y', '5A']");
        // A text that holds an apostrophe and no double quote is put in double quotes, which
        // avoids escaping. With both present, as in the next row, it goes back to single quotes
        // and the apostrophe is escaped.
        QTest::newRow("apostrophe") << QVariant(QStringLiteral("L'arbre")) << QStringLiteral("\"L'arbre\"");
        QTest::newRow("apostrophe et guillemet")
            << QVariant(QStringLiteral("L'\"a\"")) << QStringLiteral("'L\\'\"a\"'");
        QTest::newRow("saut de ligne") << QVariant(QStringLiteral("a\nb")) << QStringLiteral("'a\\nb'");
        // The quotes are what tell the text "0" from the integer 0 in the output.
        QTest::newRow("entier zéro et texte zéro")
            << QVariant(QVariantList { qint64(0), QStringLiteral("0") }) << QStringLiteral("[0, '0']");
        // Bytes take a b prefix and keep single quotes even when they hold an apostrophe, unlike
        // texts. Byte 01 is not printable and comes out as \x01.
        QTest::newRow("octets") << QVariant(QByteArray("/9j\x01'", 5)) << QStringLiteral("b'/9j\\x01\\''");
        QTest::newRow("listes imbriquées")
            << QVariant(QVariantList { QVariant(QVariantList()), QVariantList { 1 } })
            << QStringLiteral("[[], [1]]");
    }
    void texte_du_journal()
    {
        QFETCH(QVariant, valeur);
        QFETCH(QString, attendu);
        QCOMPARE(Enregistrement::en_texte(valeur), attendu);
    }
};

// Runs with a core application, without a window system. The .moc include that follows is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestConfigSeqProf)
#include "tst_config_seq_prof.moc"
