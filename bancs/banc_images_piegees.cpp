// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a sequence whose artistic references hold pictures made to take gigabytes: how long
// the editor takes to open it, how much memory the process takes at its peak, and how many
// warning boxes the teacher gets.
//
// The pictures: an ICO file whose directory says 1 x 1 but whose only entry is a 16000 x 16000
// PNG (Qt's PNG writer, one colour), and a progressive JPEG (Qt's libjpeg writer) of 64 x 64
// pixels whose frame header was then changed to declare 30000 x 30000. Ten rows, the two kinds
// in turn, either stored in the file (Base64, as the editor saves pictures) or named by path (the
// older rows: the teacher answers Yes when asked whether to take them).
//
// Each run opens the sequence in a process of its own (this program started again with
// "--ouvrir"), so that the peak resident memory is that of the opening alone.
//
// Usage: QT_QPA_PLATFORM=offscreen build/bin/banc_images_piegees [runs]

#include "aide_tests.h"
#include "mesures.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

constexpr int lignes = 10;

bool ecrire_fichier(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// Peak resident memory of this process, in MiB.
double memoire_crete_mio()
{
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &ligne : statut.readAll().split('\n')) {
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// A 16000 x 16000 PNG of one colour, wrapped as the only entry of an ICO file whose directory
// says 1 x 1.
QByteArray ico_enveloppe()
{
    QByteArray png;
    {
        QImage image(16000, 16000, QImage::Format_RGB888);
        image.fill(QColor(51, 102, 153));
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        image.save(&tampon, "PNG");
    }
    QByteArray ico(6 + 16, '\0');
    auto *d = reinterpret_cast<uchar *>(ico.data());
    qToLittleEndian<quint16>(0, d); // reserved
    qToLittleEndian<quint16>(1, d + 2); // icon
    qToLittleEndian<quint16>(1, d + 4); // one entry
    d[6] = 1; // width
    d[7] = 1; // height
    qToLittleEndian<quint16>(1, d + 10); // planes
    qToLittleEndian<quint16>(32, d + 12); // bits per pixel
    qToLittleEndian<quint32>(quint32(png.size()), d + 14);
    qToLittleEndian<quint32>(22, d + 18); // offset of the PNG
    return ico + png;
}

// A real progressive JPEG of 64 x 64 noisy pixels whose frame header then says 30000 x 30000.
QByteArray jpeg_progressif_geant()
{
    QImage image(64, 64, QImage::Format_RGB32);
    QRandomGenerator aleatoire(7);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, aleatoire.generate() | 0xff000000u);
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter redacteur(&tampon, "jpeg");
    redacteur.setProgressiveScanWrite(true);
    redacteur.setQuality(90);
    if (!redacteur.write(image))
        return {};
    const int sof = jpeg.indexOf("\xff\xc2");
    if (sof < 0)
        return {};
    auto *d = reinterpret_cast<uchar *>(jpeg.data() + sof);
    qToBigEndian<quint16>(30000, d + 5);
    qToBigEndian<quint16>(30000, d + 7);
    return jpeg;
}

// Opens `fichier` in a shown editor, answering Yes to any question; prints the time, the peak
// memory and the warnings.
int ouvrir(const QString &fichier)
{
    Environnement_Test maison;
    maison.creer_rep_tavo();
    TAVO_Sequence_Prof editeur;
    editeur.show();
    QApplication::processEvents();
    Dialogues::Scenario scenario;
    for (int i = 0; i < 4; ++i)
        scenario.repondre(QMessageBox::Yes);
    QElapsedTimer chrono;
    chrono.start();
    const bool ouvert = editeur.ouvrir_en_mode_edition(fichier);
    const double secondes = double(chrono.nsecsElapsed()) / 1e9;
    int avertissements = 0;
    int questions = 0;
    for (const Dialogues::Scenario::Appel &appel : scenario.appels) {
        avertissements += appel.genre == Dialogues::Scenario::Genre::Avertissement;
        questions += appel.genre == Dialogues::Scenario::Genre::Question;
    }
    std::printf(
        "%d %.3f %.1f %d %d\n", ouvert ? 1 : 0, secondes, memoire_crete_mio(), avertissements, questions);
    for (const Dialogues::Scenario::Appel &appel : scenario.appels) {
        if (appel.genre == Dialogues::Scenario::Genre::Avertissement)
            std::fprintf(stderr, "---\n%s\n", qPrintable(appel.texte));
    }
    return 0;
}

struct Essai
{
    double secondes = 0;
    double memoire = 0;
    int avertissements = 0;
    int questions = 0;
};

// One opening in a process of its own; the warnings' texts are shown when `montrer`.
bool essayer(const QString &programme, const QString &fichier, Essai *essai, bool montrer)
{
    QProcess processus;
    processus.setProcessChannelMode(QProcess::SeparateChannels);
    processus.start(programme, { QStringLiteral("--ouvrir"), fichier });
    if (!processus.waitForFinished(-1) || processus.exitCode() != 0)
        return false;
    const QList<QByteArray> champs = processus.readAllStandardOutput().trimmed().split(' ');
    if (champs.size() != 5)
        return false;
    essai->secondes = champs.at(1).toDouble();
    essai->memoire = champs.at(2).toDouble();
    essai->avertissements = champs.at(3).toInt();
    essai->questions = champs.at(4).toInt();
    const QByteArray textes = processus.readAllStandardError();
    if (montrer && !textes.isEmpty())
        std::printf("%s", textes.constData());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--ouvrir")
        return ouvrir(QString::fromLocal8Bit(argv[2]));

    const int essais = nombre_d_essais(argc, argv, 1, 3);
    Environnement_Test maison;
    const QString dossier = maison.maison();
    const QByteArray ico = ico_enveloppe();
    const QByteArray jpeg = jpeg_progressif_geant();
    const QString chemin_ico = dossier + QStringLiteral("/icone.ico");
    const QString chemin_jpeg = dossier + QStringLiteral("/progressive.jpg");
    if (jpeg.isEmpty() || !ecrire_fichier(chemin_ico, ico) || !ecrire_fichier(chemin_jpeg, jpeg)) {
        std::fprintf(stderr, "the pictures could not be written\n");
        return 1;
    }
    QVariantList stockees, chemins;
    for (int i = 0; i < lignes; ++i) {
        const bool icone = i % 2 == 0;
        const QString commentaire = QStringLiteral("Référence %1").arg(i + 1);
        stockees << QVariant(QVariantList {
            (icone ? ico : jpeg).toBase64(), commentaire, qint64(i), icone ? chemin_ico : chemin_jpeg });
        chemins << QVariant(QVariantList { icone ? chemin_ico : chemin_jpeg, commentaire, qint64(i) });
    }
    const struct
    {
        const char *titre;
        QVariantList lignes;
        QString fichier;
    } sequences[] = {
        { "pictures stored in the file", stockees, dossier + QStringLiteral("/stockees.tvsq") },
        { "pictures named by path, taken", chemins, dossier + QStringLiteral("/chemins.tvsq") },
    };
    std::printf("ICO wrapping a 16000 x 16000 PNG: %lld bytes; progressive JPEG declaring 30000 x 30000: "
                "%lld bytes; %d rows, in turn; %d runs each\n",
        qint64(ico.size()), qint64(jpeg.size()), lignes, essais);
    for (const auto &sequence : sequences) {
        QVariantList e = Enregistrement::vide();
        e[Enregistrement::liste_ref_artistiques] = sequence.lignes;
        if (!Config_Seq_Prof().ecritureConfig(e, sequence.fichier)) {
            std::fprintf(stderr, "the sequence could not be written\n");
            return 1;
        }
        std::vector<double> secondes, memoire;
        Essai dernier;
        for (int i = 0; i < essais; ++i) {
            if (!essayer(QCoreApplication::applicationFilePath(), sequence.fichier, &dernier, i == 0)) {
                std::fprintf(stderr, "the opening failed\n");
                return 1;
            }
            secondes.push_back(dernier.secondes);
            memoire.push_back(dernier.memoire);
        }
        const Mesures s = mesurer(secondes);
        const Mesures m = mesurer(memoire);
        std::printf("%s (%lld bytes):\n", sequence.titre, QFileInfo(sequence.fichier).size());
        std::printf("  opening           %8.2f s median (min %.2f, max %.2f)\n", s.mediane, s.min, s.max);
        std::printf("  peak memory       %8.0f MiB median (min %.0f, max %.0f)\n", m.mediane, m.min, m.max);
        std::printf("  questions %d, warning boxes %d\n", dernier.questions, dernier.avertissements);
    }
    return 0;
}
