// SPDX-License-Identifier: GPL-3.0-or-later
// The documentation as the program carries it (the resource generator has its own file).
#include "affichage_tavo/texte_documentation.h"

#include <QFile>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initialiser_ressource_documentation()
{
    // The resources of a static library are only linked in when something asks for them.
    Q_INIT_RESOURCE(documentation);
}

namespace Texte_Documentation {

QByteArray source_integree()
{
    initialiser_ressource_documentation();
    QFile fichier(QStringLiteral(":/documentation/documentation_tavorel.html"));
    if (!fichier.open(QIODevice::ReadOnly))
        return QByteArray();
    return fichier.readAll();
}

QString html_integre()
{
    return preparer(QString::fromUtf8(source_integree()));
}

} // namespace Texte_Documentation
