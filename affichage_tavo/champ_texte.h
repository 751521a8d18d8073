#pragma once

#include <QTextEdit>

// The multi-line field of every form: it keeps exactly what the teacher typed (non-breaking
// spaces U+00A0 and narrow non-breaking spaces U+202F included, which QTextEdit::toPlainText
// turns into plain blanks) and takes plain text only from a paste or a drop, so that bold
// letters and pictures of a word processor never come in.
class Champ_Texte : public QTextEdit
{
    Q_OBJECT
public:
    explicit Champ_Texte(QWidget *parent = nullptr);

    // The text as typed, lines separated by "\n".
    QString texte() const;
    // The text of any QTextEdit read the same way.
    static QString texte_de(const QTextEdit *champ);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
