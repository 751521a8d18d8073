// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class Texte_Guide;

// The user documentation to read on screen: a find field above, the chapters' list on the left
// (the table of contents), the text on the right. The search ignores case and accents and sees
// any blank as a blank; it goes round the text, and says when nothing matches.
class Guide_Aide : public QWidget
{
    Q_OBJECT
public:
    explicit Guide_Aide(QWidget *parent = nullptr);

    Texte_Guide *texte() const { return m_texte; }
    QLineEdit *champ_recherche() const { return m_recherche; }

    // Focus in the find field, its text selected.
    void chercher();
    // Next (or previous) match of the find field's text; false when there is none.
    bool suivant(QTextDocument::FindFlags sens = {});

    // The pattern that finds `texte` whatever its case and accents.
    static QString motif_recherche(const QString &texte);

private:
    void texte_modifie();
    // The match from `depart`, round the text; the text's cursor stays when there is none.
    bool chercher_depuis(const QTextCursor &depart, QTextDocument::FindFlags sens);
    void aller_au_chapitre(QListWidgetItem *element);

    Texte_Guide *m_texte;
    QLineEdit *m_recherche;
    QPushButton *m_precedent;
    QPushButton *m_suivant;
    QLabel *m_etat;
    QListWidget *m_sommaire;
};
