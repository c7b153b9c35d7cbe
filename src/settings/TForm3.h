#pragma once

#include "ui/DialogContext.h"

#include "settings/SettingsDialogLogic.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class LedSwatches;
class QCheckBox;
class QComboBox;
struct BreakRows;
struct QuietTimesRows;
class SettingsDialogGrid;
class SoundField;
class StartAtLogin;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

// The settings dialog: edits the durations, the idle row, snapping, tray
// notifications, the alert sound and text and the LED colours, and offers a reset to
// the defaults. Non-modal; every opening is a new dialog that deletes itself on close.
//
// Rows sit on a grid layout at their design places (96 dpi, then scaled); addRow puts
// a caption in the first column and a control in the second, and the dialog grows
// for a longer text or another row, mirrored in a right-to-left language
// (SettingsDialogGrid); the break rows stand in a block of their own to its right. The dialog holds its controls and wires them; the sound
// field, the LED swatches and the quiet-time rows do their jobs in classes of their own.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    struct Services : DialogContext {
        IniFile *settings = nullptr;
        SettingsDialog::SaveEffects *effects = nullptr;
        // The running program's values, shown instead of the file's.
        int workPeriodMinutes = Settings::DefaultMinutes;
        int idleLimitMinutes = Settings::DefaultIdleMinutes;
        quint32 ledOn = 0;
        quint32 ledOff = 0;
        // Design sizes to the screen; empty: unscaled.
        std::function<int(int)> scaleDimension;
        // Plays a file, throwing TolvaneError when it cannot; closePlayer stops it.
        std::function<void(const QString &)> playSound;
        std::function<void()> closePlayer;
        std::function<void()> beep;
        // Pickers; an empty one answers "cancel". filterName names the sound files in
        // the picker's list of types.
        std::function<std::optional<QString>(QWidget *parent, const QString &filterName)> pickSoundFile;
        std::function<std::optional<QColor>(QWidget *parent, const QColor &initial)> pickColor;
        // After "Yes" to the reset: delete the settings file and restart. Throws on failure.
        std::function<void()> resetToDefaults;
        // Whether the program starts at login; none: the row shows unticked and Save leaves it.
        StartAtLogin *startAtLogin = nullptr;
    };

    explicit TForm3(Services services, QWidget *parent = nullptr);
    ~TForm3() override;

    // The values as Save would store them now.
    SettingsDialog::Values currentValues() const;

    void BitBtn1Click(); // Save
    void BitBtn4Click(); // Reset to Defaults
    void BitBtn3Click(); // Browse...
    void SpeedButton1Click(); // No Sound
    void SpeedButton6Click(); // Play
    void TimerSoundExistsTimer();
    void pickLedColor(QFrame *swatch);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QSpinBox *SpinEdit2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr; // start at login
    // Quiet times: the postpone limit, what holds a break, the program list.
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label17 = nullptr;
    QSpinBox *SpinEdit3 = nullptr;
    QCheckBox *CheckBox5 = nullptr; // do not disturb
    QCheckBox *CheckBox6 = nullptr; // full-screen windows
    QLineEdit *Edit3 = nullptr;     // programs
    // Breaks: the heading, the heads-up's seconds before a break.
    QLabel *Label18 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label20 = nullptr;
    QSpinBox *SpinEdit4 = nullptr;
    // Breaks: where the alert opens, whether it offers a break idea.
    QLabel *Label21 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *CheckBox7 = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QFrame *Panel3 = nullptr;
    QFrame *Panel4 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QTimer *TimerSoundExists = nullptr;

    QColor IdleEditColor;

    // The colour values the swatches hold, as stored.
    quint32 ledOnValue() const;
    quint32 ledOffValue() const;

    // Any close, Save included, stops a sound that "Play" started.
    void done(int result) override;

protected:
    // A caption and its control in a new row at a design y, below the rows before;
    // the dialog and its bottom bar move down to make room.
    QLabel *addRow(int designY, const QString &caption, QWidget *control, int designWidth, int designHeight);

private:
    void addQuietRows(int designY);
    void addBreakRows(const std::array<int, 6> &designYs);
    int scaled(int designPixels) const;
    void warnIdle();
    bool saveStartAtLogin();
    void resetAfterYes();
    QString translated(const QString &text) const;

    Services m_services;
    std::unique_ptr<SettingsDialogGrid> m_grid;
    std::unique_ptr<QuietTimesRows> m_quiet;
    std::unique_ptr<BreakRows> m_breaks;
    SoundField *m_sound = nullptr;
    LedSwatches *m_swatches = nullptr;
    QFrame *m_barLine = nullptr;
};
