// The notice before a break: it shows the time left from the engine's snapshot, keeps
// the keyboard where the user types, sits in a corner of the work area, is heard as a
// notification, and its buttons reach the engine's operations.
#include "alert/HeadsUpNotice.h"
#include "alert/HeadsUpPlace.h"
#include "engine/BreakSnapshot.h"
#include "support/AccessibleEventSpy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Both countdowns get the same value, so counting(30) is a break 30 seconds away with the notice
// due, and counting(0) is still Counting but has nothing left to show.
BreakSnapshot counting(qint64 left, bool canPostpone = true)
{
    BreakSnapshot s;
    s.state = EngineState::Counting;
    s.workCountdownSeconds = left;
    s.headsUpSecondsLeft = left;
    s.canPostpone = canPostpone;
    return s;
}

} // namespace

class TestHeadsUpNotice : public QObject {
    Q_OBJECT

private slots:
    void showsTheTimeLeftAndHidesOutsideIt_data()
    {
        QTest::addColumn<EngineState>("state");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<bool>("postpone");
        QTest::addColumn<QString>("text"); // empty: hidden
        // The columns are matched by type, so the seconds are written as long long to fit qint64.
        // The plain string literal becomes the QString.
        QTest::newRow("half a minute") << EngineState::Counting << 30ll << true << "Break in 0:30";
        QTest::newRow("last seconds") << EngineState::Counting << 5ll << true << "Break in 0:05";
        QTest::newRow("five minutes") << EngineState::Counting << 300ll << true << "Break in 5:00";
        QTest::newRow("limit reached: no postpone") << EngineState::Counting << 12ll << false << "Break in 0:12";
        QTest::newRow("outside the window") << EngineState::Counting << 0ll << true << "";
        QTest::newRow("held") << EngineState::Held << 3ll << true << "";
        QTest::newRow("idle past the limit") << EngineState::IdlePastLimit << 3ll << true << "";
    }
    void showsTheTimeLeftAndHidesOutsideIt()
    {
        QFETCH(EngineState, state);
        QFETCH(qint64, left);
        QFETCH(bool, postpone);
        QFETCH(QString, text);
        // With no actions given there is no translator either, so the expected texts are the
        // English ones.
        HeadsUpNotice notice({});
        BreakSnapshot s = counting(left, postpone);
        // Only the state is replaced. The held and idle rows still carry 3 seconds left, so the
        // state alone has to hide the notice.
        s.state = state;
        // A showing tick comes first, so the hidden rows check that a visible notice goes away,
        // not merely that it never appeared.
        notice.follow(counting(40));
        notice.follow(s);
        QCOMPARE(notice.isVisible(), !text.isEmpty());
        if (text.isEmpty())
            return;
        QCOMPARE(notice.Label1->text(), text);
        // isVisible() on a child is true only while its window is shown too, so this means
        // something only after the visibility check above.
        QCOMPARE(notice.Button2->isVisible(), postpone);
        QVERIFY(notice.Button1->isVisible());
    }

    void neverTakesTheKeyboard()
    {
        QLineEdit work;
        work.show();
        work.activateWindow();
        work.setFocus();
        // The editor must really be active before the notice appears. Otherwise the focus checks
        // at the end would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&work));

        HeadsUpNotice notice({});
        QVERIFY(notice.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(notice.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(notice.testAttribute(Qt::WA_ShowWithoutActivating));
        notice.follow(counting(30));
        QVERIFY(notice.isVisible());
        // The click is the harder case: a window that appears without focus may still take it when
        // pressed. No actions were given, so it also presses a button with nothing behind it.
        QTest::mouseClick(notice.Button2, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), &work);
        QCOMPARE(QApplication::activeWindow(), &work);
        for (QPushButton *button : {notice.Button1, notice.Button2})
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    void buttonsCallTheEngine()
    {
        QStringList calls;
        // The lambdas write to calls by reference, so the list is declared before the notice and
        // outlives it.
        HeadsUpNotice notice({.breakNow = [&calls] { calls << QStringLiteral("break now"); },
                              .postpone = [&calls] { calls << QStringLiteral("postpone"); }});
        notice.follow(counting(20));
        QTest::mouseClick(notice.Button1, Qt::LeftButton);
        QTest::mouseClick(notice.Button2, Qt::LeftButton);
        // The list keeps the order and the number of calls, so swapped buttons or a doubled call
        // fail as well as a missing one.
        QCOMPARE(calls, (QStringList{QStringLiteral("break now"), QStringLiteral("postpone")}));
    }

    void translated()
    {
        // The prefix marks whatever passed through the translator; a text set directly would lack
        // it.
        HeadsUpNotice notice(
            {.translate = Translator([](const QString &t) -> QString { return QStringLiteral("de:") + t; })});
        notice.follow(counting(9));
        QCOMPARE(notice.Label1->text(), QStringLiteral("de:Break in 0:09"));
        QCOMPARE(notice.Button1->text(), QStringLiteral("de:Break now"));
        QCOMPARE(notice.Button2->text(), QStringLiteral("de:5 more minutes"));
    }

    // The work area is the alert's (the pointer's or the primary monitor); without one
    // given, the pointer's.
    void sitsInTheWorkAreasCorner_data()
    {
        QTest::addColumn<QRect>("given");
        // A null rectangle is not valid, which the test reads as no work area given.
        QTest::newRow("the pointer's monitor") << QRect();
        QTest::newRow("the area given") << QRect(300, 200, 500, 400);
    }
    void sitsInTheWorkAreasCorner()
    {
        QFETCH(QRect, given);
        // Counts how often the notice asks for the area, over the two ticks below.
        int asked = 0;
        HeadsUpNotice::Actions actions;
        if (given.isValid())
            actions.workArea = [&] {
                ++asked;
                return given;
            };
        HeadsUpNotice notice(std::move(actions));
        notice.follow(counting(30));
        notice.follow(counting(29));
        // Without a given area the primary screen is expected, which is the pointer's monitor
        // where there is one screen.
        const QRect area = given.isValid() ? given : QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(asked, given.isValid() ? 1 : 0); // placed as it appears, not at every tick
        const QRect at = notice.frameGeometry();
        // QRect's bottomRight() is the last pixel inside. For the given area it is (799, 599), so
        // the notice must end at (787, 587).
        QCOMPARE(at.bottomRight(), area.bottomRight() - QPoint(12, 12));
        QVERIFY(area.contains(at));
        // Clear of the middle, at the bottom right.
        QVERIFY(!at.contains(area.center()));
        // The given area's centre is (549, 399). Ending at (787, 587), the notice may be at most
        // 238 wide and 188 high to stay clear of it.
        QVERIFY(at.left() > area.center().x());
        QVERIFY(at.top() > area.center().y());
    }

    void place_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("notice");
        QTest::addColumn<QPoint>("at");
        // Area edge less size less margin: 1920 - 200 - 12 = 1708 and 1040 - 80 - 12 = 948. In the
        // next row the area's own offset is added: 1920 + 1280 - 200 - 12 = 2988.
        QTest::newRow("bottom right") << QRect(0, 0, 1920, 1040) << QSize(200, 80) << QPoint(1708, 948);
        QTest::newRow("a monitor to the right, panel on top") << QRect(1920, 30, 1280, 994) << QSize(200, 80)
                                                               << QPoint(2988, 932);
        // The same sum would give (38, -42), outside the area, so the area's top left corner wins
        // and the start of the notice stays in view.
        QTest::newRow("larger than the area") << QRect(100, 50, 150, 60) << QSize(200, 80) << QPoint(100, 50);
    }
    void place()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, notice);
        QFETCH(QPoint, at);
        // The placing is a plain function of area, size and margin, so monitors that the test
        // machine lacks can be checked without a window.
        QCOMPARE(headsUpPlace(area, notice, 12), at);
    }

    void heardAsANotification()
    {
        HeadsUpNotice notice({});
        QCOMPARE(QAccessible::queryAccessibleInterface(&notice)->role(), QAccessible::AlertMessage);
        // Without the bridge no event would reach the spy and the count would be 0, so the test is
        // skipped rather than failed. The role above needs no bridge.
        if (!AccessibleEventSpy::bridgeActive())
            QSKIP("Qt passes accessibility events on only while its bridge to the desktop is active");
        // The spy has to exist before the first tick, since the alert is sent as the notice
        // appears.
        AccessibleEventSpy spy;
        notice.follow(counting(30));
        notice.follow(counting(29));
        // Two ticks, one alert: a screen reader is told once, not every second.
        QCOMPARE(spy.within(&notice).count(QAccessible::Alert), 1);
        // The name keeps the text the notice appeared with, although a tick of 29 seconds has
        // followed.
        QCOMPARE(QAccessible::queryAccessibleInterface(&notice)->text(QAccessible::Name), QStringLiteral("Break in 0:30"));
    }
};

QTEST_MAIN(TestHeadsUpNotice)
#include "test_heads_up_notice.moc"
