#pragma once

// The drawing vocabulary shared by every picture of the resource generator: one palette, one
// outline width and a few helpers, so that all icons have the same flat look.
//
// Icons are drawn on a 256 x 256 canvas. Their shapes are filled with a palette colour and
// edged by a dark outline; lines are drawn as a coloured stroke over a wider dark one. The
// shapes are kept bold so that the icons stay readable when Qt scales them to 16 x 16 and
// 13 x 13 pixels on the application's buttons.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <initializer_list>

namespace Couleurs_Tavo {
const QColor bleu_profond(0x2F, 0x5D, 0xA8);
const QColor bleu(0x61, 0x90, 0xF2);
const QColor bleu_pale(0xE3, 0xEC, 0xFD);
const QColor orange(0xF2, 0x9E, 0x4C);
const QColor orange_fonce(0xD0, 0x74, 0x24);
const QColor jaune(0xF9, 0xD7, 0x1C);
const QColor vert(0x4C, 0xAF, 0x50);
const QColor vert_clair(0x8B, 0xD9, 0x8E);
const QColor rouge(0xD9, 0x53, 0x4F);
const QColor contour(0x2B, 0x2F, 0x36);
const QColor gris(0x8C, 0x97, 0xA6);
const QColor gris_clair(0xDD, 0xE2, 0xE9);
const QColor blanc(0xFF, 0xFF, 0xFF);
const QColor papier(0xFD, 0xFB, 0xF7);
const QColor peau(0xF6, 0xCF, 0xAE);
const QColor cheveux_prof(0x7A, 0x4A, 0x2A);
const QColor cheveux_eleve(0x3B, 0x2A, 0x20);
} // namespace Couleurs_Tavo

// Side of the icon canvas and width of every outline on it.
constexpr int cote_icone = 256;
constexpr qreal epaisseur_contour = 12.0;

// A transparent canvas of the given size, in the format QPainter draws fastest into.
QImage toile_transparente(int largeur, int hauteur);

// Turns on antialiasing (shapes and text) and smooth scaling.
void preparer_peintre(QPainter &peintre);

// Fills the path with `fond`, then edges it with the dark outline (round joins).
void remplir_contour(
    QPainter &peintre, const QPainterPath &chemin, const QColor &fond, qreal contour = epaisseur_contour);

// Draws the path as a line `largeur` wide in `couleur`, over a dark line one outline wider on
// each side (round caps and joins).
void trait_contoure(QPainter &peintre, const QPainterPath &chemin, qreal largeur, const QColor &couleur);

// The dark under-line of `trait_contoure` alone, and its coloured line alone: drawing all the
// under-lines of a group first lets crossing lines merge cleanly.
void trait_dessous(QPainter &peintre, const QPainterPath &chemin, qreal largeur);
void trait_dessus(QPainter &peintre, const QPainterPath &chemin, qreal largeur, const QColor &couleur);

// Shape helpers.
QPainterPath rectangle_arrondi(const QRectF &rectangle, qreal rayon);
QPainterPath cercle(const QPointF &centre, qreal rayon);
QPainterPath ligne_brisee(std::initializer_list<QPointF> points);

// The outline of `texte` in `police`, centred on `centre` (by its ink, not its advance).
QPainterPath texte_centre(const QString &texte, const QFont &police, const QPointF &centre);

// A font of the family used by the application's documents, sized in pixels.
QFont police_tavo(int taille_pixels, bool gras = false);

// A sheet of paper with its top right corner folded, inside `rectangle`.
void feuille_pliee(QPainter &peintre, const QRectF &rectangle, const QColor &fond = Couleurs_Tavo::blanc);

// A folder seen from the front: its back with the tab, then (by `devant`) its front flap.
void dossier_arriere(QPainter &peintre, const QRectF &rectangle);
void dossier_devant(QPainter &peintre, const QRectF &rectangle);

// A bust (head and shoulders), used for the pupils in front of a folder.
void buste(QPainter &peintre, const QPointF &centre_tete, qreal rayon_tete, const QColor &habit);
