// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/image_en_tuiles.h"

#include "affichage_tavo/tuiles_png.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>

// The editor and the document must exist before this object, whose parent is the editor.
Image_En_Tuiles::Image_En_Tuiles(Tuiles_Png *tuiles, QTextEdit *texte, const QSizeF &taille)
    : QObject(texte)
    , m_tuiles(tuiles)
    , m_texte(texte)
    , m_taille(taille)
{
    // Ownership runs from the editor to this object to the tiles, so deleting the editor deletes
    // both.
    tuiles->setParent(this);
    // A tile painted white for want of its pixels is drawn by the repaint this signal triggers.
    connect(m_tuiles, &Tuiles_Png::tuile_prete, m_texte->viewport(), qOverload<>(&QWidget::update));
}

// Swaps the first image whose name equals `chemin` exactly for an object of type_objet. Returns
// nullptr, with the document unchanged, when no image matches or the tile reader is not valid.
Image_En_Tuiles *Image_En_Tuiles::installer(QTextEdit *texte, const QString &chemin)
{
    QTextDocument *document = texte->document();
    QTextCursor curseur;
    QSizeF taille;
    for (QTextBlock bloc = document->begin(); bloc.isValid() && curseur.isNull(); bloc = bloc.next()) {
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (fragment.charFormat().isImageFormat() && image.name() == chemin) {
                curseur = QTextCursor(document);
                // Selecting from the image to the position after it lets insertText() replace it,
                // and makes charFormat() describe it, since that call reads the character before
                // the position.
                curseur.setPosition(fragment.position());
                curseur.setPosition(fragment.position() + 1, QTextCursor::KeepAnchor);
                taille = QSizeF(image.width(), image.height());
                break;
            }
        }
    }
    if (curseur.isNull())
        return nullptr;
    auto *tuiles = new Tuiles_Png(chemin);
    if (!tuiles->valide()) {
        delete tuiles;
        return nullptr;
    }
    // Without both a positive width and a positive height in the image's format, the picture's own
    // size is used.
    if (taille.width() <= 0 || taille.height() <= 0)
        taille = tuiles->taille();
    auto *objet = new Image_En_Tuiles(tuiles, texte, taille);
    document->documentLayout()->registerHandler(type_objet, objet);
    QTextCharFormat format = curseur.charFormat();
    format.setObjectType(type_objet);
    curseur.insertText(QString(QChar::ObjectReplacementCharacter), format);
    return objet;
}

QSizeF Image_En_Tuiles::intrinsicSize(QTextDocument *, int, const QTextFormat &)
{
    return m_taille;
}

void Image_En_Tuiles::drawObject(
    QPainter *peintre, const QRectF &rect, QTextDocument *, int, const QTextFormat &)
{
    const QSize taille = m_tuiles->taille();
    // Scale comes from the height alone: with tiles 200 high and a picture laid out at half size,
    // `hauteur` is 100 and y = rect.top() + 250 falls in tile 2. Positions outside the picture are
    // clamped to the first or last tile.
    const double echelle = rect.height() / taille.height();
    const double hauteur = m_tuiles->hauteur_tuile() * echelle;
    const int derniere_tuile = m_tuiles->nombre_tuiles() - 1;
    const auto tuile_a = [&](double y) {
        return qBound(0, int(std::floor((y - rect.top()) / hauteur)), derniere_tuile);
    };

    // What the view shows, in the document's coordinates: the tiles kept.
    const QRectF vue(QPointF(m_texte->horizontalScrollBar()->value(), m_texte->verticalScrollBar()->value()),
        QSizeF(m_texte->viewport()->size()));
    if (vue.intersects(rect))
        m_tuiles->garder(tuile_a(vue.top()) - 1, tuile_a(vue.bottom()) + 1);

    // What is to be painted now.
    const QRectF zone = peintre->hasClipping() ? rect.intersected(peintre->clipBoundingRect()) : rect;
    // An empty zone must stop here, because the clamping in tuile_a would still yield a tile to
    // paint.
    if (zone.isEmpty())
        return;
    peintre->save();
    peintre->setRenderHint(QPainter::SmoothPixmapTransform);
    for (int n = tuile_a(zone.top()); n <= tuile_a(zone.bottom()); ++n) {
        const QImage image = m_tuiles->tuile(n);
        // A loaded tile is drawn at its own scaled height, which may be shorter than `hauteur`; a
        // missing one is cut at the bottom of `rect`.
        const QRectF cible(rect.left(), rect.top() + n * hauteur, rect.width(), image.isNull()
                ? qMin(hauteur, rect.bottom() - (rect.top() + n * hauteur))
                : image.height() * echelle);
        if (image.isNull())
            peintre->fillRect(cible, Qt::white); // read by the worker, painted when it comes
        else
            peintre->drawImage(cible, image);
    }
    peintre->restore();
}
