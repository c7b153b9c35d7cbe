#pragma once

#include "settings/SettingsDialogLogic.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;
class SettingsDialogGrid;

// The settings dialog's quiet-time rows: how often the alert may be put off, and
// what holds a break back while the user must not be interrupted.
struct QuietTimesRows {
    // The rows' controls on dialog, from designY down.
    QuietTimesRows(QWidget &dialog, SettingsDialogGrid &grid, int designY);

    void show(const SettingsDialog::Values &values);
    void read(SettingsDialog::Values &values) const;

    QLabel *postponeCaption = nullptr;
    QLabel *timesLabel = nullptr;
    QLabel *holdCaption = nullptr;
    QLabel *programsCaption = nullptr;
    QSpinBox *postponeLimit = nullptr;
    QCheckBox *doNotDisturb = nullptr;
    QCheckBox *fullScreen = nullptr;
    QLineEdit *programs = nullptr;
};
