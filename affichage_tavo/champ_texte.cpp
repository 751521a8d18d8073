#include "affichage_tavo/champ_texte.h"

#include <QMimeData>
#include <QTextDocument>

Champ_Texte::Champ_Texte(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}

QString Champ_Texte::texte() const
{
    return texte_de(this);
}

QString Champ_Texte::texte_de(const QTextEdit *champ)
{
    // The raw text keeps every character; only the block and line separators become "\n".
    QString texte = champ->document()->toRawText();
    texte.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    texte.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return texte;
}

bool Champ_Texte::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void Champ_Texte::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    QString texte = source->text();
    // What a paste may carry beyond text: an object mark, carriage returns of other systems.
    texte.remove(QChar(QChar::ObjectReplacementCharacter));
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    textCursor().insertText(texte);
    ensureCursorVisible();
}
