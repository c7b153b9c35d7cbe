#pragma once

#include "app/EventLog.h"
#include "app/ProcessValues.h"
#include "engine/BreakController.h"
#include "engine/BreakSnapshot.h"
#include "engine/EventLogSink.h"
#include "engine/ShortBreakSchedule.h"
#include "engine/Ticker.h"

#include <functional>
#include <memory>

struct AppServices;
class ControlEndpoint;
class EngineControl;
class IniFile;
class QuietTimes;
class StatsRecording;

// The program without its windows: start-up values, the event log, the settings
// file, the break engine and its tick, the statistics, the control interface and
// the quiet sources. What the user sees is the presenter's, set once by the tray form.
// The program's own quit: ends the event loop without closing windows.
void quitProgram();

class TolvaneApp : public BreakPresenter, public EventLogSink {
public:
    // Everything in services outlives this.
    explicit TolvaneApp(AppServices services);
    ~TolvaneApp() override;

    // The presenter the engine speaks to; until there is one, nothing is shown and an
    // alert cannot open. Not owned.
    void setPresenter(BreakPresenter *presenter) { m_presenter = presenter; }

    // Start-up, in this order: the values (folders, names), then the log (with its
    // "Software started." line), the settings file and the statistics.
    void loadValues();
    void openFiles();
    // The engine starts counting with the stored durations, hearing the quiet sources.
    void startEngine();
    // Scripts and status bars reach the engine through this; showWindow answers "show".
    EngineControl &startControl(std::function<void()> showWindow);
    // The statistics' last write, their helper ended. Done once.
    void finishRun();

    void addLogLine(const QString &message) override;

    // The one way the user's run ends (Exit, and the session's termination signals):
    // the exit line in the log, once, then every event loop ends. The statistics'
    // last write follows with finishRun().
    void exitProgram();
    // Ends this copy through the normal termination, without a log line, after a new
    // copy has been started; it starts once this one has let go of the lock. Throws
    // TolvaneError when the new copy cannot be started.
    void restartApplication();
    // The help pages in the desktop's browser.
    void openHelp();
    void setLanguageFile(const QString &fileName);

    const AppServices &services() const { return *m_services; }
    const ProcessValues &values() const { return m_values; }
    EventLog &log() { return *m_log; }
    IniFile &settings() { return *m_settings; }
    BreakController &engine() { return *m_engine; }
    // The short breaks between the regular ones; none until the settings ask for them.
    ShortBreakSchedule &shortBreaks() { return *m_shortBreaks; }
    StatsRecording *statistics() const { return m_stats.get(); }
    QuietTimes *quiet() const { return m_quiet; }
    bool filesOpen() const { return m_settings != nullptr; }
    // The work period as the settings file had it at start-up.
    qint64 workPeriodMinutes() const { return m_workPeriodMinutes; }

private:
    // BreakPresenter: on to the tray form.
    void showTick(const BreakSnapshot &breaks) override;
    void showState(const BreakSnapshot &breaks) override;
    void openAlert(const AlertRequest &request) override;
    void closeAlert() override;
    void headsUp(const BreakSnapshot &breaks) override;
    void closeHeadsUp() override;
    void startStatistics();

    std::unique_ptr<const AppServices> m_services;
    QuietTimes *m_quiet = nullptr;
    ProcessValues m_values;
    std::unique_ptr<EventLog> m_log;
    std::unique_ptr<IniFile> m_settings;
    TimerTicker m_ticker{std::chrono::seconds(1)};
    std::unique_ptr<BreakController> m_engine;
    std::unique_ptr<ShortBreakSchedule> m_shortBreaks; // follows the engine
    std::unique_ptr<StatsRecording> m_stats; // hears the engine
    std::unique_ptr<EngineControl> m_control;
    BreakPresenter *m_presenter = nullptr;
    bool m_finished = false;
    bool m_exiting = false;
    qint64 m_workPeriodMinutes = 0;
    qint64 m_idleLimitMinutes = 0;
};
