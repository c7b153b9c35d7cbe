/*
 * Builds the whole tray application for a test and records what it does to the outside world. The
 * constructor lays out the program folder; create() then hands the fakes and recording callbacks
 * to the application object, puts the form on top and runs its FormCreate(). Values copied into
 * the services, such as activity, watchTray and trayGrace, must be set before create(). The flags
 * tray, answerYes, restartFails and realQuit are read at each call and may change later. The
 * callbacks hold a pointer to the fixture, so it must stay where it was made.
 */
#pragma once

#include "engine/QuietTimes.h"
#include "app/TolvaneApp.h"
#include "app/ui/TAppForm.h"
#include "core/TolvaneError.h"
#include "settings/IniFile.h"
#include "support/FakeActivitySource.h"
#include "support/FakeClock.h"
#include "support/FakeKeyboardMonitor.h"
#include "support/FakePointerSource.h"
#include "support/FakePowerEvents.h"
#include "support/FakeQuietSources.h"
#include "support/FakeQuietWatch.h"
#include "support/BuiltProgram.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <functional>

// The tray form in a private program folder: a link to the built program (so its
// version data is read), the shipped files beside it, fakes for every OS service.
class TrayFormFixture {
public:
    TrayFormFixture()
    {
        // Must name the source tree. If it is unset, the paths below start at /resources instead.
        const QString source = qEnvironmentVariable("TOLVANE_SOURCE_DIR");
#ifdef Q_OS_WIN
        // A copy: QFile::link makes a shell shortcut on Windows, not a program.
        QFile::copy(builtProgram(QStringLiteral("tolvane")), programFile());
#else
        QFile::link(builtProgram(QStringLiteral("tolvane")), programFile());
#endif
        for (const QString &folder : {QStringLiteral("Languages"), QStringLiteral("icons")}) {
            QDir().mkdir(program.file(folder));
            const QString from = source + QStringLiteral("/resources/") + folder + u'/';
            for (const QString &name : QDir(from).entryList(QDir::Files))
                QFile::copy(from + name, program.file(folder + u'/' + name));
        }
    }

    // Meant to be called once per fixture, as the form keeps using the application object it was
    // built on.
    TAppForm &create()
    {
        AppServices s;
        s.pointer = &pointer;
        s.keyboard = &keyboard;
        s.activity = activity;
        s.power = &power;
        s.clock = &clock;
        s.quiet = &quiet;
        s.programFile = programFile();
        s.roamingAppData = roaming.path();
        s.folderWritable = [](const QString &) { return true; };
        s.uiLanguage = [] { return quint16(1033); };
        s.openUrl = [this](const QUrl &url) { opened.append(url); };
        s.trayAvailable = [this] { return tray; };
        s.reportError = [this](const QString &message) { errors.append(message); };
        s.watchTray = watchTray;
        s.trayGrace = trayGrace;
        // Quitting is only counted unless realQuit is set, so a test can go on to look at the form
        // afterwards.
        s.quit = [this] {
            ++quits;
            if (realQuit)
                quitProgram();
        };
        // Answers inside the call, with no dialog shown. The default answer is no.
        s.confirm = [this](QWidget *, const QString &question, const ConfirmAnswer &answer) {
            questions.append(question);
            answer(answerYes);
        };
        // A failing restart throws before the count, so restarts holds only those that went
        // through.
        s.startNewInstance = [this] {
            if (restartFails)
                throw TolvaneError(QStringLiteral("Unable to restart"));
            ++restarts;
        };
        app = std::make_unique<TolvaneApp>(std::move(s));
        form = std::make_unique<TAppForm>(*app);
        form->FormCreate();
        return *form;
    }

    QString programFile() const { return program.file(builtProgramName(QStringLiteral("tolvane"))); }

    // Opens the file anew at each call, so it sees what has been saved to disk. A missing key
    // gives an empty string.
    QString setting(const QString &key) const
    {
        return IniFile(program.file(QStringLiteral("settings.ini"))).ReadString(QStringLiteral("Settings"), key, QString());
    }

    QStringList logLines() const
    {
        return QString::fromUtf8(program.read(QStringLiteral("Tolvane.log"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The folders and fakes are declared before app and form, so they are destroyed after the
    // objects that hold pointers to them.
    TempFolder program, roaming;
    FakePointerSource pointer;
    FakeKeyboardMonitor keyboard;
    FakePowerEvents power;
    FakeClock clock;
    FakeQuietWatch doNotDisturb;
    FakeQuietWatch fullScreen;
    FakeProgramList programs;
    // Takes the addresses of the three fakes above, so it has to come after them.
    QuietTimes quiet{quietSources(&doNotDisturb, &fullScreen, &programs)};
    FakeActivitySource *activity = nullptr; // none: cursor and keys
    bool tray = true;
    QList<QUrl> opened;
    QStringList errors;
    int quits = 0;
    QStringList questions;
    bool answerYes = false;
    int restarts = 0;
    bool restartFails = false;
    bool realQuit = false;
    std::function<void(QObject *, std::function<void()>)> watchTray;
    std::chrono::milliseconds trayGrace{1000};
    std::unique_ptr<TolvaneApp> app;
    std::unique_ptr<TAppForm> form; // goes before the application object it shows
};
