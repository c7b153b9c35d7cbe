#pragma once

#include "settings/SettingsDialogLogic.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QWidget;
class SettingsDialogGrid;

// The settings dialog's "Breaks" group: how long before a break its heads-up shows,
// which monitors the alert opens on, whether it offers a break idea,
// and the short breaks between the regular ones.
struct BreakRows {
    // The group's heading and its five rows on dialog, at these design ys from the top.
    BreakRows(QWidget &dialog, SettingsDialogGrid &grid, const std::array<int, 6> &designYs);

    void show(const SettingsDialog::Values &values);
    void read(SettingsDialog::Values &values) const;

    QLabel *heading = nullptr;
    QLabel *headsUpCaption = nullptr;
    QLabel *secondsLabel = nullptr;
    QSpinBox *headsUp = nullptr;
    QLabel *screenCaption = nullptr;
    QComboBox *alertScreen = nullptr; // Settings::AlertScreen's choices, in order
    QCheckBox *breakIdeas = nullptr;
    // Minutes of work between short breaks, "Off" at 0; and their length in seconds.
    QLabel *shortEveryCaption = nullptr;
    QLabel *shortEveryLabel = nullptr;
    QSpinBox *shortEvery = nullptr;
    QLabel *shortLengthCaption = nullptr;
    QLabel *shortLengthLabel = nullptr;
    QSpinBox *shortLength = nullptr;
};
