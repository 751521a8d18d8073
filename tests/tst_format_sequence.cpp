// SPDX-License-Identifier: GPL-3.0-or-later
// The sequence file's format. The reference files, written by the release before the format
// had a number, read into their sequences and are written back to the very same bytes (so that
// release still opens what this one writes); a record in an envelope of format 1 reads; a file
// of a newer format is refused by every reader with a message naming its format; malformed
// envelopes are no sequence.

#include "aide_sequences_reference.h"
#include "aide_tests.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"
#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"
#include "tavo_gui/tavo_gui.h"

#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(Sequence)

namespace {

QString reference(const QString &nom)
{
    return QStringLiteral(TAVOREL_SEQUENCES_REFERENCE "/") + nom;
}

QByteArray octets_de(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

bool ecrire_octets(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichier.write(octets) == octets.size()
        && fichier.flush();
}

QByteArray cbor(const QVariant &valeur)
{
    QByteArray octets;
    return Config_Seq_Prof::serialiser(valeur, &octets) ? octets : QByteArray();
}

QByteArray png()
{
    return octets_de(reference(QStringLiteral("oeuvre.png")));
}

QVariantList enregistrement_complet()
{
    return Codec_Sequence::ecrire(sequence_complete(png()));
}

// What a read of a file's value gives.
enum Issue : int {
    pas_une_sequence = -1,
    sequence_complete_lue = 0, // above 0: a newer format, of that number
};

} // namespace

class Tst_Format_Sequence : public QObject
{
    Q_OBJECT

    std::unique_ptr<Environnement_Test> env;

    QString fichier(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

private slots:
    void init()
    {
        env = std::make_unique<Environnement_Test>();
        QVERIFY(env->creer_rep_tavo());
    }
    void cleanup() { env.reset(); }

    void fichiers_de_reference_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<Sequence>("attendue");
        QVERIFY(!png().isEmpty());
        for (const Sequence_De_Reference &r : sequences_de_reference(png()))
            QTest::newRow(qPrintable(r.fichier)) << r.fichier << r.sequence;
    }
    // Each reference file reads, through the file reader and the checks every opening makes,
    // into its sequence; saved again, it gives the same bytes.
    void fichiers_de_reference()
    {
        QFETCH(QString, nom);
        QFETCH(Sequence, attendue);
        const QString chemin = reference(nom);
        const QVariant lu = Config_Seq_Prof().lectureConfig(chemin);
        QCOMPARE(Codec_Sequence::format_de(lu), qint64(1));
        Dialogues::Scenario scenario;
        const std::optional<QVariantList> accepte
            = Repertoires_Defaut::sequence_acceptee(nullptr, chemin, lu);
        QVERIFY(accepte);
        QVERIFY(scenario.appels.isEmpty());
        QString raison;
        const std::optional<Sequence> sequence = Codec_Sequence::lire(*accepte, &raison);
        QVERIFY2(sequence, qPrintable(raison));
        QVERIFY(*sequence == attendue);
        // The editor's tolerant reading (its pages, its summary) sees the same sequence.
        QVERIFY(Codec_Sequence::lire_tolerant(*accepte) == attendue);

        const QString copie = fichier(nom);
        QVERIFY(Config_Seq_Prof().ecrire(
            Codec_Sequence::ecrire(*sequence), copie, Ecriture_Sure::Cible::choisie));
        QCOMPARE(octets_de(copie), octets_de(chemin));
    }

    void enveloppes_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<int>("issue");
        const QVariantList e = enregistrement_complet();
        const QVariant texte = QStringLiteral("texte");
        QVariantList courte = e;
        courte.removeLast();
        const QByteArray carte = QCborValue(QCborMap { { QStringLiteral("titre"), 1.5 } }).toCbor();

        QTest::newRow("format 1 enveloppé")
            << cbor(Codec_Sequence::enveloppe(1, e)) << int(sequence_complete_lue);
        QTest::newRow("format 2") << cbor(Codec_Sequence::enveloppe(2, e)) << 2;
        QTest::newRow("format 3") << cbor(Codec_Sequence::enveloppe(3, e)) << 3;
        QTest::newRow("format 99") << cbor(Codec_Sequence::enveloppe(99, e)) << 99;
        // A newer format may hold what this release's reader refuses: its number is enough.
        QTest::newRow("format 3, contenu d'un genre inconnu ici") << QByteArray("\x82\x03", 2) + carte << 3;
        QTest::newRow("format 3, contenu profond") << QByteArray("\x82\x03\x81\x81\x81\x81\x81\x00", 8) << 3;

        // Arrays of a record nest too deep to be written as they are: their bytes are put together.
        const QByteArray octets_e = cbor(e);
        QTest::newRow("format 0") << QByteArray("\x82\x00", 2) + octets_e << int(pas_une_sequence);
        QTest::newRow("format -1") << QByteArray("\x82\x20", 2) + octets_e << int(pas_une_sequence);
        QTest::newRow("format en texte") << QByteArray("\x82\x61\x32", 3) + octets_e << int(pas_une_sequence);
        QTest::newRow("format seul") << cbor(QVariantList { qint64(2) }) << int(pas_une_sequence);
        QTest::newRow("format 2 sans contenu") << QByteArray("\x82\x02", 2) << int(pas_une_sequence);
        QTest::newRow("trois valeurs")
            << QByteArray("\x83\x02", 2) + octets_e + QByteArray(1, '\0') << int(pas_une_sequence);
        QTest::newRow("format 2 puis octets en trop")
            << cbor(Codec_Sequence::enveloppe(2, e)) + QByteArray(1, '\0') << 2;
        QTest::newRow("format 1, un texte")
            << cbor(Codec_Sequence::enveloppe(1, texte)) << int(pas_une_sequence);
        QTest::newRow("format 1, 19 cases")
            << cbor(Codec_Sequence::enveloppe(1, courte)) << int(pas_une_sequence);
        QTest::newRow("format 1 enveloppé deux fois")
            << cbor(Codec_Sequence::enveloppe(1, Codec_Sequence::enveloppe(1, e))) << int(pas_une_sequence);
        // The content keeps the record's limits: 3 levels of arrays.
        QTest::newRow("format 1, imbrication 4 niveaux")
            << QByteArray("\x82\x01\x81\x81\x81\x81\x00", 7) << int(pas_une_sequence);
        // Only an array of two values whose length is given in advance is an envelope.
        QByteArray indefinie = cbor(Codec_Sequence::enveloppe(1, e));
        indefinie[0] = '\x9f';
        QTest::newRow("enveloppe de longueur indéfinie")
            << indefinie + QByteArray(1, '\xff') << int(pas_une_sequence);
    }
    // What the file reader and the codec make of an envelope, and the warning an opening gives.
    void enveloppes()
    {
        QFETCH(QByteArray, octets);
        QFETCH(int, issue);
        QVERIFY(!octets.isEmpty());
        const QString chemin = fichier(QStringLiteral("enveloppe.tvsq"));
        QVERIFY(ecrire_octets(chemin, octets));
        const QVariant lu = Config_Seq_Prof().lectureConfig(chemin);
        QString raison;
        const std::optional<Sequence> sequence = Codec_Sequence::lire(lu, &raison);
        Dialogues::Scenario scenario;
        const std::optional<QVariantList> accepte
            = Repertoires_Defaut::sequence_acceptee(nullptr, chemin, lu);
        if (issue == sequence_complete_lue) {
            QVERIFY2(sequence, qPrintable(raison));
            QVERIFY(*sequence == sequence_complete(png()));
            QVERIFY(accepte);
            QVERIFY(scenario.appels.isEmpty());
            // Written back as format 1 is: bare, the bytes of the release before.
            const QString copie = fichier(QStringLiteral("copie.tvsq"));
            QVERIFY(Config_Seq_Prof().ecrire(
                Codec_Sequence::ecrire(*sequence), copie, Ecriture_Sure::Cible::choisie));
            QCOMPARE(octets_de(copie), octets_de(reference(QStringLiteral("complete.tvsq"))));
            return;
        }
        QVERIFY(!sequence);
        QVERIFY(!accepte);
        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(int(scenario.appels.first().genre), int(Dialogues::Scenario::Genre::Avertissement));
        QCOMPARE(scenario.appels.first().titre, QStringLiteral("Message"));
        if (issue > 0) {
            const QString message = QStringLiteral(
                "Ce fichier a été enregistré par une version plus récente de Tavorel (format de séquence "
                "n°\u00a0%1) ; cette version lit le format n°\u00a01. Installez la dernière version de Tavorel pour "
                "l'ouvrir.")
                                        .arg(issue);
            QCOMPARE(raison, message);
            QCOMPARE(scenario.appels.first().texte,
                QStringLiteral("Le fichier %1 n'est pas ouvert.\n").arg(QDir::toNativeSeparators(chemin))
                    + message);
        } else {
            QVERIFY(!raison.contains(QStringLiteral("plus récente")));
            QCOMPARE(scenario.appels.first().texte, Repertoires_Defaut::raison_sequence_illisible(chemin));
        }
    }

    // Everything this release writes is format 1, bare: what the release before reads.
    void ecriture_sans_enveloppe()
    {
        for (const Sequence_De_Reference &r : sequences_de_reference(png())) {
            const QVariantList e = Codec_Sequence::ecrire(r.sequence);
            QVERIFY(Enregistrement::est_enregistrement(e));
            QVERIFY(!Codec_Sequence::est_enveloppe(e));
            QCOMPARE(cbor(e).at(0), char(0x94)); // an array of 20 values
        }
    }

    void lecteurs_data()
    {
        QTest::addColumn<QString>("lecteur");
        for (const char *l :
            { "éditeur", "ligne de commande", "copie de secours", "fiche élève", "feuille d'évaluation" })
            QTest::newRow(l) << QString::fromUtf8(l);
    }
    // Every reader of sequence files says a newer format's file is not opened, and why; the
    // recovery copy of a newer release is left for it.
    void lecteurs()
    {
        QFETCH(QString, lecteur);
        const QByteArray octets = cbor(Codec_Sequence::enveloppe(3, enregistrement_complet()));
        QString chemin = fichier(QStringLiteral("recente.tvsq"));
        if (lecteur == QStringLiteral("copie de secours"))
            chemin = Copie_De_Secours::chemin();
        QVERIFY(ecrire_octets(chemin, octets));

        Dialogues::Scenario scenario;
        if (lecteur == QStringLiteral("éditeur")) {
            TAVO_Sequence_Prof editeur;
            QVERIFY(!editeur.ouvrir_en_mode_edition(chemin));
        } else if (lecteur == QStringLiteral("ligne de commande")) {
            // A file named on the command line, or handed over by a second start.
            TAVO_GUI fenetre;
            QVERIFY(!fenetre.ouvrir_sequence(chemin));
        } else if (lecteur == QStringLiteral("copie de secours")) {
            TAVO_Sequence_Prof editeur;
            QVERIFY(!editeur.proposer_recuperation());
            QCOMPARE(octets_de(chemin), octets);
        } else if (lecteur == QStringLiteral("fiche élève")) {
            MiseEnPageSequenceEleve onglet;
            onglet.ouvrir_sequence(chemin);
            QVERIFY(!onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());
        } else {
            FeuilleEvaluation onglet;
            onglet.ouvrir_sequence(chemin);
            QVERIFY(!onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuille_eval"))->isEnabled());
        }
        QCOMPARE(scenario.appels.size(), 1);
        QCOMPARE(int(scenario.appels.first().genre), int(Dialogues::Scenario::Genre::Avertissement));
        QCOMPARE(scenario.appels.first().texte,
            QStringLiteral("Le fichier %1 n'est pas ouvert.\n").arg(QDir::toNativeSeparators(chemin))
                + Codec_Sequence::message_format_plus_recent(3));
    }
};

QTEST_MAIN(Tst_Format_Sequence)
#include "tst_format_sequence.moc"
