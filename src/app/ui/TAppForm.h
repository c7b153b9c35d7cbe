#pragma once

#include "app/ProcessValues.h"
#include "app/TolvaneApp.h"
#include "engine/BreakSnapshot.h"
#include "app/ui/AppServices.h"
#include "app/ui/StatusLine.h"
#include "app/ui/TrayDialogs.h"
#include "app/ui/TrayMenu.h"
#include "i18n/LanguageEngine.h"

#include <QList>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class BreakControl;
class PauseView;
class AlertLauncher;
class HeadsUpNotice;
class IniFile;
class QDialog;
class SettingsSaveEffects;
class ShortBreakView;
class StatsRecording;
class ShowIdleTimeReader;
class TForm2;
class TypingWatch;
class WindowStacking;

// The hidden tray form: shows what the application object has (the tray icon and
// menu, the status window, the dialogs, the alert) and forwards the user's clicks;
// it runs the start-up sequence in its fixed order.
class TAppForm : public QObject, public BreakPresenter {
    Q_OBJECT
public:
    // app outlives the form; the form is its presenter from now on.
    explicit TAppForm(TolvaneApp &app, QObject *parent = nullptr);
    ~TAppForm() override;

    // The start-up sequence, in its fixed order, before the event loop runs.
    void FormCreate();

    // Published operations.
    void SaatSifirla();
    void PlaySound2(const QString &musicFile);
    void SetLanguageFile(const QString &fileName) { m_app.setLanguageFile(fileName); }

    // Tray icon and menu handlers.
    void TrayIcon1Click() { ShowWindow1Click(); }
    void ShowWindow1Click();
    void StayonTop1Click();
    void Help1Click() { m_app.openHelp(); }
    void SendFeedback1Click() { m_dialogs->SendFeedback1Click(); }
    void About1Click() { m_dialogs->About1Click(); }
    void Settings1Click() { m_dialogs->Settings1Click(); }
    void Language1Click() { m_dialogs->Language1Click(); }
    void Statistics1Click() { m_dialogs->Statistics1Click(); }
    void Exit1Click() { exitProgram(); }

    // The one way the user's run ends (Exit, and the session's termination signals).
    void exitProgram() { m_app.exitProgram(); }
    // The end-of-run work that needs no window: the statistics' last write, their
    // helper ended. Done once; also when the display is gone and windows cannot close.
    void finishRun() { m_app.finishRun(); }
    TolvaneApp &app() { return m_app; }

    // Ends this copy after a new one has been started.
    void restartApplication() { m_app.restartApplication(); }
    // The settings dialog's reset: the settings file goes, then the restart.
    void resetToDefaults() { m_dialogs->resetToDefaults(); }

    const ProcessValues &values() const { return m_app.values(); }
    TrayMenu &menu() { return m_menu; }
    QSystemTrayIcon &TrayIcon1() { return m_trayIcon; }
    TForm2 *Form2() const { return m_form2.get(); }
    const LanguageEngine &language() const { return m_language; }
    PauseView *pauseView() const { return m_pause.get(); }
    // The notice before a break, once one has shown.
    HeadsUpNotice *headsUpNotice() const { return m_headsUp.get(); }
    ShortBreakView &shortBreakView() const { return *m_shortBreaks; }
    // The tray tooltip's text.
    QString statusLine() const { return m_statusLine.text(); }
    StatsRecording *statistics() const { return m_app.statistics(); }
    TrayDialogs &dialogs() { return *m_dialogs; }
    // Settings dialogs still open, oldest first.
    QList<QDialog *> openSettingsDialogs() const { return m_dialogs->openSettingsDialogs(); }

private:
    // BreakPresenter
    void showTick(const BreakSnapshot &breaks) override;
    void showState(const BreakSnapshot &breaks) override;
    void openAlert(const AlertRequest &request) override;
    void closeAlert() override;
    void headsUp(const BreakSnapshot &breaks) override;
    void closeHeadsUp() override;
    void addLogLine(const QString &message);
    // The tray icon and the Enable check mark.
    void showTrayState(const BreakSnapshot &breaks);

    // Tooltip and spoken summary; called on every tick (changes once a minute) and on
    // every change of state (announced at once).
    void showStatusLine(bool stateChanged);
    void showStatusWindowWhole();
    void createStatusWindow();
    void connectMenu();
    void showTrayMenuAt(const QPoint &globalPos);
    void showActivityUnseen();
    void trayChanged();
    void guarded(const std::function<void()> &handler);

    TolvaneApp &m_app;
    const AppServices &m_services;
    BreakControl &m_engine;
    TrayIcons m_icons{QString()};
    TrayMenu m_menu;
    QSystemTrayIcon m_trayIcon;
    std::unique_ptr<ShowIdleTimeReader> m_showIdleTime;
    LanguageEngine m_language;
    std::unique_ptr<TypingWatch> m_typing;
    std::unique_ptr<WindowStacking> m_stacking; // outlives the status window that uses it
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<SettingsSaveEffects> m_saveEffects;
    std::unique_ptr<AlertLauncher> m_alerts;
    std::unique_ptr<HeadsUpNotice> m_headsUp; // made for the first heads-up
    std::unique_ptr<ShortBreakView> m_shortBreaks;
    std::unique_ptr<PauseView> m_pause;
    StatusLine m_statusLine{m_app, m_engine, m_trayIcon};
    // Open dialogs go with the form, which they call back into.
    std::unique_ptr<TrayDialogs> m_dialogs;
};
