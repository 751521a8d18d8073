// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/texte_info.h"

#include "affichage_tavo/tuiles_png.h"
#include "tavo_gui/image_en_tuiles.h"

#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

Texte_Info::Texte_Info(QWidget *parent)
    : QTextEdit(parent)
{ }

void Texte_Info::remplir(const QString &html, const QString &chemin_documentation)
{
    m_chemin_documentation = chemin_documentation;
    setHtml(html);
    m_tuiles = Image_En_Tuiles::installer(this, chemin_documentation);
}

bool Texte_Info::documentation_chargee() const
{
    return m_documentation_chargee || (m_tuiles && m_tuiles->tuiles()->lecture_commencee());
}

QVariant Texte_Info::loadResource(int type, const QUrl &nom)
{
    if (type == QTextDocument::ImageResource) {
        ++m_images_chargees;
        if (!m_chemin_documentation.isEmpty() && nom.toString() == m_chemin_documentation) {
            // Only when the picture cannot be read a band at a time. A palette picture is kept
            // as it is (8 bits a pixel) instead of the screen's 32 bits.
            m_documentation_chargee = true;
            QImage image(m_chemin_documentation);
            if (!image.isNull())
                return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
        }
    }
    return QTextEdit::loadResource(type, nom);
}
