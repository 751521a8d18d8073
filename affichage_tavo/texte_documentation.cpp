// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage_tavo/texte_documentation.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace Texte_Documentation {

QString preparer(const QString &html)
{
    // The comment and style alternatives stand before the single tag, so a whole style block is
    // matched in one piece instead of its rules passing for text.
    static const QRegularExpression hors_texte(QStringLiteral("<!--.*?-->|<style.*?</style>|<[^>]*>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    const auto corriger = [](QString texte) {
        const QString insecable(QChar(0x00A0));
        // Only an ordinary blank right before the sign changes: "Quoi ?" gets U+00A0, "Quoi?"
        // stays as it is.
        for (const QChar signe : { QChar(u':'), QChar(u';'), QChar(u'!'), QChar(u'?'), QChar(0x00BB) })
            texte.replace(QLatin1Char(' ') + QString(signe), insecable + signe);
        texte.replace(QString(QChar(0x00AB)) + QLatin1Char(' '), QString(QChar(0x00AB)) + insecable);
        return texte;
    };
    QString resultat;
    int debut = 0;
    auto correspondances = hors_texte.globalMatch(html);
    while (correspondances.hasNext()) {
        const QRegularExpressionMatch balise = correspondances.next();
        // The text between two matches is corrected, the match itself copied unchanged.
        resultat += corriger(html.mid(debut, balise.capturedStart() - debut)) + balise.captured();
        debut = balise.capturedEnd();
    }
    // The text after the last match, or the whole input when it holds no tag.
    return resultat + corriger(html.mid(debut));
}

QByteArray empreinte(const QByteArray &source)
{
    return QCryptographicHash::hash(source, QCryptographicHash::Sha256).toHex();
}

int cote_image(const QString &nom)
{
    // Tested first, so a smiley_ name inside this folder gets 32, not 18.
    if (nom.startsWith(QLatin1String("logo_png_tavo/")))
        return cote_pastille;
    if (nom.contains(QLatin1String("smiley_")))
        return cote_smiley;
    return cote_icone;
}

} // namespace Texte_Documentation
