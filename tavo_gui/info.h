#pragma once

#include <QString>
#include <QTextEdit>
#include <QWidget>

// The text of the help page. Qt asks it for each picture when the picture is first drawn, so
// the tall documentation image is read only when the tab is shown, never at start-up.
class Texte_Info : public QTextEdit
{
    Q_OBJECT
public:
    explicit Texte_Info(QWidget *parent = nullptr);

    // Number of pictures read so far, and whether the documentation image is among them.
    int images_chargees() const { return m_images_chargees; }
    bool documentation_chargee() const { return m_documentation_chargee; }

    QVariant loadResource(int type, const QUrl &nom) override;

private:
    int m_images_chargees = 0;
    bool m_documentation_chargee = false;
};

// "Aide/Informations": banner, version, run-time and system versions, credits and the user
// documentation image. Read-only.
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

private:
    Texte_Info *m_texte = nullptr;
};
