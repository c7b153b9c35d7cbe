/*
 * Checks how the display session is worked out from four environment values, which Qt platform
 * list is preferred there, and which window features a platform lacks. The rows of choice_data()
 * supply the values themselves, so the result does not depend on the desktop the test runs on.
 * choice() passes each set to both kind() and preferredQtPlatform().
 */
#include "platform/DisplaySession.h"

#include <QTest>

using DisplaySession::Environment;
using DisplaySession::Kind;

Q_DECLARE_METATYPE(DisplaySession::Kind)

// Which desktop the program is on, and which Qt platform it asks for there.
class TestDisplaySession : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void windowFeatures();
};

void TestDisplaySession::choice_data()
{
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("qtPlatform");
    QTest::addColumn<Kind>("kind");
    // An empty value expects no preference, which leaves the choice to Qt or to the user's own
    // setting.
    QTest::addColumn<QByteArray>("platform");

    QTest::newRow("X11 session") << QByteArray() << QByteArray("x11") << QByteArray(":0") << QByteArray() << Kind::X11 << QByteArray();
    // Qt tries the names in such a list from left to right, so wayland is used only if xcb fails
    // to load.
    QTest::newRow("Wayland with XWayland: X11 first") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":1") << QByteArray() << Kind::Wayland << QByteArray("xcb;wayland");
    QTest::newRow("Wayland without XWayland: Qt decides") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray() << QByteArray() << Kind::Wayland << QByteArray();
    QTest::newRow("the user's Wayland first, X11 behind it") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland") << Kind::Wayland << QByteArray("wayland;xcb");
    // The value is kept whole, options included, and ";xcb" is added at the end.
    QTest::newRow("the user's Wayland variant keeps its options") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland-egl:foo") << Kind::Wayland << QByteArray("wayland-egl:foo;xcb");
    // With no X11 display there is nothing to fall back on, so xcb is not added.
    QTest::newRow("the user's Wayland without XWayland") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray() << QByteArray("wayland") << Kind::Wayland << QByteArray();
    // Starts with wayland too, but a list already has its own fallback and is left alone.
    QTest::newRow("the user's list wins") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland;offscreen") << Kind::Wayland << QByteArray();
    QTest::newRow("the user's X11 wins") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":1") << QByteArray("xcb") << Kind::Wayland << QByteArray();
    // A session type of "tty" settles nothing, so the Wayland display decides.
    QTest::newRow("compositor started from a console") << QByteArray("wayland-1") << QByteArray("tty") << QByteArray(":2") << QByteArray() << Kind::Wayland << QByteArray("xcb;wayland");
    // The capital W is deliberate input: it must be recognised as well.
    QTest::newRow("session type alone means Wayland") << QByteArray() << QByteArray("Wayland") << QByteArray() << QByteArray() << Kind::Wayland << QByteArray();
    QTest::newRow("X11 session type wins over a nested compositor") << QByteArray("wayland-1") << QByteArray("x11") << QByteArray(":0") << QByteArray() << Kind::X11 << QByteArray();
    QTest::newRow("only DISPLAY") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray() << Kind::X11 << QByteArray();
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << Kind::None << QByteArray();
    // Unlike Wayland above, the X11 session type is not enough without a display.
    QTest::newRow("X11 session type without a display") << QByteArray() << QByteArray("x11") << QByteArray() << QByteArray() << Kind::None << QByteArray();
}

void TestDisplaySession::choice()
{
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, qtPlatform);
    // Filled by position, so the order must stay that of the members: Wayland display, session
    // type, X11 display, Qt platform.
    const Environment env{waylandDisplay, sessionType, display, qtPlatform};
    QTEST(DisplaySession::kind(env), "kind");
    QTEST(DisplaySession::preferredQtPlatform(env), "platform");
}

void TestDisplaySession::windowFeatures()
{
    // These take the name of a single Qt platform, not an environment or a list.
    QVERIFY(DisplaySession::missingWindowFeatures(QStringLiteral("xcb")).isEmpty());
    QVERIFY(DisplaySession::missingWindowFeatures(QStringLiteral("offscreen")).isEmpty());
    QVERIFY(DisplaySession::missingWindowFeatures(QStringLiteral("wayland")).contains(u"stay on top"));
}

QTEST_GUILESS_MAIN(TestDisplaySession)
#include "tst_displaySession.moc"
