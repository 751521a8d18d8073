// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moteur_tavo/editeur/page_editeur.h"

#include <QString>

#include <tuple>

class QLineEdit;
class QSpinBox;

// Page 9 of the editor: the teacher sheet's layout settings (font sizes, thumbnail width) and
// the names put in its page header.
class Page_Mise_En_Page : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Mise_En_Page(QWidget *parent = nullptr);

    // General font size, secondary font size, thumbnail width; the teacher's and the school's
    // names are written to the settings, where the sheet's rendering reads them.
    std::tuple<int, int, int> changeValeursMiseEnPageSequence();
    // The width of the sheet's artwork thumbnails, in pixels.
    int largeur_vignettes() const;
    // The school's name ("Nom du collège : ") as typed.
    QString nom_college() const;

signals:
    void nom_college_change(const QString &nom);

private:
    QSpinBox *spin_taille_police_generale = nullptr;
    QSpinBox *spin_taille_police_secondaire = nullptr;
    QSpinBox *spin_ref_plast = nullptr;
    QLineEdit *ligne_nom_prof = nullptr;
    QLineEdit *ligne_nom_college = nullptr;
};
