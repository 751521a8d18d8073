// The pupils' sheet from end to end: a sequence file opened in the tab, the sheet made through
// its button, the real progress dialog, each installed renderer and Poppler, then the PDF read
// back.

#include "aide_fiche_eleve.h"
#include "aide_pdf.h"

#include "config_tavo/chemin_ressources.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QtTest>

#include <poppler-qt5.h>

#include <memory>

namespace {

// Closing text of the progress dialog on success. Each result of faire_fiche is compared with it,
// so a failed rendering shows its own message in the test report.
const QString termine = QStringLiteral("Traitement terminé. Tout s'est bien passé !");
const QColor rouge(220, 20, 20);

// The colour of a picture's face: its most frequent opaque colour.
QColor teinte_principale(const QString &chemin)
{
    const QImage image(chemin);
    QHash<QRgb, int> nombres;
    // Pixels that are not fully opaque are left out, so a transparent surround or softened edges
    // cannot outnumber the face.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                ++nombres[image.pixel(x, y)];
    QRgb meilleure = 0;
    int plus = 0;
    // The comparison is strict: on equal counts the first colour met stays, and a QHash gives no
    // fixed order.
    for (auto it = nombres.cbegin(); it != nombres.cend(); ++it)
        if (it.value() > plus) {
            plus = it.value();
            meilleure = it.key();
        }
    return QColor(meilleure);
}

} // namespace

// Both tests follow one path: write a sequence file, load it into a new tab, call faire_fiche,
// then check the text or the drawn pixels of the PDF. Their _data slots give one row per renderer,
// so a failure names the renderer concerned.
class TestFicheElevePdf : public Test_Environnement
{
    Q_OBJECT

public:
    TestFicheElevePdf()
        : Test_Environnement(true)
    { }

private:
    QString maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }

    // Presses "Créer la fiche élève", saving as `pdf`, and runs the progress dialog to its end.
    QString faire_fiche(MiseEnPageSequenceEleve &onglet, const QString &pdf)
    {
        // This text stays if the click never opens the progress dialog, and then differs from the
        // expected ending.
        QString fin = QStringLiteral("<pas de dialogue>");
        // The hook is static and outlives this call, while it holds a reference to the local
        // `fin`. Any later click on the button needs a new hook first, which is why it is set here
        // on every call.
        MiseEnPageSequenceEleve::ouvrir_avancement = [&fin](const Document_A_Rendre &document) {
            Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Eleve, document, false);
            fenetre.show();
            fin = rendre_jusqu_a_la_fin(fenetre);
        };
        Dialogues::Scenario scenario;
        // The answer is queued before the click because the save dialog, the hook and the
        // rendering all run inside click(); `fin` is final when it returns.
        scenario.repondre(pdf);
        enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->click();
        garder_document(pdf);
        return fin;
    }

private slots:
    void fiche_eleve_de_bout_en_bout_data() { lignes_par_moteur(); }
    void fiche_eleve_de_bout_en_bout()
    {
        MOTEUR_DE_LA_LIGNE();
        QImage oeuvre(400, 300, QImage::Format_RGB32);
        oeuvre.fill(rouge);
        QByteArray jpeg;
        QBuffer tampon(&jpeg);
        tampon.open(QIODevice::WriteOnly);
        QVERIFY(oeuvre.save(&tampon, "JPEG", 95));
        const QString sequence = maison(QStringLiteral("le cercle.tvsq"));
        QVERIFY(ecrire_sequence(enregistrement_eleve({ jpeg }), sequence));

        MiseEnPageSequenceEleve onglet;
        {
            // The block ends the loading scenario before faire_fiche creates its own for the save
            // dialog.
            Dialogues::Scenario scenario;
            charger(onglet, sequence, scenario);
        }
        // click() does nothing on a disabled button, so this check separates a failed load from a
        // failed rendering.
        QVERIFY(enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled());

        // The default boxes and labels.
        const QString pdf = maison(QStringLiteral("fiche élève.pdf"));
        QCOMPARE(faire_fiche(onglet, pdf), termine);
        const QList<Texte_Page> pages = textes_du_pdf(pdf, 10, 10);
        QVERIFY(!pages.isEmpty());
        QString tout;
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages.at(i).haut,
                QStringLiteral("Mise en page de la séquence réalisée en utilisant Tavorel."));
            // Page numbers start at 1: the page at index 0 must end in "SEQ3 1".
            QCOMPARE(pages.at(i).bas, "5ème « Le cercle » SEQ3 "_t + QString::number(i + 1));
            // The space keeps the last word of a page from joining the first of the next.
            tout += pages.at(i).tout + QLatin1Char(' ');
        }
        for (const QString &attendu : { "Classe : 5ème"_t, QStringLiteral("Durée : 3 séances"), "Nom :"_t,
                 "Prénom :"_t, "Titre de la progression : « Le cercle »"_t, "Incitation : « Tout rond »"_t,
                 QStringLiteral("Demande : DEMANDE_TXT"), QStringLiteral("VOCAB_TXT"),
                 QStringLiteral("QUESTION_TXT"), QStringLiteral("OEUVRE_1"), QStringLiteral("EVAL_TXT"),
                 "Eval Elève"_t, QStringLiteral("/4") })
            QVERIFY2(tout.contains(attendu), qPrintable(attendu + QStringLiteral(" absent de : ") + tout));
        // These texts come from fields that the default boxes leave off the pupils' sheet.
        for (const QString &absent : { QStringLiteral("NOTIONS_TXT"), QStringLiteral("CONSIGNES_TXT"),
                 QStringLiteral("OBSERVATIONS_TXT"), QStringLiteral("CHAMP_TXT") })
            QVERIFY2(!tout.contains(absent), qPrintable(absent));

        // The artwork and the three smileys are drawn.
        const QList<QImage> images = pages_dessinees(pdf, 300); // the smileys are 18 pixels wide in the HTML
        // Counts are summed over the pages, so the test does not depend on where the page breaks
        // put a picture.
        int rouges = 0;
        for (const QImage &image : images)
            rouges += pixels_de_couleur(image, rouge);
        // A floor that proves presence, not size: the source picture has 400 × 300 = 120,000 red
        // pixels, and the sheet may scale it.
        QVERIFY2(rouges > 1000, qPrintable(QString::number(rouges)));
        for (const QString &smiley : { QStringLiteral("smiley_pas_content_orange_18x18.png"),
                 QStringLiteral("smiley_neutre_jaune_18x18.png"),
                 QStringLiteral("smiley_content_vert_18x18.png") }) {
            // The colour is read from the resource itself, so a redrawn smiley needs no new
            // constant here.
            const QColor teinte
                = teinte_principale(chemin_ressources(QStringLiteral("ressources_tavo/") + smiley));
            QVERIFY(teinte.isValid());
            int n = 0;
            for (const QImage &image : images)
                n += pixels_de_couleur(image, teinte, 16);
            QVERIFY2(n > 15, qPrintable(smiley + QStringLiteral(" : %1 (%2)").arg(n).arg(teinte.name())));
        }

        // Labels off: the words go, the class and the evaluation wording stay.
        case_eleve(onglet, 22)->setChecked(false);
        // A second name keeps this PDF apart from the first; the tab is not reloaded, so the box
        // just cleared is the one difference in its settings.
        const QString sans = maison(QStringLiteral("fiche élève sans entêtes.pdf"));
        QCOMPARE(faire_fiche(onglet, sans), termine);
        QString tout_sans;
        for (const Texte_Page &page : textes_du_pdf(sans, 10, 10))
            tout_sans += page.tout + QLatin1Char(' ');
        for (const QString &attendu : { "Classe : 5ème"_t, QStringLiteral("DEMANDE_TXT"), "« Le cercle »"_t,
                 "Eval Elève"_t, QStringLiteral("OEUVRE_1") })
            QVERIFY2(tout_sans.contains(attendu),
                qPrintable(attendu + QStringLiteral(" absent de : ") + tout_sans));
        // The colon makes these match the labels and not the contents: "DEMANDE_TXT" must remain
        // while "Demande :" goes.
        for (const QString &absent : { QStringLiteral("Demande :"), "Prénom :"_t,
                 QStringLiteral("Vocabulaire :"), QStringLiteral("Titre de la progression :"), "Durée :"_t })
            QVERIFY2(!tout_sans.contains(absent),
                qPrintable(absent + QStringLiteral(" présent dans : ") + tout_sans));
    }

    // A title holding line breaks (a file can; typing cannot) gives the sheet the same pages as a
    // title on one line: the same margins, its header and footer where they belong, the title on
    // one line in the footer. It once moved the margins' lines of the options file (120 mm).
    void titre_sur_plusieurs_lignes_data() { lignes_par_moteur(); }
    void titre_sur_plusieurs_lignes()
    {
        MOTEUR_DE_LA_LIGNE();
        QList<QList<Texte_Page>> fiches;
        // The second title mixes \n, \r\n and U+2028. With each break read as one space, \r\n
        // counting once, it becomes exactly the first title.
        for (const QString &titre :
            { "Le cercle 120 120 120 120"_t, "Le cercle\n120\n120\r\n120\u2028120"_t }) {
            QVariantList e = enregistrement_eleve();
            e[Enregistrement::progression] = titre;
            const QString sequence = maison(QStringLiteral("titre.tvsq"));
            QVERIFY(ecrire_sequence(e, sequence));
            MiseEnPageSequenceEleve onglet;
            {
                Dialogues::Scenario scenario;
                charger(onglet, sequence, scenario);
            }
            // The list's size numbers the files: "fiche 0.pdf" for the one-line title, "fiche
            // 1.pdf" for the broken one.
            const QString pdf = maison(QStringLiteral("fiche %1.pdf").arg(fiches.size()));
            QCOMPARE(faire_fiche(onglet, pdf), termine);
            fiches << textes_du_pdf(pdf, 10, 10);
        }
        // Without this, two PDFs with no pages would have equal sizes and the loop below would
        // check nothing.
        QVERIFY(!fiches.first().isEmpty());
        // Equal sizes also keep the index into the first sheet within range below.
        QCOMPARE(fiches.last().size(), fiches.first().size());
        for (int i = 0; i < fiches.last().size(); ++i) {
            const Texte_Page &page = fiches.last().at(i);
            QCOMPARE(page.haut, QStringLiteral("Mise en page de la séquence réalisée en utilisant Tavorel."));
            QCOMPARE(page.bas, "5ème « Le cercle 120 120 120 120 » SEQ3 "_t + QString::number(i + 1));
            // Comparing page by page catches changed margins that move text to another page even
            // when the page count stays the same.
            QCOMPARE(page.tout, fiches.first().at(i).tout);
        }
    }
};

// QTEST_MAIN supplies the application object that widgets need. The .moc is included below because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFicheElevePdf)
#include "tst_fiche_eleve_pdf.moc"
