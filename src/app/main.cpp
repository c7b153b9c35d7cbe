#include "app/DataFolder.h"
#include "app/ProcessValues.h"
#include "app/ui/DesktopDialogs.h"
#include "ui/HandlerGuard.h"
#include "app/ServiceHost.h"
#include "app/ui/TAppForm.h"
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
#include "platform/UiLanguage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSystemTrayIcon>

#include <cstring>

int main(int argc, char *argv[])
{
    // A second copy ends here, quietly: nothing shown, the running one untouched.
    // A copy started by a restart first waits a little for the old one to let go.
    // The lock is held until the process ends.
    const bool restarted = argc > 1 && std::strcmp(argv[1], WaitForLockArgument) == 0;
    const auto lock = acquireInstanceLock(KnownCompanyName + u'_' + KnownProductName,
                                          restarted ? RestartLockWait : std::chrono::milliseconds{0});
    if (!lock)
        return 0;

    // On a Wayland desktop the windows go through XWayland when it is there: their
    // placing, snapping and keeping above need X11.
    const QByteArray platform = DisplaySession::preferredQtPlatform(DisplaySession::Environment::current());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    QApplication app(argc, argv);
    if (const QString missing = DisplaySession::missingWindowFeatures(QGuiApplication::platformName());
        !missing.isEmpty())
        qWarning("%s is %s", qPrintable(KnownProductName), qPrintable(missing));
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
            throw TolvaneError(QStringLiteral("Unable to restart ") + program + QStringLiteral(": ") + error);
    };

    const auto startAtLogin = createStartAtLogin(QStringLiteral(TOLVANE_APP_ID), KnownProductName,
                                                 services.programFile);
    services.startAtLogin = startAtLogin.get();

    TAppForm form(std::move(services));
    form.FormCreate();
    return app.exec();
}
