/*
 * Tests the status window through a fixture that builds it over a private settings file and
 * records what it calls back. The window takes shape in two steps: construction, which already
 * sets the LED colours, then restoreFromSettings(), which sets place, size, options and the
 * starting time texts. After that the tests resize, drag, close and cover the window and check the
 * widget geometry, the values written back to the settings, and the recorded menu, balloon, error
 * and stacking calls. Expected positions come from the primary screen's work area, so no
 * particular screen size is assumed.
 */
#include "support/FakeWindowStacking.h"
#include "support/TempFolder.h"
#include "settings/IniFile.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString Section = QStringLiteral("Settings");

// One window over its own settings file, with every callback recorded.
struct Fixture {
    // An empty ini writes no file at all, so the window starts as on a first run. The callbacks
    // capture this, so a Fixture must stay at its address.
    explicit Fixture(const QByteArray &ini = QByteArray(), bool withTray = true) : tray(withTray)
    {
        if (!ini.isEmpty())
            folder.write(QStringLiteral("settings.ini"), ini);
        settings = std::make_unique<IniFile>(folder.file(QStringLiteral("settings.ini")));
        TForm2::Callbacks callbacks;
        callbacks.openTrayMenu = [this](const QPoint &at) { menuAt.append(at); };
        callbacks.showBalloon = [this](const QString &title, const QString &text) {
            balloons.append(title + u'|' + text);
        };
        callbacks.trayAvailable = [this] { return tray; };
        callbacks.reportError = [this](const QString &message) { errors.append(message); };
        callbacks.formCreated = [this] { ++created; };
        callbacks.stacking = &stacking;
        window = std::make_unique<TForm2>(*settings, QStringLiteral("QUARNIX - Tolvane"), callbacks);
        // Returns each caption unchanged, so tests see the texts as the window has them; close()
        // installs another translator over it.
        window->translateCaptions([](const QString &text) { return text; });
    }

    // Second half of the start-up, kept apart from the constructor so that a test can change the
    // window in between, as idleRow() does. The minutes become the first countdown text: 20 gives
    // 020:00.
    void restore(qint64 minutes = 20)
    {
        window->restoreFromSettings(minutes, [this] { ++stayOnTopClicks; });
    }

    bool has(const QString &key) const { return settings->ValueExists(Section, key); }
    // The fallback is a number no test expects, so a missing key cannot pass for a stored value.
    int integer(const QString &key) const { return settings->ReadInteger(Section, key, -12345); }

    // The trayAvailable callback reads this at each call, so a test can take the tray away later
    // by just changing it.
    bool tray = true;
    TempFolder folder;
    std::unique_ptr<IniFile> settings;
    FakeWindowStacking stacking;
    std::unique_ptr<TForm2> window;
    QList<QPoint> menuAt;
    QStringList balloons;
    QStringList errors;
    int created = 0;
    int stayOnTopClicks = 0;
};

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestTForm2 : public QObject {
    Q_OBJECT
private slots:
    void freshStart();
    void storedPlaceAndOptions();
    void hostileStoredGeometry_data();
    void hostileStoredGeometry();
    void idleRow_data();
    void idleRow();
    void narrowingHidesCaptions();
    void ledColors_data();
    void ledColors();
    void drag_data();
    void drag();
    void rightClickOpensMenu();
    void snapWhileDragging_data();
    void snapWhileDragging();
    void close_data();
    void close();
    void closeWithoutTray();
    void trayGoneBringsHiddenWindowBack();
    void ledTextAlwaysFitsItsCells_data();
    void ledTextAlwaysFitsItsCells();
    void stayOnTop();
    void readOnlySettingsReportedOnce();
    void engineLook();
};

void TestTForm2::freshStart()
{
    Fixture f;
    QCOMPARE(f.created, 1);
    f.restore();
    TForm2 &w = *f.window;
    QCOMPARE(w.size(), QSize(265, 85));
    const QRect work = workArea();
    QCOMPARE(w.pos(), QPoint(work.width() - 265, work.height() - 85));
    QCOMPARE(w.My7Seg1->Text(), QStringLiteral("020:00"));
    // isVisibleTo() answers for the panel's own state; isVisible() would be false here in any
    // case, as the window is not shown yet.
    QVERIFY(!w.Panel2->isVisibleTo(&w));
    QCOMPARE(w.My7Seg1->DigitCount(), 6);
    QCOMPARE(w.windowTitle(), QStringLiteral("Tolvane"));
    QCOMPARE(w.windowType(), Qt::Tool);
    QCOMPARE(f.stayOnTopClicks, 0);
    QVERIFY(!w.screenSnap());

    // The place is written during start-up, the size only at the first real resize.
    QCOMPARE(f.integer(QStringLiteral("Left")), work.width() - 265);
    QCOMPARE(f.integer(QStringLiteral("Top")), work.height() - 85);
    w.show();
    // Showing brings a first resize event of its own, which must not be saved. Waiting here gets
    // it over before the keys are looked for.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!f.has(QStringLiteral("Height")));
    QVERIFY(!f.has(QStringLiteral("Width")));
    w.resize(300, 90);
    QCOMPARE(f.integer(QStringLiteral("Height")), 90);
    QCOMPARE(f.integer(QStringLiteral("Width")), 300);
    QVERIFY(f.errors.isEmpty());
}

void TestTForm2::storedPlaceAndOptions()
{
    Fixture f("[Settings]\r\nHeight=120\r\nWidth=abc\r\nLeft=40\r\nTop=$20\r\n"
              "ScreenSnap=ON\r\nStayOnTop=ON\r\n");
    f.restore(120);
    TForm2 &w = *f.window;
    // A width that is not a number is 265 unscaled; hex reads as a number.
    QCOMPARE(w.size(), QSize(265, 120));
    QCOMPARE(w.pos(), QPoint(40, 32));
    QVERIFY(w.screenSnap());
    QCOMPARE(f.stayOnTopClicks, 1);
    QCOMPARE(w.My7Seg1->Text(), QStringLiteral("120:00"));

    // Switches count only in their exact letter case.
    Fixture lower("[Settings]\r\nScreenSnap=on\r\nStayOnTop=On\r\n");
    lower.restore();
    QVERIFY(!lower.window->screenSnap());
    QCOMPARE(lower.stayOnTopClicks, 0);
}

void TestTForm2::hostileStoredGeometry_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"leftmax_snap.settings.ini", "leftmin_snap.settings.ini", "leftmax_nosnap.settings.ini",
                             "size_huge.settings.ini"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Hand-edited places and sizes at the integer limits: no overflow on the way (the
// sanitizer build aborts on one), and a place the window system can hold.
void TestTForm2::hostileStoredGeometry()
{
    QFETCH(QString, name);
    // If the variable is unset, the path starts at /tests and the open check below stops the test,
    // rather than the window running on an empty file.
    QFile input(qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/tests/data/inputs/") + name);
    QVERIFY(input.open(QIODevice::ReadOnly));
    Fixture f(input.readAll());
    f.restore();
    TForm2 &w = *f.window;
    // Not waited for: a stored height of 0 leaves nothing to expose offscreen.
    w.show();
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QVERIFY(w.width() <= desktop.width());
    // Without a stored Left the default left edge stays by the desktop even for a huge Width.
    if (name.startsWith(u"size"))
        QVERIFY(w.x() > desktop.left() - 50 && w.x() <= desktop.right()); // a frame's width of slack
    // The small drag sends the extreme place through the moving code as well. It adds 20 and 10,
    // which the slack of 40 in the last check covers.
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&w, QPoint(25, 15));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(25, 15));
    QVERIFY(qAbs(w.x()) <= 32767 + 40 && qAbs(w.y()) <= 32767 + 40);
}

void TestTForm2::idleRow_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("on");
    // The row turns on when the value holds more than blanks, whatever it says, unlike ScreenSnap,
    // which needs exactly ON.
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("[Settings]\r\nShowIdleTime=\r\n") << false;
    QTest::newRow("blanks") << QByteArray("[Settings]\r\nShowIdleTime=   \r\n") << false;
    QTest::newRow("ON") << QByteArray("[Settings]\r\nShowIdleTime=ON\r\n") << true;
    QTest::newRow("OFF still counts") << QByteArray("[Settings]\r\nShowIdleTime=OFF\r\n") << true;
}

void TestTForm2::idleRow()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, on);
    Fixture f(ini);
    // Set before restore() so that the text tells whether the start-up touched the second LED:
    // with the row off it must still read the same.
    f.window->My7Seg2->setText(QStringLiteral("kept"));
    f.restore(5);
    TForm2 &w = *f.window;
    QCOMPARE(w.My7Seg1->Text(), QStringLiteral("005:00"));
    QCOMPARE(w.Panel2->isVisibleTo(&w), on);
    QCOMPARE(w.Panel5->isVisibleTo(&w), on);
    QCOMPARE(w.My7Seg2->Text(), on ? QStringLiteral("000:00") : QStringLiteral("kept"));
    QCOMPARE(w.LabelWidthInUse, on ? w.WidestLabelWidth : w.NextRestLabelWidth);
    if (on) {
        // Two halves with the strip between them.
        QCOMPARE(w.Panel1->geometry(), QRect(0, 0, 265, 42));
        // 85 / 2 gives 42 for the upper half, the strip takes 2, and the lower half gets what is
        // left, 85 - 44 = 41.
        QCOMPARE(w.Panel5->geometry(), QRect(0, 42, 265, 2));
        QCOMPARE(w.Panel2->geometry(), QRect(0, 44, 265, 41));
    } else {
        QCOMPARE(w.Panel1->geometry(), QRect(0, 0, 265, 85));
    }
    // Both LEDs follow the first one's smaller side.
    const int expected = std::max(std::min(w.My7Seg1->width(), w.My7Seg1->height()), 20) / 20;
    // One unit per 20 px of the smaller side: 85 px give 4, 41 px give 2. Anything below 40
    // computes to 1, which the label raises to its own minimum of 2.
    QCOMPARE(w.My7Seg1->Thickness(), std::max(expected, 2));
    QCOMPARE(w.My7Seg2->Thickness(), w.My7Seg1->Thickness());
}

void TestTForm2::narrowingHidesCaptions()
{
    Fixture f;
    f.restore();
    TForm2 &w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The captions need their own width plus 100 beside them, scaled. At exactly that width they
    // stay; one pixel less hides both and hands the whole width to Panel3.
    const int threshold = w.ScaleDimension(w.LabelWidthInUse + 100);
    w.resize(threshold, 85);
    QVERIFY(w.Label2->isVisibleTo(&w));
    QCOMPARE(w.Panel3->x(), w.Label2->width());
    w.resize(threshold - 1, 85);
    QVERIFY(!w.Label2->isVisibleTo(&w));
    QVERIFY(!w.Label3->isVisibleTo(&w));
    QCOMPARE(w.Panel3->geometry(), QRect(0, 0, threshold - 1, 85));
    // Never narrower than 100.
    w.resize(40, 85);
    QCOMPARE(w.width(), w.ScaleDimension(100));
}

void TestTForm2::ledColors_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QColor>("on");
    QTest::addColumn<QColor>("off");
    // The window's off colour of 5, 5, 5 replaces the label's own default of 58, 67, 73, so it has
    // to be set even when nothing is stored.
    QTest::newRow("defaults") << QByteArray() << QColor(213, 229, 229) << QColor(5, 5, 5);
    QTest::newRow("stored") << QByteArray("[Settings]\r\n7SegmentOn=clRed\r\n7SegmentOff=$00FF0000\r\n")
                            << QColor(255, 0, 0) << QColor(0, 0, 255);
    QTest::newRow("unreadable falls back") << QByteArray("[Settings]\r\n7SegmentOn=bright\r\n7SegmentOff=#12\r\n")
                                           << QColor(213, 229, 229) << QColor(5, 5, 5);
}

void TestTForm2::ledColors()
{
    QFETCH(QByteArray, ini);
    QFETCH(QColor, on);
    QFETCH(QColor, off);
    // No restore() here: the colours must be in place once the window is constructed.
    Fixture f(ini);
    for (TERD7SegmentLabel *led : {f.window->My7Seg1, f.window->My7Seg2}) {
        QCOMPARE(led->ColorOn(), on);
        QCOMPARE(led->ColorOff(), off);
    }
}

void TestTForm2::drag_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("part");
    QTest::newRow("left on the LED") << Qt::LeftButton << QStringLiteral("My7Seg1");
    QTest::newRow("middle on the caption") << Qt::MiddleButton << QStringLiteral("Label2");
    QTest::newRow("left on the idle LED") << Qt::LeftButton << QStringLiteral("My7Seg2");
}

void TestTForm2::drag()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, part);
    Fixture f("[Settings]\r\nShowIdleTime=ON\r\nLeft=200\r\nTop=300\r\n");
    f.restore();
    TForm2 &w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *target = w.findChild<QWidget *>(part);
    QVERIFY(target);
    const QPoint start = w.pos();

    QTest::mousePress(target, button, {}, QPoint(10, 10));
    QVERIFY(w.dragging);
    QTest::mouseMove(target, QPoint(40, 25));
    // The window has moved by 30, 15 by now, so the same local point lies further on across the
    // screen. The release must not add that shift a second time.
    QTest::mouseRelease(target, button, {}, QPoint(40, 25));
    QVERIFY(!w.dragging);

    QCOMPARE(w.pos(), start + QPoint(30, 15));
    QCOMPARE(f.integer(QStringLiteral("Left")), start.x() + 30);
    QCOMPARE(f.integer(QStringLiteral("Top")), start.y() + 15);
    QVERIFY(f.menuAt.isEmpty());
}

void TestTForm2::rightClickOpensMenu()
{
    Fixture f;
    f.restore();
    TForm2 &w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPoint start = w.pos();
    // The menu is expected at the cursor, not at the point passed to the press, so the cursor gets
    // a known place first.
    QCursor::setPos(w.mapToGlobal(QPoint(20, 20)));
    QTest::mousePress(w.Label2, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(f.menuAt.size(), 1);
    QCOMPARE(f.menuAt.first(), QCursor::pos());
    QVERIFY(!w.dragging);
    QTest::mouseMove(w.Label2, QPoint(50, 30));
    QTest::mouseRelease(w.Label2, Qt::RightButton, {}, QPoint(50, 30));
    QCOMPARE(w.pos(), start);
}

void TestTForm2::snapWhileDragging_data()
{
    QTest::addColumn<bool>("snap");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("expectedGap");
    QTest::newRow("9 px snaps") << true << 9 << 0;
    QTest::newRow("10 px stays") << true << 10 << 10;
    QTest::newRow("snapping off") << false << 9 << 9;
}

void TestTForm2::snapWhileDragging()
{
    QFETCH(bool, snap);
    QFETCH(int, gap);
    QFETCH(int, expectedGap);
    Fixture f("[Settings]\r\nLeft=100\r\nTop=100\r\n");
    f.restore();
    TForm2 &w = *f.window;
    w.setScreenSnap(snap);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // For a work area 800 wide at x 0, a window 265 wide at x 100 and a gap of 9, the shift is 800
    // - 9 - 265 - 100 = 426. The right edge then lies at 791, less than 10 px from 800, and
    // snapping closes the gap.
    const QRect work = workArea();
    // Drag so that the right edge ends `gap` pixels inside the work area.
    const int shift = work.x() + work.width() - gap - w.frameGeometry().width() - w.x();
    QTest::mousePress(w.My7Seg1, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(w.My7Seg1, QPoint(5 + shift, 5));
    QTest::mouseRelease(w.My7Seg1, Qt::LeftButton, {}, QPoint(5 + shift, 5));
    QCOMPARE(work.x() + work.width() - (w.x() + w.frameGeometry().width()), expectedGap);
    QCOMPARE(w.y(), 100);
}

void TestTForm2::close_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("balloon");
    QTest::addColumn<bool>("translated");
    QTest::newRow("absent") << QByteArray() << true << false;
    // Exactly OFF silences the balloon; small letters or a missing key leave it on.
    QTest::newRow("OFF") << QByteArray("[Settings]\r\nTrayNotifications=OFF\r\n") << false << false;
    QTest::newRow("off") << QByteArray("[Settings]\r\nTrayNotifications=off\r\n") << true << false;
    QTest::newRow("ON") << QByteArray("[Settings]\r\nTrayNotifications=ON\r\n") << true << false;
    QTest::newRow("translated") << QByteArray() << true << true;
}

void TestTForm2::close()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, balloon);
    QFETCH(bool, translated);
    Fixture f(ini);
    // Replaces the fixture's translator. The balloon title passes through it, while the balloon
    // text keeps the name given to the constructor.
    if (translated)
        f.window->translateCaptions([](const QString &text) -> QString { return QStringLiteral("de:") + text; });
    f.restore();
    f.window->show();
    QVERIFY(f.window->close());
    QVERIFY(f.window->isHidden());
    const QString title = translated ? QStringLiteral("de:Still Here") : QStringLiteral("Still Here");
    QCOMPARE(f.balloons, balloon ? QStringList{title + QStringLiteral("|QUARNIX - Tolvane")} : QStringList{});
}

void TestTForm2::closeWithoutTray()
{
    Fixture f(QByteArray(), false);
    f.restore();
    TForm2 &w = *f.window;
    // Without a tray icon the taskbar entry is the way back.
    QCOMPARE(w.windowType(), Qt::Window);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Refused and turned into minimizing: a hidden window could not be reached again without a
    // tray icon.
    QVERIFY(!w.close());
    QVERIFY(!w.isHidden());
    QVERIFY(w.isMinimized());
    QVERIFY(f.balloons.isEmpty());

    // The tray went away after start-up: the tool window turns into a normal one.
    Fixture lost;
    lost.restore();
    lost.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(lost.window.get()));
    // Changing the type of a window that is on screen can hide or move it in Qt, so its place is
    // noted first.
    const QPoint place = lost.window->pos();
    lost.tray = false;
    QVERIFY(!lost.window->close());
    QCOMPARE(lost.window->windowType(), Qt::Window);
    QVERIFY(lost.window->isMinimized());
    QCOMPARE(lost.window->pos(), place);
}

void TestTForm2::trayGoneBringsHiddenWindowBack()
{
    Fixture f;
    f.restore();
    TForm2 &w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.close());
    const QPoint place = w.pos();
    f.tray = false;
    // The window was hidden by close() while the tray still existed, so this call has to bring it
    // back, as a normal window in the same place.
    w.showWithoutTray();
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowType(), Qt::Window);
    QCOMPARE(w.pos(), place);
    // A window already on screen is left as it is.
    Fixture shown;
    shown.restore();
    shown.window->show();
    shown.window->showWithoutTray();
    QCOMPARE(shown.window->windowType(), Qt::Tool);
}

// A count longer than six characters gets one cell per character; the label never
// shows only the start of it.
void TestTForm2::ledTextAlwaysFitsItsCells_data()
{
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("20") << qint64(20) << QStringLiteral("020:00");
    // Minutes are padded to three digits with the sign in front, so -5 makes seven characters, one
    // more than the usual six cells, and -1000 makes eight.
    QTest::newRow("-5") << qint64(-5) << QStringLiteral("-005:00");
    QTest::newRow("1000") << qint64(1000) << QStringLiteral("1000:00");
    QTest::newRow("-1000") << qint64(-1000) << QStringLiteral("-1000:00");
}

void TestTForm2::ledTextAlwaysFitsItsCells()
{
    QFETCH(qint64, minutes);
    QFETCH(QString, text);
    Fixture f("[Settings]\r\nShowIdleTime=ON\r\n");
    f.restore(minutes);
    TForm2 &w = *f.window;
    QCOMPARE(w.My7Seg1->Text(), text);
    QCOMPARE(w.My7Seg1->DigitCount(), std::max(6, int(text.size())));
    // The engine's later texts too, and back to six cells when they are short again.
    w.setIdleTimeText(QStringLiteral("-000:05"));
    QCOMPARE(w.My7Seg2->DigitCount(), 7);
    w.setIdleTimeText(QStringLiteral("000:05"));
    QCOMPARE(w.My7Seg2->DigitCount(), 6);
}

void TestTForm2::stayOnTop()
{
    Fixture f;
    f.restore();
    TForm2 &w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Partly covered: left alone.
    f.stacking.above = WindowStacking::Above{QRect(0, 0, 100, 50), {QRect(0, 0, 100, 49)}};
    // Called directly instead of waiting for the timer. The other window leaves the row at y 49
    // free, so this one does not count as covered.
    w.TimerStayOnTopTimer();
    QVERIFY(f.stacking.keepAboveCalls.isEmpty());
    // Fully covered by two windows: made topmost.
    f.stacking.above->others.append(QRect(0, 40, 100, 20));
    // Rows 0 to 48 and 40 to 59 overlap and together hide all 50; neither window does so alone, so
    // the areas have to be joined.
    w.TimerStayOnTopTimer();
    QCOMPARE(f.stacking.keepAboveCalls, QList<bool>{true});
    // The order cannot be read: nothing happens.
    f.stacking.above.reset();
    QVERIFY(!w.IsFullyCovered());

    // Running, a closed window comes back within half a second.
    w.startStayOnTop();
    QVERIFY(w.stayOnTopRunning());
    QVERIFY(w.close());
    QCOMPARE(f.balloons.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), 1000);

    w.stopStayOnTop();
    QVERIFY(!w.stayOnTopRunning());
    QCOMPARE(f.stacking.keepAboveCalls.last(), false);
}

void TestTForm2::readOnlySettingsReportedOnce()
{
    Fixture f("[Settings]\r\nLeft=10\r\nTop=10\r\n");
    QFile::setPermissions(f.settings->path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    f.restore();
    TForm2 &w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Size and place both change in each round, which gives many failing saves, yet one report is
    // all that may come.
    for (int i = 1; i <= 5; ++i) {
        w.resize(300 + i, 90);
        w.move(50 + i, 60);
    }
    QTRY_COMPARE(f.errors.size(), 1);
    // QTRY_COMPARE stops as soon as the count is 1, so the extra 50 ms give a second report time
    // to turn up.
    QTest::qWait(50);
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.errors.first().startsWith(QStringLiteral("Unable to write to ")));
    // The window kept working: the layout followed the last resize.
    QCOMPARE(w.Panel1->width(), 305);
}

void TestTForm2::engineLook()
{
    Fixture f;
    f.restore();
    TForm2 &w = *f.window;
    w.setEngineEnabledLook(false);
    // The label's geometry is relative to its parent, so its centre fits the grabbed picture only
    // while that parent starts at 0, 0 in the window.
    const QImage paused = w.grab().toImage();
    QCOMPARE(paused.pixelColor(w.Label2->geometry().center()), QColor(255, 0, 0));
    w.setEngineEnabledLook(true);
    const QImage running = w.grab().toImage();
    QCOMPARE(running.pixelColor(QPoint(2, 2)), QColor(255, 255, 128));
    // Panel2 is hidden here and absent from the picture, so its colour is read from the palette.
    // The casts give the braced list one common pointer type.
    for (QWidget *part : {static_cast<QWidget *>(&w), w.Panel1, w.Panel2, static_cast<QWidget *>(w.Label3)})
        QCOMPARE(part->palette().color(QPalette::Window), QColor(255, 255, 128));
}

QTEST_MAIN(TestTForm2)
#include "tst_TForm2.moc"
