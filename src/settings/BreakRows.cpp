#include "settings/BreakRows.h"

#include "settings/SettingsDialogGrid.h"
#include "ui/CountWord.h"

#include <QLabel>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int SpinWidth = 73;

} // namespace

BreakRows::BreakRows(QWidget &dialog, SettingsDialogGrid &grid, int designY)
{
    constexpr int RowHeight = SettingsDialogGrid::RowHeight;
    heading = grid.addHeading(designY, QStringLiteral("Breaks"));
    headsUp = new QSpinBox(&dialog);
    headsUp->setRange(0, Settings::MaxHeadsUpSeconds);
    headsUp->setSingleStep(5);
    headsUp->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    headsUpCaption = grid.addRow(designY + 30, QStringLiteral("Heads-up:"), headsUp, SpinWidth, RowHeight + 4);
    secondsLabel = new QLabel(&dialog);
    bindCountWord(headsUp, secondsLabel, grid.translator(), QStringLiteral("%n second"), QStringLiteral("%n seconds"));
    secondsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid.addBeside(secondsLabel, 8, 150, RowHeight + 4);
}

void BreakRows::show(const SettingsDialog::Values &values)
{
    headsUp->setValue(std::clamp(values.headsUpSeconds, 0, Settings::MaxHeadsUpSeconds));
}

void BreakRows::read(SettingsDialog::Values &values) const
{
    // A text that is no number turns the heads-up off rather than guessing a time.
    bool ok = false;
    const int seconds = headsUp->cleanText().trimmed().toInt(&ok);
    values.headsUpSeconds = ok ? std::clamp(seconds, 0, Settings::MaxHeadsUpSeconds) : 0;
}
