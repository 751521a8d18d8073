/*
 * Builds paths and paints them with one shared outline style. The shape helpers only return a
 * path; remplir_contour fills and edges it, while the trait functions stroke it as a line. The
 * larger figures are layered from these pieces, so the order of calls decides what covers what.
 * Functions that set a pen or brush restore the painter before returning.
 */
#include "dessin_tavo.h"

#include <QFontMetricsF>
#include <QPen>

using namespace Couleurs_Tavo;

QImage toile_transparente(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the canvas must be cleared before anything is
    // drawn.
    image.fill(Qt::transparent);
    return image;
}

void preparer_peintre(QPainter &peintre)
{
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::TextAntialiasing);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
}

void remplir_contour(QPainter &peintre, const QPainterPath &chemin, const QColor &fond, qreal contour)
{
    peintre.save();
    peintre.setBrush(fond);
    // A width of 0 must select no pen at all, since QPen draws a zero width as a one-pixel line.
    // The parameter hides the palette colour of the same name, hence the qualified name.
    if (contour > 0)
        peintre.setPen(QPen(Couleurs_Tavo::contour, contour, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        peintre.setPen(Qt::NoPen);
    // The pen is centred on the path: with the default width of 12, 6 pixels fall outside the
    // shape, so a shape needs that margin from the canvas edge.
    peintre.drawPath(chemin);
    peintre.restore();
}

void trait_dessous(QPainter &peintre, const QPainterPath &chemin, qreal largeur)
{
    peintre.save();
    // Without this, drawPath would fill the area enclosed by a bent line with the painter's
    // current brush.
    peintre.setBrush(Qt::NoBrush);
    peintre.setPen(
        QPen(contour, largeur + 2 * epaisseur_contour, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.drawPath(chemin);
    peintre.restore();
}

void trait_dessus(QPainter &peintre, const QPainterPath &chemin, qreal largeur, const QColor &couleur)
{
    peintre.save();
    peintre.setBrush(Qt::NoBrush);
    peintre.setPen(QPen(couleur, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.drawPath(chemin);
    peintre.restore();
}

void trait_contoure(QPainter &peintre, const QPainterPath &chemin, qreal largeur, const QColor &couleur)
{
    trait_dessous(peintre, chemin, largeur);
    trait_dessus(peintre, chemin, largeur, couleur);
}

QPainterPath rectangle_arrondi(const QRectF &rectangle, qreal rayon)
{
    QPainterPath chemin;
    chemin.addRoundedRect(rectangle, rayon, rayon);
    return chemin;
}

QPainterPath cercle(const QPointF &centre, qreal rayon)
{
    QPainterPath chemin;
    chemin.addEllipse(centre, rayon, rayon);
    return chemin;
}

QPainterPath ligne_brisee(std::initializer_list<QPointF> points)
{
    QPainterPath chemin;
    // The first point only moves the pen; a lineTo there would start the line at (0, 0). An empty
    // list gives an empty path.
    bool premier = true;
    for (const QPointF &point : points) {
        if (premier)
            chemin.moveTo(point);
        else
            chemin.lineTo(point);
        premier = false;
    }
    return chemin;
}

QPainterPath texte_centre(const QString &texte, const QFont &police, const QPointF &centre)
{
    QPainterPath chemin;
    // The text is laid at the origin first, then moved by its measured box. Ink from (2, -20) to
    // (12, 0) has its centre at (7, -10), so centring on (128, 128) shifts it by (121, 138).
    chemin.addText(0, 0, police, texte);
    const QRectF encre = chemin.boundingRect();
    chemin.translate(centre - encre.center());
    return chemin;
}

QFont police_tavo(int taille_pixels, bool gras)
{
    QFont police(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not depend on the screen's resolution, as one in points would.
    police.setPixelSize(taille_pixels);
    police.setBold(gras);
    police.setHintingPreference(QFont::PreferNoHinting);
    return police;
}

void feuille_pliee(QPainter &peintre, const QRectF &r, const QColor &fond)
{
    // The fold takes the same length on both sides, so it is cut at 45 degrees: 48 pixels for a
    // sheet 160 wide.
    const qreal pli = r.width() * 0.30;
    QPainterPath feuille;
    feuille.moveTo(r.left(), r.top());
    feuille.lineTo(r.right() - pli, r.top());
    feuille.lineTo(r.right(), r.top() + pli);
    feuille.lineTo(r.right(), r.bottom());
    feuille.lineTo(r.left(), r.bottom());
    feuille.closeSubpath();
    remplir_contour(peintre, feuille, fond);

    // Drawn after the sheet, this triangle shares its slanted edge and stays inside the rectangle.
    QPainterPath coin;
    coin.moveTo(r.right() - pli, r.top());
    coin.lineTo(r.right() - pli, r.top() + pli);
    coin.lineTo(r.right(), r.top() + pli);
    coin.closeSubpath();
    remplir_contour(peintre, coin, gris_clair);
}

void dossier_arriere(QPainter &peintre, const QRectF &r)
{
    // For a folder of 200 x 150 the tab is 80 wide and 24 high. The corner sizes below are fixed
    // pixels that do not shrink with the rectangle.
    const qreal onglet_l = r.width() * 0.40;
    const qreal onglet_h = r.height() * 0.16;
    QPainterPath dos;
    dos.moveTo(r.left(), r.top() + onglet_h + 10);
    // Each rounded corner is a curve whose control point is the square corner it replaces.
    dos.quadTo(r.left(), r.top(), r.left() + 12, r.top());
    dos.lineTo(r.left() + onglet_l - 14, r.top());
    dos.lineTo(r.left() + onglet_l + 10, r.top() + onglet_h);
    dos.lineTo(r.right() - 10, r.top() + onglet_h);
    dos.quadTo(r.right(), r.top() + onglet_h, r.right(), r.top() + onglet_h + 10);
    dos.lineTo(r.right(), r.bottom() - 10);
    dos.quadTo(r.right(), r.bottom(), r.right() - 10, r.bottom());
    dos.lineTo(r.left() + 10, r.bottom());
    dos.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 10);
    dos.closeSubpath();
    remplir_contour(peintre, dos, orange_fonce);
}

void dossier_devant(QPainter &peintre, const QRectF &r)
{
    // The flap starts at 34% of the height and the back's body at 16%, so with the same rectangle
    // a strip of the back shows above the flap. Whatever is drawn between the two calls seems to
    // stand inside the folder.
    const qreal haut = r.top() + r.height() * 0.34;
    QPainterPath devant;
    devant.moveTo(r.left() + 10, haut);
    devant.lineTo(r.right() - 10, haut);
    devant.quadTo(r.right(), haut, r.right(), haut + 10);
    devant.lineTo(r.right(), r.bottom() - 10);
    devant.quadTo(r.right(), r.bottom(), r.right() - 10, r.bottom());
    devant.lineTo(r.left() + 10, r.bottom());
    devant.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 10);
    devant.lineTo(r.left(), haut + 10);
    devant.quadTo(r.left(), haut, r.left() + 10, haut);
    devant.closeSubpath();
    remplir_contour(peintre, devant, orange);
}

void buste(QPainter &peintre, const QPointF &t, qreal rayon, const QColor &habit)
{
    QPainterPath epaules;
    const qreal l = rayon * 1.9;
    // For a head of radius 40 the shoulders reach 76 to each side, and run from 38 to 102 below
    // its centre. Their top lies just inside the head, leaving no gap.
    const qreal haut = t.y() + rayon * 0.95;
    epaules.moveTo(t.x() - l, haut + rayon * 1.6);
    // Two mirrored curves rise vertically from the base and meet level under the head, so the top
    // has no corner.
    epaules.cubicTo(t.x() - l, haut, t.x() - l * 0.5, haut, t.x(), haut);
    epaules.cubicTo(t.x() + l * 0.5, haut, t.x() + l, haut, t.x() + l, haut + rayon * 1.6);
    epaules.closeSubpath();
    remplir_contour(peintre, epaules, habit);
    // The head comes last, to cover the top of the shoulders.
    remplir_contour(peintre, cercle(t, rayon), peau);
}
