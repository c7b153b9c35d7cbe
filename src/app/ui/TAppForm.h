#pragma once

#include "app/EventLog.h"
#include "app/ProcessValues.h"
#include "app/engine/BreakController.h"
#include "app/engine/EngineSinks.h"
#include "ui/HandlerGuard.h"
#include "app/ui/TrayMenu.h"
#include "ui/OpenMessages.h"
#include "i18n/LanguageEngine.h"
#include "online/ServicePost.h"
#include "ui/DialogContext.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ActivitySource;
class Clock;
class StartAtLogin;
class ClientIdentity;
class IniFile;
class UpdateCheckFlow;
class KeyboardMonitor;
class PointerSource;
class PowerEvents;
class TForm2;
class WindowStacking;
class PauseView;
class AlertSoundPlayer;
class QDialog;
class SettingsSaveEffects;
class QWidget;

// What the tray form is given from outside: the OS services and the few actions
// that tests must be able to watch or answer.
struct AppServices {
    PointerSource *pointer = nullptr;
    KeyboardMonitor *keyboard = nullptr;
    ActivitySource *activity = nullptr;             // set where the desktop hides the cursor
    PowerEvents *power = nullptr;
    const Clock *clock = nullptr;
    QString programFile;                            // the running program
    QString roamingAppData;                         // the user's roaming data folder
    std::function<bool(const QString &)> folderWritable;
    std::function<quint16()> uiLanguage;
    std::function<void(const QUrl &)> openUrl;      // the desktop's "open"
    std::function<bool()> trayAvailable;
    // How long a tray change settles before the status window follows it: a panel
    // that restarts at once gets its moment before the window comes back.
    std::chrono::milliseconds trayGrace{1000};
    ErrorReporter reportError;
    std::function<void()> quit;                      // ends the program's event loops
    // Calls `changed` when a tray may have come or gone, for as long as context lives.
    std::function<void(QObject *context, std::function<void()> changed)> watchTray;
    // Posts a form to the web service without blocking the event loop (feedback);
    // done runs on this thread, and not at all once context is gone.
    std::function<void(const QString &path, const QStringList &fields, QObject *context,
                       std::function<void(const PostOutcome &)> done)>
        startServicePost;
    // The update check; without a poster there is none (tests that do not need it).
    const ClientIdentity *identity = nullptr;
    std::function<QString(const QString &path, const QStringList &fields)> postToService;
    std::function<void(const QString &title, const QString &text)> showNotice;
    // Questions and pickers of the dialogs; an empty one answers "no" or "cancel".
    ConfirmPrompt confirm;
    std::function<std::optional<QString>(QWidget *parent)> pickSoundFile;
    std::function<std::optional<QColor>(QWidget *parent, const QColor &initial)> pickColor;
    // Starts a new copy of the program that takes over once this one has ended;
    // throws TolvaneError when it cannot be started.
    std::function<void()> startNewInstance;
    StartAtLogin *startAtLogin = nullptr;            // the settings dialog's "Start at Login" row
};

// The program's own quit: ends every event loop, nested ones too, without closing windows.
void quitProgram();

// The hidden tray form: owns the tray icon and menu, the engine and its timers, the
// status window and the media player, and runs the start-up sequence.
class TAppForm : public QObject, public EngineDisplay, public AlertOpener, public EventLogSink {
    Q_OBJECT
public:
    explicit TAppForm(AppServices services, QObject *parent = nullptr);
    ~TAppForm() override;

    // The start-up sequence, in its fixed order, before the event loop runs.
    void FormCreate();

    // Published operations.
    void SaatSifirla();
    void PlaySound2(const QString &musicFile);
    void SetLanguageFile(const QString &fileName);

    // Tray icon and menu handlers.
    void TrayIcon1Click();
    void ShowWindow1Click();
    void StayonTop1Click();
    void Help1Click();
    void SendFeedback1Click();
    void About1Click();
    void Settings1Click();
    void Language1Click();
    void Exit1Click();

    // Ends this copy through the normal termination, without a log line, after a new
    // copy has been started; it starts once this one has let go of the lock.
    void restartApplication();
    // The settings dialog's reset: the settings file goes, then the restart.
    void resetToDefaults();

    const ProcessValues &values() const { return m_values; }
    BreakController &engine() { return *m_engine; }
    TrayMenu &menu() { return m_menu; }
    QSystemTrayIcon &TrayIcon1() { return m_trayIcon; }
    TForm2 *Form2() const { return m_form2.get(); }
    const LanguageEngine &language() const { return m_language; }
    PauseView *pauseView() const { return m_pause.get(); }
    // Settings dialogs still open, oldest first.
    QList<QDialog *> openSettingsDialogs() const;

private:
    // EngineDisplay, AlertOpener, EventLogSink
    void setNextRestText(const QString &text) override;
    void setIdleTimeText(const QString &text) override;
    void showEnabled(bool enabled) override;
    void openAlert() override;
    void addLogLine(const QString &message) override;

    void createStatusWindow();
    // What every dialog is handed: the start-up values, the language, the opener.
    DialogContext dialogContext() const;
    void connectMenu();
    void startUpdateCheck();
    void showTrayMenuAt(const QPoint &globalPos);
    void showActivityUnseen();
    void trayChanged();
    void guarded(const std::function<void()> &handler);
    AlertSoundPlayer &mediaPlayer();
    AlertSoundPlayer &defaultSoundPlayer();

    AppServices m_services;
    ProcessValues m_values;
    TrayIcons m_icons{QString()};
    TrayMenu m_menu;
    QSystemTrayIcon m_trayIcon;
    std::unique_ptr<EventLog> m_log;
    std::unique_ptr<IniFile> m_settings;
    LanguageEngine m_language;
    std::unique_ptr<BreakController> m_engine;
    std::unique_ptr<WindowStacking> m_stacking; // outlives the status window that uses it
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<SettingsSaveEffects> m_saveEffects;
    // Made on first use: they load the media framework, which the idle program does not need.
    std::unique_ptr<AlertSoundPlayer> m_mp;
    std::unique_ptr<AlertSoundPlayer> m_defaultPlayer; // the program's own chime, always played to its end
    std::unique_ptr<UpdateCheckFlow> m_updateCheck;
    std::unique_ptr<PauseView> m_pause;
    bool m_exiting = false;
    // Open dialogs go with the form, which they call back into; none of them is modal.
    QList<QPointer<QDialog>> m_dialogs;
};
