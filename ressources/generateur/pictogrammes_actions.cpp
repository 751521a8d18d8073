// Pictograms of navigation and actions: chevrons, start and stop, plus and minus, magnifiers,
// views, circular arrows, list bullets, closing, settings and history.

#include "dessin_tavo.h"
#include "pictogrammes.h"

#include <QtMath>

using namespace Couleurs_Tavo;

namespace {

// Chevrons pointing right, centred on the canvas. Two chevrons are wide and blue (next or
// previous page); three are narrower and orange (jump to the first or the last page).
void chevrons(QPainter &peintre, int nombre)
{
    const bool trois = nombre >= 3;
    const qreal avance = trois ? 48 : 60;
    const qreal demi_hauteur = trois ? 88 : 80;
    const qreal pas = trois ? 66 : 74;
    const qreal largeur = trois ? 28 : 30;
    const QColor couleur = trois ? orange : bleu_profond;
    const qreal depart = 128 - ((nombre - 1) * pas + avance) / 2;

    QVector<QPainterPath> chemins;
    for (int i = 0; i < nombre; ++i) {
        const qreal x = depart + i * pas;
        chemins.append(ligne_brisee(
            { QPointF(x, 128 - demi_hauteur), QPointF(x + avance, 128), QPointF(x, 128 + demi_hauteur) }));
    }
    for (const QPainterPath &chemin : chemins)
        trait_dessous(peintre, chemin, largeur);
    for (const QPainterPath &chemin : chemins)
        trait_dessus(peintre, chemin, largeur, couleur);
}

// An arc of circle ending in an arrowhead. Angles in degrees, counter-clockwise from three
// o'clock as Qt counts them; a positive sweep turns counter-clockwise on screen.
void fleche_circulaire(QPainter &peintre, const QPointF &centre, qreal rayon, qreal largeur,
    const QColor &couleur, qreal debut, qreal etendue)
{
    QPainterPath arc;
    const QRectF boite(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon);
    arc.arcMoveTo(boite, debut);
    arc.arcTo(boite, debut, etendue);

    const qreal fin = qDegreesToRadians(debut + etendue);
    const QPointF bout(centre.x() + rayon * qCos(fin), centre.y() - rayon * qSin(fin));
    const qreal sens = etendue >= 0 ? 1.0 : -1.0;
    const QPointF direction(-qSin(fin) * sens, -qCos(fin) * sens);
    const QPointF normale(-direction.y(), direction.x());
    const qreal demi_base = largeur * 1.45;
    QPainterPath pointe;
    pointe.moveTo(bout + direction * largeur * 1.7);
    pointe.lineTo(bout - direction * largeur * 0.35 + normale * demi_base);
    pointe.lineTo(bout - direction * largeur * 0.35 - normale * demi_base);
    pointe.closeSubpath();

    trait_dessous(peintre, arc, largeur);
    remplir_contour(peintre, pointe, couleur);
    trait_dessus(peintre, arc, largeur, couleur);
}

// A magnifier: lens, ring and handle. The sign inside the lens is drawn by the caller.
void loupe(QPainter &peintre)
{
    const QPointF centre(106, 106);
    trait_contoure(peintre, ligne_brisee({ QPointF(166, 166), QPointF(224, 224) }), 36, contour);
    remplir_contour(peintre, cercle(centre, 84), bleu_pale, 0);
    trait_contoure(peintre, cercle(centre, 80), 22, bleu_profond);
}

// The sign inside a magnifier's lens: plain strokes, without outline, to stay clear when small.
void signe_loupe(QPainter &peintre, const QColor &couleur, bool vertical)
{
    const QPointF c(106, 106);
    trait_dessus(peintre, ligne_brisee({ c - QPointF(40, 0), c + QPointF(40, 0) }), 30, couleur);
    if (vertical)
        trait_dessus(peintre, ligne_brisee({ c - QPointF(0, 40), c + QPointF(0, 40) }), 30, couleur);
}

void signe(QPainter &peintre, const QPointF &centre, qreal demi_longueur, qreal largeur,
    const QColor &couleur, bool vertical)
{
    QVector<QPainterPath> traits;
    traits.append(ligne_brisee({ centre - QPointF(demi_longueur, 0), centre + QPointF(demi_longueur, 0) }));
    if (vertical)
        traits.append(
            ligne_brisee({ centre - QPointF(0, demi_longueur), centre + QPointF(0, demi_longueur) }));
    for (const QPainterPath &trait : traits)
        trait_dessous(peintre, trait, largeur);
    for (const QPainterPath &trait : traits)
        trait_dessus(peintre, trait, largeur, couleur);
}

} // namespace

void dessiner_fleches_droite(QPainter &peintre, int nombre)
{
    chevrons(peintre, nombre);
}

void dessiner_fleches_gauche(QPainter &peintre, int nombre)
{
    peintre.save();
    peintre.translate(cote_icone, 0);
    peintre.scale(-1, 1);
    chevrons(peintre, nombre);
    peintre.restore();
}

void dessiner_lancer(QPainter &peintre)
{
    QPainterPath triangle
        = ligne_brisee({ QPointF(70, 36), QPointF(222, 128), QPointF(70, 220), QPointF(70, 36) });
    triangle.closeSubpath();
    remplir_contour(peintre, triangle, vert, 16);
}

void dessiner_arreter(QPainter &peintre)
{
    remplir_contour(peintre, rectangle_arrondi(QRectF(48, 48, 160, 160), 26), rouge, 16);
}

void dessiner_plus(QPainter &peintre)
{
    signe(peintre, QPointF(128, 128), 86, 52, vert, true);
}

void dessiner_moins(QPainter &peintre)
{
    signe(peintre, QPointF(128, 128), 86, 52, rouge, false);
}

void dessiner_loupe_plus(QPainter &peintre)
{
    loupe(peintre);
    signe_loupe(peintre, vert, true);
}

void dessiner_loupe_moins(QPainter &peintre)
{
    loupe(peintre);
    signe_loupe(peintre, rouge, false);
}

void dessiner_vue_par_defaut(QPainter &peintre)
{
    // A page framed by the four corners of a viewfinder: the whole page in view.
    feuille_pliee(peintre, QRectF(88, 74, 80, 108));
    const qreal a = 34, b = 222, l = 58;
    QVector<QPainterPath> coins = {
        ligne_brisee({ QPointF(a, a + l), QPointF(a, a), QPointF(a + l, a) }),
        ligne_brisee({ QPointF(b - l, a), QPointF(b, a), QPointF(b, a + l) }),
        ligne_brisee({ QPointF(b, b - l), QPointF(b, b), QPointF(b - l, b) }),
        ligne_brisee({ QPointF(a + l, b), QPointF(a, b), QPointF(a, b - l) }),
    };
    for (const QPainterPath &coin : coins)
        trait_contoure(peintre, coin, 22, bleu_profond);
}

void dessiner_reglages_par_defaut(QPainter &peintre)
{
    // Counter-clockwise arrow (undo): open at the upper left, arrowhead at the top.
    fleche_circulaire(peintre, QPointF(132, 136), 80, 30, orange, 155, 290);
}

void dessiner_rubriques(QPainter &peintre)
{
    for (int i = 0; i < 3; ++i) {
        const qreal y = 60 + i * 68;
        trait_contoure(peintre, ligne_brisee({ QPointF(108, y), QPointF(218, y) }), 28, gris);
        remplir_contour(peintre, cercle(QPointF(52, y), 24), bleu);
    }
}

void dessiner_fermeture(QPainter &peintre)
{
    remplir_contour(peintre, cercle(QPointF(128, 128), 108), rouge, 14);
    QVector<QPainterPath> croix = {
        ligne_brisee({ QPointF(84, 84), QPointF(172, 172) }),
        ligne_brisee({ QPointF(172, 84), QPointF(84, 172) }),
    };
    for (const QPainterPath &trait : croix)
        trait_dessous(peintre, trait, 30);
    for (const QPainterPath &trait : croix)
        trait_dessus(peintre, trait, 30, blanc);
}

void dessiner_configuration(QPainter &peintre)
{
    // A gear of eight teeth with a hole in its middle.
    const QPointF c(128, 128);
    const int dents = 8;
    const qreal r_dent = 114, r_pied = 86;
    QPainterPath roue;
    for (int i = 0; i < dents; ++i) {
        const qreal a = 2 * M_PI * i / dents;
        const qreal demi_dent = qDegreesToRadians(10.5), demi_pied = qDegreesToRadians(15.0);
        const QPointF points[] = {
            c + QPointF(qCos(a - demi_pied), qSin(a - demi_pied)) * r_pied,
            c + QPointF(qCos(a - demi_dent), qSin(a - demi_dent)) * r_dent,
            c + QPointF(qCos(a + demi_dent), qSin(a + demi_dent)) * r_dent,
            c + QPointF(qCos(a + demi_pied), qSin(a + demi_pied)) * r_pied,
        };
        if (i == 0)
            roue.moveTo(points[0]);
        else
            roue.lineTo(points[0]);
        for (int k = 1; k < 4; ++k)
            roue.lineTo(points[k]);
        const qreal suivant = 2 * M_PI * (i + 1) / dents - demi_pied;
        const QRectF boite(c.x() - r_pied, c.y() - r_pied, 2 * r_pied, 2 * r_pied);
        roue.arcTo(boite, -qRadiansToDegrees(a + demi_pied), -qRadiansToDegrees(suivant - a - demi_pied));
    }
    roue.closeSubpath();
    roue.addEllipse(c, 36, 36);
    roue.setFillRule(Qt::OddEvenFill);
    remplir_contour(peintre, roue, gris, 14);
}

void dessiner_historique(QPainter &peintre)
{
    // A clock face inside a counter-clockwise arrow: going back in time.
    const QPointF c(134, 134);
    remplir_contour(peintre, cercle(c, 84), blanc, 0);
    fleche_circulaire(peintre, c, 84, 24, bleu_profond, 155, 290);
    QVector<QPainterPath> aiguilles = {
        ligne_brisee({ c, c + QPointF(0, -50) }),
        ligne_brisee({ c, c + QPointF(38, 22) }),
    };
    for (const QPainterPath &aiguille : aiguilles)
        trait_dessus(peintre, aiguille, 18, contour);
    remplir_contour(peintre, cercle(c, 12), contour, 0);
}
