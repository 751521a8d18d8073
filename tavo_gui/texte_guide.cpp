// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/texte_guide.h"

#include "affichage_tavo/texte_documentation.h"
#include "config_tavo/chemin_ressources.h"

#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

Texte_Guide::Texte_Guide(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(true);
    setOpenExternalLinks(false);
    document()->setDocumentMargin(16);
    // The HTML sets its headings in pixels, for a body of 19 pixels in the picture; a little
    // smaller here, where the text is read beside its table of contents.
    QFont police = font();
    police.setPixelSize(16);
    setFont(police);
    setHtml(Texte_Documentation::html_integre());
}

QVariant Texte_Guide::loadResource(int type, const QUrl &nom)
{
    if (type != QTextDocument::ImageResource)
        return QTextBrowser::loadResource(type, nom);
    // The pictures are named by their paths in the resource directory, shown at a fixed size:
    // read at that size times the screen's density, from the largest drawing there is.
    const QString relatif = nom.toString();
    const double densite = devicePixelRatioF();
    const int cote = int(std::ceil(Texte_Documentation::cote_image(relatif) * densite));
    QImageReader lecteur(chemin_ressources(relatif));
    const QSize taille = lecteur.size();
    if (taille.isValid() && (taille.width() > cote || taille.height() > cote))
        lecteur.setScaledSize(taille.scaled(cote, cote, Qt::KeepAspectRatio));
    QImage image = lecteur.read();
    if (image.isNull())
        return QTextBrowser::loadResource(type, nom);
    if (image.width() != cote)
        image = image.scaled(cote, cote, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(densite);
    return image;
}

QVector<Texte_Guide::Chapitre> Texte_Guide::chapitres() const
{
    QVector<Chapitre> resultat;
    for (QTextBlock bloc = document()->begin(); bloc.isValid(); bloc = bloc.next()) {
        if (bloc.blockFormat().headingLevel() != 2)
            continue;
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QStringList ancres = it.fragment().charFormat().anchorNames();
            if (!ancres.isEmpty()) {
                resultat.append({ bloc.text().trimmed(), ancres.first() });
                break;
            }
        }
    }
    return resultat;
}
