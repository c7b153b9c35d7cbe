#include "app/TolvaneApp.h"

#include "app/ServiceHost.h"
#include "app/control/EngineControl.h"
#include "app/ui/AppServices.h"
#include "core/TolvaneError.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "stats/StatsRecording.h"
#include "stats/StatsWire.h"

#include <QCoreApplication>
#include <QUrl>

TolvaneApp::TolvaneApp(AppServices services)
    : m_services(std::make_unique<const AppServices>(std::move(services))), m_quiet(m_services->quiet)
{
    m_values = programValues(m_services->programFile);
    m_engine = std::make_unique<BreakController>(m_ticker, *m_services->pointer, *m_services->keyboard,
                                                 m_services->activity, *m_services->power, *m_services->clock, *this,
                                                 *this);
    m_shortBreaks = std::make_unique<ShortBreakSchedule>(*m_engine, *this);
}

TolvaneApp::~TolvaneApp()
{
    finishRun();
}

void TolvaneApp::loadValues()
{
    m_values = startupValues(m_services->programFile, m_services->roamingAppData, m_services->folderWritable);
}

void TolvaneApp::openFiles()
{
    m_log = std::make_unique<EventLog>(m_values.LogFileName);
    m_log->load();
    m_log->AddLogLine(QStringLiteral("Software started."));
    m_settings = std::make_unique<IniFile>(m_values.SettingsFileName);
    m_workPeriodMinutes = Settings::minutes(*m_settings);
    m_idleLimitMinutes = Settings::idleMinutes(*m_settings);
    startStatistics();
}

void TolvaneApp::startStatistics()
{
    // Beside settings.ini; "Reset to Defaults" removes only that one.
    const QString file = m_values.DataFolder + QStringLiteral("statistics.db");
    const QString helper = m_values.ProgramFolder + u'/' + QLatin1String(StatsHelperName);
    m_stats = std::make_unique<StatsRecording>(*m_services->clock, file, helper, [this](const QString &message) {
        // Said once, in the log and on stderr; a box would stand in front of the work.
        qWarning("Tolvane: %s", qPrintable(message));
        addLogLine(message);
    });
    m_engine->setEvents(m_stats.get());
    m_shortBreaks->setEvents(m_stats.get());
}

void TolvaneApp::startEngine()
{
    m_engine->setQuietTimes(m_quiet);
    m_shortBreaks->setQuietTimes(m_quiet);
    m_engine->start(m_workPeriodMinutes, m_idleLimitMinutes);
}

EngineControl &TolvaneApp::startControl(std::function<void()> showWindow)
{
    m_control = std::make_unique<EngineControl>(*m_engine, *m_services->clock, std::move(showWindow));
    return *m_control;
}

void TolvaneApp::finishRun()
{
    if (m_stats && !m_finished) {
        m_finished = true;
        m_engine->setEvents(nullptr);
        m_shortBreaks->setEvents(nullptr);
        m_stats->finish();
    }
}

void TolvaneApp::addLogLine(const QString &message)
{
    // A failed write is ignored on purpose: the line stays in memory, the file intact.
    if (m_log)
        m_log->AddLogLine(message);
}

void TolvaneApp::showTick(const BreakSnapshot &breaks)
{
    if (m_presenter)
        m_presenter->showTick(breaks);
}

void TolvaneApp::showState(const BreakSnapshot &breaks)
{
    if (m_presenter)
        m_presenter->showState(breaks);
}

void TolvaneApp::openAlert(const AlertRequest &request)
{
    // The engine carries on as if an alert that cannot open had been closed.
    if (!m_presenter)
        throw TolvaneError(QStringLiteral("No window to show the alert"));
    m_presenter->openAlert(request);
}

void TolvaneApp::closeAlert()
{
    if (m_presenter)
        m_presenter->closeAlert();
}

void TolvaneApp::headsUp(const BreakSnapshot &breaks)
{
    if (m_presenter)
        m_presenter->headsUp(breaks);
}

void TolvaneApp::closeHeadsUp()
{
    if (m_presenter)
        m_presenter->closeHeadsUp();
}

void TolvaneApp::exitProgram()
{
    // One line, however often Exit is chosen before the loops have wound down.
    if (m_exiting)
        return;
    m_exiting = true;
    m_log->AddLogLine(QStringLiteral("Software terminated by user."));
    if (m_services->quit)
        m_services->quit();
}

void TolvaneApp::restartApplication()
{
    if (!m_services->startNewInstance)
        throw TolvaneError(QStringLiteral("Unable to restart %1"), {m_values.ProgramFile});
    m_services->startNewInstance();
    // The new copy waits for this one's lock; no "terminated by user" line for this
    // exit, nor for an Exit chosen while the loops wind down.
    m_exiting = true;
    if (m_services->quit)
        m_services->quit();
}

void TolvaneApp::openHelp()
{
    // A browser that does not start is not the user's problem here: ignored.
    if (m_services->openUrl)
        m_services->openUrl(QUrl(ServiceHost::helpAddress(ServiceHost::host(), m_values.ProductName)));
}

void TolvaneApp::setLanguageFile(const QString &fileName)
{
    Settings::setLanguageFile(*m_settings, fileName);
}

void quitProgram()
{
    // Not quit(): that first asks every window to close, and the status window may
    // refuse (it minimises itself without a tray), which would cancel the quit.
    // exit() ends the running loop and closes nothing; an open alert ends with the form.
    QCoreApplication::exit(0);
}
