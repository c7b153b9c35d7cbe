// Short breaks follow the real engine from outside: the rows drive the engine with
// its fakes, as the program's tick and the user would, and read what the short
// break window was told, the log and the record.
#include "engine/BreakController.h"
#include "engine/CountText.h"
#include "engine/ShortBreakSchedule.h"

#include "support/FakeClock.h"
#include "support/FakeKeyboardMonitor.h"
#include "support/FakePointerSource.h"
#include "support/FakePowerEvents.h"
#include "support/FakeQuietSources.h"
#include "support/FakeQuietWatch.h"
#include "support/FakeTicker.h"

#include <QTest>

namespace {

class CountdownTrace final : public BreakPresenter {
public:
    void showTick(const BreakSnapshot &breaks) override { nextRest.append(countText(breaks.workCountdownSeconds)); }
    void showState(const BreakSnapshot &) override {}
    void openAlert(const AlertRequest &) override {}
    void closeAlert() override {}
    QStringList nextRest;
};

class Lines final : public EventLogSink {
public:
    void addLogLine(const QString &message) override { lines.append(message); }
    QStringList lines;
};

// d short break due, t short break taken.
class ShortBreakEvents final : public EngineEvents {
public:
    void shortBreakDue() override { text += u'd'; }
    void shortBreakTaken() override { text += u't'; }
    QString text;
};

struct Rig {
    // A ten-minute work period and three idle minutes unless a row says otherwise.
    explicit Rig(qint64 work = 10, qint64 idle = 3)
        : controller(ticker, pointer, keyboard, nullptr, power, clock, display, log), schedule(controller, log)
    {
        quiet.setChoices({true, true, {}});
        controller.setQuietTimes(&quiet);
        schedule.setQuietTimes(&quiet);
        schedule.setEvents(&events);
        QObject::connect(&schedule, &ShortBreakSchedule::showing, [this](qint64 left) {
            if (!shown)
                window += u'o';
            shown = true;
            this->left = left;
        });
        QObject::connect(&schedule, &ShortBreakSchedule::closed, [this] {
            window += u'x';
            shown = false;
        });
        controller.start(work, idle);
    }

    // Steps separated by blanks, "*N" repeats one ("mt*60": a minute of work).
    //   F<m> short break every m minutes    G<s> its length, s seconds
    //   D<w>/<i> new durations              H<s> heads-up s seconds before a break
    //   P<m> pause for m minutes            W7 the machine woke
    //   t a tick, if the beat runs          m cursor moves       k keystroke
    //   E Enable   R Reset Work Time   T Test Alert   C alert closed (Start Working)
    //   z "5 more minutes" on the alert    Q the pause timer fires
    //   q / u do not disturb on / off      s the window's Skip
    void run(const QString &script)
    {
        for (const QString &token : script.split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype star = token.indexOf(u'*');
            const QString body = star < 0 ? token : token.left(star);
            const int times = star < 0 ? 1 : token.mid(star + 1).toInt();
            for (int i = 0; i < times; ++i)
                step(body);
        }
    }

    void step(const QString &body)
    {
        const QString arg = body.mid(1);
        switch (body.at(0).unicode()) {
        case 'F': schedule.setEveryMinutes(arg.toLongLong()); return;
        case 'G': schedule.setLengthSeconds(arg.toLongLong()); return;
        case 'D':
            controller.setDurations(arg.section(u'/', 0, 0).toLongLong(), arg.section(u'/', 1, 1).toLongLong());
            return;
        case 'H': controller.setHeadsUpSeconds(arg.toLongLong()); return;
        case 'P': controller.pauseUntil(clock.now() + std::chrono::minutes(arg.toInt())); return;
        case 'W': power.send(arg.toInt()); return;
        default: break;
        }
        for (const QChar c : body) {
            switch (c.unicode()) {
            case 't':
                // The program's beat stops while off or paused: no tick comes then.
                if (ticker.running) {
                    clock.advance(std::chrono::seconds(1));
                    ticker.fire();
                }
                break;
            case 'm': pointer.moveBy(1, 0); break;
            case 'k': keyboard.press(); keyboard.release(); break;
            case 'E': controller.Enable1Click(); break;
            case 'R': controller.ResetWorkTime1Click(); break;
            case 'T': controller.Testalert1Click(); break;
            case 'C': controller.alertEnded(AlertEnd::StartWorking); break;
            case 'z': controller.alertEnded(AlertEnd::Postponed); break;
            case 'Q':
                clock.advance(std::chrono::hours(1));
                controller.PauseTimerTimer();
                break;
            case 'q': dnd.set(true); break;
            case 'u': dnd.set(false); break;
            case 's': schedule.skip(); break;
            default: QTest::qFail(qPrintable(u"unknown step " + body), __FILE__, __LINE__);
            }
        }
    }

    FakeClock clock;
    FakeTicker ticker;
    FakePointerSource pointer;
    FakeKeyboardMonitor keyboard;
    FakePowerEvents power;
    CountdownTrace display;
    Lines log;
    ShortBreakEvents events;
    FakeQuietWatch dnd;
    FakeQuietWatch full;
    FakeProgramList programs;
    QuietTimes quiet{quietSources(&dnd, &full, &programs)};
    BreakController controller;
    ShortBreakSchedule schedule;
    QString window; // o opened, x closed
    bool shown = false;
    qint64 left = 0;
};

const QString Taken = QStringLiteral("Short break.");
const QString Skipped = QStringLiteral("Short break skipped.");
const QString Woke = QStringLiteral("Computer woke from sleep.");

} // namespace

class TestShortBreakSchedule : public QObject {
    Q_OBJECT
private slots:
    void schedule_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("window"); // o opened, x closed
        QTest::addColumn<qint64>("left");    // seconds it showed last
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("events"); // d due, t taken
        const QStringList none;
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

        row("off by default") << "mt*200" << "" << 0ll << none << "";
        row("not before a minute of work") << "F1 mt*59" << "" << 0ll << none << "";
        row("opens after a minute of work") << "F1 mt*60" << "o" << 20ll << none << "d";
        row("typing alone is work") << "F1 kt*60" << "o" << 20ll << none << "d";
        row("counts the idle seconds down") << "F1 mt*60 t*7" << "o" << 13ll << none << "d";
        row("activity starts it again at full length") << "F1 mt*60 t*7 mt" << "o" << 20ll << none << "d";
        row("a key starts it again too") << "F1 mt*60 t*7 k t" << "o" << 19ll << none << "d";
        row("idle for its length: taken") << "F1 mt*60 t*20" << "ox" << 1ll << QStringList{Taken} << "dt";
        row("its own length") << "G5 F1 mt*60 t*5" << "ox" << 1ll << QStringList{Taken} << "dt";
        row("Skip") << "F1 mt*60 t*3 s" << "ox" << 17ll << QStringList{Skipped} << "d";
        row("Skip with none open does nothing") << "F1 mt*30 s" << "" << 0ll << none << "";
        row("the next one a whole interval later") << "F1 mt*60 s mt*60" << "oxo" << 20ll << QStringList{Skipped} << "dd";
        row("not again before it") << "F1 mt*60 s mt*59" << "ox" << 20ll << QStringList{Skipped} << "d";
        row("switched off in the settings") << "F1 mt*60 F0 mt*100" << "ox" << 20ll << none << "d";

        // Work counts only while the engine counts down.
        row("before the first activity: nothing counts") << "F1 t*100 mt*59" << "" << 0ll << none << "";
        row("Enable off and on: the count goes on") << "F1 mt*30 E t*50 E mt*30" << "o" << 20ll << none << "d";
        row("paused: a pause's end starts it again") << "F1 mt*50 P30 Q mt*59" << "" << 0ll << none << "";
        row("due while away: opens when the user is back") << "F1 mt*50 t*30 mt" << "o" << 20ll << none << "d";
        row("away for the idle time starts it again") << "F1 mt*50 t*180 mt*59" << "" << 0ll << none << "";
        row("away for the idle time, then a minute of work") << "F1 mt*50 t*180 mt*60" << "o" << 20ll << none << "d";

        // Regular breaks start the count again; short ones never come right before them.
        row("Reset Work Time") << "F1 mt*50 R mt*59" << "" << 0ll << none << "";
        row("the alert, closed") << "F2 mt*100 T mt C mt*119" << "" << 0ll << none << "";
        row("the alert, put off") << "F2 mt*100 T mt z mt*119" << "" << 0ll << QStringList{QStringLiteral("Break postponed for 5 minutes.")} << "";
        row("new durations") << "F1 mt*50 D10/3 mt*59" << "" << 0ll << none << "";
        row("a wake") << "F1 mt*50 W7 mt*59" << "" << 0ll << QStringList{Woke} << "";
        row("not within its length and a minute of the alert") << "D2/3 F1 mt*60" << "" << 0ll << none << "";
        row("not while the heads-up shows") << "D3/3 H150 F1 mt*60" << "" << 0ll << none << "";
        row("just outside it") << "D3/3 F1 G20 mt*60" << "o" << 20ll << none << "d";

        // What closes an open one without a record of it taken.
        row("the alert opens") << "F1 mt*60 T mt" << "ox" << 20ll << none << "d";
        row("the break is held") << "D3/3 F1 mt*60 q mt*121" << "ox" << 20ll << none << "d";
        row("switched off") << "F1 mt*60 E" << "ox" << 20ll << none << "d";
        row("paused") << "F1 mt*60 P30" << "ox" << 20ll << none << "d";
        row("Reset Work Time while it shows") << "F1 mt*60 R" << "ox" << 20ll << none << "d";
        row("a wake while it shows") << "F1 mt*60 W7" << "ox" << 20ll << QStringList{Woke} << "d";
        row("longer than the idle time: the idle break takes it") << "G300 F1 mt*60 t*180" << "ox" << 121ll
                                                                  << QStringList{Taken} << "dt";

        // Quiet times hold it as they hold the alert.
        row("due in a quiet time: waits") << "q F1 mt*100" << "" << 0ll << none << "";
        row("shows once the quiet time is over") << "q F1 mt*100 u mt" << "o" << 20ll << none << "d";
    }
    void schedule()
    {
        QFETCH(QString, script);
        Rig rig;
        rig.run(script);
        QTEST(rig.window, "window");
        QTEST(rig.left, "left");
        QTEST(rig.log.lines, "log");
        QTEST(rig.events.text, "events");
        QCOMPARE(rig.schedule.isShown(), rig.window.endsWith(u'o'));
        QCOMPARE(rig.schedule.secondsLeft(), rig.shown ? rig.left : 0);
    }

    void waitsWhileQuiet()
    {
        Rig rig;
        rig.run(QStringLiteral("q F1 mt*60"));
        QVERIFY(rig.schedule.isWaiting());
        rig.run(QStringLiteral("u mt"));
        QVERIFY(!rig.schedule.isWaiting());
        QVERIFY(rig.schedule.isShown());
    }

    // The same user, the same engine, with and without short breaks: every tick's
    // countdown and the engine's state are the same.
    void neverMovesTheRegularCountdown_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("taken") << "mt*60 t*20 mt*100";
        QTest::newRow("skipped") << "mt*60 s mt*100";
        QTest::newRow("held and skipped") << "q mt*200 u mt s mt*30";
        QTest::newRow("up to the alert") << "mt*60 t*10 mt*600 C mt*70";
    }
    void neverMovesTheRegularCountdown()
    {
        QFETCH(QString, script);
        Rig with;
        Rig without;
        without.run(QStringLiteral("F0"));
        with.run(QStringLiteral("F1"));
        with.run(script);
        without.run(QString(script).remove(u's'));
        QVERIFY(with.window.contains(u'o'));
        QCOMPARE(with.display.nextRest, without.display.nextRest);
        QCOMPARE(engineStateName(with.controller.state()), engineStateName(without.controller.state()));
    }
};

QTEST_GUILESS_MAIN(TestShortBreakSchedule)
#include "tst_shortBreakSchedule.moc"
