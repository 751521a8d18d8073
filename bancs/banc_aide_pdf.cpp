// What a tavorel-pdf helper kept alive between sheets would give: the same teacher-sheet-like
// document printed `runs` times by one process of the engine (as the helper prints one), the
// first print (engine started) and the following ones timed apart, and the memory of the
// process and of the engine's processes once idle.
//   QT_QPA_PLATFORM=offscreen banc_aide_pdf [runs]

#include "aide_tests.h"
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

// The process's descendants, from /proc.
QList<qint64> descendants(qint64 pid)
{
    QList<qint64> tous;
    const QDir taches(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tache : taches.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile enfants(taches.filePath(tache) + QStringLiteral("/children"));
        if (!enfants.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &numero : enfants.readAll().split(' ')) {
            bool ok = false;
            const qint64 enfant = numero.trimmed().toLongLong(&ok);
            if (ok)
                tous << enfant << descendants(enfant);
        }
    }
    return tous;
}

QString document(const QStringList &images)
{
    QString html = QStringLiteral("<html><head><style>body { font-family: 'DejaVu Sans'; } td { font-size: 11pt; }"
                                  "</style></head><body>");
    for (int s = 1; s <= 12; ++s) {
        html += QStringLiteral("<table width=\"100%\" cellpadding=\"4\"><tr><td bgcolor=\"#dde6fb\" width=\"25%\">"
                               "<b>Rubrique %1</b></td><td>")
                    .arg(s);
        for (int p = 0; p < 4; ++p)
            html += QStringLiteral("Les élèves observent un portrait, décrivent les couleurs, les formes, la "
                                   "lumière et la place du modèle dans l'image. ");
        html += QStringLiteral("</td></tr></table>");
    }
    for (const QString &image : images)
        html += QStringLiteral("<img src=\"%1\" width=\"220\"> ").arg(image);
    html += QStringLiteral("<table width=\"100%\" border=\"1\">");
    for (int r = 1; r <= 60; ++r)
        html += QStringLiteral("<tr><td>Compétence %1 : expérimenter, produire, créer.</td><td>2 points</td></tr>")
                    .arg(r);
    return html + QStringLiteral("</table></body></html>");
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
    std::printf("proportional memory (PSS) once idle: helper %ld MB + %d engine processes %ld MB\n", memoire_kb(pid) / 1024,
        int(enfants.size()), engine / 1024);
    return 0;
}
