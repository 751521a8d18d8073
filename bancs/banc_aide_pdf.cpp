// What a tavorel-pdf helper kept alive between sheets would give: the teacher-sheet-like
// document of banc_rendu_pdf printed `runs` times by one process of the engine (as the helper prints one),
// the first print (engine started) and the following ones timed apart, and the memory of the process and of
// the engine's processes once idle.
//   QT_QPA_PLATFORM=offscreen banc_aide_pdf [runs]

#include "aide_tests.h"
#include "document_banc.h"
#include "mesures.h"

#include "pdf_tavo/impression_pdf.h"
#include "pdf_tavo/serveur_pdf.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

// Proportional resident memory in kB of a process (shared pages divided among the processes
// that share them), from /proc (0 elsewhere).
long memoire_kb(qint64 pid)
{
    QFile resume(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!resume.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &ligne : resume.readAll().split('\n')) {
        if (ligne.startsWith("Pss:"))
            return ligne.mid(4).trimmed().split(' ').first().toLong();
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const int essais = std::max(2, nombre_d_essais(argc, argv, 1, 6));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (getuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    Serveur_Pdf::declarer_schema();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int argc_qt = 1;
    QApplication application(argc_qt, argv);

    QTemporaryDir dossier;
    QStringList images;
    for (int i = 1; i <= 6; ++i) {
        images << dossier.filePath(QStringLiteral("image_%1.jpg").arg(i));
        QFile fichier(images.last());
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(jpeg_de_test(800, 600, 40 + i)) <= 0)
            return 1;
    }
    Demande_Pdf demande;
    demande.autorises = QStringList { dossier.path() };
    demande.chemin_pdf = dossier.filePath(QStringLiteral("fiche.pdf"));
    const QString html = document(images);

    std::vector<double> suivantes;
    double premiere = 0;
    for (int essai = 0; essai < essais; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        Impression_Pdf impression(demande, html);
        QEventLoop boucle;
        int code = -1;
        QObject::connect(&impression, &Impression_Pdf::termine, &boucle, [&](int fin) {
            code = fin;
            boucle.quit();
        });
        impression.lancer();
        boucle.exec();
        const double ms = double(chrono.nsecsElapsed()) / 1e6;
        if (code != Impression_Pdf::Reussi) {
            std::fprintf(stderr, "échec : %s\n", qPrintable(impression.erreur()));
            return 1;
        }
        if (essai == 0)
            premiere = ms;
        else
            suivantes.push_back(ms);
    }
    const qint64 pid = QCoreApplication::applicationPid();
    long engine = 0;
    const QList<qint64> enfants = descendants(pid);
    for (qint64 enfant : enfants)
        engine += memoire_kb(enfant);
    const Mesures m = mesurer(suivantes);
    std::printf("first print (engine starting): %.0f ms\n", premiere);
    std::printf("next prints, same process: median %.0f ms (min %.0f, max %.0f), %d runs\n", m.mediane, m.min,
        m.max, int(suivantes.size()));
    std::printf("proportional memory (PSS) once idle: helper %ld MB + %d engine processes %ld MB\n",
        memoire_kb(pid) / 1024, int(enfants.size()), engine / 1024);
    return 0;
}
