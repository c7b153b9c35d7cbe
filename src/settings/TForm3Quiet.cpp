#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/TForm3.h"
#include "settings/TForm3Layout.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

// The settings dialog's quiet-time rows: how often the alert may be put off, and
// what holds a break back while the user must not be interrupted.

namespace {

using namespace TForm3Layout;

constexpr int SpinWidth = 73;
constexpr int SwitchWidth = 340;
constexpr int EditWidth = 360;
constexpr int SmallestPixels = 10;
// Room the check mark takes before a check box's text.
constexpr int CheckMarkWidth = 24;

} // namespace

void TForm3::addQuietRows(int designY)
{
    SpinEdit3 = new QSpinBox(this);
    SpinEdit3->setRange(0, Settings::MaxPostponeLimit);
    SpinEdit3->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    Label14 = addRow(designY, QStringLiteral("Postpone Limit:"), SpinEdit3, SpinWidth, RowHeight + 4);
    Label15 = new QLabel(translated(QStringLiteral("times")), this);
    place(Label15, ControlX + SpinWidth + 8, designY + 2, 150, RowHeight);

    CheckBox5 = new QCheckBox(translated(QStringLiteral("Do Not Disturb")), this);
    CheckBox6 = new QCheckBox(translated(QStringLiteral("Full-Screen Windows")), this);
    Label16 = addRow(designY + 38, QStringLiteral("Hold Breaks For:"), CheckBox5, SwitchWidth, RowHeight);
    place(CheckBox6, ControlX, designY + 66, SwitchWidth, RowHeight);
    for (QCheckBox *box : {CheckBox5, CheckBox6}) {
        box->setFont(fittingFont(box->font(), box->font().pixelSize(), SmallestPixels, box->text(),
                                 QSize(box->width() - scaled(CheckMarkWidth), box->height()), false));
    }

    Edit3 = new QLineEdit(this);
    Edit3->setPlaceholderText(translated(QStringLiteral("Program names, separated by commas")));
    Edit3->setToolTip(Edit3->placeholderText()); // the whole of it where the field cuts it short
    // The settings file keeps no longer value: the field takes no more than is kept.
    Edit3->setMaxLength(int(IniFile::MaxValueLength));
    Label17 = addRow(designY + 104, QStringLiteral("Programs:"), Edit3, EditWidth, RowHeight + 2);
}

void TForm3::showQuietValues(const SettingsDialog::Values &values)
{
    SpinEdit3->setValue(std::clamp(values.postponeLimit, 0, Settings::MaxPostponeLimit));
    CheckBox5->setChecked(values.holdForDoNotDisturb);
    CheckBox6->setChecked(values.holdForFullScreen);
    Edit3->setText(values.holdForPrograms);
}

void TForm3::readQuietValues(SettingsDialog::Values &values) const
{
    // A text that is no number keeps the limit off rather than guessing one.
    bool ok = false;
    const int limit = SpinEdit3->cleanText().trimmed().toInt(&ok);
    values.postponeLimit = ok ? std::clamp(limit, 0, Settings::MaxPostponeLimit) : 0;
    values.holdForDoNotDisturb = CheckBox5->isChecked();
    values.holdForFullScreen = CheckBox6->isChecked();
    values.holdForPrograms = Edit3->text();
}
