// The PDF pages as PNG page images: Poppler in process, else an outside rasteriser.

#include "moteur_tavo/rendu/rendu_pdf.h"

#include "config_tavo/chemin_ressources.h"
#include "config_tavo/ecriture_sure.h"
#include "config_tavo/fichiers_tavo.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QStandardPaths>

#include <poppler-qt5.h>

#include <memory>

namespace Rendu_Pdf {

namespace {

// Base name of the page images; the assembler of the preview recognises pages by this text
// followed by a number, so both sides must keep the same form.
const QString prefixe = QStringLiteral("pdf_png_tavo");

#if defined(Q_OS_MACOS)
// 1.35 pixels per PDF point.
constexpr double resolution = 1.35 * 72.0;
#else
// Dots per inch, as renderToImage expects. A point is 1/72 inch, so a page 595 points wide gives
// about 793 pixels. The outside rasteriser gets the same 96 through its -r option.
constexpr double resolution = 96.0;
#endif

bool arret_demande(const std::atomic_bool *arret)
{
    // Without a flag the work cannot be stopped, so a null pointer counts as no request.
    return arret && arret->load();
}

} // namespace

// Works page by page and gives up at the first failure, leaving in place the images already
// written. A stop returns false without touching `erreur`, so the caller has to look at `arret` to
// tell a stop from a failure.
bool rasteriser_en_interne(
    const QString &chemin_pdf, const QString &repertoire, const std::atomic_bool *arret, QString *erreur)
{
    const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(chemin_pdf));
    // Poppler gives a null document for a file it cannot parse, and a locked one when a password
    // is missing; neither can be rendered.
    if (!document || document->isLocked()) {
        *erreur = QStringLiteral("le PDF %1 est illisible").arg(chemin_pdf);
        return false;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    if (document->numPages() == 0) {
        *erreur = QStringLiteral("le PDF %1 n'a aucune page").arg(chemin_pdf);
        return false;
    }
    for (int i = 0; i < document->numPages(); ++i) {
        // Tested before each page: a stop waits for the page in hand at most.
        if (arret_demande(arret))
            return false;
        const std::unique_ptr<Poppler::Page> page(document->page(i));
        // A page that cannot be opened becomes a null image, so it shares the failure path of a
        // page that cannot be drawn.
        QImage image = page ? page->renderToImage(resolution, resolution) : QImage();
        if (image.isNull()) {
            *erreur = QStringLiteral("la page %1 du PDF n'a pas pu être rendue").arg(i + 1);
            return false;
        }
        // No alpha channel: the pages are opaque.
        image = image.convertToFormat(QImage::Format_RGB32);
        // Pages count from 0 in Poppler and from 1 in file names: i = 0 writes pdf_png_tavo-1.png.
        const Ecriture_Sure::Resultat ecrite = Ecriture_Sure::ecrire(
            joindre_chemin(repertoire, QStringLiteral("%1-%2.png").arg(prefixe).arg(i + 1)),
            [&image](QIODevice *sortie) {
                QImageWriter ecrivain(sortie, "png");
                // For PNG this sets how hard the data is compressed; the pixels are the same at
                // any value.
                ecrivain.setQuality(60);
                return ecrivain.write(image);
            },
            Ecriture_Sure::Cible::du_programme);
        if (!ecrite) {
            *erreur = QStringLiteral("l'image de la page %1 n'a pas pu être écrite dans %2 : %3")
                          .arg(i + 1)
                          .arg(repertoire, ecrite.raison());
            return false;
        }
    }
    return true;
}

bool rasteriser_par_programme(
    const QString &pdf, const QString &repertoire, const std::atomic_bool *arret, QString *erreur)
{
    // Absolute paths: neither can be taken for an option of the program.
    const QString chemin_pdf = chemin_absolu(pdf);
    // pdftoppm adds the page number and extension to this root, padding the number to the digits
    // of the page count: with 12 pages, the first is pdf_png_tavo-01.png.
    const QString sortie = chemin_absolu(joindre_chemin(repertoire, prefixe));
#if defined(Q_OS_MACOS)
    // The system's sips: the first page only.
    const QString programme = QStringLiteral("/usr/bin/sips");
    // sips writes to the exact name given, so the page number is added by hand for the assembler
    // to see page 1.
    const QStringList arguments { QStringLiteral("-s"), QStringLiteral("dpiWidth"), QStringLiteral("300"),
        QStringLiteral("-s"), QStringLiteral("dpiHeight"), QStringLiteral("300"), QStringLiteral("-s"),
        QStringLiteral("format"), QStringLiteral("png"), chemin_pdf, QStringLiteral("--out"),
        sortie + QStringLiteral("-1.png") };
#else
#if defined(Q_OS_WIN)
    const QString programme
        = joindre_chemin(repertoire_application(), QStringLiteral("pdftoppm_windows/pdftoppm.exe"));
#else
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
#endif
    const QStringList arguments { QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
        QStringLiteral("-aa"), QStringLiteral("yes"), chemin_pdf, sortie };
#endif
    // The search on the PATH gives an empty string when it fails, while a fixed path may name a
    // file that is absent; the two tests cover both.
    if (programme.isEmpty() || !QFileInfo(programme).isExecutable()) {
        *erreur = QStringLiteral("aucun programme de rastérisation n'a été trouvé");
        return false;
    }
    const Resultat_Processus r = executer(programme, arguments, QByteArray(), delai_rasterisation_ms, arret);
    // Tested before the failures below, since a killed program would otherwise be reported as a
    // rasterisation error.
    if (r.interrompu)
        return false;
    if (!r.lance || !r.termine || r.code != 0) {
        *erreur = r.delai_depasse ? QStringLiteral("la rastérisation n'a pas fini dans le temps imparti")
                                  : QStringLiteral("la rastérisation du PDF a échoué (code %1)").arg(r.code);
        return false;
    }
    return true;
}

} // namespace Rendu_Pdf
