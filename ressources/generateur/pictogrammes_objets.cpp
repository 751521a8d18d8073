// Pictograms of objects and people: help, sheets (a PDF to make, a PDF to open), a printer,
// folders, floppy disk, evaluation sheet, terminal, the teacher's and the pupil's heads, the
// eye, the file tree, the copy of a file and the application's logo.

#include "dessin_tavo.h"
#include "pictogrammes.h"

using namespace Couleurs_Tavo;

namespace {

// Horizontal lines of text on a sheet.
void lignes_de_texte(QPainter &peintre, qreal gauche, qreal droite, std::initializer_list<qreal> hauteurs,
    const QColor &couleur, qreal largeur = 12)
{
    // Each value in `hauteurs` is the y of one line, so the number of values is the number of
    // lines.
    for (qreal y : hauteurs)
        trait_dessus(peintre, ligne_brisee({ QPointF(gauche, y), QPointF(droite, y) }), largeur, couleur);
}

// Shoulders filling the bottom of the canvas, under a head centred on x = 128.
void epaules(QPainter &peintre, qreal haut, const QColor &habit)
{
    QPainterPath chemin;
    // The path starts and ends at y = 262, below the 256-unit canvas, which keeps the straight
    // closing edge out of the icon. Both curves reach (128, haut) horizontally, so the two
    // shoulders join without a kink.
    chemin.moveTo(30, 262);
    chemin.cubicTo(30, haut + 10, 70, haut, 128, haut);
    chemin.cubicTo(186, haut, 226, haut + 10, 226, 262);
    chemin.closeSubpath();
    remplir_contour(peintre, chemin, habit);
}

// A smiling mouth: a curve from `gauche` to `droite` sagging by `creux`.
void sourire(QPainter &peintre, const QPointF &gauche, const QPointF &droite, qreal creux)
{
    QPainterPath bouche;
    bouche.moveTo(gauche);
    // The control point lies `creux` below the middle of the mouth, and the curve itself goes down
    // half as far: with 26, the pupil's mouth passes 13 units under its ends.
    bouche.quadTo((gauche + droite) / 2 + QPointF(0, creux), droite);
    trait_dessus(peintre, bouche, 9, contour);
}

} // namespace

void dessiner_aide(QPainter &peintre)
{
    remplir_contour(peintre, cercle(QPointF(128, 128), 108), bleu_profond, 14);
    remplir_contour(
        peintre, texte_centre(QStringLiteral("?"), police_tavo(176, true), QPointF(128, 128)), blanc, 0);
}

// Shares the coordinates of its sheet, text lines, label and disc with dessiner_ouvrir_pdf; a
// change to one needs the same change in the other if the two icons are to stay a pair.
void dessiner_creation_fiche_pdf(QPainter &peintre)
{
    feuille_pliee(peintre, QRectF(46, 16, 146, 196));
    lignes_de_texte(peintre, 70, 130, { 52, 76 }, gris);
    // The label starts 22 units left of the sheet and lies below the two text lines. Its centre is
    // (24 + 75, 96 + 30) = (99, 126), the point on which the letters are centred.
    remplir_contour(peintre, rectangle_arrondi(QRectF(24, 96, 150, 60), 10), rouge);
    remplir_contour(
        peintre, texte_centre(QStringLiteral("PDF"), police_tavo(48, true), QPointF(99, 126)), blanc, 0);
    // Drawn after the sheet because it covers the sheet's lower right corner at (192, 212).
    remplir_contour(peintre, cercle(QPointF(192, 192), 50), vert);
    trait_dessus(peintre, ligne_brisee({ QPointF(166, 192), QPointF(218, 192) }), 18, blanc);
    trait_dessus(peintre, ligne_brisee({ QPointF(192, 166), QPointF(192, 218) }), 18, blanc);
}

void dessiner_ouvrir_pdf(QPainter &peintre)
{
    // The PDF sheet, and a blue disc with an arrow leaving it: handed to another program.
    feuille_pliee(peintre, QRectF(46, 16, 146, 196));
    lignes_de_texte(peintre, 70, 130, { 52, 76 }, gris);
    remplir_contour(peintre, rectangle_arrondi(QRectF(24, 96, 150, 60), 10), rouge);
    remplir_contour(
        peintre, texte_centre(QStringLiteral("PDF"), police_tavo(48, true), QPointF(99, 126)), blanc, 0);
    remplir_contour(peintre, cercle(QPointF(192, 192), 50), bleu);
    // The shaft rises to (212, 172), just inside the corner of the arrowhead at (214, 170), so the
    // two strokes merge.
    trait_dessus(peintre, ligne_brisee({ QPointF(172, 212), QPointF(212, 172) }), 16, blanc);
    trait_dessus(
        peintre, ligne_brisee({ QPointF(184, 170), QPointF(214, 170), QPointF(214, 200) }), 16, blanc);
}

void dessiner_imprimante(QPainter &peintre)
{
    // A sheet waiting at the back, the printer's body with its light, a printed sheet coming out.
    remplir_contour(peintre, rectangle_arrondi(QRectF(66, 14, 124, 96), 6), blanc);
    // The body hides the lower part of the waiting sheet, from y = 82 down, which makes the sheet
    // look as if it stood behind the printer.
    remplir_contour(peintre, rectangle_arrondi(QRectF(16, 82, 224, 110), 20), gris_clair);
    remplir_contour(peintre, rectangle_arrondi(QRectF(50, 152, 156, 18), 6), contour, 0);
    remplir_contour(peintre, cercle(QPointF(204, 116), 11), vert, 0);
    // The printed sheet starts at 160, inside the dark slot that runs from 152 to 170. The strip
    // of slot left above it makes the paper seem to come out, so the slot must be drawn first.
    remplir_contour(peintre, rectangle_arrondi(QRectF(62, 160, 132, 84), 6), blanc);
    lignes_de_texte(peintre, 84, 172, { 190, 218 }, bleu_profond, 10);
}

void dessiner_dossier(QPainter &peintre)
{
    const QRectF boite(20, 42, 216, 176);
    dossier_arriere(peintre, boite);
    dossier_devant(peintre, boite);
}

void dessiner_dossier_sequence(QPainter &peintre)
{
    // Back and front of the folder take the same box, which keeps the two halves aligned.
    const QRectF boite(20, 70, 216, 160);
    dossier_arriere(peintre, boite);
    // The sheet goes between the two halves of the folder, so that it looks slipped inside. Its
    // top, at 22, stands 48 units above the folder's box.
    remplir_contour(peintre, rectangle_arrondi(QRectF(58, 22, 132, 150), 8), blanc);
    lignes_de_texte(peintre, 80, 168, { 52, 78, 104 }, bleu_profond);
    dossier_devant(peintre, boite);
}

void dessiner_dossier_eleves(QPainter &peintre)
{
    const QRectF boite(14, 22, 176, 140);
    dossier_arriere(peintre, boite);
    dossier_devant(peintre, boite);
    // The busts come after both halves of the folder, so they stand in front of it, and the second
    // is drawn over the first wherever they overlap.
    buste(peintre, QPointF(118, 144), 35, bleu);
    buste(peintre, QPointF(186, 160), 33, vert);
}

void dessiner_enregistrer(QPainter &peintre)
{
    QPainterPath corps;
    // Drawn clockwise from the top left. Three corners are rounded over 20 units, while the top
    // right one is cut straight from (190, 30) to (226, 66), the mark of a floppy disk.
    corps.moveTo(50, 30);
    corps.lineTo(190, 30);
    corps.lineTo(226, 66);
    corps.lineTo(226, 206);
    corps.quadTo(226, 226, 206, 226);
    corps.lineTo(50, 226);
    corps.quadTo(30, 226, 30, 206);
    corps.lineTo(30, 50);
    corps.quadTo(30, 30, 50, 30);
    corps.closeSubpath();
    remplir_contour(peintre, corps, bleu_profond);
    // The metal shutter touches the top edge of the body (30) and the label below touches its
    // bottom edge (128 + 98 = 226), so moving the body means moving both.
    remplir_contour(peintre, rectangle_arrondi(QRectF(70, 30, 108, 66), 6), gris_clair);
    remplir_contour(peintre, rectangle_arrondi(QRectF(142, 44, 22, 38), 4), contour, 0);
    remplir_contour(peintre, rectangle_arrondi(QRectF(58, 128, 140, 98), 8), blanc);
    lignes_de_texte(peintre, 80, 176, { 158, 190 }, gris, 10);
}

void dessiner_evaluation(QPainter &peintre)
{
    // A clipboard holding a grade sheet: ticks in front of the criteria. The ticks and lines
    // have no outline, so that they stay apart when the icon is small.
    remplir_contour(peintre, rectangle_arrondi(QRectF(28, 28, 200, 216), 18), orange);
    remplir_contour(peintre, rectangle_arrondi(QRectF(48, 54, 160, 172), 6), blanc);
    // The clip reaches down to 54, exactly where the sheet starts, and is drawn over the board.
    remplir_contour(peintre, rectangle_arrondi(QRectF(90, 12, 76, 42), 10), gris);
    // `y` is the height of the criterion's line, and the tick is placed around it: for 98 it goes
    // from (64, 96) down to (82, 114) and up to (114, 76).
    for (qreal y : { 98.0, 160.0 }) {
        trait_dessus(peintre, ligne_brisee({ QPointF(64, y - 2), QPointF(82, y + 16), QPointF(114, y - 22) }),
            20, vert);
        trait_dessus(peintre, ligne_brisee({ QPointF(134, y), QPointF(190, y) }), 16, gris);
    }
    trait_dessus(peintre, ligne_brisee({ QPointF(134, 206), QPointF(190, 206) }), 16, gris);
    // The last row has a red dash instead of a tick, at the same height as its line.
    trait_dessus(peintre, ligne_brisee({ QPointF(68, 206), QPointF(108, 206) }), 16, rouge);
}

void dessiner_terminal(QPainter &peintre)
{
    remplir_contour(peintre, rectangle_arrondi(QRectF(18, 34, 220, 190), 20), gris_clair);
    // The screen starts at 76, which leaves a title bar from 34 to 76; the three lights sit at its
    // middle, y = 55.
    remplir_contour(peintre, rectangle_arrondi(QRectF(32, 76, 192, 134), 8), QColor(0x1E, 0x22, 0x27), 0);
    const QColor voyants[] = { rouge, orange, vert };
    for (int i = 0; i < 3; ++i)
        remplir_contour(peintre, cercle(QPointF(48 + i * 26, 55), 9), voyants[i], 0);
    trait_dessus(
        peintre, ligne_brisee({ QPointF(62, 110), QPointF(102, 142), QPointF(62, 174) }), 20, vert_clair);
    trait_dessus(peintre, ligne_brisee({ QPointF(122, 176), QPointF(182, 176) }), 20, blanc);
}

void dessiner_tete_eleve(QPainter &peintre)
{
    const QPointF c(128, 112);
    // The shoulders come first so that the head lies over them: the head's lowest point, 112 + 66
    // = 178, is the height at which the shoulders begin.
    epaules(peintre, 178, orange);
    remplir_contour(peintre, cercle(c, 66), peau);

    // A short fringe: the top of the head cut by a zigzag edge.
    QPainterPath coupe;
    coupe.moveTo(40, 0);
    coupe.lineTo(216, 0);
    coupe.lineTo(216, 104);
    // Going from right to left, the edge alternates between y = 80 and y = 100, starting at (196,
    // 80) and ending at (56, 100). The values must stay in decreasing order or the outline would
    // cross itself.
    const qreal pointes[] = { 196, 176, 156, 136, 116, 96, 76, 56 };
    bool bas = false;
    for (qreal x : pointes) {
        coupe.lineTo(x, bas ? 100 : 80);
        bas = !bas;
    }
    coupe.lineTo(40, 104);
    coupe.closeSubpath();
    // The hair is the part of a slightly larger, higher circle that lies above the zigzag. Its top
    // is at 108 - 70 = 38, 8 units above the head's, so it shows as a thickness of hair around the
    // skull.
    const QPainterPath cheveux = cercle(c + QPointF(0, -4), 70).intersected(coupe);
    remplir_contour(peintre, cheveux, cheveux_eleve);

    remplir_contour(peintre, cercle(QPointF(104, 126), 8), contour, 0);
    remplir_contour(peintre, cercle(QPointF(152, 126), 8), contour, 0);
    sourire(peintre, QPointF(100, 148), QPointF(156, 148), 26);
}

void dessiner_tete_prof(QPainter &peintre)
{
    const QPointF c(128, 122);
    epaules(peintre, 186, bleu_profond);
    remplir_contour(
        peintre, ligne_brisee({ QPointF(104, 188), QPointF(128, 222), QPointF(152, 188) }), blanc);
    // The bun spans 10 to 70 and the hair starts at 50, so it is drawn before the head and the
    // hair, which cover its base.
    remplir_contour(peintre, cercle(QPointF(128, 40), 30), cheveux_prof);
    remplir_contour(peintre, cercle(c, 62), peau);

    // Hair drawn back towards the bun, parted in the middle.
    QPainterPath haut;
    // The lower edge is made of two curves that meet at (128, 80), the parting, and drop to 112 on
    // both sides. As for the pupil, this shape only cuts a circle a little larger than the head.
    haut.moveTo(40, 0);
    haut.lineTo(216, 0);
    haut.lineTo(216, 112);
    haut.quadTo(170, 82, 128, 80);
    haut.quadTo(86, 82, 40, 112);
    haut.closeSubpath();
    remplir_contour(peintre, cercle(c + QPointF(0, -4), 68).intersected(haut), cheveux_prof);

    // Glasses.
    for (qreal x : { 103.0, 153.0 }) {
        // The pale glass goes first so that the rim is drawn whole over its edge.
        remplir_contour(peintre, cercle(QPointF(x, 128), 21), bleu_pale, 0);
        trait_dessus(peintre, cercle(QPointF(x, 128), 21), 9, contour);
    }
    // The bridge joins the inner sides of the two rims: 103 + 21 = 124 and 153 - 21 = 132. It must
    // follow the lenses if they are moved or resized.
    trait_dessus(peintre, ligne_brisee({ QPointF(124, 126), QPointF(132, 126) }), 9, contour);
    sourire(peintre, QPointF(108, 160), QPointF(148, 160), 16);
}

void dessiner_visualisation(QPainter &peintre)
{
    QPainterPath oeil;
    oeil.moveTo(12, 128);
    // The lids pass at three quarters of the way to their control points: the upper one at 57.5
    // and the lower one at 198.5. The iris, from 70 to 186, therefore fits between them.
    oeil.cubicTo(58, 34, 198, 34, 244, 128);
    oeil.cubicTo(198, 222, 58, 222, 12, 128);
    oeil.closeSubpath();
    remplir_contour(peintre, oeil, blanc, 14);
    remplir_contour(peintre, cercle(QPointF(128, 128), 58), bleu);
    remplir_contour(peintre, cercle(QPointF(128, 128), 26), contour, 0);
    remplir_contour(peintre, cercle(QPointF(110, 110), 12), blanc, 0);
}

void dessiner_arborescence(QPainter &peintre)
{
    // A folder at the root and two entries hanging from it.
    trait_dessus(
        peintre, ligne_brisee({ QPointF(66, 80), QPointF(66, 206), QPointF(122, 206) }), 14, contour);
    // The connecting lines are drawn before the boxes, which hide their ends: they start inside
    // the folder and stop at 122, just past the left edge of the entries at 118. Their heights,
    // 134 and 206, are within a unit of the middles of the entries.
    trait_dessus(peintre, ligne_brisee({ QPointF(66, 134), QPointF(122, 134) }), 14, contour);
    const QRectF racine(22, 24, 100, 72);
    dossier_arriere(peintre, racine);
    dossier_devant(peintre, racine);
    remplir_contour(peintre, rectangle_arrondi(QRectF(118, 106, 116, 58), 10), bleu);
    remplir_contour(peintre, rectangle_arrondi(QRectF(118, 178, 116, 58), 10), blanc);
    lignes_de_texte(peintre, 138, 212, { 135 }, blanc, 10);
    lignes_de_texte(peintre, 138, 212, { 207 }, gris, 10);
}

void dessiner_copie_fichier(QPainter &peintre)
{
    feuille_pliee(peintre, QRectF(26, 14, 132, 180));
    lignes_de_texte(peintre, 48, 112, { 72, 100, 128, 156 }, bleu_profond, 10);

    QPainterPath fleche;
    // An arrow pointing down, symmetrical about x = 176: a shaft 40 wide, a head 108 wide and its
    // tip at (176, 228). It overlaps the right side of the sheet, hence its place after it.
    fleche.moveTo(156, 92);
    fleche.lineTo(196, 92);
    fleche.lineTo(196, 164);
    fleche.lineTo(230, 164);
    fleche.lineTo(176, 228);
    fleche.lineTo(122, 164);
    fleche.lineTo(156, 164);
    fleche.closeSubpath();
    remplir_contour(peintre, fleche, vert);
}

void dessiner_logo(QPainter &peintre)
{
    // An artist's palette with its paints, and the "T" of Tavorel.
    QPainterPath palette;
    palette.addEllipse(QPointF(128, 136), 116, 96);
    QPainterPath encoche;
    encoche.addEllipse(QPointF(212, 198), 40, 34);
    QPainterPath trou;
    trou.addEllipse(QPointF(180, 174), 14, 12);
    // The notch and the thumb hole are really cut out of the path, so whatever lies behind shows
    // through them: the transparent canvas of an icon, or the sheet in dessiner_fichier_sequence.
    palette = palette.subtracted(encoche).subtracted(trou);
    remplir_contour(peintre, palette, QColor(0xF6, 0xE3, 0xC0), 14);

    const struct
    {
        QPointF centre;
        QColor couleur;
    } peintures[] = {
        { QPointF(46, 128), rouge },
        { QPointF(72, 84), orange },
        { QPointF(122, 62), jaune },
        { QPointF(174, 68), vert },
        { QPointF(214, 106), bleu },
    };
    for (const auto &peinture : peintures)
        remplir_contour(peintre, cercle(peinture.centre, 20), peinture.couleur, 9);

    // The letter comes last, over the palette and any paint it touches.
    remplir_contour(peintre, texte_centre(QStringLiteral("T"), police_tavo(116, true), QPointF(114, 162)),
        bleu_profond, 8);
}

void dessiner_fichier_sequence(QPainter &peintre)
{
    // A sheet with the lines of a sequence, and Tavorel's palette over its lower half: the
    // program's own file.
    feuille_pliee(peintre, QRectF(34, 10, 188, 236));
    lignes_de_texte(peintre, 60, 150, { 58, 86 }, gris, 10);
    peintre.save();
    peintre.translate(70, 110);
    // The logo is drawn in its own 256-unit coordinates, reduced to 256 x 0.5625 = 144 units from
    // (70, 110). The palette's ellipse then ends at about 110 + 232 x 0.5625 = 240.5, above the
    // bottom of the sheet at 246. The translation comes first so that it is not scaled.
    peintre.scale(0.5625, 0.5625);
    dessiner_logo(peintre);
    peintre.restore();
}
