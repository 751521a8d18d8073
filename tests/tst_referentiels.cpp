// The curriculum lists offered by the editor's combo boxes: their sizes, the form of every
// row that the editor relies on, and rows compared with their exact text.

#include "moteur_tavo/referentiels/referentiels.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Pins the curriculum lists from several sides: size and end rows, syntax and numbering of the
// keys, group sizes, a few delicate rows, and one SHA-256 over each list. The lists go through the
// data tables as pointers, hence this declaration; no list is copied, but the accessors must
// return references that stay valid after the table is filled. cle() cuts the key out of a row for
// the three checks that work on keys. Editing a row of a list changes its fingerprint, so the
// expected hash must be updated here, along with any table that quotes the row.
Q_DECLARE_METATYPE(const QStringList *)

namespace {

// Selects the numbering rule that listes() applies: one running number, a pair of numbers, a
// letter with a digit, or a group with an item number.
enum class Genre { principale, secondaire, competence, socle };

// "[key] text" -> key; empty when the row does not open with a key and one blank.
QString cle(const QString &ligne)
{
    // "[QS-1-1] La ressemblance" gives "QS-1-1". The lookahead wants a visible character right
    // after the blank, so two blanks or a key with no text give no match. A key needs at least one
    // character, so an empty result can only mean a malformed row.
    static const QRegularExpression forme(QStringLiteral("^\\[([^\\[\\]]+)\\] (?=\\S)"));
    const QRegularExpressionMatch m = forme.match(ligne);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, after the unnamed
// namespace is closed.
Q_DECLARE_METATYPE(Genre)

class TestReferentiels : public QObject
{
    Q_OBJECT

private slots:
    void listes_data()
    {
        // The type written here must be the one QFETCH names later, const included; Qt Test checks
        // that they agree when the value is fetched.
        QTest::addColumn<const QStringList *>("liste");
        QTest::addColumn<Genre>("genre");
        QTest::addColumn<int>("taille");
        QTest::addColumn<QString>("premiere");
        QTest::addColumn<QString>("derniere");
        using namespace Referentiels;
        QTest::newRow("entrées principales 6e")
            << &liste_quest_dens_entree_princ_6e() << Genre::principale << 3
            << QStringLiteral("[QS-1] La représentation plastique et les dispositifs de présentation")
            << QStringLiteral("[QS-3] Les fabrications et la relation entre l'objet et l'espace");
        QTest::newRow("entrées secondaires 6e") << &liste_quest_dens_entree_second_6e() << Genre::secondaire
                                                << 13 << QStringLiteral("[QS-1-1] La ressemblance")
                                                << QStringLiteral("[QS-3-3] L'espace en trois dimensions");
        QTest::newRow("entrées principales 5e4e3e")
            << &liste_quest_dens_entree_princ_5e4e3e() << Genre::principale << 3
            << QStringLiteral("[QS-1] La représentation ; images, réalité et fiction")
            << QStringLiteral("[QS-3] L'oeuvre, l'espace, l'auteur, le spectateur");
        QTest::newRow("entrées secondaires 5e4e3e")
            << &liste_quest_dens_entree_second_5e4e3e() << Genre::secondaire << 15
            << QStringLiteral("[QS-1-1] La ressemblance")
            << QStringLiteral("[QS-3-4] Les métissages entre arts plastiques et technologies numériques");
        QTest::newRow("compétences 6e")
            << &liste_c_t_6e() << Genre::competence << 14
            << QStringLiteral("[E1] Choisir, organiser et mobiliser des gestes, des outils et des matériaux "
                              "en fonction des effets qu'ils produisent.")
            << QStringLiteral("[R3] Décrire des oeuvres d'art, en proposer une compréhension personnelle "
                              "argumentée.");
        QTest::newRow("compétences 5e4e3e")
            << &liste_c_t_5e4e3e() << Genre::competence << 20
            << QStringLiteral("[E1] Choisir, mobiliser et adapter des langages et des moyens plastiques "
                              "variées en fonction de leurs effets dans une intention artistique en restant "
                              "attentif à l'inattendu.")
            << QStringLiteral("[R5] Prendre part au débat suscité par le fait artistique.");
        // 101 is also the sum of the eighteen group sizes in groupes_du_socle(), so adding an item
        // means changing both places.
        QTest::newRow("socle commun")
            << &liste_items_socle() << Genre::socle << 101
            << QStringLiteral("[D1-1-1-1] Comprendre, s'exprimer en utilisant la langue française à l'écrit "
                              "et à l'oral > Parler/communiquer/écouter")
            << QStringLiteral("[D5-2-16] Invention, élaboration, production > Règles de droit et de "
                              "l'économie");
    }

    // Size, first and last rows, and the form of every row: one key in brackets then one
    // blank, no other bracket, keys unique and numbered the way the editor reads them.
    void listes()
    {
        QFETCH(const QStringList *, liste);
        QFETCH(Genre, genre);
        QFETCH(int, taille);
        QFETCH(QString, premiere);
        QFETCH(QString, derniere);

        // The size comes first because a failed QCOMPARE leaves the slot: constFirst() and
        // constLast() are then not called on an empty list.
        QCOMPARE(liste->size(), taille);
        QCOMPARE(liste->constFirst(), premiere);
        QCOMPARE(liste->constLast(), derniere);

        static const QRegularExpression forme_principale(QStringLiteral("^QS-(\\d+)$"));
        static const QRegularExpression forme_secondaire(QStringLiteral("^QS-(\\d+)-(\\d+)$"));
        static const QRegularExpression forme_competence(QStringLiteral("^[EPAR]\\d$"));
        // The first group is greedy and leaves just the last number to the second: "D1-1-1-1"
        // splits into "D1-1-1" and 1, "D5-2-16" into "D5-2" and 16. This handles keys of either
        // depth.
        static const QRegularExpression forme_socle(QStringLiteral("^(D\\d(?:-\\d+)+)-(\\d+)$"));

        QSet<QString> cles;
        // Starting from 0 forces the first number to be 1, since each new number must be the
        // previous one plus 1. The counters are local, so each table row starts afresh.
        int principale_precedente = 0;
        int secondaire_precedente = 0;
        QString groupe_precedent;
        int numero_precedent = 0;
        for (const QString &ligne : *liste) {
            const QString k = cle(ligne);
            QVERIFY2(!k.isEmpty(), qPrintable(ligne));
            // cle() looks at the start of the row only, so a second bracket further along in the
            // text would go unnoticed without these counts.
            QCOMPARE(ligne.count(QLatin1Char('[')), 1);
            QCOMPARE(ligne.count(QLatin1Char(']')), 1);
            QVERIFY2(!ligne.endsWith(QLatin1Char(' ')), qPrintable(ligne));
            // The test has to come before the insertion, otherwise each key would find itself in
            // the set.
            QVERIFY2(!cles.contains(k), qPrintable(k));
            cles.insert(k);

            switch (genre) {
            case Genre::principale: {
                const QRegularExpressionMatch m = forme_principale.match(k);
                QVERIFY2(m.hasMatch(), qPrintable(k));
                // Numbers must follow without a gap or a repeat: after QS-1 only QS-2 is accepted.
                QCOMPARE(m.captured(1).toInt(), principale_precedente + 1);
                principale_precedente = m.captured(1).toInt();
                break;
            }
            case Genre::secondaire: {
                // Entries follow their main entries; each main entry's numbers start at 1.
                const QRegularExpressionMatch m = forme_secondaire.match(k);
                QVERIFY2(m.hasMatch(), qPrintable(k));
                const int principale = m.captured(1).toInt();
                const int secondaire = m.captured(2).toInt();
                // After the last QS-1 entry comes QS-2-1: the main number rises by exactly one and
                // the second restarts at 1. With both counters at 0, the very first key has to be
                // QS-1-1.
                if (principale != principale_precedente) {
                    QCOMPARE(principale, principale_precedente + 1);
                    QCOMPARE(secondaire, 1);
                } else {
                    QCOMPARE(secondaire, secondaire_precedente + 1);
                }
                principale_precedente = principale;
                secondaire_precedente = secondaire;
                break;
            }
            case Genre::competence:
                // One letter and one digit, which limits a family to numbers below ten. The order
                // of the keys is not tested here but in ordre_des_competences().
                QVERIFY2(forme_competence.match(k).hasMatch(), qPrintable(k));
                // A two-character key and its brackets fill exactly the first four characters of
                // the row, as in "[E1]".
                QCOMPARE(ligne.left(4), QLatin1Char('[') + k + QLatin1Char(']'));
                break;
            case Genre::socle: {
                const QRegularExpressionMatch m = forme_socle.match(k);
                QVERIFY2(m.hasMatch(), qPrintable(k));
                const int numero = m.captured(2).toInt();
                // A group that came back later in the list would have to restart at 1, and the
                // duplicate key check above would then stop it.
                if (m.captured(1) != groupe_precedent) {
                    QCOMPARE(numero, 1);
                    groupe_precedent = m.captured(1);
                } else {
                    QCOMPARE(numero, numero_precedent + 1);
                }
                numero_precedent = numero;
                // "[key] group > item": exactly one separator between two non-empty parts.
                const QStringList parties = ligne.mid(k.size() + 3).split(QStringLiteral(" > "));
                // The cut drops the key, both brackets and the blank: for "D5-2-16" that is 7 + 3
                // = 10 characters. A row without a separator gives one part and a row with two
                // separators gives three.
                QCOMPARE(parties.size(), 2);
                QVERIFY(!parties.at(0).isEmpty() && !parties.at(1).isEmpty());
                break;
            }
            }
        }
    }

    // The competences of the two level groups go from E to R in that order.
    void ordre_des_competences_data()
    {
        // The expected keys form a single string, so one comparison covers their order, their
        // number and a missing or extra key.
        QTest::addColumn<const QStringList *>("liste");
        QTest::addColumn<QString>("cles");
        QTest::newRow("6e") << &Referentiels::liste_c_t_6e()
                            << QStringLiteral("E1 E2 E3 E4 P1 P2 P3 P4 A1 A2 A3 R1 R2 R3");
        QTest::newRow("5e4e3e") << &Referentiels::liste_c_t_5e4e3e()
                                << QStringLiteral(
                                       "E1 E2 E3 E4 E5 E6 P1 P2 P3 P4 P5 A1 A2 A3 A4 R1 R2 R3 R4 R5");
    }
    void ordre_des_competences()
    {
        QFETCH(const QStringList *, liste);
        QFETCH(QString, cles);
        QStringList trouvees;
        for (const QString &ligne : *liste)
            trouvees << cle(ligne);
        // A malformed row adds an empty key, which leaves a doubled or stray blank in the joined
        // text and so fails the comparison.
        QCOMPARE(trouvees.join(QLatin1Char(' ')), cles);
    }

    // The groups of the common core and their sizes, in order.
    void groupes_du_socle()
    {
        // The names are kept in a list as well as in the map, because a QMap sorts by key and
        // would not show the order in which groups appear.
        QStringList groupes;
        QMap<QString, int> tailles;
        for (const QString &ligne : Referentiels::liste_items_socle()) {
            const QString k = cle(ligne);
            // Drops the item number: "D1-1-1-1" gives "D1-1-1" and "D2-1-3" gives "D2-1".
            const QString groupe = k.left(k.lastIndexOf(QLatin1Char('-')));
            // Only the last group noted is compared, so a group whose rows are split in two places
            // is listed twice and fails the check on the names.
            if (groupes.isEmpty() || groupes.constLast() != groupe)
                groupes << groupe;
            // operator[] inserts a zero the first time a group is met, so counting needs no setup.
            ++tailles[groupe];
        }
        QCOMPARE(groupes.join(QLatin1Char(' ')),
            QStringLiteral("D1-1-1 D1-2-2 D1-3-3 D1-4-4 D2-1 D2-2 D2-3 D2-4 D3-1 D3-2 D3-3 D3-4 D3-5 "
                           "D4-1 D4-2 D4-3 D5-1 D5-2"));
        // One size for each group, in the order of the names just checked. They add up to the 101
        // rows that listes() expects.
        const QList<int> attendues = { 5, 5, 6, 3, 5, 4, 6, 3, 6, 4, 7, 4, 7, 2, 7, 5, 6, 16 };
        QList<int> obtenues;
        // qAsConst keeps the range loop from detaching the non-const list.
        for (const QString &groupe : qAsConst(groupes))
            obtenues << tailles.value(groupe);
        QCOMPARE(obtenues, attendues);
    }

    // Rows whose exact wording matters: a sequence file finds its entry again only when the
    // text is identical, so the original slips stay as they are.
    void lignes_exactes_data()
    {
        // indice counts from 0, so the 101st row of the common core has index 100.
        QTest::addColumn<const QStringList *>("liste");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ligne");
        using namespace Referentiels;
        // The groups before D5-2 hold 85 rows, so its tenth item has index 85 + 9 = 94. Adding a
        // row to an earlier group would shift this index.
        QTest::newRow("socle, item collé")
            << &liste_items_socle() << 94
            << QStringLiteral("[D5-2-10] Invention, élaboration, production > Imaginer, "
                              "concevoir, réaliser des productionsDiversité, modes de vie, "
                              "cultures, langues");
        QTest::newRow("socle, 101e ligne")
            << &liste_items_socle() << 100
            << QStringLiteral(
                   "[D5-2-16] Invention, élaboration, production > Règles de droit et de l'économie");
        QTest::newRow("socle, sytèmes")
            << &liste_items_socle() << 65
            << QStringLiteral(
                   "[D4-1-1] Conception, création, réalisation > Imaginer, concevoir, fabriquer des "
                   "objets et des sytèmes techniques");
        // The first group, D1-1-1, has five items at indexes 0 to 4, which puts the first row of
        // D1-2-2 at 5.
        QTest::newRow("socle, cas échéant")
            << &liste_items_socle() << 5
            << QStringLiteral("[D1-2-2-1] Comprendre, s'exprimer en utilisant une langue étrangère et, les "
                              "cas échéant, une langue régionale > Pratiquer deux langues");
        QTest::newRow("compétence, minuscule initiale")
            << &liste_c_t_5e4e3e() << 12
            << QStringLiteral(
                   "[A2] établir des liens entre son propre travail, les oeuvres rencontrées ou les "
                   "démarches observées.");
        QTest::newRow("compétence, point-virgule collé")
            << &liste_c_t_5e4e3e() << 11
            << QStringLiteral("[A1] Dire avec un vocabulaire approprié ce que l'on fait, ressent, imagine, "
                              "observe, analyse; s'exprimer pour soutenir des intentions artistiques ou une "
                              "interprétation d'oeuvre.");
        QTest::newRow("compétence, points de suspension")
            << &liste_c_t_6e() << 1
            << QStringLiteral(
                   "[E2] Représenter le monde environnant ou donner forme à son imaginaire en "
                   "explorant divers domaines (dessin, collage, modelage, sculpture, photographie, "
                   "vidéo...).");
        QTest::newRow("question, point-virgule espacé")
            << &liste_quest_dens_entree_princ_5e4e3e() << 0
            << QStringLiteral("[QS-1] La représentation ; images, réalité et fiction");
        // Five QS-1 entries and five earlier QS-2 entries come first, so QS-2-6 is at index 10.
        QTest::newRow("question, parenthèses")
            << &liste_quest_dens_entree_second_5e4e3e() << 10
            << QStringLiteral("[QS-2-6] Le numérique en tant que processus et matériau artistiques "
                              "(langages, outils, supports)");
    }
    void lignes_exactes()
    {
        QFETCH(const QStringList *, liste);
        QFETCH(int, indice);
        QFETCH(QString, ligne);
        // at() requires an index within the list, so the indexes in the table depend on the sizes
        // that listes() checks.
        QCOMPARE(liste->at(indice), ligne);
        // Only the exact text matches, as when a saved row is looked up again.
        QCOMPARE(liste->indexOf(ligne), indice);
        // The lookup is case sensitive: once lowered, a row that holds a capital is no longer
        // found and gives -1. The condition also allows for a row with no capital at all, which
        // would still be found at its place.
        QCOMPARE(liste->indexOf(ligne.toLower()), ligne == ligne.toLower() ? indice : -1);
    }

    // Every character of every row: the SHA-256 of each list's rows joined by "\n" (UTF-8),
    // taken from the curriculum's wording. A single changed letter, accent or blank anywhere
    // in a list changes its fingerprint.
    void empreintes_data()
    {
        // The fingerprints are in lower case because toHex() writes lower-case digits and the byte
        // arrays are compared as they are.
        QTest::addColumn<const QStringList *>("liste");
        QTest::addColumn<QByteArray>("empreinte");
        using namespace Referentiels;
        QTest::newRow("entrées principales 6e")
            << &liste_quest_dens_entree_princ_6e()
            << QByteArray("7cd959f77229605b853350267bebfcb1651736c24d652c7156fb1435b08256f0");
        QTest::newRow("entrées secondaires 6e")
            << &liste_quest_dens_entree_second_6e()
            << QByteArray("43d16daf08a99aaeca5e25e3b940a05587577ab6f768787280d75773578bc877");
        QTest::newRow("entrées principales 5e4e3e")
            << &liste_quest_dens_entree_princ_5e4e3e()
            << QByteArray("7d655561c321ca925d7280d3406c71acfb73bf62603de6598ef3089e371f159b");
        QTest::newRow("entrées secondaires 5e4e3e")
            << &liste_quest_dens_entree_second_5e4e3e()
            << QByteArray("8bea06d10c01446d7aa13f312b0fc0900ffb098acd9dadcb94c16ecadf074ce2");
        QTest::newRow("compétences 6e")
            << &liste_c_t_6e()
            << QByteArray("f7c3860546e34738b63391bae66241077e4f01684103a3ba02506e04cf8b0a34");
        QTest::newRow("compétences 5e4e3e")
            << &liste_c_t_5e4e3e()
            << QByteArray("c756d52ead6be55d049c88c883fdbfaa497004bb818664d40bf63de6960ca158");
        QTest::newRow("socle commun")
            << &liste_items_socle()
            << QByteArray("9d80c9633b81d1eac1e130bc2fc89466dae2d65aac0ba4cfb467b1d7e3cb4d59");
    }
    void empreintes()
    {
        QFETCH(const QStringList *, liste);
        QFETCH(QByteArray, empreinte);
        // No line end follows the last row. textes_simples() forbids line ends inside a row, so
        // the joined text shows without doubt where each row stops.
        const QByteArray octets = liste->join(QLatin1Char('\n')).toUtf8();
        // The rows are hashed in sequence, so swapping two of them changes the result even when
        // each text is intact.
        QCOMPARE(QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex(), empreinte);
    }

    // Every row is plain text: no typographic apostrophe, no non-breaking or doubled blank,
    // no line end; the same list is returned on every call.
    void textes_simples()
    {
        using namespace Referentiels;
        // Names all seven lists by hand: a new list gets these checks only once it is added here.
        const QList<const QStringList *> listes
            = { &liste_quest_dens_entree_princ_6e(), &liste_quest_dens_entree_second_6e(),
                  &liste_quest_dens_entree_princ_5e4e3e(), &liste_quest_dens_entree_second_5e4e3e(),
                  &liste_c_t_6e(), &liste_c_t_5e4e3e(), &liste_items_socle() };
        for (const QStringList *liste : listes) {
            for (const QString &ligne : *liste) {
                // The rows use the plain ASCII apostrophe. The curly one and the non-breaking
                // blank look almost the same on screen but would make an exact lookup fail.
                QVERIFY2(!ligne.contains(QChar(0x2019)), qPrintable(ligne));
                QVERIFY2(!ligne.contains(QChar(0x00a0)), qPrintable(ligne));
                QVERIFY2(!ligne.contains(QStringLiteral("  ")), qPrintable(ligne));
                QVERIFY2(!ligne.contains(QLatin1Char('\n')), qPrintable(ligne));
                // The straight double quote is excluded too, in addition to the characters named
                // above.
                QVERIFY2(!ligne.contains(QLatin1Char('"')), qPrintable(ligne));
            }
        }
        // Addresses are compared here, not contents. The pointers stored in the data tables rely
        // on this identity.
        QCOMPARE(&liste_items_socle(), &liste_items_socle());
    }
};

// No application object is created: strings, expressions and hashes need neither an event loop nor
// a display.
QTEST_APPLESS_MAIN(TestReferentiels)
#include "tst_referentiels.moc"
