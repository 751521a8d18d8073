// The help and information page.

#include "aide_tests.h"

#include "tavo_gui/info.h"

#include <QScrollBar>
#include <QtTest>

class TestInfo : public QObject
{
    Q_OBJECT

private slots:
    void morceaux_dans_l_ordre()
    {
        const QString html = Info::html();
        const QStringList morceaux = {
            QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"804\" height=\"260\"></p>")
                .arg(Info::chemin_bandeau()),
            QStringLiteral("<p><b><u>Version du logiciel :</u></b></p>"),
            QStringLiteral("<b>Tavorel</b> version 1.6.0<br />"),
            QStringLiteral("L'application fonctionne avec "),
            QStringLiteral("et Qt ") + QLatin1String(QT_VERSION_STR),
            QStringLiteral("<p><b><u>Développement :</u></b></p>"),
            QStringLiteral("<p><b><u>Remerciements (à) :</u></b></p>"),
            QStringLiteral("* "),
            QStringLiteral("<p><b><u>Autres Renseignements :</u></b></p>"),
            QStringLiteral("Type de processeur : "),
            QStringLiteral("Système d'exploitation : Linux<br />"),
            QStringLiteral("Version du système : "),
            QStringLiteral("Version du noyau : "),
            QStringLiteral("<p><b># ========================================= #<br />")
                + QStringLiteral("&nbsp;").repeated(18)
                + QStringLiteral(
                    "DOCUMENTATION / AIDE<br /># ========================================= #</b></p>"),
            QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"1024\" height=\"76351\"></p>")
                .arg(Info::chemin_documentation()),
        };
        int position = 0;
        for (const QString &morceau : morceaux) {
            const int trouve = html.indexOf(morceau, position);
            QVERIFY2(trouve >= 0, qPrintable(morceau));
            position = trouve + morceau.size();
        }
        QVERIFY(html.endsWith(morceaux.last()));
        QVERIFY(QFileInfo(Info::chemin_documentation()).isAbsolute());
    }

    void lecture_seule_et_selectionnable()
    {
        Info info;
        auto *texte = info.findChild<QTextEdit *>(QStringLiteral("texte_info"));
        QCOMPARE(texte->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        info.resize(900, 700);
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        texte->setFocus();
        QTest::keyClick(texte, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(texte->textCursor().hasSelection());
        const QString avant = texte->toHtml();
        QTest::keyClicks(texte, QStringLiteral("abc"));
        QTest::keyClick(texte, Qt::Key_Delete);
        QCOMPARE(texte->toHtml(), avant);
    }

    void la_documentation_n_est_lue_qu_a_l_affichage()
    {
        Info info;
        QCoreApplication::processEvents();
        QVERIFY(!info.texte()->documentation_chargee());
        QCOMPARE(info.texte()->images_chargees(), 0);
        info.resize(900, 700);
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        // The page scrolls down through the whole image.
        QScrollBar *barre = info.texte()->verticalScrollBar();
        QVERIFY2(barre->maximum() > 76351 - 700, qPrintable(QString::number(barre->maximum())));
        barre->setValue(barre->maximum());
        info.texte()->viewport()->repaint();
        QTRY_VERIFY(info.texte()->documentation_chargee());
    }
};

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
