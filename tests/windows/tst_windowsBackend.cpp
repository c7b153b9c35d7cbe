/*
 * Runs the platform functions against the real Windows system: folders, the instance lock, version
 * resources, file reading, power and session messages, and the login entry. Each case makes the
 * objects it needs itself, so the cases share no members and depend on no order. The two message
 * cases post to the test's own thread and then let the event loop run, since nothing is delivered
 * before that.
 */
#include "app/versioninfo/VersionInfo.h"
#include "core/TolvaneError.h"
#include "platform/ActivityBackends.h"
#include "platform/Folders.h"
#include "platform/InstanceLock.h"
#include "platform/PowerEvents.h"
#include "platform/RegularFile.h"
#include "platform/StartAtLogin.h"
#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <thread>

class TestWindowsBackend : public QObject {
    Q_OBJECT
private slots:
    void folders()
    {
        QVERIFY(Folders::programFilePath().endsWith(QLatin1String("tst_windows_backend.exe"), Qt::CaseInsensitive));
        const QString roaming = Folders::roamingAppData();
        QVERIFY2(QDir::isAbsolutePath(roaming) && QFileInfo(roaming).isDir(), qPrintable(roaming));
        QTemporaryDir dir;
        QVERIFY(Folders::probeWritable(dir.path(), QStringLiteral("probe")));
        // The probe has to remove the file it made.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("probe"))));
        QFile leftover(dir.filePath(QStringLiteral("probe")));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        // A file that already has the probe's name makes the probe fail, even though the folder
        // can be written to.
        QVERIFY(!Folders::probeWritable(dir.path(), QStringLiteral("probe")));
    }

    // A mutex is re-entrant for its owner thread: a second copy is played by another thread.
    void instanceLockIsHeldUntilReleased()
    {
        // The process id keeps two runs at the same time from competing for one lock.
        const QString name = QStringLiteral("tolvane-test-%1").arg(GetCurrentProcessId());
        auto held = acquireInstanceLock(name);
        QVERIFY(held);
        bool otherGotIt = true;
        // The flag starts as true, so only a refused lock can turn it false. The join comes before
        // the flag is read, so the two threads never touch it at once.
        std::thread([&] { otherGotIt = acquireInstanceLock(name) != nullptr; }).join();
        QVERIFY(!otherGotIt);
        // Released on the thread that took it, as Windows demands of a mutex's owner.
        held.reset();
        // This time the call may wait up to a second for the lock. The lock it gets is a
        // temporary, so it is let go on the same thread that took it, before that thread ends.
        std::thread([&] { otherGotIt = acquireInstanceLock(name, std::chrono::milliseconds(1000)) != nullptr; }).join();
        QVERIFY(otherGotIt);
    }

    // This test program carries the same VERSIONINFO resource as the program.
    void versionResourceRoundTrip()
    {
        TEXEVersionData data;
        GetEXEVersionData(Folders::programFilePath(), data);
        QCOMPARE(data.CompanyName, QStringLiteral("QUARNIX"));
        QCOMPARE(data.ProductName, QStringLiteral("Tolvane"));
        QCOMPARE(data.OriginalFileName, QStringLiteral("tolvane.exe"));
        QVERIFY(!data.FileVersion.isEmpty());
        const FixedFileVersion fixed = GetEXEFixedFileVersion(Folders::programFilePath());
        // The version is stored twice in the resource, as numbers and as text, and both must say
        // the same.
        QCOMPARE(fixed.text(), data.FileVersion);
    }

    void versionResourceMissing()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain.exe"));
        QFile file(plain);
        // The file must exist, so that the exception comes from the missing resource and not from
        // a missing file.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a program");
        file.close();
        TEXEVersionData data;
        QVERIFY_THROWS_EXCEPTION(TolvaneError, GetEXEVersionData(plain, data));
    }

    void regularFilesOnly()
    {
        QTemporaryDir dir;
        QByteArray bytes;
        QString error;
        // A folder is refused, although its path exists.
        QVERIFY(!RegularFile::read(dir.path(), bytes, &error, 1024));
        QFile file(dir.filePath(QStringLiteral("a.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello");
        file.close();
        QVERIFY(RegularFile::read(file.fileName(), bytes, &error, 1024));
        QCOMPARE(bytes, QByteArray("hello"));
        // The file holds 5 bytes and the limit is 3: the read fails instead of returning the first
        // part.
        QVERIFY(!RegularFile::read(file.fileName(), bytes, &error, 3));
        // NUL is a device name that Windows can open like a file, yet it is not a regular one.
        QVERIFY(!RegularFile::read(QStringLiteral("NUL"), bytes, &error, 1024));
    }

    // The message goes through the event loop as the system's would.
    void powerBroadcastPosted()
    {
        auto power = createPowerEvents();
        // The spy is connected before the messages are posted, so no signal can be missed.
        QSignalSpy spy(power.get(), &PowerEvents::powerBroadcast);
        PostThreadMessageW(GetCurrentThreadId(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
        PostThreadMessageW(GetCurrentThreadId(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
        // Windows can send both resume messages after one sleep; together they must give a single
        // Resumed.
        PostThreadMessageW(GetCurrentThreadId(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        PostThreadMessageW(GetCurrentThreadId(), WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
        QTRY_COMPARE(spy.count(), 2);
        // QTRY_COMPARE stops as soon as the count is 2, so this wait gives a wrong third signal
        // time to arrive.
        QTest::qWait(50);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), PowerEvents::Suspending);
        QCOMPARE(spy.at(1).at(0).toInt(), PowerEvents::Resumed);
    }

    // The end of the session runs the exit work before the answer, and only when the
    // session really ends.
    void sessionEndRunsTheHandler()
    {
        int ran = 0;
        onTerminationSignals([&ran] { ++ran; });
        // FALSE says that the session does not end after all, so this message must not run the
        // handler; only the TRUE one counts.
        PostThreadMessageW(GetCurrentThreadId(), WM_ENDSESSION, FALSE, 0);
        PostThreadMessageW(GetCurrentThreadId(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        QTRY_COMPARE(ran, 1);
        QTest::qWait(50);
        QCOMPARE(ran, 1);
    }

    void startAtLoginRunKey()
    {
        auto entry = createStartAtLogin(QStringLiteral("example.test.Tolvane"), QStringLiteral("Tolvane"),
                                        QStringLiteral("C:/Program Files/Tolvane/tolvane.exe"));
        QVERIFY(entry->setEnabled(true));
        QVERIFY(entry->isEnabled());
        QVERIFY(entry->location().contains(QLatin1String("CurrentVersion\\Run")));
        // Switching off must take effect as well, and isEnabled is asked again after each change.
        QVERIFY(entry->setEnabled(false));
        QVERIFY(!entry->isEnabled());
    }
};

QTEST_MAIN(TestWindowsBackend)
#include "tst_windowsBackend.moc"
