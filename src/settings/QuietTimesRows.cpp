/*
 * Builds the controls for postponing and holding breaks, and carries their values to and from
 * SettingsDialog::Values. The constructor creates the controls and hands them to the grid at fixed
 * distances below designY; show then fills them and read collects the same four values. Neither
 * touches the settings file.
 */
#include "settings/QuietTimesRows.h"

#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogGrid.h"
#include "ui/CountWord.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int SpinWidth = 73;
constexpr int SwitchWidth = 340;
constexpr int EditWidth = 360;

} // namespace

QuietTimesRows::QuietTimesRows(QWidget &dialog, SettingsDialogGrid &grid, int designY)
{
    constexpr int RowHeight = SettingsDialogGrid::RowHeight;
    postponeLimit = new QSpinBox(&dialog);
    postponeLimit->setRange(0, Settings::MaxPostponeLimit);
    // A typed number above the limit becomes the limit, not the number that stood there before.
    postponeLimit->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    postponeCaption =
        grid.addRow(designY, QStringLiteral("Postpone Limit:"), postponeLimit, SpinWidth, RowHeight + 4);
    timesLabel = new QLabel(&dialog);
    bindCountWord(postponeLimit, timesLabel, grid.translator(), QStringLiteral("%n time"), QStringLiteral("%n times"));
    timesLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid.addBeside(timesLabel, 8, 150, RowHeight + 4);

    doNotDisturb = new QCheckBox(grid.translated(QStringLiteral("Do Not Disturb")), &dialog);
    fullScreen = new QCheckBox(grid.translated(QStringLiteral("Full-Screen Windows")), &dialog);
    // Both switches belong under this one caption, so the second row has none and follows after 28
    // units, where the other rows are 38 apart.
    holdCaption = grid.addRow(designY + 38, QStringLiteral("Hold Breaks For:"), doNotDisturb, SwitchWidth, RowHeight);
    grid.addUncaptionedRow(designY + 66, fullScreen, SwitchWidth, RowHeight);

    programs = new QLineEdit(&dialog);
    programs->setPlaceholderText(grid.translated(QStringLiteral("Program names, separated by commas")));
    programs->setToolTip(programs->placeholderText()); // the whole of it where the field cuts it short
    // The settings file keeps no longer value: the field takes no more than is kept.
    programs->setMaxLength(int(IniFile::MaxValueLength));
    programsCaption = grid.addRow(designY + 104, QStringLiteral("Programs:"), programs, EditWidth, RowHeight + 2);
}

void QuietTimesRows::show(const SettingsDialog::Values &values)
{
    postponeLimit->setValue(std::clamp(values.postponeLimit, 0, Settings::MaxPostponeLimit));
    doNotDisturb->setChecked(values.holdForDoNotDisturb);
    fullScreen->setChecked(values.holdForFullScreen);
    programs->setText(values.holdForPrograms);
}

void QuietTimesRows::read(SettingsDialog::Values &values) const
{
    // A text that is no number keeps the limit off rather than guessing one.
    bool ok = false;
    // Takes what stands in the field, not value(), which can still hold the last accepted number
    // when the field has been emptied. An empty field gives ok = false and so a limit of 0.
    const int limit = postponeLimit->cleanText().trimmed().toInt(&ok);
    values.postponeLimit = ok ? std::clamp(limit, 0, Settings::MaxPostponeLimit) : 0;
    values.holdForDoNotDisturb = doNotDisturb->isChecked();
    values.holdForFullScreen = fullScreen->isChecked();
    values.holdForPrograms = programs->text();
}
