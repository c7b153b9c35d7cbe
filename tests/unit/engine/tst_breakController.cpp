/*
 * Plays scripted seconds into the break controller and compares what the display, the log and the
 * event listener received. Clock, ticker and input sources are fakes, so hours of counting pass
 * without real waiting. The larger tests are tables: a row holds a script of short steps, the rig
 * plays them in order, and recorders keep the texts, alerts and letters that the test then
 * compares with the row. The rig starts its controller while it is being built, so a script begins
 * in a running period, and anything the start depends on has to be set before that.
 */
#include "engine/BreakController.h"
#include "engine/CountText.h"
#include "engine/PauseTimes.h"

#include "support/FakeActivitySource.h"
#include "support/FakeClock.h"
#include "support/FakeKeyboardMonitor.h"
#include "support/FakePointerSource.h"
#include "support/FakePowerEvents.h"
#include "support/FakeQuietSources.h"
#include "support/FakeQuietWatch.h"
#include "support/FakeTicker.h"

#include "settings/SettingsDefaults.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <stdexcept>

namespace {

// What the user would see, recorded: the LED texts of each tick (the idle row only
// when shown), the enabled look, the alerts opened.
class RecordingPresenter final : public BreakPresenter {
public:
    void showTick(const BreakSnapshot &breaks) override
    {
        // Throws before either text is recorded, so a failed tick leaves both lists as they were.
        if (failNextRest)
            throw std::runtime_error("label gone");
        nextRest.append(countText(breaks.workCountdownSeconds));
        if (showIdle)
            idleTime.append(countText(breaks.idleSeconds));
    }
    void showState(const BreakSnapshot &breaks) override { enabledLook = breaks.enabled; }
    void openAlert(const AlertRequest &) override { ++opened; }
    void closeAlert() override {}
    // Called again as the seconds run down, so h is added only on the change from closed to shown.
    // A notice that counts from 30 to 11 reads as one h.
    void headsUp(const BreakSnapshot &breaks) override
    {
        if (!headsUpShown)
            notice += u'h';
        headsUpShown = true;
        headsUpLeft = breaks.headsUpSecondsLeft;
        headsUpOffers = breaks.canPostpone;
    }
    // Adds x on each call without looking at headsUpShown, so closing a notice that is not open
    // shows up as an extra x and fails the row. The seconds and the offer stay, because the
    // headsUp table compares the values last shown even after closing.
    void closeHeadsUp() override
    {
        notice += u'x';
        headsUpShown = false;
    }

    QStringList nextRest;
    QStringList idleTime;
    bool enabledLook = true;
    bool failNextRest = false;
    // When false no idle text is recorded at all, so the last idle text of a run compares as
    // empty.
    bool showIdle = true;
    int opened = 0;
    // The heads-up as shown: h shown, x closed; the seconds and the offer it last had.
    QString notice;
    bool headsUpShown = false;
    qint64 headsUpLeft = 0;
    bool headsUpOffers = false;
};

class RecordingLog final : public EventLogSink {
public:
    void addLogLine(const QString &message) override { lines.append(message); }
    QStringList lines;
};

// Where the engine learns of the user: cursor and keys, an activity source, or a
// desktop that shows nothing.
enum class Source { CursorAndKeys, Activity, Unseen };

// The controller with fakes around it. Handlers are called directly; no real time passes.
struct Rig {
    // Work and idle are minutes: the default 20 gives 1200 seconds to count down and 3 gives an
    // idle limit of 180. For cursor and keys the controller gets a null activity source; the other
    // two kinds pass the fake one, which differs only in whether it sees the user.
    explicit Rig(qint64 work = 20, qint64 idle = 3, bool showIdle = true, Source source = Source::CursorAndKeys)
        : controller(ticker, pointer, keyboard, source == Source::CursorAndKeys ? nullptr : &activity, power, clock, display,
                     log)
    {
        display.showIdle = showIdle;
        // Must be set before start, and so must the activityUnseen connection below: a source that
        // sees nothing is reported from within start, before the first tick.
        activity.seeing = source != Source::Unseen;
        // Do not disturb and full screen are both wanted, and one program is listed. Step r runs
        // it as Slides with a capital, so the match has to ignore case, and the hold reason is
        // expected to give the spelling listed here.
        quiet.setChoices({true, true, {QStringLiteral("slides")}});
        controller.setQuietTimes(&quiet);
        // The quiet rows that postpone twice count on this default being 2: after one postponement
        // the offer is still there, after two it is gone.
        controller.setPostponeLimit(Settings::DefaultPostponeLimit);
        QObject::connect(&controller, &BreakController::activityUnseen, [this] { ++unseenReports; });
        controller.start(work, idle);
    }

    // The clock moves first, so the controller finds one second passed when the ticker fires. The
    // same ticker drives the normal count and the idle watch under an open alert, which is why
    // steps t and w both end here.
    void tick()
    {
        clock.advance(std::chrono::seconds(1));
        ticker.fire();
    }

    // Runs a step script: steps separated by blanks, "*N" after a step repeats it N
    // times ("mt*10" is ten times "move the cursor, tick"). Each row of a table below
    // reads as a little story in these steps.
    //
    // Steps with an argument, one per step:
    //   W<code>     power event: W4 the machine is suspending, W7 it resumed
    //   J<s>        the clock jumps s seconds ahead, nothing slept (a stalled process)
    //   S<s>        the machine sleeps s seconds (the clock sees the time suspended)
    //   P<minutes>  pause breaks for that many minutes
    //   D<w>/<i>    new durations: work period w, idle limit i minutes
    //   O<n>        postpone limit n
    //   H<s>        heads-up s seconds before a break
    //   L<hh:mm>    the clock moves on to that local time
    //
    // One-letter steps, several may run together ("mt" = m then t):
    //   time and activity   t one tick (a second)       m cursor moves
    //                       k keystroke (press+release) + key down      - key up
    //                       p key poll timer fires      x cursor cannot be read
    //                       a source reports activity   N activity source lost
    //                       w a second of the idle watch under an open alert
    //                       U time spent suspended can no longer be told
    //   tray menu           E Enable                    R Reset Work Time
    //                       T Test Alert                M pause until tomorrow
    //                       Q pause timer fires
    //   alert               C closed (Start Working)    z "5 more minutes"
    //   heads-up            b "Break now"               y "5 more minutes"
    //   quiet times         q / u  do not disturb on / off (with a notice)
    //                       v      do not disturb off without a notice
    //                       f / g  full screen on / off
    //                       r / s  listed program "Slides" started / ended
    //                       X      do not disturb no longer wanted
    //                       e      queued notices delivered
    void run(const QString &script)
    {
        // For mt*10 the body is mt and times is 10, so the whole group repeats, not its last
        // letter. Without a star the step runs once; a count that is not a number reads as 0, and
        // the step does not run.
        for (const QString &token : script.split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype star = token.indexOf(u'*');
            const QString body = star < 0 ? token : token.left(star);
            const int times = star < 0 ? 1 : token.mid(star + 1).toInt();
            for (int i = 0; i < times; ++i)
                step(body);
        }
    }

    // The first letter decides. W, J, S, P, D, O, H and L take the rest of the token as their
    // argument, so each needs a token of its own; a W later in a run, as in mW4, is reported as an
    // unknown step. Other tokens are read letter by letter. The body must hold at least one
    // character.
    void step(const QString &body)
    {
        const QString arg = body.mid(1);
        switch (body.at(0).unicode()) {
        case 'W':
            power.send(arg.toInt());
            return;
        case 'J':
            clock.advance(std::chrono::seconds(arg.toInt()));
            return;
        case 'S':
            clock.suspend(std::chrono::seconds(arg.toInt()));
            return;
        case 'P':
            // The answer is dropped. A refused pause changes nothing, and the row's expected state
            // shows that.
            controller.pauseUntil(clock.now() + std::chrono::minutes(arg.toInt()));
            return;
        case 'D':
            // For 5/1 the part before the slash is the work period and the part after it the idle
            // limit.
            controller.setDurations(arg.section(u'/', 0, 0).toLongLong(), arg.section(u'/', 1, 1).toLongLong());
            return;
        case 'O':
            controller.setPostponeLimit(arg.toInt());
            return;
        case 'H':
            controller.setHeadsUpSeconds(arg.toInt());
            return;
        case 'L': {
            // Local time, because a pause until tomorrow ends at local midnight. From 23:50 a jump
            // of 599 seconds stops one second short of it and 600 seconds reach it.
            const QDateTime now = PauseTimes::fromTimePoint(clock.now()).toLocalTime();
            // Taken on today's date first. If that moment is past or exactly now, the next day is
            // used, so the clock never moves back.
            QDateTime at(now.date(), QTime::fromString(arg, QStringLiteral("HH:mm")));
            if (at <= now)
                at = at.addDays(1);
            clock.advance(std::chrono::seconds(now.secsTo(at)));
            return;
        }
        default:
            break;
        }
        // The order of the letters matters. In kt the key clears the idle seconds and the tick
        // then adds one, leaving 1; in tp with a key held the poll clears them after the tick,
        // leaving 0.
        for (const QChar c : body) {
            switch (c.unicode()) {
            case 't': tick(); break;
            // Moves go in one direction, so two of them never cancel out and the next tick finds a
            // new position.
            case 'm': pointer.moveBy(1, 0); break;
            case 'k': keyboard.press(); keyboard.release(); break;
            case '+': keyboard.press(); break;
            case '-': keyboard.release(); break;
            case 'p': controller.TimerDetectKeyPressTimer(); break;
            case 'w': tick(); break;
            case 'x': pointer.position.reset(); break;
            case 'a': activity.userActive(); break;
            case 'N': activity.lose(); break;
            case 'E': controller.Enable1Click(); break;
            case 'R': controller.ResetWorkTime1Click(); break;
            case 'T': controller.Testalert1Click(); break;
            case 'C': controller.alertEnded(AlertEnd::StartWorking); break;
            case 'U': clock.setSuspendReadable(false); break;
            case 'Q': controller.PauseTimerTimer(); break;
            case 'q': dnd.set(true); break;
            case 'u': dnd.set(false); break;
            case 'v': dnd.setSilently(false); break;
            case 'f': full.set(true); break;
            case 'g': full.set(false); break;
            case 'r': programs.running = QStringList{QStringLiteral("Slides")}; break;
            case 's': programs.running.clear(); break;
            case 'X': quiet.setChoices({false, true, quiet.choices().programs}); break;
            // Quiet notices arrive through the event queue, and a script runs without an event
            // loop. This delivers them on the spot; without it the end of a quiet time would be
            // noticed by the next tick, as with step v.
            case 'e': QCoreApplication::sendPostedEvents(); break;
            case 'z': controller.alertEnded(AlertEnd::Postponed); break;
            case 'b': controller.breakNow(); break;
            case 'y': controller.postponeBreak(); break;
            case 'M':
                controller.pauseUntil(PauseTimes::toTimePoint(PauseTimes::end(PauseTimes::fromTimePoint(clock.now()), 0)));
                break;
            // Records the failure but does not return by itself, so the remaining steps still run.
            default: QTest::qFail(qPrintable(u"unknown step " + body), __FILE__, __LINE__);
            }
        }
    }

    // The fakes and the quiet times stand above the controller because it works with them: members
    // are built in this order and destroyed in reverse, so the controller comes after what it uses
    // and goes before it.
    FakeClock clock;
    FakeTicker ticker;
    FakePointerSource pointer;
    FakeKeyboardMonitor keyboard;
    FakeActivitySource activity;
    FakePowerEvents power;
    RecordingPresenter display;
    RecordingLog log;
    FakeQuietWatch dnd;
    FakeQuietWatch full;
    FakeProgramList programs;
    QuietTimes quiet{quietSources(&dnd, &full, &programs)};
    BreakController controller;
    // Stands after the controller but is already 0 when the first report can come, because start
    // is called in the constructor's body, after the members are set.
    int unseenReports = 0;
};

// The engine's events, recorded as letters (the "events" column below):
//   A tick while active      i tick while idle        B break taken by idling
//   D break due              S alert shown            c alert closed
//   p postponed ("5 more minutes")
//   h break held             P paused                 R resumed after a pause
//   Z suspending             W<s> woke, s seconds asleep as the engine saw them
//                                 ("-" when it could not tell)
class RecordingEvents final : public EngineEvents {
public:
    // Keeps a reference, so the clock must outlive the recorder. The test builds the rig, and with
    // it the clock, first.
    explicit RecordingEvents(const Clock &clock) : m_clock(clock) {}
    void ticked(bool userActive) override { text += userActive ? u'A' : u'i'; }
    void breakTakenByIdling() override { text += u'B'; }
    void breakDue() override { text += u'D'; }
    void alertShown() override { text += u'S'; }
    void alertClosed(bool) override { text += u'c'; }
    void postponed() override { text += u'p'; }
    void breakHeld() override { text += u'h'; }
    void paused() override { text += u'P'; }
    void resumed() override { text += u'R'; }
    void suspending() override { text += u'Z'; }
    // Turns the start of a sleep into its length by the fake clock. For 100 seconds asleep, found
    // by the tick one second later, now lies 101 seconds after the given time and W101 is written.
    void wokeUp(std::optional<std::chrono::system_clock::time_point> since) override
    {
        text += u'W';
        text += since ? QString::number(std::chrono::duration_cast<std::chrono::seconds>(m_clock.now() - *since).count())
                      : QStringLiteral("-");
    }
    QString text;

private:
    const Clock &m_clock;
};

// The exact texts the controller has to log. A change of wording there fails the rows that compare
// the log.
const QString Sleep = QStringLiteral("Computer is getting sleep.");
const QString Wake = QStringLiteral("Computer woke from sleep.");
const QString Postponed = QStringLiteral("Break postponed for 5 minutes.");

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the test
// it is named after. Columns are looked up by name and type at run time, so a renamed or retyped
// column must change in the matching QFETCH too. The tests share no rig, so their order does not
// matter.
class TestBreakController : public QObject {
    Q_OBJECT
private slots:
    void ticks_data();
    void ticks();
    void oneMinutePeriodCountsDownToAlert();
    void alertHoldsTheTickUntilClosed();
    void idleCountsOnWhileTheAlertIsOpen_data();
    void idleCountsOnWhileTheAlertIsOpen();
    void keyPollRunsOnlyWhileKeyDown();
    void pollingKeyboardIsPolledAlways();
    void keyHeldAtStartIsActivity();
    void labelFailuresAreIgnored();
    void stateChangesAreAnnounced();
    void activitySource_data();
    void activitySource();
    void unseenActivityIsReportedOnce();
    void pauseEndIsAnnounced();
    void eventsForTheRecord_data();
    void eventsForTheRecord();
    void quietTimes_data();
    void quietTimes();
    void programsAreReadOnlyWhenABreakIsDueOrHeld();
    void holdIsAnnounced();
    void headsUp_data();
    void headsUp();
};

// The start loads 60 times the work minutes. Reset Work Time, a closed alert, a wake, new
// durations and a pause run to its end load one second more, so that the next tick still shows the
// full period: for 20 minutes, mt shows 019:59 after the start but t shows 020:00 after R. Keep
// this second in mind when working out a row.
void TestBreakController::ticks_data()
{
    QTest::addColumn<qint64>("work");
    QTest::addColumn<qint64>("idle");
    QTest::addColumn<bool>("showIdle");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("nextRest");
    QTest::addColumn<QString>("idleTime");
    QTest::addColumn<EngineState>("state");
    QTest::addColumn<int>("alerts");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("enabledLook");

    using S = EngineState;
    const QStringList none;
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // Activity and the idle rule.
    row("no activity holds the full period") << 20ll << 3ll << true << "t*5" << "020:00" << "000:05" << S::WaitingForFirstActivity << 0 << none << true;
    // Three ticks without activity leave 1200 untouched; the tick that finds the move takes the
    // first second, giving 1199.
    row("first move starts the count") << 20ll << 3ll << true << "t*3 mt" << "019:59" << "000:00" << S::Counting << 0 << none << true;
    // A key acts at once, so the tick after it raises the idle count to 1. A cursor move is found
    // by the tick itself, which leaves 0 as in the row above.
    row("first keystroke starts the count") << 20ll << 3ll << true << "t*3 k t" << "019:59" << "000:01" << S::Counting << 0 << none << true;
    // The first tick leaves 1199 and 179 more leave 1020, or 017:00. One more tick would make 180
    // idle seconds and restart the period, as the next row does.
    row("idle one second short of the limit") << 20ll << 3ll << true << "mt t*179" << "017:00" << "002:59" << S::Counting << 0 << none << true;
    row("idle limit reached exactly") << 20ll << 3ll << true << "mt t*180" << "020:00" << "003:00" << S::IdlePastLimit << 0 << none << true;
    row("beyond the limit every tick resets") << 20ll << 3ll << true << "mt t*185" << "020:00" << "003:05" << S::IdlePastLimit << 0 << none << true;
    // The idle reset loads 1200 without the extra second, so the tick of the return shows 019:59.
    row("return after a break") << 20ll << 3ll << true << "mt t*180 mt" << "019:59" << "000:00" << S::Counting << 0 << none << true;
    row("typing without moving is activity") << 20ll << 3ll << true << "mt kt*400" << "013:19" << "000:01" << S::Counting << 0 << none << true;
    // A held key sends no further event, so the poll after each tick has to clear the idle count.
    // Otherwise 400 ticks would run past the limit of 180. The countdown is 1199 less 401, which
    // is 798 or 013:18.
    row("key held across ticks is activity") << 20ll << 3ll << true << "mt + tp*400 - t" << "013:18" << "000:01" << S::Counting << 0 << none << true;
    // The first t after x reads the origin, which differs from the last position and so counts as
    // a move. The next three find the origin again and are idle: 1199 less 4 is 1195, with 3 idle
    // seconds.
    row("unreadable cursor counts as origin, then idle") << 20ll << 3ll << true << "mt x t t*3" << "019:55" << "000:03" << S::Counting << 0 << none << true;
    row("idle row hidden") << 20ll << 3ll << false << "t*5" << "020:00" << "" << S::WaitingForFirstActivity << 0 << none << true;

    // Alerts and the tray menu.
    row("one minute: no alert after 60 ticks") << 1ll << 3ll << true << "R mt*60" << "000:01" << "000:00" << S::Counting << 0 << none << true;
    // R loads 61, so 60 ticks leave 1 and the 61st reaches zero, where the alert opens.
    row("one minute: alert at 61st tick") << 1ll << 3ll << true << "R mt*61" << "000:00" << "000:00" << S::AlertShown << 1 << none << true;
    row("closing the alert restarts from full") << 1ll << 3ll << true << "R mt*61 C mt" << "001:00" << "000:00" << S::Counting << 1 << none << true;
    row("test alert while enabled") << 20ll << 3ll << true << "mt T mt" << "000:00" << "000:00" << S::AlertShown << 1 << none << true;
    row("test alert while enabled, closed") << 20ll << 3ll << true << "mt T mt C mt" << "020:00" << "000:00" << S::Counting << 1 << none << true;
    row("test alert while disabled stays disabled") << 20ll << 3ll << true << "mt E T mt C" << "000:00" << "000:00" << S::Disabled << 1 << none << false;
    // A test does not wait for the first activity. It also clears the idle count, so one tick
    // later it reads 1 and not 6.
    row("test alert before any activity") << 20ll << 3ll << true << "t*5 T t" << "000:00" << "000:01" << S::AlertShown << 1 << none << true;
    row("test alert while disabled, before any activity") << 20ll << 3ll << true << "t E T t" << "000:00" << "000:01" << S::AlertShown << 1 << none << false;
    // With 200 idle seconds an ordinary tick would restart the period instead of opening anything.
    // Clearing the idle count first keeps the limit out of the test's way.
    row("test alert after idling past the limit") << 20ll << 3ll << true << "mt t*200 T t" << "000:00" << "000:01" << S::AlertShown << 1 << none << true;
    row("disable") << 20ll << 3ll << true << "mt*10 E" << "019:50" << "000:00" << S::Disabled << 0 << none << false;
    row("enable again") << 20ll << 3ll << true << "mt*10 E E t" << "019:49" << "000:01" << S::Counting << 0 << none << true;
    row("reset work time while disabled enables") << 20ll << 3ll << true << "mt*10 E R t" << "020:00" << "000:01" << S::Counting << 0 << none << true;
    // New durations load 5 times 60 plus 1, so 59 ticks leave 242 seconds, or 004:02.
    row("new durations") << 20ll << 3ll << true << "mt*10 D5/1 t*59" << "004:02" << "000:59" << S::Counting << 0 << none << true;
    row("new idle limit applies") << 20ll << 3ll << true << "mt*10 D5/1 t*60" << "005:00" << "001:00" << S::IdlePastLimit << 0 << none << true;

    // Timed pause.
    row("pause") << 20ll << 3ll << true << "mt*10 P30" << "019:50" << "000:00" << S::Paused << 0 << none << false;
    // A pause that runs to its end loads a full period, while Enable during a pause keeps the old
    // count: that row goes on from 019:50 to 019:49.
    row("pause resumes at its end with a full period") << 20ll << 3ll << true << "mt*10 P30 J1800 Q mt" << "020:00" << "000:00" << S::Counting << 0 << none << true;
    row("pause timer early (clock set back) waits on") << 20ll << 3ll << true << "mt*10 P30 J1799 Q" << "019:50" << "000:00" << S::Paused << 0 << none << false;
    // Neither the tick nor the pause timer has fired here, so the wake itself has to notice that
    // the end went by.
    row("pause ended late by a sleep ends at the wake") << 20ll << 3ll << true << "mt*10 P30 S3600 W7 mt" << "020:00" << "000:00" << S::Counting << 0 << QStringList{Wake} << true;
    row("wake during a pause keeps it") << 20ll << 3ll << true << "mt*10 P30 S600 W7" << "019:50" << "000:00" << S::Paused << 0 << QStringList{Wake} << false;
    row("Enable during a pause ends it at once") << 20ll << 3ll << true << "mt*10 P30 E mt" << "019:49" << "000:00" << S::Counting << 0 << none << true;
    row("Reset Work Time during a pause ends it") << 20ll << 3ll << true << "mt*10 P30 R mt" << "020:00" << "000:00" << S::Counting << 0 << none << true;
    row("pause while off resumes on") << 20ll << 3ll << true << "mt E P30 J1800 Q mt" << "020:00" << "000:00" << S::Counting << 0 << none << true;
    row("a new pause replaces the one in force") << 20ll << 3ll << true << "mt P120 P30 J1800 Q mt" << "020:00" << "000:00" << S::Counting << 0 << none << true;
    row("pause refused while the alert is open") << 1ll << 3ll << true << "R mt*61 P30" << "000:00" << "000:00" << S::AlertShown << 1 << none << true;
    // The end of the pause switches breaks on again but must not touch the open alert or start the
    // tick under it.
    row("pause ends during a test alert") << 20ll << 3ll << true << "mt P30 T mt J1800 Q" << "000:00" << "000:00" << S::AlertShown << 1 << none << true;
    row("pause ended under an alert counts on after it") << 20ll << 3ll << true << "mt P30 T mt J1800 Q C mt" << "020:00" << "000:00" << S::Counting << 1 << none << true;
    row("test alert during a pause leaves it paused") << 20ll << 3ll << true << "mt P30 T mt C" << "000:00" << "000:00" << S::Paused << 1 << none << false;

    // Sleep and wake.
    row("suspend and resume") << 20ll << 3ll << true << "mt*10 W4 W7 t" << "020:00" << "000:01" << S::Counting << 0 << QStringList{Sleep, Wake} << true;
    // A wake restores the work period but not the idle count: ten idle seconds and one more tick
    // make 11.
    row("resume keeps idle count") << 20ll << 3ll << true << "mt t*10 W7 t" << "020:00" << "000:11" << S::Counting << 0 << QStringList{Wake} << true;
    row("other power codes ignored") << 20ll << 3ll << true << "mt*10 W18 W0 t" << "019:49" << "000:01" << S::Counting << 0 << none << true;
    row("sleep seen by the clock is a wake") << 20ll << 3ll << true << "mt*10 S600 t" << "020:00" << "000:01" << S::Counting << 0 << QStringList{Wake} << true;
    // The gap is as long as in the row above, but none of it was spent suspended, so counting
    // simply goes on.
    row("stall is no wake") << 20ll << 3ll << true << "mt*10 J600 t" << "019:49" << "000:01" << S::Counting << 0 << none << true;
    // A gap of 46 seconds with 5 of them asleep is a wake, while the next row's 21 seconds are
    // not, although 20 of them were asleep. The gap must be long enough and must also contain some
    // sleep.
    row("stall with a sleep in it is a wake") << 20ll << 3ll << true << "mt*10 J40 S5 t" << "020:00" << "000:01" << S::Counting << 0 << QStringList{Wake} << true;
    row("late tick is no wake") << 20ll << 3ll << true << "mt*10 S20 t" << "019:49" << "000:01" << S::Counting << 0 << none << true;
    // When the clock cannot tell a stall from a sleep, the long gap alone is taken for a wake.
    row("no suspend clock: a late tick is a wake") << 20ll << 3ll << true << "U mt*10 J600 t" << "020:00" << "000:01" << S::Counting << 0 << QStringList{Wake} << true;
    // Time spent switched off is not measured: the gap starts anew with Enable, so the sleep in
    // between restores nothing and 019:50 goes on to 019:49.
    row("pause is no clock jump") << 20ll << 3ll << true << "mt*10 E S600 E t" << "019:49" << "000:01" << S::Counting << 0 << none << true;
    row("open alert is no clock jump") << 1ll << 3ll << true << "R mt*61 S600 C mt" << "001:00" << "000:00" << S::Counting << 1 << none << true;
    // One sleep, seen twice. The late system event adds no second log line but does load the full
    // period again; if it did not, the last tick would show 019:59.
    row("wake seen by tick, then by system") << 20ll << 3ll << true << "mt*10 W4 S600 t W7 t" << "020:00" << "000:02" << S::Counting << 0 << QStringList{Sleep, Wake} << true;
    row("wake seen by system, then by tick") << 20ll << 3ll << true << "mt*10 W4 S600 W7 t" << "020:00" << "000:01" << S::Counting << 0 << QStringList{Sleep, Wake} << true;
    // W7 belongs to the first sleep, and the second sleep gets a line of its own. Idle seconds run
    // through both: 1, 100 and 1 make 102, or 001:42.
    row("two sleeps log two wakes") << 20ll << 3ll << true << "mt S600 t W7 t*100 S600 t" << "020:00" << "001:42" << S::Counting << 0 << QStringList{Wake, Wake} << true;

    // Durations out of the dialog's range, from a hand-edited file.
    row("zero idle limit never advances") << 20ll << 0ll << true << "mt*5" << "020:00" << "000:00" << S::IdlePastLimit << 0 << none << true;
    // An idle count of 0 already meets a limit of 0 or less, so each tick restarts the period even
    // while the cursor moves.
    row("negative idle limit never advances") << 20ll << -1ll << true << "mt*5" << "020:00" << "000:00" << S::IdlePastLimit << 0 << none << true;
    row("zero work period alerts at once") << 0ll << 3ll << true << "t" << "000:00" << "000:01" << S::AlertShown << 1 << none << true;
    // Closing loads 0 plus 1, and the next tick brings that to zero and opens the second alert.
    row("zero work period alerts after each reset") << 0ll << 3ll << true << "t C mt" << "000:00" << "000:00" << S::AlertShown << 2 << none << true;
    // With activity the first tick counts from 0 to -1. The alert opens at exactly zero, so the
    // countdown passes it and reaches -3.
    row("zero work period, moved first, runs below zero") << 0ll << 3ll << true << "mt*3" << "-000:03" << "000:00" << S::Counting << 0 << none << true;
    // R loads -60 plus 1, and five ticks bring -59 to -64, shown as -001:04.
    row("negative work period never alerts") << -1ll << 3ll << true << "R mt*5" << "-001:04" << "000:00" << S::Counting << 0 << none << true;
    // The minutes times 60 do not fit into a qint64, so the period has to stop at the largest
    // value, and the extra second of R must not wrap it round. One tick then leaves one less.
    row("huge work period does not overflow") << std::numeric_limits<qint64>::max() << 3ll << true << "R mt"
        << countText(std::numeric_limits<qint64>::max() - 1) << "000:00" << S::Counting << 0 << none << true;
}

void TestBreakController::ticks()
{
    QFETCH(qint64, work);
    QFETCH(qint64, idle);
    QFETCH(bool, showIdle);
    QFETCH(QString, script);

    Rig rig(work, idle, showIdle);
    rig.run(script);

    QFETCH(QString, nextRest);
    QFETCH(QString, idleTime);
    QFETCH(EngineState, state);
    QFETCH(int, alerts);
    QFETCH(QStringList, log);
    QFETCH(bool, enabledLook);
    // For an empty list the index is -1, and value then returns an empty text instead of reading
    // out of bounds. That is what the row with the hidden idle row compares with.
    QCOMPARE(rig.display.nextRest.value(rig.display.nextRest.size() - 1), nextRest);
    QCOMPARE(rig.display.idleTime.value(rig.display.idleTime.size() - 1), idleTime);
    QCOMPARE(engineStateName(rig.controller.state()), engineStateName(state));
    QCOMPARE(rig.display.opened, alerts);
    QCOMPARE(rig.log.lines, log);
    QCOMPARE(rig.display.enabledLook, enabledLook);
    // The tick stops in these three states and runs in the others. It must go on while waiting and
    // past the idle limit, since the cursor is looked at there and a return would otherwise go
    // unseen.
    QCOMPARE(rig.controller.isTimer1Active(),
             state != EngineState::AlertShown && state != EngineState::Disabled && state != EngineState::Paused);
    QCOMPARE(rig.controller.isPauseTimerActive(), state == EngineState::Paused);
}

// Checks before each of the 61 ticks that no alert is open yet, so one that comes too early fails
// at that very tick.
void TestBreakController::oneMinutePeriodCountsDownToAlert()
{
    Rig rig(1, 3);
    rig.run(QStringLiteral("R"));
    // Leaves the list empty for the loop, so that its size of 61 counts the ticks alone.
    rig.display.nextRest.clear();
    for (int i = 0; i < 61; ++i) {
        QCOMPARE(rig.display.opened, 0);
        rig.run(QStringLiteral("mt"));
    }
    QCOMPARE(rig.display.opened, 1);
    QCOMPARE(rig.display.nextRest.size(), 61);
    QCOMPARE(rig.display.nextRest.first(), QStringLiteral("001:00"));
    QCOMPARE(rig.display.nextRest.at(1), QStringLiteral("000:59"));
    QCOMPARE(rig.display.nextRest.last(), QStringLiteral("000:00"));
    QVERIFY(!rig.controller.isTimer1Active());
}

void TestBreakController::alertHoldsTheTickUntilClosed()
{
    Rig rig(1, 3);
    rig.run(QStringLiteral("R mt*61"));
    QCOMPARE(rig.controller.state(), EngineState::AlertShown);

    // Neither a second test alert nor enabling again may run the tick under an open alert.
    rig.run(QStringLiteral("T E E"));
    QVERIFY(!rig.controller.isTimer1Active());
    QVERIFY(rig.controller.isEnabled());
    QCOMPARE(rig.controller.state(), EngineState::AlertShown);

    // Keys still count while it is open.
    rig.run(QStringLiteral("k"));
    QCOMPARE(rig.controller.counters().IdleSeconds, 0);

    rig.run(QStringLiteral("C"));
    QVERIFY(rig.controller.isTimer1Active());
    // The 60 seconds of the period and the one that the next tick takes before showing 001:00.
    QCOMPARE(rig.controller.counters().WorkCountdown, 61);

    // Disabled during the alert: closing it leaves the tick off.
    rig.run(QStringLiteral("mt*61 E C"));
    QCOMPARE(rig.display.opened, 2);
    QVERIFY(!rig.controller.isTimer1Active());
    QCOMPARE(rig.controller.state(), EngineState::Disabled);
}

void TestBreakController::idleCountsOnWhileTheAlertIsOpen_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("script");
    QTest::addColumn<qint64>("idle");
    QTest::newRow("away") << int(Source::CursorAndKeys) << "w*7" << 7ll;
    // The w with the move clears the 7 seconds and two more make 2. In the next row the key clears
    // them at once, so all three w after it count and make 3.
    QTest::newRow("cursor moved") << int(Source::CursorAndKeys) << "w*7 mw w*2" << 2ll;
    QTest::newRow("keystroke") << int(Source::CursorAndKeys) << "w*7 k w*3" << 3ll;
    QTest::newRow("activity source, away") << int(Source::Activity) << "w*4" << 4ll;
    QTest::newRow("activity source, active") << int(Source::Activity) << "w*4 aw w" << 1ll;
}

void TestBreakController::idleCountsOnWhileTheAlertIsOpen()
{
    QFETCH(int, source);
    QFETCH(QString, script);
    QFETCH(qint64, idle);
    Rig rig(1, 3, true, Source(source));
    // m serves the cursor rows and a the activity source rows, so one script brings the alert for
    // both.
    rig.run(QStringLiteral("R mat*61"));
    QCOMPARE(rig.controller.state(), EngineState::AlertShown);
    QVERIFY(rig.controller.isIdleWatchActive());
    // Kept to compare after the script: seconds counted under the open alert must not reach the
    // display.
    const QStringList shown = rig.display.nextRest;
    rig.run(script);
    QCOMPARE(rig.controller.counters().IdleSeconds, idle);
    // Only the idle time moves: the countdown and the window stand still.
    QCOMPARE(rig.controller.counters().WorkCountdown, 0);
    QCOMPARE(rig.display.nextRest, shown);

    rig.run(QStringLiteral("C"));
    QVERIFY(!rig.controller.isIdleWatchActive());
    // Postponing is the other way out of an alert and has to stop the idle watch as well.
    rig.run(QStringLiteral("R mat*61 z"));
    QVERIFY(!rig.controller.isIdleWatchActive());
}

void TestBreakController::keyPollRunsOnlyWhileKeyDown()
{
    Rig rig;
    QVERIFY(!rig.controller.isKeyPollActive());
    rig.run(QStringLiteral("t*5 +"));
    QVERIFY(rig.controller.isKeyPollActive());
    // The press alone clears the idle count and ends the wait for activity, before a tick or a
    // poll runs.
    QCOMPARE(rig.controller.counters().IdleSeconds, 0);
    QVERIFY(!rig.controller.counters().AwaitingFirstActivity);
    // The tick raises the idle count to 1; the poll finds the key still down, sets it back to 0
    // and keeps running.
    rig.run(QStringLiteral("t p"));
    QCOMPARE(rig.controller.counters().IdleSeconds, 0);
    QVERIFY(rig.controller.isKeyPollActive());
    rig.run(QStringLiteral("-"));
    QVERIFY(!rig.controller.isKeyPollActive());

    // A release the backend never announced: the next poll finds no key and stops.
    rig.run(QStringLiteral("+"));
    rig.keyboard.setDownSilently(false);
    rig.run(QStringLiteral("p"));
    QVERIFY(!rig.controller.isKeyPollActive());
}

// A polling keyboard sends no events to rely on, so the poll must run from the start and go on
// when no key is down. The parts are put together by hand because the rig starts its controller in
// the constructor, before polling could be set.
void TestBreakController::pollingKeyboardIsPolledAlways()
{
    FakeClock clock;
    FakePointerSource pointer;
    FakeKeyboardMonitor keyboard;
    keyboard.setPolling(true);
    FakePowerEvents power;
    RecordingPresenter display;
    RecordingLog log;
    FakeTicker ticker;
    BreakController controller(ticker, pointer, keyboard, nullptr, power, clock, display, log);
    controller.start(20, 3);
    QVERIFY(controller.isKeyPollActive());

    // The handler is called with the clock standing still: idle seconds count ticks, not clock
    // time, so two calls make 2. The poll after them finds no key and leaves that number alone.
    controller.Timer1Timer();
    controller.Timer1Timer();
    controller.TimerDetectKeyPressTimer();
    QVERIFY(controller.isKeyPollActive());
    QCOMPARE(controller.counters().IdleSeconds, 2);

    // No press is announced, so the poll alone has to find the key, clear the idle count and end
    // the wait.
    keyboard.setDownSilently(true);
    controller.TimerDetectKeyPressTimer();
    QCOMPARE(controller.counters().IdleSeconds, 0);
    QVERIFY(!controller.counters().AwaitingFirstActivity);
    QVERIFY(controller.isKeyPollActive());
}

// The key goes down before the controller exists, so no press will be announced to it. The start
// must ask the keyboard for its present state, or the period would stay on hold while the user
// types.
void TestBreakController::keyHeldAtStartIsActivity()
{
    FakeClock clock;
    FakePointerSource pointer;
    FakeKeyboardMonitor keyboard;
    keyboard.setDownSilently(true);
    FakePowerEvents power;
    RecordingPresenter display;
    RecordingLog log;
    FakeTicker ticker;
    BreakController controller(ticker, pointer, keyboard, nullptr, power, clock, display, log);
    controller.start(20, 3);
    QVERIFY(!controller.counters().AwaitingFirstActivity);
    QVERIFY(controller.isKeyPollActive());
}

// The display throws on three ticks, yet 1200 less 3 is 1197: the exception neither ends the tick
// early nor costs a second. The fourth tick is the first one recorded and shows 019:56.
void TestBreakController::labelFailuresAreIgnored()
{
    Rig rig;
    rig.display.failNextRest = true;
    rig.run(QStringLiteral("mt*3"));
    QCOMPARE(rig.controller.counters().WorkCountdown, 1197);
    QCOMPARE(rig.display.idleTime.size(), 0); // nothing was shown, the counting went on
    rig.display.failNextRest = false;
    rig.run(QStringLiteral("mt"));
    QCOMPARE(rig.display.nextRest, QStringList{QStringLiteral("019:56")});
}

// The spy is attached after the start, so the waiting state is not in its list and the first t
// adds nothing. Ten moves give a single Counting, because the signal reports changes and not
// ticks. A test while switched off passes through TestPending until the tick opens it, then
// returns to Disabled.
void TestBreakController::stateChangesAreAnnounced()
{
    Rig rig(1, 3);
    QSignalSpy spy(&rig.controller, &BreakController::stateChanged);
    rig.run(QStringLiteral("t mt*10 E E t E T t C E"));
    QList<EngineState> seen;
    for (const auto &args : spy)
        seen.append(args.at(0).value<EngineState>());
    using S = EngineState;
    const QList<EngineState> expected{S::Counting,  S::Disabled,   S::Counting, S::Disabled,
                                      S::TestPending, S::AlertShown, S::Disabled, S::Counting};
    QCOMPARE(seen, expected);
}

void TestBreakController::activitySource_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<qint64>("work");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("nextRest");
    QTest::addColumn<QString>("idleTime");
    QTest::addColumn<EngineState>("state");

    using S = EngineState;
    const int seen = int(Source::Activity);
    const int unseen = int(Source::Unseen);
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    row("nothing reported holds the full period") << seen << 20ll << "t*5" << "020:00" << "000:05" << S::WaitingForFirstActivity;
    // The report waits for the next tick, which takes it and leaves the idle count at 0.
    row("activity between ticks counts as a move") << seen << 20ll << "t*3 at" << "019:59" << "000:00" << S::Counting;
    row("activity is taken once") << seen << 20ll << "at t" << "019:58" << "000:01" << S::Counting;
    row("bursts between two ticks are one") << seen << 20ll << "aaat t" << "019:58" << "000:01" << S::Counting;
    row("idle limit reached exactly") << seen << 20ll << "at t*180" << "020:00" << "003:00" << S::IdlePastLimit;
    row("return after a break") << seen << 20ll << "at t*185 at" << "019:59" << "000:00" << S::Counting;
    // With an activity source, cursor moves do not count, so the controller still waits for the
    // first activity.
    row("the cursor is not asked") << seen << 20ll << "mt*5" << "020:00" << "000:05" << S::WaitingForFirstActivity;
    // A report made while switched off is kept and taken by the first tick after Enable: 1199,
    // 1198, then 1197 with an idle count of 0.
    row("activity while paused counts after") << seen << 20ll << "at t E a E t" << "019:57" << "000:00" << S::Counting;
    row("one minute with activity alerts") << seen << 1ll << "R at*61" << "000:00" << "000:00" << S::AlertShown;
    // A source that sees nothing cannot tell idle from busy. The count therefore starts without
    // waiting for activity and the idle count stays 0, so no idle break is credited.
    row("nothing seen: counts without idle") << unseen << 20ll << "t*5" << "019:55" << "000:00" << S::Counting;
    row("nothing seen: one minute alerts") << unseen << 1ll << "R t*61" << "000:00" << "000:00" << S::AlertShown;
    // A lost source falls back to the same rule: the 3 idle seconds are dropped and the count goes
    // on, 1199 less 3 less 2 being 1194.
    row("source lost: counts on without idle") << seen << 20ll << "at t*3 N t*2" << "019:54" << "000:00" << S::Counting;
}

void TestBreakController::activitySource()
{
    QFETCH(int, source);
    QFETCH(qint64, work);
    QFETCH(QString, script);
    Rig rig(work, 3, true, Source(source));
    rig.run(script);

    QFETCH(QString, nextRest);
    QFETCH(QString, idleTime);
    QFETCH(EngineState, state);
    QCOMPARE(rig.display.nextRest.value(rig.display.nextRest.size() - 1), nextRest);
    QCOMPARE(rig.display.idleTime.value(rig.display.idleTime.size() - 1), idleTime);
    QCOMPARE(engineStateName(rig.controller.state()), engineStateName(state));
    // On such desktops keys come through the source: no key poll runs.
    QVERIFY(!rig.controller.isKeyPollActive());
}

void TestBreakController::unseenActivityIsReportedOnce()
{
    Rig unseen(20, 3, true, Source::Unseen);
    QCOMPARE(unseen.unseenReports, 1); // at start, before the first tick
    unseen.run(QStringLiteral("t*3"));
    QCOMPARE(unseen.unseenReports, 1);

    Rig lost(20, 3, true, Source::Activity);
    lost.run(QStringLiteral("at t"));
    QCOMPARE(lost.unseenReports, 0);
    // The second N comes when the loss is already known and must not be reported again.
    lost.run(QStringLiteral("N t N t"));
    QCOMPARE(lost.unseenReports, 1);

    Rig x11;
    x11.run(QStringLiteral("t*3"));
    QCOMPARE(x11.unseenReports, 0);
}

void TestBreakController::pauseEndIsAnnounced()
{
    Rig rig;
    QSignalSpy spy(&rig.controller, &BreakController::pausedUntilChanged);
    rig.run(QStringLiteral("mt"));
    // An end at or before the present moment is refused: the count goes on and no signal is sent.
    QVERIFY(!rig.controller.pauseUntil(rig.clock.now()));
    QVERIFY(!rig.controller.pauseUntil(rig.clock.now() - std::chrono::minutes(5)));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.controller.state(), EngineState::Counting);

    const auto until = rig.clock.now() + std::chrono::hours(2);
    QVERIFY(rig.controller.pauseUntil(until));
    QCOMPARE(rig.controller.pausedUntil(), std::optional(until));
    QVERIFY(rig.controller.pauseUntil(until)); // the same end again is no change
    QCOMPARE(spy.count(), 1);
    // 7200 seconds bring the clock exactly to the end, which already counts as over. Clearing the
    // end is the second change the spy sees.
    rig.run(QStringLiteral("J7200 Q"));
    QCOMPARE(rig.controller.pausedUntil(), std::nullopt);
    QCOMPARE(spy.count(), 2);
    QVERIFY(!rig.controller.isPauseTimerActive());
}

void TestBreakController::eventsForTheRecord_data()
{
    QTest::addColumn<qint64>("idleMinutes");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("events");
    const QString i = QStringLiteral("i");
    QTest::newRow("nobody there yet") << qint64(3) << "t*3" << "iii";
    // The tick after a move or a key still counts: the user was there during it.
    QTest::newRow("cursor and keys") << qint64(3) << "t mt t t kt t" << "iAAiAi";
    // The limit is 60 seconds. Two active ticks come first, idle seconds 2 to 59 give 58 times i,
    // the 60th gives i and then B, and the 61st a plain i. The break is reported on reaching the
    // limit and not again beyond it.
    QTest::newRow("break by idling, once")
        << qint64(1) << "mt t*61" << QStringLiteral("AA") + i.repeated(58) + QStringLiteral("iBi");
    // Both ticks are active, but the alert leaves no D, S or c in the record. The second C finds
    // no alert open and adds nothing either.
    QTest::newRow("a test alert is no break") << qint64(3) << "mt T t C C" << "AA";
    QTest::newRow("pause and resume") << qint64(3) << "E E" << "PR";
    // Paused time is one span however the pause began, moved or ended.
    QTest::newRow("timed pause, moved, ended by its timer") << qint64(3) << "mt P30 P60 J3600 Q" << "APR";
    QTest::newRow("timed pause ended by Enable") << qint64(3) << "P30 E" << "PR";
    // Switched off already counts as paused, so P30 adds no second P. The first Q comes before the
    // end and is ignored; the one at the end gives the R.
    QTest::newRow("Enable off, then a timed pause to its end") << qint64(3) << "E P30 Q J1800 Q" << "PR";
    QTest::newRow("timed pause ended by Reset Work Time") << qint64(3) << "P30 R" << "PR";
    QTest::newRow("no pause while the alert is open") << qint64(3) << "mt T t P30 C" << "AA";
    QTest::newRow("sleep by notice") << qint64(3) << "mt W4 J600 W7 t" << "AZW-A";
    // The wake is told before the tick's own A, and the system's late notice adds no second W.
    QTest::newRow("sleep by the clock, notice after") << qint64(3) << "mt S100 t W7" << "AW101A";
    QTest::newRow("a stall is no sleep") << qint64(3) << "mt J100 t" << "AA";
    const QString period = QStringLiteral("A").repeated(1201);
    // The t under the open alert is not a counted tick and leaves no letter, and closing twice is
    // recorded once.
    QTest::newRow("alert shown and closed") << qint64(3) << "R mt*1201 t C C" << period + QStringLiteral("DSc");
    // The break falls due once, and h takes the place of S. Ticks go on during the hold, hence the
    // A, and the alert opens when the end of the quiet time is delivered.
    QTest::newRow("held, then shown") << qint64(3) << "R q mt*1201 mt u e" << period + QStringLiteral("DhAS");
    QTest::newRow("put off") << qint64(3) << "R mt*1201 z" << period + QStringLiteral("DScp");
    // The alert that comes back is the same break, not another one due.
    QTest::newRow("put off, back") << qint64(3) << "R mt*1201 z mt*301"
                                   << period + QStringLiteral("DScp") + QStringLiteral("A").repeated(301) + u'S';
    // A full idle minute under the open alert counts as the break taken: B comes at the 60th
    // second, once, and before the alert is closed.
    QTest::newRow("away for the idle time with the alert open") << qint64(1) << "R mt*1201 t*60 t C"
                                                                << period + QStringLiteral("DSBc");
    const QString early = QStringLiteral("A").repeated(1190);
    QTest::newRow("break now from the heads-up") << qint64(3) << "H30 R mt*1190 b C" << early + QStringLiteral("DSc");
    // No alert opened, so there is no S or c, but D is still recorded: putting the break off early
    // counts it as due.
    QTest::newRow("put off from the heads-up") << qint64(3) << "H30 R mt*1190 y" << early + QStringLiteral("Dp");
    // Put off from the heads-up, then due: still the one break, counted once.
    QTest::newRow("put off from the heads-up, then due") << qint64(3) << "H30 R mt*1190 y mt*301"
                                                         << early + QStringLiteral("Dp") + QStringLiteral("A").repeated(301) + u'S';
}

void TestBreakController::eventsForTheRecord()
{
    QFETCH(qint64, idleMinutes);
    QFETCH(QString, script);
    QFETCH(QString, events);
    Rig rig(20, idleMinutes);
    RecordingEvents recorded(rig.clock);
    // Attached after the start, so the letters come from the script alone.
    rig.controller.setEvents(&recorded);
    rig.run(script);
    QCOMPARE(recorded.text, events);
}

// A one-minute period throughout; "R mt*61" brings the break due at the last tick.
void TestBreakController::quietTimes_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<EngineState>("state");
    QTest::addColumn<int>("alerts");
    QTest::addColumn<QString>("nextRest");
    QTest::addColumn<QString>("hold"); // the reason's kind, or the program
    QTest::addColumn<bool>("offers");  // "5 more minutes" on the next alert
    QTest::addColumn<QStringList>("log");

    using S = EngineState;
    const QStringList none;
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // Holding the break.
    row("no quiet sign: the alert as always") << "R mt*61" << S::AlertShown << 1 << "000:00" << "" << true << none;
    row("do not disturb holds it") << "R q mt*61" << S::Held << 0 << "000:00" << "dnd" << true << none;
    row("full screen holds it") << "R f mt*61" << S::Held << 0 << "000:00" << "full" << true << none;
    row("a listed program holds it") << "R r mt*61" << S::Held << 0 << "000:00" << "slides" << true << none;
    row("the countdown waits at zero") << "R q mt*61 mt*30" << S::Held << 0 << "000:00" << "dnd" << true << none;
    row("quiet sign that came and went before") << "R q u mt*61" << S::AlertShown << 1 << "000:00" << "" << true << none;
    row("a sign not wanted holds nothing") << "X R q mt*61" << S::AlertShown << 1 << "000:00" << "" << true << none;
    row("reason ends: alert at its notice") << "R q mt*61 u e" << S::AlertShown << 1 << "000:00" << "" << true << none;
    // The source changes without telling anyone, so a held break has to look at its reasons again
    // on each tick.
    row("reason ends unannounced: alert at the next tick") << "R q mt*61 v mt" << S::AlertShown << 1 << "000:00" << "" << true << none;
    row("program ends: alert at the next tick") << "R r mt*61 mt*5 s mt" << S::AlertShown << 1 << "000:00" << "" << true << none;
    // Full screen takes over when do not disturb ends, and the alert must not open in between.
    row("another reason keeps holding") << "R q f mt*61 u e mt" << S::Held << 0 << "000:00" << "full" << true << none;
    // Idle seconds count during a hold too. The 180th ends it as a break taken and loads a new
    // period of 60 seconds.
    row("idle for the idle time during a hold: break taken") << "R q mt*61 t*180" << S::IdlePastLimit << 0 << "001:00" << "" << true << none;
    row("idle a second short keeps holding") << "R q mt*61 t*179" << S::Held << 0 << "000:00" << "dnd" << true << none;
    row("after the idle break no alert when quiet ends") << "R q mt*61 t*180 u e" << S::IdlePastLimit << 0 << "001:00" << "" << true << none;
    row("test alert shows in quiet times") << "q mt T mt" << S::AlertShown << 1 << "000:00" << "" << true << none;
    row("Reset Work Time ends a hold") << "R q mt*61 R mt" << S::Counting << 0 << "001:00" << "" << true << none;
    // Switching off does not forget the held break or its reason. It stays owed, and in the next
    // row the first tick after Enable opens its alert.
    row("switched off while held: no alert") << "R q mt*61 E u e" << S::Disabled << 0 << "000:00" << "dnd" << true << none;
    row("switched on again: the waiting alert") << "R q mt*61 E u e E mt" << S::AlertShown << 1 << "000:00" << "" << true << none;
    row("pause during a hold, then a full period") << "R q mt*61 P30 J1800 Q mt" << S::Counting << 0 << "001:00" << "" << true << none;

    // Pause across midnight.
    row("until tomorrow: still paused a second before midnight") << "mt L23:50 M J599 Q" << S::Paused << 0 << "000:59" << "" << true << none;
    row("until tomorrow: on again at midnight") << "mt L23:50 M J600 Q mt" << S::Counting << 0 << "001:00" << "" << true << none;

    // "5 more minutes".
    row("postponed: five minutes to go") << "R mt*61 z mt" << S::Counting << 1 << "005:00" << "" << true << QStringList{Postponed};
    // Postponing loads 301, so the first tick shows 005:00 and the 301st reaches zero.
    row("postponed: back after five minutes") << "R mt*61 z mt*301" << S::AlertShown << 2 << "000:00" << "" << true << QStringList{Postponed};
    row("postponed twice: not offered again") << "R mt*61 z mt*301 z mt*301" << S::AlertShown << 3 << "000:00" << "" << false << QStringList{Postponed, Postponed};
    row("Start Working offers it again") << "R mt*61 z mt*301 z mt*301 C mt*61" << S::AlertShown << 4 << "000:00" << "" << true << QStringList{Postponed, Postponed};
    // The idle break clears the number of postponements. It also loads 60 and not 61, so 60 ticks
    // lead to the third alert.
    row("an idle break offers it again") << "R mt*61 z mt*301 z mt t*180 mt*60" << S::AlertShown << 3 << "000:00" << "" << true << QStringList{Postponed, Postponed};
    row("limit of one") << "O1 R mt*61 z mt*301" << S::AlertShown << 2 << "000:00" << "" << false << QStringList{Postponed};
    row("limit zero: never offered") << "O0 R mt*61" << S::AlertShown << 1 << "000:00" << "" << false << none;
    // Quiet times are looked at again when the postponed break falls due, so having been shown
    // once does not let it through.
    row("postponed alert held by quiet") << "R mt*61 z q mt*301" << S::Held << 1 << "000:00" << "dnd" << true << QStringList{Postponed};
    row("postponed while off: waits for Enable") << "R mt*61 E z mt" << S::Disabled << 1 << "005:00" << "" << true << QStringList{Postponed};
}

void TestBreakController::quietTimes()
{
    QFETCH(QString, script);
    Rig rig(1, 3);
    rig.run(script);

    QFETCH(EngineState, state);
    QFETCH(int, alerts);
    QFETCH(QString, nextRest);
    QFETCH(QString, hold);
    QFETCH(bool, offers);
    QFETCH(QStringList, log);
    QCOMPARE(engineStateName(rig.controller.state()), engineStateName(state));
    QCOMPARE(rig.display.opened, alerts);
    QCOMPARE(rig.display.nextRest.value(rig.display.nextRest.size() - 1), nextRest);
    const HoldReason reason = rig.controller.holdReason();
    // Brings the reason down to one word for the table: the two fixed sources by their id, the
    // rest by the why text, which is the program's name for a listed program and empty when
    // nothing holds the break.
    const QString kind = reason.source == DoNotDisturbSource::Id() ? QStringLiteral("dnd")
                       : reason.source == FullScreenSource::Id()   ? QStringLiteral("full")
                                                                   : reason.why;
    QCOMPARE(kind, hold);
    QCOMPARE(rig.controller.canPostpone(), offers);
    QCOMPARE(rig.log.lines, log);
    // A held break keeps the tick (idle breaks and the end of the reason are seen
    // there), but the countdown a client sees stands still.
    if (state == EngineState::Held) {
        QVERIFY(rig.controller.isTimer1Active());
        QVERIFY(!rig.controller.countdownRunning());
    }
}

// The list of programs is read once for each tick that finds the break due or held, and not during
// the countdown, even when another quiet sign changes. One read at zero, three while held and one
// that finds the program gone make 5.
void TestBreakController::programsAreReadOnlyWhenABreakIsDueOrHeld()
{
    Rig rig(1, 3);
    rig.run(QStringLiteral("R mt*60 q u e"));
    QCOMPARE(rig.programs.reads, 0);
    rig.run(QStringLiteral("r mt"));
    QCOMPARE(rig.programs.reads, 1);
    QCOMPARE(rig.controller.state(), EngineState::Held);
    rig.run(QStringLiteral("mt*3"));
    QCOMPARE(rig.programs.reads, 4);
    rig.run(QStringLiteral("s mt"));
    QCOMPARE(rig.controller.state(), EngineState::AlertShown);
    QCOMPARE(rig.programs.reads, 5);

    // An empty list is never read.
    Rig empty(1, 3);
    empty.quiet.setChoices({true, true, {}});
    empty.run(QStringLiteral("R mt*61"));
    QCOMPARE(empty.programs.reads, 0);
    QCOMPARE(empty.controller.state(), EngineState::AlertShown);
}

void TestBreakController::holdIsAnnounced()
{
    Rig rig(1, 3);
    QSignalSpy states(&rig.controller, &BreakController::stateChanged);
    QSignalSpy holds(&rig.controller, &BreakController::holdChanged);
    rig.run(QStringLiteral("R mt*60"));
    // Drops the changes made on the way to the last second, so the list below holds the hold and
    // its end alone.
    states.clear();
    // The first mt reaches zero, where do not disturb holds the break. After u and e full screen
    // takes over, which changes the reason but not the state. After g and e nothing holds it and
    // the alert opens.
    rig.run(QStringLiteral("q f mt mt*5 u e mt g e"));
    QList<EngineState> seen;
    for (const auto &args : states)
        seen.append(args.at(0).value<EngineState>());
    QCOMPARE(seen, (QList<EngineState>{EngineState::Held, EngineState::AlertShown}));
    // Held for do not disturb, then for the window, then over.
    QCOMPARE(holds.count(), 3);
}

// A one-minute period throughout; "R" starts it full, so "mt*31" reaches its last 30 seconds.
void TestBreakController::headsUp_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("notice"); // h shown, x closed
    QTest::addColumn<qint64>("left");    // seconds it showed last
    QTest::addColumn<bool>("offers");    // "5 more minutes" on it
    QTest::addColumn<int>("alerts");
    QTest::addColumn<QString>("nextRest");
    QTest::addColumn<EngineState>("state");
    QTest::addColumn<QStringList>("log");

    using S = EngineState;
    const QStringList none;
    const QStringList postponed{Postponed};
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    row("off: none") << "R mt*61" << "" << 0ll << false << 1 << "000:00" << S::AlertShown << none;
    row("zero turns it off") << "H30 H0 R mt*61" << "" << 0ll << false << 1 << "000:00" << S::AlertShown << none;
    // 61 less 30 is 31, one second outside the window; the 31st tick in the next row reaches 30
    // and shows the notice.
    row("not yet at 31 seconds") << "H30 R mt*30" << "" << 0ll << false << 0 << "000:31" << S::Counting << none;
    row("shows at 30 seconds") << "H30 R mt*31" << "h" << 30ll << true << 0 << "000:30" << S::Counting << none;
    row("counts down with the ticks") << "H30 R mt*50" << "h" << 11ll << true << 0 << "000:11" << S::Counting << none;
    // At zero the notice is closed without a last update, so the value shown last is 1.
    row("closes as the alert opens") << "H30 R mt*61" << "hx" << 1ll << true << 1 << "000:00" << S::AlertShown << none;
    // The new setting is applied without waiting for a tick: 61 less 40 leaves 21, which is inside
    // the 30 seconds.
    row("set inside the window: shows at once") << "R mt*40 H30" << "h" << 21ll << true << 0 << "000:21" << S::Counting << none;
    // The whole minute lies inside a window of 90 seconds, but the count has not begun, so there
    // is no break to announce.
    row("before the first activity: none") << "H90 t*5" << "" << 0ll << false << 0 << "001:00" << S::WaitingForFirstActivity << none;

    // Its buttons.
    row("Break now opens the alert at once") << "H30 R mt*40 b" << "hx" << 21ll << true << 1 << "000:00" << S::AlertShown << none;
    row("Break now, closed: a full period") << "H30 R mt*40 b C mt" << "hx" << 21ll << true << 1 << "001:00" << S::Counting << none;
    row("5 more minutes") << "H30 R mt*40 y mt" << "hx" << 21ll << true << 0 << "005:00" << S::Counting << postponed;
    // Putting off loads 301 and 281 ticks leave 20. The notice opened again at 30, this time
    // without the offer, since the limit of one is used up.
    row("5 more minutes, then it shows again") << "O1 H30 R mt*40 y mt*281" << "hxh" << 20ll << false << 0 << "000:20" << S::Counting << postponed;
    // A refusal leaves things as they were: the notice stays open, the countdown stays at 21 and
    // nothing is logged.
    row("5 more minutes past the limit: refused") << "O0 H30 R mt*40 y" << "h" << 21ll << false << 0 << "000:21" << S::Counting << none;
    // The alert and the notice share one count of postponements. The z used up the limit, so y at
    // 301 less 290, or 11 seconds, is refused and the log has a single line.
    row("the alert's postpone counts towards the limit") << "O1 H30 R mt*61 z mt*290 y" << "hxh" << 11ll << false << 1 << "000:11" << S::Counting << postponed;

    // What closes it.
    row("held by quiet") << "H30 R q mt*61" << "hx" << 1ll << true << 0 << "000:00" << S::Held << none;
    row("paused") << "H30 R mt*40 P30" << "hx" << 21ll << true << 0 << "000:21" << S::Paused << none;
    row("switched off") << "H30 R mt*40 E" << "hx" << 21ll << true << 0 << "000:21" << S::Disabled << none;
    row("Break now while off does nothing") << "H30 R mt*40 E b" << "hx" << 21ll << true << 0 << "000:21" << S::Disabled << none;
    row("Reset Work Time") << "H30 R mt*40 R mt" << "hx" << 21ll << true << 0 << "001:00" << S::Counting << none;
    row("new durations") << "H30 R mt*40 D5/3 mt" << "hx" << 21ll << true << 0 << "005:00" << S::Counting << none;
    row("a wake") << "H30 R mt*40 W7 mt" << "hx" << 21ll << true << 0 << "001:00" << S::Counting << QStringList{Wake};
    row("test alert: none for it") << "H30 R mt*40 T mt" << "hx" << 21ll << true << 1 << "000:00" << S::AlertShown << none;
    // The test takes the countdown to zero in one tick, and that must not pass for the last
    // seconds of a period.
    row("test alert before the window: none") << "H30 mt T mt" << "" << 0ll << false << 1 << "000:00" << S::AlertShown << none;
    // New durations load 301, so 211 ticks leave 90 and the notice opens. 59 idle ticks bring it
    // down to 31; the 60th counts as the break taken and closes it, so 31 is the last value shown.
    row("idle for the idle time: the break was taken") << "D5/1 H90 mt*211 t*60" << "hx" << 31ll << true << 0 << "005:00" << S::IdlePastLimit << none;
    // The idle reset loads 300, so 210 ticks lead back to 90 and the notice opens a second time.
    row("idle, then back: counts to it again") << "D5/1 H90 mt*211 t*60 mt*210" << "hxh" << 90ll << true << 0 << "001:30" << S::Counting << none;
}

void TestBreakController::headsUp()
{
    QFETCH(QString, script);
    Rig rig(1, 3);
    rig.run(script);

    QFETCH(QString, notice);
    QFETCH(qint64, left);
    QFETCH(bool, offers);
    QFETCH(int, alerts);
    QFETCH(QString, nextRest);
    QFETCH(EngineState, state);
    QFETCH(QStringList, log);
    QCOMPARE(rig.display.notice, notice);
    // The controller's own view must agree with the display: a record that ends in h means the
    // notice is still open.
    QCOMPARE(rig.controller.isHeadsUpShown(), notice.endsWith(u'h'));
    QCOMPARE(rig.display.headsUpLeft, left);
    QCOMPARE(rig.display.headsUpOffers, offers);
    QCOMPARE(rig.display.opened, alerts);
    QCOMPARE(rig.display.nextRest.value(rig.display.nextRest.size() - 1), nextRest);
    QCOMPARE(engineStateName(rig.controller.state()), engineStateName(state));
    QCOMPARE(rig.log.lines, log);
    // Once the notice is closed the snapshot gives 0, while the recorder still holds the value
    // last shown.
    QCOMPARE(rig.controller.snapshot().headsUpSecondsLeft, rig.controller.isHeadsUpShown() ? left : 0);
}

// Runs without a GUI but with a core application, which step e needs to deliver the queued
// notices.
QTEST_GUILESS_MAIN(TestBreakController)
#include "tst_breakController.moc"
