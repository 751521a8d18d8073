// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor's load keeps of a sequence file: every value of the file that the pages do not
// hold as it is (and that a save would then lose or change) is named to the teacher once; the
// changes a load makes on purpose (older shapes, line ends of other systems) raise nothing.

#include "aide_editeur.h"

#include "config_tavo/champs_sequence.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/ecarts_chargement.h"
#include "moteur_tavo/editeur/page_programme.h"

#include <QtTest>

#include <optional>

using namespace Enregistrement;

namespace {

QString doree(const QString &nom)
{
    return QStringLiteral(TAVOREL_SEQUENCES_TEST "/") + nom;
}

// A record whose lists hold one row each, every value as the editor would save it.
QVariantList enregistrement_de_base()
{
    QVariantList e = vide();
    e[classe] = QStringLiteral("5");
    e[duree] = QStringLiteral("3 séances");
    e[sequence] = QStringLiteral("4");
    e[progression] = QStringLiteral("Le portrait");
    e[demande] = QStringLiteral("Dessinez.\nPuis peignez.");
    e[entree_principale_prog] = QStringLiteral("Cours d'Arts Plastiques");
    e[liste_mots_vocabulaire] = QVariantList { QVariant(QVariantList { "1) Cadre"_t, "Le bord."_t }) };
    e[liste_questions_pos_elev] = QVariantList { QVariant(
        QVariantList { "1) Qui ?"_t, "Réponse directement en dessous de la question"_t, "3"_t }) };
    e[liste_evaluation] = QVariantList { QVariant(
        QVariantList { "[E1] Choisir."_t, "[E1] Je choisis."_t, qint64(0), "4"_t }) };
    return e;
}

// The value at a place of a record: a slot (`ligne` -1), an entry of a slot, or an element of a
// row; invalid when the record has none there.
QVariant valeur_a(const QVariantList &e, int rang, int ligne, int element)
{
    QVariant v = Enregistrement::element(e, rang);
    if (ligne < 0)
        return v;
    v = Enregistrement::element(liste(v), ligne);
    return element < 0 ? v : Enregistrement::element(liste(v), element);
}

// A value kept as the file holds it, in the test's own terms: the same value; for a number of
// lines or points, the same number; for a text of several lines, the same lines.
bool garde_tel_quel(const QVariant &lu, const QVariant &garde, int rang, int element)
{
    if (identiques(lu, garde))
        return true;
    const bool nombre
        = (rang == liste_questions_pos_elev && element == 2) || (rang == liste_evaluation && element == 3);
    if (nombre && est_entier(lu) && est_texte(garde))
        return garde.toString() == QString::number(entier(lu));
    // The older shape of the pupils' questions, each the question alone, completed by the page.
    if (rang == liste_questions_pos_elev && element < 0 && est_liste(lu)) {
        const QVariantList questions = lu.toList();
        const QVariantList lignes = liste(garde);
        if (questions.size() != lignes.size())
            return false;
        for (int i = 0; i < questions.size(); ++i) {
            if (!est_texte(questions.at(i)) || !identiques(questions.at(i), liste(lignes.at(i)).value(0)))
                return false;
        }
        return true;
    }
    return false;
}

} // namespace

class Tst_Editeur_Chargement : public Test_Editeur
{
    Q_OBJECT

    // What a load of `e` says: the text of its warning about the values not kept (empty when
    // none), and the record the pages then save once each row page is rebuilt.
    struct Chargement
    {
        QString message;
        QVariantList garde;
    };

    Chargement charger(const QVariantList &e)
    {
        const QString chemin = dans_maison(QStringLiteral("charge.tvsq"));
        if (!Config_Seq_Prof().ecritureConfig(e, chemin))
            qFatal("écriture impossible");
        Chargement c;
        {
            Dialogues::Scenario scenario;
            abandonner_les_modifications(*editeur, scenario);
            if (!editeur->ouvrir_en_mode_edition(chemin))
                qFatal("chargement refusé");
            for (const Dialogues::Scenario::Appel &appel : scenario.appels) {
                if (appel.texte.contains(QStringLiteral("ne peut pas reprendre")))
                    c.message = appel.texte;
            }
        }
        attendre_images(*editeur);
        // Each row page rebuilt, as the teacher's first change on it does.
        for (int page = 3; page <= 7; ++page)
            QMetaObject::invokeMethod(widget<QWidget>(*editeur, QStringLiteral("w_menu_stack_%1").arg(page)),
                qPrintable(QStringLiteral("changements_phase_%1").arg(page)));
        c.garde = editeur->enregistrement_pour_fiche();
        return c;
    }

    QString dans_maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

private slots:
    void ecarts_nommes_data()
    {
        QTest::addColumn<QVariantList>("enregistrement");
        QTest::addColumn<QStringList>("lignes"); // the warning's lines about the values, in order
        const QVariantList base = enregistrement_de_base();
        const auto avec = [&base](std::initializer_list<std::pair<int, QVariant>> valeurs) {
            QVariantList e = base;
            for (const auto &[rang, valeur] : valeurs)
                e[rang] = valeur;
            return e;
        };
        const auto ligne = [](QVariantList elements) { return QVariantList { QVariant(elements) }; };
        const QVariant zero = qint64(0);
        QTest::newRow("sain") << base << QStringList();
        QTest::newRow("niveau 7") << avec({ { classe, "7"_t } })
                                  << QStringList {
                                         "Niveau de classe : la valeur «\u00a07\u00a0» ne sera pas gardée."_t
                                     };
        QTest::newRow("niveau en nombre")
            << avec({ { classe, qint64(5) } })
            << QStringList { "Niveau de classe : la valeur lue (le nombre 5) ne sera pas gardée."_t };
        QTest::newRow("entrée hors des quatre")
            << avec({ { entree_principale_prog, "Arts"_t } })
            << QStringList {
                   "Entrée principale du programme : la valeur «\u00a0Arts\u00a0» deviendra «\u00a0Cours d'Arts Plastiques\u00a0»."_t
               };
        QTest::newRow("ancienne entrée sur deux lignes")
            << avec({ { entree_principale_prog, "Cours d'Arts\nPlastiques"_t } }) << QStringList();
        QTest::newRow("champ de pratique d'une autre case")
            << avec({ { liste_champ_prat_plast,
                   QVariantList { "[x] Pratiques mixtes"_t, zero, zero, zero, zero, zero } } })
            << QStringList { "Champ des pratiques plastiques, case 1 : la valeur «\u00a0[x] Pratiques "
                             "mixtes\u00a0» ne sera "
                             "pas gardée."_t };
        QTest::newRow("sept champs de pratique")
            << avec(
                   { { liste_champ_prat_plast, QVariantList { zero, zero, zero, zero, zero, zero, "x"_t } } })
            << QStringList {
                   "Champ des pratiques plastiques, case 7 : la valeur «\u00a0x\u00a0» ne sera pas gardée."_t
               };
        QTest::newRow("titre sur trois lignes")
            << avec({ { progression, "Le\nportrait\r\nde face"_t } })
            << QStringList { "Titre progression : ses retours à la ligne deviendront des espaces."_t };
        QTest::newRow("séparateurs Unicode dans la durée")
            << avec({ { duree, "3\u2028séances\u2029et\u000bplus"_t } })
            << QStringList { "Durée : ses retours à la ligne deviendront des espaces."_t };
        QTest::newRow("titre en liste")
            << avec({ { progression, QVariantList { "x"_t } } })
            << QStringList {
                   "Titre progression : la valeur lue (une liste d'un élément) ne sera pas gardée."_t
               };
        QTest::newRow("demande en octets")
            << avec({ { demande, QByteArray("x") } })
            << QStringList { "Demande : la valeur lue (des octets) ne sera pas gardée."_t };
        QTest::newRow("fins de ligne d'un autre système")
            << avec({ { observations, "a\r\nb\rc"_t } }) << QStringList();
        QTest::newRow("entrée de question d'enseignement en nombre")
            << avec({ { liste_questions_enseignement, ligne({ qint64(5), "[QS-1-1] x"_t }) } })
            << QStringList {
                   "Questions d'enseignement, ligne 1 (entrée principale) : la valeur lue (le nombre 5) "
                   "ne sera pas gardée."_t
               };
        QTest::newRow("entrée de question d'enseignement sur deux lignes")
            << avec({ { liste_questions_enseignement,
                   ligne({ "[QS-1] La\nreprésentation"_t, "[QS-1-1] x"_t }) } })
            << QStringList { "Questions d'enseignement, ligne 1 (entrée principale) : ses retours à la ligne "
                             "deviendront des espaces."_t };
        QTest::newRow("mot sans définition")
            << avec({ { liste_mots_vocabulaire, ligne({ "1) Cadre"_t }) } }) << QStringList();
        QTest::newRow("mot de trois éléments")
            << avec({ { liste_mots_vocabulaire, ligne({ "1) Cadre"_t, "Le bord."_t, "x"_t }) } })
            << QStringList {
                   "Mots de vocabulaire, ligne 1 (élément 3) : la valeur «\u00a0x\u00a0» ne sera pas gardée."_t
               };
        QTest::newRow("vocabulaire en texte")
            << avec({ { liste_mots_vocabulaire, "abc"_t } })
            << QStringList { "Mots de vocabulaire : la valeur «\u00a0abc\u00a0» ne sera pas gardée."_t };
        QTest::newRow("mot en texte seul")
            << avec({ { liste_mots_vocabulaire, QVariantList { "1) Cadre"_t } } })
            << QStringList {
                   "Mots de vocabulaire, ligne 1 : la valeur «\u00a01) Cadre\u00a0» ne sera pas gardée."_t
               };
        QTest::newRow("ancienne forme des questions")
            << avec({ { liste_questions_pos_elev, QVariantList { "1) Qui ?\nEt où ?"_t } } })
            << QStringList();
        QTest::newRow("question en nombre")
            << avec({ { liste_questions_pos_elev, QVariantList { qint64(3) } } })
            << QStringList {
                   "Questions posées aux élèves, ligne 1 : la valeur lue (le nombre 3) ne sera pas gardée."_t
               };
        QTest::newRow("lieu inconnu")
            << avec({ { liste_questions_pos_elev, ligne({ "1) Qui ?"_t, "Ailleurs"_t, "0"_t }) } })
            << QStringList { "Questions posées aux élèves, ligne 1 (lieu de la réponse) : la valeur "
                             "«\u00a0Ailleurs\u00a0» ne "
                             "sera pas gardée."_t };
        QTest::newRow("30 lignes") << avec({ { liste_questions_pos_elev,
            ligne({ "1) Qui ?"_t, "Réponse directement en dessous de la question"_t, "30"_t }) } })
                                   << QStringList { "Questions posées aux élèves, ligne 1 (nombre de lignes) "
                                                    ": la valeur «\u00a030\u00a0» deviendra "
                                                    "«\u00a024\u00a0»."_t };
        QTest::newRow("lignes en nombre") << avec({ { liste_questions_pos_elev,
            ligne({ "1) Qui ?"_t, "Réponse directement en dessous de la question"_t, qint64(3) }) } })
                                          << QStringList();
        // Each evaluation row keeps the fields it was saved with, whatever the first row has.
        QTest::newRow("points sur la deuxième ligne seulement") << avec({ { liste_evaluation,
            QVariantList { QVariant(QVariantList { "[E1] C."_t, "[E1] Je."_t, zero, zero }),
                QVariant(QVariantList { "[E2] R."_t, "[E2] Je."_t, "[D1] Item"_t, "12"_t }) } } })
                                                                << QStringList();
        // A translation keeps every character (no blank put after its marker).
        QTest::newRow("traduction collée à son repère")
            << avec({ { liste_evaluation, ligne({ "[E1] C."_t, "[E1]Je choisis."_t, zero, "4"_t }) } })
            << QStringList();
        QTest::newRow("traduction vide")
            << avec({ { liste_evaluation, ligne({ "[E1] C."_t, ""_t, zero, "4"_t }) } }) << QStringList();
        QTest::newRow("commentaire en nombre")
            << avec({ { liste_ref_artistiques,
                   ligne({ jpeg_de_test(40, 30, 1).toBase64(), qint64(7), zero,
                       "/x/image_tempo_0000001.jpg"_t }) } })
            << QStringList {
                   "Références artistiques, ligne 1 (commentaire) : la valeur lue (le nombre 7) ne sera pas gardée."_t
               };
        QTest::newRow("plusieurs écarts, dans l'ordre des pages")
            << avec({ { classe, "7"_t }, { progression, "a\nb"_t }, { observations, qint64(1) } })
            << QStringList { "Niveau de classe : la valeur «\u00a07\u00a0» ne sera pas gardée."_t,
                   "Titre progression : ses retours à la ligne deviendront des espaces."_t,
                   "Observations : la valeur lue (le nombre 1) ne sera pas gardée."_t };
    }
    // Each value the save would not keep is named, with its value when short, once, in one
    // warning and in the log; the rest raise nothing. The saved record is looked at too: every
    // slot it holds otherwise than the file (other than the older shapes and equal numbers
    // above) is named.
    void ecarts_nommes()
    {
        QFETCH(QVariantList, enregistrement);
        QFETCH(QStringList, lignes);
        ouvrir(10);
        QFile::remove(journal());
        const Chargement c = charger(enregistrement);
        if (lignes.isEmpty()) {
            QVERIFY2(c.message.isEmpty(), qPrintable(c.message));
        } else {
            QStringList attendues;
            for (const QString &l : lignes)
                attendues << QStringLiteral("- ") + l;
            QVERIFY2(c.message.contains(attendues.join(QLatin1Char('\n'))), qPrintable(c.message));
            QVERIFY(c.message.contains(QDir::toNativeSeparators(dans_maison(QStringLiteral("charge.tvsq")))));
            const QString journal_texte = contenu_texte(journal());
            for (const QString &l : attendues)
                QVERIFY2(journal_texte.contains(l + QLatin1Char('\n')), qPrintable(l));
        }
        for (int rang = 0; rang < nombre_de_cases; ++rang) {
            if (rang == liste_ref_artistiques)
                continue;
            const QVariant lu = enregistrement.at(rang);
            const QVariant garde = c.garde.at(rang);
            const bool rien = est_zero(lu) || (est_texte(lu) && lu.toString().isEmpty());
            if (!rien && !identiques(lu, garde) && !lignes.isEmpty())
                QVERIFY2(c.message.contains(Champs_Sequence::nom_case(rang)),
                    qPrintable(Champs_Sequence::nom_case(rang) + QStringLiteral(" : ") + en_texte(lu)));
        }
    }

    // A choice the file does not make stays as the sequence opened before left it (the radio
    // buttons of the level cannot be unchecked): what the save will then write is said.
    void choix_d_une_sequence_precedente()
    {
        ouvrir(10);
        QVariantList e = enregistrement_de_base();
        e[classe] = qint64(0);
        e[liste_champ_prat_plast]
            = QVariantList { ""_t, qint64(0), qint64(0), qint64(0), qint64(0), qint64(0) };
        // Opened first, nothing was chosen before it.
        QVERIFY(charger(e).message.isEmpty());
        QVariantList avec_champ = enregistrement_de_base();
        avec_champ[liste_champ_prat_plast] = QVariantList { Page_Programme::valeur_champ_pratique(1),
            qint64(0), qint64(0), qint64(0), qint64(0), qint64(0) };
        QVERIFY(charger(avec_champ).message.isEmpty());
        const QString message = charger(e).message;
        QVERIFY2(message.contains(
                     "- Niveau de classe : le fichier n'en donne pas, la valeur «\u00a05\u00a0» sera "
                     "enregistrée.\n"
                     "- Champ des pratiques plastiques, case 1 : le fichier n'en donne pas, la valeur "
                     "«\u00a0[x] Pratiques bidimensionnelles\u00a0» sera enregistrée."_t),
            qPrintable(message));
    }

    // The files earlier versions and the editor wrote load without a word about their older
    // shapes, line ends or pictures, and their evaluation rows come back as they were saved
    // (translations without a marker included: "Je choisis" stays "Je choisis").
    void fichiers_d_avant_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("complete.tvsq") << "complete.tvsq"_t;
        QTest::newRow("anciennes_formes.tvsq") << "anciennes_formes.tvsq"_t;
        QTest::newRow("editeur.tvsq") << "editeur.tvsq"_t;
        QTest::newRow("vide.tvsq") << "vide.tvsq"_t;
    }
    void fichiers_d_avant()
    {
        QFETCH(QString, nom);
        ouvrir(10);
        const QVariantList e = Config_Seq_Prof().lectureConfig(doree(nom)).toList();
        QVERIFY(est_enregistrement(e));
        const Chargement c = charger(e);
        QVERIFY2(c.message.isEmpty(), qPrintable(c.message));
        QVERIFY(identiques(c.garde.at(liste_evaluation), e.at(liste_evaluation)));
    }

    // Many malformed records: each value of a file of every slot filled (its pictures aside)
    // replaced in turn by a value of another kind, a text of two lines or a long one. Whenever the saved
    // record does not hold the new value as it is, the warning names its place; when it does,
    // it does not.
    void valeurs_alterees()
    {
        const QVariantList complet
            = Config_Seq_Prof().lectureConfig(doree(QStringLiteral("complete.tvsq"))).toList();
        QVERIFY(est_enregistrement(complet));
        struct Place
        {
            int rang, ligne, element;
        };
        QList<Place> places;
        for (int rang = 0; rang < nombre_de_cases; ++rang) {
            const QVariant v = complet.at(rang);
            if (rang != liste_ref_artistiques)
                places << Place { rang, -1, -1 };
            if (!est_liste(v))
                continue;
            const QVariantList lignes = v.toList();
            for (int i = 0; i < lignes.size(); ++i) {
                if (!est_liste(lignes.at(i))) {
                    places << Place { rang, i, -1 };
                    continue;
                }
                for (int j = 0; j < lignes.at(i).toList().size(); ++j) {
                    if (rang != liste_ref_artistiques || j == 1)
                        places << Place { rang, i, j };
                }
            }
        }
        const QList<QVariant> alterations = { QVariant(qint64(7)), QVariant(QByteArray("x")),
            QVariant(QVariantList { "x"_t }), "ligne 1\nligne 2"_t, QString(100, QLatin1Char('y')) };
        ouvrir(10);
        int chargements = 0;
        int nommees = 0;
        for (const Place &p : places) {
            for (const QVariant &alteration : alterations) {
                // No file nests lists deeper than a row.
                if (p.element >= 0 && est_liste(alteration))
                    continue;
                QVariantList e = complet;
                if (p.ligne < 0) {
                    e[p.rang] = alteration;
                } else {
                    QVariantList lignes = e[p.rang].toList();
                    if (p.element < 0) {
                        lignes[p.ligne] = alteration;
                    } else {
                        QVariantList l = lignes.at(p.ligne).toList();
                        l[p.element] = alteration;
                        lignes[p.ligne] = l;
                    }
                    e[p.rang] = lignes;
                }
                const Chargement c = charger(e);
                ++chargements;
                const QString nom = Champs_Sequence::nom_valeur(p.rang, p.ligne, p.element);
                const QVariant garde = p.rang == liste_ref_artistiques
                    ? valeur_a(c.garde, p.rang, p.ligne, -1).toList().value(1)
                    : valeur_a(c.garde, p.rang, p.ligne, p.element);
                const bool garde_ainsi = garde_tel_quel(alteration, garde, p.rang, p.element);
                // A line about the place itself, or about a part of it ("…, case 1", "… (mot)").
                bool nommee = false;
                for (const QString &suite : { " :"_t, ","_t, " ("_t })
                    nommee = nommee || c.message.contains(QStringLiteral("- ") + nom + suite);
                const QString contexte = nom + QStringLiteral(" ← ") + en_texte(alteration)
                    + QStringLiteral(", gardé : ") + en_texte(garde) + QStringLiteral("\n") + c.message;
                QVERIFY2(nommee != garde_ainsi, qPrintable(contexte));
                nommees += garde_ainsi ? 0 : 1;
            }
        }
        qInfo("%d enregistrements altérés chargés, %d valeurs non gardées nommées", chargements, nommees);
        QVERIFY(chargements >= 200);
    }
};

QTEST_MAIN(Tst_Editeur_Chargement)
#include "tst_editeur_chargement.moc"
