#include "pdf_tavo/page_pdf.h"

#include "pdf_tavo/acces_fichiers.h"

#include <QRegularExpression>

namespace Page_Pdf {

namespace {

QString adresses_confinees(const QString &html)
{
    static const QRegularExpression attribut(
        QStringLiteral("\\b(src|href)(\\s*=\\s*)(?:\"([^\"]*)\"|'([^']*)')"),
        QRegularExpression::CaseInsensitiveOption);
    QString resultat;
    int debut = 0;
    QRegularExpressionMatchIterator it = attribut.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch trouve = it.next();
        const bool doubles = !trouve.capturedRef(3).isNull();
        const QString chemin = Acces_Fichiers::chemin_reference(trouve.captured(doubles ? 3 : 4));
        if (chemin.isEmpty())
            continue;
        const QString adresse
            = QString::fromLatin1(Acces_Fichiers::url_fichier(chemin).toEncoded()).toHtmlEscaped();
        resultat += html.midRef(debut, trouve.capturedStart() - debut) + trouve.captured(1)
            + trouve.captured(2) + QLatin1Char('"') + adresse + QLatin1Char('"');
        debut = trouve.capturedEnd();
    }
    return resultat + html.midRef(debut);
}

// Where `balise` ("<head", "</head") starts, or -1.
int position(const QString &html, const QString &balise)
{
    const QRegularExpression expression(QRegularExpression::escape(balise) + QStringLiteral("[\\s>]"),
        QRegularExpression::CaseInsensitiveOption);
    return html.indexOf(expression);
}

} // namespace

QString preparer(const QString &html, double zoom)
{
    QString page = adresses_confinees(html);

    const QString encodage = QStringLiteral("<meta charset=\"utf-8\">");
    const int tete = position(page, QStringLiteral("<head"));
    if (tete >= 0)
        page.insert(page.indexOf(QLatin1Char('>'), tete) + 1, encodage);
    else
        page.prepend(encodage);

    // Last in the head: a rule placed before the document's own `@page` makes the engine forget
    // the page's orientation. No ligatures: "fi" stays two letters in the PDF's text, as
    // wkhtmltopdf writes it, so that a search for "finale" finds it.
    const QString echelle
        = QStringLiteral("<style>body { zoom: %1; } * { font-variant-ligatures: none; }</style>")
              .arg(QString::number(zoom, 'g', 6));
    int fin_tete = position(page, QStringLiteral("</head"));
    if (fin_tete < 0)
        fin_tete = position(page, QStringLiteral("<body"));
    if (fin_tete >= 0)
        page.insert(fin_tete, echelle);
    else
        page.prepend(echelle);
    return page;
}

} // namespace Page_Pdf
