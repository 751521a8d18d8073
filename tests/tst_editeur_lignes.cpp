// The row-editor mechanism shared by the editor's pages 3 to 7, on a minimal row of one field.

#include "aide_cas.h"

#include "moteur_tavo/editeur/editeur_lignes.h"

#include <QLineEdit>
#include <QtTest>

namespace {

struct Ligne_Essai
{
    QLineEdit *champ = nullptr;
    int numero = 0;
};

// A page of single-field rows: a new row shows "L<number>", a loaded one its saved text.
struct Page_Essai
{
    QListWidget liste;
    QList<Ligne_Essai> lignes;
    std::optional<QVariantList> finale;
    int reconstructions_par_signal = 0;
    std::unique_ptr<Editeur_Lignes<Ligne_Essai>> editeur;

    explicit Page_Essai(bool numeros_uniques = false)
    {
        Editeur_Lignes<Ligne_Essai>::Page page;
        page.marges = QMargins(10, 16, 10, 16);
        page.numeros_uniques = numeros_uniques;
        page.fabriquer = [](int numero, const QVariant *) {
            return Ligne_Essai { new QLineEdit(QStringLiteral("L%1").arg(numero)), numero };
        };
        page.champs = [](const Ligne_Essai &l) { return QList<QWidget *> { l.champ }; };
        page.remplir = [](Ligne_Essai &l, const QVariant &entree) { l.champ->setText(entree.toString()); };
        page.lire = [](const Ligne_Essai &l, int position) {
            return QVariant(QVariantList { l.champ->text(), position });
        };
        page.connecter = [this](const Ligne_Essai &l) {
            QObject::connect(l.champ, &QLineEdit::textChanged, &liste, [this] {
                ++reconstructions_par_signal;
                editeur->reconstruire();
            });
        };
        editeur = std::make_unique<Editeur_Lignes<Ligne_Essai>>(&liste, lignes, finale, page);
    }

    // The texts of the rows as the list shows them, top to bottom.
    QStringList textes_affiches() const
    {
        QStringList textes;
        for (int i = 0; i < liste.count(); ++i)
            textes << liste.itemWidget(liste.item(i))->findChild<QLineEdit *>()->text();
        return textes;
    }
    QStringList textes_lignes() const
    {
        QStringList textes;
        for (const Ligne_Essai &l : lignes)
            textes << l.champ->text();
        return textes;
    }
    QStringList textes_finale() const
    {
        QStringList textes;
        int position = 0;
        for (const QVariant &entree : *finale) {
            const QVariantList valeurs = entree.toList();
            if (valeurs.at(1).toInt() != position++)
                return { QStringLiteral("position fausse") };
            textes << valeurs.at(0).toString();
        }
        return textes;
    }

    void executer(const QString &operation)
    {
        if (operation == QLatin1String("+"))
            editeur->ajouter();
        else if (operation == QLatin1String("-"))
            editeur->supprimer();
        else if (operation == QLatin1String("^"))
            editeur->monter();
        else if (operation == QLatin1String("v"))
            editeur->descendre();
        else // a digit: that row becomes current
            liste.setCurrentRow(operation.toInt());
        // Widgets of removed rows are deleted later: let that happen before looking.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

class TestEditeurLignes : public Test_Environnement
{
    Q_OBJECT

private slots:
    // Each case runs its operations ("+" add, "-" remove, "^" up, "v" down, a digit makes that
    // row current) and checks the rows on screen, the row list and the final list agree.
    void operations_data()
    {
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QStringList>("textes");
        QTest::addColumn<int>("courante");

        QTest::newRow("trois ajouts") << "+ + +"_t << QStringList { "L0"_t, "L1"_t, "L2"_t } << -1;
        QTest::newRow("supprimer sans ligne courante: la dernière")
            << "+ + + -"_t << QStringList { "L0"_t, "L1"_t } << -1;
        QTest::newRow("supprimer la ligne courante") << "+ + + 1 -"_t << QStringList { "L0"_t, "L2"_t } << 1;
        QTest::newRow("supprimer la première") << "+ + + 0 -"_t << QStringList { "L1"_t, "L2"_t } << 0;
        QTest::newRow("supprimer la seule ligne") << "+ -"_t << QStringList {} << -1;
        QTest::newRow("supprimer sur une liste vide") << "-"_t << QStringList {} << -1;
        QTest::newRow("les numéros se répètent après un retrait")
            << "+ + + 1 - +"_t << QStringList { "L0"_t, "L2"_t, "L2"_t } << 1;
        QTest::newRow("monter la deuxième") << "+ + + 1 ^"_t << QStringList { "L1"_t, "L0"_t, "L2"_t } << 0;
        QTest::newRow("monter la dernière") << "+ + + 2 ^"_t << QStringList { "L0"_t, "L2"_t, "L1"_t } << 1;
        QTest::newRow("monter deux fois") << "+ + + 2 ^ ^"_t << QStringList { "L2"_t, "L0"_t, "L1"_t } << 0;
        QTest::newRow("monter la première") << "+ + + 0 ^"_t << QStringList { "L0"_t, "L1"_t, "L2"_t } << 0;
        QTest::newRow("monter sans ligne courante")
            << "+ + + ^"_t << QStringList { "L0"_t, "L1"_t, "L2"_t } << -1;
        QTest::newRow("descendre la première")
            << "+ + + 0 v"_t << QStringList { "L1"_t, "L0"_t, "L2"_t } << 1;
        QTest::newRow("descendre deux fois")
            << "+ + + 0 v v"_t << QStringList { "L1"_t, "L2"_t, "L0"_t } << 2;
        QTest::newRow("descendre la dernière")
            << "+ + + 2 v"_t << QStringList { "L0"_t, "L1"_t, "L2"_t } << 2;
        QTest::newRow("descendre sans ligne courante") << "+ + v"_t << QStringList { "L0"_t, "L1"_t } << -1;
        QTest::newRow("aller et retour") << "+ + + 1 v ^"_t << QStringList { "L0"_t, "L1"_t, "L2"_t } << 1;
        QTest::newRow("déplacer puis supprimer") << "+ + + 0 v -"_t << QStringList { "L1"_t, "L2"_t } << 1;
    }

    void operations()
    {
        QFETCH(QString, operations);
        QFETCH(QStringList, textes);
        QFETCH(int, courante);

        Page_Essai page;
        for (const QString &operation : operations.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            page.executer(operation);

        QCOMPARE(page.textes_affiches(), textes);
        QCOMPARE(page.textes_lignes(), textes);
        QCOMPARE(page.liste.currentRow(), courante);
        if (operations == QLatin1String("-")) {
            QVERIFY(!page.finale.has_value());
        } else {
            QVERIFY(page.finale.has_value());
            QCOMPARE(page.textes_finale(), textes);
        }
    }

    // A new row is marked selected through the first item, and each one's widget sits in its
    // own item with the row's size.
    void ajout_marque_la_premiere()
    {
        Page_Essai page;
        page.executer(QStringLiteral("+"));
        page.executer(QStringLiteral("+"));
        QVERIFY(page.liste.item(0)->isSelected());
        QVERIFY(!page.liste.item(1)->isSelected());
        QCOMPARE(page.liste.currentRow(), -1);
        QWidget *rangee = page.liste.itemWidget(page.liste.item(1));
        QCOMPARE(rangee->layout()->contentsMargins(), QMargins(10, 16, 10, 16));
        QCOMPARE(page.liste.item(1)->sizeHint(), rangee->sizeHint());
    }

    // A moved row keeps its own widget and what the user typed in it, and its signal still
    // rebuilds the final list in the new order.
    void deplacement_garde_la_saisie()
    {
        Page_Essai page;
        page.executer(QStringLiteral("+"));
        page.executer(QStringLiteral("+"));
        QLineEdit *deuxieme = page.lignes.at(1).champ;
        deuxieme->setText(QStringLiteral("tapé"));
        page.executer(QStringLiteral("1"));
        page.executer(QStringLiteral("^"));
        QCOMPARE(page.lignes.at(0).champ, deuxieme);
        QCOMPARE(page.textes_affiches(), (QStringList { "tapé"_t, "L0"_t }));
        deuxieme->setText(QStringLiteral("modifié"));
        QCOMPARE(page.textes_finale(), (QStringList { "modifié"_t, "L0"_t }));
    }

    // Loading replaces every row, fills before connecting (no rebuild), marks nothing, and
    // leaves the page without a final list until the next change.
    void chargement()
    {
        Page_Essai page;
        for (int i = 0; i < 3; ++i)
            page.executer(QStringLiteral("+"));
        page.editeur->charger({ QStringLiteral("a"), QStringLiteral("b") });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(page.textes_affiches(), (QStringList { "a"_t, "b"_t }));
        QCOMPARE(page.textes_lignes(), (QStringList { "a"_t, "b"_t }));
        QVERIFY(!page.finale.has_value());
        QCOMPARE(page.reconstructions_par_signal, 0);
        QVERIFY(!page.liste.item(0)->isSelected());
        QCOMPARE(page.lignes.at(1).numero, 1);

        page.lignes.at(1).champ->setText(QStringLiteral("b2"));
        QCOMPARE(page.reconstructions_par_signal, 1);
        QCOMPARE(page.textes_finale(), (QStringList { "a"_t, "b2"_t }));

        page.editeur->charger({});
        QCOMPARE(page.liste.count(), 0);
        QVERIFY(page.lignes.isEmpty());
        QVERIFY(!page.finale.has_value());
    }

    // With unique numbers a row never gets a number twice while the page lives; a load numbers
    // its rows from 0 and the next new row follows them.
    void numeros_uniques()
    {
        Page_Essai page(true);
        for (const char *operation : { "+", "+", "+", "1", "-", "+" })
            page.executer(QString::fromLatin1(operation));
        QCOMPARE(page.textes_lignes(), (QStringList { "L0"_t, "L2"_t, "L3"_t }));
        page.editeur->charger({ QStringLiteral("a"), QStringLiteral("b") });
        page.executer(QStringLiteral("+"));
        QCOMPARE(page.lignes.last().numero, 2);
    }
};

QTEST_MAIN(TestEditeurLignes)
#include "tst_editeur_lignes.moc"
