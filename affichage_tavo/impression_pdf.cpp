// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage_tavo/impression_pdf.h"

#include "affichage_tavo/attente.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QtConcurrent>
#include <QtMath>

#include <poppler-qt5.h>

#include <memory>

namespace Impression_Pdf {

namespace {

QString nom_affiche(const QString &pdf)
{
    return QDir::toNativeSeparators(pdf);
}

// Why Poppler gives no document to print, in French; empty when it does.
QString refus_du_document(const Poppler::Document *document, const QString &pdf)
{
    if (!document)
        return QStringLiteral("le fichier « %1 » n'est pas un PDF lisible").arg(nom_affiche(pdf));
    if (document->isLocked())
        return QStringLiteral("le PDF « %1 » est protégé par un mot de passe").arg(nom_affiche(pdf));
    if (document->numPages() < 1)
        return QStringLiteral("le PDF « %1 » n'a aucune page").arg(nom_affiche(pdf));
    return QString();
}

// The smallest margins the chosen printer takes: the sheet has its own margins in its pages.
void marges_minimales(QPrinter &imprimante)
{
    const QPageLayout mise_en_page = imprimante.pageLayout();
    imprimante.setFullPage(false);
    imprimante.setPageMargins(mise_en_page.minimumMargins(), mise_en_page.units());
}

// The page drawn as large as the printable area takes it, centred, turned a quarter when its
// orientation is not the paper's.
void poser(QPainter &peintre, const QImage &image, const QRect &zone)
{
    const bool tourner = (image.width() > image.height()) != (zone.width() > zone.height());
    QSizeF taille = tourner ? image.size().transposed() : image.size();
    taille.scale(zone.size(), Qt::KeepAspectRatio);
    peintre.save();
    peintre.translate(QRectF(zone).center());
    if (tourner) {
        // The top of the page goes to the paper's left edge, as printing systems turn pages.
        peintre.rotate(-90);
        taille.transpose();
    }
    peintre.drawImage(QRectF(QPointF(-taille.width() / 2, -taille.height() / 2), taille), image);
    peintre.restore();
}

} // namespace

std::optional<Description> decrire(const QString &pdf, QString *erreur)
{
    const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(pdf));
    *erreur = refus_du_document(document.get(), pdf);
    if (!erreur->isEmpty())
        return std::nullopt;
    Description description;
    description.pages = document->numPages();
    const std::unique_ptr<Poppler::Page> premiere(document->page(0));
    if (premiere) {
        const QSizeF taille = premiere->pageSizeF();
        description.paysage = taille.width() > taille.height();
    }
    return description;
}

QList<int> ordre_des_pages(int pages, int de, int a, int copies, bool assembler, bool dernier_d_abord)
{
    int premiere = 1;
    int derniere = pages;
    if (de > 0 || a > 0) {
        premiere = qMax(1, de);
        derniere = a > 0 ? qMin(pages, a) : pages;
    }
    QList<int> suite;
    for (int page = premiere; page <= derniere; ++page)
        suite << page;
    if (dernier_d_abord)
        std::reverse(suite.begin(), suite.end());
    QList<int> ordre;
    const int exemplaires = qMax(1, copies);
    if (assembler) {
        for (int i = 0; i < exemplaires; ++i)
            ordre << suite;
    } else {
        for (int page : qAsConst(suite))
            for (int i = 0; i < exemplaires; ++i)
                ordre << page;
    }
    return ordre;
}

double resolution_de_rendu(int resolution_imprimante, double largeur_pouces, double hauteur_pouces)
{
    double resolution = qBound(1, resolution_imprimante, resolution_maximale);
    const double pouces_carres = largeur_pouces * hauteur_pouces;
    if (pouces_carres > 0 && resolution * resolution * pouces_carres > double(pixels_maximum))
        resolution = std::sqrt(double(pixels_maximum) / pouces_carres);
    return resolution;
}

void preparer(QPrinter &imprimante, const QString &pdf, const Description &description)
{
    imprimante.setDocName(QFileInfo(pdf).fileName());
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setPageOrientation(description.paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    imprimante.setPrintRange(QPrinter::AllPages);
    imprimante.setFromTo(0, 0);
    marges_minimales(imprimante);
}

bool imprimer(const QString &pdf, QPrinter &imprimante, QString *erreur)
{
    // A busy cursor for the whole job, the wait cursor over it while a page is being drawn.
    Attente::Curseur_Occupe occupe;
    occupe.prendre();
    // The document is opened and drawn on worker threads, one task at a time (Poppler's
    // document is used by one thread at a time, never by two at once).
    std::unique_ptr<Poppler::Document> document;
    Attente::attendre(QtConcurrent::run([&document, &pdf] {
        document.reset(Poppler::Document::load(pdf));
        if (document) {
            document->setRenderHint(Poppler::Document::Antialiasing);
            document->setRenderHint(Poppler::Document::TextAntialiasing);
        }
    }));
    *erreur = refus_du_document(document.get(), pdf);
    if (!erreur->isEmpty())
        return false;

    const int pages = document->numPages();
    const bool plage = imprimante.printRange() == QPrinter::PageRange;
    // Where the printing system makes the copies itself, one run is sent.
    const int copies = imprimante.supportsMultipleCopies() ? 1 : imprimante.copyCount();
    const QList<int> ordre
        = ordre_des_pages(pages, plage ? imprimante.fromPage() : 0, plage ? imprimante.toPage() : 0, copies,
            imprimante.collateCopies(), imprimante.pageOrder() == QPrinter::LastPageFirst);
    if (ordre.isEmpty()) {
        *erreur = QStringLiteral("les pages demandées (%1 à %2) ne sont pas dans le PDF, qui en a %3")
                      .arg(imprimante.fromPage())
                      .arg(imprimante.toPage())
                      .arg(pages);
        return false;
    }

    marges_minimales(imprimante);
    QPainter peintre;
    if (!peintre.begin(&imprimante)) {
        *erreur = imprimante.outputFileName().isEmpty()
            ? QStringLiteral("l'imprimante n'a pas accepté le travail")
            : QStringLiteral("le fichier « %1 » ne peut pas être écrit")
                  .arg(nom_affiche(imprimante.outputFileName()));
        return false;
    }
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect zone(0, 0, imprimante.width(), imprimante.height());
    const int resolution_imprimante = imprimante.resolution();

    QImage image;
    int page_dessinee = 0;
    for (int k = 0; k < ordre.size(); ++k) {
        const int numero = ordre.at(k);
        // Copies that are not collated print the same page again without drawing it again.
        if (numero != page_dessinee) {
            image = QImage();
            QImage rendue;
            Attente::attendre(QtConcurrent::run([&document, &rendue, numero, resolution_imprimante] {
                const std::unique_ptr<Poppler::Page> page(document->page(numero - 1));
                if (!page)
                    return;
                const QSizeF points = page->pageSizeF();
                const double resolution
                    = resolution_de_rendu(resolution_imprimante, points.width() / 72, points.height() / 72);
                // Opaque on white paper: without its alpha channel the printer gets a third less.
                rendue = page->renderToImage(resolution, resolution).convertToFormat(QImage::Format_RGB32);
            }));
            if (rendue.isNull()) {
                peintre.end();
                imprimante.abort();
                *erreur = QStringLiteral("la page %1 du PDF n'a pas pu être dessinée").arg(numero);
                return false;
            }
            image = std::move(rendue);
            page_dessinee = numero;
        }
        if (k > 0 && !imprimante.newPage()) {
            peintre.end();
            imprimante.abort();
            *erreur = QStringLiteral("l'imprimante a refusé la page %1").arg(numero);
            return false;
        }
        poser(peintre, image, zone);
    }
    if (!peintre.end() || imprimante.printerState() == QPrinter::Error) {
        *erreur = QStringLiteral("l'impression n'a pas pu être terminée");
        return false;
    }
    return true;
}

} // namespace Impression_Pdf
