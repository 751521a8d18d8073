// SPDX-License-Identifier: GPL-3.0-or-later
// The typed sequence and its codec: files written by earlier versions read into named fields and
// written back byte for byte; records no sequence file holds refused with a reason.

#include "aide_editeur.h"

#include "config_tavo/codec_sequence.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/html/html_feuille_eval.h"
#include "moteur_tavo/html/html_fiche_eleve.h"
#include "moteur_tavo/html/html_fiche_prof.h"

#include <QFile>
#include <QtTest>

namespace {

// A file that can't be opened gives the same empty array as an empty file, so a test that relies
// on the content checks for emptiness itself.
QByteArray octets_de(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The macro has to be a string literal set by the build, because it is joined to the "/" at
// compile time.
QString doree(const QString &nom)
{
    return QStringLiteral(TAVOREL_SEQUENCES_TEST "/") + nom;
}

// Builds a record that differs from the empty one in a single slot, so a refusal in `refus` can
// only come from that slot. `rang` must be an existing slot: the list is not extended.
QVariantList avec(int rang, const QVariant &valeur)
{
    QVariantList e = Enregistrement::vide();
    e[rang] = valeur;
    return e;
}

} // namespace

// Two kinds of input feed these tests: stored files, whose names come from
// `fichiers_d_avant_data`, and records built in memory from `Enregistrement::vide()` or from a
// `Sequence`.
class Tst_Sequence : public QObject
{
    Q_OBJECT

    std::unique_ptr<Environnement_Test> env;

private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees
    // files or settings left in the environment by another.
    void init() { env = std::make_unique<Environnement_Test>(); }
    void cleanup() { env.reset(); }

    // `champs_des_pages` and `rubriques_des_fiches` reuse these rows. A file added here goes
    // through all three tests, so it must be one that `Codec_Sequence::lire` accepts.
    void fichiers_d_avant_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("every slot filled") << QStringLiteral("complete.tvsq");
        QTest::newRow("older shapes") << QStringLiteral("anciennes_formes.tvsq");
        QTest::newRow("empty record") << QStringLiteral("vide.tvsq");
        QTest::newRow("saved by the editor") << QStringLiteral("editeur.tvsq");
    }
    // A file written before the typed sequence existed reads into it, and the sequence gives
    // back the same record and the same bytes.
    void fichiers_d_avant()
    {
        QFETCH(QString, nom);
        const QByteArray octets = octets_de(doree(nom));
        // Stops here when the stored file is missing, rather than further on with a misleading
        // codec error.
        QVERIFY(!octets.isEmpty());
        const QVariant lu = Config_Seq_Prof::deserialiser(octets);
        QString raison;
        const std::optional<Sequence> sequence = Codec_Sequence::lire(lu, &raison);
        QVERIFY2(sequence, qPrintable(raison));
        const QVariantList reecrit = Codec_Sequence::ecrire(*sequence);
        QVERIFY(Enregistrement::identiques(reecrit, lu));
        QByteArray octets_reecrits;
        // Serialises the rewritten record, not `lu`, so the byte comparison covers `ecrire` as
        // well as the serialiser.
        QVERIFY(Config_Seq_Prof::serialiser(reecrit, &octets_reecrits));
        QCOMPARE(octets_reecrits, octets);
        // Closes the loop: the record just written must read back into an equal sequence, with
        // nothing lost that only the typed form would show.
        QCOMPARE(Codec_Sequence::lire(reecrit), sequence);
    }

    // What the named fields hold, for each shape.
    void champs_nommes()
    {
        // Returns the optional as it is. Each caller checks it with QVERIFY, which leaves the test
        // on failure, before going through `->`.
        const auto lire = [](const QString &nom) {
            return Codec_Sequence::lire(Config_Seq_Prof::deserialiser(octets_de(doree(nom))));
        };
        const std::optional<Sequence> complete = lire(QStringLiteral("complete.tvsq"));
        QVERIFY(complete);
        QCOMPARE(complete->classe, std::optional<QString>(QStringLiteral("5")));
        QCOMPARE(complete->sequence, QStringLiteral("0"));
        QCOMPARE(complete->entree_principale_prog, QStringLiteral("EPI"));
        QCOMPARE(complete->champs_pratique[0],
            std::optional<QString>(QStringLiteral("[x] Pratiques bidimensionnelles")));
        // An integer 0 in the record is read as no value, which is distinct from an empty text.
        QCOMPARE(complete->champs_pratique[1], std::nullopt);
        QCOMPARE(complete->questions_eleves.size(), 1);
        QCOMPARE(complete->questions_eleves.first().lignes, QStringLiteral("24"));
        // False means the question was stored as a row with its place and number of lines; true
        // marks the older shape, a bare text.
        QVERIFY(!complete->questions_eleves.first().question_seule);
        QCOMPARE(complete->references.size(), 2);
        // A reference row has four items (picture, caption, position, path) or, in the older
        // shape, three that begin with the path. `chemin_seul` records which one was read, so that
        // `ecrire` can give back the same shape.
        QVERIFY(!complete->references.at(1).chemin_seul);
        QCOMPARE(complete->references.at(1).position, 1);
        QVERIFY(complete->references.at(1).image);
        // The picture stays in base64 text form inside the sequence, so it is decoded before its
        // width can be checked. The line above makes the dereference valid.
        QVERIFY(QImage::fromData(QByteArray::fromBase64(*complete->references.at(1).image)).width() == 32);
        // The text "0" is a mark of zero points, whereas the integer 0 means that no points were
        // given and reads as `nullopt`.
        QCOMPARE(complete->evaluation.at(0).points, std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(complete->evaluation.at(0).socle, std::nullopt);

        const std::optional<Sequence> anciennes = lire(QStringLiteral("anciennes_formes.tvsq"));
        QVERIFY(anciennes);
        QCOMPARE(anciennes->entree_principale_prog, QStringLiteral("Cours d'Arts\nPlastiques"));
        QCOMPARE(anciennes->questions_eleves.size(), 3);
        // A bare question has no place or line count to read, so both stay empty.
        for (const Question_Eleve &q : anciennes->questions_eleves)
            QVERIFY(q.question_seule && q.lieu.isEmpty() && q.lignes.isEmpty());
        QCOMPARE(anciennes->references.size(), 2);
        QVERIFY(anciennes->references.at(0).chemin_seul);
        QCOMPARE(
            anciennes->references.at(0).fichier, QStringLiteral("/home/prof/Images/Monet - Nymphéas.jpg"));
        QVERIFY(!anciennes->references.at(0).image);
        QCOMPARE(anciennes->evaluation.at(1).points, std::nullopt);

        const std::optional<Sequence> vide = lire(QStringLiteral("vide.tvsq"));
        QVERIFY(vide);
        // Checked in both directions: the empty record reads as a default `Sequence`, and a
        // default `Sequence` writes the empty record. A new field whose default differs from the
        // empty slot would break one of the two.
        QCOMPARE(*vide, Sequence());
        QVERIFY(Enregistrement::identiques(Codec_Sequence::ecrire(Sequence()), Enregistrement::vide()));
    }

    // The fields the editor's pages show: those `lire` gives for any file it takes, and for a
    // record it refuses still each field, a value of another kind read as the empty text.
    void champs_des_pages_data() { fichiers_d_avant_data(); }
    void champs_des_pages()
    {
        QFETCH(QString, nom);
        const QVariant lu = Config_Seq_Prof::deserialiser(octets_de(doree(nom)));
        std::optional<Sequence> attendu = Codec_Sequence::lire(lu);
        QVERIFY(attendu);
        // `champs` leaves the five row lists empty, so they are cleared from the expected value.
        // `champs_pratique` is not cleared, because `champs` does fill it.
        attendu->questions_enseignement.clear();
        attendu->mots_vocabulaire.clear();
        attendu->questions_eleves.clear();
        attendu->references.clear();
        attendu->evaluation.clear();
        QCOMPARE(Codec_Sequence::champs(lu.toList()), *attendu);
    }
    void champs_d_un_enregistrement_refuse()
    {
        QVariantList e = Enregistrement::vide();
        e[Enregistrement::classe] = qint64(7);
        e[Enregistrement::progression] = QByteArray("x");
        // Three entries where six are expected: 0 gives no value, "autre" is kept, 3 is of the
        // wrong kind and gives an empty text, and the absent fourth entry gives an empty text too.
        e[Enregistrement::liste_champ_prat_plast]
            = QVariantList { qint64(0), QStringLiteral("autre"), qint64(3) };
        e[Enregistrement::liste_evaluation] = QVariantList { QVariantList { QStringLiteral("C1") } };
        e[Enregistrement::observations] = QStringLiteral("Notes");
        // Confirms that the strict reader refuses this record; otherwise the checks below would
        // not show that `champs` is the tolerant one.
        QVERIFY(!Codec_Sequence::lire(e));
        const Sequence s = Codec_Sequence::champs(e);
        // The integer 7 becomes a level that is present but empty, not `nullopt`, which is kept
        // for the integer 0.
        QCOMPARE(s.classe, std::optional<QString>(QString()));
        QCOMPARE(s.progression, QString());
        QCOMPARE(s.champs_pratique[0], std::nullopt);
        QCOMPARE(s.champs_pratique[1], std::optional<QString>(QStringLiteral("autre")));
        QCOMPARE(s.champs_pratique[2], std::optional<QString>(QString()));
        QCOMPARE(s.champs_pratique[3], std::optional<QString>(QString()));
        QCOMPARE(s.observations, QStringLiteral("Notes"));
        // The malformed evaluation row is not looked at, so it cannot disturb the fields around
        // it.
        QVERIFY(s.evaluation.isEmpty());
    }

    void refus_data()
    {
        using namespace Enregistrement;
        QTest::addColumn<QVariant>("valeur");
        const QVariant zero = qint64(0);
        const QVariant un = qint64(1);
        const QString t = QStringLiteral("t");
        // One slot fewer than the 20 of a full record, each remaining slot still being valid.
        QVariantList courte = vide();
        courte.removeLast();
        QTest::newRow("no list") << QVariant(t);
        QTest::newRow("19 slots") << QVariant(courte);
        // The integer 1 is used because 0 is accepted here, as the mark of no level.
        QTest::newRow("level integer 1") << QVariant(avec(classe, un));
        // The duration has no such "none" form, so even 0 is refused: it must be a text.
        QTest::newRow("duration integer 0") << QVariant(avec(duree, zero));
        QTest::newRow("title as bytes") << QVariant(avec(progression, QByteArray("t")));
        // Each entry is acceptable by itself; only the count is wrong, since six are required.
        QTest::newRow("5 fields of practice")
            << QVariant(avec(liste_champ_prat_plast, QVariantList { zero, zero, zero, zero, zero }));
        QTest::newRow("fields of practice as text") << QVariant(avec(liste_champ_prat_plast, QString()));
        QTest::newRow("field of practice integer 1")
            << QVariant(avec(liste_champ_prat_plast, QVariantList { zero, zero, un, zero, zero, zero }));
        // The inner list is wrapped in a QVariant so that it stays one row of the outer list.
        // Braces around a bare QVariantList may be taken as a copy of it, which would lose a
        // level.
        QTest::newRow("teaching question of 3") << QVariant(
            avec(liste_questions_enseignement, QVariantList { QVariant(QVariantList { t, t, t }) }));
        QTest::newRow("word as integer")
            << QVariant(avec(liste_mots_vocabulaire, QVariantList { QVariant(QVariantList { zero, t }) }));
        QTest::newRow("pupils' question of 2")
            << QVariant(avec(liste_questions_pos_elev, QVariantList { QVariant(QVariantList { t, t }) }));
        QTest::newRow("pupils' question as integer")
            << QVariant(avec(liste_questions_pos_elev, QVariantList { zero }));
        QTest::newRow("reference of 2")
            << QVariant(avec(liste_ref_artistiques, QVariantList { QVariant(QVariantList { t, t }) }));
        QTest::newRow("reference's picture as integer") << QVariant(
            avec(liste_ref_artistiques, QVariantList { QVariant(QVariantList { zero, t, zero, t }) }));
        QTest::newRow("reference's position as text") << QVariant(avec(
            liste_ref_artistiques, QVariantList { QVariant(QVariantList { QByteArray("AA=="), t, t, t }) }));
        // With three items the row is read in the older shape, whose first item is a path. Bytes
        // are valid there only in the four-item shape.
        QTest::newRow("older reference's path as bytes") << QVariant(avec(
            liste_ref_artistiques, QVariantList { QVariant(QVariantList { QByteArray("AA=="), t, zero }) }));
        QTest::newRow("evaluation row of 3")
            << QVariant(avec(liste_evaluation, QVariantList { QVariant(QVariantList { t, t, zero }) }));
        // As with the level, 0 would mean no points, so it takes another integer to be refused;
        // points that are given are a text.
        QTest::newRow("points integer 5") << QVariant(
            avec(liste_evaluation, QVariantList { QVariant(QVariantList { t, t, zero, qint64(5) }) }));
        QTest::newRow("observations as list") << QVariant(avec(observations, QVariantList()));
    }
    // A value no sequence file holds is no sequence, and the reason says where.
    void refus()
    {
        QFETCH(QVariant, valeur);
        QString raison;
        QVERIFY(!Codec_Sequence::lire(valeur, &raison));
        // Only the presence of a reason is checked, which leaves its wording free to change.
        QVERIFY(!raison.isEmpty());
    }

    // A sequence made field by field goes through the record and comes back equal.
    void aller_retour()
    {
        Sequence s;
        s.classe = QStringLiteral("3");
        // Quotation marks and markup characters must come back untouched: the codec stores the
        // text as it is, and quoting is done later for the sheets.
        s.progression = QStringLiteral("« Titre » & <b>");
        // Index 5 is the last of the six entries; the five before it stay without a value and must
        // come back so.
        s.champs_pratique[5] = QStringLiteral("[x] Pratiques au choix de l'élève");
        s.questions_enseignement << Question_Enseignement { QStringLiteral("[QS-1] a"), QString() };
        s.mots_vocabulaire << Mot_Vocabulaire { QStringLiteral("1) "), QStringLiteral("d") };
        s.questions_eleves << Question_Eleve { QStringLiteral("1) q"),
            QStringLiteral("Réponse directement en dessous de la question"), QStringLiteral("3") };
        s.references << Reference_Artistique { QByteArray("AAAA"), QString(), QStringLiteral("c"), 0,
            QStringLiteral("/x.jpg") };
        // A row whose picture is not embedded yet names its file; one never given a picture, a blank.
        s.references << Reference_Artistique { std::nullopt, QStringLiteral("/y.jpg"), QString(), 1,
            QStringLiteral("/y.jpg") };
        // The single space is a value of its own and must not be trimmed or turned into an empty
        // text.
        s.references << Reference_Artistique { std::nullopt, QStringLiteral(" "), QStringLiteral("oubliée"),
            2, QStringLiteral(" ") };
        s.evaluation << Critere_Evaluation { QStringLiteral("[E1]"), QString(), QStringLiteral("[D1]"),
            std::nullopt };
        // A lone line break has to survive too, so the codec may not strip blank texts.
        s.prolong_possibles = QStringLiteral("\n");
        const QVariantList e = Codec_Sequence::ecrire(s);
        QVERIFY(Enregistrement::est_enregistrement(e));
        QCOMPARE(Codec_Sequence::lire(e), std::optional<Sequence>(s));
        // Pins the stored form of missing points: `nullopt` is written as the integer 0, while the
        // empty second text stays an empty text.
        QVERIFY(Enregistrement::identiques(e.at(Enregistrement::liste_evaluation),
            QVariantList { QVariant(
                QVariantList { QStringLiteral("[E1]"), QString(), QStringLiteral("[D1]"), qint64(0) }) }));
    }

    // What the three sheets are given from the sequence of a file: each section as the record
    // holds it (the lists in their stored shapes), the level as its text or nothing, the title
    // and the prompt quoted as each sheet quotes them.
    void rubriques_des_fiches_data() { fichiers_d_avant_data(); }
    void rubriques_des_fiches()
    {
        using namespace Enregistrement;
        using Html_outils::Guillemets;
        QFETCH(QString, nom);
        // Expected values below are taken from this raw record rather than from `s`, so an error
        // in the codec cannot hide one in `parametres_de`.
        const QVariantList e = Config_Seq_Prof::deserialiser(octets_de(doree(nom))).toList();
        const std::optional<Sequence> s = Codec_Sequence::lire(e);
        QVERIFY(s);
        const Html_fiche_prof::Parametres prof = Html_fiche_prof::parametres_de(*s);
        const Html_fiche_eleve::Parametres eleve = Html_fiche_eleve::parametres_de(*s);
        const Html_feuille_eval::Parametres feuille = Html_feuille_eval::parametres_de(*s);

        const std::optional<QString> niveau
            = est_zero(e.at(classe)) ? std::nullopt : std::optional<QString>(texte(e.at(classe)));
        QVERIFY(prof.niv_de_classe == niveau);
        QVERIFY(eleve.niv_de_classe == niveau);
        // Quotes the raw text of a slot in the given form, to be compared with what a sheet
        // received.
        const auto entre = [&](int rang, Guillemets forme) {
            return Html_outils::quote_specifique(texte(e.at(rang)), forme);
        };
        QCOMPARE(prof.titre_prog, entre(progression, Guillemets::Colles));
        QCOMPARE(prof.incitation, entre(incitation, Guillemets::Colles));
        // Both sheets share the `Rubriques` base, and the casts give the braces a single element
        // type. The loop thus runs over copies of the base part only; titles and prompts are
        // checked outside it.
        for (const Html_outils::Rubriques &r : { static_cast<const Html_outils::Rubriques &>(prof),
                 static_cast<const Html_outils::Rubriques &>(eleve) }) {
            // Matched by position with the slots listed below, for instance `nbre_seances` with
            // `duree`. A section added to one list must go at the same place in the other.
            const QStringList textes { r.nbre_seances, r.num_seq, r.demande, r.notions_abordees, r.consignes,
                r.contraintes, r.entree_principal_programme, r.questionnement, r.que_vont_app_les_elev,
                r.observations, r.prolongements_possibles };
            QStringList attendus;
            for (int rang :
                { duree, sequence, demande, notions, consignes, contraintes, entree_principale_prog,
                    questionnement, que_vont_app_eleves, observations, prolong_possibles })
                attendus << texte(e.at(rang));
            QCOMPARE(textes, attendus);
            // Each optional goes back to its stored form, `nullopt` becoming the integer 0, before
            // being compared with the record.
            QVariantList champs;
            for (const std::optional<QString> &champ : r.l_champ_pratiqu_plast)
                champs << Codec_Sequence::valeur(champ);
            // Pairs each section, rebuilt in its stored shape, with the slot it came from.
            const QList<QPair<QVariantList, int>> listes { { champs, liste_champ_prat_plast },
                { Codec_Sequence::liste(r.l_question_dens), liste_questions_enseignement },
                { Codec_Sequence::liste(r.l_vocabulaire), liste_mots_vocabulaire },
                { Codec_Sequence::liste(r.l_questions), liste_questions_pos_elev },
                { Codec_Sequence::liste(r.l_comp_et_pts_chiffres), liste_evaluation } };
            for (const auto &[lignes, rang] : listes)
                QVERIFY2(identiques(lignes, e.at(rang)), qPrintable(en_texte(lignes)));
            // `parametres_de` leaves the references unfilled even when the file has some, as
            // complete.tvsq does.
            QCOMPARE(r.nbre_ref_art, 0);
            QVERIFY(r.l_ref_art.isEmpty());
        }
        // The pupil's sheet spaces its quotation marks, whereas the teacher's sets them tight.
        QCOMPARE(eleve.titre_prog, entre(progression, Guillemets::AvecEspaces));
        QCOMPARE(eleve.incitation, entre(incitation, Guillemets::AvecEspaces));
        // `eleve` was compared with the record just above, so it can serve as the expected value
        // for the evaluation sheet.
        QCOMPARE(feuille.titre_prog, eleve.titre_prog);
        QCOMPARE(feuille.num_seq, texte(e.at(sequence)));
        QCOMPARE(feuille.incitation, eleve.incitation);
        QVERIFY(identiques(Codec_Sequence::liste(feuille.l_comp_et_pts_chiffres), e.at(liste_evaluation)));
    }

    // The editor loads a file it saved and saves it again to the same bytes.
    void editeur_charge_puis_enregistre()
    {
        // Works on a copy, so the stored file is never the one open in the editor.
        const QString chemin = env->maison() + QStringLiteral("/copie.tvsq");
        QVERIFY(QFile::copy(doree(QStringLiteral("editeur.tvsq")), chemin));
        TAVO_Sequence_Prof editeur;
        {
            Dialogues::Scenario scenario;
            QVERIFY(editeur.ouvrir_en_mode_edition(chemin));
        }
        const QString reecrit = env->maison() + QStringLiteral("/reecrit.tvsq");
        {
            Dialogues::Scenario scenario;
            // Answers are queued in the order in which the dialogs ask: first the path to save to,
            // then the confirmation.
            scenario.repondre(reecrit);
            scenario.repondre(QMessageBox::Yes);
            QVERIFY(editeur.enregistrer_donnees());
        }
        // Compared with the stored file rather than the copy, so a change made to the copy while
        // loading could not mask a difference.
        QCOMPARE(octets_de(reecrit), octets_de(doree(QStringLiteral("editeur.tvsq"))));
    }
};

// The editor is made of widgets, so the tests need the full application object this macro creates.
// The .moc include is required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(Tst_Sequence)
#include "tst_sequence.moc"
