#include "app/ui/TAppForm.h"

#include "alert/TypingWatch.h"
#include "app/ServiceHost.h"
#include "app/ui/ActivityNotice.h"
#include "app/ui/AlertLauncher.h"
#include "app/ui/PauseView.h"
#include "app/ui/SettingsSaveEffects.h"
#include "app/ui/WorkAreaFit.h"
#include "core/TolvaneError.h"
#include "i18n/QtTranslations.h"
#include "platform/PowerEvents.h"
#include "platform/WindowFunctions.h"
#include "platform/WindowStacking.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/ShowIdleTimeReader.h"
#include "stats/StatsRecording.h"
#include "stats/StatsWire.h"
#include "status/TERD7SegmentLabel.h"
#include "status/BreakView.h"
#include "status/TForm2.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

TAppForm::TAppForm(AppServices services, QObject *parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_icons(QFileInfo(m_services.programFile).absolutePath() + QStringLiteral("/icons")),
      m_menu(m_icons)
{
    m_values = programValues(m_services.programFile);
    m_trayIcon.setToolTip(KnownProductName);
    m_trayIcon.setContextMenu(&m_menu.PopupMenu1);
    m_engine = std::make_unique<BreakController>(m_ticker, *m_services.pointer, *m_services.keyboard,
                                                 m_services.activity, *m_services.power, *m_services.clock, *this,
                                                 *this);
    // Listens from the start: an alert must know whether keys were typed just before it.
    m_typing = std::make_unique<TypingWatch>(*m_services.keyboard, *m_services.clock);
    connect(m_engine.get(), &BreakController::activityUnseen, this, &TAppForm::showActivityUnseen);
    connect(m_engine.get(), &BreakController::stateChanged, this, [this] { showStatusLine(true); });
    connect(m_engine.get(), &BreakController::pausedUntilChanged, this, [this] { showStatusLine(true); });
    connect(m_engine.get(), &BreakController::holdChanged, this, [this] { showStatusLine(false); });
    // A waiting break has a bell of its own.
    connect(m_engine.get(), &BreakController::stateChanged, this, [this] { showTrayState(m_engine->snapshot()); });
    connectMenu();
}

TAppForm::~TAppForm()
{
    // Dialogs still open call back into this form: they go first.
    m_dialogs.reset();
    // An alert still open ends as a close would, so the record hears of it first.
    closeAlert();
    finishRun();
    // The language goes with this form.
    TolvaneError::setLanguage({});
}

void TAppForm::finishRun()
{
    if (m_stats && !m_finished) {
        m_finished = true;
        m_engine->setEvents(nullptr);
        m_stats->finish();
    }
}

void TAppForm::FormCreate()
{
    m_values = startupValues(m_services.programFile, m_services.roamingAppData, m_services.folderWritable);
    m_trayIcon.setIcon(m_icons.icon(QStringLiteral("bell")));
    m_trayIcon.show();

    m_log = std::make_unique<EventLog>(m_values.LogFileName);
    m_log->load();
    m_log->AddLogLine(QStringLiteral("Software started."));

    m_settings = std::make_unique<IniFile>(m_values.SettingsFileName);
    m_showIdleTime = std::make_unique<ShowIdleTimeReader>(*m_settings);
    const qint64 workPeriodMinutes = Settings::minutes(*m_settings);
    const qint64 idleLimitMinutes = Settings::idleMinutes(*m_settings);

    startStatistics();
    createStatusWindow();

    m_language = LanguageEngine(m_values.ProgramFolder, m_services.uiLanguage);
    m_language.LoadLanguage(Settings::languageFile(*m_settings));
    installQtTranslations(m_language.LocaleName());
    TolvaneError::setLanguage(m_language.translator());
    // Dates and weekdays (the statistics) in the chosen language; the event log keeps
    // the system's own format.
    if (const QString locale = m_language.LocaleName(); !locale.isEmpty())
        QLocale::setDefault(QLocale(locale));
    // Every window's layout mirrors for a right-to-left language.
    QGuiApplication::setLayoutDirection(m_language.TextDirection());
    m_menu.translate(m_language.translator());
    m_form2->translateCaptions(m_language.translator());

    // A stored "ON" clicks the menu item, as the user would.
    m_form2->restoreFromSettings(workPeriodMinutes, [this] { m_menu.StayonTop1->trigger(); });
    // A place stored on a monitor that has since gone is brought back, as Show Window does.
    showStatusWindowWhole();
    if (m_services.watchTray) {
        m_services.watchTray(this, [this] {
            QTimer::singleShot(m_services.trayGrace, this, [this] { guarded([this] { trayChanged(); }); });
        });
    }

    m_engine->setQuietTimes(m_services.quiet);
    m_saveEffects->applyQuietTimes();
    m_engine->start(workPeriodMinutes, idleLimitMinutes);
    m_pause = std::make_unique<PauseView>(*m_engine, *m_services.clock, m_menu, *m_form2, *m_settings,
                                          m_language.translator());
    m_pause->restore();
    showStatusLine(false);
    if (m_services.postToService)
        m_dialogs->startUpdateCheck(m_menu.UpdateNotifications1);
}

void TAppForm::startStatistics()
{
    // Beside settings.ini; "Reset to Defaults" removes only that one.
    const QString file = m_values.DataFolder + QStringLiteral("statistics.db");
    const QString helper = m_values.ProgramFolder + u'/' + QLatin1String(StatsHelperName);
    m_stats = std::make_unique<StatsRecording>(*m_services.clock, file, helper, [this](const QString &message) {
        // Said once, in the log and on stderr; a box would stand in front of the work.
        qWarning("Tolvane: %s", qPrintable(message));
        addLogLine(message);
    });
    m_engine->setEvents(m_stats.get());
}

void TAppForm::createStatusWindow()
{
    TForm2::Callbacks callbacks;
    callbacks.openTrayMenu = [this](const QPoint &at) { showTrayMenuAt(at); };
    callbacks.showBalloon = [this](const QString &title, const QString &text) {
        m_trayIcon.showMessage(title, text, QSystemTrayIcon::Information);
    };
    callbacks.trayAvailable = m_services.trayAvailable;
    callbacks.reportError = m_services.reportError;
    m_stacking = createWindowStacking();
    callbacks.stacking = m_stacking.get();
    callbacks.askToFloat = askToFloat;
    m_form2 = std::make_unique<TForm2>(*m_settings, m_values.AppName, callbacks);
    m_saveEffects = std::make_unique<SettingsSaveEffects>(*m_form2, *m_engine, *m_settings, m_services.quiet);
    m_alerts = std::make_unique<AlertLauncher>(AlertLauncher::Parts{
        .programFolder = m_values.ProgramFolder,
        .settings = *m_settings,
        .window = *m_form2,
        .engine = *m_engine,
        .addLogLine = [this](const QString &line) { addLogLine(line); },
        // The language is loaded after this; the alert asks for it when it opens.
        .translate = [this](const QString &text) { return m_language.Translate(text); },
        .startWorking = [this] { m_stats->startWorkingChosen(); },
        .typing = [this] { return m_typing->typing(); },
    });
    m_dialogs = std::make_unique<TrayDialogs>(TrayDialogs::Parts{
        .services = m_services,
        .values = m_values,
        .icons = m_icons,
        .settings = *m_settings,
        .window = *m_form2,
        .engine = *m_engine,
        .saveEffects = *m_saveEffects,
        .language = m_language,
        .statistics = *m_stats,
        .playSound = [this](const QString &file) { PlaySound2(file); },
        .closePlayer = [this] { m_alerts->closeMediaPlayer(); },
        .setLanguageFile = [this](const QString &fileName) { SetLanguageFile(fileName); },
        .restart = [this] { restartApplication(); },
    });
}

void TAppForm::connectMenu()
{
    const auto on = [this](QAction *action, void (TAppForm::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    connect(m_menu.Enable1, &QAction::triggered, this, [this] { m_engine->Enable1Click(); });
    connect(m_menu.ResetWorkTime1, &QAction::triggered, this, [this] { m_engine->ResetWorkTime1Click(); });
    connect(m_menu.Testalert1, &QAction::triggered, this, [this] { m_engine->Testalert1Click(); });
    on(m_menu.ShowWindow1, &TAppForm::ShowWindow1Click);
    on(m_menu.StayonTop1, &TAppForm::StayonTop1Click);
    on(m_menu.Help1, &TAppForm::Help1Click);
    on(m_menu.SendFeedback1, &TAppForm::SendFeedback1Click);
    on(m_menu.About1, &TAppForm::About1Click);
    on(m_menu.Exit1, &TAppForm::Exit1Click);
    on(m_menu.Settings1, &TAppForm::Settings1Click);
    on(m_menu.Statistics1, &TAppForm::Statistics1Click);
    // The statistics window may be next: its figures are read while the menu is up.
    connect(&m_menu.PopupMenu1, &QMenu::aboutToShow, this, [this] {
        if (m_stats)
            m_stats->prefetch();
    });
    on(m_menu.Language1, &TAppForm::Language1Click);
    connect(&m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            guarded([this] { TrayIcon1Click(); });
    });
}

void TAppForm::guarded(const std::function<void()> &handler)
{
    runGuarded(handler, m_services.reportError);
}

void TAppForm::showTrayMenuAt(const QPoint &globalPos)
{
    m_menu.PopupMenu1.popup(globalPos);
}

void TAppForm::showActivityUnseen()
{
    const bool tray = !m_services.trayAvailable || m_services.trayAvailable();
    ActivityNotice::show(m_language.translator(), m_values.AppName, tray ? &m_trayIcon : nullptr, m_form2.get());
}

void TAppForm::trayChanged()
{
    // A window closed to a tray that has gone would leave nothing to click.
    if (m_services.trayAvailable && !m_services.trayAvailable())
        m_form2->showWithoutTray();
}

void TAppForm::SaatSifirla()
{
    m_form2->SaatSifirla(m_engine->counters().WorkPeriodMinutes);
}

void TAppForm::SetLanguageFile(const QString &fileName)
{
    Settings::setLanguageFile(*m_settings, fileName);
}

void TAppForm::TrayIcon1Click()
{
    ShowWindow1Click();
}

void TAppForm::ShowWindow1Click()
{
    showStatusWindowWhole();
    m_form2->bringToFront();
}

void TAppForm::showStatusWindowWhole()
{
    keepWholeInsideWorkArea(*m_form2);
    m_form2->show();
    // A window shown for the first time learns its frame only now.
    keepWholeInsideWorkArea(*m_form2);
}

void TAppForm::StayonTop1Click()
{
    // The menu has already flipped the check mark.
    if (m_menu.StayonTop1->isChecked()) {
        m_form2->startStayOnTop();
        Settings::setStayOnTop(*m_settings, true);
    } else {
        m_form2->stopStayOnTop();
        Settings::setStayOnTop(*m_settings, false);
    }
}

void TAppForm::Help1Click()
{
    // A browser that does not start is not the user's problem here: ignored.
    if (m_services.openUrl)
        m_services.openUrl(QUrl(ServiceHost::helpAddress(ServiceHost::host(), m_values.ProductName)));
}

void TAppForm::exitProgram()
{
    // One line, however often Exit is chosen before the loops have wound down.
    if (m_exiting)
        return;
    m_exiting = true;
    m_log->AddLogLine(QStringLiteral("Software terminated by user."));
    if (m_services.quit)
        m_services.quit();
}

void quitProgram()
{
    // Not quit(): that first asks every window to close, and the status window may
    // refuse (it minimises itself without a tray), which would cancel the quit.
    // exit() ends the running loop and closes nothing; an open alert ends with the form.
    QCoreApplication::exit(0);
}

void TAppForm::showTick(const BreakSnapshot &breaks)
{
    // Asked at every tick: a change the settings dialog wrote shows from the next one on.
    showBreakCounts(*m_form2, breaks, (*m_showIdleTime)());
    showStatusLine(false);
}

void TAppForm::showState(const BreakSnapshot &breaks)
{
    showBreakLook(*m_form2, breaks);
    showTrayState(breaks);
}

void TAppForm::showTrayState(const BreakSnapshot &breaks)
{
    const bool held = breaks.state == EngineState::Held;
    m_trayIcon.setIcon(m_icons.icon(!breaks.enabled ? QStringLiteral("belldisabled")
                                    : held          ? QStringLiteral("bellwaiting")
                                                    : QStringLiteral("bell")));
    m_menu.Enable1->setChecked(breaks.enabled);
}

void TAppForm::addLogLine(const QString &message)
{
    // A failed write is ignored on purpose: the line stays in memory, the file intact.
    m_log->AddLogLine(message);
}

void TAppForm::PlaySound2(const QString &musicFile)
{
    m_alerts->PlaySound2(musicFile);
}

void TAppForm::openAlert(const AlertRequest &request)
{
    m_alerts->openAlert(request);
}

void TAppForm::closeAlert()
{
    if (m_alerts)
        m_alerts->closeAlert();
}

void TAppForm::restartApplication()
{
    if (!m_services.startNewInstance)
        throw TolvaneError(QStringLiteral("Unable to restart %1"), {m_values.ProgramFile});
    m_services.startNewInstance();
    // The new copy waits for this one's lock; no "terminated by user" line for this
    // exit, nor for an Exit chosen while the loops wind down.
    m_exiting = true;
    if (m_services.quit)
        m_services.quit();
}
