/*
 * Each picture is painted by code into a fresh QImage and returned by value. The functions share
 * one pattern: create the canvas, open a painter on it, prepare that painter, then paint from back
 * to front, since later shapes cover earlier ones. Icons and badges take the drawing as a function
 * pointer, while the banner and the empty page call a pictogram directly. Two private helpers do
 * the placing, one for blocks of HTML text and one for pictograms, and both give the painter back
 * in the state they received it.
 */
#include "images_tavo.h"

#include "dessin_tavo.h"
#include "pictogrammes.h"

#include <QAbstractTextDocumentLayout>
#include <QLinearGradient>
#include <QPen>
#include <QTextDocument>
#include <QtMath>

using namespace Couleurs_Tavo;

namespace {

// Draws rich text (a small piece of HTML) `largeur` pixels wide, its top left corner at
// `origine`; returns the height it took.
qreal texte_riche(
    QPainter &peintre, const QString &html, const QPointF &origine, qreal largeur, const QFont &police)
{
    QTextDocument document;
    // QTextDocument has a margin of its own by default; without this line the text would start a
    // little right of and below `origine`.
    document.setDocumentMargin(0);
    // Only a default: a font-size written in the HTML takes precedence over it.
    document.setDefaultFont(police);
    document.setHtml(html);
    // The width sets where lines wrap and what centred paragraphs are centred in, so it must be
    // known before drawing and before the height is read.
    document.setTextWidth(largeur);
    peintre.save();
    // The layout draws from (0, 0), so the painter is moved instead of the text.
    peintre.translate(origine);
    QAbstractTextDocumentLayout::PaintContext contexte;
    // This colour serves text whose HTML names none; a color style in the HTML replaces it.
    contexte.palette.setColor(QPalette::Text, contour);
    document.documentLayout()->draw(&peintre, contexte);
    peintre.restore();
    return document.size().height();
}

// The pictogram drawn into a square of side `cote` whose top left corner is `origine`.
void pictogramme_a(QPainter &peintre, void (*dessin)(QPainter &), const QPointF &origine, qreal cote)
{
    peintre.save();
    peintre.translate(origine);
    // Pictograms use coordinates from 0 to 256, so a side of 172 gives a factor of 172 / 256,
    // about 0.67. The translation comes first so that `origine` itself is not scaled.
    peintre.scale(cote / cote_icone, cote / cote_icone);
    dessin(peintre);
    peintre.restore();
}

} // namespace

QImage image_icone(void (*dessin)(QPainter &), int cote)
{
    QImage image = toile_transparente(cote, cote);
    QPainter peintre(&image);
    preparer_peintre(peintre);
    pictogramme_a(peintre, dessin, QPointF(0, 0), cote);
    return image;
}

QImage image_icone_pastille(
    void (*dessin)(QPainter &), const QColor &fond, const QColor &bord, int cote_image)
{
    // A thin coloured ring around a pale disc, the pictogram as large as the disc allows: the
    // badge is shown at 24 x 24 pixels.
    QImage image = toile_transparente(cote_image, cote_image);
    QPainter peintre(&image);
    preparer_peintre(peintre);
    // From here on, coordinates are those of a 256-unit canvas whatever the size of the image. The
    // scale inside pictogramme_a multiplies this one: for a 128-pixel badge, 0.5 x 172 / 256 makes
    // the pictogram 86 pixels wide.
    peintre.scale(qreal(cote_image) / cote_icone, qreal(cote_image) / cote_icone);
    remplir_contour(peintre, cercle(QPointF(128, 128), 124), bord, 0);
    // The smaller disc covers the middle of the first one and leaves a ring of 124 - 108 = 16
    // units.
    remplir_contour(peintre, cercle(QPointF(128, 128), 108), fond, 0);
    // The square runs from 42 to 214. Its corners lie about 121.6 units from the centre, beyond
    // the pale disc but still within the ring's outer radius of 124.
    const qreal cote = 172;
    pictogramme_a(peintre, dessin, QPointF(128 - cote / 2, 128 - cote / 2), cote);
    return image;
}

QImage image_bandeau()
{
    QImage image = toile_transparente(804, 260);
    QPainter peintre(&image);
    preparer_peintre(peintre);

    // Half of the 4-pixel pen falls outside the rectangle, so the border spans 1 to 803 and 1 to
    // 259 and is not cut by the edge of the canvas.
    const QRectF carte(3, 3, 798, 254);
    QLinearGradient degrade(carte.topLeft(), carte.bottomLeft());
    degrade.setColorAt(0, papier);
    degrade.setColorAt(1, bleu_pale);
    peintre.setPen(QPen(QColor(0x9B, 0xB7, 0xF0), 4));
    peintre.setBrush(degrade);
    peintre.drawRoundedRect(carte, 28, 28);

    // The logo spans 30 to 230 vertically, centred on the card's middle at 130, and ends at x =
    // 234, before the title that starts at 262.
    pictogramme_a(peintre, &dessiner_logo, QPointF(34, 30), 200);

    peintre.setPen(bleu_profond);
    peintre.setFont(police_tavo(104, true));
    peintre.drawText(QRectF(262, 26, 520, 120), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavorel"));

    // A line of the palette's colours under the name.
    const QColor bandes[] = { rouge, orange, jaune, vert, bleu, bleu_profond };
    // The bars are 74 wide with a gap of 8, and the sixth ends at 268 + 5 x 82 + 74 = 752. The
    // bound must match the length of `bandes`; a seventh bar would end at 834, past the canvas.
    for (int i = 0; i < 6; ++i) {
        // The pen of the title is still set and would outline the bars.
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(bandes[i]);
        peintre.drawRoundedRect(QRectF(268 + i * 82, 150, 74, 10), 5, 5);
    }

    // The nowrap style keeps the subtitle on one line even if it is wider than the 524 pixels
    // given.
    texte_riche(peintre,
        QStringLiteral("<p style=\"white-space:nowrap\">"
                       "Séquences d'arts plastiques, de la 6<sup>e</sup> à la 3<sup>e</sup></p>"),
        QPointF(268, 184), 524, police_tavo(23));
    return image;
}

QImage image_smiley(Humeur humeur, int cote)
{
    // Drawn eight times larger, then reduced: the features stay round at 18 pixels.
    const int grand = 144;
    QImage image = toile_transparente(grand, grand);
    QPainter peintre(&image);
    preparer_peintre(peintre);
    const QColor teinte = humeur == Humeur::pas_content ? orange : humeur == Humeur::neutre ? jaune : vert;
    remplir_contour(peintre, cercle(QPointF(72, 72), 64), teinte, 10);
    remplir_contour(peintre, cercle(QPointF(50, 56), 11), contour, 0);
    remplir_contour(peintre, cercle(QPointF(94, 56), 11), contour, 0);
    QPainterPath bouche;
    bouche.moveTo(42, 98);
    // A quadratic curve rises or sags by only half the offset of its control point, and y grows
    // downwards: 28 puts the middle of the smile at 98 + 14 = 112, and -26 puts that of the frown
    // at 85.
    const qreal creux = humeur == Humeur::pas_content ? -26 : humeur == Humeur::neutre ? 0 : 28;
    bouche.quadTo(72, 98 + creux, 102, 98);
    // The frown bends up towards the eyes, so it is lowered: its ends move to 108 and its middle
    // to 95.
    if (humeur == Humeur::pas_content)
        bouche.translate(0, 10);
    trait_dessus(peintre, bouche, 12, contour);
    // The painter is closed before scaled() reads the pixels.
    peintre.end();
    return image.scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage image_page_inexistante()
{
    QImage image(794, 1123, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the page must be filled before anything is painted
    // on it.
    image.fill(blanc);
    QPainter peintre(&image);
    preparer_peintre(peintre);

    QPen tirets(QColor(0xB8, 0xBE, 0xC8), 4, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    peintre.setPen(tirets);
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRoundedRect(QRectF(40, 40, 714, 1043), 16, 16);

    remplir_contour(peintre, cercle(QPointF(397, 400), 150), bleu_pale, 0);
    pictogramme_a(peintre, &dessiner_visualisation, QPointF(397 - 110, 400 - 110), 220);

    // The block is 680 wide and starts at 57, which leaves 57 on the right too (794 in all). The
    // no-break spaces keep each guillemet on the same line as the words it encloses.
    texte_riche(peintre,
        QStringLiteral("<p align=\"center\" style=\"font-size:29px; font-weight:bold; color:#2B2F36;\">"
                       "Aucune fiche à afficher pour l'instant</p>"
                       "<p align=\"center\" style=\"font-size:28px; color:#2F5DA8;\">"
                       "Créez une fiche pour la voir ici</p>"
                       "<p align=\"center\" style=\"font-size:20px; color:#5A6270;\">"
                       "Dans l'onglet «\u00A0Séquence prof\u00A0», «\u00A0Fiche élève\u00A0» ou "
                       "«\u00A0Feuille d'évaluation\u00A0», créez une fiche puis cliquez sur "
                       "«\u00A0Lancer le traitement\u00A0». Revenez ensuite ici et cliquez sur "
                       "«\u00A0Affichage de la fiche\u00A0».</p>"),
        QPointF(57, 610), 680, police_tavo(22));
    return image;
}

QImage image_reference_non_chargee()
{
    QImage image(600, 450, QImage::Format_ARGB32_Premultiplied);
    image.fill(blanc);
    QPainter peintre(&image);
    preparer_peintre(peintre);

    // A wooden frame around an empty canvas, which shows the outline of a landscape.
    const QRectF cadre(90, 22, 420, 282);
    remplir_contour(peintre, rectangle_arrondi(cadre, 6), QColor(0xC9, 0x9A, 0x5B), 8);
    // The canvas covers 120 to 480 by 52 to 274, and the landscape is placed relative to its
    // edges.
    const QRectF toile = cadre.adjusted(30, 30, -30, -30);
    QPainterPath fond;
    fond.addRect(toile);
    remplir_contour(peintre, fond, QColor(0xF3, 0xF5, 0xF8), 6);

    peintre.save();
    // The outline of the mountains runs along the edges of the canvas, where half of its pen would
    // spill onto the wooden frame. The restore below lifts the clip before the red disc is drawn.
    peintre.setClipRect(toile);
    QPainterPath montagnes;
    montagnes.moveTo(toile.left(), toile.bottom());
    montagnes.lineTo(toile.left() + 95, toile.top() + 95);
    montagnes.lineTo(toile.left() + 155, toile.top() + 145);
    montagnes.lineTo(toile.left() + 225, toile.top() + 70);
    montagnes.lineTo(toile.right(), toile.bottom() - 10);
    montagnes.lineTo(toile.right(), toile.bottom());
    montagnes.closeSubpath();
    peintre.setPen(QPen(QColor(0xB8, 0xBE, 0xC8), 5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.setBrush(QColor(0xE6, 0xEA, 0xF0));
    peintre.drawPath(montagnes);
    peintre.drawEllipse(QPointF(toile.right() - 60, toile.top() + 48), 26, 26);
    peintre.restore();

    remplir_contour(peintre, cercle(cadre.center(), 40), rouge, 8);
    remplir_contour(
        peintre, texte_centre(QStringLiteral("?"), police_tavo(58, true), cadre.center()), blanc, 0);

    texte_riche(peintre,
        QStringLiteral("<p align=\"center\" style=\"font-size:19px; font-weight:bold; color:#B03A36;\">"
                       "Image de la référence artistique non chargée</p>"
                       "<p align=\"center\" style=\"font-size:16px; color:#5A6270;\">"
                       "Chargez-la avec le bouton «\u00A0Ouvrir référence art.\u00A0» de la page "
                       "des références artistiques, puis enregistrez la séquence.</p>"),
        QPointF(20, 326), 560, police_tavo(16));
    return image;
}

QImage image_animation(int numero, int nombre)
{
    QImage image = toile_transparente(500, 30);
    QPainter peintre(&image);
    preparer_peintre(peintre);
    // `nombre` must not be zero and `numero` counts from 0. The cast matters: an integer division
    // would give 0 for each frame below `nombre`. Frame 5 of 20 has phase 0.25.
    const qreal phase = qreal(numero) / nombre;

    const QRectF piste(2, 3, 496, 24);
    QPainterPath forme = rectangle_arrondi(piste, 12);
    QLinearGradient degrade(piste.topLeft(), piste.bottomLeft());
    degrade.setColorAt(0, QColor(0x8F, 0xB0, 0xF5));
    degrade.setColorAt(1, bleu);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(degrade);
    peintre.drawPath(forme);

    peintre.save();
    // Stripes and light are drawn over the full height of the image; the clip trims them to the
    // rounded bar.
    peintre.setClipPath(forme);
    // Slanted stripes that move one period per loop, so that the loop is seamless.
    const qreal periode = 40;
    QColor rayure = bleu_profond;
    rayure.setAlphaF(0.45);
    peintre.setBrush(rayure);
    // The first stripe starts between -80 and -40, left of the image, so that one already cut by
    // the left edge is still drawn. At phase 0.25 the stripes start at -70, -30, 10 and so on; at
    // phase 1 the visible ones would be those of phase 0 again.
    for (qreal x = -2 * periode + phase * periode; x < 540; x += periode) {
        QPolygonF bande;
        bande << QPointF(x, 30) << QPointF(x + 16, 30) << QPointF(x + 46, 0) << QPointF(x + 30, 0);
        peintre.drawPolygon(bande);
    }
    // A light that sweeps from left to right once per loop.
    const qreal centre = -160 + phase * 820;
    QLinearGradient lumiere(centre - 110, 0, centre + 110, 0);
    lumiere.setColorAt(0, QColor(255, 255, 255, 0));
    lumiere.setColorAt(0.5, QColor(255, 255, 255, 190));
    lumiere.setColorAt(1, QColor(255, 255, 255, 0));
    peintre.setBrush(lumiere);
    peintre.drawRect(QRectF(centre - 110, 0, 220, 30));
    peintre.restore();

    // The outline comes after the restore because the clip would cut away its outer half. The
    // restore also brings back the gradient brush, which would paint over the stripes if it were
    // not removed here.
    peintre.setBrush(Qt::NoBrush);
    peintre.setPen(QPen(bleu_profond, 2));
    peintre.drawPath(forme);
    return image;
}
