// Making the teacher sheet from the editor, without the rendering itself: the confirmation and
// the save dialog, the record taken from the pages, the artwork entries and their temporary
// images, the options file, the clean-up of earlier documents.

#include "aide_enregistrements.h"
#include "aide_html.h"
#include "aide_lignes_3_5.h"
#include "aide_references.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/chemin_ressources.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/dossiers_retenus.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/html/html_outils.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

using namespace Enregistrement;

namespace {

const QString titre_question = QStringLiteral("Répondez par Oui ou par Non");
const QString pas_d_image = QStringLiteral("Références artistiques ; pas d'image valide !!!");

QStringList noms_dans(const QString &repertoire, const QString &fragment)
{
    QStringList noms;
    for (const QString &nom : QDir(repertoire).entryList(QDir::Files, QDir::Name))
        if (nom.contains(fragment))
            noms << nom;
    return noms;
}

} // namespace

class TestFicheProf : public Test_Editeur
{
    Q_OBJECT

private:
    int avancements = 0;

    QString tavo(const QString &nom) const { return env->rep_tavo() + QLatin1Char('/') + nom; }
    QString maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }
    QString options() const { return tavo(QStringLiteral("data_options_pdf_fich_prof_tavo_.txt")); }

    // A sequence file of `n` references in the current form, JPEGs of 400×300.
    QString fichier_sequence(int n, const QString &nom = QStringLiteral("sequence.tvsq"))
    {
        QList<QByteArray> jpegs;
        for (int i = 0; i < n; ++i)
            jpegs << jpeg_de_test(400, 300, quint32(i + 1));
        QVariantList e = enregistrement_complet(QStringLiteral("Le portrait"), jpegs);
        e[Case::classe] = QStringLiteral("5");
        const QString chemin = maison(nom);
        if (!Config_Seq_Prof().ecritureConfig(e, chemin))
            qFatal("écriture de %s", qPrintable(chemin));
        return chemin;
    }

    // Loads `chemin` into the editor in the simplified mode.
    void charger(const QString &chemin)
    {
        widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode"))->setCurrentIndex(2);
        Dialogues::Scenario scenario;
        scenario.repondre(chemin);
        // Pictures the file names are taken when the teacher is asked.
        scenario.repondre(QMessageBox::Yes);
        editeur->charger_donnees();
        // A load may ask about pictures, or warn about one, after the file dialog.
        QVERIFY(!scenario.appels.isEmpty());
        QCOMPARE(scenario.appels.first().genre, Dialogues::Scenario::Genre::Ouvrir);
    }

    // Presses the create button with the answers given; the dialogs asked.
    // `avertissements`: warnings expected before the save dialog.
    QList<Dialogues::Scenario::Appel> creer(
        QMessageBox::StandardButton reponse, const QString &pdf, int avertissements = 0)
    {
        Dialogues::Scenario scenario;
        scenario.repondre(reponse);
        for (int i = 0; i < avertissements; ++i)
            scenario.repondre(QMessageBox::Ok);
        scenario.repondre(pdf);
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(9);
        cliquer(*editeur, QStringLiteral("bout_creer_seq_prof"));
        return scenario.appels;
    }

    QList<Dialogues::Scenario::Appel> creer()
    {
        return creer(QMessageBox::Yes, maison(QStringLiteral("fiche.pdf")));
    }

    // A new editor on page 1, whose progress dialog only counts its openings.
    void ouvrir()
    {
        avancements = 0;
        document_remis() = QStringLiteral("<absent>");
        TAVO_Sequence_Prof::ouvrir_avancement = [this](const Document_A_Rendre &document) {
            ++avancements;
            document_remis() = document.html;
        };
        Test_Editeur::ouvrir();
    }

private slots:

    void quote_specifique_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("sans marques") << "Le portrait"_t
                                      << "«Le portrait»"_t;
        QTest::newRow("guillemets droits") << "\"Le portrait\""_t
                                           << "«Le portrait»"_t;
        QTest::newRow("apostrophes") << "'Le portrait'"_t
                                     << "«Le portrait»"_t;
        QTest::newRow("déjà français") << "«Le portrait»"_t
                                       << "«Le portrait»"_t;
        QTest::newRow("une seule marque") << "\""_t
                                          << "»"_t;
        QTest::newRow("marques dépareillées") << "\"Le portrait'"_t
                                              << "«\"Le portrait'»"_t;
        QTest::newRow("vide") << QString() << QString();
    }
    void quote_specifique()
    {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(Html_outils::quote_specifique(texte, Html_outils::Guillemets::Colles), attendu);
    }

    void lignes_options_data()
    {
        QTest::addColumn<QVariant>("niveau");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("complet") << QVariant("5"_t) << "«Le portrait»"_t
                                 << "/f.pdf\n5\n«Le portrait»\n3\n10\n11\n12\n13"_t;
        QTest::newRow("sans niveau") << QVariant(qint64(0)) << "«Le portrait»"_t
                                     << "/f.pdf\n0\n \n \n10\n11\n12\n13"_t;
        QTest::newRow("sans titre") << QVariant("4"_t) << QString() << "/f.pdf\n4\n \n \n10\n11\n12\n13"_t;
    }
    void lignes_options()
    {
        QFETCH(QVariant, niveau);
        QFETCH(QString, titre);
        QFETCH(QString, attendu);
        Html_fiche_prof::Parametres p;
        p.chemin_nom_pdf_final = QStringLiteral("/f.pdf");
        p.niv_de_classe
            = Enregistrement::est_zero(niveau) ? std::nullopt : std::optional<QString>(niveau.toString());
        p.titre_prog = titre;
        p.num_seq = QStringLiteral("3");
        p.marge_haute = 10;
        p.marge_gauche = 11;
        p.marge_droite = 12;
        p.marge_basse = 13;
        QCOMPARE(Rendu_Pdf::valeurs_fichier(Genre_Fiche::Prof, TAVO_Sequence_Prof::options_fiche_prof(p))
                     .join(QLatin1Char('\n')),
            attendu);
    }

    // Saying No, or cancelling the save dialog, writes nothing and removes nothing.
    void non_ou_annulation_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::newRow("non") << false;
        QTest::newRow("enregistrement annulé") << true;
    }
    void non_ou_annulation()
    {
        QFETCH(bool, oui);
        ouvrir();
        charger(fichier_sequence(2));
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("pdf_png_tavo-1.png")), "png"));
        QVERIFY(ecrire_fichier(tavo(QStringLiteral("data_options_pdf_fich_eleve_tavo_.txt")), "x"));
        const QStringList avant = QDir(env->rep_tavo()).entryList(QDir::Files, QDir::Name);

        const auto appels = creer(oui ? QMessageBox::Yes : QMessageBox::No, QString());
        QCOMPARE(appels.size(), oui ? 2 : 1);
        QCOMPARE(appels.at(0).genre, Dialogues::Scenario::Genre::Question);
        QCOMPARE(appels.at(0).titre, titre_question);
        // The question says what the sheet is made from: the sequence opened, unchanged.
        QCOMPARE(appels.at(0).texte,
            QStringLiteral(
                "La fiche du professeur sera créée à partir de la séquence telle qu'elle est à "
                "l'écran, qui est celle du fichier « sequence.tvsq ».\n\nCréer la fiche du professeur ?"));
        QCOMPARE(QDir(env->rep_tavo()).entryList(QDir::Files, QDir::Name), avant);
        QCOMPARE(avancements, 0);
        QVERIFY(widget<QPushButton>(*editeur, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
    }

    // A whole generation from a loaded sequence of twelve references: the temporary images under
    // the sheet's own names, the working copies untouched, the options file, the clean-up.
    void douze_references_apres_chargement()
    {
        ouvrir();
        charger(fichier_sequence(12));
        QStringList copies = noms_dans(env->rep_tavo(), QStringLiteral("image_tempo_"));
        QCOMPARE(copies.size(), 12);
        QHash<QString, QByteArray> octets_copies;
        for (const QString &nom : copies)
            octets_copies.insert(nom, contenu_octets(tavo(nom)));
        // Rows moved: the third row now shows the fourth row's working copy.
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(5);
        widget<QListWidget>(*editeur, nom_liste_references)->setCurrentRow(2);
        cliquer(*editeur, QStringLiteral("bouton_descendre_ref_art"));
        widget<QSpinBox>(*editeur, QStringLiteral("spin_ref_plast"))->setValue(210);
        for (const char *nom :
            { "pdf_png_tavo-1.png", "pdf_png_tavo_final.png", "data_options_pdf_fich_eleve_tavo_.txt",
                "data_options_pdf_feuille_eval_tavo.txt", "image_tempo_prof_0000013.jpg" })
            QVERIFY(ecrire_fichier(tavo(QString::fromUtf8(nom)), "x"));

        const QString pdf = maison(QStringLiteral("fiche prof"));
        const auto appels = creer(QMessageBox::Yes, pdf);
        QCOMPARE(appels.size(), 2);
        QCOMPARE(appels.at(1).genre, Dialogues::Scenario::Genre::Enregistrer);
        QCOMPARE(avancements, 1);

        // The sheet's own images, 1 to 12 on seven digits; the working copies as they were.
        QStringList attendues;
        for (int n = 1; n <= 12; ++n)
            attendues << QStringLiteral("image_tempo_prof_%1.jpg").arg(n, 7, 10, QLatin1Char('0'));
        QCOMPARE(noms_dans(env->rep_tavo(), QStringLiteral("image_tempo_prof")), attendues);
        for (const QString &nom : copies)
            QVERIFY2(contenu_octets(tavo(nom)) == octets_copies.value(nom), qPrintable(nom));

        const QList<Oeuvre_Fiche> oeuvres = oeuvres_de_la_fiche(document_remis());
        QCOMPARE(oeuvres.size(), 12);
        for (int n = 0; n < 12; ++n) {
            const Oeuvre_Fiche &oeuvre = oeuvres.at(n);
            QCOMPARE(oeuvre.taille, QSize(210, 157));
            QCOMPARE(oeuvre.image, tavo(attendues.at(n)));
            // The name is that of the working copy the row shows: rows 3 and 4 swapped.
            const int ligne = n == 2 ? 3 : n == 3 ? 2 : n;
            QCOMPARE(oeuvre.commentaire, QStringLiteral("Œuvre n° %1").arg(ligne + 1));
            QCOMPARE(
                oeuvre.nom, QStringLiteral("image_tempo_%1.jpg").arg(ligne + 1, 7, 10, QLatin1Char('0')));
            // The temporary image holds the row's picture.
            QCOMPARE(QImage(oeuvre.image).size(), QSize(400, 300));
        }

        QCOMPARE(contenu_texte(options()), pdf + ".pdf\n5\n«Le portrait»\n0\n10\n10\n10\n10"_t);
        QVERIFY(document_remis().contains(tavo(attendues.last())));
        QVERIFY(noms_dans(env->rep_tavo(), QStringLiteral("pdf_png_tavo")).isEmpty());
        QVERIFY(noms_dans(env->rep_tavo(), QStringLiteral("data_options_pdf_fich_eleve")).isEmpty());
        QVERIFY(noms_dans(env->rep_tavo(), QStringLiteral("data_options_pdf_feuille_eval")).isEmpty());
        const QStringList journal_lignes = lignes_journal(journal());
        for (const char *nom : { "pdf_png_tavo-1.png", "pdf_png_tavo_final.png" })
            QVERIFY(journal_lignes.contains(QStringLiteral(
                "Le fichier temporaire contient déjà des fiches (prof, élève ou évaluation) ; le "
                "fichier %1 est éliminé")
                                                .arg(QString::fromUtf8(nom))));
        QVERIFY(!journal_lignes.contains(pas_d_image));
        // The button stays: the sheet can be made again.
        QVERIFY(widget<QPushButton>(*editeur, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
        QCOMPARE(creer().size(), 2);
        QCOMPARE(avancements, 2);
    }

    // A reference row without a picture (a draft): the sheet is refused, the row named by its
    // number and the start of its comment, whatever the form of the rows (a page rebuilt since
    // the load, or rows of the older form); nothing is asked or written.
    void reference_sans_image_data()
    {
        QTest::addColumn<bool>("ancienne_forme");
        QTest::newRow("images stockées") << false;
        QTest::newRow("chemins") << true;
    }
    void reference_sans_image()
    {
        QFETCH(bool, ancienne_forme);
        const QString image = maison(QStringLiteral("oeuvre.jpg"));
        QVERIFY(ecrire_fichier(image, jpeg_de_test(300, 600, 7)));
        QString chemin = fichier_sequence(1);
        if (ancienne_forme) {
            QVariantList e = Config_Seq_Prof().lectureConfig(chemin).toList();
            e[Case::liste_ref_artistiques]
                = QVariantList { QVariant(QVariantList { image, "Première"_t, qint64(0) }),
                      QVariant(QVariantList { " "_t,
                          "Oubliée, une œuvre au titre bien trop long pour être montré"_t, qint64(1) }) };
            QVERIFY(Config_Seq_Prof().ecritureConfig(e, chemin));
        }
        ouvrir();
        charger(chemin);
        if (!ancienne_forme) {
            // A new row, whose picture was never chosen, after the loaded one.
            widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(5);
            cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_ref_art"));
            taper(champ_commentaire(*editeur, nombre_de_rangees(*editeur, nom_liste_references) - 1),
                QStringLiteral("Oubliée, une œuvre au titre bien trop long pour être montré"));
        }

        const auto appels = creer();
        QCOMPARE(appels.size(), 1);
        QCOMPARE(int(appels.first().genre), int(Dialogues::Scenario::Genre::Avertissement));
        QCOMPARE(appels.first().texte,
            QStringLiteral(
                "La fiche du professeur n'est pas créée : la référence artistique n° 2 (« Oubliée, une "
                "œuvre au titre bien… ») n'a pas d'image.\n\nChoisissez son image à la page 6 "
                "(Références artistiques), ou supprimez cette référence, puis créez de nouveau la fiche."));
        // Page 6 is shown, and nothing was made.
        QCOMPARE(widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->currentIndex(), 5);
        QCOMPARE(avancements, 0);
        QVERIFY(!QFileInfo::exists(maison(QStringLiteral("fiche.pdf"))));
        QCOMPARE(oeuvres_de_la_fiche(document_remis()).size(), 0);
    }

    // References whose pictures cannot be had: the sheet is made without them, and the teacher is
    // told which one failed. None at all: only the log says so.
    void references_illisibles_ou_absentes_data()
    {
        QTest::addColumn<int>("cas");
        QTest::addColumn<int>("avertissements");
        QTest::newRow("fichier disparu") << 0 << 1;
        QTest::newRow("image indéchiffrable") << 1 << 1;
        QTest::newRow("aucune référence") << 2 << 0;
    }
    void references_illisibles_ou_absentes()
    {
        QFETCH(int, cas);
        QFETCH(int, avertissements);
        const QString chemin = fichier_sequence(2);
        QVariantList e = Config_Seq_Prof().lectureConfig(chemin).toList();
        QVariantList refs = e.at(Case::liste_ref_artistiques).toList();
        if (cas == 0) {
            refs = { QVariant(QVariantList { maison(QStringLiteral("présente.jpg")), "A"_t, qint64(0) }),
                QVariant(QVariantList { maison(QStringLiteral("disparue.jpg")), "B"_t, qint64(1) }) };
            QVERIFY(ecrire_fichier(maison(QStringLiteral("présente.jpg")), jpeg_de_test(50, 50, 3)));
            QVERIFY(ecrire_fichier(maison(QStringLiteral("disparue.jpg")), jpeg_de_test(60, 50, 4)));
        } else if (cas == 2) {
            refs.clear();
        }
        e[Case::liste_ref_artistiques] = refs;
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, chemin));
        ouvrir();
        charger(chemin);
        QList<Dialogues::Scenario::Appel> appels;
        // The second row's working copy is gone from the disk.
        if (cas == 0)
            QVERIFY(QFile::remove(tavo(QStringLiteral("image_tempo_0000002.jpg"))));
        if (cas == 1) {
            // The second row's working copy is spoilt on disk, and the page rebuilt: its list holds
            // bytes that are no picture.
            QVERIFY(ecrire_fichier(tavo(QStringLiteral("image_tempo_0000002.jpg")), "AAAA"));
            widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(5);
            QTextEdit *commentaire = champ_commentaire(*editeur, 0);
            commentaire->moveCursor(QTextCursor::End);
            taper(commentaire, QStringLiteral("x"));
            QTest::keyClick(commentaire, Qt::Key_Backspace);
            QVERIFY(Enregistrement::identiques(
                lignes_references(*editeur).at(1).toList().at(0), QByteArray("AAAA").toBase64()));
        }
        appels = creer(QMessageBox::Yes, maison(QStringLiteral("fiche.pdf")), avertissements);
        QCOMPARE(appels.size(), 2 + avertissements);
        if (avertissements) {
            QCOMPARE(appels.at(1).genre, Dialogues::Scenario::Genre::Avertissement);
            QVERIFY2(appels.at(1).texte.contains(QStringLiteral("référence artistique n° 2")),
                qPrintable(appels.at(1).texte));
        }
        QCOMPARE(appels.last().genre, Dialogues::Scenario::Genre::Enregistrer);
        QVERIFY(oeuvres_de_la_fiche(document_remis()).isEmpty());
        QVERIFY(lignes_journal(journal()).contains(pas_d_image));
        QCOMPARE(avancements, 1);
    }

    // The sheet takes the pages as they stand, as saving would, without saving: a new sequence
    // edited on page 1 after its save keeps its lists; a list emptied after a load stays empty.
    void fiche_depuis_les_pages()
    {
        ouvrir();
        widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode"))->setCurrentIndex(1);
        cliquer(*editeur, QStringLiteral("caseClasse4"));
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(3);
        cliquer(*editeur, QStringLiteral("bouton_ajout_ligne_vocabulaire"));
        taper(rangee_4(*editeur, -1).mot, QStringLiteral("Cadrage"));
        {
            Dialogues::Scenario scenario;
            scenario.repondre(maison(QStringLiteral("nouvelle.tvsq")));
            editeur->enregistrer_donnees();
        }
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(0);
        widget<QLineEdit>(*editeur, QStringLiteral("ligne_duree"))->setText(QStringLiteral("2 séances"));
        QCOMPARE(liste(editeur->enregistrement_pour_fiche().at(Case::liste_mots_vocabulaire)).size(), 1);

        QList<bool> modes;
        for (int i = 0; i < 4; ++i)
            modes << entree_active(widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode")), i);
        const QStringList fichiers = QDir(env->maison()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(creer().size(), 2);
        // The document handed to the renderer: the duration typed after the save, the one word.
        const QString document = document_remis();
        QVERIFY(document.contains(QStringLiteral("2 séances")));
        QCOMPARE(document.count(QStringLiteral("1) Cadrage")), 1);
        // Nothing saved, no mode changed.
        QCOMPARE(QDir(env->maison()).entryList(QDir::Files, QDir::Name), fichiers);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(entree_active(widget<QComboBox>(*editeur, QStringLiteral("combo_choix_mode")), i),
                modes.at(i));

        // Loaded, then its vocabulary removed: the sheet has none, not the loaded words.
        ouvrir();
        charger(fichier_sequence(1));
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(3);
        while (rangees_de(*editeur, 4) > 0)
            cliquer(*editeur, QStringLiteral("bouton_supprime_ligne_vocabulaire"));
        QCOMPARE(creer().size(), 2);
        const QString apres_chargement = document_remis();
        QVERIFY(!apres_chargement.contains(QStringLiteral("Cadrage")));
        QVERIFY(!apres_chargement.contains(QStringLiteral("Choix de ce qui est montré.")));
        QCOMPARE(apres_chargement.count(QStringLiteral("[QS-1-1] La ressemblance")), 1);
        QVERIFY(apres_chargement.contains(QStringLiteral("«\u202FLe portrait\u202F»")));
    }

    // An empty sequence, loaded: its sheet is made without a level, which its options say, and
    // without references.
    void sequence_vide_chargee()
    {
        const QString chemin = maison(QStringLiteral("vide.tvsq"));
        QVERIFY(Config_Seq_Prof().ecritureConfig(vide(), chemin));
        ouvrir();
        charger(chemin);
        QVERIFY(widget<QPushButton>(*editeur, QStringLiteral("bout_creer_seq_prof"))->isEnabled());
        QCOMPARE(creer().size(), 2);
        QCOMPARE(avancements, 1);
        QCOMPARE(
            contenu_texte(options()), maison(QStringLiteral("fiche.pdf")) + "\n0\n \n \n10\n10\n10\n10"_t);
        QVERIFY(lignes_journal(journal()).contains(pas_d_image));
    }

    // A loaded list whose rows no sequence holds, left as loaded: once the file is chosen, the
    // sheet is refused with the reason (log and warning), and nothing goes to the rendering.
    void liste_chargee_sans_forme_de_sequence()
    {
        QVariantList e = Config_Seq_Prof().lectureConfig(fichier_sequence(0)).toList();
        e[Case::liste_mots_vocabulaire] = QVariantList { QVariant(QVariantList { "Mot seul"_t }) };
        const QString chemin = maison(QStringLiteral("mal_formee.tvsq"));
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, chemin));
        ouvrir();
        charger(chemin);
        Dialogues::Scenario scenario;
        scenario.repondre(QMessageBox::Yes);
        scenario.repondre(maison(QStringLiteral("fiche.pdf")));
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(9);
        cliquer(*editeur, QStringLiteral("bout_creer_seq_prof"));
        QCOMPARE(scenario.appels.size(), 3);
        QCOMPARE(scenario.appels.at(1).genre, Dialogues::Scenario::Genre::Enregistrer);
        QCOMPARE(scenario.appels.at(2).genre, Dialogues::Scenario::Genre::Avertissement);
        QVERIFY(scenario.appels.at(2).texte.contains(QStringLiteral("Mot de vocabulaire")));
        QCOMPARE(avancements, 0);
        QVERIFY(!QFile::exists(options()));
    }

    // The save dialog starts in the folder set in the configuration, else in the home folder,
    // which the log then names.
    void dossier_de_depart()
    {
        ouvrir();
        charger(fichier_sequence(0));
        auto appels = creer();
        QCOMPARE(appels.at(1).dossier, QDir::homePath());
        QVERIFY(lignes_journal(journal()).contains(
            QStringLiteral("Le répertoire par défaut de sauvegarde n'a pas été modifié par l'utilisateur")));

        const QString dossier = maison(QStringLiteral("fiches"));
        QVERIFY(QDir().mkpath(dossier));
        QVERIFY(ecrire_fichier(
            tavo(QStringLiteral("data_chem_sauv_rep_fiche_prof_tavo_.txt")), dossier.toUtf8()));
        // The folder of the sheet just made is remembered before the configuration's: forgotten,
        // the configuration's folder is used.
        QCOMPARE(appels.at(1).dossier, QDir::homePath());
        Dossiers_Retenus::oublier(Dossiers_Retenus::Genre::Pdf);
        appels = creer();
        QCOMPARE(appels.at(1).dossier, dossier);
        QCOMPARE(appels.at(1).titre, QStringLiteral("Enregistrer la fiche du professeur"));
        QCOMPARE(appels.at(1).filtre, QStringLiteral("Fiche prof (.pdf) (*.pdf)"));
    }
};

QTEST_MAIN(TestFicheProf)
#include "tst_fiche_prof.moc"
