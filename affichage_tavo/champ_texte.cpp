#include "affichage_tavo/champ_texte.h"

#include "config_tavo/champs_sequence.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// `texte` cut to `place` characters, never between the two halves of a surrogate pair.
QString coupe(const QString &texte, int place)
{
    if (texte.size() <= place)
        return texte;
    int n = qMax(0, place);
    if (n > 0 && texte.at(n - 1).isHighSurrogate())
        --n;
    return texte.left(n);
}

// True when `texte` holds a run of more than `Champ_Texte::mot_le_plus_long` characters without
// a blank.
bool mot_trop_long(const QString &texte)
{
    int suite = 0;
    for (const QChar c : texte) {
        if (c.isSpace())
            suite = 0;
        else if (++suite > Champ_Texte::mot_le_plus_long)
            return true;
    }
    return false;
}

bool bloc_a_mot_trop_long(const QTextBlock &bloc)
{
    return bloc.length() > Champ_Texte::mot_le_plus_long && mot_trop_long(bloc.text());
}

} // namespace

Champ_Texte::Champ_Texte(QWidget *parent)
    : QTextEdit(parent)
    , m_maximum(Champs_Sequence::longueur_texte_maximum)
{
    proteger_mise_en_page(this);
    setAcceptRichText(false);
    // Tab and Shift+Tab go to the next and previous field, as in every other field of a form.
    setTabChangesFocus(true);
}

void Champ_Texte::proteger_mise_en_page(QTextEdit *champ)
{
    // The document is connected before the field lays it out: the wrap mode is chosen for new
    // text before the layout, which runs on the same signal, sees it.
    auto *document = new QTextDocument(champ);
    connect(
        document, &QTextDocument::contentsChange, champ, [champ, document](int position, int, int ajoutes) {
            if (champ->wordWrapMode() == QTextOption::WrapAnywhere)
                return;
            for (QTextBlock bloc = document->findBlock(position);
                 bloc.isValid() && bloc.position() <= position + ajoutes; bloc = bloc.next()) {
                if (bloc_a_mot_trop_long(bloc)) {
                    champ->setWordWrapMode(QTextOption::WrapAnywhere);
                    return;
                }
            }
        });
    connect(document, &QTextDocument::contentsChanged, champ, [champ, document] {
        if (champ->wordWrapMode() != QTextOption::WrapAnywhere)
            return;
        for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
            if (bloc_a_mot_trop_long(bloc))
                return;
        }
        champ->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    });
    champ->setDocument(document);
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

int Champ_Texte::place() const
{
    // The document counts one character more than its text: the end of its last block.
    const int longueur = document()->characterCount() - 1;
    const QTextCursor curseur = textCursor();
    return m_maximum - longueur + (curseur.selectionEnd() - curseur.selectionStart());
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
    const QString entre = coupe(texte, place());
    if (entre.size() < texte.size())
        QApplication::beep();
    textCursor().insertText(entre);
    ensureCursorVisible();
}

bool Champ_Texte::event(QEvent *evenement)
{
    const bool traite = QTextEdit::event(evenement);
    const qreal echelle = devicePixelRatioF();
    if (evenement->type() == QEvent::Paint && frameShape() != QFrame::NoFrame
        && !qFuzzyCompare(echelle, qreal(qRound(echelle)))) {
        // One logical pixel wide on each side, which covers at least one device pixel wherever
        // the field lies; the colour of the style's frame.
        QPainter peintre(this);
        const QColor trait = palette().color(QPalette::Window).darker(140).lighter(108);
        const qreal l = width(), h = height();
        peintre.fillRect(QRectF(0, 0, l, 1), trait);
        peintre.fillRect(QRectF(0, h - 1, l, 1), trait);
        peintre.fillRect(QRectF(0, 0, 1, h), trait);
        peintre.fillRect(QRectF(l - 1, 0, 1, h), trait);
    }
    return traite;
}

void Champ_Texte::keyPressEvent(QKeyEvent *evenement)
{
    // A key that writes (a character, Return) while the field is full writes nothing;
    // keys that erase, move or copy work as ever.
    const QString texte = evenement->text();
    const bool ecrit = !isReadOnly() && !texte.isEmpty()
        && !(evenement->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        && (texte.at(0).isPrint() || texte.at(0).isSurrogate() || evenement->key() == Qt::Key_Return
            || evenement->key() == Qt::Key_Enter || evenement->key() == Qt::Key_Tab);
    if (ecrit && place() < texte.size()) {
        QApplication::beep();
        evenement->accept();
        return;
    }
    QTextEdit::keyPressEvent(evenement);
}

void Champ_Texte::inputMethodEvent(QInputMethodEvent *evenement)
{
    const QString valide = evenement->commitString();
    const int disponible = place() + evenement->replacementLength();
    if (valide.size() <= disponible) {
        QTextEdit::inputMethodEvent(evenement);
        return;
    }
    QInputMethodEvent coupee(evenement->preeditString(), evenement->attributes());
    coupee.setCommitString(
        coupe(valide, disponible), evenement->replacementStart(), evenement->replacementLength());
    QTextEdit::inputMethodEvent(&coupee);
    evenement->accept();
}
