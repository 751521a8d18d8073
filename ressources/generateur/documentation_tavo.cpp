#include "documentation_tavo.h"

#include "dessin_tavo.h"
#include "icones_tavo.h"
#include "images_tavo.h"

#include "affichage_tavo/texte_documentation.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHash>
#include <QImageWriter>
#include <QTextDocument>
#include <QUrl>
#include <QtMath>

#include <algorithm>
#include <cstring>

namespace {

// Height of the slices in which the text is rendered, to keep the memory small.
constexpr int hauteur_tranche = 2048;

QImage reduite(const QImage &image, int cote)
{
    return image.scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Gives the document the application's own pictures, so that the text can show the icons of
// the buttons it speaks of.
void ajouter_images(QTextDocument &document)
{
    const auto ajouter = [&document](const QString &nom, const QImage &image) {
        document.addResource(QTextDocument::ImageResource, QUrl(nom), image);
    };
    for (const Icone_Tavo &icone : icones_tavo())
        ajouter(QStringLiteral("ressources_tavo/") + icone.nom,
            reduite(image_icone(icone.dessin), Texte_Documentation::cote_icone));
    for (const Pastille_Tavo &pastille : pastilles_tavo())
        ajouter(QStringLiteral("logo_png_tavo/") + pastille.nom,
            reduite(image_icone_pastille(dessin_icone(pastille.nom), pastille.fond, pastille.bord),
                Texte_Documentation::cote_pastille));
    ajouter(QStringLiteral("ressources_tavo/smiley_pas_content_orange_18x18.png"),
        image_smiley(Humeur::pas_content, Texte_Documentation::cote_smiley));
    ajouter(QStringLiteral("ressources_tavo/smiley_neutre_jaune_18x18.png"),
        image_smiley(Humeur::neutre, Texte_Documentation::cote_smiley));
    ajouter(QStringLiteral("ressources_tavo/smiley_content_vert_18x18.png"),
        image_smiley(Humeur::content, Texte_Documentation::cote_smiley));
}

QImage tranche(QTextDocument &document, int haut)
{
    QImage image(largeur_documentation, hauteur_tranche, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter peintre(&image);
    preparer_peintre(peintre);
    peintre.translate(0, -haut);
    QAbstractTextDocumentLayout::PaintContext contexte;
    contexte.clip = QRectF(0, haut, largeur_documentation, hauteur_tranche);
    contexte.palette.setColor(QPalette::Text, QColor(0x1F, 0x23, 0x29));
    document.documentLayout()->draw(&peintre, contexte);
    peintre.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// A palette of 256 colours for the slices, white first. Colours are grouped in boxes of 16
// levels per channel and the most used boxes are kept, each by its most used colour: the ramps
// of antialiased text keep a few steps each, and a colour used by little text (a heading, an
// icon) is not crowded out by the many shades of the body text.
QVector<QRgb> palette_des_tranches(const QVector<QImage> &tranches)
{
    struct Boite
    {
        qint64 pixels = 0;
        QHash<QRgb, qint64> couleurs;
    };
    QHash<int, Boite> boites;
    for (const QImage &image : tranches)
        for (int y = 0; y < image.height(); ++y) {
            const auto *ligne = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb couleur = ligne[x] | 0xFF000000u;
                Boite &boite
                    = boites[(qRed(couleur) >> 4) << 8 | (qGreen(couleur) >> 4) << 4 | qBlue(couleur) >> 4];
                ++boite.pixels;
                ++boite.couleurs[couleur];
            }
        }
    QVector<QPair<qint64, QRgb>> rangees;
    for (const Boite &boite : qAsConst(boites)) {
        auto meilleure = boite.couleurs.cbegin();
        for (auto it = boite.couleurs.cbegin(); it != boite.couleurs.cend(); ++it)
            if (it.value() > meilleure.value()
                || (it.value() == meilleure.value() && it.key() < meilleure.key()))
                meilleure = it;
        rangees.append(qMakePair(boite.pixels, meilleure.key()));
    }
    std::sort(rangees.begin(), rangees.end(), [](const QPair<qint64, QRgb> &a, const QPair<qint64, QRgb> &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const QRgb blanc = qRgb(255, 255, 255);
    QVector<QRgb> palette { blanc };
    for (const auto &rangee : qAsConst(rangees)) {
        if (palette.size() == 256)
            break;
        if (rangee.second != blanc)
            palette.append(rangee.second);
    }
    return palette;
}

} // namespace

QString generer_documentation(const QString &source, const QString &cible)
{
    QFile fichier(source);
    if (!fichier.open(QIODevice::ReadOnly))
        return QStringLiteral("lecture impossible de %1 : %2").arg(source, fichier.errorString());
    const QByteArray octets = fichier.readAll();
    const QString html = Texte_Documentation::preparer(QString::fromUtf8(octets));

    QTextDocument document;
    document.setDocumentMargin(28);
    document.setDefaultFont(police_tavo(19));
    ajouter_images(document);
    document.setHtml(html);
    document.setTextWidth(largeur_texte_documentation);
    const int hauteur_texte = qCeil(document.size().height());
    if (hauteur_texte > hauteur_documentation)
        return QStringLiteral(
            "le texte de la documentation mesure %1 pixels de haut, plus que les %2 de l'image")
            .arg(hauteur_texte)
            .arg(hauteur_documentation);

    QVector<QImage> tranches;
    for (int haut = 0; haut < hauteur_texte; haut += hauteur_tranche)
        tranches.append(tranche(document, haut));
    const QVector<QRgb> palette = palette_des_tranches(tranches);

    QImage image(largeur_documentation, hauteur_documentation, QImage::Format_Indexed8);
    if (image.isNull())
        return QStringLiteral("mémoire insuffisante pour l'image de la documentation");
    image.setColorTable(palette);
    // The help tab checks by this fingerprint that the text it shows is the one drawn here.
    image.setText(QString::fromLatin1(Texte_Documentation::cle_empreinte),
        QString::fromLatin1(Texte_Documentation::empreinte(octets)));
    image.fill(0u); // white
    for (int i = 0; i < tranches.size(); ++i) {
        const QImage indexee
            = tranches[i].convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
        tranches[i] = QImage();
        const int haut = i * hauteur_tranche;
        const int lignes = qMin(hauteur_tranche, hauteur_documentation - haut);
        for (int y = 0; y < lignes; ++y)
            std::memcpy(image.scanLine(haut + y), indexee.constScanLine(y), largeur_documentation);
    }

    QImageWriter ecrivain(cible, "png");
    ecrivain.setQuality(0); // strongest compression: the picture is mostly white
    if (!ecrivain.write(image))
        return QStringLiteral("écriture impossible de %1 : %2").arg(cible, ecrivain.errorString());
    return QString();
}
