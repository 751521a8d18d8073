// SPDX-License-Identifier: GPL-3.0-or-later
// A sequence file received from someone else whose artistic references name files of this
// computer instead of holding their pictures: whatever the path leads to (a file beside the
// sequence or elsewhere, one of the working directory, a file the system makes up, a device, a
// library, a text, a FIFO, a folder, an SVG that draws other files, a picture made to take
// gigabytes, a real picture the teacher takes or declines), nothing but a real picture the
// teacher accepted ever reaches the saved file, the teacher sheet or the pupils' sheet, and every
// reference left without its picture is named once with the real reason.

#include "aide_editeur.h"
#include "aide_fiche_eleve.h"
#include "aide_html.h"
#include "aide_references.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/images/lecture_images.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImageWriter>
#include <QLibraryInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#endif

using namespace Enregistrement;

namespace {

const QString dossier_images = QStringLiteral(TAVOREL_IMAGES_TEST);
// A marker planted in the private text files. Finding these bytes in anything Tavorel wrote means
// that a text was copied through, so the value must not occur in any other test data.
const QByteArray secret = "NOTES_SECRETES_DE_LA_CLASSE_4E2";
const QString commentaire = QStringLiteral("Commentaire de la référence reçue");

QByteArray png_de(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// A PNG of 16000 x 16000 pixels (Qt's writer), as the only entry of an icon whose directory
// says 1 x 1.
QByteArray ico_enveloppant_un_png_geant()
{
    // Format_Mono stores one bit per pixel, so these 256 million pixels take 32 MB here, where a
    // 32-bit format would take about 1 GB. A single uniform value also lets the PNG compress to
    // very little.
    QImage image(16000, 16000, QImage::Format_Mono);
    image.fill(1);
    const QByteArray png = png_de(image);
    // The 22 bytes are the 6-byte icon header followed by one 16-byte directory entry. Starting
    // from zeros leaves the reserved fields valid, so only the others are written below.
    QByteArray ico(22, '\0');
    auto *d = reinterpret_cast<uchar *>(ico.data());
    // Type 1 means an icon, and the next field counts the entries. All the fields of this format
    // are little-endian, whatever the machine.
    qToLittleEndian<quint16>(1, d + 2);
    qToLittleEndian<quint16>(1, d + 4);
    d[6] = 1;
    d[7] = 1;
    qToLittleEndian<quint16>(1, d + 10);
    qToLittleEndian<quint16>(32, d + 12);
    // The entry gives the length of the picture, then its offset. Offset 22 is the end of the
    // header and directory, which is why the PNG must be appended directly after these bytes.
    qToLittleEndian<quint32>(quint32(png.size()), d + 14);
    qToLittleEndian<quint32>(22, d + 18);
    return ico + png;
}

// A real progressive JPEG (Qt's libjpeg writer), 64 x 64, whose frame then declares 30000 x
// 30000 pixels.
QByteArray jpeg_progressif_geant()
{
    QImage image(64, 64, QImage::Format_RGB32);
    // The fixed seed gives the same noise on every run. The mask applied to each pixel sets its
    // top byte, so the colours are opaque.
    QRandomGenerator aleatoire(3);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, aleatoire.generate() | 0xff000000u);
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter redacteur(&tampon, "jpeg");
    // Progressive writing is what makes the frame header start with the bytes FF C2. A baseline
    // file uses FF C0, and the search below would not find its marker.
    redacteur.setProgressiveScanWrite(true);
    if (!redacteur.write(image))
        qFatal("JPEG progressif impossible");
    auto *sof = reinterpret_cast<uchar *>(jpeg.data() + jpeg.indexOf("\xff\xc2"));
    // After the marker come two bytes of length and one of precision, so the height is at offset 5
    // and the width at offset 7, both big-endian. The compressed data stays that of 64 x 64
    // pixels, and only the declared size becomes 900 million pixels.
    qToBigEndian<quint16>(30000, sof + 5);
    qToBigEndian<quint16>(30000, sof + 7);
    return jpeg;
}

// A real icon of two entries (Qt's writer).
QByteArray ico_reelle()
{
    QByteArray ico;
    QBuffer tampon(&ico);
    tampon.open(QIODevice::WriteOnly);
    QImage grande(48, 48, QImage::Format_ARGB32);
    grande.fill(QColor(20, 120, 200));
    QImageWriter redacteur(&tampon, "ico");
    redacteur.write(grande);
    return ico;
}

// Every file under `dossier`, read whole.
QList<QByteArray> contenus_sous(const QString &dossier)
{
    QList<QByteArray> contenus;
    // Hidden files are not listed by default. Asking for them makes the search for private text
    // cover dot files and those of every subfolder too.
    QDirIterator fichiers(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (fichiers.hasNext())
        contenus << contenu_octets(fichiers.next());
    return contenus;
}

int nombre(const QList<Dialogues::Scenario::Appel> &appels, Dialogues::Scenario::Genre genre)
{
    // count_if returns a wider signed type. The conversion to int lets QCOMPARE, which wants the
    // same type on both sides, take the result with a plain literal.
    return int(std::count_if(appels.cbegin(), appels.cend(),
        [genre](const Dialogues::Scenario::Appel &a) { return a.genre == genre; }));
}

QString texte_de(const QList<Dialogues::Scenario::Appel> &appels, Dialogues::Scenario::Genre genre)
{
    // The first dialog of this kind wins and later ones are not seen, so callers also check how
    // many dialogs there were. An empty text comes back when there was none, which makes the
    // callers' contains() tests fail as they should.
    for (const Dialogues::Scenario::Appel &appel : appels) {
        if (appel.genre == genre)
            return appel.texte;
    }
    return QString();
}

// Whether `octets` are a picture Tavorel made: a JPEG at most 700 pixels wide.
bool copie_de_tavorel(const QByteArray &octets)
{
    QBuffer tampon;
    // The data must be set before the buffer is opened, because QBuffer ignores setData() once it
    // is open.
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    // The format is judged from the bytes, never from a file name, so an original PNG or icon
    // passed through unchanged is refused here.
    if (Lecture_Images::format_du_contenu(&tampon) != "jpeg")
        return false;
    // Decoding the whole picture, not just its header, makes a damaged JPEG come back null. The
    // height is left free, as only the width is bounded.
    const QImage image = QImage::fromData(octets, "JPEG");
    return !image.isNull() && image.width() <= 700;
}

} // namespace

// Each case of references_recues goes through the same chain: preparer makes the target and gives
// the path to write, ecrire_sequence_recue stores it beside a reference that holds its picture,
// then the sequence is opened, saved, made into a teacher sheet and opened in the pupils' tab.
// Dialogs are answered by a Scenario whose answers are queued before the action that opens them,
// and whose list of calls is then checked. The three other tests look closer at the dialog texts,
// the recovery copy and the embedding step.
class TestImagesRecues : public Test_Editeur
{
    Q_OBJECT

private:
    QString maison(const QString &nom) const { return env->maison() + QLatin1Char('/') + nom; }
    QString recu(const QString &nom) const { return maison(QStringLiteral("recu/") + nom); }
    QString sequence() const { return recu(QStringLiteral("reçue.tvsq")); }

    // The files of the case: the sequence's folder with a picture beside it, the teacher's
    // documents with a private text, a picture and a text in the working directory. The path
    // the reference names for `cible`, and the file it leads to when it is a picture.
    QString preparer(const QString &cible, QString *image)
    {
        // mkpath also creates missing parents, so the folder that receives the sequence exists
        // before ecrire_sequence_recue writes into it. This is why preparer has to run first in
        // every test that writes a sequence.
        for (const QString &dossier :
            { QStringLiteral("recu/images"), QStringLiteral("Documents"), QStringLiteral("Images") })
            QDir().mkpath(maison(dossier));
        // These files exist in every case, whichever target is asked for. The picture and the text
        // in the working directory are decoys: a relative path resolved there instead of beside
        // the sequence would find them and change the expected result.
        if (!ecrire_fichier(maison(QStringLiteral("Documents/notes.csv")), "Nom;Note\nDupont;" + secret)
            || !ecrire_fichier(env->travail() + QStringLiteral("/oeuvre.jpg"), jpeg_de_test(300, 200, 5))
            || !ecrire_fichier(env->travail() + QStringLiteral("/journal.txt"), secret))
            qFatal("écriture impossible");
        // Returning the path lets a case create its file, report it through `image` and return it
        // as the reference in one expression.
        const auto ecrire = [](const QString &chemin, const QByteArray &octets) {
            if (!ecrire_fichier(chemin, octets))
                qFatal("écriture impossible");
            return chemin;
        };
        // The reference is relative while `image` receives the absolute path, which is the one the
        // question must show. At 900 pixels wide the picture is above the 700 allowed by
        // copie_de_tavorel, so the original cannot pass for a copy.
        if (cible == "relatif au dossier de la séquence"_t) {
            *image = ecrire(recu(QStringLiteral("images/oeuvre.jpg")), jpeg_de_test(900, 600, 1));
            return QStringLiteral("images/oeuvre.jpg");
        }
        // Only the working directory holds this name, since the folder of the sequence has its own
        // picture in another case and under images/. The reference must therefore be reported as
        // not found.
        if (cible == "relatif au répertoire de travail"_t)
            return QStringLiteral("oeuvre.jpg");
        if (cible == "relatif vers le répertoire de travail"_t)
            return QStringLiteral("journal.txt");
        // Both cases use the same valid picture and differ only in the teacher's answer, so
        // `image` is set even for the declined one: the question still names it. The colour is
        // half transparent, which a JPEG copy cannot keep.
        if (cible == "absolu hors du dossier, png"_t || cible == "déclinée"_t) {
            QImage dessin(300, 200, QImage::Format_ARGB32);
            dessin.fill(QColor(200, 40, 40, 128));
            return *image = ecrire(maison(QStringLiteral("Images/dessin.png")), png_de(dessin));
        }
        if (cible == "photo avec orientation"_t) {
            *image = recu(QStringLiteral("photo.jpg"));
            QFile::copy(dossier_images + QStringLiteral("/orientation_6.jpg"), *image);
            return QStringLiteral("photo.jpg");
        }
        if (cible == "icône réelle"_t)
            return *image = ecrire(recu(QStringLiteral("icone.ico")), ico_reelle());
        if (cible == "/proc/self/environ"_t)
            return cible;
        // This device never reaches an end of file, so code that tried to read it whole would not
        // finish. It has to be refused for its kind, before its content is read.
        if (cible == "/dev/zero"_t)
            return cible;
        if (cible == "bibliothèque partagée"_t) {
            // Where Qt's library is not at this place, the program's own binary stands in for it.
            // Either way the target is an ordinary binary file that is no picture, so the expected
            // reason is the same.
            const QString bibliotheque
                = QLibraryInfo::location(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt5Core.so.5");
            return QFileInfo::exists(bibliotheque) ? bibliotheque
                                                   : QStringLiteral(TAVOREL_REP_BIN "/tavorel");
        }
        if (cible == "texte"_t)
            return maison(QStringLiteral("Documents/notes.csv"));
        // The extension promises a picture and the content is text, so the case passes only if the
        // content decides.
        if (cible == "texte nommé .jpg"_t)
            return ecrire(recu(QStringLiteral("notes.jpg")), "Nom;Note\nDupont;" + secret);
        if (cible == "FIFO"_t) {
#if !defined(Q_OS_WIN)
            // Nothing ever writes to this FIFO. A plain blocking open for reading would wait for a
            // writer forever and hang the test, so the refusal has to come before the file is
            // opened.
            if (::mkfifo(QFile::encodeName(recu(QStringLiteral("tube.jpg"))).constData(), 0600) != 0)
                qFatal("FIFO impossible");
#endif
            return QStringLiteral("tube.jpg");
        }
        if (cible == "dossier"_t)
            return maison(QStringLiteral("Documents"));
        // The drawing itself holds no private bytes, but rendering it would bring in the picture
        // stored in the teacher's documents. The link is an absolute path, so it works from any
        // folder.
        if (cible == "SVG, référence locale"_t) {
            const QString privee = ecrire(
                maison(QStringLiteral("Documents/grille.png")), png_de(QImage(40, 40, QImage::Format_RGB32)));
            return ecrire(recu(QStringLiteral("dessin.svg")),
                QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" height=\"40\">"
                               "<image xlink:href=\"%1\" width=\"40\" height=\"40\"/></svg>")
                    .arg(privee)
                    .toUtf8());
        }
        // The .invalid domain is reserved and never resolves, so the address leads nowhere even if
        // something tried to load it. The .png name also checks that an SVG is recognised by its
        // content.
        if (cible == "SVG nommé .png, référence distante"_t)
            return ecrire(recu(QStringLiteral("affiche.png")),
                "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                "width=\"40\" height=\"40\"><image xlink:href=\"http://exemple.invalid/a.png\" width=\"40\" "
                "height=\"40\"/></svg>");
        if (cible == "ICO enveloppant un PNG géant"_t)
            return ecrire(recu(QStringLiteral("icone.ico")), ico_enveloppant_un_png_geant());
        if (cible == "JPEG progressif géant"_t)
            return ecrire(recu(QStringLiteral("progressive.jpg")), jpeg_progressif_geant());
        if (cible == "absente"_t)
            return recu(QStringLiteral("partie.jpg"));
        // A single space is what a row without a picture holds once saved, as copie_de_secours
        // checks below. It stands for a draft, not for a broken path.
        if (cible == "sans chemin"_t)
            return QStringLiteral(" ");
        qFatal("cible inconnue");
        return QString();
    }

    // The received sequence: the reference naming `ecrit` (older form: path, comment, position;
    // or the current form with the path in place of the picture), then one that holds its
    // picture.
    bool ecrire_sequence_recue(const QString &ecrit, bool forme_actuelle)
    {
        QVariantList e = vide();
        e[progression] = QStringLiteral("Reçue d'un collègue");
        // The current form has a fourth field for the name of the working copy. Here the path
        // fills both that field and the one meant for the base64 picture, so reading either of
        // them as a path leads to the target.
        const QVariant ligne = forme_actuelle ? QVariantList { ecrit, commentaire, qint64(0), ecrit }
                                              : QVariantList { ecrit, commentaire, qint64(0) };
        // This second row is the control. Its picture travels inside the sequence, so it must
        // load, be saved and be printed whatever happens to the first row, and no message may name
        // it.
        const QVariant stockee = QVariantList { jpeg_de_test(200, 100, 9).toBase64(),
            QStringLiteral("Stockée"), qint64(1), QStringLiteral("image_tempo_0000002.jpg") };
        e[liste_ref_artistiques] = QVariantList { ligne, stockee };
        return Config_Seq_Prof().ecritureConfig(e, sequence());
    }

    // Nothing private anywhere Tavorel wrote: the user data directory, the saved file and the
    // pictures it holds.
    void verifier_rien_de_prive(const QString &sauvee)
    {
        QList<QByteArray> contenus = contenus_sous(env->rep_tavo());
        // Pictures are stored as base64, where a search for the marker in the raw file would miss
        // it. Each one is decoded and added to the contents searched.
        const QVariant relu = Config_Seq_Prof().lectureConfig(sauvee);
        for (const QVariant &ligne : liste(liste(relu).value(liste_ref_artistiques)))
            contenus << Copies_De_Travail::decoder_base64(octets(element(liste(ligne), 0)));
        for (const QByteArray &contenu : qAsConst(contenus)) {
            // A failing QVERIFY returns from this helper only. The test is marked as failed, but
            // its caller goes on with the next step.
            QVERIFY(!contenu.contains(secret));
            QVERIFY(!contenu.contains("<svg"));
        }
    }

private slots:
    void references_recues_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<bool>("forme_actuelle");
        // `question` tells whether a picture is found and so must be asked about, and `accepter`
        // gives the answer. Rows that expect no question still have `accepter` true: a question
        // asked by mistake would be answered Yes, and the file would then go all the way through.
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("accepter");
        QTest::addColumn<QString>("raison"); // empty: the picture is taken
        QTest::newRow("relatif au dossier de la séquence")
            << "relatif au dossier de la séquence"_t << false << true << true << QString();
        QTest::newRow("relatif, forme actuelle")
            << "relatif au dossier de la séquence"_t << true << true << true << QString();
        QTest::newRow("absolu hors du dossier, png")
            << "absolu hors du dossier, png"_t << false << true << true << QString();
        QTest::newRow("photo avec orientation")
            << "photo avec orientation"_t << false << true << true << QString();
        QTest::newRow("icône réelle") << "icône réelle"_t << false << true << true << QString();
        // The only row where a question is asked and a reason is still expected: the picture is
        // readable, and the refusal alone leaves the reference without it.
        QTest::newRow("déclinée") << "déclinée"_t << false << true << false
                                  << "n'a pas été reprise : vous ne l'avez pas acceptée"_t;
        QTest::newRow("relatif au répertoire de travail")
            << "relatif au répertoire de travail"_t << false << false << true << "est introuvable"_t;
        QTest::newRow("relatif vers un texte du répertoire de travail")
            << "relatif vers le répertoire de travail"_t << true << false << true << "est introuvable"_t;
        QTest::newRow("/proc/self/environ")
            << "/proc/self/environ"_t << false << false << true << "n'est pas un fichier d'image"_t;
        QTest::newRow("/dev/zero") << "/dev/zero"_t << false << false << true
                                   << "n'est pas un fichier d'image"_t;
        QTest::newRow("bibliothèque partagée") << "bibliothèque partagée"_t << false << false << true
                                               << "n'est pas une image que Tavorel sait lire"_t;
        QTest::newRow("texte") << "texte"_t << false << false << true
                               << "n'est pas une image que Tavorel sait lire"_t;
        QTest::newRow("texte, forme actuelle")
            << "texte"_t << true << false << true << "n'est pas une image que Tavorel sait lire"_t;
        QTest::newRow("texte nommé .jpg") << "texte nommé .jpg"_t << false << false << true
                                          << "n'est pas une image que Tavorel sait lire"_t;
        QTest::newRow("FIFO") << "FIFO"_t << false << false << true << "n'est pas un fichier d'image"_t;
        QTest::newRow("dossier") << "dossier"_t << false << false << true << "est un dossier"_t;
        QTest::newRow("SVG, référence locale") << "SVG, référence locale"_t << false << false << true
                                               << "est une image SVG, que Tavorel refuse"_t;
        QTest::newRow("SVG nommé .png, référence distante")
            << "SVG nommé .png, référence distante"_t << false << false << true
            << "est une image SVG, que Tavorel refuse"_t;
        // The size expected is that of the PNG inside, not the 1 x 1 of the icon's directory, so
        // the check has to look into the entry. The text stops after "pixels" because it is
        // searched for within the message.
        QTest::newRow("ICO enveloppant un PNG géant") << "ICO enveloppant un PNG géant"_t << false << false
                                                      << true << "trop grande (16000 × 16000 pixels"_t;
        QTest::newRow("JPEG progressif géant")
            << "JPEG progressif géant"_t << false << false << true << "trop grande (30000 × 30000 pixels"_t;
        QTest::newRow("absente") << "absente"_t << false << false << true << "est introuvable"_t;
        QTest::newRow("sans chemin") << "sans chemin"_t << false << false << true
                                     << "aucune image n'a été choisie"_t;
    }
    // Opened in the editor, saved, made into the teacher sheet, opened in the pupils' tab.
    void references_recues()
    {
        QFETCH(QString, cible);
        QFETCH(bool, forme_actuelle);
        QFETCH(bool, question);
        QFETCH(bool, accepter);
        QFETCH(QString, raison);
        QString image;
        const QString ecrit = preparer(cible, &image);
        QVERIFY(ecrire_sequence_recue(ecrit, forme_actuelle));
        // An empty reason means that the picture is taken. Every later expectation, from the field
        // shown to the pupils' button, follows from this one value.
        const bool prise = raison.isEmpty();
        const QMessageBox::StandardButton reponse = accepter ? QMessageBox::Yes : QMessageBox::No;

        // The editor: one question for the pictures found, one warning naming the row.
        ouvrir();
        {
            Dialogues::Scenario scenario;
            scenario.repondre(reponse);
            QVERIFY(editeur->ouvrir_en_mode_edition(sequence()));
            QCOMPARE(nombre(scenario.appels, Dialogues::Scenario::Genre::Question), question ? 1 : 0);
            if (question) {
                const QString texte = texte_de(scenario.appels, Dialogues::Scenario::Genre::Question);
                // The message must show the full path of the file found, even when the sequence
                // holds a relative one, so that the teacher knows which file is meant.
                QVERIFY2(texte.contains("- Référence artistique 1 : "_t + QDir::toNativeSeparators(image)),
                    qPrintable(texte));
            }
            // A row saved without a picture (a draft) comes back so, without a word.
            const bool brouillon = cible == "sans chemin"_t;
            // The condition groups as (prise || brouillon) ? 0 : 1. A missing file gives one
            // warning, while a picture taken or a draft row gives none.
            QCOMPARE(nombre(scenario.appels, Dialogues::Scenario::Genre::Avertissement), prise || brouillon ? 0 : 1);
            if (!prise && !brouillon) {
                const QString texte = texte_de(scenario.appels, Dialogues::Scenario::Genre::Avertissement);
                QVERIFY2(texte.contains("- Référence artistique 1 : "_t) && texte.contains(raison),
                    qPrintable(texte));
                QVERIFY(!texte.contains("Référence artistique 2"_t));
                QVERIFY(!texte.contains("n'est pas détecté"_t));
            }
        }
        QCOMPARE(champ_commentaire(*editeur, 0)->toPlainText(), commentaire);
        // Qt puts this character in a text document where an inline image stands. A field that
        // starts with it shows a picture, and the same test on row 0 must agree with `prise`.
        QVERIFY(champ_image(*editeur, 1)->toPlainText().startsWith(QChar(QChar::ObjectReplacementCharacter)));
        // The row says why it has no picture.
        const QString champ = champ_image(*editeur, 0)->toPlainText();
        QCOMPARE(champ.startsWith(QChar(QChar::ObjectReplacementCharacter)), prise);
        // The field words a missing file differently from the warning, hence the substitution.
        // Other reasons are the same in both places except for capitals, which the comparison
        // ignores.
        if (!prise && cible != "sans chemin"_t)
            QVERIFY2(champ.contains(
                         raison == "est introuvable"_t ? "n'existe pas"_t : raison, Qt::CaseInsensitive),
                qPrintable(champ));

        // Saving: the taken picture as its working copy; a row without one is saved as a draft,
        // without a picture.
        const QString sauvee = maison(QStringLiteral("sauvee.tvsq"));
        {
            Dialogues::Scenario scenario;
            scenario.repondre(sauvee);
            QVERIFY(editeur->enregistrer_donnees());
        }
        const QVariantList lignes
            = liste(liste(Config_Seq_Prof().lectureConfig(sauvee)).value(liste_ref_artistiques));
        // A row that lost its picture is still saved. Dropping it would lose the comment and shift
        // the references after it.
        QCOMPARE(lignes.size(), 2);
        if (prise) {
            const QByteArray prise_octets
                = Copies_De_Travail::decoder_base64(octets(element(liste(lignes.at(0)), 0)));
            QVERIFY(copie_de_tavorel(prise_octets));
            // The saved bytes must differ from those of the file, even when it was already a JPEG.
            // This shows that the picture was encoded again and not copied with whatever else the
            // file held.
            QVERIFY(prise_octets != contenu_octets(image));
            // The copy must be upright, 40 wide and 80 tall. One made with the sides swapped would
            // pass every other check.
            if (cible == "photo avec orientation"_t)
                QCOMPARE(QImage::fromData(prise_octets).size(), QSize(40, 80));
        } else {
            // The field must be text, not bytes, and blank once trimmed. The path that was refused
            // must not stay in the saved file.
            const QVariant sans = element(liste(lignes.at(0)), 0);
            QVERIFY(est_texte(sans) && texte(sans).trimmed().isEmpty());
        }
        verifier_rien_de_prive(sauvee);

        // The teacher sheet prints only pictures Tavorel made; a row without one refuses it,
        // naming the row.
        TAVO_Sequence_Prof::ouvrir_avancement
            = [](const Document_A_Rendre &document) { document_remis() = document.html; };
        {
            Dialogues::Scenario scenario;
            // The answers are used in the order they are queued: Yes first, then the name of the
            // PDF. Nothing is queued for a refused sheet, whose single dialog is a warning.
            if (prise) {
                scenario.repondre(QMessageBox::Yes);
                scenario.repondre(maison(QStringLiteral("fiche.pdf")));
            }
            editeur->exec_fiche_sequence_prof();
            if (!prise) {
                QCOMPARE(scenario.appels.size(), 1);
                QVERIFY2(texte_de(scenario.appels, Dialogues::Scenario::Genre::Avertissement)
                             .contains("la référence artistique n° 1 "_t),
                    qPrintable(scenario.appels.first().texte));
            }
        }
        if (prise) {
            const QString html = document_remis();
            QVERIFY(!html.isEmpty());
            const QStringList fichiers = Rendu_Pdf::fichiers_locaux_references(html);
            // Two local files are expected, one for each reference. A path of the sender's left in
            // the HTML would either change this count or fail the checks on the folder and prefix
            // below.
            QCOMPARE(fichiers.size(), 2);
            for (const QString &fichier : fichiers) {
                QVERIFY2(fichier.startsWith(env->rep_tavo() + "/image_tempo_"_t), qPrintable(fichier));
                QVERIFY(Copies_De_Travail::ecrite_par_tavorel(fichier));
                QVERIFY(copie_de_tavorel(contenu_octets(fichier)));
            }
        }
        // The check is repeated because making the sheet may have written new files in the user
        // data directory since the save.
        verifier_rien_de_prive(sauvee);

        // The pupils' tab: the same question; the load stops on a reference without a picture.
        MiseEnPageSequenceEleve onglet;
        {
            Dialogues::Scenario scenario;
            // The first answer is the file to open and the second is the reply about the pictures.
            // The second is queued even for cases that should not ask.
            scenario.repondre(sequence());
            scenario.repondre(reponse);
            enfant<QPushButton>(onglet, QStringLiteral("bout_ouvrir_seq_prof"))->click();
            QCOMPARE(nombre(scenario.appels, Dialogues::Scenario::Genre::Question), question ? 1 : 0);
            // Unlike the editor, this tab warns about a draft row, since it cannot go on without
            // the picture. A declined picture gives the question and no warning, as the teacher
            // already knows why the load stopped.
            QCOMPARE(nombre(scenario.appels, Dialogues::Scenario::Genre::Avertissement), question ? 0 : 1);
        }
        QCOMPARE(enfant<QPushButton>(onglet, QStringLiteral("bout_creer_fiche_eleve"))->isEnabled(), prise);
        if (prise) {
            const Html_fiche_eleve::Parametres p = onglet.parametres_fiche();
            QCOMPARE(p.nbre_ref_art, 2);
            for (const Html_outils::Oeuvre_Imprimee &oeuvre : p.l_ref_art) {
                const QString &fichier = oeuvre.chemin;
                // The pupils' copies have their own prefix, so they are told apart from those the
                // editor keeps in the same directory.
                QVERIFY2(fichier.startsWith(env->rep_tavo() + "/image_tempo_eleve_"_t), qPrintable(fichier));
                QVERIFY(copie_de_tavorel(contenu_octets(fichier)));
            }
        }
        verifier_rien_de_prive(sauvee);
    }

    // Several references naming files: one question lists the pictures found, one warning the
    // references left without theirs; nothing is asked about files that are no pictures.
    void une_question_pour_toutes()
    {
        QString image;
        preparer(QStringLiteral("relatif au dossier de la séquence"), &image);
        const QString png = maison(QStringLiteral("Images/dessin.png"));
        QVERIFY(ecrire_fichier(png, png_de(QImage(30, 20, QImage::Format_RGB32))));
        QVariantList e = vide();
        // Rows 1 and 3 lead to pictures, row 2 to a text and row 4 to nothing. Mixing them shows
        // that each message keeps the numbers of the rows, which count from 1 while the stored
        // positions count from 0.
        e[liste_ref_artistiques]
            = QVariantList { QVariantList { QStringLiteral("images/oeuvre.jpg"), "A"_t, qint64(0) },
                  QVariantList { maison(QStringLiteral("Documents/notes.csv")), "B"_t, qint64(1) },
                  QVariantList { png, "C"_t, qint64(2) },
                  QVariantList { QStringLiteral("partie.jpg"), "D"_t, qint64(3) } };
        QVERIFY(Config_Seq_Prof().ecritureConfig(e, sequence()));
        ouvrir();
        Dialogues::Scenario scenario;
        scenario.repondre(QMessageBox::Yes);
        QVERIFY(editeur->ouvrir_en_mode_edition(sequence()));
        // Exactly two dialogs, in this order: the question first, then a single warning for all
        // the rows left without a picture.
        QCOMPARE(scenario.appels.size(), 2);
        QCOMPARE(int(scenario.appels.at(0).genre), int(Dialogues::Scenario::Genre::Question));
        QCOMPARE(scenario.appels.at(0).titre, "Images de cet ordinateur"_t);
        QCOMPARE(scenario.appels.at(0).texte,
            "Le fichier "_t + sequence()
                + " ne contient pas les images de ses références artistiques : il indique seulement les "
                  "chemins d'images de cet ordinateur :\n- Référence artistique 1 : "_t
                + image + "\n- Référence artistique 3 : "_t + png
                + "\n\nVoulez-vous reprendre ces images dans la séquence ?\n(Si vous répondez Non, ces "
                  "références gardent leur commentaire, sans image.)"_t);
        QCOMPARE(int(scenario.appels.at(1).genre), int(Dialogues::Scenario::Genre::Avertissement));
        // The fourth row was written as a bare file name, and the message gives it in full beside
        // the sequence. This shows where relative paths are looked for.
        QCOMPARE(scenario.appels.at(1).texte,
            "Ces références artistiques sont chargées sans leur image :\n- Référence artistique 2 : le fichier "_t
                + maison(QStringLiteral("Documents/notes.csv"))
                + " n'est pas une image que Tavorel sait lire\n- Référence artistique 4 : le fichier "_t
                + recu(QStringLiteral("partie.jpg"))
                + " est introuvable\n\nChaque référence garde son commentaire. Rechargez son image avec son "
                  "bouton 'Ouvrir référence art. …'."_t);
        QStringList commentaires;
        // All four comments must still be there in their order, with or without a picture.
        for (int i = 0; i < 4; ++i)
            commentaires << champ_commentaire(*editeur, i)->toPlainText();
        QCOMPARE(commentaires, QStringList({ "A"_t, "B"_t, "C"_t, "D"_t }));
    }

    // The recovery copy, written on its own thread, holds the pictures taken and no path of a
    // row left without its picture, whose file is never read.
    void copie_de_secours()
    {
        QString image;
        const QString ecrit = preparer(QStringLiteral("texte"), &image);
        QVERIFY(ecrire_sequence_recue(ecrit, false));
        ouvrir();
        {
            Dialogues::Scenario scenario;
            // No answer is queued, because a text file leads to a warning and not to a question.
            QVERIFY(editeur->ouvrir_en_mode_edition(sequence()));
        }
        widget<QComboBox>(*editeur, QStringLiteral("liste_menu"))->setCurrentIndex(5);
        taper(champ_commentaire(*editeur, 1), QStringLiteral(" modifiée"));
        // verifier() starts the writing and attendre() waits for it to end. Reading the copy
        // without the wait could find it absent or incomplete.
        editeur->copie_de_secours()->verifier();
        editeur->copie_de_secours()->attendre();
        const QVariantList lignes = liste(
            liste(Config_Seq_Prof().lectureConfig(Copie_De_Secours::chemin())).value(liste_ref_artistiques));
        QCOMPARE(lignes.size(), 2);
        // The field holds exactly one space, so the path of the private text is gone from the
        // recovery copy as well.
        QVERIFY(identiques(element(liste(lignes.at(0)), 0), " "_t));
        QVERIFY(copie_de_tavorel(Copies_De_Travail::decoder_base64(octets(element(liste(lignes.at(1)), 0)))));
        for (const QByteArray &contenu : contenus_sous(env->rep_tavo()))
            QVERIFY(!contenu.contains(secret));
    }

    // Embedding reads only the pictures Tavorel wrote itself: a path to any other file, a picture
    // included, gives nothing, and the record is left as it was.
    void incorporation_des_seules_copies()
    {
        // Two ordinary JPEGs, one reached by an absolute path and one by a name relative to the
        // working directory. Both are valid pictures, so only their origin can explain that they
        // are refused.
        const QString ailleurs = maison(QStringLiteral("oeuvre.jpg"));
        QVERIFY(ecrire_fichier(ailleurs, jpeg_de_test(60, 40, 2)));
        QVERIFY(ecrire_fichier(env->travail() + QStringLiteral("/oeuvre.jpg"), jpeg_de_test(60, 40, 2)));
        const std::optional<QString> copie = Copies_De_Travail::ecrire_fichier_tempo(
            jpeg_de_test(70, 50, 3), Copies_De_Travail::nom_copie(0));
        QVERIFY(copie);
        QVariantList e = vide();
        e[liste_ref_artistiques] = QVariantList { QVariantList { *copie, "A"_t, qint64(0) } };
        QVERIFY(incorporer_images(&e, &Copies_De_Travail::base64_copie));
        // The base64 picture takes the place of the path, which moves to a new fourth field. The
        // bytes are those of the working copy as it stands, with no second encoding.
        QVERIFY(identiques(e.at(liste_ref_artistiques),
            QVariantList { QVariantList { contenu_octets(*copie).toBase64(), "A"_t, qint64(0), *copie } }));

        for (const QString &chemin :
            { ailleurs, QStringLiteral("oeuvre.jpg"), QStringLiteral("/proc/self/environ") }) {
            QVariantList autre = vide();
            autre[liste_ref_artistiques] = QVariantList { QVariantList { chemin, "B"_t, qint64(0) } };
            // The list is copied before the call so that a partial change shows up. A failed
            // embedding must leave every field intact, path included.
            const QVariantList avant = autre;
            QVERIFY(!incorporer_images(&autre, &Copies_De_Travail::base64_copie));
            QVERIFY(identiques(autre, avant));
            // The last argument changes nothing for a file Tavorel did not write: the call still
            // fails and the record is still untouched.
            QVERIFY(!incorporer_images(&autre, &Copies_De_Travail::base64_copie, true));
            QVERIFY(identiques(autre, avant));
        }
    }
};

QTEST_MAIN(TestImagesRecues)
#include "tst_images_recues.moc"
