#include "app/DataFolder.h"
#include "app/control/CommandLine.h"
#include "app/control/ControlCommands.h"
#include "app/control/EngineControl.h"
#include "app/QuietSourceList.h"
#include "app/ProcessValues.h"
#include "app/ui/DesktopDialogs.h"
#include "ui/HandlerGuard.h"
#include "app/ServiceHost.h"
#include "app/TolvaneApp.h"
#include "app/ui/TAppForm.h"
#include "i18n/LanguageEngine.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "online/PostHelper.h"
#include "online/ServicePost.h"
#include "online/UpdateCheckFlow.h"
#include "platform/ClientIdentity.h"
#include "core/TolvaneError.h"
#include "platform/ActivityBackends.h"
#include "platform/ActivitySource.h"
#include "platform/Clock.h"
#include "platform/DisplaySession.h"
#include "platform/Folders.h"
#include "platform/KeyboardMonitor.h"
#include "platform/PointerSource.h"
#include "platform/PowerEvents.h"
#include "platform/StartAtLogin.h"
#include "platform/InstanceLock.h"
#include "platform/TrayWatch.h"
#include "platform/ProgramRestart.h"
#include "platform/RemoteControl.h"
#include "platform/TerminationSignals.h"
#include "platform/ToolkitEnvironment.h"
#include "platform/UiLanguage.h"
#include "platform/UserNotice.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSystemTrayIcon>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

const QString AppId = QStringLiteral(TOLVANE_APP_ID);

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The language the settings file names, for the command line's people's texts and the
// notices on stderr. Only reads: the settings file where a run would have put it
// (beside a portable copy when it is there, else in the user's folder), and the one
// language file. A settings file it cannot read is left to the run, which says so once.
LanguageEngine commandLineLanguage()
{
    const QString programFile = Folders::programFilePath();
    const QString programFolder = QFileInfo(programFile).absolutePath();
    QString settings = programFolder + QStringLiteral("/settings.ini");
    if (TOLVANE_INSTALLED_COPY || !QFileInfo(settings).isFile())
        settings = QDir(Folders::roamingAppData()).filePath(KnownCompanyName + u'/' + KnownProductName
                                                            + QStringLiteral("/settings.ini"));
    LanguageEngine language(programFolder, &userDefaultUILanguage);
    QString stored;
    if (QFileInfo(settings).isFile() && QFileInfo(settings).isReadable()) {
        try {
            stored = Settings::languageFile(IniFile(settings));
        } catch (const TolvaneError &) {
            // Unreadable: the interface language chooses, as at a start.
        }
    }
    // The tray program's own load tells of a broken file; said here too, it came twice.
    language.LoadLanguage(stored, false);
    return language;
}

// A call from a script or status bar: asks the running copy over the session bus.
// It never starts the tray program and never touches the single-instance lock.
int runCommandLine(int argc, char *argv[], const CommandLineRequest &request, const LanguageEngine &language)
{
    const Translator tr = language.translator();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (request.action == CommandLineRequest::Action::Help) {
        out << request.helpText;
        return ExitCode::Done;
    }
    if (request.action == CommandLineRequest::Action::Version) {
        out << "Tolvane " << TOLVANE_VERSION << Qt::endl;
        return ExitCode::Done;
    }
    QCoreApplication app(argc, argv);
    const auto client = connectControl(AppId);
    if (request.action != CommandLineRequest::Action::Follow)
        return runControlCommand(request, *client, out, err, QDateTime::currentDateTime(), tr);

    StatusFollower follower(*client, [] { return QDateTime::currentDateTime(); },
                            [&out](const QString &line) { out << line << Qt::endl; }, tr);
    Sentence error;
    if (!follower.start(error)) {
        err << "tolvane: " << error.in(tr) << Qt::endl;
        return ExitCode::NotRunning;
    }
    QObject::connect(&follower, &StatusFollower::ended, &app, [](int code) { QCoreApplication::exit(code); });
    quitOnTerminationSignals();
    return app.exec();
}

// Qt ends the process with exit() from inside the event loop when the display
// connection breaks (the X server gone at logout). The run then ends as on Exit,
// without closing any window, and without the static destructors that would run
// under Qt's still busy threads.
TAppForm *g_formInLoop = nullptr;

void endRunOnDisplayLoss()
{
    TAppForm *form = std::exchange(g_formInLoop, nullptr);
    if (!form)
        return;
    form->exitProgram();
    form->finishRun();
    endPostHelpers(std::chrono::seconds(1));
    std::fflush(nullptr);
    std::_Exit(0);
}

// A second plain start: the running copy brings its status window forward, so that
// choosing the menu entry again shows Tolvane instead of doing nothing.
void showRunningCopy(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    connectControl(AppId)->call(ControlClient::Call::ShowWindow);
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = argumentList(argc, argv);
    // Before anything may say a word: the command line and the notices on stderr in the
    // user's language (the tray program's windows load it again on their own). Static,
    // so that it outlives every notice, those of the ending run included.
    static const LanguageEngine language = commandLineLanguage();
    const Translator tr = language.translator();
    setUserNoticeLanguage(tr);
    if (parseCommandLine(arguments).action != CommandLineRequest::Action::RunProgram || arguments.size() > 1) {
        // A command-line call, or a start with arguments that may be wrong.
        const CommandLineRequest request = parseCommandLine(arguments, tr);
        if (!request.error.isEmpty()) {
            std::fprintf(stderr, "tolvane: %s\n",
                         qPrintable(tr(QStringLiteral("%1 (see tolvane --help)")).arg(request.error)));
            return ExitCode::BadArguments;
        }
        if (request.action != CommandLineRequest::Action::RunProgram)
            return runCommandLine(argc, argv, request, language);
    }
    const CommandLineRequest request = parseCommandLine(arguments);

    // A second copy ends here without a window of its own; the running one shows its
    // status window. A copy started by a restart first waits a little for the old one
    // to let go. The lock is held until the process ends.
    const auto lock = acquireInstanceLock(KnownCompanyName + u'_' + KnownProductName,
                                          request.waitForLock ? RestartLockWait : std::chrono::milliseconds{0});
    if (!lock) {
        showRunningCopy(argc, argv);
        return 0;
    }

    // On a Wayland desktop the windows go through XWayland when it is there: their
    // placing, snapping and keeping above need X11. A user's lone Wayland platform
    // gets XWayland behind it, for a system without Qt's Wayland platform.
    const QByteArray platform = DisplaySession::preferredQtPlatform(DisplaySession::Environment::current());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    ToolkitEnvironment toolkit;
    QApplication app(argc, argv);
    // Qt on Wayland picks its buffers on this first question; on X11 the same
    // question would load the graphics stack.
    toolkit.withdraw([] {
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QOpenGLContext::supportsThreadedOpenGL();
    });
    if (const QString missing = DisplaySession::missingWindowFeatures(QGuiApplication::platformName());
        !missing.isEmpty())
        userNotice(Sentence(missing));
    QApplication::setApplicationName(KnownProductName);
    // The program lives in the tray: closing its windows does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto pointer = createPointerSource();
    const auto keyboard = createKeyboardMonitor();
    const auto activity = createActivitySource();
    const auto power = createPowerEvents();
    const SystemClock clock;

    AppServices services;
    services.pointer = pointer.get();
    services.keyboard = keyboard.get();
    services.activity = activity.get();
    services.power = power.get();
    services.clock = &clock;
    services.programFile = Folders::programFilePath();
    services.roamingAppData = Folders::roamingAppData();
    services.folderWritable = DataFolder::programFolderProbe(TOLVANE_INSTALLED_COPY, [](const QString &folder) {
        return Folders::probeWritable(folder, QStringLiteral("chk.tmp"));
    });
    services.uiLanguage = &userDefaultUILanguage;
    services.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    services.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    services.reportError = messageBoxReporter(KnownProductName);
    services.watchTray = &watchTrayChanges;
    services.quit = &quitProgram;
    services.identity = &systemIdentity();
    services.postToService = [helper = QFileInfo(services.programFile).dir().filePath(QLatin1String(PostHelperName)),
                              host = ServiceHost::host()](const QString &path, const QStringList &fields) {
        return postThroughHelper(helper, PostRequest{ServiceEndpoint{host}, path, fields});
    };
    services.startServicePost = [post = services.postToService](const QString &path, const QStringList &fields,
                                                                QObject *context,
                                                                std::function<void(const PostOutcome &)> done) {
        startServicePost(post, path, fields, context, std::move(done));
    };
    services.showNotice = &showPlainWarning;
    services.confirm = &DesktopDialogs::confirm;
    services.pickSoundFile = &DesktopDialogs::pickSoundFile;
    services.pickColor = &DesktopDialogs::pickColor;
    services.startNewInstance = [program = services.programFile] {
        QString error;
        if (!startWaitingInstance(program, error))
            throw TolvaneError(QStringLiteral("Unable to restart %1: %2"), {program, error});
    };

    const auto startAtLogin = createStartAtLogin(QStringLiteral(TOLVANE_APP_ID), KnownProductName,
                                                 services.programFile);
    services.startAtLogin = startAtLogin.get();

    // What holds a break back: each source follows its sign only while it is wanted.
    QuietTimes quiet(desktopQuietSources());
    services.quiet = &quiet;

    TolvaneApp tolvane(std::move(services));
    TAppForm form(tolvane);
    form.FormCreate();

    // Scripts and status bars reach the engine through the session bus, if there is one.
    EngineControl &control = tolvane.startControl([&form] { form.menu().ShowWindow1->trigger(); });
    const auto endpoint = publishControl(AppId, control);
    control.setEndpoint(endpoint.get());
    // The session's termination signals (logout) end the run as Exit does.
    onTerminationSignals([&form] { form.exitProgram(); });
    g_formInLoop = &form;
    std::atexit(&endRunOnDisplayLoss);
    const int status = app.exec();
    g_formInLoop = nullptr;
    // Posts still under way (the update check, feedback) end with their helpers
    // instead of leaving them behind; a post helper that cannot go holds the exit
    // only briefly.
    endPostHelpers(std::chrono::seconds(2));
    // The bus goes first; the control object lives on with the engine.
    control.setEndpoint(nullptr);
    return status;
}
