// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

class Image_En_Tuiles;

// The text of the help page's picture view. The tall documentation picture is drawn a tile at a
// time as it scrolls into view (Image_En_Tuiles), so it is read only when shown and never lies
// whole in memory; the banner is asked for by Qt when it is first drawn.
class Texte_Info : public QTextEdit
{
    Q_OBJECT
public:
    explicit Texte_Info(QWidget *parent = nullptr);

    // Sets the page's HTML, then puts the tiled picture in place of the documentation's image.
    void remplir(const QString &html, const QString &chemin_documentation);

    // Number of pictures Qt asked for so far, and whether the documentation picture was read.
    int images_chargees() const { return m_images_chargees; }
    bool documentation_chargee() const;
    // The tiled picture, or none when its file cannot be read a band at a time.
    Image_En_Tuiles *image_en_tuiles() const { return m_tuiles; }

    QVariant loadResource(int type, const QUrl &nom) override;

private:
    QString m_chemin_documentation;
    Image_En_Tuiles *m_tuiles = nullptr;
    int m_images_chargees = 0;
    bool m_documentation_chargee = false;
};
