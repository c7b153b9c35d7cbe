#include "platform/ActivityBackends.h"
#include "platform/KeyboardMonitor.h"
#include "platform/PointerSource.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// The X11 backends against a real server, driven by xdotool the way a user would:
// built twice, on connections of their own (no GUI application) and on Qt's.
class TestActivityBackends : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure in initTestCase() keeps Qt Test from running the other tests.
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run this under an X server");
    }

    void pointerFollowsTheMouse()
    {
        const auto pointer = createPointerSource();
        xdotool({"mousemove", "123", "45"});
        QCOMPARE(pointer->cursorPosition(), std::optional<QPoint>(QPoint(123, 45)));
        // The second position shows that the source asks again and does not repeat its first
        // answer.
        xdotool({"mousemove", "300", "200"});
        QCOMPARE(pointer->cursorPosition(), std::optional<QPoint>(QPoint(300, 200)));
    }

    // A read while the user is away may be answered from memory later on; a move
    // after it must still show, and a click without a move changes nothing.
    void pointerMovedAfterAnIdlePause()
    {
        const auto pointer = createPointerSource();
        xdotool({"mousemove", "200", "150"});
        QTest::qWait(400); // away long enough for the answer to be kept
        QCOMPARE(pointer->cursorPosition(), std::optional<QPoint>(QPoint(200, 150)));
        QCOMPARE(pointer->cursorPosition(), std::optional<QPoint>(QPoint(200, 150)));
        xdotool({"click", "1"});
        QCOMPARE(pointer->cursorPosition(), std::optional<QPoint>(QPoint(200, 150)));
        QTest::qWait(400);
        QCOMPARE(pointer->cursorPosition(), std::optional<QPoint>(QPoint(200, 150)));
        xdotool({"mousemove", "210", "150"});
        // The server's word comes as an event: wait for it, asking as often as a
        // few dozen ticks would.
        QTRY_COMPARE_WITH_TIMEOUT(pointer->cursorPosition(), std::optional<QPoint>(QPoint(210, 150)), 2000);
    }

    void keyPressHoldRelease()
    {
        const auto keyboard = createKeyboardMonitor();
        QVERIFY(!keyboard->needsPolling());
        QVERIFY(!keyboard->anyKeyDown());
        // The spy is in place before the key goes down, so the first change is counted too.
        QSignalSpy spy(keyboard.get(), &KeyboardMonitor::keyStateChanged);

        // xdotool stays connected while it holds the key: the server drops keys of
        // a test client that leaves.
        QProcess hold;
        xdotoolInBackground(hold, {"keydown", "a", "sleep", "1.5", "keyup", "a"});
        QTRY_VERIFY(keyboard->anyKeyDown());
        QCOMPARE(spy.size(), 1);
        QTest::qWait(300);
        QVERIFY(keyboard->anyKeyDown());

        QTRY_VERIFY(!keyboard->anyKeyDown());
        // One signal for the press and one for the release: key repeat during the 1.5 second hold
        // must add none.
        QCOMPARE(spy.size(), 2);
        QTRY_COMPARE(hold.state(), QProcess::NotRunning);
    }

    void quickKeystrokeIsSeenAsDown()
    {
        const auto keyboard = createKeyboardMonitor();
        QList<bool> states;
        // The state is noted inside the signal, because press and release follow so closely that a
        // later look could find the key already up.
        connect(keyboard.get(), &KeyboardMonitor::keyStateChanged, this,
                [&] { states.append(keyboard->anyKeyDown()); });
        xdotool({"key", "b"});
        QTRY_COMPARE(states, (QList<bool>{true, false}));
    }

    void mouseButtonsAreNotKeys()
    {
        const auto keyboard = createKeyboardMonitor();
        QSignalSpy spy(keyboard.get(), &KeyboardMonitor::keyStateChanged);
        xdotool({"mousedown", "1"});
        QTest::qWait(200);
        QVERIFY(!keyboard->anyKeyDown());
        xdotool({"mouseup", "1", "click", "3"});
        QTest::qWait(200);
        // The spy also catches a brief change that the two direct checks would miss.
        QCOMPARE(spy.size(), 0);
        QVERIFY(!keyboard->anyKeyDown());
    }

    void keyHeldBeforeStart()
    {
        QProcess hold;
        xdotoolInBackground(hold, {"keydown", "c", "sleep", "1", "keyup", "c"});
        // Gives xdotool time to press the key, with some 600 ms of the hold left. The monitor then
        // gets no fresh press and must find the key down by itself.
        QTest::qWait(400);
        const auto keyboard = createKeyboardMonitor();
        QVERIFY(keyboard->anyKeyDown());
        QTRY_VERIFY(!keyboard->anyKeyDown());
        QTRY_COMPARE(hold.state(), QProcess::NotRunning);
    }

    // Past a few seconds a held key is checked against the server's key map (in case
    // its release was lost); a key really held must survive that check.
    void longHoldSurvivesKeymapCheck()
    {
        const auto keyboard = createKeyboardMonitor();
        QProcess hold;
        xdotoolInBackground(hold, {"keydown", "e", "sleep", "7", "keyup", "e"});
        QTRY_VERIFY(keyboard->anyKeyDown());
        QElapsedTimer held;
        held.start();
        // Looks every 100 ms for 6.5 of the 7 seconds, so even a short false release is likely to
        // be noticed.
        while (held.elapsed() < 6500) {
            QVERIFY(keyboard->anyKeyDown());
            QTest::qWait(100);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!keyboard->anyKeyDown(), 5000);
        QTRY_COMPARE(hold.state(), QProcess::NotRunning);
    }

    void withoutDisplayNothingIsSeen()
    {
#ifdef ON_QT_DISPLAY
        QSKIP("Qt's display stays open");
#endif
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        const auto pointer = createPointerSource();
        const auto keyboard = createKeyboardMonitor();
        qputenv("DISPLAY", display);
        QCOMPARE(pointer->cursorPosition(), std::nullopt);
        QVERIFY(!keyboard->anyKeyDown());
        QVERIFY(!keyboard->needsPolling());
    }

private:
    static void xdotoolInBackground(QProcess &p, std::initializer_list<const char *> args)
    {
        p.start(QStringLiteral("xdotool"), toList(args));
        QVERIFY(p.waitForStarted(5000));
    }
    static QStringList toList(std::initializer_list<const char *> args)
    {
        QStringList list;
        for (const char *a : args)
            list.append(QString::fromLatin1(a));
        return list;
    }
    // Returns once xdotool has exited, so its input has been sent by the time the caller checks.
    static void xdotool(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), args);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
    }
    static void xdotool(std::initializer_list<const char *> args) { xdotool(toList(args)); }
};

#ifdef ON_QT_DISPLAY
QTEST_MAIN(TestActivityBackends)
#else
QTEST_GUILESS_MAIN(TestActivityBackends)
#endif
#include "tst_activityBackends.moc"
