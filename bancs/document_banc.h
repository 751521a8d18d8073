/*
 * Builds one HTML page as a single string, the same for the same picture paths, so that timings of
 * different renderers compare equal work. The text is appended in reading order: title band,
 * repeated text sections, a table of pictures, then a long grid that carries the document over
 * several pages. Pictures are referenced by path, not embedded, so the files must exist when the
 * page is rendered.
 */
#pragma once

// The document both rendering benchmarks print.

#include <QString>
#include <QStringList>

// A teacher sheet in the legacy-table style of the documents: a title band, sections with
// texts, six pictures with comments, an evaluation grid.
inline QString document(const QStringList &images)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body { font-family: 'DejaVu Sans'; }"
        " td { font-size: 11pt; }</style></head><body>"
        "<table width=\"100%\" bgcolor=\"#6190F2\" cellpadding=\"6\"><tr><td><b>5ème — Séquence 3 — "
        "« Le portrait »</b></td></tr></table>");
    for (int s = 1; s <= 12; ++s) {
        // In arg(), only a % followed by a digit is a placeholder, so the percent widths pass
        // through untouched.
        html += QStringLiteral(
            "<table width=\"100%\" cellpadding=\"4\" cellspacing=\"0\"><tr><td bgcolor=\"#dde6fb\" "
            "width=\"25%\"><b>Rubrique %1</b></td><td><font size=\"2\">")
                    .arg(s);
        for (int p = 0; p < 4; ++p)
            html += QStringLiteral("Les élèves observent un portrait, décrivent les couleurs, les formes, la "
                                   "lumière et la place du modèle dans l'image. ");
        html += QStringLiteral("</font></td></tr></table>");
    }
    html += QStringLiteral("<table width=\"100%\" cellpadding=\"4\"><tr>");
    for (int i = 0; i < images.size(); ++i) {
        // Starts a second row before the fourth picture: six pictures make two rows of three, and
        // any beyond the sixth would lengthen the second row.
        if (i == 3)
            html += QStringLiteral("</tr><tr>");
        html += QStringLiteral("<td width=\"33%\" align=\"center\"><img src=\"%1\" width=\"220\"><br><font "
                               "size=\"1\">Œuvre %2 : commentaire de l'œuvre.</font></td>")
                    .arg(images.at(i))
                    .arg(i + 1);
    }
    html += QStringLiteral("</tr></table><table width=\"100%\" border=\"1\" cellspacing=\"0\">");
    for (int r = 1; r <= 60; ++r)
        html += QStringLiteral("<tr><td width=\"70%\">Compétence %1 : expérimenter, produire, créer.</td>"
                               "<td>2 points</td></tr>")
                    .arg(r);
    return html + QStringLiteral("</table></body></html>\n");
}
