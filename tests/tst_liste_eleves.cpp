// Opening a school's class list in the evaluation sheet tab: real workbooks made by a spreadsheet
// program and CSV files as schools export them, through the tab's button and the dialog seam.

#include "aide_cas.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/exec_fiche_eval_gui.h"
#include "moteur_tavo/liste_eleves.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using Genre = Dialogues::Scenario::Genre;

namespace {

const QString texte_deux_colonnes = QStringLiteral("Votre fichier excel ne comporte que deux colonnes, alors "
                                                   "qu'il doit en comporter 3 (Nom, Prénom, Classe) !");

QString donnee(const QString &nom)
{
    return QStringLiteral(TAVOREL_LISTES_ELEVES "/") + nom;
}

// "DUPONT|Hugo|5A" -> a pupil row.
QList<QStringList> lignes(const QStringList &textes)
{
    QList<QStringList> sortie;
    for (const QString &t : textes)
        sortie << t.split(QLatin1Char('|'));
    return sortie;
}

QStringList items(const QComboBox *combo)
{
    QStringList sortie;
    for (int i = 0; i < combo->count(); ++i)
        sortie << combo->itemText(i);
    return sortie;
}

const QStringList six_eleves { QStringLiteral("DUPONT|Hugo|5A"), QStringLiteral("PETIT|Louis|5A"),
    "MARTIN|Léa|5B"_t, "LEROY|Noé|5B"_t, "BERNARD|Chloé|6A"_t, QStringLiteral("DURAND|Emma|6A") };
const QStringList trois_classes { QStringLiteral("5A"), QStringLiteral("5B"), QStringLiteral("6A") };

enum class Boite { aucune, erreur, avertissement };

} // namespace

Q_DECLARE_METATYPE(Boite)

class TestListeEleves : public Test_Environnement
{
    Q_OBJECT

public:
    TestListeEleves()
        : Test_Environnement(true)
    { }

private:
    // Presses "Ouvrir la liste des élèves" with the dialog answering `chemin`.
    static QList<Dialogues::Scenario::Appel> ouvrir(FeuilleEvaluation &onglet, const QString &chemin)
    {
        Dialogues::Scenario scenario;
        scenario.repondre(chemin);
        onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_liste_eleves"))->click();
        return scenario.appels;
    }

private slots:
    void ouvrir_liste_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QStringList>("eleves");
        QTest::addColumn<QStringList>("classes");

        QTest::newRow("xls Nom Prénom Classe Date")
            << "nom_prenom_classe_naissance.xls"_t << six_eleves << trois_classes;
        QTest::newRow("xlsx Nom Prénom Classe Date")
            << "nom_prenom_classe_naissance.xlsx"_t << six_eleves << trois_classes;
        QTest::newRow("xls Classe Nom Prénom") << "classe_nom_prenom.xls"_t << six_eleves << trois_classes;
        QTest::newRow("xlsx Classe Nom Prénom") << "classe_nom_prenom.xlsx"_t << six_eleves << trois_classes;
        const QStringList classe_six { QStringLiteral("DUPONT|Hugo|5A"), "MARTIN|Léa|6"_t,
            QStringLiteral("PETIT|Louis|6") };
        QTest::newRow("xls classe 6 en nombre")
            << "classe_nombre.xls"_t << classe_six << QStringList { "5A"_t, "6"_t };
        QTest::newRow("xlsx classe 6 en nombre")
            << "classe_nombre.xlsx"_t << classe_six << QStringList { "5A"_t, "6"_t };
        QTest::newRow("csv Div.") << "div_3A_6D.csv"_t
                                  << QStringList { "SIMON|Léo|3A"_t, QStringLiteral("GARCIA|Lina|3A"),
                                         QStringLiteral("MICHEL|Tom|4B"), "LAURENT|Inès|5C"_t,
                                         QStringLiteral("MOREAU|Jade|6D") }
                                  << QStringList { "3A"_t, "4B"_t, "5C"_t, "6D"_t };
        QTest::newRow("csv ; Windows-1252")
            << "point_virgule_windows1252.csv"_t
            << QStringList { "FRANÇOIS|Anaïs|3B"_t, "LEFÈVRE|Zoé|4A"_t, "CHÂTEAU|Jérôme|4A"_t }
            << QStringList { "3B"_t, "4A"_t };
        QTest::newRow("csv UTF-8 avec BOM")
            << "utf8_bom.csv"_t << QStringList { "ÉTIENNE|Maël|5A"_t, "ROUX|Océane|5B"_t }
            << QStringList { "5A"_t, "5B"_t };
        // The pupil without a first name is left out, but their class still counts.
        QTest::newRow("csv prénom vide")
            << "prenom_vide.csv"_t << QStringList { QStringLiteral("BLANC|Lucas|6A") }
            << QStringList { "6A"_t, "6C"_t };
        // The header "Classe" is not a class, and the pupil of ULIS (sorted after it) stays.
        QTest::newRow("csv en-tête Classe")
            << "entete_classe_ulis.csv"_t
            << QStringList { QStringLiteral("CLEMENT|Rose|6A"), QStringLiteral("GIRARD, dit \"Gigi\"|Eva|6B"),
                   QStringLiteral("ROBIN|Paul|ULIS") }
            << QStringList { "6A"_t, "6B"_t, "ULIS"_t };
        QTest::newRow("tabulations, Libellé classe en 5e colonne")
            << "tabulations_libelle_classe.csv"_t
            << QStringList { QStringLiteral("MULLER|Sarah|3A"), QStringLiteral("VINCENT|Adam|4C") }
            << QStringList { "3A"_t, "4C"_t };
        QTest::newRow("en-tête seul") << "entete_seule.csv"_t << QStringList() << QStringList();
        // Blank formatted cells up to the last column cost nothing.
        QTest::newRow("xlsx cases vides jusqu'à XFD")
            << "cases_vides_lointaines.xlsx"_t << QStringList { "DUPONT|Hugo|5A"_t, "LEROY|Noé|5B"_t }
            << QStringList { "5A"_t, "5B"_t };
    }

    // A list read: the pupils sorted by class, the classes in the combo box, the console text,
    // and the next step open when there is a class to choose.
    void ouvrir_liste()
    {
        QFETCH(QString, fichier);
        QFETCH(QStringList, eleves);
        QFETCH(QStringList, classes);
        FeuilleEvaluation onglet;
        const auto appels = ouvrir(onglet, donnee(fichier));
        QCOMPARE(appels.size(), 1);
        QCOMPARE(appels.first().genre, Genre::Ouvrir);
        QCOMPARE(appels.first().titre, "Ouvrir la liste des élèves"_t);
        QCOMPARE(appels.first().filtre, "Liste des élèves (.xls, .xlsx, .csv) (*.xls *.xlsx *.csv)"_t);

        QCOMPARE(onglet.liste_eleves, lignes(eleves));
        QCOMPARE(onglet.liste_classes, classes);
        const auto *combo = onglet.findChild<QComboBox *>(QStringLiteral("combo_choix_classe"));
        QVERIFY(combo->isEnabled());
        QCOMPARE(items(combo), classes);
        QCOMPARE(combo->currentText(), classes.value(0));
        QVERIFY(!onglet.choix_classe);
        QCOMPARE(onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_seq_prof"))->isEnabled(),
            !classes.isEmpty());

        QString pupilles;
        for (const QString &e : eleves)
            pupilles += QString(e).replace(QLatin1Char('|'), QLatin1Char(' ')) + QLatin1Char('\n');
        QStringList citees;
        for (const QString &c : classes)
            citees << QLatin1Char('\'') + c + QLatin1Char('\'');
        QCOMPARE(onglet.findChild<QTextEdit *>(QStringLiteral("texte_console"))->toPlainText(),
            QStringLiteral("Liste des élèves de l'établissement :\n\n%1\n--> %2 élèves.\n\n"
                           "Liste des classes de l'établissement :\n\n[%3]\n--> %4 classes.")
                .arg(pupilles, QString::number(eleves.size()), citees.join(QLatin1String(", ")),
                    QString::number(classes.size())));
    }

    void refus_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<Boite>("boite");
        QTest::addColumn<QString>("raison");

        QTest::newRow("xls une colonne") << "une_colonne.xls"_t << Boite::erreur << QString();
        QTest::newRow("xlsx une colonne") << "une_colonne.xlsx"_t << Boite::erreur << QString();
        QTest::newRow("csv une colonne") << "une_colonne.csv"_t << Boite::erreur << QString();
        QTest::newRow(".XLS") << "majuscules.XLS"_t << Boite::aucune << QString();
        QTest::newRow("annulé") << ""_t << Boite::aucune << QString();
        QTest::newRow("csv vide") << "vide.csv"_t << Boite::avertissement << "Le fichier est vide."_t;
        QTest::newRow("sans colonne de classe")
            << "sans_classe.csv"_t << Boite::avertissement << "Aucune colonne de classe n'a été trouvée"_t;
        QTest::newRow("xls endommagé")
            << "endommage.xls"_t << Boite::avertissement << "Le classeur est endommagé"_t;
        QTest::newRow("xlsx tronqué")
            << "endommage.xlsx"_t << Boite::avertissement << "Le classeur est endommagé"_t;
        QTest::newRow("xlsx de 51 Mo") << "bombe.xlsx"_t << Boite::avertissement
                                       << "(xl/sharedStrings.xml) dépasse 50 Mo une fois décompressée"_t;
        QTest::newRow("xlsx à la taille mensongère")
            << "taille_mensongere.xlsx"_t << Boite::avertissement << "Le classeur est endommagé"_t;
        QTest::newRow("xlsx, une cellule en XFD sur 200 lignes")
            << "cellules_lointaines.xlsx"_t << Boite::avertissement << "plus de deux millions de cellules"_t;
        QTest::newRow("xlsx absent") << "absent.xlsx"_t << Boite::avertissement
                                     << "ne peut pas être ouvert"_t;
        QTest::newRow("xls absent") << "absent.xls"_t << Boite::avertissement << "Le fichier n'existe pas."_t;
    }

    // A list that cannot be used says why (or, for an unknown extension or a cancel, nothing),
    // and leaves the list already loaded as it was.
    void refus()
    {
        QFETCH(QString, fichier);
        QFETCH(Boite, boite);
        QFETCH(QString, raison);
        FeuilleEvaluation onglet;
        QCOMPARE(ouvrir(onglet, donnee(QStringLiteral("div_3A_6D.csv"))).size(), 1);
        auto *combo = onglet.findChild<QComboBox *>(QStringLiteral("combo_choix_classe"));
        emit combo->textActivated(QStringLiteral("5C"));
        const auto eleves = onglet.liste_eleves;
        const QString console = onglet.findChild<QTextEdit *>(QStringLiteral("texte_console"))->toPlainText();

        const auto appels = ouvrir(onglet, fichier.isEmpty() ? QString() : donnee(fichier));
        QCOMPARE(appels.size(), boite == Boite::aucune ? 1 : 2);
        if (boite == Boite::erreur) {
            QCOMPARE(appels.at(1).genre, Genre::Critique);
            QCOMPARE(appels.at(1).titre, QStringLiteral("Erreur"));
            QCOMPARE(appels.at(1).texte, texte_deux_colonnes);
        } else if (boite == Boite::avertissement) {
            QCOMPARE(appels.at(1).genre, Genre::Avertissement);
            QCOMPARE(appels.at(1).titre, QStringLiteral("Message"));
            QVERIFY2(appels.at(1).texte.contains(raison), qPrintable(appels.at(1).texte));
            QVERIFY(appels.at(1).texte.contains(QFileInfo(fichier).fileName()));
        }
        QCOMPARE(onglet.liste_eleves, eleves);
        QCOMPARE(onglet.choix_classe, std::optional<QString>(QStringLiteral("5C")));
        QCOMPARE(items(combo), (QStringList { "3A"_t, "4B"_t, "5C"_t, "6D"_t }));
        QCOMPARE(onglet.findChild<QTextEdit *>(QStringLiteral("texte_console"))->toPlainText(), console);
        QVERIFY(onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_seq_prof"))->isEnabled());
    }

    // The dialog starts in the folder of the settings, else in the home folder, which the log says.
    void dossier_de_depart()
    {
        {
            FeuilleEvaluation onglet;
            QCOMPARE(ouvrir(onglet, QString()).first().depart, QDir::homePath());
            QCOMPARE(contenu_texte(journal()),
                " \nLe répertoire par défaut de sauvegarde n'a pas été modifié par l'utilisateur\n"_t
                "dans la configuration ; le chemin "_t
                    + QDir::homePath() + " est utilisé à la place.\n"_t);
        }
        QFile::remove(journal());
        QVERIFY(
            Reglages::ecrire(Reglages::chem_charg_rep_liste_elev_xls, QStringLiteral(TAVOREL_LISTES_ELEVES)));
        FeuilleEvaluation onglet;
        QCOMPARE(ouvrir(onglet, QString()).first().depart, QStringLiteral(TAVOREL_LISTES_ELEVES));
        QVERIFY(!QFile::exists(journal()));
    }

    // The class activated is kept until another list is loaded.
    void choix_de_classe()
    {
        FeuilleEvaluation onglet;
        ouvrir(onglet, donnee(QStringLiteral("div_3A_6D.csv")));
        auto *combo = onglet.findChild<QComboBox *>(QStringLiteral("combo_choix_classe"));
        emit combo->textActivated(QStringLiteral("4B"));
        QCOMPARE(onglet.choix_classe, std::optional<QString>(QStringLiteral("4B")));
        ouvrir(onglet, donnee(QStringLiteral("utf8_bom.csv")));
        QVERIFY(!onglet.choix_classe);
        QCOMPARE(combo->currentText(), QStringLiteral("5A"));
    }

    void colonnes_data()
    {
        QTest::addColumn<QStringList>("entetes");
        QTest::addColumn<QStringList>("ligne");
        QTest::addColumn<QString>("attendu"); // the pupil row, or "-" when refused

        QTest::newRow("Div. en 1re colonne") << QStringList { "Div."_t, "Nom"_t, "Prénom"_t }
                                             << QStringList { "4B"_t, "A"_t, "B"_t } << "A|B|4B"_t;
        QTest::newRow("DIV en 2e colonne") << QStringList { "Nom"_t, "DIV"_t, "Prénom"_t }
                                           << QStringList { "A"_t, "4B"_t, "B"_t } << "A|B|4B"_t;
        // "cL" is no class prefix, but the name Classe is found whatever its case.
        QTest::newRow("cLASSE") << QStringList { "Nom"_t, "Prénom"_t, "cLASSE"_t }
                                << QStringList { "A"_t, "B"_t, "4B"_t } << "A|B|4B"_t;
        QTest::newRow("dIV refusé") << QStringList { "Nom"_t, "Prénom"_t, "dIV"_t }
                                    << QStringList { "A"_t, "B"_t, "4B"_t } << "-"_t;
        QTest::newRow("Classe après la date")
            << QStringList { "Date de naissance"_t, "Prénom élève"_t, "Nom de famille"_t, "Classe"_t }
            << QStringList { "2012"_t, "B"_t, "A"_t, "4B"_t } << "A|B|4B"_t;
        QTest::newRow("Division en 4e colonne sans Nom")
            << QStringList { "INE"_t, "Élève"_t, "Prénom"_t, "Division"_t }
            << QStringList { "1"_t, "A"_t, "B"_t, "4B"_t } << "-"_t;
        QTest::newRow("Libellé classe, Premier prénom")
            << QStringList { "Premier prénom"_t, "NOM"_t, "Date"_t, "LIBELLE CLASSE"_t }
            << QStringList { "B"_t, "A"_t, "x"_t, "4B"_t } << "A|B|4B"_t;
    }

    // Where the surname, first name and class are found, from the header row alone.
    void colonnes()
    {
        QFETCH(QStringList, entetes);
        QFETCH(QStringList, ligne);
        QFETCH(QString, attendu);
        QByteArray csv
            = entetes.join(QLatin1Char(';')).toUtf8() + '\n' + ligne.join(QLatin1Char(';')).toUtf8() + '\n';
        const Liste_eleves::Resultat r
            = Liste_eleves::analyser(Liste_eleves::lire_csv(csv), Liste_eleves::Format::Csv);
        if (attendu == QLatin1String("-")) {
            QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::echec);
            QVERIFY(!r.message.isEmpty());
        } else {
            QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::reussi);
            QCOMPARE(r.eleves, lignes({ attendu }));
        }
    }

    void lignes_csv_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("classeur"); // analysed as a workbook's sheet instead of a CSV file
        QTest::addColumn<QStringList>("eleves");
        QTest::addColumn<QStringList>("classes");

        QTest::newRow("tri stable") << QByteArray("Nom;Prénom;Classe\nZ;a;5B\nA;b;5A\nY;c;5B\nB;d;5A\n")
                                    << false << QStringList { "A|b|5A"_t, "B|d|5A"_t, "Z|a|5B"_t, "Y|c|5B"_t }
                                    << QStringList { "5A"_t, "5B"_t };
        const QByteArray repete("Nom,Prénom,Div.\nA,B,4B\nNom,Prénom,Div.\nC,D,3A\n");
        QTest::newRow("en-tête répété")
            << repete << false << QStringList { "C|D|3A"_t, "A|B|4B"_t } << QStringList { "3A"_t, "4B"_t };
        QTest::newRow("Div. dans un classeur")
            << repete << true << QStringList { "C|D|3A"_t, "A|B|4B"_t, "Nom|Prénom|Div."_t }
            << QStringList { "3A"_t, "4B"_t, "Div."_t };
        // A comma inside quotes on the header line is no separator.
        QTest::newRow("virgule entre guillemets")
            << QByteArray("\"Nom, usage\";Prénom;Classe\nA;B;5A\n") << false << QStringList { "A|B|5A"_t }
            << QStringList { "5A"_t };
        // A Windows-1252 file whose only accented letter ends it (an unfinished UTF-8 sequence).
        QTest::newRow("Windows-1252 en fin de fichier")
            << QByteArray("Nom;Prénom;Classe\nA;B;5\xe9") << false << QStringList { "A|B|5é"_t }
            << QStringList { "5é"_t };
        QTest::newRow("fins de ligne CR LF, dernière ligne sans fin")
            << QByteArray("Nom,Prénom,Classe\r\nA,B,5A\r\nC,D,5A") << false
            << QStringList { "A|B|5A"_t, "C|D|5A"_t } << QStringList { "5A"_t };
    }

    // The rows of a CSV text: the header dropped as a header, a repeated division header
    // dropped in a CSV file only, the stable sort, the separator and the encoding.
    void lignes_csv()
    {
        QFETCH(QByteArray, octets);
        QFETCH(bool, classeur);
        QFETCH(QStringList, eleves);
        QFETCH(QStringList, classes);
        const Liste_eleves::Resultat r = Liste_eleves::analyser(Liste_eleves::lire_csv(octets),
            classeur ? Liste_eleves::Format::Xlsx : Liste_eleves::Format::Csv);
        QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::reussi);
        QCOMPARE(r.eleves, lignes(eleves));
        QCOMPARE(r.classes, classes);
    }

    // A CSV file of separators alone is refused before it is split into millions of fields;
    // a large real list is read.
    void csv_trop_de_champs()
    {
        const Liste_eleves::Feuille virgules = Liste_eleves::lire_csv(QByteArray(2100000, ','));
        QCOMPARE(virgules.erreur, Liste_eleves::message_trop_de_cellules);
        QVERIFY(virgules.lignes.isEmpty());
        QByteArray grande("Nom,Prénom,Classe,Date,INE,Adresse,Ville\n");
        for (int i = 0; i < 20000; ++i)
            grande += "NOM" + QByteArray::number(i) + ",P,5A,2012-01-01,1234,1 rue,Lyon\n";
        const Liste_eleves::Resultat r
            = Liste_eleves::analyser(Liste_eleves::lire_csv(grande), Liste_eleves::Format::Csv);
        QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::reussi);
        QCOMPARE(r.eleves.size(), 20000);
    }

    void cellules_data()
    {
        QTest::addColumn<int>("colonne");
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("attendu"); // the class read, or the cell named in the message

        QTest::newRow("classe 6") << 2 << int(Liste_eleves::Cellule::Genre::nombre) << QStringLiteral("=6");
        QTest::newRow("nom en nombre")
            << 0 << int(Liste_eleves::Cellule::Genre::nombre) << QStringLiteral("A2");
        QTest::newRow("prénom en date")
            << 1 << int(Liste_eleves::Cellule::Genre::autre) << QStringLiteral("B2");
        QTest::newRow("classe en date")
            << 2 << int(Liste_eleves::Cellule::Genre::autre) << QStringLiteral("C2");
    }

    // A workbook cell that is not text: a class number is its text, anything else among the three
    // cells read is refused with the cell named.
    void cellules()
    {
        QFETCH(int, colonne);
        QFETCH(int, genre);
        QFETCH(QString, attendu);
        const auto texte = [](const QString &t) {
            Liste_eleves::Cellule c;
            c.genre = Liste_eleves::Cellule::Genre::texte;
            c.texte = t;
            return c;
        };
        Liste_eleves::Feuille feuille;
        feuille.colonnes = 3;
        feuille.lignes << QList<Liste_eleves::Cellule> { texte(QStringLiteral("Nom")), texte("Prénom"_t),
            texte(QStringLiteral("Classe")) };
        QList<Liste_eleves::Cellule> ligne { texte(QStringLiteral("A")), texte(QStringLiteral("B")),
            texte(QStringLiteral("5A")) };
        ligne[colonne].genre = Liste_eleves::Cellule::Genre(genre);
        ligne[colonne].nombre = 6;
        ligne[colonne].texte = QStringLiteral("2012-03-04");
        feuille.lignes << ligne;
        const Liste_eleves::Resultat r = Liste_eleves::analyser(feuille, Liste_eleves::Format::Xlsx);
        if (attendu.startsWith(QLatin1Char('='))) {
            QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::reussi);
            QCOMPARE(r.classes, QStringList { attendu.mid(1) });
        } else {
            QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::echec);
            QVERIFY2(r.message.contains(QStringLiteral("La cellule ") + attendu), qPrintable(r.message));
        }
    }
};

QTEST_MAIN(TestListeEleves)
#include "tst_liste_eleves.moc"
