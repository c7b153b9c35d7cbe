/*
 * Builds the settings dialog, fills its controls from the initial values and writes them back on
 * Save. The constructor lays out the rows, sets the values and then connects the buttons, since
 * later steps use objects made by earlier ones. currentValues() gathers the controls into one
 * Values, which Save hands to SettingsDialog::save before it sets the login entry; Save closes the
 * dialog only when both have worked. Sound, swatches, quiet times and breaks are left to helper
 * objects working on the dialog's controls.
 */
#include "settings/TForm3.h"

#include "platform/StartAtLogin.h"

#include "settings/BreakRows.h"
#include "settings/LedSwatches.h"
#include "settings/QuietTimesRows.h"
#include "settings/SettingsDialogGrid.h"
#include "settings/SoundField.h"
#include "ui/CountWord.h"
#include "ui/EnterOnButton.h"
#include "ui/KeyboardAccess.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/ReadableColor.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Design sizes at 96 dpi.
constexpr int RowHeight = SettingsDialogGrid::RowHeight;
constexpr int FormPixels = SettingsDialogGrid::ControlPixels;
constexpr int HintPixels = 16;
constexpr int ResetButtonPixels = 15;
constexpr int EditHeight = 25;
constexpr int ButtonHeight = 27;

const QColor WarningGray(128, 128, 128);
const QColor HintYellow(255, 255, 0);

} // namespace

// The grid is made from m_services, not from the parameter, which has been moved from by then.
// Members are initialised in the order they are declared, so m_services must stay before m_grid in
// the class.
TForm3::TForm3(Services services, QWidget *parent)
    : QDialog(parent), m_services(std::move(services)),
      m_grid(std::make_unique<SettingsDialogGrid>(*this, m_services.scaleDimension, m_services.translate))
{
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(translated(QStringLiteral("Settings")));
    setPixelSize(this, scaled(FormPixels));

    // The hint beside the first two rows, in yellow on black, wrapped.
    Label5 = new QLabel(translated(
                            QStringLiteral("\"Work Time\" resets if no keyboard or mouse event occurs for \"Idle Time\".")),
                        this);
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setAutoFillBackground(true);
    setPaletteColor(Label5, QPalette::Window, Qt::black);
    setPaletteColor(Label5, QPalette::WindowText, HintYellow);
    setPixelSize(Label5, scaled(HintPixels));
    m_grid->addSideBox(Label5, 2, 209, 81);
    // A longer hint makes the box, and its two rows, taller.
    const QRect hintText = Label5->fontMetrics().boundingRect(QRect(0, 0, Label5->width() - 4, 100000),
                                                              Qt::TextWordWrap, Label5->text());
    // The wrapped text is measured at the label's width less 4, in a rectangle too high to limit
    // it. Unscaled, a text 100 pixels high gives max(81, 102) = 102, while one of 60 leaves the
    // box at 81.
    Label5->setMinimumHeight(std::max(scaled(81), hintText.height() + 2));

    SpinEdit1 = new QSpinBox(this);
    SpinEdit2 = new QSpinBox(this);
    for (QSpinBox *spin : {SpinEdit1, SpinEdit2}) {
        spin->setRange(SettingsDialog::MinMinutes, SettingsDialog::MaxMinutes);
        // A text that is no number counts as the minimum, as the warning colour reads
        // it; by default the spin edit would quietly go back to its last value.
        spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }
    Label2 = new QLabel(this);
    Label4 = new QLabel(this);
    bindCountWord(SpinEdit1, Label2, m_grid->translator(), QStringLiteral("%n minute"), QStringLiteral("%n minutes"));
    bindCountWord(SpinEdit2, Label4, m_grid->translator(), QStringLiteral("%n minute"), QStringLiteral("%n minutes"));
    Label1 = addRow(8, QStringLiteral("Work Time:"), SpinEdit1, 73, 33);
    // addBeside is told no row: it goes by the one added last, so this call must come before the
    // next addRow.
    m_grid->addBeside(Label2, 8, 60, 33);
    Label3 = addRow(56, QStringLiteral("Idle Time:"), SpinEdit2, 73, 33);
    m_grid->addBeside(Label4, 8, 60, 33);

    CheckBox1 = new QCheckBox(translated(QStringLiteral("Enabled")), this);
    CheckBox2 = new QCheckBox(translated(QStringLiteral("Enabled")), this);
    CheckBox3 = new QCheckBox(translated(QStringLiteral("Enabled")), this);
    Label8 = addRow(98, QStringLiteral("Show Idle Time:"), CheckBox1, 200, RowHeight);
    Label9 = addRow(136, QStringLiteral("ScreenSnap:"), CheckBox2, 200, RowHeight);
    Label10 = addRow(174, QStringLiteral("Tray Notifications:"), CheckBox3, 200, RowHeight);

    Edit1 = new QLineEdit(this);
    Label6 = addRow(213, QStringLiteral("Sound:"), Edit1, 207, EditHeight);
    SpeedButton6 = new QToolButton(this);
    SpeedButton6->setAutoRaise(true);
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_grid->addBeforeControl(SpeedButton6, 23, 23);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_MediaVolumeMuted));
    m_grid->addBeside(SpeedButton1, 6, 23, 23);
    BitBtn3 = new QPushButton(translated(QStringLiteral("Browse...")), this);
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // An auto-default button becomes the dialog's default while it has the focus. It is switched
    // off here, on Reset and on Cancel, so that Save keeps that place.
    BitBtn3->setAutoDefault(false);
    m_grid->addBeside(BitBtn3, 3, 120, ButtonHeight);

    Edit2 = new QLineEdit(this);
    Label7 = addRow(255, QStringLiteral("Alert Text:"), Edit2, 360, EditHeight);

    Panel3 = new QFrame(this);
    Panel4 = new QFrame(this);
    for (QFrame *swatch : {Panel3, Panel4}) {
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        swatch->setCursor(Qt::PointingHandCursor);
        // Reached with Tab and opened with Space or Enter, as with a click.
        swatch->setFocusPolicy(Qt::StrongFocus);
    }
    m_swatches = new LedSwatches(*this, *Panel3, *Panel4, m_services.pickColor);
    Label11 = addRow(295, QStringLiteral("LED Color (ON):"), Panel3, 24, RowHeight);
    Label12 = addRow(335, QStringLiteral("LED Color (OFF):"), Panel4, 24, RowHeight);
    CheckBox4 = new QCheckBox(translated(QStringLiteral("Enabled")), this);
    Label13 = addRow(375, QStringLiteral("Start at Login:"), CheckBox4, 200, RowHeight);
    addQuietRows(415);
    // Beside the rows under the hint, so the dialog fits a laptop screen's height.
    addBreakRows({98, 136, 174, 213, 255, 295});

    m_barLine = new QFrame(this);
    m_barLine->setFrameShape(QFrame::HLine);
    m_barLine->setFrameShadow(QFrame::Sunken);
    BitBtn4 = new QPushButton(translated(QStringLiteral("Reset to Defaults")), this);
    BitBtn4->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BitBtn4->setAutoDefault(false);
    setPixelSize(BitBtn4, scaled(ResetButtonPixels));
    BitBtn1 = new QPushButton(translated(QStringLiteral("Save")), this);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(translated(QStringLiteral("Cancel")), this);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn2->setAutoDefault(false);
    m_grid->setBottomBar(m_barLine, BitBtn4, BitBtn1, BitBtn2);

    SpeedButton6->setToolTip(translated(QStringLiteral("Play")));
    SpeedButton1->setToolTip(translated(QStringLiteral("No Sound")));
    SpeedButton6->setAccessibleName(SpeedButton6->toolTip());
    SpeedButton1->setAccessibleName(SpeedButton1->toolTip());

    // Keeps the theme's field colour before warnIdle can turn the field grey; read later, it might
    // be the warning's own colour, and the field could not be put back.
    IdleEditColor = SpinEdit2->palette().color(QPalette::Base);
    const SettingsDialog::Values initial = SettingsDialog::initialValues(
        *m_services.settings, m_services.workPeriodMinutes, m_services.idleLimitMinutes, m_services.ledOn,
        m_services.ledOff, m_services.programFolder, m_services.translate);
    m_swatches->set(Panel3, initial.ledOn);
    m_swatches->set(Panel4, initial.ledOff);
    // The spin edit says nothing while its text is no number, its editor nothing when
    // the value is set: both are heard.
    for (QSpinBox *spin : {SpinEdit1, SpinEdit2}) {
        connect(spin, &QSpinBox::textChanged, this, &TForm3::warnIdle);
        // The editor is looked up as a child because lineEdit() is protected in QAbstractSpinBox.
        // One keystroke may run warnIdle twice, with the same result, as it works from the current
        // texts alone.
        connect(spin->findChild<QLineEdit *>(), &QLineEdit::textChanged, this, &TForm3::warnIdle);
    }
    // The stored values may lie outside the range; the spin edits clamp them.
    SpinEdit1->setValue(std::clamp(initial.workMinutes, SettingsDialog::MinMinutes, SettingsDialog::MaxMinutes));
    SpinEdit2->setValue(std::clamp(initial.idleMinutes, SettingsDialog::MinMinutes, SettingsDialog::MaxMinutes));
    // setValue emits nothing when the value is already there, so the colour is settled once here
    // whatever the signals did.
    warnIdle();
    // Made before Edit1 gets its text: the constructor connects textChanged, so the setText below
    // already passes through the correction. The dialog is its QObject parent and deletes it.
    m_sound = new SoundField(*this, *Edit1,
                             {m_services.playSound, m_services.closePlayer, m_services.beep, m_services.pickSoundFile});
    Edit1->setText(initial.sound);
    Edit2->setText(initial.alert);
    CheckBox1->setChecked(initial.showIdleTime);
    CheckBox2->setChecked(initial.screenSnap);
    CheckBox3->setChecked(initial.trayNotifications);
    m_quiet->show(initial);
    m_breaks->show(initial);
    // The autostart entry itself is the setting: the box shows whether it exists.
    CheckBox4->setChecked(m_services.startAtLogin && m_services.startAtLogin->isEnabled());

    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm3::BitBtn4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm3::SpeedButton1Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm3::SpeedButton6Click);

    // The first check runs at once, so a missing file shows red when the dialog opens and not 250
    // ms later.
    TimerSoundExistsTimer();
    TimerSoundExists = m_sound->timer();
    connect(TimerSoundExists, &QTimer::timeout, this, &TForm3::TimerSoundExistsTimer);
    TimerSoundExists->start();

    pressFocusedButtonOnEnter(this);
    prepareKeyboardAccess(this);

    // availableGeometry leaves out the taskbar. With a free area of 1920 by 1040 at the origin and
    // a dialog of 800 by 600, the centres are (959, 519) and (399, 299), which puts the corner at
    // (560, 220).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defaulted here because the unique_ptr members point to types the header only forward-declares;
// deleting them needs the full definitions included above.
TForm3::~TForm3() = default;

int TForm3::scaled(int designPixels) const
{
    return m_grid->scaled(designPixels);
}

QString TForm3::translated(const QString &text) const
{
    return m_grid->translated(text);
}

QLabel *TForm3::addRow(int designY, const QString &caption, QWidget *control, int designWidth, int designHeight)
{
    return m_grid->addRow(designY, caption, control, designWidth, designHeight);
}

// QuietTimesRows builds the controls; the members set here are further names for the same widgets.
// The dialog's values go in and out through m_quiet, not through these pointers.
void TForm3::addQuietRows(int designY)
{
    m_quiet = std::make_unique<QuietTimesRows>(*this, *m_grid, designY);
    Label14 = m_quiet->postponeCaption;
    Label15 = m_quiet->timesLabel;
    Label16 = m_quiet->holdCaption;
    Label17 = m_quiet->programsCaption;
    SpinEdit3 = m_quiet->postponeLimit;
    CheckBox5 = m_quiet->doNotDisturb;
    CheckBox6 = m_quiet->fullScreen;
    Edit3 = m_quiet->programs;
}

void TForm3::addBreakRows(const std::array<int, 6> &designYs)
{
    // Rows go into the block set last. The second is chosen just while BreakRows adds its rows,
    // and the first is put back so that rows added later do not land in the wrong block.
    m_grid->setBlock(SettingsDialogGrid::Block::Second);
    m_breaks = std::make_unique<BreakRows>(*this, *m_grid, designYs);
    m_grid->setBlock(SettingsDialogGrid::Block::First);
    Label18 = m_breaks->heading;
    Label19 = m_breaks->headsUpCaption;
    Label20 = m_breaks->secondsLabel;
    SpinEdit4 = m_breaks->headsUp;
    Label21 = m_breaks->screenCaption;
    ComboBox1 = m_breaks->alertScreen;
    CheckBox7 = m_breaks->breakIdeas;
}

// The spin boxes are read as text and not by value(), so an entry still being typed is judged here
// just as warnIdle judges it. A new setting has to be read here as well as shown in the
// constructor, or Save would not store what the user chose.
SettingsDialog::Values TForm3::currentValues() const
{
    SettingsDialog::Values v;
    v.ledOn = m_swatches->onValue();
    v.ledOff = m_swatches->offValue();
    v.workMinutes = SettingsDialog::spinValue(SpinEdit1->cleanText());
    v.idleMinutes = SettingsDialog::spinValue(SpinEdit2->cleanText());
    v.sound = Edit1->text();
    v.alert = Edit2->text();
    v.showIdleTime = CheckBox1->isChecked();
    v.screenSnap = CheckBox2->isChecked();
    v.trayNotifications = CheckBox3->isChecked();
    m_quiet->read(v);
    m_breaks->read(v);
    return v;
}

void TForm3::warnIdle()
{
    const bool warn = SettingsDialog::idleWarning(SettingsDialog::spinValue(SpinEdit1->cleanText()),
                                                  SettingsDialog::spinValue(SpinEdit2->cleanText()));
    setPaletteColor(SpinEdit2, QPalette::Base, warn ? WarningGray : IdleEditColor);
    // The number stays readable on the grey, whatever the theme's text colour.
    setPaletteColor(SpinEdit2, QPalette::Text, warn ? textOn(WarningGray) : palette().color(QPalette::Text));
}

void TForm3::TimerSoundExistsTimer()
{
    m_sound->checkFileExists();
}

void TForm3::SpeedButton1Click()
{
    m_sound->noSound();
}

void TForm3::SpeedButton6Click()
{
    m_sound->play();
}

void TForm3::BitBtn3Click()
{
    m_sound->browse(translated(QStringLiteral("Audio File")));
}

quint32 TForm3::ledOnValue() const
{
    return m_swatches->onValue();
}

quint32 TForm3::ledOffValue() const
{
    return m_swatches->offValue();
}

void TForm3::pickLedColor(QFrame *swatch)
{
    m_swatches->pick(swatch);
}

// The settings go first: if their write fails, the login entry is not touched. If the entry then
// fails, the settings are already stored, and another Save writes them again.
void TForm3::BitBtn1Click()
{
    // On a failure the rest of Save is skipped and the dialog stays open for another try.
    if (!runGuarded([this] { SettingsDialog::save(*m_services.settings, currentValues(), *m_services.effects); },
                    m_services.reportError))
        return;
    if (!saveStartAtLogin())
        return;
    accept();
}

bool TForm3::saveStartAtLogin()
{
    StartAtLogin *login = m_services.startAtLogin;
    const bool wanted = CheckBox4->isChecked();
    // Read from left to right: no login object, or an entry already as wanted, succeeds without a
    // write. With the box ticked and no entry, setEnabled(true) runs, and only a false from it
    // leads on to the report.
    if (!login || login->isEnabled() == wanted || login->setEnabled(wanted))
        return true;
    // Like a refused settings write: say where, and keep the dialog open.
    if (m_services.reportError)
        m_services.reportError(translated(QStringLiteral("Unable to write to %1")).arg(login->location()));
    return false;
}

void TForm3::BitBtn4Click()
{
    if (!m_services.confirm)
        return;
    // The answer arrives through a callback that holds this, so confirm may not call it once the
    // dialog is gone. On No the dialog stays open as it was.
    m_services.confirm(this, translated(QStringLiteral("Restart Application?")), [this](bool yes) {
        if (yes)
            resetAfterYes();
    });
}

// With no resetToDefaults set, Yes just closes the dialog. When the reset throws, the dialog stays
// open. Either way the values in the controls are not saved.
void TForm3::resetAfterYes()
{
    if (m_services.resetToDefaults && !runGuarded(m_services.resetToDefaults, m_services.reportError))
        return;
    accept();
}

// accept() and reject() both end here, and the title bar's close button comes through reject(), so
// one place covers them all. The player is stopped before QDialog::done hides the dialog and marks
// it for deletion.
void TForm3::done(int result)
{
    if (m_services.closePlayer)
        m_services.closePlayer();
    QDialog::done(result);
}
