#pragma once

#include <QWidget>

class QTextEdit;

// The "Retour commandes" tab: shows the whole message log when its button is pressed.
class Console_Terminal : public QWidget
{
    Q_OBJECT
public:
    explicit Console_Terminal(QWidget *parent = nullptr);

    // The console font: "Liberation Sans", fixed pitch, 9 points.
    static void fonte(QWidget *widget);

public slots:
    void afficher_console();

private:
    QTextEdit *m_vue = nullptr;
};
