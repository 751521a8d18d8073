// Header and footer drawn after the conversion, for a wkhtmltopdf built without them: an
// overlay PDF with one page per page of the document, of the same size, merged with qpdf.

#include "moteur_tavo/rendu/rendu_pdf.h"

#include "config_tavo/ecriture_sure.h"
#include "config_tavo/tavo_print.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <poppler-qt5.h>

// Only the std::shared_ptr interfaces of qpdf are used.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pl_Discard.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFLogger.hh>

#include <algorithm>
#include <exception>
#include <memory>

namespace Rendu_Pdf {

namespace {

constexpr double points_par_mm = 72.0 / 25.4;
// As wkhtmltopdf places them: the header 1 mm above the text, the footer 2 mm below it.
constexpr double espace_entete_mm = 1.0;
constexpr double espace_pied_mm = 2.0;

double millimetres(const QString &valeur)
{
    bool ok = false;
    const double mm = valeur.trimmed().toDouble(&ok);
    return ok && mm >= 0 ? mm : 10.0;
}

QFont fonte_document(double points)
{
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPointSizeF(points);
    return fonte;
}

// Draws the header and footer of one page, in points, on a page of `taille` points.
void dessiner_page(QPainter &peintre, const QSizeF &taille, const Options_Rendu &options, int numero)
{
    const double haut = millimetres(options.marge_haut) * points_par_mm;
    const double gauche = millimetres(options.marge_gauche) * points_par_mm;
    const double droite = millimetres(options.marge_droite) * points_par_mm;
    const double bas = millimetres(options.marge_bas) * points_par_mm;
    const double largeur = taille.width() - gauche - droite;

    peintre.setPen(Qt::black);
    peintre.setFont(fonte_document(7));
    const QRectF zone_entete(gauche, 0, largeur, haut - espace_entete_mm * points_par_mm);
    peintre.drawText(
        zone_entete, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, options.entete_centre);

    const double y_ligne = taille.height() - bas + espace_pied_mm * points_par_mm;
    QPen trait(Qt::black);
    trait.setWidthF(0.5);
    peintre.setPen(trait);
    peintre.drawLine(QPointF(gauche, y_ligne), QPointF(gauche + largeur, y_ligne));
    peintre.setFont(fonte_document(10));
    const QRectF zone_pied(gauche, y_ligne + 1.5, largeur, taille.height() - y_ligne);
    peintre.drawText(zone_pied, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, options.pied_gauche);
    peintre.drawText(zone_pied, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, QString::number(numero));
}

QPageLayout mise_en_page(const QSizeF &taille)
{
    // The page size in portrait form, the orientation saying which way it lies.
    const QSizeF portrait(qMin(taille.width(), taille.height()), qMax(taille.width(), taille.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
        taille.width() > taille.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Writes the overlay of a document whose pages have sizes `tailles` (points).
bool ecrire_calque(const QString &chemin, const QList<QSizeF> &tailles, const Options_Rendu &options)
{
    QPdfWriter ecrivain(chemin);
    ecrivain.setResolution(72);
    ecrivain.setCreator(QStringLiteral("Tavorel"));
    ecrivain.setPageLayout(mise_en_page(tailles.first()));
    QPainter peintre;
    if (!peintre.begin(&ecrivain))
        return false;
    for (int i = 0; i < tailles.size(); ++i) {
        if (i > 0) {
            // Applies to the page that newPage opens.
            ecrivain.setPageLayout(mise_en_page(tailles.at(i)));
            if (!ecrivain.newPage())
                return false;
        }
        dessiner_page(peintre, tailles.at(i), options, i + 1);
    }
    return peintre.end();
}

} // namespace

bool apposer_entete_et_pied(const QString &chemin_pdf, const Options_Rendu &options, QString *erreur,
    Ecriture_Sure::Resultat *ecriture)
{
    QList<QSizeF> tailles;
    {
        const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(chemin_pdf));
        if (!document || document->isLocked()) {
            *erreur = QStringLiteral("le PDF produit est illisible (%1)").arg(chemin_pdf);
            return false;
        }
        for (int i = 0; i < document->numPages(); ++i) {
            const std::unique_ptr<Poppler::Page> page(document->page(i));
            if (!page) {
                *erreur = QStringLiteral("la page %1 du PDF produit est illisible").arg(i + 1);
                return false;
            }
            tailles << page->pageSizeF();
        }
    }
    if (tailles.isEmpty()) {
        *erreur = QStringLiteral("le PDF produit n'a aucune page");
        return false;
    }

    QTemporaryFile calque(QDir::tempPath() + QStringLiteral("/tavorel_calque_XXXXXX.pdf"));
    if (!calque.open()) {
        *erreur
            = QStringLiteral("impossible de créer un fichier temporaire pour l'en-tête et le pied de page");
        return false;
    }
    calque.close();
    if (!ecrire_calque(calque.fileName(), tailles, options)) {
        *erreur = QStringLiteral("impossible de dessiner l'en-tête et le pied de page");
        return false;
    }

    // Page n of the overlay on page n of the document, into a new file beside the PDF that
    // replaces it once whole.
    Ecriture_Sure::Fichier_En_Cours tamponne(chemin_pdf, Ecriture_Sure::Cible::du_programme);
    if (!tamponne.creation()) {
        *erreur = QStringLiteral("le PDF avec son en-tête et son pied de page n'a pas pu être écrit : %1")
                      .arg(tamponne.creation().raison());
        if (ecriture)
            *ecriture = tamponne.creation();
        return false;
    }
    std::string messages;
    bool reussi = false;
    try {
        QPDFJob travail;
        auto journal = QPDFLogger::create();
        journal->setInfo(std::make_shared<Pl_Discard>());
        journal->setWarn(std::make_shared<Pl_String>("avertissements", nullptr, messages));
        journal->setError(std::make_shared<Pl_String>("erreurs", nullptr, messages));
        travail.setLogger(journal);
        travail.config()
            ->inputFile(QFile::encodeName(chemin_pdf).toStdString())
            ->outputFile(QFile::encodeName(tamponne.chemin()).toStdString())
            ->overlay()
            ->file(QFile::encodeName(calque.fileName()).toStdString())
            ->endUnderlayOverlay()
            ->checkConfiguration();
        travail.run();
        reussi = travail.getExitCode() != QPDFJob::EXIT_ERROR;
    } catch (const std::exception &e) {
        messages += e.what();
    }
    if (!reussi) {
        // qpdf's own words are English: they go to the log only.
        TAVO_Print(QStringLiteral("qpdf : %1").arg(QString::fromLocal8Bit(messages.c_str()).trimmed()));
        *erreur = QStringLiteral("l'ajout de l'en-tête et du pied de page a échoué");
        return false;
    }
    const Ecriture_Sure::Resultat remplace = tamponne.mettre_en_place();
    if (!remplace) {
        *erreur = QStringLiteral("le PDF avec son en-tête et son pied de page n'a pas pu être écrit : %1")
                      .arg(remplace.raison());
        if (ecriture)
            *ecriture = remplace;
        return false;
    }
    return true;
}

bool pdf_complet(const QString &chemin_pdf, QString *erreur)
{
    // A PDF ends with "%%EOF" (and a line end or a few blanks): a file cut short does not, even
    // when a lenient reader still finds pages in it.
    QFile fichier(chemin_pdf);
    if (!fichier.open(QIODevice::ReadOnly) || fichier.size() == 0) {
        *erreur = QStringLiteral("le PDF produit est vide");
        return false;
    }
    constexpr qint64 fin = 1024;
    fichier.seek(std::max<qint64>(0, fichier.size() - fin));
    if (!fichier.read(fin).contains("%%EOF")) {
        *erreur = QStringLiteral("le PDF produit est incomplet");
        return false;
    }
    fichier.close();
    const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(chemin_pdf));
    if (!document || document->isLocked()) {
        *erreur = QStringLiteral("le PDF produit est illisible");
        return false;
    }
    if (document->numPages() < 1) {
        *erreur = QStringLiteral("le PDF produit n'a aucune page");
        return false;
    }
    return true;
}

QString pdf_non_ecrit(const QString &cible, const Ecriture_Sure::Resultat &resultat, bool existait)
{
    return QStringLiteral("le PDF %1 n'a pas pu être écrit : %2 ; %3")
        .arg(QDir::toNativeSeparators(cible), resultat.raison(),
            existait ? QStringLiteral("le PDF qui s'y trouvait déjà est intact")
                     : QStringLiteral("aucun PDF n'a été créé à cet emplacement"));
}

} // namespace Rendu_Pdf
