#pragma once

// Reading back what a rendering leaves, for the tests: the progress dialog run to its end, the
// text and the drawing of each PDF page (Poppler), the colours of a page image, and plain
// pictures to put in the documents.

#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"
#include "moteur_tavo/rendu/rendu_pdf_webengine.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTest>

#include <poppler-qt5.h>

#include <functional>
#include <memory>

// The renderers, by the value of TAVOREL_RENDU that forces each: a data column "moteur" with a
// row for each, so that a test of documents runs with both. `moteur_impose` sets the row's
// renderer for the case (and puts the former value back after it); a renderer that is not
// installed skips its row, saying so.
inline void lignes_par_moteur()
{
    QTest::addColumn<QString>("moteur");
    QTest::newRow("wkhtmltopdf") << QStringLiteral("wkhtmltopdf");
    QTest::newRow("webengine") << QStringLiteral("webengine");
}

class Moteur_Impose
{
public:
    explicit Moteur_Impose(const QString &moteur)
        : m_ancien(qgetenv("TAVOREL_RENDU"))
        , m_avait(qEnvironmentVariableIsSet("TAVOREL_RENDU"))
    {
        qputenv("TAVOREL_RENDU", moteur.toUtf8());
        if (moteur == QStringLiteral("wkhtmltopdf") && Rendu_Pdf::trouver_wkhtmltopdf().isEmpty())
            m_absent = QStringLiteral("wkhtmltopdf n'est pas installé sur ce système : rendu non essayé");
        else if (moteur == QStringLiteral("webengine") && Rendu_Pdf::trouver_tavorel_pdf().isEmpty())
            m_absent = QStringLiteral("tavorel-pdf n'est pas construit : rendu par Qt WebEngine non essayé");
    }
    ~Moteur_Impose()
    {
        if (m_avait)
            qputenv("TAVOREL_RENDU", m_ancien);
        else
            qunsetenv("TAVOREL_RENDU");
    }
    Moteur_Impose(const Moteur_Impose &) = delete;
    Moteur_Impose &operator=(const Moteur_Impose &) = delete;

    // Why the renderer cannot be used here; empty when it can.
    QString absent() const { return m_absent; }

private:
    QByteArray m_ancien;
    bool m_avait;
    QString m_absent;
};

// In a test function of a table made by `lignes_par_moteur`: the row's renderer for the rest of
// the case, or the row skipped when that renderer is not installed.
#define MOTEUR_DE_LA_LIGNE()                                                                                 \
    QFETCH(QString, moteur);                                                                                 \
    const Moteur_Impose moteur_impose(moteur);                                                               \
    if (!moteur_impose.absent().isEmpty())                                                                   \
    QSKIP(qPrintable(moteur_impose.absent()))

// A shell script standing in for a program: `corps` after "#!/bin/sh", executable by its owner.
inline bool ecrire_programme(const QString &chemin, const QByteArray &corps)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(QByteArray("#!/bin/sh\n") + corps) <= 0)
        return false;
    fichier.close();
    return QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A picture of one plain colour, as a JPEG file.
inline bool ecrire_jpeg(const QString &chemin, const QColor &couleur, const QSize &taille = QSize(600, 300))
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    return image.save(chemin, "JPEG", 95);
}

// Starts the rendering of a shown progress dialog and waits for its end, at most `delai_ms`; the
// end text ("<pas de fin>" when none came), the dialog closed.
inline QString rendre_jusqu_a_la_fin(Fenetre_barre_Seq_Prof &fenetre, int delai_ms = 300000)
{
    fenetre.findChild<QPushButton *>(QStringLiteral("depart"))->click();
    const auto fin = [&fenetre] { return fenetre.findChild<QLabel *>(QStringLiteral("message_fin")); };
    (void)QTest::qWaitFor([&] { return fin() != nullptr; }, delai_ms);
    const QString texte = fin() ? fin()->text() : QStringLiteral("<pas de fin>");
    fenetre.close();
    return texte;
}

// Has a sheet tab open, in place of its modal progress dialog, the real dialog of `genre` shown
// without modality and run to its end: `ouvrir_avancement` is the tab's replaceable opener, and
// `*fin` gets the end text ("<pas de dialogue>" until a dialog opens).
inline void rendre_a_l_ouverture(
    std::function<void(const Document_A_Rendre &)> &ouvrir_avancement, Genre_Fiche genre, QString *fin)
{
    *fin = QStringLiteral("<pas de dialogue>");
    ouvrir_avancement = [genre, fin](const Document_A_Rendre &document) {
        Fenetre_barre_Seq_Prof fenetre(genre, document, false);
        fenetre.show();
        *fin = rendre_jusqu_a_la_fin(fenetre);
    };
}

// A sheet's values given in the order of its options file (PDF, level or class, title, number,
// four margins; a margin left out is 10 mm, one that is no number is not a number either).
inline Rendu_Pdf::Options_Fiche fiche_de(const QStringList &valeurs)
{
    Rendu_Pdf::Options_Fiche fiche { valeurs.value(0), valeurs.value(1), valeurs.value(2), valeurs.value(3) };
    double *const marges[4]
        = { &fiche.marge_haut, &fiche.marge_gauche, &fiche.marge_droite, &fiche.marge_bas };
    for (int i = 0; i < 4; ++i) {
        if (valeurs.size() > 4 + i)
            *marges[i] = valeurs.at(4 + i).toDouble();
    }
    return fiche;
}

// With TAVOREL_DOCUMENTS_TEST naming a folder, a copy of the PDF is kept there to be looked at,
// under `nom` (its own name when empty) preceded by the renderer forced for the case, if any,
// replacing an older one.
inline void garder_document(const QString &pdf, const QString &nom = QString())
{
    const QString dossier = qEnvironmentVariable("TAVOREL_DOCUMENTS_TEST");
    if (dossier.isEmpty())
        return;
    const QString moteur = qEnvironmentVariable("TAVOREL_RENDU");
    const QString copie = dossier + QLatin1Char('/')
        + (moteur.isEmpty() ? QString() : moteur + QLatin1Char('_'))
        + (nom.isEmpty() ? QFileInfo(pdf).fileName() : nom);
    QFile::remove(copie);
    QFile::copy(pdf, copie);
}

// Every page of the PDF drawn at `ppp` dots per inch.
inline QList<QImage> pages_dessinees(const QString &pdf, double ppp)
{
    QList<QImage> images;
    const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(pdf));
    if (!document)
        return images;
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page(document->page(i));
        images << page->renderToImage(ppp, ppp);
    }
    return images;
}

struct Texte_Page
{
    QSizeF taille; // points
    QString haut; // text in the top margin
    QString bas; // text in the bottom margin
    QString tout;
};

// Each page's text, its blanks simplified; the margins in millimetres.
inline QList<Texte_Page> textes_du_pdf(const QString &chemin, double marge_haut_mm, double marge_bas_mm)
{
    QList<Texte_Page> pages;
    const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(chemin));
    if (!document || document->isLocked())
        return pages;
    const double haut = marge_haut_mm * 72.0 / 25.4;
    const double bas = marge_bas_mm * 72.0 / 25.4;
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page(document->page(i));
        Texte_Page texte;
        texte.taille = page->pageSizeF();
        texte.haut = page->text(QRectF(0, 0, texte.taille.width(), haut)).simplified();
        texte.bas
            = page->text(QRectF(0, texte.taille.height() - bas, texte.taille.width(), bas)).simplified();
        texte.tout = page->text(QRectF()).simplified();
        pages << texte;
    }
    return pages;
}

inline QList<Texte_Page> textes_du_pdf(const QString &chemin, double marge_mm)
{
    return textes_du_pdf(chemin, marge_mm, marge_mm);
}

// How many pixels, one in four sampled, are within `ecart` of `couleur` on each channel.
inline int pixels_de_couleur(const QImage &image, const QColor &couleur, int ecart = 40)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - couleur.red()) < ecart && qAbs(c.green() - couleur.green()) < ecart
                && qAbs(c.blue() - couleur.blue()) < ecart)
                ++n;
        }
    }
    return n;
}

// Pixels of a strong red.
inline int pixels_rouges(const QImage &image)
{
    return pixels_de_couleur(image, QColor(255, 0, 0), 56);
}

// A document of `paragraphes` paragraphs, a red picture at the top when `image` names one.
inline QString document_html(int paragraphes, const QString &image)
{
    QString html
        = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                         "body { font-family: 'DejaVu Sans'; font-size: 14pt; }</style></head><body>");
    if (!image.isEmpty())
        html += QStringLiteral("<img src=\"%1\" width=\"300\" height=\"150\">\n").arg(image);
    for (int i = 1; i <= paragraphes; ++i)
        html += QStringLiteral("<p>Paragraphe %1 : les élèves observent « le portrait » et décrivent "
                               "ce qu'ils voient, les couleurs, les formes et la lumière.</p>\n")
                    .arg(i);
    return html + QStringLiteral("</body></html>\n");
}
