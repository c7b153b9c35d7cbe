#include "app/ui/TAppForm.h"

#include "alert/HeadsUpNotice.h"
#include "alert/TypingWatch.h"
#include "app/ui/ActivityNotice.h"
#include "app/ui/AlertLauncher.h"
#include "app/ui/PauseView.h"
#include "app/ui/SettingsSaveEffects.h"
#include "app/ui/ShortBreakView.h"
#include "app/ui/WorkAreaFit.h"
#include "i18n/QtTranslations.h"
#include "platform/WindowFunctions.h"
#include "platform/WindowStacking.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/ShowIdleTimeReader.h"
#include "stats/StatsRecording.h"
#include "status/BreakView.h"
#include "status/TForm2.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTimer>

TAppForm::TAppForm(TolvaneApp &app, QObject *parent)
    : QObject(parent),
      m_app(app),
      m_services(app.services()),
      m_engine(app.engine()),
      m_icons(QFileInfo(m_services.programFile).absolutePath() + QStringLiteral("/icons")),
      m_menu(m_icons)
{
    m_app.setPresenter(this);
    m_trayIcon.setToolTip(KnownProductName);
    m_trayIcon.setContextMenu(&m_menu.PopupMenu1);
    // Listens from the start: an alert must know whether keys were typed just before it.
    m_typing = std::make_unique<TypingWatch>(*m_services.keyboard, *m_services.clock);
    connect(&m_engine, &BreakControl::activityUnseen, this, &TAppForm::showActivityUnseen);
    connect(&m_engine, &BreakControl::stateChanged, this, [this] { showStatusLine(true); });
    connect(&m_engine, &BreakControl::pausedUntilChanged, this, [this] { showStatusLine(true); });
    connect(&m_engine, &BreakControl::holdChanged, this, [this] { showStatusLine(false); });
    // A waiting break has a bell of its own.
    connect(&m_engine, &BreakControl::stateChanged, this, [this] { showTrayState(m_engine.snapshot()); });
    connectMenu();
}

TAppForm::~TAppForm()
{
    // Dialogs still open call back into this form: they go first.
    m_dialogs.reset();
    // An alert still open ends as a close would, so the record hears of it first.
    closeAlert();
    finishRun();
    m_app.setPresenter(nullptr);
    // The language goes with this form.
    TolvaneError::setLanguage({});
}

void TAppForm::FormCreate()
{
    m_app.loadValues();
    m_trayIcon.setIcon(m_icons.icon(QStringLiteral("bell")));
    m_trayIcon.show();
    // The log, the settings and the statistics.
    m_app.openFiles();
    m_showIdleTime = std::make_unique<ShowIdleTimeReader>(m_app.settings());
    createStatusWindow();

    m_language = LanguageEngine(values().ProgramFolder, m_services.uiLanguage);
    m_language.LoadLanguage(Settings::languageFile(m_app.settings()));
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
    m_form2->restoreFromSettings(m_app.workPeriodMinutes(), [this] { m_menu.StayonTop1->trigger(); });
    // A place stored on a monitor that has since gone is brought back, as Show Window does.
    showStatusWindowWhole();
    if (m_services.watchTray) {
        m_services.watchTray(this, [this] {
            QTimer::singleShot(m_services.trayGrace, this, [this] { guarded([this] { trayChanged(); }); });
        });
    }

    m_saveEffects->applyQuietTimes();
    m_app.startEngine();
    m_pause = std::make_unique<PauseView>(m_engine, *m_services.clock, m_menu, *m_form2, m_app.settings(),
                                          m_language.translator());
    m_pause->restore();
    showStatusLine(false);
    if (m_services.postToService)
        m_dialogs->startUpdateCheck(m_menu.UpdateNotifications1);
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
    m_form2 = std::make_unique<TForm2>(m_app.settings(), values().AppName, callbacks);
    m_saveEffects = std::make_unique<SettingsSaveEffects>(*m_form2, m_engine, m_app.settings(), m_app.quiet(),
                                                          &m_app.shortBreaks());
    m_shortBreaks = std::make_unique<ShortBreakView>(m_app.shortBreaks(), m_app.settings(),
                                                     [this] { return m_language.translator(); });
    m_alerts = std::make_unique<AlertLauncher>(AlertLauncher::Parts{
        .programFolder = values().ProgramFolder,
        .settings = m_app.settings(),
        .window = *m_form2,
        .engine = m_engine,
        .addLogLine = [this](const QString &line) { addLogLine(line); },
        // The language is loaded after this; the alert asks for it when it opens.
        .translate = [this](const QString &text) { return m_language.Translate(text); },
        .startWorking = [this] { m_app.statistics()->startWorkingChosen(); },
        .typing = [this] { return m_typing->typing(); },
    });
    m_dialogs = std::make_unique<TrayDialogs>(TrayDialogs::Parts{
        .services = m_services,
        .values = values(),
        .icons = m_icons,
        .settings = m_app.settings(),
        .window = *m_form2,
        .engine = m_engine,
        .saveEffects = *m_saveEffects,
        .language = m_language,
        .statistics = *m_app.statistics(),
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
    connect(m_menu.Enable1, &QAction::triggered, this, [this] { m_engine.Enable1Click(); });
    connect(m_menu.ResetWorkTime1, &QAction::triggered, this, [this] { m_engine.ResetWorkTime1Click(); });
    connect(m_menu.Testalert1, &QAction::triggered, this, [this] { m_engine.Testalert1Click(); });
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
        if (StatsRecording *stats = m_app.statistics())
            stats->prefetch();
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
    ActivityNotice::show(m_language.translator(), values().AppName, tray ? &m_trayIcon : nullptr, m_form2.get());
}

void TAppForm::trayChanged()
{
    // A window closed to a tray that has gone would leave nothing to click.
    if (m_services.trayAvailable && !m_services.trayAvailable())
        m_form2->showWithoutTray();
}

void TAppForm::SaatSifirla()
{
    m_form2->SaatSifirla(m_engine.snapshot().workPeriodMinutes);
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
        Settings::setStayOnTop(m_app.settings(), true);
    } else {
        m_form2->stopStayOnTop();
        Settings::setStayOnTop(m_app.settings(), false);
    }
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
    m_app.addLogLine(message);
}

void TAppForm::PlaySound2(const QString &musicFile)
{
    m_alerts->PlaySound2(musicFile);
}

void TAppForm::openAlert(const AlertRequest &request)
{
    m_alerts->openAlert(request);
}

void TAppForm::headsUp(const BreakSnapshot &breaks)
{
    if (!m_headsUp) {
        m_headsUp = std::make_unique<HeadsUpNotice>(HeadsUpNotice::Actions{
            .breakNow = [this] { guarded([this] { m_engine.breakNow(); }); },
            .postpone = [this] { guarded([this] { m_engine.postponeBreak(); }); },
            .translate = m_language.translator(),
            .workArea = [this] { return m_alerts->workArea(); },
        });
    }
    m_headsUp->follow(breaks);
}

void TAppForm::closeHeadsUp()
{
    if (m_headsUp)
        m_headsUp->hide();
}

void TAppForm::showStatusLine(bool stateChanged)
{
    m_statusLine.show(m_language.translator(), m_form2.get(), stateChanged);
}

void TAppForm::closeAlert()
{
    if (m_alerts)
        m_alerts->closeAlert();
}

