#pragma once

#include <QTextEdit>

// The multi-line field of every form: it keeps exactly what the teacher typed (non-breaking
// spaces U+00A0 and narrow non-breaking spaces U+202F included, which QTextEdit::toPlainText
// turns into plain blanks) and takes plain text only from a paste or a drop, so that bold
// letters and pictures of a word processor never come in. It holds at most `maximum()`
// characters (Champs_Sequence::longueur_texte_maximum): a key that would insert beyond is
// refused, and a paste or a drop is cut to what fits. Tab and Shift+Tab leave it for the next or
// previous field: it holds no tab character typed.
class Champ_Texte : public QTextEdit
{
    Q_OBJECT
public:
    explicit Champ_Texte(QWidget *parent = nullptr);

    // The text as typed, lines separated by "\n".
    QString texte() const;
    // The text of any QTextEdit read the same way.
    static QString texte_de(const QTextEdit *champ);

    int maximum() const { return m_maximum; }
    void definir_maximum(int maximum) { m_maximum = maximum; }

    // Keeps the layout of `champ` quick whatever its text: lines are broken at word boundaries,
    // but while the text holds a run of more than `mot_le_plus_long` characters without a blank
    // (no word of any language), anywhere, since looking for a boundary in such a run at each
    // line takes seconds. Every Champ_Texte does it; a read-only view may ask for it. Call it
    // before the field holds any text: it gives the field a document of its own.
    static void proteger_mise_en_page(QTextEdit *champ);
    static constexpr int mot_le_plus_long = 1000;

protected:
    // At a fractional scale (150 %), the style's frame line may fall between device pixels and
    // vanish on the right and bottom sides: the field's frame is drawn again over whole pixels.
    bool event(QEvent *evenement) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void inputMethodEvent(QInputMethodEvent *evenement) override;

private:
    // How many characters can still come in at the cursor, its selection being replaced.
    int place() const;
    int m_maximum;
};
