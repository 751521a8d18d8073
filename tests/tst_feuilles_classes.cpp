// The evaluation sheets of every class at once: the folder asked once, the file names, the one
// question before replacing files, then the real PDFs of a real-shaped list read back as text.

#include "aide_cas.h"
#include "aide_feuille_evaluation.h"
#include "aide_pdf.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/ouverture_bureau.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using Genre = Dialogues::Scenario::Genre;

namespace {

const QString titre_dossier = "Choisir le dossier des feuilles d'évaluation de toutes les classes"_t;

// The text of a PDF as pdftotext gives it, in its layout (a pupil's row on one line), blanks
// simplified.
QString texte_pdftotext(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
        { QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
            QStringLiteral("-") });
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QStringLiteral("<pdftotext a échoué>");
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

} // namespace

class TestFeuillesClasses : public Test_Environnement
{
    Q_OBJECT

public:
    TestFeuillesClasses()
        : Test_Environnement(true)
    { }

private:
    QString chemin(const QString &nom) const { return env->base() + QLatin1Char('/') + nom; }

    // The folder the sheets go to, made.
    QString dossier() const
    {
        const QString d = chemin(QStringLiteral("feuilles"));
        QDir().mkpath(d);
        return d;
    }

    // A class list of three classes, one pupil each.
    QString petite_liste() const
    {
        const QString fichier = chemin(QStringLiteral("classes.csv"));
        return ecrire_fichier(fichier, "Nom;Prénom;Classe\nALPHA;Une;6A\nBRAVO;Deux;5B\nCHARLIE;Trois;10\n")
            ? fichier
            : QString();
    }

    // Presses "Créer les feuilles de toutes les classes" with these answers.
    static QList<Dialogues::Scenario::Appel> creer_toutes(
        FeuilleEvaluation &onglet, const QVariantList &reponses)
    {
        Dialogues::Scenario scenario;
        for (const QVariant &r : reponses) {
            if (r.type() == QVariant::String)
                scenario.repondre(r.toString());
            else
                scenario.repondre(static_cast<QMessageBox::StandardButton>(r.toInt()));
        }
        onglet.findChild<QPushButton *>(QStringLiteral("bout_creer_feuilles_toutes_classes"))->click();
        return scenario.appels;
    }

    QStringList pdf_du_dossier() const
    {
        return QDir(dossier()).entryList(
            { QStringLiteral("*.pdf") }, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void nom_de_fichier_sur_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("ordinaire") << "5A - Le portrait"_t
                                   << "5A - Le portrait.pdf"_t;
        QTest::newRow("caractères refusés") << "5/A - Qui ? Moi : « oui » <*> | \"Le\" \\"_t
                                            << "5-A - Qui - Moi - « oui » --- - 'Le' -.pdf"_t;
        QTest::newRow("saut de ligne et tabulation") << "5A -\nLe\tportrait"_t
                                                     << "5A - Le portrait.pdf"_t;
        QTest::newRow("points et blancs à la fin") << "5A - Le portrait... "_t
                                                   << "5A - Le portrait.pdf"_t;
        QTest::newRow("point au début") << ".5A"_t
                                        << "_.5A.pdf"_t;
        QTest::newRow("nom de périphérique") << "CON"_t
                                             << "_CON.pdf"_t;
        QTest::newRow("nom de périphérique et point") << "lpt1.x"_t
                                                      << "_lpt1.x.pdf"_t;
        QTest::newRow("pas un nom de périphérique") << "CON - Le portrait"_t
                                                    << "CON - Le portrait.pdf"_t;
        QTest::newRow("vide") << " . "_t
                              << "_.pdf"_t;
        QTest::newRow("long") << QString(300, QLatin1Char('a')) << QString(251, QLatin1Char('a')) + ".pdf"_t;
        // 2 bytes each in UTF-8: 125 fit before the suffix.
        QTest::newRow("long accentué") << QString(200, QChar(0xE9)) << QString(125, QChar(0xE9)) + ".pdf"_t;
        // Never half of a character outside the basic plane (4 bytes, two UTF-16 units).
        QTest::newRow("long hors du plan de base")
            << QString::fromUcs4(std::u32string(100, U'\U0001F3A8').c_str())
            << QString::fromUcs4(std::u32string(62, U'\U0001F3A8').c_str()) + ".pdf"_t;
    }

    // File names every system accepts, within 255 bytes.
    void nom_de_fichier_sur()
    {
        QFETCH(QString, nom);
        QFETCH(QString, attendu);
        const QString sur = ::nom_de_fichier_sur(nom, QStringLiteral(".pdf"));
        QCOMPARE(sur, attendu);
        QVERIFY(sur.toUtf8().size() <= 255);
        QVERIFY(ecrire_fichier(chemin(sur), "x"));
    }

    // The folder is asked once, in the folder of the settings or the home folder; a cancel
    // ends it with nothing written.
    void dossier_annule()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir_liste_et_sequence(onglet, petite_liste(),
            ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), lignes_evaluation_de_test()));
        const auto appels = creer_toutes(onglet, { QString() });
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().genre, Genre::Repertoire);
        QCOMPARE(appels.first().titre, titre_dossier);
        QCOMPARE(appels.first().depart, QDir::homePath());
        QVERIFY(!onglet.fenetre_rendu());
        QVERIFY(!Reglages::present(Reglages::options_pdf_feuille_eval));
        QVERIFY(!Reglages::present(Reglages::html));
    }

    void plus_de_40_classes_data()
    {
        QTest::addColumn<int>("classes");
        QTest::addColumn<int>("reponse"); // to the question, when it is asked
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("dossier"); // the folder is asked
        QTest::newRow("40 classes : pas de question") << 40 << int(QMessageBox::No) << false << true;
        QTest::newRow("41 classes, oui") << 41 << int(QMessageBox::Yes) << true << true;
        QTest::newRow("41 classes, non") << 41 << int(QMessageBox::No) << true << false;
        QTest::newRow("5 000 classes, non") << 5000 << int(QMessageBox::No) << true << false;
    }

    // More sheets than 40 in one series are made only when the teacher says so, before anything
    // else is asked; a "No" leaves everything as it was.
    void plus_de_40_classes()
    {
        QFETCH(int, classes);
        QFETCH(int, reponse);
        QFETCH(bool, question);
        QFETCH(bool, dossier);
        QByteArray csv("Nom;Prénom;Classe\n");
        for (int i = 0; i < classes; ++i)
            csv += "NOM" + QByteArray::number(i) + ";P;C" + QByteArray::number(i) + '\n';
        const QString liste = chemin(QStringLiteral("ecole.csv"));
        QVERIFY(ecrire_fichier(liste, csv));
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir_liste_et_sequence(onglet, liste,
            ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), lignes_evaluation_de_test()));
        QCOMPARE(classes_de(onglet).size(), classes);
        // The folder dialog, when it comes, is cancelled.
        const auto appels = creer_toutes(
            onglet, question ? QVariantList { reponse, QString() } : QVariantList { QString() });
        QCOMPARE(appels.size(), int(question) + int(dossier));
        if (question) {
            QCOMPARE(appels.first().genre, Genre::Question);
            QVERIFY2(appels.first().texte.startsWith(QStringLiteral(
                         "La liste compte %1 classes : Tavorel va faire %1 feuilles d'évaluation")
                                                         .arg(classes)),
                qPrintable(appels.first().texte));
        }
        if (dossier)
            QCOMPARE(appels.last().genre, Genre::Repertoire);
        QVERIFY(!onglet.fenetre_rendu());
        QVERIFY(!Reglages::present(Reglages::options_pdf_feuille_eval));
    }

    // Without evaluation rows: the critical box, and no folder is asked.
    void sans_lignes_d_evaluation()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir_liste_et_sequence(
            onglet, petite_liste(), ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), {}));
        const auto appels = creer_toutes(onglet, { dossier() });
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().genre, Genre::Critique);
        QCOMPARE(appels.first().titre, "Message concernant l'évaluation"_t);
        QVERIFY(!onglet.fenetre_rendu());
    }

    void remplacement_data()
    {
        QTest::addColumn<QStringList>("existants");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("fait");
        QTest::newRow("aucun") << QStringList() << int(QMessageBox::No) << true;
        QTest::newRow("un, remplacé")
            << QStringList { "6A - Le portrait - évaluation.pdf"_t } << int(QMessageBox::Yes) << true;
        QTest::newRow("deux, gardés")
            << QStringList { "6A - Le portrait - évaluation.pdf"_t, "10 - Le portrait - évaluation.pdf"_t }
            << int(QMessageBox::No) << false;
    }

    // One question before replacing any file, naming them; "No" leaves everything as it was.
    // The dialog then has one document per class, and the files of the last one are written.
    void remplacement()
    {
        QFETCH(QStringList, existants);
        QFETCH(int, reponse);
        QFETCH(bool, fait);
        QVERIFY(Reglages::ecrire(Reglages::chem_sauv_rep_fiche_eval, dossier()));
        for (const QString &nom : existants)
            QVERIFY(ecrire_fichier(QDir(dossier()).filePath(nom), "ancien"));
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir_liste_et_sequence(onglet, petite_liste(),
            ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), lignes_evaluation_de_test()));
        const auto appels = creer_toutes(onglet, { dossier(), reponse });
        QCOMPARE(appels.first().depart, dossier());
        QCOMPARE(appels.size(), existants.isEmpty() ? 1 : 2);
        if (!existants.isEmpty()) {
            QCOMPARE(appels.at(1).genre, Genre::Question);
            for (const QString &nom : existants)
                QVERIFY2(appels.at(1).texte.contains(nom), qPrintable(appels.at(1).texte));
        }
        for (const QString &nom : existants)
            QCOMPARE(contenu_octets(QDir(dossier()).filePath(nom)), QByteArray("ancien"));
        QCOMPARE(onglet.fenetre_rendu() != nullptr, fait);
        if (!fait) {
            QVERIFY(!Reglages::present(Reglages::options_pdf_feuille_eval));
            return;
        }
        // The classes in natural order; the options file is the last class's.
        QCOMPARE(contenu_texte(env->rep_tavo() + QStringLiteral("/data_options_pdf_feuille_eval_tavo_.txt")),
            QDir(dossier()).filePath(QStringLiteral("10 - Le portrait - évaluation.pdf"))
                + "\n10\n« Le portrait »\n3"_t);
        const auto *avancement = onglet.fenetre_rendu()->findChild<QLabel *>(QStringLiteral("avancement"));
        QVERIFY(avancement);
        QCOMPARE(avancement->text(), QStringLiteral("3 feuilles à faire."));
        onglet.fenetre_rendu()->close();
    }

    // Two classes whose names differ only by case or by a character no file name takes get two
    // files all the same.
    void noms_distincts()
    {
        const QString liste = chemin(QStringLiteral("l.csv"));
        QVERIFY(ecrire_fichier(liste, "Nom;Prénom;Classe\nA;a;5a\nB;b;5A\nC;c;5/B\nD;d;5:B\n"));
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir_liste_et_sequence(onglet, liste,
            ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), lignes_evaluation_de_test()));
        creer_toutes(onglet, { dossier() });
        QVERIFY(onglet.fenetre_rendu());
        const QString journal_texte = contenu_texte(journal());
        // In natural order: 5/B, 5:B, 5A, 5a.
        for (const QString &nom :
            { "5-B - Le portrait - évaluation.pdf"_t, "5-B - Le portrait - évaluation (2).pdf"_t,
                "5A - Le portrait - évaluation.pdf"_t, "5a - Le portrait - évaluation (2).pdf"_t })
            QVERIFY2(journal_texte.contains(QDir(dossier()).filePath(nom)), qPrintable(nom));
        onglet.fenetre_rendu()->close();
    }

    // The whole road for a real-shaped list (a workbook made by LibreOffice, a merged title row,
    // six classes): one progress dialog, one PDF per class named after it, each holding its
    // class's pupils and no other, and the preview of the last one.
    void six_classes_en_pdf()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir_liste_et_sequence(onglet, QStringLiteral(TAVOREL_LISTES_ELEVES "/college_six_classes.xlsx"),
            ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), lignes_evaluation_de_test()));
        const QStringList classes { "3A"_t, "4A"_t, "5A"_t, "5B"_t, "6A"_t, "6B"_t };
        QCOMPARE(classes_de(onglet), classes);
        creer_toutes(onglet, { dossier() });
        Fenetre_barre_Seq_Prof *fenetre = onglet.fenetre_rendu();
        QVERIFY(fenetre);
        QCOMPARE(rendre_jusqu_a_la_fin(*fenetre, 600000), "Traitement terminé. Tout s'est bien passé !"_t);
        QCOMPARE(fenetre->findChild<QLabel *>(QStringLiteral("avancement"))->text(),
            QStringLiteral("Les 6 feuilles ont été faites."));

        QStringList attendus;
        for (const QString &classe : classes)
            attendus << classe + " - Le portrait - évaluation.pdf"_t;
        attendus.sort();
        QCOMPARE(pdf_du_dossier(), attendus);
        for (const QString &classe : classes) {
            const QString pdf = QDir(dossier()).filePath(classe + " - Le portrait - évaluation.pdf"_t);
            garder_document(pdf, "toutes_classes_"_t + classe + ".pdf"_t);
            const QString texte = texte_pdftotext(pdf);
            // The narrow no-break space before ":" reads as a blank, or as nothing.
            QVERIFY2(texte.simplified().contains(QRegularExpression(QStringLiteral("Classe ?: ") + QRegularExpression::escape(classe))),
                qPrintable(texte));
            for (const Texte_Page &page : textes_du_pdf(pdf, 10))
                QVERIFY2(page.bas.startsWith(classe + " « Le portrait » SEQ3"_t), qPrintable(page.bas));
            for (const QStringList &eleve : qAsConst(onglet.eleves())) {
                const QString nom = eleve.at(0) + QLatin1Char(' ') + eleve.at(1);
                QVERIFY2(texte.contains(nom) == (eleve.at(2) == classe),
                    qPrintable(classe + QStringLiteral(" : ") + nom + QStringLiteral(" dans ") + texte));
            }
            // Four pupils, then the five blank rows.
            QVERIFY2(texte.contains(QStringLiteral(" 9. ")) && !texte.contains(QStringLiteral(" 10. ")),
                qPrintable(texte));
        }
        // The preview shows the last sheet, and the options file names it.
        QVERIFY(QFile::exists(env->rep_tavo() + QStringLiteral("/pdf_png_tavo_final.png")));
        QCOMPARE(contenu_texte(env->rep_tavo() + QStringLiteral("/data_options_pdf_feuille_eval_tavo_.txt"))
                     .section(QLatin1Char('\n'), 0, 0),
            QDir(dossier()).filePath("6B - Le portrait - évaluation.pdf"_t));
    }

    void listes_des_ecoles_en_pdf_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<bool>("avertissement"); // a name could not be split: a message first
        QTest::addColumn<QStringList>("lignes_5a"); // the 5A grid's numbered rows, in order
        QTest::addColumn<QStringList>("absents"); // what no sheet shows
        // The national database's export: codes and dates written as `="5A"`.
        QTest::newRow("base élèves, CSV Latin-1")
            << "base_eleves_par_classe.csv"_t << false
            << QStringList { "1. BERNARD Lucas"_t, "2. ÉTIENNE Maël"_t, "3. FABRE Inès"_t,
                   "4. N'DIAYE Aïssatou"_t }
            << QStringList { "=\""_t, "\"5A"_t, "14/02/2013"_t, "ANGLAIS"_t };
        // A gradebook's list converted by LibreOffice: "NOM Prénom" in one column, birth dates beside.
        QTest::newRow("carnet de notes, xlsx")
            << "carnet_de_notes.xlsx"_t << true
            << QStringList { "1. DE LA FONTAINE Jean-Baptiste"_t, "2. ÉMERY Noé"_t, "3. N'DIAYE Aïssatou"_t,
                   "4. NGUYEN VAN AN"_t }
            << QStringList { "21/05/2012"_t, "2012"_t, "Né(e)"_t };
    }

    // Lists as school software writes them, up to the PDF of each class read back: "Classe : 5A",
    // the pupils by name with their first names, nothing of the other columns.
    void listes_des_ecoles_en_pdf()
    {
        QFETCH(QString, liste);
        QFETCH(bool, avertissement);
        QFETCH(QStringList, lignes_5a);
        QFETCH(QStringList, absents);
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        {
            Dialogues::Scenario scenario;
            scenario.repondre(QStringLiteral(TAVOREL_LISTES_ELEVES "/") + liste);
            if (avertissement)
                scenario.repondre(QMessageBox::Ok);
            scenario.repondre(
                ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), lignes_evaluation_de_test()));
            onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_liste_eleves"))->click();
            onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_seq_prof"))->click();
            QCOMPARE(scenario.appels.size(), avertissement ? 3 : 2);
        }
        QCOMPARE(classes_de(onglet), (QStringList { "5A"_t, "5B"_t }));
        creer_toutes(onglet, { dossier() });
        Fenetre_barre_Seq_Prof *fenetre = onglet.fenetre_rendu();
        QVERIFY(fenetre);
        QCOMPARE(rendre_jusqu_a_la_fin(*fenetre, 600000), "Traitement terminé. Tout s'est bien passé !"_t);
        const QString texte_5a = texte_pdftotext(QDir(dossier()).filePath("5A - Le portrait - évaluation.pdf"_t));
        const QString texte_5b = texte_pdftotext(QDir(dossier()).filePath("5B - Le portrait - évaluation.pdf"_t));
        garder_document(QDir(dossier()).filePath("5A - Le portrait - évaluation.pdf"_t), liste + "_5A.pdf"_t);
        QVERIFY2(texte_5a.contains("Classe : 5A"_t), qPrintable(texte_5a));
        QVERIFY2(texte_5b.contains("Classe : 5B"_t), qPrintable(texte_5b));
        int depuis = 0;
        for (const QString &ligne : lignes_5a) {
            const int ici = texte_5a.indexOf(ligne, depuis);
            QVERIFY2(ici >= 0, qPrintable(ligne + QStringLiteral(" absent ou mal placé dans ") + texte_5a));
            depuis = ici + ligne.size();
        }
        QVERIFY2(texte_5a.contains(QStringLiteral(" 5. ")) && !texte_5b.contains(lignes_5a.first().mid(3)),
            qPrintable(texte_5a));
        for (const QString &absent : absents) {
            QVERIFY2(!texte_5a.contains(absent), qPrintable(absent + QStringLiteral(" dans ") + texte_5a));
            QVERIFY2(!texte_5b.contains(absent), qPrintable(absent + QStringLiteral(" dans ") + texte_5b));
        }
    }

    // A class whose sheet cannot be written is named at the end; the others are made, and the
    // preview shows the last one made.
    void une_classe_en_echec()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir_liste_et_sequence(onglet, petite_liste(),
            ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), lignes_evaluation_de_test()));
        // A folder where the last class's PDF would go: it cannot be written.
        QVERIFY(QDir().mkpath(QDir(dossier()).filePath("10 - Le portrait - évaluation.pdf"_t)));
        const auto appels = creer_toutes(onglet, { dossier(), int(QMessageBox::Yes) });
        QCOMPARE(appels.size(), 2);
        QCOMPARE(appels.at(1).genre, Genre::Question);
        Fenetre_barre_Seq_Prof *fenetre = onglet.fenetre_rendu();
        QVERIFY(fenetre);
        const QString fin = rendre_jusqu_a_la_fin(*fenetre, 600000);
        QVERIFY2(
            fin.startsWith("Traitement terminé : 2 feuilles sur 3 ont été faites ; la feuille « 10 » n'a pas "
                           "pu être faite (le PDF ne peut pas être écrit à l'emplacement "_t),
            qPrintable(fin));
        QVERIFY(texte_pdftotext(QDir(dossier()).filePath("6A - Le portrait - évaluation.pdf"_t))
                    .contains(QStringLiteral("ALPHA")));
        QVERIFY(texte_pdftotext(QDir(dossier()).filePath("5B - Le portrait - évaluation.pdf"_t))
                    .contains(QStringLiteral("BRAVO")));
        QCOMPARE(contenu_texte(env->rep_tavo() + QStringLiteral("/data_options_pdf_feuille_eval_tavo_.txt"))
                     .section(QLatin1Char('\n'), 0, 0),
            QDir(dossier()).filePath("6A - Le portrait - évaluation.pdf"_t));
        // Sheets of a series are opened as their folder, not one PDF among them.
        QVERIFY(!fenetre->findChild<QPushButton *>(QStringLiteral("bout_ouvrir_pdf")));
        auto *ouvrir_dossier = fenetre->findChild<QPushButton *>(QStringLiteral("bout_ouvrir_dossier"));
        QVERIFY(ouvrir_dossier);
        QVERIFY(!fenetre->findChild<QPushButton *>(QStringLiteral("depart"))->isEnabled());
        const Ouverture_Bureau::Substitut bureau;
        ouvrir_dossier->click(); // the dialog is closed by now
        QCOMPARE(bureau.urls, QList<QUrl> { QUrl::fromLocalFile(QFileInfo(dossier()).absoluteFilePath()) });
        QVERIFY(QFile::exists(env->rep_tavo() + QStringLiteral("/pdf_png_tavo_final.png")));
        QVERIFY(contenu_texte(journal()).contains("La feuille « 10 » n'a pas pu être faite : "_t));
    }

    // "Arrêter le traitement" during the series stops it: the dialog closes, says nothing, and the
    // sheets still to come are not made.
    void arret_pendant_la_serie()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir_liste_et_sequence(onglet, petite_liste(),
            ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), lignes_evaluation_de_test()));
        creer_toutes(onglet, { dossier() });
        Fenetre_barre_Seq_Prof *fenetre = onglet.fenetre_rendu();
        QVERIFY(fenetre);
        fenetre->findChild<QPushButton *>(QStringLiteral("depart"))->click();
        const auto *avancement = fenetre->findChild<QLabel *>(QStringLiteral("avancement"));
        QVERIFY(QTest::qWaitFor(
            [&] { return avancement->text() == QStringLiteral("Feuille 1 sur 3 : 5B"); }, 60000));
        fenetre->findChild<QPushButton *>(QStringLiteral("arret"))->click();
        QVERIFY(!fenetre->isVisible());
        QVERIFY(fenetre->calcul()->wait(60000));
        QTest::qWait(100);
        QVERIFY(!fenetre->findChild<QLabel *>(QStringLiteral("message_fin")));
        QVERIFY(!QFile::exists(QDir(dossier()).filePath("10 - Le portrait - évaluation.pdf"_t)));
    }

    // When no sheet can be made, the dialog says so with each class and its reason.
    void aucune_classe_faite()
    {
        FeuilleEvaluation onglet;
        onglet.rendu_modal = false;
        ouvrir_liste_et_sequence(onglet, petite_liste(),
            ecrire_sequence_de_test(chemin(QStringLiteral("s.tvsq")), lignes_evaluation_de_test()));
        creer_toutes(onglet, { dossier() });
        QVERIFY(onglet.fenetre_rendu());
        // The folder goes after it was chosen: no sheet can be written.
        QVERIFY(QDir(dossier()).removeRecursively());
        const QString fin = rendre_jusqu_a_la_fin(*onglet.fenetre_rendu(), 600000);
        QVERIFY2(fin.startsWith(
                     "Échec du traitement : aucune des 3 feuilles n'a pu être faite : « 5B » (le PDF ne "
                     "peut pas être écrit à l'emplacement "_t),
            qPrintable(fin));
        QVERIFY2(fin.contains("« 10 » (le PDF"_t), qPrintable(fin));
    }
};

QTEST_MAIN(TestFeuillesClasses)
#include "tst_feuilles_classes.moc"
