// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QComboBox;

// The display mode of the main window's tabs, used from the next start.
class Configuration_Mode_Affichage_Onglets : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Mode_Affichage_Onglets(QWidget *parent = nullptr);

public slots:
    void affichage_rubriques();

private:
    QComboBox *combo_mode_affichage_onglets = nullptr;
};
