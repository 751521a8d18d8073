// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// "Configuration": its three pages (directories, display mode of the tabs, history); every
// choice is written at once.
class Configuration_General : public QDialog
{
    Q_OBJECT
public:
    explicit Configuration_General(QWidget *parent = nullptr);
};
