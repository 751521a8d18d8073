#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <optional>

// What the rendering worker asks of the `tavorel-pdf` helper: the page (A4, orientation, margins
// in millimetres), the local files the document may load, the scale of the page's CSS and the
// PDF to write. The HTML itself comes on the helper's standard input.
//
// The worker builds the command line with `arguments`; the helper reads it back with `analyser`.
// Both sides live here so that they cannot drift apart.
struct Demande_Pdf
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marges_mm { 10, 10, 10, 10 }; // left, top, right, bottom
    QStringList autorises; // files, and directories whose whole tree may be read
    QString chemin_pdf; // absolute
    // The sheets' CSS printed at the scale wkhtmltopdf prints it at, so that both renderers give
    // the same glyph sizes, line breaks and page counts.
    double zoom = zoom_par_defaut;

    static constexpr double zoom_par_defaut = 0.7927;

    // The helper's arguments, program name excluded: the options, "-" (HTML on standard input),
    // then the PDF.
    QStringList arguments() const;

    // Reads arguments made by `arguments` (program name excluded). Nothing, with the reason in
    // French, when they are not understood. `--version` alone gives nothing and no reason.
    static std::optional<Demande_Pdf> analyser(const QStringList &arguments, QString *erreur);

    // A margin in millimetres ("10", "12.5", "12,5"), at most a quarter of a metre; nothing when
    // the text is no such number.
    static std::optional<double> millimetres(const QString &texte);

    // A4 in the request's orientation, with its margins.
    QPageLayout mise_en_page() const;
};
