// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>

// The user documentation as text: the HTML the program carries, its links inside the text (the
// table of contents) followed, and the application's pictures it names drawn at the screen's
// density, so that it stays sharp at any scale.
class Texte_Guide : public QTextBrowser
{
    Q_OBJECT
public:
    explicit Texte_Guide(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &nom) override;

    // The chapters: title and anchor of each second-level heading, in order.
    struct Chapitre
    {
        QString titre;
        QString ancre;
    };
    QVector<Chapitre> chapitres() const;
};
