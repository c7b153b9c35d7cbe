// The update popup: place, look, link, drag, hover and the auto-close count.
#include "online/TNewVer.h"
#include "ui/ReadableColor.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TestTNewVer : public QObject {
    Q_OBJECT
private slots:
    void createdHiddenAtTheTopRight();
    void textsArePlain();
    void closesItselfOnTheEleventhTick();
    void linkOpensOnlyWebAddresses_data();
    void linkOpensOnlyWebAddresses();
    void closeButtonOpensNothing();
    void linkOpensFromTheKeyboard();
    void keyboardAndScreenReader();
    void dragsFromItsParts_data();
    void dragsFromItsParts();
    void linkColourFollowsThePointer();

private:
    TNewVer *make(const QString &url = {}, const QString &version = QStringLiteral("5.10"));
    QList<QUrl> m_opened;
    qint64 m_ticks = 11;
};

// Returns a popup that nobody owns yet. One that a test closes frees itself, which the tests watch
// through a QPointer; tests that leave it open hold it in a unique_ptr or delete it. The record of
// opened addresses and the tick count start afresh here, and the popup keeps a pointer to that
// count, so this object must outlast it.
TNewVer *TestTNewVer::make(const QString &url, const QString &version)
{
    m_opened.clear();
    m_ticks = 11;
    NewVerInputs in;
    in.productName = QStringLiteral("Tolvane");
    in.latestVersion = version;
    in.downloadUrl = url;
    in.serviceHost = QStringLiteral("www.quarnix.example");
    // Just the download sentence is translated. It keeps %1 and %2, which are filled in after the
    // translation, so the name and version can stand anywhere in it.
    in.translate = [](const QString &text) {
        return text == u"Click to download %1 %2"_qs ? u"Klicken, um %1 %2 herunterzuladen"_qs : text;
    };
    in.openUrl = [this](const QUrl &u) { m_opened.append(u); };
    in.ticksLeft = &m_ticks;
    return new TNewVer(std::move(in));
}

void TestTNewVer::createdHiddenAtTheTopRight()
{
    QPointer<TNewVer> popup = make();
    QVERIFY(!popup->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(popup->size(), QSize(320, 68));
    // QRect::right() is the last column inside, so 1 is added to get the edge. On a screen 1920
    // wide starting at 0 that is 1919 + 1 - 320 - 5 = 1595, which leaves a gap of 5 at the right,
    // the same as at the top.
    QCOMPARE(popup->pos(), QPoint(screen.right() + 1 - 320 - 5, screen.top() + 5));
    const Qt::WindowFlags flags = popup->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // Not taken at once, but a click or the desktop's window switching can give it the keyboard.
    QVERIFY(!flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));

    QTRY_VERIFY(popup->isVisible()); // shows itself a moment after creation
    QTRY_COMPARE(popup->size(), QSize(320, 68));
    delete popup;
}

void TestTNewVer::textsArePlain()
{
    // A version that looks like markup has to appear as it is, letter by letter, and not as a
    // link.
    std::unique_ptr<TNewVer> popup(make({}, u"<a href='file:///'>6</a>"_qs));
    QCOMPARE(popup->Label1->text(), u"UPDATE AVAILABLE"_qs);
    // One sentence with the name and version in the translation's places.
    QCOMPARE(popup->Label2->text(), u"Klicken, um Tolvane <a href='file:///'>6</a> herunterzuladen"_qs);
    QCOMPARE(popup->Label2->textFormat(), Qt::PlainText);
    QVERIFY(popup->Label2->wordWrap());
}

void TestTNewVer::closesItselfOnTheEleventhTick()
{
    QPointer<TNewVer> popup = make();
    // Called directly, as are the close ticks below, so the test does not have to wait for the
    // timers.
    popup->TimerStartTimer();
    for (int i = 0; i < 10; ++i)
        popup->TimerCloseTimer();
    // Gives a closing begun too early the time to finish and be seen: the count starts at 11, so
    // ten ticks must leave the popup open.
    QTest::qWait(50);
    QVERIFY(popup && popup->isVisible());
    popup->TimerCloseTimer();
    // The close timer stops at once, while the popup itself goes away over the next turns of the
    // event loop.
    QVERIFY(!popup->TimerClose.isActive());
    QTRY_VERIFY(popup.isNull()); // collapsed, closed and freed
    QVERIFY(m_opened.isEmpty());
}

void TestTNewVer::linkOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("opened");
    const QString home = u"http://www.quarnix.example"_qs;
    QTest::newRow("https") << u"https://dl.example/t.exe"_qs << u"https://dl.example/t.exe"_qs;
    QTest::newRow("http") << u"http://dl.example/t"_qs << u"http://dl.example/t"_qs;
    QTest::newRow("empty") << QString() << home;
    QTest::newRow("file URL") << u"file:///etc/passwd"_qs << home;
    QTest::newRow("local path") << u"/usr/bin/xterm"_qs << home;
    QTest::newRow("other scheme") << u"javascript:alert(1)"_qs << home;
    QTest::newRow("no host") << u"http://"_qs << home;
}

void TestTNewVer::linkOpensOnlyWebAddresses()
{
    QFETCH(QString, announced);
    QFETCH(QString, opened);
    QPointer<TNewVer> popup = make(announced);
    popup->TimerStartTimer();
    QTRY_COMPARE(popup->size(), QSize(320, 68)); // fully open
    QTest::mouseClick(popup->Label2, Qt::LeftButton);
    // The address is opened within the click itself, so it can be compared at once; the closing
    // takes longer and is polled.
    QCOMPARE(m_opened, QList<QUrl>{QUrl(opened)});
    QTRY_VERIFY(popup.isNull());
}

void TestTNewVer::closeButtonOpensNothing()
{
    QPointer<TNewVer> popup = make(u"https://dl.example/"_qs);
    popup->TimerStartTimer();
    // Clicked while the popup may still be opening, so closing has to work from there too. A valid
    // address is given, so an empty record means that none was opened, not that none was known.
    popup->Button1->click();
    QTRY_VERIFY(popup.isNull());
    QVERIFY(m_opened.isEmpty());
}

// From the keyboard: the link takes the focus and opens on Enter; the close button
// has a name for screen readers.
void TestTNewVer::linkOpensFromTheKeyboard()
{
    QPointer<TNewVer> popup = make(u"https://dl.example/"_qs);
    popup->TimerStartTimer();
    QTRY_COMPARE(popup->size(), QSize(320, 68));
    QVERIFY(!QAccessible::queryAccessibleInterface(popup->Button1)->text(QAccessible::Name).isEmpty());
    QVERIFY(popup->Label2->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(popup->Label2, Qt::Key_Return);
    QCOMPARE(m_opened, QList<QUrl>{QUrl(u"https://dl.example/"_qs)});
    QTRY_VERIFY(popup.isNull());
}

// Given the keyboard (a click, the desktop's window switching): Tab goes from the link
// to the close button, Escape closes without opening anything; a screen reader meets
// an alert named by its title, the link's text as its description.
void TestTNewVer::keyboardAndScreenReader()
{
    QPointer<TNewVer> popup = make(u"https://dl.example/"_qs);
    popup->TimerStartTimer();
    QTRY_COMPARE(popup->size(), QSize(320, 68));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(popup.data());
    QCOMPARE(window->role(), QAccessible::AlertMessage);
    QCOMPARE(window->text(QAccessible::Name), u"UPDATE AVAILABLE"_qs);
    QCOMPARE(window->text(QAccessible::Description), popup->Label2->text());
    QAccessibleInterface *link = QAccessible::queryAccessibleInterface(popup->Label2);
    QCOMPARE(link->text(QAccessible::Name), popup->Label2->text());

    popup->activateWindow();
    // hasFocus() is true only in the active window, so the Tab check below needs the activation to
    // have happened.
    QVERIFY(QTest::qWaitForWindowActive(popup.data()));
    popup->Label2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(popup->Label2, Qt::Key_Tab);
    QVERIFY(popup->Button1->hasFocus());
    // Sent to the button and not to the popup, so Escape has to work while a child has the focus.
    QTest::keyClick(popup->Button1, Qt::Key_Escape);
    QTRY_VERIFY(popup.isNull());
    QVERIFY(m_opened.isEmpty());
}

void TestTNewVer::dragsFromItsParts_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("icon, left") << u"Image1"_qs << int(Qt::LeftButton) << true;
    QTest::newRow("title, middle") << u"Label1"_qs << int(Qt::MiddleButton) << true;
    QTest::newRow("background, left") << u"Panel1"_qs << int(Qt::LeftButton) << true;
    QTest::newRow("strip, left") << u"Panel3"_qs << int(Qt::LeftButton) << true;
    // A right press does not drag, and the link keeps its clicks for opening the address.
    QTest::newRow("icon, right") << u"Image1"_qs << int(Qt::RightButton) << false;
    QTest::newRow("link, left") << u"Label2"_qs << int(Qt::LeftButton) << false;
}

void TestTNewVer::dragsFromItsParts()
{
    QFETCH(QString, part);
    QFETCH(int, button);
    QFETCH(bool, moves);
    std::unique_ptr<TNewVer> popup(make());
    QWidget *target = popup->findChild<QWidget *>(part);
    QVERIFY(target);
    const QPoint start = popup->pos();
    const QPoint local(3, 3);
    // Taken once before the press: mapToGlobal() would give other values as soon as the popup
    // moves.
    const QPoint global = target->mapToGlobal(local);
    const auto b = Qt::MouseButton(button);
    // The moves name no button in which and pass the pressed one in held, as real move events do.
    const auto send = [&](QEvent::Type type, QPoint offset, Qt::MouseButton which, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(local + offset), QPointF(global + offset), which, held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, {}, b, b);
    // Both offsets are from the press point. The popup must end at start + (-60, 30); adding up
    // the moves would give (-100, 55).
    send(QEvent::MouseMove, {-40, 25}, Qt::NoButton, b);
    send(QEvent::MouseMove, {-60, 30}, Qt::NoButton, b);
    send(QEvent::MouseButtonRelease, {-60, 30}, b, Qt::NoButton);
    QCOMPARE(popup->pos(), moves ? start + QPoint(-60, 30) : start);
    QCOMPARE(popup->size(), QSize(320, 68));
}

void TestTNewVer::linkColourFollowsThePointer()
{
    std::unique_ptr<TNewVer> popup(make());
    const QColor text = popup->palette().color(QPalette::WindowText);
    const QColor highlight = popup->palette().color(QPalette::Highlight);
    // With equal colours the rest of the test would show nothing.
    QVERIFY(text != highlight);
    QCOMPARE(popup->Label2->palette().color(QPalette::WindowText), text);
    // The enter and leave events are sent by hand, so the place of the real pointer does not
    // matter.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(popup->Label2, &enter);
    // The highlight, as dark as it must be to read on the popup.
    const QColor hovered = popup->Label2->palette().color(QPalette::WindowText);
    QCOMPARE(hovered, readableOn(highlight, popup->palette().color(QPalette::Window)));
    QVERIFY(hovered != text);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(popup->Label2, &leave);
    QCOMPARE(popup->Label2->palette().color(QPalette::WindowText), text);
}

QTEST_MAIN(TestTNewVer)
#include "tst_TNewVer.moc"
