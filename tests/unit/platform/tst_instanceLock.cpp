/*
 * Exercises acquireInstanceLock, which lets one copy of a program per user hold a lock file. Each
 * case first builds a LockPlace, which makes a folder tree and points XDG_RUNTIME_DIR, TMPDIR and
 * HOME into it, and then takes, releases or is refused the lock there. Together the cases show the
 * order of places: the runtime folder, then a per-user name in the temporary folder, then a hidden
 * file in the home. The environment belongs to the whole process, so the LockPlace has to exist
 * before a case first asks for the lock.
 */
#include "platform/InstanceLock.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <unistd.h>

namespace {

const QString Name = QStringLiteral("QUARNIX_LockTest");

// Environment of one case: a runtime folder (or none), a temporary folder and a home.
struct LockPlace {
    // The variables stay set when the case ends, so a case without its own LockPlace would use the
    // folders of an earlier one.
    LockPlace(bool withRuntime)
    {
        QDir().mkdir(root.file(QStringLiteral("runtime")));
        QDir().mkdir(root.file(QStringLiteral("tmp")));
        QDir().mkdir(root.file(QStringLiteral("home")));
        if (withRuntime)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.file(QStringLiteral("runtime"))));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(root.file(QStringLiteral("tmp"))));
        qputenv("HOME", QFile::encodeName(root.file(QStringLiteral("home"))));
    }
    // The effective user id is part of the name because users can share a temporary folder: user
    // 1000 gets QUARNIX_LockTest-1000.lock.
    QString tmpLock() const
    {
        return root.file(QStringLiteral("tmp/") + Name + u'-' + QString::number(::geteuid()) + QStringLiteral(".lock"));
    }
    QString homeLock() const { return root.file(QStringLiteral("home/.") + Name + QStringLiteral(".lock")); }
    TempFolder root;
};

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT

private slots:
    void secondCopyIsTurnedAwayUntilTheFirstEnds()
    {
        LockPlace place(true);
        auto first = acquireInstanceLock(Name);
        QVERIFY(first);
        QVERIFY(QFileInfo::exists(place.root.file(QStringLiteral("runtime/") + Name + QStringLiteral(".lock"))));
        // Both attempts come from one process, so the lock has to conflict between two
        // acquisitions and not just between two processes.
        QVERIFY(!acquireInstanceLock(Name));
        first.reset();
        QVERIFY(acquireInstanceLock(Name));
    }

    void withoutRuntimeFolderTheLockIsPerUser()
    {
        LockPlace place(false);
        auto lock = acquireInstanceLock(Name);
        QVERIFY(lock);
        QVERIFY(QFileInfo::exists(place.tmpLock()));
        // The mask leaves only the two bits for other users; what owner and group may do does not
        // matter here.
        QCOMPARE(QFileInfo(place.tmpLock()).permissions() & (QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(!acquireInstanceLock(Name));
    }

    void plantedLinkIsNotFollowed()
    {
        LockPlace place(false);
        const QString target = place.root.file(QStringLiteral("elsewhere"));
        QVERIFY(QFile::link(target, place.tmpLock()));
        // Must be registered before the call that prints the warning. QtTest also fails the case
        // if the message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot use the lock file .*tmp/")));
        auto lock = acquireInstanceLock(Name);
        QVERIFY(lock);
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(QFileInfo(place.tmpLock()).isSymLink());
        // The copies of this user still agree on one lock.
        QVERIFY(QFileInfo::exists(place.homeLock()));
        // One registration covers one message, and the second attempt meets the same link again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot use the lock file .*tmp/")));
        QVERIFY(!acquireInstanceLock(Name));
    }

    void anotherUsersFileDoesNotStopUs()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to make a file of another user");
        LockPlace place(false);
        {
            QFile squat(place.tmpLock());
            QVERIFY(squat.open(QIODevice::WriteOnly));
        }
        // Only root may give a file away, hence the skip above.
        QVERIFY(::chown(QFile::encodeName(place.tmpLock()).constData(), 65534, 65534) == 0);
        QFile::setPermissions(place.tmpLock(), QFile::ReadOwner | QFile::WriteOwner);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a file of this user")));
        QVERIFY(acquireInstanceLock(Name));
    }

    void unusableRuntimeFolderFallsBackAndSaysWhy_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("a file") << QStringLiteral("file");
    }
    void unusableRuntimeFolderFallsBackAndSaysWhy()
    {
        QFETCH(QString, runtime);
        LockPlace place(true);
        place.root.write(QStringLiteral("file"), "x");
        // Replaces the usable folder set by LockPlace: "missing" names nothing, "file" names the
        // regular file written just above.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(place.root.file(runtime)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot use the lock file .*") + runtime));
        auto lock = acquireInstanceLock(Name);
        QVERIFY(lock);
        QVERIFY(QFileInfo::exists(place.tmpLock()));
    }

    void restartedCopyWaitsForTheLock()
    {
        LockPlace place(true);
        auto old = acquireInstanceLock(Name);
        QVERIFY(old);
        // The thread resets the handle through a reference, so this function must not touch old
        // again before wait() returns.
        QThread *ender = QThread::create([&old] {
            QThread::msleep(300);
            old.reset();
        });
        ender->start();
        QElapsedTimer clock;
        clock.start();
        auto restarted = acquireInstanceLock(Name, std::chrono::milliseconds(4000));
        const qint64 waited = clock.elapsed();
        // Joined and deleted before the checks, because a failing QVERIFY returns at once and
        // would leave a running thread with a dangling reference.
        ender->wait();
        delete ender;
        QVERIFY(restarted);
        // Taken when the old copy let go, not at the deadline.
        QVERIFY2(waited < 3000, qPrintable(QString::number(waited)));
    }

    void restartedCopyGivesUpAtTheDeadline()
    {
        LockPlace place(true);
        auto old = acquireInstanceLock(Name);
        QVERIFY(old);
        QVERIFY(!acquireInstanceLock(Name, std::chrono::milliseconds(200)));
        QVERIFY(old);
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instanceLock.moc"
