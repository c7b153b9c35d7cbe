/*
 * Tests EngineControl on top of a real BreakController whose clock, input, power and alert are
 * fakes. Each test builds its own Rig and drives it by hand: tick() moves the fake clock and fires
 * the engine's timer, so twenty minutes of work take no real time. Results are read back in two
 * ways, as the ControlStatus returned by status() and as the number of announcements the fake
 * endpoint received. That number matters because clients count down by themselves and should be
 * told only when their count would go wrong.
 */
#include "app/control/EngineControl.h"
#include "engine/BreakController.h"
#include "app/control/StatusText.h"
#include "engine/PauseTimes.h"
#include "platform/ControlStatusMap.h"

#include "support/FakeClock.h"
#include "support/FakeKeyboardMonitor.h"
#include "support/FakePointerSource.h"
#include "support/FakePowerEvents.h"
#include "support/FakeQuietSources.h"
#include "support/FakeQuietWatch.h"
#include "support/FakeRemoteControl.h"
#include "support/FakeTicker.h"

#include <QTest>

namespace {

// Counts openings and shows nothing. It never reports an end by itself, so an alert stays open
// until a test calls alertEnded() on the engine.
struct CountingAlert final : BreakPresenter {
    void showTick(const BreakSnapshot &) override {}
    void showState(const BreakSnapshot &) override {}
    void openAlert(const AlertRequest &) override { ++opened; }
    void closeAlert() override {}
    int opened = 0;
};
struct NullLog final : EventLogSink {
    void addLogLine(const QString &) override {}
};

// The engine with fakes around it and the control interface on top; ticks are
// driven by hand, one second of the fake clock each.
struct Rig {
    // The work period is 20 minutes, which gives the 1200 seconds seen throughout, and the idle
    // limit is 3 minutes. The endpoint is attached after the start, and the totals in
    // announcedChanges_data() depend on this set-up.
    Rig()
        : engine(ticker, pointer, keyboard, nullptr, power, clock, alert, log)
        , control(engine, clock, [this] { ++windowShown; })
    {
        quiet.setChoices({});
        engine.setQuietTimes(&quiet);
        engine.start(20, 3);
        control.setEndpoint(&endpoint);
    }

    // One engine tick: activity first, then time, then the timer. With late set, more time passes
    // than the single tick stands for, as when the real timer fires behind schedule.
    void tick(bool moved = true, std::chrono::seconds late = std::chrono::seconds(0))
    {
        if (moved)
            pointer.moveBy(1, 0);
        clock.advance(std::chrono::seconds(1) + late);
        // The engine may have stopped its timer, and a stopped timer would not fire. Calling it
        // regardless would run ticks that can't happen in the program.
        if (engine.isTimer1Active()) // as the real timer would
            engine.Timer1Timer();
    }
    void ticks(int n, bool moved = true)
    {
        for (int i = 0; i < n; ++i)
            tick(moved);
    }
    QDateTime now() const { return PauseTimes::fromTimePoint(clock.now()); }

    // Member order matters: the fakes come before the engine that is constructed with them, and
    // the engine, endpoint and windowShown before control. Destruction runs the other way, so
    // control goes first.
    FakeClock clock;
    FakeTicker ticker;
    FakePointerSource pointer;
    FakeKeyboardMonitor keyboard;
    FakePowerEvents power;
    CountingAlert alert;
    NullLog log;
    FakeQuietWatch dnd;
    QuietTimes quiet{quietSources(&dnd, nullptr, nullptr)};
    BreakController engine;
    FakeControlEndpoint endpoint;
    int windowShown = 0;
    EngineControl control;
};

} // namespace

class TestEngineControl : public QObject {
    Q_OBJECT
private slots:
    void statusWhileWorking();
    void plainCountingAnnouncesNothing();
    void clientsCountAsTheWindow_data();
    void clientsCountAsTheWindow();
    void announcedChanges_data();
    void announcedChanges();
    void calls_data();
    void calls();
    void pauseUntilTomorrowAndResume();
    void heldBreakStandsStill();
};

void TestEngineControl::statusWhileWorking()
{
    Rig rig;
    // Nobody there yet: the countdown stands still, with no time to count towards.
    ControlStatus s = rig.control.status();
    QCOMPARE(s.state, QStringLiteral("working"));
    QVERIFY(s.enabled);
    QVERIFY(!s.countdownRunning);
    QVERIFY(!s.nextBreakAt.isValid());
    QCOMPARE(s.workSecondsLeft, 1200);
    QCOMPARE(s.workPeriodSeconds, 1200);

    // Ten active and four idle ticks make 14, so 1200 - 14 = 1186 seconds are left. Idle time
    // below the limit still counts as work and shows up in idleSeconds.
    rig.ticks(10);
    rig.ticks(4, false);
    s = rig.control.status();
    QVERIFY(s.countdownRunning);
    QCOMPARE(s.workSecondsLeft, 1186);
    QCOMPARE(s.nextBreakAt, rig.now().addSecs(1186));
    QCOMPARE(s.idleSeconds, 4);
    QVERIFY(!s.pausedUntil.isValid());
}

void TestEngineControl::plainCountingAnnouncesNothing()
{
    Rig rig;
    rig.ticks(1);
    // The first activity starts the countdown and is announced, so the comparison begins after it.
    const int afterStart = rig.endpoint.announcements;
    const QDateTime due = rig.control.status().nextBreakAt;
    // A minute of work, with one tick as late as a busy machine may make it.
    for (int i = 0; i < 60; ++i)
        rig.tick(true, std::chrono::seconds(i == 30 ? 1 : 0));
    QCoreApplication::processEvents();
    rig.ticks(60, false); // idle, but short of the limit: still counting
    QCOMPARE(rig.endpoint.announcements, afterStart);
    // The 120 ticks took 121 seconds of the fake clock because of the late one, yet the deadline
    // stays as first published. A one-second slip is absorbed; the script step L shows that three
    // seconds are not.
    QCOMPARE(rig.control.status().nextBreakAt, due);
}

void TestEngineControl::clientsCountAsTheWindow_data()
{
    QTest::addColumn<int>("tickPhaseMs"); // where in the second the engine ticks
    QTest::addColumn<int>("sinceTickMs"); // when the client works out its count
    QTest::newRow("ticks on the second") << 0 << 600;
    QTest::newRow("ticks mid-second, asked later") << 500 << 600;
    // 995 + 10 ms crosses into the next wall-clock second while the engine has not ticked again. A
    // client that drops the milliseconds would already show one second less than the window.
    QTest::newRow("ticks late in the second, asked at once") << 995 << 10;
    QTest::newRow("ticks early in the second, asked just before the next") << 5 << 990;
}

void TestEngineControl::clientsCountAsTheWindow()
{
    QFETCH(int, tickPhaseMs);
    QFETCH(int, sinceTickMs);
    Rig rig;
    // Shifting the clock before the first tick gives every later tick the same offset within its
    // second.
    rig.clock.advance(std::chrono::milliseconds(tickPhaseMs));
    rig.ticks(10);
    const qint64 shown = rig.engine.counters().WorkCountdown; // the status window's count until the next tick
    rig.clock.advance(std::chrono::milliseconds(sinceTickMs));
    // What --follow and other clients read, as it comes over the bus.
    const ControlStatus seen = controlStatusFromMap(controlStatusToMap(rig.control.status()));
    QCOMPARE(seen.workSecondsLeft, shown);
    QCOMPARE(StatusText::secondsLeft(seen, rig.now()), shown);
}

void TestEngineControl::announcedChanges_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("announcements");

    // Steps: m a minute of work, i the idle limit reached (and a minute more), b back
    // from it, P pause 30 min, E Enable, R Reset Work Time, T test alert and its
    // tick, C alert closed, L a tick three seconds late, Z the pause's end, H the
    // break held by do not disturb and half a minute more, O do not disturb ends.
    QTest::newRow("first activity starts the countdown") << "m" << 1;
    // Totals cover the whole script, including the one announcement of the leading m. Here it is
    // one each for the start, the stop at the idle limit and the restart, which makes 3.
    QTest::newRow("idle limit stops it, coming back starts it") << "m i b" << 3;
    QTest::newRow("pause and its end") << "m P Z" << 3;
    QTest::newRow("ticks during a pause say nothing") << "m P" << 2;
    QTest::newRow("Enable ends a pause") << "m P E" << 3;
    QTest::newRow("reset moves the deadline") << "m R" << 2;
    QTest::newRow("test alert, alert, closed") << "m T C" << 3;
    QTest::newRow("a late tick moves the deadline") << "m L" << 2;
    QTest::newRow("hold starts, ticks while held say nothing") << "m H" << 2;
    QTest::newRow("hold ends in the alert") << "m H O" << 3;
}

void TestEngineControl::announcedChanges()
{
    QFETCH(QString, script);
    Rig rig;
    for (const QString &step : script.split(u' ')) {
        switch (step.at(0).unicode()) {
        case 'm': rig.ticks(60); break;
        // 240 idle seconds are the 3-minute limit and one minute more, so the extra ticks also
        // show that standing still is not announced again.
        case 'i': rig.ticks(240, false); break;
        case 'b': rig.ticks(1); break;
        case 'P': QCOMPARE(rig.control.pause(30).kind, ControlAnswer::Done); rig.ticks(3); break;
        case 'E': rig.engine.Enable1Click(); break;
        case 'R': rig.engine.ResetWorkTime1Click(); rig.ticks(5); break;
        // testAlert() only asks for the alert; it opens on the next tick, hence the tick right
        // after it.
        case 'T': rig.control.testAlert(); rig.tick(); break;
        case 'C': rig.engine.alertEnded(AlertEnd::StartWorking); break;
        case 'L': rig.tick(true, std::chrono::seconds(3)); break;
        // The pause timer is a fake too, so its end takes both steps: moving the clock past the 30
        // minutes and firing the timer by hand.
        case 'Z': rig.clock.advance(std::chrono::minutes(30)); rig.engine.PauseTimerTimer(); break;
        // The m before it used 60 of the 1200 seconds, so 1140 ticks bring the count to zero,
        // where the break is held. The other 30 run while it is held.
        case 'H': rig.dnd.set(true); rig.ticks(1140 + 30); break;
        case 'O': rig.dnd.set(false); break;
        default: QFAIL("unknown step");
        }
        // Lets pending events run after each step, so that an announcement waiting in the event
        // loop is delivered before the next step changes the state again.
        QCoreApplication::processEvents();
    }
    QTEST(rig.endpoint.announcements, "announcements");
}

void TestEngineControl::calls_data()
{
    QTest::addColumn<bool>("alertOpen");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("state");

    const int done = ControlAnswer::Done, notNow = ControlAnswer::NotNow, bad = ControlAnswer::BadArgument;
    QTest::newRow("pause 30") << false << "pause 30" << done << "paused";
    QTest::newRow("pause a day") << false << "pause 1440" << done << "paused";
    QTest::newRow("pause too long") << false << "pause 1441" << bad << "working";
    QTest::newRow("pause negative") << false << "pause -1" << bad << "working";
    QTest::newRow("pause during the alert") << true << "pause 30" << notNow << "alert";
    QTest::newRow("resume while working") << false << "resume" << done << "working";
    QTest::newRow("reset") << false << "reset" << done << "working";
    QTest::newRow("reset during the alert") << true << "reset" << notNow << "alert";
    // The state is still "working" because the status is read before the tick that opens the
    // alert.
    QTest::newRow("test alert") << false << "test" << done << "working";
    QTest::newRow("test alert during the alert") << true << "test" << notNow << "alert";
    QTest::newRow("show window during the alert") << true << "show" << done << "alert";
}

void TestEngineControl::calls()
{
    QFETCH(bool, alertOpen);
    QFETCH(QString, call);
    Rig rig;
    rig.ticks(1);
    if (alertOpen) {
        rig.control.testAlert();
        rig.tick();
        QCOMPARE(rig.alert.opened, 1);
    }
    const QString name = call.section(u' ', 0, 0);
    ControlAnswer answer;
    if (name == QLatin1String("pause"))
        answer = rig.control.pause(call.section(u' ', 1).toInt());
    else if (name == QLatin1String("resume"))
        answer = rig.control.resume();
    else if (name == QLatin1String("reset"))
        answer = rig.control.resetWorkTime();
    else if (name == QLatin1String("test"))
        answer = rig.control.testAlert();
    else
        answer = rig.control.showWindow();
    QTEST(int(answer.kind), "kind");
    // A message must be there exactly when the call was not carried out, since it is the reason
    // the user gets to read.
    QCOMPARE(answer.kind == ControlAnswer::Done, answer.message.isEmpty());
    QTEST(rig.control.status().state, "state");
    if (name == QLatin1String("show"))
        QCOMPARE(rig.windowShown, 1);
    // The row with the open alert uses the same call text but is turned down, so it has no end
    // time to compare.
    if (call == QLatin1String("pause 30") && !alertOpen)
        QCOMPARE(rig.control.status().pausedUntil, rig.now().addSecs(1800));
}

void TestEngineControl::pauseUntilTomorrowAndResume()
{
    Rig rig;
    rig.ticks(1);
    // 0 means until tomorrow, not a pause without length. It ends at the start of the next local
    // day, so its duration depends on the time of day it is asked for.
    QCOMPARE(rig.control.pause(0).kind, ControlAnswer::Done);
    ControlStatus s = rig.control.status();
    QCOMPARE(s.state, QStringLiteral("paused"));
    QVERIFY(!s.enabled);
    QVERIFY(!s.countdownRunning);
    QCOMPARE(s.pausedUntil, rig.now().toLocalTime().date().addDays(1).startOfDay());

    QCOMPARE(rig.control.resume().kind, ControlAnswer::Done);
    s = rig.control.status();
    QCOMPARE(s.state, QStringLiteral("working"));
    QVERIFY(s.enabled);
    QVERIFY(!s.pausedUntil.isValid());
}

void TestEngineControl::heldBreakStandsStill()
{
    Rig rig;
    rig.dnd.set(true);
    // 1200 ticks use up the whole work period. The break is then due but held: nothing is left to
    // count, no deadline is given, and the alert has not been opened.
    rig.ticks(1200);
    const ControlStatus s = rig.control.status();
    QCOMPARE(s.state, QStringLiteral("held"));
    QVERIFY(s.enabled);
    QVERIFY(!s.countdownRunning);
    QVERIFY(!s.nextBreakAt.isValid());
    QCOMPARE(s.workSecondsLeft, 0);
    QCOMPARE(rig.alert.opened, 0);
}

QTEST_GUILESS_MAIN(TestEngineControl)
#include "test_engine_control.moc"
