// The tavorel-pdf helper's plain parts: its command line both ways, the page layout, which local
// files a document may load and under which addresses, and the page handed to the engine.

#include "aide_cas.h"

#include "pdf_tavo/acces_fichiers.h"
#include "pdf_tavo/demande_pdf.h"
#include "pdf_tavo/page_pdf.h"

#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QtTest>

// Checks the PDF helper's logic without running an engine: a request goes to arguments and back, a
// path to an address and back, and HTML to the page that would be printed. Where a check is table
// driven, the slot ending in _data fills the rows and Qt Test runs the slot of the same name once
// for each row, fetching the columns by name. acces() is the check that needs real files and
// links, which it builds under the environment's base directory before asking for a verdict. The
// verdict type is registered here because table values are stored by metatype, and QFETCH needs
// exactly the declared type.
Q_DECLARE_METATYPE(Acces_Fichiers::Verdict)

class TestPdfDemande : public Test_Environnement
{
    Q_OBJECT

private:
    // Joins with a slash and normalises nothing, so a name such as "tavo/../ailleurs/image.jpg"
    // reaches the code under test with its ".." intact.
    QString base(const QString &nom) const { return env->base() + QLatin1Char('/') + nom; }

private slots:
    // What the worker writes, the helper reads back unchanged, whatever the paths hold.
    void aller_retour()
    {
        // Each field gets a value different from the one expected of a bare request further down,
        // so a field lost on the way cannot pass by falling back to its default.
        Demande_Pdf demande;
        demande.orientation = QPageLayout::Landscape;
        // The order is left, top, right, bottom. Four different values make two swapped sides show
        // up.
        demande.marges_mm = QMarginsF(12.5, 15, 8, 20);
        // The lone "-" is the same text as the separator before the PDF. It has to come back as an
        // allowed path and must not end the options early.
        demande.autorises = QStringList { "/maison/.tavo"_t, "/images/--quiet « été ».jpg"_t, "-"_t };
        demande.chemin_pdf = "/d/--fiche 'a' \"b\".pdf"_t;
        demande.zoom = 0.75;
        QString erreur;
        const std::optional<Demande_Pdf> lue = Demande_Pdf::analyser(demande.arguments(), &erreur);
        // A failed QVERIFY2 returns from the slot, so the dereferences of lue below are reached
        // only when it holds a request.
        QVERIFY2(lue, qPrintable(erreur));
        QCOMPARE(lue->orientation, demande.orientation);
        QCOMPARE(lue->marges_mm, demande.marges_mm);
        QCOMPARE(lue->autorises, demande.autorises);
        QCOMPARE(lue->chemin_pdf, demande.chemin_pdf);
        QCOMPARE(lue->zoom, 0.75);
        // The PDF comes last, after "-": never taken for an option.
        QCOMPARE(demande.arguments().mid(demande.arguments().size() - 2),
            (QStringList { "-"_t, demande.chemin_pdf }));

        // Nothing but the PDF: a portrait page with 10 mm margins, the usual scale.
        const std::optional<Demande_Pdf> simple = Demande_Pdf::analyser({ "-"_t, "/d/f.pdf"_t }, &erreur);
        // The margins are pinned to 10 here, but the scale is compared with the class's own
        // constant, so changing that constant does not break this check.
        QVERIFY(simple);
        QCOMPARE(simple->orientation, QPageLayout::Portrait);
        QCOMPARE(simple->marges_mm, QMarginsF(10, 10, 10, 10));
        QCOMPARE(simple->zoom, Demande_Pdf::zoom_par_defaut);
        QVERIFY(simple->autorises.isEmpty());
    }

    void arguments_refuses_data()
    {
        // raison is a fragment looked up with contains(), not the full message. The rows can
        // therefore stay short while the rest of the wording remains free to change.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("raison");
        // This row and the next expect the same reason: the separator and the path form one rule,
        // and missing either of them breaks it.
        QTest::newRow("sans PDF") << QStringList { "-"_t } << "« - » puis le PDF"_t;
        QTest::newRow("sans tiret") << QStringList { "/d/f.pdf"_t } << "« - » puis le PDF"_t;
        QTest::newRow("PDF relatif") << QStringList { "-"_t, "f.pdf"_t } << "absolu"_t;
        QTest::newRow("option inconnue")
            << QStringList { "--javascript"_t, "-"_t, "/d/f.pdf"_t } << "incompris"_t;
        // The longest fragment of the table: the message has to name both the option and the text
        // that could not be read.
        QTest::newRow("marge illisible") << QStringList { "--marge-haut"_t, "abc"_t, "-"_t, "/d/f.pdf"_t }
                                         << "marge invalide (--marge-haut) : abc"_t;
        // "-3" opens with a dash like an option, but it stands where a value is due. It must be
        // refused as a margin, not as an unknown argument.
        QTest::newRow("marge négative")
            << QStringList { "--marge-bas"_t, "-3"_t, "-"_t, "/d/f.pdf"_t } << "marge invalide"_t;
        // Each margin is acceptable alone. Together they take 200 of the 210 mm of a portrait A4
        // page, and the 10 mm left count as no room.
        QTest::newRow("marges plus larges que la page")
            << QStringList { "--marge-gauche"_t, "100"_t, "--marge-droite"_t, "100"_t, "-"_t, "/d/f.pdf"_t }
            << "pas de place"_t;
        QTest::newRow("orientation") << QStringList { "--orientation"_t, "Diagonale"_t, "-"_t, "/d/f.pdf"_t }
                                     << "orientation inconnue"_t;
        QTest::newRow("zoom") << QStringList { "--zoom"_t, "0"_t, "-"_t, "/d/f.pdf"_t } << "zoom invalide"_t;
    }
    void arguments_refuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, raison);
        // Declared outside the calls on purpose: the reason left by the row's refusal is still in
        // it when --version is parsed.
        QString erreur;
        QVERIFY(!Demande_Pdf::analyser(arguments, &erreur));
        QVERIFY2(erreur.contains(raison), qPrintable(erreur));

        // --version alone: nothing and no reason.
        QVERIFY(!Demande_Pdf::analyser({ "--version"_t }, &erreur));
        // The text was filled by the refusal above, so finding it empty shows that analyser()
        // clears it. A caller can tell --version from a bad command line by this empty reason.
        QVERIFY(erreur.isEmpty());
    }

    // A4 in either orientation, with the margins in millimetres; a comma is read as a point.
    void mise_en_page()
    {
        QString erreur;
        const std::optional<Demande_Pdf> demande
            = Demande_Pdf::analyser({ "--orientation"_t, "Landscape"_t, "--marge-haut"_t, "12,5"_t,
                                        "--marge-gauche"_t, "7"_t, "-"_t, "/d/f.pdf"_t },
                &erreur);
        QVERIFY2(demande, qPrintable(erreur));
        const QPageLayout page = demande->mise_en_page();
        QCOMPARE(page.pageSize().id(), QPageSize::A4);
        QCOMPARE(page.orientation(), QPageLayout::Landscape);
        QCOMPARE(page.units(), QPageLayout::Millimeter);
        // Left is 7 and top is 12.5, read from "12,5". Right and bottom were not given and keep
        // the default of 10.
        QCOMPARE(page.margins(), QMarginsF(7, 12.5, 10, 10));
        // fullRect() follows the orientation, so the width is the long side: 297 mm / 25.4 * 72 is
        // about 841.9 points, and 210 mm gives about 595.3. The tolerance of one point absorbs the
        // rounding to whole points.
        const QSizeF taille = page.fullRect(QPageLayout::Point).size();
        QVERIFY(qAbs(taille.width() - 842) < 1 && qAbs(taille.height() - 595) < 1);
    }

    // The local file named by an attribute, in each of the forms a document may use.
    void references_data()
    {
        // An empty chemin means that the value names no local file. QCOMPARE treats a null and an
        // empty QString as equal, so either one may be returned.
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("chemin");
        QTest::newRow("chemin absolu") << "/a/b c/été.jpg"_t
                                       << "/a/b c/été.jpg"_t;
        // %C3%A9 is the UTF-8 form of é, two encoded bytes for one character, so decoding has to
        // work on bytes and not on single characters.
        QTest::newRow("URL encodée") << "file:///a/b%20c/%C3%A9t%C3%A9.jpg"_t
                                     << "/a/b c/été.jpg"_t;
        QTest::newRow("URL localhost") << "file://localhost/a/b.jpg"_t
                                       << "/a/b.jpg"_t;
        QTest::newRow("URL non encodée") << "file:///a/b c.jpg"_t
                                         << "/a/b c.jpg"_t;
        // Character references are resolved before the text is taken as a path: &amp; gives &,
        // &#39; gives an apostrophe and &#x20; a blank.
        QTest::newRow("références HTML") << "/a/b&amp;c&#39;d&#x20;e.jpg"_t
                                         << "/a/b&c'd e.jpg"_t;
        QTest::newRow("blancs autour") << "  /a/b.jpg "_t
                                       << "/a/b.jpg"_t;
        // A file URL with a host other than localhost points to another machine, so it yields no
        // local path, although its scheme is the local one.
        QTest::newRow("partage réseau") << "file://serveur/partage/b.jpg"_t << QString();
        QTest::newRow("relatif") << "images/b.jpg"_t << QString();
        QTest::newRow("distant") << "http://exemple.fr/b.jpg"_t << QString();
        // The value opens with a slash, but two slashes start a host name. Testing the first
        // character alone would take it for an absolute path.
        QTest::newRow("sans schéma") << "//exemple.fr/b.jpg"_t << QString();
        QTest::newRow("données") << "data:image/png;base64,AAAA"_t << QString();
    }
    void references()
    {
        QFETCH(QString, valeur);
        QFETCH(QString, chemin);
        QCOMPARE(Acces_Fichiers::chemin_reference(valeur), chemin);
    }

    // A local file's address under the helper's scheme leads back to the same file, whatever its
    // name holds; other addresses lead to no file.
    void adresses()
    {
        // Each name holds characters with a meaning in a URL. Left bare, "#" would start a
        // fragment and "?" a query, cutting the name short, and the "%" of "100%.png" would look
        // like the start of an escape.
        for (const QString &chemin :
            { "/a/b c/été « 1 ».jpg"_t, "/a/100%.png"_t, "/a/#x?y=z.jpg"_t, "/a/b&c;d.jpg"_t }) {
            // The address is written out encoded and parsed again below, so the comparison covers
            // the text form and not just the QUrl object in memory.
            const QUrl url = Acces_Fichiers::url_fichier(chemin);
            QCOMPARE(url.scheme(), Acces_Fichiers::schema());
            QCOMPARE(Acces_Fichiers::chemin_local(QUrl::fromEncoded(url.toEncoded())), chemin);
        }
        QVERIFY(Acces_Fichiers::chemin_local(Acces_Fichiers::url_page()).isEmpty());
        QVERIFY(Acces_Fichiers::chemin_local(QUrl("file:///a/b.jpg"_t)).isEmpty());
        // The host is not the "fichier" that page_preparee() expects in file addresses, so the
        // path after it must not be taken for a file.
        QVERIFY(Acces_Fichiers::chemin_local(QUrl("tavorel://autre/a/b.jpg"_t)).isEmpty());
    }

    // Which files are served: pictures inside the allowed places, known by their content.
    void acces_data()
    {
        // demande is relative to the base directory, except in the last row. type stays empty for
        // anything that is not served.
        QTest::addColumn<QString>("demande");
        QTest::addColumn<Acces_Fichiers::Verdict>("verdict");
        QTest::addColumn<QByteArray>("type");
        using V = Acces_Fichiers::Verdict;
        QTest::newRow("image du dossier autorisé")
            << "tavo/image.jpg"_t << V::Servi << QByteArray("image/jpeg");
        QTest::newRow("sous-dossier") << "tavo/sous/icone.png"_t << V::Servi << QByteArray("image/png");
        // The type comes from the bytes: the file is saved as PNG under a .jpg name and must be
        // announced as image/png.
        QTest::newRow("PNG nommé .jpg") << "tavo/faux.jpg"_t << V::Servi << QByteArray("image/png");
        QTest::newRow("fichier autorisé seul")
            << "images/oeuvre.jpg"_t << V::Servi << QByteArray("image/jpeg");
        // Allowing a single file opens that file alone; another picture in the same directory
        // stays refused.
        QTest::newRow("son voisin") << "images/voisine.jpg"_t << V::Refuse << QByteArray();
        QTest::newRow("hors des lieux") << "ailleurs/image.jpg"_t << V::Refuse << QByteArray();
        // The text starts with an allowed directory, but the ".." leads out of it, so the path
        // must be resolved before it is compared.
        QTest::newRow("remontée") << "tavo/../ailleurs/image.jpg"_t << V::Refuse << QByteArray();
        // "tavo-bis" starts with the letters of the allowed "tavo". The comparison has to stop at
        // a path separator, or this directory would be let in.
        QTest::newRow("préfixe trompeur") << "tavo-bis/image.jpg"_t << V::Refuse << QByteArray();
        QTest::newRow("texte") << "tavo/notes.txt"_t << V::Refuse << QByteArray();
        QTest::newRow("texte nommé .jpg") << "tavo/texte.jpg"_t << V::Refuse << QByteArray();
        QTest::newRow("dossier") << "tavo/sous"_t << V::Refuse << QByteArray();
        // A link is judged by where it leads: this one sits in an allowed directory but points
        // outside, while lien_interieur.jpg stays inside and is served.
        QTest::newRow("lien vers l'extérieur") << "tavo/lien.jpg"_t << V::Refuse << QByteArray();
        QTest::newRow("lien intérieur")
            << "tavo/lien_interieur.jpg"_t << V::Servi << QByteArray("image/jpeg");
        QTest::newRow("absente autorisée") << "tavo/absente.jpg"_t << V::Absent << QByteArray();
        // Outside the allowed places a missing file gets the same answer as an existing one, so
        // the verdict does not tell whether the file is there.
        QTest::newRow("absente hors des lieux") << "ailleurs/absente.jpg"_t << V::Refuse << QByteArray();
        QTest::newRow("chemin relatif") << "relatif"_t << V::Refuse << QByteArray();
    }
    void acces()
    {
        QFETCH(QString, demande);
        QFETCH(Acces_Fichiers::Verdict, verdict);
        QFETCH(QByteArray, type);
        // The whole tree is built again for each row. QFile::link() fails when the link's name is
        // already taken, so this relies on a base directory that is empty at the start of each
        // row.
        for (const QString &dossier : { "tavo/sous"_t, "tavo-bis"_t, "images"_t, "ailleurs"_t })
            QVERIFY(QDir().mkpath(base(dossier)));
        // A new QImage holds uninitialised pixels, hence the fill before it is saved.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (const QString &nom : { "tavo/image.jpg"_t, "images/oeuvre.jpg"_t, "images/voisine.jpg"_t,
                 "ailleurs/image.jpg"_t, "tavo-bis/image.jpg"_t })
            QVERIFY(image.save(base(nom), "JPEG"));
        QVERIFY(image.save(base("tavo/sous/icone.png"_t), "PNG"));
        // The explicit format wins over the suffix, which is how PNG bytes end up under a .jpg
        // name.
        QVERIFY(image.save(base("tavo/faux.jpg"_t), "PNG"));
        QVERIFY(ecrire_fichier(base("tavo/notes.txt"_t), "secret"));
        QVERIFY(ecrire_fichier(base("tavo/texte.jpg"_t), "pas une image"));
        // The first argument is the target and the second the link to create; swapping them would
        // fail, since the target's name already exists.
        QVERIFY(QFile::link(base("ailleurs/image.jpg"_t), base("tavo/lien.jpg"_t)));
        QVERIFY(QFile::link(base("tavo/image.jpg"_t), base("tavo/lien_interieur.jpg"_t)));

        // The relative entry is in the allowed list too, so the last row shows that a relative
        // path is refused even when it matches an entry word for word.
        const Acces_Fichiers acces({ base("tavo"_t), base("images/oeuvre.jpg"_t), "relatif"_t });
        const QString chemin = demande == "relatif"_t ? demande : base(demande);
        const Acces_Fichiers::Reponse reponse = acces.juger(chemin);
        QCOMPARE(reponse.verdict, verdict);
        QCOMPARE(reponse.type, type);
        if (verdict == Acces_Fichiers::Verdict::Servi)
            QVERIFY(QFileInfo(reponse.chemin).isFile());
    }

    // The page given to the engine: local addresses under the helper's scheme, everything else
    // left as it was, the encoding declared first, the scale last in the head.
    void page_preparee()
    {
        // The source mixes both quote styles, both letter cases, encoded and plain paths, and
        // addresses that have to stay as they are.
        const QString html
            = "<html><head><title></title>\n<style type=\"text/css\">\n@page { size: landscape; } "
              "body { color:#000 }\n</style>\n</head>\n<body><img src=\"/a/b c.jpg\" width=\"30\">"
              "<IMG SRC='file:///a/%C3%A9t%C3%A9.png'><img src=\"http://exemple.fr/x.png\">"
              "<link rel=\"stylesheet\" href=\"file:///a/s.css\"><p>src=\"/pas/un/attribut\"</p>"
              "<img src=\"relatif.png\"></body></html>"_t;
        const QString page = Page_Pdf::preparer(html, 0.5);
        const QString schema = Acces_Fichiers::schema();
        QVERIFY2(page.contains("<img src=\""_t + schema + "://fichier/a/b%20c.jpg\" width=\"30\">"_t),
            qPrintable(page));
        // Single quotes become double ones and the capitals are kept. The é was encoded in the
        // source and must be encoded once here, not turned into %25C3%25A9.
        QVERIFY2(page.contains("<IMG SRC=\""_t + schema + "://fichier/a/%C3%A9t%C3%A9.png\">"_t),
            qPrintable(page));
        QVERIFY(page.contains("href=\""_t + schema + "://fichier/a/s.css\""_t));
        QVERIFY(page.contains("<img src=\"http://exemple.fr/x.png\">"_t));
        QVERIFY(page.contains("<img src=\"relatif.png\">"_t));
        QVERIFY(!page.contains("file:"_t));
        QVERIFY(page.startsWith("<html><head><meta charset=\"utf-8\"><title>"_t));
        const QString echelle = "<style>body { zoom: 0.5; } * { font-variant-ligatures: none; }</style>"_t;
        const int zoom = page.indexOf(echelle);
        // Coming after the document's own style lets these rules win over earlier ones of equal
        // weight. A missing block gives -1, which fails here as well.
        QVERIFY(zoom > page.indexOf("@page { size: landscape; }"_t));
        // The end of the block is compared with the start of the closing tag, so nothing may stand
        // between them, not even a line end.
        QCOMPARE(zoom + echelle.size(), page.indexOf("</head>"_t));

        // Without a head, both go in front of the body, or of everything.
        QVERIFY(Page_Pdf::preparer("<body><p>x</p></body>"_t, 0.5).contains("</style><body>"_t));
        // endsWith() checks that the fragment itself is untouched and that the additions come
        // before it.
        QVERIFY(Page_Pdf::preparer("<p>x</p>"_t, 0.5).endsWith("<p>x</p>"_t));
    }
};

QTEST_MAIN(TestPdfDemande)
#include "tst_pdf_demande.moc"
