// SPDX-License-Identifier: GPL-3.0-or-later
// Texts the program takes: lengths every reader of sequence files holds to (naming the field it
// refuses), fields that take no more while typing or pasting, one-line fields that stay on one
// line wherever their text comes from, sheet options no text can move, and messages that say in
// French why a file cannot be opened.

#include "aide_editeur.h"
#include "aide_fiche_eleve.h"

#include "affichage_tavo/champ_ligne.h"
#include "affichage_tavo/champ_texte.h"
#include "config_tavo/champs_sequence.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"
#include "moteur_tavo/html/html_outils.h"
#include "moteur_tavo/html/typographie.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"
#include "moteur_tavo/rendu/rendu_pdf_webengine.h"
#include "pdf_tavo/demande_pdf.h"

#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

Q_DECLARE_METATYPE(Genre_Fiche)

using namespace Enregistrement;

namespace {

const int ligne_max = Champs_Sequence::longueur_ligne_maximum;
const int texte_max = Champs_Sequence::longueur_texte_maximum;

// The warnings among the dialogs asked.
QStringList avertissements(const Dialogues::Scenario &scenario)
{
    QStringList textes;
    for (const Dialogues::Scenario::Appel &appel : scenario.appels) {
        if (appel.genre == Dialogues::Scenario::Genre::Avertissement)
            textes << appel.texte;
    }
    return textes;
}

// The argument following `option` in a command line.
QString suivi_de(const QStringList &arguments, const QString &option)
{
    const int i = arguments.indexOf(option);
    return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QStringLiteral("<absent>");
}

} // namespace

class Tst_Textes : public Test_Environnement
{
    Q_OBJECT

public:
    Tst_Textes()
        : Test_Environnement(true)
    { }

private:
    QString dans_maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

    // Opens `chemin` with the reader named `lecteur`, every dialog answered by `scenario` (the
    // recovery copy's question with Yes). True when the reader took the file.
    bool ouvrir_avec(const QString &lecteur, const QString &chemin, Dialogues::Scenario &scenario)
    {
        if (lecteur == QLatin1String("éditeur")) {
            TAVO_Sequence_Prof editeur;
            return editeur.ouvrir_en_mode_edition(chemin) && sequence_chargee(editeur);
        }
        if (lecteur == QLatin1String("copie de secours")) {
            if (chemin != Copie_De_Secours::chemin() && !QFile::copy(chemin, Copie_De_Secours::chemin()))
                return false;
            TAVO_Sequence_Prof editeur;
            scenario.repondre(QMessageBox::Yes);
            const bool rouverte = editeur.proposer_recuperation();
            // A copy refused is not offered again at the next start.
            if (!rouverte && QFileInfo::exists(Copie_De_Secours::chemin()))
                qFatal("copie de secours refusée mais gardée");
            return rouverte;
        }
        if (lecteur == QLatin1String("fiche élève")) {
            MiseEnPageSequenceEleve onglet;
            charger(onglet, chemin, scenario);
            return enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled();
        }
        FeuilleEvaluation onglet;
        scenario.repondre(chemin);
        onglet.ouv_seq_prof();
        return avertissements(scenario).isEmpty();
    }

    static QStringList lecteurs()
    {
        return { "éditeur"_t, "copie de secours"_t, "fiche élève"_t, "feuille d'évaluation"_t };
    }

private slots:
    // ---- Lengths ----

    void lecteurs_et_longueurs_data()
    {
        QTest::addColumn<QString>("lecteur");
        QTest::addColumn<QVariantList>("enregistrement");
        QTest::addColumn<QString>("champ"); // empty: the file is taken
        QTest::addColumn<int>("longueur");
        struct Cas
        {
            const char *nom;
            QVariantList e;
            QString champ;
            int longueur;
        };
        QList<Cas> cas;
        QVariantList e = vide();
        e[progression] = QString(ligne_max, QLatin1Char('x'));
        cas << Cas { "titre au plus long", e, QString(), 0 };
        e[progression] = QString(ligne_max + 1, QLatin1Char('x'));
        cas << Cas { "titre d'un caractère de trop", e, "Titre progression"_t, ligne_max + 1 };
        e = vide();
        e[demande] = QString(texte_max + 1, QLatin1Char('m'));
        cas << Cas { "demande d'un caractère de trop", e, "Demande"_t, texte_max + 1 };
        e = vide();
        e[liste_mots_vocabulaire] = QVariantList { QVariant(
            QVariantList { "1) Mot"_t, QString(texte_max + 1, QLatin1Char('d')) }) };
        cas << Cas { "définition trop longue", e, "Mots de vocabulaire, ligne 1 (définition)"_t,
            texte_max + 1 };
        e = vide();
        e[liste_evaluation] = QVariantList { QVariant(QVariantList {
            "[E1] C."_t, "[E1] Je."_t, qint64(0), QString(ligne_max + 1, QLatin1Char('4')) }) };
        cas << Cas { "points trop longs", e, "Évaluation, ligne 1 (points)"_t, ligne_max + 1 };
        for (const QString &lecteur : lecteurs()) {
            for (const Cas &c : cas)
                QTest::newRow(qPrintable(lecteur + QStringLiteral(" / ") + QString::fromUtf8(c.nom)))
                    << lecteur << c.e << c.champ << c.longueur;
        }
    }
    // Every reader of sequence files takes texts up to their field's length and refuses a file
    // holding a longer one with a warning naming the file and the field, before showing anything.
    void lecteurs_et_longueurs()
    {
        QFETCH(QString, lecteur);
        QFETCH(QVariantList, enregistrement);
        QFETCH(QString, champ);
        QFETCH(int, longueur);
        const QString chemin = dans_maison(QStringLiteral("long.tvsq"));
        QVERIFY(Config_Seq_Prof().ecritureConfig(enregistrement, chemin));
        Dialogues::Scenario scenario;
        const bool pris = ouvrir_avec(lecteur, chemin, scenario);
        const QStringList textes = avertissements(scenario);
        if (champ.isEmpty()) {
            QVERIFY2(pris, qPrintable(textes.join(QLatin1Char('\n'))));
            QVERIFY2(textes.isEmpty(), qPrintable(textes.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY(!pris);
        QCOMPARE(textes.size(), 1);
        const QLocale francais(QLocale::French, QLocale::France);
        const QString attendu = QStringLiteral(" n'est pas ouvert : le champ « %1 » compte %2 caractères.\n"
                                               "Une séquence de Tavorel en compte au plus %3 dans ce champ.")
                                    .arg(champ, francais.toString(longueur),
                                        francais.toString(longueur > ligne_max + 1 ? texte_max : ligne_max));
        QVERIFY2(textes.first().endsWith(attendu), qPrintable(textes.first()));
        QVERIFY(textes.first().contains(lecteur == QLatin1String("copie de secours")
                ? QDir::toNativeSeparators(Copie_De_Secours::chemin())
                : QDir::toNativeSeparators(chemin)));
    }

    // The limits stand on every text of a record, whatever its shape.
    void depassements_data()
    {
        QTest::addColumn<QVariantList>("enregistrement");
        QTest::addColumn<QString>("champ");
        const QString long_ligne(ligne_max + 1, QLatin1Char('a'));
        const QString long_texte(texte_max + 1, QLatin1Char('a'));
        QVariantList e = vide();
        QTest::newRow("vide") << e << QString();
        e[liste_champ_prat_plast] = QVariantList { qint64(0), qint64(0), long_ligne };
        QTest::newRow("champ de pratique") << e << "Champ des pratiques plastiques, case 3"_t;
        e = vide();
        e[liste_questions_pos_elev] = QVariantList { QString(texte_max, QLatin1Char('q')), long_texte };
        QTest::newRow("question seule, forme ancienne")
            << e << "Questions posées aux élèves, ligne 2 (question)"_t;
        e = vide();
        e[liste_ref_artistiques] = QVariantList { QVariant(QVariantList { long_ligne, "c"_t, qint64(0) }) };
        QTest::newRow("chemin d'une référence ancienne") << e << "Références artistiques, ligne 1 (image)"_t;
        e = vide();
        e[observations] = QVariantList { QVariant(QVariantList { long_texte }) };
        QTest::newRow("texte caché dans une liste") << e << "Observations"_t;
        e = vide();
        e[incitation] = QString(ligne_max, QLatin1Char('i'));
        e[contraintes] = QString(texte_max, QLatin1Char('c'));
        e[liste_ref_artistiques] = QVariantList { QVariant(
            QVariantList { QByteArray(texte_max * 2, 'A'), "c"_t, qint64(0), "/x"_t }) };
        QTest::newRow("au plus long, et une image") << e << QString();
    }
    void depassements()
    {
        QFETCH(QVariantList, enregistrement);
        QFETCH(QString, champ);
        const std::optional<Champs_Sequence::Depassement> d
            = Champs_Sequence::premier_depassement(enregistrement);
        QCOMPARE(d ? d->champ : QString(), champ);
    }

    // The fields take no more than their length, typed or pasted; what fits of a paste comes in.
    void saisie_aux_limites()
    {
        Champ_Texte texte;
        QCOMPARE(texte.maximum(), texte_max);
        texte.definir_maximum(10);
        texte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&texte));
        taper(&texte, QStringLiteral("abcdefghijkl"));
        QCOMPARE(texte.texte(), QStringLiteral("abcdefghij"));
        QTest::keyClick(&texte, Qt::Key_Return);
        QTest::keyClick(&texte, Qt::Key_Tab);
        QCOMPARE(texte.texte(), QStringLiteral("abcdefghij"));
        QTest::keyClick(&texte, Qt::Key_Backspace);
        QTest::keyClick(&texte, Qt::Key_Backspace);
        QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
        texte.paste();
        QCOMPARE(texte.texte(), QStringLiteral("abcdefghXY"));
        // A selection typed over makes room for what replaces it.
        texte.selectAll();
        taper(&texte, QStringLiteral("1"));
        QCOMPARE(texte.texte(), QStringLiteral("1"));
        // A pair of surrogates is never cut in two.
        texte.setPlainText(QStringLiteral("123456789"));
        texte.moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(QStringLiteral("😀"));
        texte.paste();
        QCOMPARE(texte.texte(), QStringLiteral("123456789"));

        Champ_Ligne ligne;
        QCOMPARE(ligne.maxLength(), ligne_max);
        ligne.setText(QString(ligne_max + 5, QLatin1Char('x')));
        QCOMPARE(ligne.text().size(), ligne_max);
        ligne.end(false);
        QTest::keyClick(&ligne, Qt::Key_A);
        QCOMPARE(ligne.text().size(), ligne_max);

        // The editor's fields are of these kinds.
        TAVO_Sequence_Prof editeur;
        QCOMPARE(widget<QLineEdit>(editeur, QStringLiteral("ligne_progression"))->maxLength(), ligne_max);
        QVERIFY(qobject_cast<Champ_Texte *>(widget<QTextEdit>(editeur, QStringLiteral("texte_demande"))));
    }

    // A text without a blank, however long, is broken anywhere; one of words, at its blanks.
    void coupure_des_longs_mots()
    {
        Champ_Texte texte;
        texte.setPlainText(QStringLiteral("un texte de mots"));
        QCOMPARE(texte.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        texte.moveCursor(QTextCursor::End);
        texte.insertPlainText(QString(Champ_Texte::mot_le_plus_long + 1, QLatin1Char('x')));
        QCOMPARE(texte.wordWrapMode(), QTextOption::WrapAnywhere);
        texte.setPlainText(QStringLiteral("de nouveau des mots"));
        QCOMPARE(texte.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // ---- One line ----

    // Line breaks read from a file in a one-line field become blanks in the field and in what is
    // saved; pasted ones too, in page 1's fields and in the names of page 9 (a settings file of
    // one name a line).
    void champs_sur_une_ligne()
    {
        QVariantList e = vide();
        e[duree] = "3\nséances"_t;
        e[sequence] = "4\r\nB"_t;
        e[progression] = "Le\u2028portrait\u2029de face"_t;
        e[incitation] = "Qui\u000bsuis\u000cje\u0085?\r"_t;
        const QString chemin = dans_maison(QStringLiteral("lignes.tvsq"));
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, chemin));
        TAVO_Sequence_Prof editeur;
        {
            Dialogues::Scenario scenario;
            QVERIFY(editeur.ouvrir_en_mode_edition(chemin));
        }
        const QStringList attendus { "3 séances"_t, "4 B"_t, "Le portrait de face"_t, "Qui suis je ? "_t };
        const QStringList noms { "ligne_duree"_t, "ligne_sequence"_t, "ligne_progression"_t,
            "ligne_incitation"_t };
        const QVariantList garde = editeur.enregistrement_pour_fiche();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(widget<QLineEdit>(editeur, noms.at(i))->text(), attendus.at(i));
            QCOMPARE(texte(garde.at(duree + i)), attendus.at(i));
        }

        QLineEdit *titre = widget<QLineEdit>(editeur, QStringLiteral("ligne_progression"));
        titre->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("Collé\nsur\r\ndeux lignes"));
        titre->paste();
        QCOMPARE(titre->text(), QStringLiteral("Collé sur deux lignes"));
        QCOMPARE(texte(editeur.enregistrement_pour_fiche().at(progression)), titre->text());

        QLineEdit *nom = widget<QLineEdit>(editeur, QStringLiteral("ligne_nom_prof"));
        nom->clear();
        nom->paste();
        QCOMPARE(Reglages::lire(Reglages::nom_ens_et_college).value_or(QStringList()).size(), 2);
        QCOMPARE(Reglages::valeur(Reglages::nom_ens_et_college, 1), std::optional<QString>(titre->text()));
    }

    // ---- The sheets' options ----

    void options_et_titres_hostiles_data()
    {
        QTest::addColumn<Genre_Fiche>("genre");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QStringList>("marges"); // top, left, right, bottom
        const QStringList titres { "Le portrait"_t, "a\nb\n120\n120\n120\n120"_t, "a\r\n120\r\n120"_t,
            "a\r120\r120"_t, "a\u2028120\u2029120"_t, QString(ligne_max, QLatin1Char('t')),
            "--margin-top 120"_t, "\n--margin-top\n120\n--orientation\nLandscape"_t };
        const QStringList noms { "ordinaire"_t, "sauts de ligne"_t, "CR LF"_t, "CR"_t,
            "séparateurs Unicode"_t, "10 000 caractères"_t, "option"_t, "options sur des lignes"_t };
        for (int i = 0; i < titres.size(); ++i) {
            QTest::newRow(qPrintable("professeur / "_t + noms.at(i)))
                << Genre_Fiche::Prof << titres.at(i) << "Portrait"_t
                << QStringList { "10"_t, "10"_t, "10"_t, "10"_t };
            QTest::newRow(qPrintable("élève / "_t + noms.at(i)))
                << Genre_Fiche::Eleve << titres.at(i) << "Portrait"_t
                << QStringList { "15"_t, "12"_t, "8"_t, "20"_t };
            QTest::newRow(qPrintable("évaluation / "_t + noms.at(i)))
                << Genre_Fiche::Evaluation << titres.at(i) << "Landscape"_t
                << QStringList { "10"_t, "10"_t, "10"_t, "10"_t };
        }
    }
    // Whatever the title, the sheet gets its own margins and orientation, on wkhtmltopdf's
    // command line and in the helper's request, and the title stays in the footer, on one line:
    // the tab's values, the options file written then read back, the arguments.
    void options_et_titres_hostiles()
    {
        QFETCH(Genre_Fiche, genre);
        QFETCH(QString, titre);
        QFETCH(QString, orientation);
        QFETCH(QStringList, marges);
        const QString pdf = env->base() + QStringLiteral("/fiche.pdf");
        Document_A_Rendre document;
        Rendu_Pdf::Options_Fiche &valeurs = document.options;
        if (genre == Genre_Fiche::Prof) {
            Html_fiche_prof::Parametres p;
            p.chemin_nom_pdf_final = pdf;
            p.niv_de_classe = QStringLiteral("5");
            p.titre_prog = Html_outils::quote_specifique(titre, Html_outils::Guillemets::Colles);
            p.num_seq = QStringLiteral("3");
            p.marge_haute = p.marge_gauche = p.marge_droite = p.marge_basse = 10;
            valeurs = TAVO_Sequence_Prof::options_fiche_prof(p);
        } else if (genre == Genre_Fiche::Eleve) {
            Html_fiche_eleve::Parametres p;
            p.chemin_nom_pdf_final = pdf;
            p.niv_de_classe = QStringLiteral("5");
            p.titre_prog = MiseEnPageSequenceEleve::quote_specifique(titre);
            p.num_seq = QStringLiteral("3");
            p.marge_haute = 15;
            p.marge_gauche = 12;
            p.marge_droite = 8;
            p.marge_basse = 20;
            valeurs = MiseEnPageSequenceEleve::options_fiche(p);
        } else {
            valeurs = { pdf, QStringLiteral("4e B"), FeuilleEvaluation::quote_specifique(titre), "3"_t };
        }
        {
            Dialogues::Scenario scenario;
            QVERIFY(Fenetre_barre_Seq_Prof::preparer(
                nullptr, genre, QStringLiteral("La fiche"), std::nullopt, document));
            QCOMPARE(scenario.appels.size(), 0);
        }
        // The options file the preview tab reads keeps one value a line: the PDF on the first.
        const QStringList lignes
            = contenu_texte(env->rep_tavo() + QLatin1Char('/') + Rendu_Pdf::nom_options(genre) + ".txt"_t)
                  .split(QLatin1Char('\n'));
        QCOMPARE(lignes.size(), genre == Genre_Fiche::Evaluation ? 4 : 8);
        QCOMPARE(lignes.first(), pdf);
        QString erreur;
        const std::optional<Rendu_Pdf::Options_Rendu> o
            = Rendu_Pdf::options_du_document(genre, valeurs, &erreur);
        QVERIFY2(o, qPrintable(erreur));
        QCOMPARE(o->chemin_pdf, pdf);

        const QStringList autorises { env->rep_tavo() };
        const QStringList arguments = Rendu_Pdf::arguments_wkhtmltopdf(*o, true, autorises);
        QCOMPARE(suivi_de(arguments, "--orientation"_t), orientation);
        const QStringList options_marges { "--margin-top"_t, "--margin-left"_t, "--margin-right"_t,
            "--margin-bottom"_t };
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(arguments.count(options_marges.at(i)), 1);
            QCOMPARE(suivi_de(arguments, options_marges.at(i)), marges.at(i) + "mm"_t);
        }
        QCOMPARE(arguments.count("--orientation"_t), 1);
        // The title on one line, spaced as the sheets print French text.
        const auto sans_blancs
            = [](QString texte) { return texte.remove(QLatin1Char(' ')).remove(Typographie::espace_fine); };
        QVERIFY(sans_blancs(suivi_de(arguments, "--footer-left"_t))
                    .contains(sans_blancs(Champs_Sequence::sur_une_ligne(titre))));
        QCOMPARE(arguments.mid(arguments.size() - 2), (QStringList { "-"_t, pdf }));
        // As many arguments as with a plain title: none came from the title.
        Rendu_Pdf::Options_Rendu simple = *o;
        simple.pied_gauche = QStringLiteral("titre");
        QCOMPARE(arguments.size(), Rendu_Pdf::arguments_wkhtmltopdf(simple, true, autorises).size());

        const std::optional<Demande_Pdf> demande = Rendu_Pdf::demande_webengine(*o, autorises, &erreur);
        QVERIFY2(demande, qPrintable(erreur));
        const std::optional<Demande_Pdf> lue = Demande_Pdf::analyser(demande->arguments(), &erreur);
        QVERIFY2(lue, qPrintable(erreur));
        const QMarginsF attendues(marges.at(1).toDouble(), marges.at(0).toDouble(), marges.at(2).toDouble(),
            marges.at(3).toDouble());
        for (const Demande_Pdf &d : { *demande, *lue }) {
            QCOMPARE(d.marges_mm, attendues);
            QCOMPARE(d.orientation,
                orientation == QLatin1String("Landscape") ? QPageLayout::Landscape : QPageLayout::Portrait);
        }
    }

    // Margins out of reason are refused with the reason, before any renderer runs.
    void options_mal_formees_data()
    {
        QTest::addColumn<double>("haut");
        QTest::addColumn<double>("gauche");
        QTest::addColumn<QString>("raison");
        QTest::newRow("marge de 120 mm") << 120.0 << 10.0 << "la marge du haut dépasse 50 mm : « 120 »"_t;
        QTest::newRow("marge négative")
            << 10.0 << -5.0 << "la marge de gauche n'est pas un nombre de millimètres : « -5 »"_t;
    }
    void options_mal_formees()
    {
        QFETCH(double, haut);
        QFETCH(double, gauche);
        QFETCH(QString, raison);
        Rendu_Pdf::Options_Fiche fiche { "/d/f.pdf"_t };
        fiche.marge_haut = haut;
        fiche.marge_gauche = gauche;
        QString erreur;
        QVERIFY(!Rendu_Pdf::options_du_document(Genre_Fiche::Eleve, fiche, &erreur));
        QCOMPARE(erreur, raison);
    }

    // A PDF whose chosen name holds a line break is not prepared: its path could not go on its
    // line unchanged.
    void pdf_au_nom_sur_deux_lignes()
    {
        Dialogues::Scenario scenario;
        QVERIFY(!Fenetre_barre_Seq_Prof::preparer(nullptr, Genre_Fiche::Evaluation,
            QStringLiteral("La feuille"), std::nullopt,
            Document_A_Rendre { QString(), QString(),
                { env->base() + QStringLiteral("/a\nb.pdf"), "4e B"_t, "T"_t, "3"_t } }));
        QCOMPARE(avertissements(scenario).size(), 1);
        QVERIFY(avertissements(scenario).first().contains(QStringLiteral("retour à la ligne")));
        QVERIFY(!Reglages::present(Rendu_Pdf::nom_options(Genre_Fiche::Evaluation)));
    }

    // ---- Messages ----

    void fichiers_non_ouverts_data()
    {
        QTest::addColumn<QString>("lecteur");
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("message"); // %1: the path
        const QList<QPair<QString, QString>> cas
        {
            { "absent"_t,
                "Le fichier %1 n'existe pas (ou plus) : il a peut-être été déplacé, renommé ou supprimé."_t },
                { "dossier"_t,
                    "%1 est un dossier, pas une séquence : choisissez un fichier de séquence (.tvsq)."_t },
#if defined(Q_OS_UNIX)
                { "tube"_t,
                    "%1 n'est pas un fichier ordinaire (c'est un tube, un périphérique ou une prise) : une "
                    "séquence ne peut pas y être lue."_t },
#endif
                { "vide"_t, "Le fichier %1 est vide : ce n'est pas une séquence du professeur."_t },
                { "texte"_t, "Le fichier %1 ne peut pas être lu comme une séquence du professeur !"_t },
        };
        for (const QString &lecteur : { "éditeur"_t, "fiche élève"_t, "feuille d'évaluation"_t }) {
            for (const auto &[nom, message] : cas)
                QTest::newRow(qPrintable(lecteur + " / "_t + nom)) << lecteur << nom << message;
        }
    }
    // A missing file, a folder, a pipe, an empty file and one that is no sequence each get their
    // own French message naming the file, from every reader; a pipe is never waited on.
    void fichiers_non_ouverts()
    {
        QFETCH(QString, lecteur);
        QFETCH(QString, cas);
        QFETCH(QString, message);
        const QString chemin = dans_maison(cas + QStringLiteral(".tvsq"));
        if (cas == QLatin1String("dossier"))
            QVERIFY(QDir().mkpath(chemin));
        else if (cas == QLatin1String("vide"))
            QVERIFY(ecrire_fichier(chemin, QByteArray()));
        else if (cas == QLatin1String("texte"))
            QVERIFY(ecrire_fichier(chemin, "Séquence 3 : le portrait\n"));
#if defined(Q_OS_UNIX)
        else if (cas == QLatin1String("tube"))
            QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
#endif
        Dialogues::Scenario scenario;
        QVERIFY(!ouvrir_avec(lecteur, chemin, scenario));
        QCOMPARE(avertissements(scenario), QStringList { message.arg(QDir::toNativeSeparators(chemin)) });
    }

    // Outside programs that cannot run, and a helper given arguments it does not know, are told
    // in French, never in Qt's English.
    void raisons_en_francais()
    {
        const Rendu_Pdf::Resultat_Processus r
            = Rendu_Pdf::executer(env->base() + QStringLiteral("/absent"), {}, QByteArray(), 10000, nullptr);
        QCOMPARE(Rendu_Pdf::conversion_inachevee(QStringLiteral("wkhtmltopdf"), r),
            QStringLiteral("wkhtmltopdf n'a pas pu être lancé (programme introuvable ou non exécutable)"));
        QString erreur;
        QVERIFY(!Demande_Pdf::analyser({ "--inconnue"_t, "x"_t, "-"_t, "/d/f.pdf"_t }, &erreur));
        QCOMPARE(erreur, QStringLiteral("arguments incompris (option inconnue : inconnue)"));
        QVERIFY(!Demande_Pdf::analyser({ "--marge-haut"_t }, &erreur));
        QCOMPARE(
            erreur, QStringLiteral("arguments incompris (une option sans sa valeur, ou une valeur de trop)"));
    }
};

QTEST_MAIN(Tst_Textes)
#include "tst_textes.moc"
