// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Measuring a printed sheet: the boxes of its words as pdftotext -bbox gives them, its pages
// drawn in grey as pdftoppm -gray draws them, and the cell borders found on those pages.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>

constexpr double pt_par_mm = 72.0 / 25.4;

struct Mot_Pdf
{
    int page = 0; // from 0
    QRectF boite; // points, from the page's top left corner
    QString texte;
};

struct Mots_Pdf
{
    QList<Mot_Pdf> mots;
    int pages = 0;
    QString erreur; // empty when pdftotext ran

    // The words that read exactly `texte`, in page then reading order.
    QList<Mot_Pdf> nommes(const QString &texte) const
    {
        QList<Mot_Pdf> trouves;
        for (const Mot_Pdf &mot : mots)
            if (mot.texte == texte)
                trouves << mot;
        return trouves;
    }
};

// The words of every page, by pdftotext -bbox.
inline Mots_Pdf mots_du_pdf(const QString &pdf)
{
    Mots_Pdf resultat;
    QProcess processus;
    processus.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    if (!processus.waitForFinished(60000) || processus.exitStatus() != QProcess::NormalExit
        || processus.exitCode() != 0) {
        resultat.erreur = QStringLiteral("pdftotext -bbox a échoué : ")
            + QString::fromLocal8Bit(processus.readAllStandardError());
        return resultat;
    }
    QXmlStreamReader xml(processus.readAllStandardOutput());
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
            continue;
        }
        if (xml.name() != QLatin1String("word"))
            continue;
        const auto a = xml.attributes();
        const double x0 = a.value(QLatin1String("xMin")).toDouble();
        const double y0 = a.value(QLatin1String("yMin")).toDouble();
        const double x1 = a.value(QLatin1String("xMax")).toDouble();
        const double y1 = a.value(QLatin1String("yMax")).toDouble();
        resultat.mots << Mot_Pdf { page, QRectF(QPointF(x0, y0), QPointF(x1, y1)), xml.readElementText() };
    }
    resultat.pages = page + 1;
    if (xml.hasError())
        resultat.erreur = QStringLiteral("sortie de pdftotext illisible : ") + xml.errorString();
    return resultat;
}

// Every page in grey, by pdftoppm -gray at `ppp` dots per inch, into `dossier`.
inline QList<QImage> pages_en_gris(const QString &pdf, const QString &dossier, int ppp, QString *erreur)
{
    QList<QImage> pages;
    const QString prefixe
        = QDir(dossier).filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral("_gris"));
    QProcess processus;
    processus.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(ppp), pdf, prefixe });
    if (!processus.waitForFinished(120000) || processus.exitCode() != 0) {
        *erreur = QStringLiteral("pdftoppm -gray a échoué : ")
            + QString::fromLocal8Bit(processus.readAllStandardError());
        return pages;
    }
    QStringList noms = QDir(dossier).entryList(
        { QFileInfo(prefixe).fileName() + QStringLiteral("-*.pgm") }, QDir::Files, QDir::Name);
    // Page numbers are padded to the same width: the names sort as the pages.
    for (const QString &nom : qAsConst(noms))
        pages << QImage(QDir(dossier).filePath(nom)).convertToFormat(QImage::Format_Grayscale8);
    return pages;
}

// The grey (0 black to 255 white) of the pixel at a point given in points.
inline int gris_en(const QImage &page, int ppp, const QPointF &point)
{
    const int x = qBound(0, int(point.x() * ppp / 72.0), page.width() - 1);
    const int y = qBound(0, int(point.y() * ppp / 72.0), page.height() - 1);
    return qGray(page.pixel(x, y));
}

// The grey behind a word: the most frequent grey inside its box (points), the ink being thinner.
inline int gris_de_fond(const QImage &page, int ppp, const QRectF &boite)
{
    int nombres[256] = {};
    for (int y = int(boite.top() * ppp / 72.0); y <= int(boite.bottom() * ppp / 72.0); ++y)
        for (int x = int(boite.left() * ppp / 72.0); x <= int(boite.right() * ppp / 72.0); ++x)
            if (x >= 0 && y >= 0 && x < page.width() && y < page.height())
                ++nombres[qGray(page.pixel(x, y))];
    return int(std::max_element(std::begin(nombres), std::end(nombres)) - std::begin(nombres));
}

// The darkest grey inside a box given in points.
inline int gris_le_plus_sombre(const QImage &page, int ppp, const QRectF &boite)
{
    int sombre = 255;
    for (int y = int(boite.top() * ppp / 72.0); y <= int(boite.bottom() * ppp / 72.0); ++y)
        for (int x = int(boite.left() * ppp / 72.0); x <= int(boite.right() * ppp / 72.0); ++x)
            if (x >= 0 && y >= 0 && x < page.width() && y < page.height())
                sombre = std::min(sombre, qGray(page.pixel(x, y)));
    return sombre;
}

// The dark runs met going down the pixel column at `x_pt` from `y0_pt` to `y1_pt` (points): the
// middle of each run, in points. On a column crossing empty cells these are the cells' borders.
inline QList<double> traits_horizontaux(const QImage &page, int ppp, double x_pt, double y0_pt, double y1_pt)
{
    QList<double> traits;
    const int x = int(x_pt * ppp / 72.0);
    int debut = -1;
    for (int y = std::max(0, int(y0_pt * ppp / 72.0));
         y <= std::min(page.height() - 1, int(y1_pt * ppp / 72.0)); ++y) {
        const bool sombre = qGray(page.pixel(x, y)) < 110;
        if (sombre && debut < 0)
            debut = y;
        if (!sombre && debut >= 0) {
            traits << (debut + y - 1) / 2.0 * 72.0 / ppp;
            debut = -1;
        }
    }
    return traits;
}

// How far, in millimetres, the ink of the word in `boite` (points) stays from the border lines
// of its cell, above (`*haut`) and below (`*bas`): the white pixel rows between the nearest
// line made of dark pixels over at least 90 % of the word's width and the word's first ink.
// 0 when the ink touches a border; -1 when no border was found within 15 mm.
inline void ecarts_aux_bordures(const QImage &page, int ppp, const QRectF &boite, double *haut, double *bas)
{
    const int x0 = int(boite.left() * ppp / 72.0);
    const int x1 = int(boite.right() * ppp / 72.0);
    const int milieu = int(boite.center().y() * ppp / 72.0);
    const int portee = int(15.0 * ppp / 25.4);
    const auto sombres = [&](int y) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += qGray(page.pixel(qBound(0, x, page.width() - 1), qBound(0, y, page.height() - 1))) < 128;
        return n;
    };
    const int largeur = std::max(1, x1 - x0 + 1);
    const auto ecart = [&](int pas) -> double {
        // The border: the first nearly full dark row from the middle outwards.
        int bord = -1;
        for (int k = 1; k <= portee; ++k) {
            const int y = milieu + pas * k;
            if (sombres(y) * 10 >= largeur * 9) {
                bord = y;
                break;
            }
        }
        if (bord < 0)
            return -1;
        // Back towards the word: white rows until the first ink.
        int blanches = 0;
        for (int y = bord - pas; y != milieu; y -= pas) {
            if (sombres(y) * 10 >= largeur * 9)
                continue; // still the border's thickness
            if (sombres(y) > 0)
                break;
            ++blanches;
        }
        return blanches * 25.4 / ppp;
    };
    *haut = ecart(-1);
    *bas = ecart(1);
}
