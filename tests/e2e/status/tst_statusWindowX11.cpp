/*
 * Drives a TForm2 on a live X display: xprop reads back what the window manager did to the window,
 * and xdotool moves the real pointer. Each test builds its own Fixture, which writes the ini text,
 * restores the window from it and shows it. Frame, stacking and input all arrive asynchronously,
 * so the tests wait for exposure and for the frame before they compare places, and poll with the
 * QTRY macros after most actions.
 */
#include "support/TempFolder.h"
#include "settings/IniFile.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"
#include "platform/WindowFunctions.h"
#include "platform/WindowStacking.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <memory>

namespace {

const QString Section = QStringLiteral("Settings");

QString netWmState(const QWidget &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_STATE")});
    xprop.waitForFinished(5000);
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

void xdotool(const QStringList &arguments)
{
    // execute() blocks until xdotool exits and no Qt events are handled meanwhile, so callers
    // follow with a QTRY check that lets the window process the input.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

bool framed(const QWidget &window)
{
    // The two sizes are equal until the window manager has added its decoration and Qt has learned
    // the margins; before that, frame positions mean little.
    return window.frameGeometry().size() != window.size();
}

struct Fixture {
    explicit Fixture(const QByteArray &ini)
    {
        // With empty text no file is written, so the window starts without a stored place.
        if (!ini.isEmpty())
            folder.write(QStringLiteral("settings.ini"), ini);
        settings = std::make_unique<IniFile>(folder.file(QStringLiteral("settings.ini")));
        TForm2::Callbacks callbacks;
        // The lambda holds this, so a Fixture must stay where it was built.
        callbacks.openTrayMenu = [this](const QPoint &at) { menuAt.append(at); };
        callbacks.stacking = stacking.get();
        callbacks.askToFloat = askToFloat;
        window = std::make_unique<TForm2>(*settings, QStringLiteral("app"), callbacks);
        window->translateCaptions({});
        window->restoreFromSettings(20, {});
        window->show();
    }

    // Destruction runs in reverse order: the window goes before the stacking object whose raw
    // pointer it was given, and the folder outlives the IniFile opened in it.
    TempFolder folder;
    std::unique_ptr<IniFile> settings;
    std::unique_ptr<WindowStacking> stacking = createWindowStacking();
    std::unique_ptr<TForm2> window;
    QList<QPoint> menuAt;
};

} // namespace

class TestStatusWindowX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultPlaceKeepsFrameInWorkArea();
    void storedPlaceIsKept_data();
    void storedPlaceIsKept();
    void coveredWindowIsKeptOnTop();
    void dragAndMenuWithRealMouse();
};

void TestStatusWindowX11::initTestCase()
{
    // xprop and xdotool work on X windows, so another platform plugin has to stop the run here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestStatusWindowX11::defaultPlaceKeepsFrameInWorkArea()
{
    // Braces are needed: Fixture f(QByteArray()) would declare a function.
    Fixture f{QByteArray()};
    TForm2 &w = *f.window;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(framed(w));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame's size is known only after the window is shown, so the final place comes a little
    // later and has to be waited for.
    QTRY_COMPARE(w.frameGeometry().bottomRight(), work.bottomRight());
    // The corrected place is what gets remembered.
    QTRY_COMPARE(f.settings->ReadInteger(Section, QStringLiteral("Left"), -1), w.x());
    QCOMPARE(f.settings->ReadInteger(Section, QStringLiteral("Top"), -1), w.y());
    // The tool window stays off the taskbar: a utility window of the program.
    QVERIFY(!netWmState(w).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
}

void TestStatusWindowX11::storedPlaceIsKept_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QPoint>("place");
    // The place a window manager gives a window that has none of its own: unless
    // told that the place is the program's, it puts the window somewhere else.
    QTest::newRow("origin") << QByteArray("[Settings]\r\nLeft=0\r\nTop=0\r\n") << QPoint(0, 0);
    // Text that is no number reads as 0.
    QTest::newRow("not numbers") << QByteArray("[Settings]\r\nLeft=abc\r\nTop=x1\r\n") << QPoint(0, 0);
    QTest::newRow("elsewhere") << QByteArray("[Settings]\r\nLeft=120\r\nTop=70\r\n") << QPoint(120, 70);
}

void TestStatusWindowX11::storedPlaceIsKept()
{
    QFETCH(QByteArray, ini);
    QFETCH(QPoint, place);
    Fixture f(ini);
    TForm2 &w = *f.window;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(framed(w));
    // The stored place is that of the frame's corner, not of the client area: with Left=120 the
    // frame starts at x 120 and the content further in by the border.
    QCOMPARE(w.frameGeometry().topLeft(), place);
    QCOMPARE(f.settings->ReadInteger(Section, QStringLiteral("Left"), -1), place.x());
    QCOMPARE(f.settings->ReadInteger(Section, QStringLiteral("Top"), -1), place.y());
}

void TestStatusWindowX11::coveredWindowIsKeptOnTop()
{
    Fixture f("[Settings]\r\nLeft=200\r\nTop=200\r\n");
    TForm2 &w = *f.window;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(framed(w));
    QVERIFY(!w.IsFullyCovered());

    QWidget cover;
    // Spans x 100 to 800 and y 100 to 500, so a window at 200, 200 is hidden as long as its frame
    // fits in 600 by 300.
    cover.setGeometry(100, 100, 700, 400);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    cover.raise();
    cover.activateWindow();
    QTRY_VERIFY(w.IsFullyCovered());

    w.startStayOnTop();
    QTRY_VERIFY_WITH_TIMEOUT(netWmState(w).contains(QStringLiteral("_NET_WM_STATE_ABOVE")), 3000);
    QTRY_VERIFY(!w.IsFullyCovered());

    // A partly covered window is left where it is in the order.
    w.stopStayOnTop();
    // The keep-above state must be gone before the cover is raised again, or the window would stay
    // uncovered for that reason alone.
    QTRY_VERIFY(!netWmState(w).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
    // With the frame at x 200 the cover starts at 250, leaving a strip 50 pixels wide in view.
    cover.move(w.frameGeometry().x() + 50, cover.y());
    cover.raise();
    QTRY_VERIFY(!w.IsFullyCovered());
}

void TestStatusWindowX11::dragAndMenuWithRealMouse()
{
    Fixture f("[Settings]\r\nLeft=300\r\nTop=300\r\n");
    TForm2 &w = *f.window;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(framed(w));
    const QPoint start = w.pos();
    const QPoint led = w.My7Seg1->mapToGlobal(w.My7Seg1->rect().center());

    xdotool({QStringLiteral("mousemove"), QString::number(led.x()), QString::number(led.y())});
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    // Wait until the press has been handled, so the move that follows counts as a drag.
    QTRY_VERIFY(w.dragging);
    xdotool({QStringLiteral("mousemove"), QString::number(led.x() + 40), QString::number(led.y() + 20)});
    QTRY_COMPARE(w.pos(), start + QPoint(40, 20));
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTRY_VERIFY(!w.dragging);
    // Starting from 300, 300, the settings end up with 340, 320.
    QTRY_COMPARE(f.settings->ReadInteger(Section, QStringLiteral("Left"), -1), start.x() + 40);
    QCOMPARE(f.settings->ReadInteger(Section, QStringLiteral("Top"), -1), start.y() + 20);

    // Worked out after the drag, because the label has moved along with the window.
    const QPoint caption = w.Label2->mapToGlobal(w.Label2->rect().center());
    xdotool({QStringLiteral("mousemove"), QString::number(caption.x()), QString::number(caption.y())});
    xdotool({QStringLiteral("click"), QStringLiteral("3")});
    QTRY_COMPARE(f.menuAt.size(), 1);
    QCOMPARE(f.menuAt.first(), caption);
    // The right click must neither begin a drag nor shift the window.
    QVERIFY(!w.dragging);
    QCOMPARE(w.pos(), start + QPoint(40, 20));
}

QTEST_MAIN(TestStatusWindowX11)
#include "tst_statusWindowX11.moc"
