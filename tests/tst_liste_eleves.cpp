// Opening a school's class list in the evaluation sheet tab: real workbooks made by a spreadsheet
// program and CSV files as schools export them, through the tab's button and the dialog seam.
// Within a class, pupils come in French alphabetical order.

#include "aide_cas.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"
#include "moteur_tavo/listes/lecture_isolee.h"
#include "moteur_tavo/listes/liste_eleves.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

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

// The text as UTF-16, little-endian, without a byte-order mark.
QByteArray utf16_le(const QString &texte)
{
    QByteArray octets;
    for (const QChar c : texte)
        octets.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return octets;
}

QStringList items(const QComboBox *combo)
{
    QStringList sortie;
    for (int i = 0; i < combo->count(); ++i)
        sortie << combo->itemText(i);
    return sortie;
}

const QStringList six_eleves { QStringLiteral("DUPONT|Hugo|5A"), QStringLiteral("PETIT|Louis|5A"),
    "LEROY|Noé|5B"_t, "MARTIN|Léa|5B"_t, "BERNARD|Chloé|6A"_t, QStringLiteral("DURAND|Emma|6A") };
const QStringList trois_classes { QStringLiteral("5A"), QStringLiteral("5B"), QStringLiteral("6A") };

enum class Boite { aucune, erreur, avertissement };

// What the console says when the file's order within a class was not alphabetical.
const QString ordre_alphabetique = "Les élèves de chaque classe ont été rangés par ordre alphabétique (nom, "
                                   "puis prénom) : le fichier ne les donnait pas dans cet ordre."_t;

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
        QTest::addColumn<QStringList>("ecartees"); // the console's lines of rows left out
        QTest::addColumn<bool>("reordonnee"); // the file's order within a class was not alphabetical

        const QStringList aucune;
        QTest::newRow("xls Nom Prénom Classe Date")
            << "nom_prenom_classe_naissance.xls"_t << six_eleves << trois_classes << aucune << true;
        QTest::newRow("xlsx Nom Prénom Classe Date")
            << "nom_prenom_classe_naissance.xlsx"_t << six_eleves << trois_classes << aucune << true;
        QTest::newRow("xls Classe Nom Prénom")
            << "classe_nom_prenom.xls"_t << six_eleves << trois_classes << aucune << true;
        QTest::newRow("xlsx Classe Nom Prénom")
            << "classe_nom_prenom.xlsx"_t << six_eleves << trois_classes << aucune << true;
        // Upper-case extensions read like lower-case ones.
        QTest::newRow(".XLS") << "majuscules.XLS"_t << six_eleves << trois_classes << aucune << true;
        QTest::newRow(".XLSX") << "majuscules.XLSX"_t << six_eleves << trois_classes << aucune << true;
        const QStringList classe_six { QStringLiteral("DUPONT|Hugo|5A"), "MARTIN|Léa|6"_t,
            QStringLiteral("PETIT|Louis|6") };
        QTest::newRow("xls classe 6 en nombre")
            << "classe_nombre.xls"_t << classe_six << QStringList { "5A"_t, "6"_t } << aucune << false;
        QTest::newRow("xlsx classe 6 en nombre")
            << "classe_nombre.xlsx"_t << classe_six << QStringList { "5A"_t, "6"_t } << aucune << false;
        const QStringList div { QStringLiteral("GARCIA|Lina|3A"), "SIMON|Léo|3A"_t,
            QStringLiteral("MICHEL|Tom|4B"), "LAURENT|Inès|5C"_t, QStringLiteral("MOREAU|Jade|6D") };
        const QStringList div_classes { "3A"_t, "4B"_t, "5C"_t, "6D"_t };
        QTest::newRow("csv Div.") << "div_3A_6D.csv"_t << div << div_classes << aucune << true;
        QTest::newRow(".CSV") << "LISTE_5A.CSV"_t << div << div_classes << aucune << true;
        QTest::newRow("csv ; Windows-1252")
            << "point_virgule_windows1252.csv"_t
            << QStringList { "FRANÇOIS|Anaïs|3B"_t, "CHÂTEAU|Jérôme|4A"_t, "LEFÈVRE|Zoé|4A"_t }
            << QStringList { "3B"_t, "4A"_t } << aucune << true;
        QTest::newRow("csv UTF-8 avec BOM")
            << "utf8_bom.csv"_t << QStringList { "ÉTIENNE|Maël|5A"_t, "ROUX|Océane|5B"_t }
            << QStringList { "5A"_t, "5B"_t } << aucune << false;
        const QStringList utf16 { "ÉTIENNE|Maël|5A"_t, "NGUYỄN|Thảo|5A"_t, "ROUX|Océane|5B"_t };
        QTest::newRow("csv UTF-16 LE avec BOM")
            << "utf16le_bom.csv"_t << utf16 << QStringList { "5A"_t, "5B"_t } << aucune << false;
        QTest::newRow("csv UTF-16 BE avec BOM")
            << "utf16be_bom.csv"_t << utf16 << QStringList { "5A"_t, "5B"_t } << aucune << false;
        // The pupil without a first name is left out, and said so, but their class still counts.
        QTest::newRow("csv prénom vide")
            << "prenom_vide.csv"_t << QStringList { QStringLiteral("BLANC|Lucas|6A") }
            << QStringList { "6A"_t, "6C"_t } << QStringList { "ligne 2 : prénom vide (FAURE, 6C)"_t }
            << false;
        // The header "Classe" is not a class, and the pupil of ULIS (sorted after it) stays.
        QTest::newRow("csv en-tête Classe")
            << "entete_classe_ulis.csv"_t
            << QStringList { QStringLiteral("CLEMENT|Rose|6A"), QStringLiteral("GIRARD, dit \"Gigi\"|Eva|6B"),
                   QStringLiteral("ROBIN|Paul|ULIS") }
            << QStringList { "6A"_t, "6B"_t, "ULIS"_t } << aucune << false;
        QTest::newRow("tabulations, Libellé classe en 5e colonne")
            << "tabulations_libelle_classe.csv"_t
            << QStringList { QStringLiteral("MULLER|Sarah|3A"), QStringLiteral("VINCENT|Adam|4C") }
            << QStringList { "3A"_t, "4C"_t } << aucune << false;
        QTest::newRow("en-tête seul")
            << "entete_seule.csv"_t << QStringList() << QStringList() << aucune << false;
        // Formulas whose value was not kept: a quoted constant is its text; a text cell `="5B"` too.
        QTest::newRow("xlsx formules sans valeur gardée")
            << "formules_sans_valeur.xlsx"_t
            << QStringList { "DUPONT|Jean|5A"_t, "MARTIN|Léa|5B"_t, "PETIT|Paul|5B"_t }
            << QStringList { "5A"_t, "5B"_t } << aucune << false;
        // Blank formatted cells up to the last column cost nothing.
        QTest::newRow("xlsx cases vides jusqu'à XFD")
            << "cases_vides_lointaines.xlsx"_t << QStringList { "DUPONT|Hugo|5A"_t, "LEROY|Noé|5B"_t }
            << QStringList { "5A"_t, "5B"_t } << aucune << false;

        // Blanks, non-breaking spaces and line breaks in cells: one class "5A", one "6 A".
        const QStringList propres { QStringLiteral("DUPONT|Hugo|5A"), QStringLiteral("PETIT|Louis|5A"),
            "LEROY|Noé|5B"_t, "MARTIN|Léa Marie|5B"_t, "BERNARD DUVAL|Chloé|6 A"_t,
            QStringLiteral("DURAND|Emma|6 A") };
        const QStringList propres_classes { "5A"_t, "5B"_t, "6 A"_t };
        for (const char *extension : { "csv", "xls", "xlsx" })
            QTest::newRow(qPrintable(QStringLiteral("%1 blancs, espaces insécables, sauts de ligne")
                                         .arg(QLatin1String(extension))))
                << "blancs_sauts."_t + QLatin1String(extension) << propres << propres_classes << aucune
                << true;
        // Title rows above the header; Prénom 1, Division in the fifth column.
        for (const char *extension : { "csv", "xls", "xlsx" })
            QTest::newRow(
                qPrintable(QStringLiteral("%1 titres au-dessus des en-têtes").arg(QLatin1String(extension))))
                << "titres_au_dessus."_t + QLatin1String(extension)
                << QStringList { QStringLiteral("GARCIA|Lina|3A"), "SIMON|Léo|3A"_t,
                       QStringLiteral("MOREAU|Jade|4B") }
                << QStringList { "3A"_t, "4B"_t } << aucune << true;
        // Merged title cells, then NOM D'USAGE, Prénom usuel, Sexe, Né(e) le, Div.
        for (const char *extension : { "xls", "xlsx" })
            QTest::newRow(qPrintable(
                QStringLiteral("%1 titre fusionné, Nom d'usage, Prénom usuel").arg(QLatin1String(extension))))
                << "titre_fusionne."_t + QLatin1String(extension)
                << QStringList { "ROUSSEL|Ilyes|4A"_t, "FONTAINE|Maëlle|4B"_t, "LAMBERT|Inès|4B"_t }
                << QStringList { "4A"_t, "4B"_t } << aucune << false;
        // Rows with an empty cell are left out and listed with their numbers; the blank row is not.
        const QStringList vides { "ligne 3 : nom vide (Léa, 5A)"_t, "ligne 4 : prénom vide (PETIT, 5B)"_t,
            "ligne 5 : classe vide (LEROY, Noé)"_t, "ligne 8 : nom, prénom et classe vides"_t };
        for (const char *extension : { "csv", "xls", "xlsx" })
            QTest::newRow(qPrintable(QStringLiteral("%1 cases vides").arg(QLatin1String(extension))))
                << "cases_vides."_t + QLatin1String(extension)
                << QStringList { QStringLiteral("DUPONT|Hugo|5A"), QStringLiteral("BLANC|Lucas|5B") }
                << QStringList { "5A"_t, "5B"_t } << vides << false;
        // Classes in natural order, numbers (cells holding numbers in the workbooks) included.
        const QStringList ordre { QStringLiteral("GAUTIER|Tom|5A"), "FABRE|Lou|5B"_t, "HENRY|Zoé|5C"_t,
            QStringLiteral("CARON|Paul|6"), QStringLiteral("ALBERT|Jules|10"),
            QStringLiteral("BRUN|Anna|301"), QStringLiteral("ETIENNE|Hugo|302"),
            QStringLiteral("DENIS|Rose|401") };
        for (const char *extension : { "csv", "xls", "xlsx" })
            QTest::newRow(qPrintable(QStringLiteral("%1 ordre naturel").arg(QLatin1String(extension))))
                << "ordre_naturel."_t + QLatin1String(extension) << ordre
                << QStringList { "5A"_t, "5B"_t, "5C"_t, "6"_t, "10"_t, "301"_t, "302"_t, "401"_t } << aucune
                << false;
    }

    // A list read: the pupils sorted by class, the classes in the combo box, the console text
    // (what is loaded, the pupils, the classes, the rows left out), a warning box when rows were
    // left out for an empty cell or no pupil was found, and the next step open when there is a
    // class to choose.
    void ouvrir_liste()
    {
        QFETCH(QString, fichier);
        QFETCH(QStringList, eleves);
        QFETCH(QStringList, classes);
        QFETCH(QStringList, ecartees);
        QFETCH(bool, reordonnee);
        FeuilleEvaluation onglet;
        const auto appels = ouvrir(onglet, donnee(fichier));
        // A list that gives no pupil, and no row left out to explain it, is said on its own.
        const bool sans_eleve = eleves.isEmpty() && ecartees.isEmpty();
        QCOMPARE(appels.size(), ecartees.isEmpty() && !sans_eleve ? 1 : 2);
        QCOMPARE(appels.first().genre, Genre::Ouvrir);
        if (sans_eleve) {
            QCOMPARE(appels.at(1).genre, Genre::Avertissement);
            QVERIFY2(appels.at(1).texte.contains("« "_t + fichier + " » ne contient aucun élève"_t),
                qPrintable(appels.at(1).texte));
        }
        QCOMPARE(appels.first().titre, "Ouvrir la liste des élèves"_t);
        QCOMPARE(appels.first().filtre, "Liste des élèves (.xls, .xlsx, .csv) (*.xls *.xlsx *.csv)"_t);
        if (!ecartees.isEmpty()) {
            QCOMPARE(appels.at(1).genre, Genre::Avertissement);
            QVERIFY2(appels.at(1).texte.contains(fichier), qPrintable(appels.at(1).texte));
            QVERIFY2(appels.at(1).texte.contains(ecartees.size() == 1
                             ? "n'a pas été retenue"_t
                             : QString::number(ecartees.size()) + " lignes de la liste"_t),
                qPrintable(appels.at(1).texte));
        }

        QCOMPARE(onglet.eleves(), lignes(eleves));
        QCOMPARE(items(enfant<QComboBox>(onglet, QStringLiteral("combo_choix_classe"))), classes);
        const auto *combo = onglet.findChild<QComboBox *>(QStringLiteral("combo_choix_classe"));
        QVERIFY(combo->isEnabled());
        QCOMPARE(items(combo), classes);
        QCOMPARE(combo->currentText(), classes.value(0));
        QVERIFY(!onglet.classe_choisie());
        QCOMPARE(onglet.findChild<QPushButton *>(QStringLiteral("bout_ouvrir_seq_prof"))->isEnabled(),
            !classes.isEmpty());

        QString pupilles;
        for (const QString &e : eleves)
            pupilles += QString(e).replace(QLatin1Char('|'), QLatin1Char(' ')) + QLatin1Char('\n');
        QStringList citees;
        for (const QString &c : classes)
            citees << QLatin1Char('\'') + c + QLatin1Char('\'');
        const auto nombre = [](int n, const QString &mot) {
            return QString::number(n) + QLatin1Char(' ') + mot + (n > 1 ? QStringLiteral("s") : QString());
        };
        QString attendu
            = QStringLiteral("Liste des élèves : %1 (%2, %3)\nSéquence : aucune séquence ouverte\n\n")
                  .arg(fichier, nombre(eleves.size(), "élève"_t), nombre(classes.size(), "classe"_t))
            + QStringLiteral("Liste des élèves de l'établissement :\n\n%1\n--> %2 élèves.\n\n"
                             "Liste des classes de l'établissement :\n\n[%3]\n--> %4 classes.")
                  .arg(pupilles, QString::number(eleves.size()), citees.join(QLatin1String(", ")),
                      QString::number(classes.size()));
        if (reordonnee)
            attendu += QStringLiteral("\n\n") + ordre_alphabetique + QLatin1Char('\n');
        if (!ecartees.isEmpty())
            attendu
                += "\n\nLignes non retenues :\n\n"_t + ecartees.join(QLatin1Char('\n')) + QLatin1Char('\n');
        QCOMPARE(onglet.findChild<QTextEdit *>(QStringLiteral("texte_console"))->toPlainText(), attendu);
        // The message log names the list and what it holds.
        QVERIFY2(contenu_texte(journal()).contains(
                     QStringLiteral("Liste des élèves chargée : %1 (%2 élèves, %3 classes")
                         .arg(donnee(fichier))
                         .arg(eleves.size())
                         .arg(classes.size())),
            qPrintable(contenu_texte(journal())));
    }

    void listes_des_ecoles_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QStringList>("eleves");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QStringList>("remarques"); // lines the console holds
        QTest::addColumn<int>("non_separes"); // pupils whose name could not be split

        // The national database's "pupils by class": Latin-1, ";", fourteen columns, codes and dates
        // written as `="5A"`; sorted by class and name already (ÉTIENNE among the E).
        const QStringList base { "BERNARD|Lucas|5A"_t, "ÉTIENNE|Maël|5A"_t, "FABRE|Inès|5A"_t,
            "N'DIAYE|Aïssatou|5A"_t, "DURAND|Chloé|5B"_t, "LE GOFF|Éloïse|5B"_t, "LEFÈVRE|Hugo|5B"_t,
            "MARTIN-LEROY|Zoé|5B"_t };
        const QStringList cinquiemes { "5A"_t, "5B"_t };
        // Converted by LibreOffice: the `="…"` cells become formulas, their text kept beside them.
        for (const char *extension : { "csv", "xlsx", "xls" })
            QTest::newRow(qPrintable(QStringLiteral("base élèves %1").arg(QLatin1String(extension))))
                << "base_eleves_par_classe."_t + QLatin1String(extension) << base << cinquiemes
                << QStringList() << 0;
        // A gradebook's list: a title, an empty line, "Élève;Classe;Né(e) le;Sexe", "NOM Prénom" in
        // one column, in no order; one name all in capitals.
        const QStringList carnet { "DE LA FONTAINE|Jean-Baptiste|5A"_t, "ÉMERY|Noé|5A"_t,
            "N'DIAYE|Aïssatou|5A"_t, "NGUYEN VAN AN||5A"_t, "LE GOFF|Éloïse|5B"_t,
            "MARTIN-LEROY|Zoé Anne|5B"_t };
        const QStringList remarques_carnet { "Le nom et le prénom des élèves sont dans une même colonne (« "
                                             "Élève ») : le nom est pris dans les "
                                             "mots écrits en majuscules, le prénom dans les autres."_t,
            "Pour un élève, ils n'ont pas pu être séparés (aucun mot ou tous les mots en majuscules, ou un "
            "seul "
            "mot) : le texte entier est gardé comme nom, sans prénom."_t,
            "- NGUYEN VAN AN (5A)"_t, ordre_alphabetique };
        for (const char *extension : { "csv", "xlsx", "xls" })
            QTest::newRow(qPrintable(QStringLiteral("carnet de notes %1").arg(QLatin1String(extension))))
                << "carnet_de_notes."_t + QLatin1String(extension) << carnet << cinquiemes << remarques_carnet
                << 1;
    }

    // Lists as school software writes them, and as LibreOffice converts them: every pupil with
    // their class as the spreadsheet shows it, the names split, the order alphabetical, and what
    // was done said in the console (and, for names that could not be split, in a message).
    void listes_des_ecoles()
    {
        QFETCH(QString, fichier);
        QFETCH(QStringList, eleves);
        QFETCH(QStringList, classes);
        QFETCH(QStringList, remarques);
        QFETCH(int, non_separes);
        FeuilleEvaluation onglet;
        const auto appels = ouvrir(onglet, donnee(fichier));
        QCOMPARE(onglet.eleves(), lignes(eleves));
        QCOMPARE(items(enfant<QComboBox>(onglet, QStringLiteral("combo_choix_classe"))), classes);
        const QString console = onglet.findChild<QTextEdit *>(QStringLiteral("texte_console"))->toPlainText();
        QVERIFY2(
            !console.contains(QLatin1Char('=')) && !console.contains(QLatin1Char('"')), qPrintable(console));
        QVERIFY2(!console.contains("Lignes non retenues"_t), qPrintable(console));
        for (const QString &remarque : remarques)
            QVERIFY2(console.contains(QLatin1Char('\n') + remarque + QLatin1Char('\n')), qPrintable(console));
        QCOMPARE(console.contains(ordre_alphabetique), remarques.contains(ordre_alphabetique));
        QCOMPARE(appels.size(), non_separes > 0 ? 2 : 1);
        if (non_separes > 0) {
            QCOMPARE(appels.at(1).genre, Genre::Avertissement);
            QVERIFY2(
                appels.at(1).texte.startsWith(
                    "Dans la liste « %1 », le nom et le prénom des élèves sont dans une même colonne (« Élève »)"_t
                        .arg(fichier)),
                qPrintable(appels.at(1).texte));
            QVERIFY2(appels.at(1).texte.contains("Pour un élève, le nom n'a pas pu être séparé du prénom"_t),
                qPrintable(appels.at(1).texte));
        }
        // The message log says the same.
        const QString log = contenu_texte(journal());
        for (const QString &remarque : remarques)
            QVERIFY2(log.contains(remarque), qPrintable(log));
    }

    void refus_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<Boite>("boite");
        QTest::addColumn<QString>("raison");

        QTest::newRow("xls une colonne") << "une_colonne.xls"_t << Boite::erreur << QString();
        QTest::newRow("xlsx une colonne") << "une_colonne.xlsx"_t << Boite::erreur << QString();
        QTest::newRow("csv une colonne") << "une_colonne.csv"_t << Boite::erreur << QString();
        QTest::newRow("annulé") << ""_t << Boite::aucune << QString();
        QTest::newRow("extension inconnue")
            << "liste.ods"_t << Boite::avertissement << "Seuls les fichiers .xls, .xlsx et .csv"_t;
        QTest::newRow("page web nommée .xls") << "page_web.xls"_t << Boite::avertissement
                                              << "c'est une page web (HTML) qui porte un nom en « .xls »"_t;
        QTest::newRow("XML 2003 nommé .xls")
            << "xml_2003.xls"_t << Boite::avertissement << "« Feuille de calcul XML 2003 » d'Excel"_t;
        QTest::newRow("csv vide") << "vide.csv"_t << Boite::avertissement << "Le fichier est vide."_t;
        QTest::newRow("sans colonne de classe")
            << "sans_classe.csv"_t << Boite::avertissement << "Aucune colonne de classe n'a été trouvée"_t;
        // The message lists the names a header may use.
        QTest::newRow("sans colonne de classe, noms acceptés")
            << "sans_classe.csv"_t << Boite::avertissement << "« Prénom usuel »"_t;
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
                                     << "Le fichier n'existe pas."_t;
        QTest::newRow("xls absent") << "absent.xls"_t << Boite::avertissement << "Le fichier n'existe pas."_t;
        // 7 bytes changed in titre_fusionne.xls make FreeXL read past its buffer and crash (Debian 12's
        // 1.0.6): only the reading program ends. A FreeXL that refuses it says the workbook is damaged.
        QTest::newRow("xls qui fait planter FreeXL")
            << "plante_freexl.xls"_t << Boite::avertissement << "endommagé"_t;
        // The 100,000 rows after an unclosed quote are not swallowed into one case.
        QTest::newRow("csv guillemet jamais refermé") << "guillemet_ouvert.csv"_t << Boite::avertissement
                                                      << "Le guillemet (\") ouvert à la ligne 3 du fichier"_t;
        // Names that lead to no regular file, made by the test ("@..."): refused before reading.
        QTest::newRow("dossier nommé .csv")
            << "@dossier"_t << Boite::avertissement << "C'est un dossier, pas un fichier"_t;
#if defined(Q_OS_UNIX)
        QTest::newRow("tube nommé .csv") << "@fifo"_t << Boite::avertissement << "tube nommé (FIFO)"_t;
        QTest::newRow("/dev/zero nommé .csv")
            << "@peripherique"_t << Boite::avertissement << "un périphérique (/dev/zero)"_t;
#endif
        // The reading program crashes, whatever the file: the file is said to be damaged.
        QTest::newRow("lecteur qui plante")
            << "@plante"_t << Boite::avertissement << "Le fichier « liste.csv » est endommagé ou illisible"_t;
    }

    // The path of a refusal case: a file of the test data, or one that the case makes.
    QString chemin_de_cas(const QString &fichier)
    {
        if (fichier.isEmpty() || !fichier.startsWith(QLatin1Char('@')))
            return fichier.isEmpty() ? QString() : donnee(fichier);
        const QString chemin = env->base() + QStringLiteral("/liste.csv");
        if (fichier == QStringLiteral("@dossier"))
            QDir().mkpath(chemin);
#if defined(Q_OS_UNIX)
        else if (fichier == QStringLiteral("@fifo"))
            ::mkfifo(QFile::encodeName(chemin).constData(), 0600);
        else if (fichier == QStringLiteral("@peripherique"))
            QFile::link(QStringLiteral("/dev/zero"), chemin);
#endif
        else if (fichier == QStringLiteral("@plante")) {
            ecrire_fichier(chemin, "Nom;Prénom;Classe\nA;B;5A\n");
            Lecture_Isolee::remplacer_tavorel_liste(QStringLiteral(TAVOREL_REP_BIN "/aide_lecteur_liste"));
            qputenv("TAVOREL_LECTEUR_MODE", "plante");
        }
        return chemin;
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
        const auto eleves = onglet.eleves();
        const QString console = onglet.findChild<QTextEdit *>(QStringLiteral("texte_console"))->toPlainText();

        const QString chemin = chemin_de_cas(fichier);
        const auto appels = ouvrir(onglet, chemin);
        Lecture_Isolee::remplacer_tavorel_liste(std::nullopt);
        qunsetenv("TAVOREL_LECTEUR_MODE");
        QCOMPARE(appels.size(), boite == Boite::aucune ? 1 : 2);
        if (boite == Boite::erreur) {
            QCOMPARE(appels.at(1).genre, Genre::Critique);
            QCOMPARE(appels.at(1).titre, QStringLiteral("Erreur"));
            QCOMPARE(appels.at(1).texte, texte_deux_colonnes);
        } else if (boite == Boite::avertissement) {
            QCOMPARE(appels.at(1).genre, Genre::Avertissement);
            QCOMPARE(appels.at(1).titre, QStringLiteral("Message"));
            QVERIFY2(appels.at(1).texte.contains(raison), qPrintable(appels.at(1).texte));
            QVERIFY(appels.at(1).texte.contains(QFileInfo(chemin).fileName()));
        }
        QCOMPARE(onglet.eleves(), eleves);
        QCOMPARE(onglet.classe_choisie(), std::optional<QString>(QStringLiteral("5C")));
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
        QCOMPARE(onglet.classe_choisie(), std::optional<QString>(QStringLiteral("4B")));
        ouvrir(onglet, donnee(QStringLiteral("utf8_bom.csv")));
        QVERIFY(!onglet.classe_choisie());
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
        // The older rule: a header beginning with a class prefix among the first three columns,
        // the two others being the surname and the first name.
        QTest::newRow("Cl. par son début") << QStringList { "Élève"_t, "Prén."_t, "Cl."_t }
                                           << QStringList { "A"_t, "B"_t, "4B"_t } << "A|B|4B"_t;
        QTest::newRow("cLASSE") << QStringList { "Nom"_t, "Prénom"_t, "cLASSE"_t }
                                << QStringList { "A"_t, "B"_t, "4B"_t } << "A|B|4B"_t;
        // Names are compared whatever their case: "dIV" is "Div.".
        QTest::newRow("dIV") << QStringList { "Nom"_t, "Prénom"_t, "dIV"_t }
                             << QStringList { "A"_t, "B"_t, "4B"_t } << "A|B|4B"_t;
        QTest::newRow("dI. n'est ni un nom ni un début de classe")
            << QStringList { "Nom"_t, "Prénom"_t, "dI."_t } << QStringList { "A"_t, "B"_t, "4B"_t } << "-"_t;
        QTest::newRow("Classe après la date")
            << QStringList { "Date de naissance"_t, "Prénom élève"_t, "Nom de famille"_t, "Classe"_t }
            << QStringList { "2012"_t, "B"_t, "A"_t, "4B"_t } << "A|B|4B"_t;
        QTest::newRow("Division en 4e colonne sans Nom")
            << QStringList { "INE"_t, "Élève"_t, "Prénom"_t, "Division"_t }
            << QStringList { "1"_t, "A"_t, "B"_t, "4B"_t } << "-"_t;
        QTest::newRow("Libellé classe, Premier prénom")
            << QStringList { "Premier prénom"_t, "NOM"_t, "Date"_t, "LIBELLE CLASSE"_t }
            << QStringList { "B"_t, "A"_t, "x"_t, "4B"_t } << "A|B|4B"_t;
        QTest::newRow("Prénom 1, Prénom 2, Division en 5e colonne")
            << QStringList { "Nom"_t, "Prénom 1"_t, "Prénom 2"_t, "Né(e) le"_t, "Division"_t }
            << QStringList { "A"_t, "B"_t, "C"_t, "2012"_t, "4B"_t } << "A|B|4B"_t;
        QTest::newRow("Nom d'usage, Prénom usuel, Libellé division")
            << QStringList { "N° INE"_t, "Nom d’usage"_t, "Prénom usuel"_t, "Libellé division"_t }
            << QStringList { "1"_t, "A"_t, "B"_t, "4B"_t } << "A|B|4B"_t;
        QTest::newRow("capitales sans accents, blancs et points") << QStringList { " NOM "_t, "PRENOM"_t,
            "D.I.V."_t } << QStringList { "A"_t, "B"_t, "4B"_t } << "A|B|4B"_t;
        // Named columns are taken by their names, whatever their order.
        QTest::newRow("Prénom avant Nom") << QStringList { "Prénom"_t, "Nom"_t, "Classe"_t }
                                          << QStringList { "B"_t, "A"_t, "4B"_t } << "A|B|4B"_t;
        // Two surname columns: the first from the left.
        QTest::newRow("Nom de famille puis Nom d'usage")
            << QStringList { "Nom de famille"_t, "Nom d'usage"_t, "Prénom"_t, "Classe"_t }
            << QStringList { "A"_t, "Z"_t, "B"_t, "4B"_t } << "A|B|4B"_t;
        QTest::newRow("Prénom 2 n'est pas le prénom")
            << QStringList { "Nom"_t, "Prénom 2"_t, "Date"_t, "Classe"_t }
            << QStringList { "A"_t, "B"_t, "x"_t, "4B"_t } << "-"_t;
        // A single pupil column, split: the surname in capitals, then the first names.
        QTest::newRow("Élève, Classe, Né(e) le, Sexe")
            << QStringList { "Élève"_t, "Classe"_t, "Né(e) le"_t, "Sexe"_t }
            << QStringList { "DE LA FONTAINE Jean-Baptiste"_t, "4B"_t, "21/05/2012"_t, "M"_t }
            << "DE LA FONTAINE|Jean-Baptiste|4B"_t;
        QTest::newRow("Nom et prénom, Division : deux colonnes")
            << QStringList { "Nom et prénom"_t, "Division"_t } << QStringList { "N'DIAYE Aïssatou"_t, "4B"_t }
            << "N'DIAYE|Aïssatou|4B"_t;
        QTest::newRow("NOM PRÉNOM, Cl. par son début")
            << QStringList { "NOM PRÉNOM"_t, "Cl."_t, "Option"_t }
            << QStringList { "LE GOFF Éloïse"_t, "4B"_t, "x"_t } << "LE GOFF|Éloïse|4B"_t;
        QTest::newRow("identité en 3e colonne")
            << QStringList { "INE"_t, "Classe"_t, "identite"_t }
            << QStringList { "1"_t, "4B"_t, "MARTIN-LEROY Zoé Anne"_t } << "MARTIN-LEROY|Zoé Anne|4B"_t;
        // The older rule takes no column whose header names something else.
        QTest::newRow("Nom, Classe, Né(e) le") << QStringList { "Nom"_t, "Classe"_t, "Né(e) le"_t }
                                               << QStringList { "A"_t, "4B"_t, "14/02/2013"_t } << "-"_t;
        QTest::newRow("Nom, Cl., Sexe")
            << QStringList { "Nom"_t, "Cl."_t, "Sexe"_t } << QStringList { "A"_t, "4B"_t, "F"_t } << "-"_t;
        QTest::newRow("INE, Nom, Cl.")
            << QStringList { "INE"_t, "Nom"_t, "Cl."_t } << QStringList { "1"_t, "A"_t, "4B"_t } << "-"_t;
        QTest::newRow("Option 1, Nom, Division") << QStringList { "Option 1"_t, "Nom"_t, "Division"_t }
                                                 << QStringList { "LV2"_t, "A"_t, "4B"_t } << "-"_t;
    }

    // A list the older rule would have read by a column that names something else: refused, the
    // message naming that column.
    void colonne_autre_chose()
    {
        const Liste_eleves::Resultat r = Liste_eleves::analyser(
            Liste_eleves::lire_csv("Liste;;\n;;\nNom;Classe;Né(e) le\nDUPONT;5A;14/02/2013\n"));
        QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::echec);
        QVERIFY2(r.message.startsWith(
                     "La colonne des classes a été trouvée (ligne 3), mais pas les colonnes du nom "
                     "et du prénom des élèves. La colonne « Né(e) le » ne contient ni le nom ni "
                     "le prénom des élèves."_t),
            qPrintable(r.message));
        QVERIFY(r.message.contains("« Nom et prénom »"_t));
    }

    void constante_de_formule_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("code") << "=\"5A\""_t
                              << "5A"_t;
        QTest::newRow("date") << "=\"14/02/2013\""_t
                              << "14/02/2013"_t;
        QTest::newRow("blancs autour") << " = \"5A\" "_t
                                       << "5A"_t;
        QTest::newRow("guillemets doublés") << "=\"Il dit \"\"oui\"\"\""_t
                                            << "Il dit \"oui\""_t;
        QTest::newRow("texte vide") << "=\"\""_t
                                    << ""_t;
        // Anything but a single quoted constant stays as written.
        QTest::newRow("vraie formule") << "=A1+1"_t
                                       << "=A1+1"_t;
        QTest::newRow("concaténation") << "=\"5\"&\"A\""_t
                                       << "=\"5\"&\"A\""_t;
        QTest::newRow("guillemet seul au milieu") << "=\"a\"b\""_t
                                                  << "=\"a\"b\""_t;
        QTest::newRow("guillemet jamais fermé") << "=\"5A"_t
                                                << "=\"5A"_t;
        QTest::newRow("signe égal seul") << "="_t
                                         << "="_t;
        QTest::newRow("sans signe égal") << "\"5A\""_t
                                         << "\"5A\""_t;
        QTest::newRow("texte ordinaire") << "DUPONT"_t
                                         << "DUPONT"_t;
    }

    // `="5A"`, as national exports write codes to keep them as text, reads as 5A.
    void constante_de_formule()
    {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(Liste_eleves::constante_de_formule(texte), attendu);
    }

    void separer_nom_prenom_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu"); // surname|first names, or "-" when doubtful
        QTest::newRow("particules") << "DE LA FONTAINE Jean-Baptiste"_t
                                    << "DE LA FONTAINE|Jean-Baptiste"_t;
        QTest::newRow("trait d'union, deux prénoms") << "MARTIN-LEROY Zoé Anne"_t
                                                     << "MARTIN-LEROY|Zoé Anne"_t;
        QTest::newRow("apostrophe") << "N'DIAYE Aïssatou"_t
                                    << "N'DIAYE|Aïssatou"_t;
        QTest::newRow("apostrophe typographique") << "D’ALEMBERT Jean"_t
                                                  << "D’ALEMBERT|Jean"_t;
        QTest::newRow("deux mots en capitales") << "LE GOFF Éloïse"_t
                                                << "LE GOFF|Éloïse"_t;
        QTest::newRow("capitales accentuées") << "ÉMERY-ŒUVRARD Noé"_t
                                              << "ÉMERY-ŒUVRARD|Noé"_t;
        QTest::newRow("prénom en premier") << "Zoé Anne MARTIN"_t
                                           << "MARTIN|Zoé Anne"_t;
        QTest::newRow("blancs en trop") << "  DUPONT \u00a0 Jean  "_t
                                        << "DUPONT|Jean"_t;
        QTest::newRow("initiale du prénom") << "MARTIN J."_t
                                            << "MARTIN|J."_t;
        QTest::newRow("sans capitales") << "dupont lucas"_t
                                        << "-"_t;
        QTest::newRow("initiale seule en capitale") << "Dupont A."_t
                                                    << "-"_t;
        QTest::newRow("tout en capitales") << "NGUYEN VAN AN"_t
                                           << "-"_t;
        QTest::newRow("un seul mot") << "DUPONT"_t
                                     << "-"_t;
        QTest::newRow("capitales au milieu") << "Marie DUPONT Claire"_t
                                             << "-"_t;
        QTest::newRow("nom écrit Dupont") << "Dupont Marie"_t
                                          << "-"_t;
    }

    void separer_nom_prenom()
    {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        const auto nom_prenom = Liste_eleves::separer_nom_prenom(texte);
        QCOMPARE(nom_prenom ? nom_prenom->first + QLatin1Char('|') + nom_prenom->second : QStringLiteral("-"),
            attendu);
    }

    // Where the surname, first name and class are found, from the header row alone.
    void colonnes()
    {
        QFETCH(QStringList, entetes);
        QFETCH(QStringList, ligne);
        QFETCH(QString, attendu);
        QByteArray csv
            = entetes.join(QLatin1Char(';')).toUtf8() + '\n' + ligne.join(QLatin1Char(';')).toUtf8() + '\n';
        const Liste_eleves::Resultat r = Liste_eleves::analyser(Liste_eleves::lire_csv(csv));
        if (attendu == QLatin1String("-")) {
            QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::echec);
            // The message says which names are accepted.
            QVERIFY2(r.message.contains(Liste_eleves::texte_noms_acceptes()), qPrintable(r.message));
        } else {
            QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::reussi);
            QCOMPARE(r.eleves, lignes({ attendu }));
        }
    }

    void lignes_csv_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QStringList>("eleves");
        QTest::addColumn<QStringList>("classes");

        QTest::newRow("par classe, puis par nom")
            << QByteArray("Nom;Prénom;Classe\nZ;a;5B\nA;b;5A\nY;c;5B\nB;d;5A\n")
            << QStringList { "A|b|5A"_t, "B|d|5A"_t, "Y|c|5B"_t, "Z|a|5B"_t }
            << QStringList { "5A"_t, "5B"_t };
        // French collation: accents and case weigh after the letters (É among the E, "emma" before
        // "Zoé"), a blank and an apostrophe before any letter; equal names keep the file's order.
        QTest::newRow("ordre alphabétique français")
            << QByteArray(
                   "Nom;Prénom;Classe\nZOLA;a;5A\nÉTIENNE;b;5A\nDURAND;Zoé;5A\nDURAND;emma;5A\n"
                   "DURAND;Élise;5A\nLEGRAND;c;5A\nLEFÈVRE;d;5A\nLE GOFF;e;5A\nNGUYEN;f;5A\nN'DIAYE;g;5A\n"
                   "ÉTIENNE;b;5A\nEVRARD;h;5A\n")
            << QStringList { "DURAND|Élise|5A"_t, "DURAND|emma|5A"_t, "DURAND|Zoé|5A"_t, "ÉTIENNE|b|5A"_t,
                   "ÉTIENNE|b|5A"_t, "EVRARD|h|5A"_t, "LE GOFF|e|5A"_t, "LEFÈVRE|d|5A"_t, "LEGRAND|c|5A"_t,
                   "N'DIAYE|g|5A"_t, "NGUYEN|f|5A"_t, "ZOLA|a|5A"_t }
            << QStringList { "5A"_t };
        // The header again (exports repeat it before each class) is no pupil and no class.
        QTest::newRow("en-tête répété")
            << QByteArray("Nom,Prénom,Div.\nA,B,4B\nNom,Prénom,Div.\nC,D,3A\n")
            << QStringList { "C|D|3A"_t, "A|B|4B"_t } << QStringList { "3A"_t, "4B"_t };
        QTest::newRow("en-tête répété, autre casse")
            << QByteArray("Nom;Prénom;Classe\nA;B;4B\nNOM;PRÉNOM;CLASSE\nC;D;3A\n")
            << QStringList { "C|D|3A"_t, "A|B|4B"_t } << QStringList { "3A"_t, "4B"_t };
        // A comma inside quotes on the header line is no separator.
        QTest::newRow("virgule entre guillemets") << QByteArray("\"Nom, usage\";Prénom;Classe\nA;B;5A\n")
                                                  << QStringList { "A|B|5A"_t } << QStringList { "5A"_t };
        // A Windows-1252 file whose only accented letter ends it (an unfinished UTF-8 sequence).
        QTest::newRow("Windows-1252 en fin de fichier")
            << QByteArray("Nom;Prénom;Classe\nA;B;5\xe9") << QStringList { "A|B|5é"_t }
            << QStringList { "5é"_t };
        QTest::newRow("fins de ligne CR LF, dernière ligne sans fin")
            << QByteArray("Nom,Prénom,Classe\r\nA,B,5A\r\nC,D,5A") << QStringList { "A|B|5A"_t, "C|D|5A"_t }
            << QStringList { "5A"_t };
        // A title line without any ";" does not make the comma the separator.
        QTest::newRow("titre puis point-virgule")
            << QByteArray("Liste des élèves, collège Renoir\n\nNom;Prénom;Classe\nA, dit B;C;5A\n")
            << QStringList { "A, dit B|C|5A"_t } << QStringList { "5A"_t };
        QTest::newRow("titre « Classe de 5A » seul dans sa case")
            << QByteArray("Classe de 5A;;\nNom;Prénom;Classe\nA;B;5A\n") << QStringList { "A|B|5A"_t }
            << QStringList { "5A"_t };
        QTest::newRow("UTF-16 LE sans marque") << utf16_le("Nom;Prénom;Classe\nA;B;5A"_t)
                                               << QStringList { "A|B|5A"_t } << QStringList { "5A"_t };
        QTest::newRow("ordre naturel")
            << QByteArray("Nom;Prénom;Classe\nA;a;6e10\nB;b;6e2\nC;c;6E1\nD;d;10\nE;e;6\nF;f;05\nG;g;5\n")
            << QStringList { "G|g|5"_t, "F|f|05"_t, "E|e|6"_t, "C|c|6E1"_t, "B|b|6e2"_t, "A|a|6e10"_t,
                   "D|d|10"_t }
            << QStringList { "5"_t, "05"_t, "6"_t, "6E1"_t, "6e2"_t, "6e10"_t, "10"_t };
    }

    // The rows of a CSV text: the header row found and dropped, a repeated header dropped, the
    // stable sort in natural order, the separator and the encoding.
    void lignes_csv()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QStringList, eleves);
        QFETCH(QStringList, classes);
        const Liste_eleves::Resultat r = Liste_eleves::analyser(Liste_eleves::lire_csv(octets));
        QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::reussi);
        QCOMPARE(r.eleves, lignes(eleves));
        QCOMPARE(r.classes, classes);
    }

    void guillemet_ouvert_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<int>("ligne"); // of the quote named by the refusal; 0: read
        QTest::addColumn<QStringList>("eleves");

        QByteArray cent_mille("Nom;Prénom;Classe\nA;\"B;5A\n");
        for (int i = 0; i < 100000; ++i)
            cent_mille += "NOM" + QByteArray::number(i) + ";P;5B\n";
        QTest::newRow("100 000 lignes après le guillemet") << cent_mille << 2 << QStringList();
        QTest::newRow("fins de ligne CR LF")
            << QByteArray("Titre\r\nNom;Prénom;Classe\r\n\"A;B;5A\r\nC;D;5A\r\n") << 3 << QStringList();
        QTest::newRow("fins de ligne CR")
            << QByteArray("Nom;Prénom;Classe\r\"A;B;5A\rC;D;5A\r") << 2 << QStringList();
        // The line of the file, a line break inside a closed quote counted.
        QTest::newRow("après une case sur deux lignes")
            << QByteArray("Nom;Prénom;Classe\n\"A\nA\";B;5A\nC;\"D;5A\nE;F;5A\n") << 4 << QStringList();
        // Unclosed at the very end: nothing follows it, the case is kept as read.
        QTest::newRow("dernière case")
            << QByteArray("Nom;Prénom;Classe\nA;B;\"5A") << 0 << QStringList { "A|B|5A"_t };
        // A quote inside a case is a character like another.
        QTest::newRow("guillemet au milieu d'une case")
            << QByteArray("Nom;Prénom;Classe\nO\"Hara;B;5A\nC;D;5A\n") << 0
            << QStringList { "C|D|5A"_t, "O\"Hara|B|5A"_t };
    }

    // A quote opened at the start of a case and never closed is refused with the line it opens
    // on, rather than every following row becoming one case of a single row.
    void guillemet_ouvert()
    {
        QFETCH(QByteArray, octets);
        QFETCH(int, ligne);
        QFETCH(QStringList, eleves);
        const Liste_eleves::Feuille feuille = Liste_eleves::lire_csv(octets);
        const Liste_eleves::Resultat r = Liste_eleves::analyser(feuille);
        if (ligne == 0) {
            QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::reussi);
            QCOMPARE(r.eleves, lignes(eleves));
            return;
        }
        QVERIFY(feuille.lignes.isEmpty());
        QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::echec);
        QVERIFY2(r.message.startsWith(
                     QStringLiteral("Le guillemet (\") ouvert à la ligne %1 du fichier n'est jamais refermé")
                         .arg(ligne)),
            qPrintable(r.message));
    }

    // The rows left out carry the numbers a spreadsheet program shows: a line break inside quotes
    // stays in its row, a blank line is a row.
    void numeros_des_lignes()
    {
        const Liste_eleves::Resultat r = Liste_eleves::analyser(Liste_eleves::lire_csv(
            "Titre\n\nNom;Prénom;Classe\n\"A\nA\";B;5A\n\nC;;5A\nNom;Prénom;Classe\n;D;5B\n"));
        QCOMPARE(r.issue, Liste_eleves::Resultat::Issue::reussi);
        QCOMPARE(r.ligne_titres, 3);
        QCOMPARE(r.eleves, lignes({ "A A|B|5A"_t }));
        QCOMPARE(r.classes, (QStringList { "5A"_t, "5B"_t }));
        QCOMPARE(r.lignes_incompletes(), 2);
        QCOMPARE(Liste_eleves::texte_lignes_ecartees(r),
            "ligne 6 : prénom vide (C, 5A)\nligne 7 : ligne des titres répétée\nligne 8 : nom vide (D, 5B)\n"_t);
    }

    void comparer_classes_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("6 < 10") << "6"_t
                                << "10"_t;
        QTest::newRow("10 < 301") << "10"_t
                                  << "301"_t;
        QTest::newRow("5A < 5B") << "5A"_t
                                 << "5B"_t;
        QTest::newRow("5B < 5C") << "5B"_t
                                 << "5C"_t;
        QTest::newRow("5C < 6A") << "5C"_t
                                 << "6A"_t;
        QTest::newRow("6e2 < 6e10") << "6e2"_t
                                    << "6e10"_t;
        QTest::newRow("casse à part d'abord") << "5a"_t
                                              << "5B"_t;
        QTest::newRow("accents à part d'abord") << "3é"_t
                                                << "3F"_t;
        QTest::newRow("5 < 05") << "5"_t
                                << "05"_t;
        QTest::newRow("chiffres avant lettres") << "301"_t
                                                << "ULIS"_t;
        QTest::newRow("grands nombres") << "99999999999999999999"_t
                                        << "100000000000000000000"_t;
    }

    // Natural order, both ways round.
    void comparer_classes()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(Liste_eleves::comparer_classes(a, b) < 0);
        QVERIFY(Liste_eleves::comparer_classes(b, a) > 0);
        QCOMPARE(Liste_eleves::comparer_classes(a, a), 0);
    }

    void cellules_propres_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("blancs aux bouts") << "  5A \t"_t
                                          << "5A"_t;
        QTest::newRow("insécable") << "5\u00a0A\u00a0"_t
                                   << "5 A"_t;
        QTest::newRow("insécable fine") << "Jean\u202fPierre"_t
                                        << "Jean Pierre"_t;
        QTest::newRow("saut de ligne") << "BERNARD\r\nDUVAL"_t
                                       << "BERNARD DUVAL"_t;
        QTest::newRow("espace de largeur nulle") << "5\u200bA"_t
                                                 << "5A"_t;
        QTest::newRow("rien que des blancs") << " \u00a0\n"_t
                                             << ""_t;
    }

    void cellules_propres()
    {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(Liste_eleves::texte_propre(texte), attendu);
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
        const Liste_eleves::Resultat r = Liste_eleves::analyser(Liste_eleves::lire_csv(grande));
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
        const Liste_eleves::Resultat r = Liste_eleves::analyser(feuille);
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
