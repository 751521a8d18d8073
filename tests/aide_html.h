#pragma once

// What the tests of the three sheet documents share: comparing whole documents line by line, and
// reading back the document handed over to the rendering worker.

#include "aide_cas.h"

#include "moteur_tavo/html/typographie.h"

#include <QStringList>
#include <QTest>

// Fails at the first line where two documents differ, showing both lines.
inline bool documents_identiques(const QString &obtenu, const QString &attendu)
{
    if (obtenu == attendu)
        return true;
    const QStringList a = obtenu.split(QLatin1Char('\n'));
    const QStringList b = attendu.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString la = i < a.size() ? a.at(i) : QStringLiteral("<fin du document>");
        const QString lb = i < b.size() ? b.at(i) : QStringLiteral("<fin du document>");
        if (la != lb) {
            qWarning().noquote() << "line" << i + 1 << "\n  got:     " << la << "\n  expected:" << lb;
            return false;
        }
    }
    qWarning() << "documents differ in their line ends";
    return false;
}

// The expected documents are written with ordinary blanks; they are compared as the sheet prints
// them, with their French typography (tst_typographie tests that on its own).
#define COMPARER_DOCUMENTS(obtenu, attendu)                                                                  \
    QVERIFY(documents_identiques((obtenu), Typographie::html(attendu)))

// The HTML of the last sheet a tab handed to its progress dialog, for the tests that set the tab's
// opener to keep it; "<absent>" before any.
inline QString &document_remis()
{
    static QString html = QStringLiteral("<absent>");
    return html;
}

// The six opening lines of a document, the third holding the style rules given.
inline QString entete_attendu(const QString &regles)
{
    return QStringLiteral("<html><head><title></title>\n<style type=\"text/css\">\n") + regles
        + QStringLiteral("\n</style>\n</head>\n<body><meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=UTF-8\">\n");
}
