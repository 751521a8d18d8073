// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSizeF>
#include <QTextObjectInterface>

class QTextEdit;
class Tuiles_Png;

// A tall picture in a text, drawn a tile at a time: it takes the place of the text's image of the
// same path, at the same size, and paints only the tiles in view, keeping expanded only those in
// view and one tile on either side.
class Image_En_Tuiles : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr int type_objet = QTextFormat::UserObject + 1;

    // Puts the picture `chemin` in place of the image of that path in `texte`'s document. Nothing
    // when the file cannot be read a band at a time (Qt then shows the image its own way).
    static Image_En_Tuiles *installer(QTextEdit *texte, const QString &chemin);

    Tuiles_Png *tuiles() const { return m_tuiles; }

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *peintre, const QRectF &rect, QTextDocument *document, int position,
        const QTextFormat &format) override;

private:
    Image_En_Tuiles(Tuiles_Png *tuiles, QTextEdit *texte, const QSizeF &taille);

    Tuiles_Png *m_tuiles;
    QTextEdit *m_texte;
    QSizeF m_taille;
};
