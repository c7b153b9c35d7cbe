/*
 * Builds the break rows of the settings dialog and carries their values in and out. The
 * constructor creates the widgets and places them on the grid, show fills them from a Values, and
 * read writes what they hold back into one. Both directions clamp the numbers to the ranges in
 * Settings, so a value outside them is never passed on.
 */
#include "settings/BreakRows.h"

#include "settings/SettingsDialogGrid.h"
#include "ui/CountWord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int SpinWidth = 73;
constexpr int UnitGap = 8;
constexpr int UnitWidth = 150;
constexpr int ChoiceWidth = 220;
// As wide as a count and its unit, so the switch takes the group no wider.
constexpr int SwitchWidth = SpinWidth + UnitGap + UnitWidth;

} // namespace

// The first of designYs places the heading, the other five the rows in the order they are added.
// The input widgets and unit labels are children of the dialog, which deletes them.
BreakRows::BreakRows(QWidget &dialog, SettingsDialogGrid &grid, const std::array<int, 6> &designYs)
{
    constexpr int RowHeight = SettingsDialogGrid::RowHeight;
    heading = grid.addHeading(designYs[0], QStringLiteral("Breaks"));
    headsUp = new QSpinBox(&dialog);
    headsUp->setRange(0, Settings::MaxHeadsUpSeconds);
    headsUp->setSingleStep(5);
    // An entry out of range goes to the nearest limit when editing ends; Qt's default would bring
    // back the previous value.
    headsUp->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    headsUpCaption = grid.addRow(designYs[1], QStringLiteral("Heads-up:"), headsUp, SpinWidth, RowHeight + 4);
    secondsLabel = new QLabel(&dialog);
    bindCountWord(headsUp, secondsLabel, grid.translator(), QStringLiteral("%n second"), QStringLiteral("%n seconds"));
    secondsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // No row is named here, so this call has to follow the addRow it belongs to.
    grid.addBeside(secondsLabel, UnitGap, UnitWidth, RowHeight + 4);

    alertScreen = new QComboBox(&dialog);
    // Each entry carries its enum value as data, and show and read go by that, so the order on
    // screen is free except that the first entry is the fallback in show.
    alertScreen->addItem(grid.translated(QStringLiteral("Screen with the pointer")),
                         int(Settings::AlertScreen::Pointer));
    alertScreen->addItem(grid.translated(QStringLiteral("Primary screen")), int(Settings::AlertScreen::Primary));
    alertScreen->addItem(grid.translated(QStringLiteral("All screens")), int(Settings::AlertScreen::All));
    screenCaption = grid.addRow(designYs[2], QStringLiteral("Show breaks on:"), alertScreen, ChoiceWidth, RowHeight + 4);
    breakIdeas = new QCheckBox(grid.translated(QStringLiteral("Show a break idea")), &dialog);
    // The width is 73 + 8 + 150 = 231.
    grid.addUncaptionedRow(designYs[3], breakIdeas, SwitchWidth, RowHeight);
    shortEvery = new QSpinBox(&dialog);
    shortEvery->setObjectName(QStringLiteral("ShortBreakEvery"));
    shortEvery->setRange(0, Settings::MaxShortBreakMinutes);
    // Qt shows this text in place of the minimum, so "Off" stands for 0 only as long as the range
    // starts at 0.
    shortEvery->setSpecialValueText(grid.translated(QStringLiteral("Off")));
    shortEvery->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    shortEveryCaption =
        grid.addRow(designYs[4], QStringLiteral("Short break after:"), shortEvery, SpinWidth, RowHeight + 4);
    shortEveryLabel = new QLabel(&dialog);
    shortEveryLabel->setObjectName(QStringLiteral("ShortBreakEveryUnit"));
    bindCountWord(shortEvery, shortEveryLabel, grid.translator(), QStringLiteral("%n minute"),
                  QStringLiteral("%n minutes"));
    // "Off" stands alone: no word for a number after it.
    const auto offAlone = [label = shortEveryLabel](int minutes) {
        if (minutes == 0)
            label->clear();
    };
    // Called once by hand, since valueChanged reports only changes and the box may already stand
    // at 0.
    offAlone(shortEvery->value());
    // Qt calls slots in the order they were connected, so this belongs after bindCountWord: the
    // label is then cleared last. With the label as context, the connection ends when the label is
    // deleted.
    QObject::connect(shortEvery, &QSpinBox::valueChanged, shortEveryLabel, offAlone);
    shortEveryLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid.addBeside(shortEveryLabel, UnitGap, UnitWidth, RowHeight + 4);

    shortLength = new QSpinBox(&dialog);
    shortLength->setObjectName(QStringLiteral("ShortBreakLength"));
    // The range starts above "Off" territory on purpose of the other row: only the interval
    // switches short breaks off, the length has its own minimum.
    shortLength->setRange(Settings::MinShortBreakSeconds, Settings::MaxShortBreakSeconds);
    shortLength->setSingleStep(5);
    shortLength->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    shortLengthCaption =
        grid.addRow(designYs[5], QStringLiteral("Short break lasts:"), shortLength, SpinWidth, RowHeight + 4);
    shortLengthLabel = new QLabel(&dialog);
    bindCountWord(shortLength, shortLengthLabel, grid.translator(), QStringLiteral("%n second"),
                  QStringLiteral("%n seconds"));
    shortLengthLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid.addBeside(shortLengthLabel, UnitGap, UnitWidth, RowHeight + 4);
}

void BreakRows::show(const SettingsDialog::Values &values)
{
    headsUp->setValue(std::clamp(values.headsUpSeconds, 0, Settings::MaxHeadsUpSeconds));
    // findData gives -1 for a value not in the list; max turns that into 0, the screen with the
    // pointer.
    alertScreen->setCurrentIndex(std::max(alertScreen->findData(int(values.alertScreen)), 0));
    breakIdeas->setChecked(values.breakIdeas);
    shortEvery->setValue(std::clamp(values.shortBreakMinutes, 0, Settings::MaxShortBreakMinutes));
    shortLength->setValue(
        std::clamp(values.shortBreakSeconds, Settings::MinShortBreakSeconds, Settings::MaxShortBreakSeconds));
}

void BreakRows::read(SettingsDialog::Values &values) const
{
    // A text that is no number turns the heads-up off rather than guessing a time.
    bool ok = false;
    // Reads the text rather than value(), so that an entry still being typed is judged as it
    // stands. An empty field fails toInt and gives 0; " 15 " gives 15.
    const int seconds = headsUp->cleanText().trimmed().toInt(&ok);
    values.headsUpSeconds = ok ? std::clamp(seconds, 0, Settings::MaxHeadsUpSeconds) : 0;
    values.alertScreen = Settings::AlertScreen(alertScreen->currentData().toInt());
    values.breakIdeas = breakIdeas->isChecked();
    // The same for the short breaks; "Off" is no number either.
    const int minutes = shortEvery->cleanText().trimmed().toInt(&ok);
    // With "Off" showing, toInt fails and the result is 0, which show turns back into "Off".
    values.shortBreakMinutes = ok ? std::clamp(minutes, 0, Settings::MaxShortBreakMinutes) : 0;
    const int length = shortLength->cleanText().trimmed().toInt(&ok);
    // A length has no "off", so a text that is no number falls back to the default instead of 0.
    values.shortBreakSeconds = ok ? std::clamp(length, Settings::MinShortBreakSeconds, Settings::MaxShortBreakSeconds)
                                  : Settings::DefaultShortBreakSeconds;
}
