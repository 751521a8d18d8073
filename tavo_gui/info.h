#pragma once

#include <QString>
#include <QWidget>

class Guide_Aide;
class QRadioButton;
class QStackedWidget;
class Texte_Info;

// "Aide/Informations". Two views, chosen by two radio buttons: the user documentation as text
// (Guide_Aide, shown first), and the page of banner, version, run-time and system versions,
// credits and the documentation as one picture (Texte_Info). Both come from the same HTML file.
// Read-only. Ctrl+F, in this tab, shows the text and goes to its find field.
class Info : public QWidget
{
    Q_OBJECT
public:
    explicit Info(QWidget *parent = nullptr);

    // The page's whole HTML text, with the system values of this moment.
    static QString html();

    // Paths of the two pictures, native separators.
    static QString chemin_bandeau();
    static QString chemin_documentation();

    Texte_Info *texte() const { return m_texte; }
    Guide_Aide *guide() const { return m_guide; }

    // Shows the text (true) or the picture page (false).
    void montrer_texte(bool texte);

private:
    Texte_Info *m_texte = nullptr;
    Guide_Aide *m_guide = nullptr;
    QRadioButton *m_case_texte = nullptr;
    QRadioButton *m_case_image = nullptr;
    QStackedWidget *m_pile = nullptr;
};
