/*
 * Checks the rule that keeps a press from reopening the menu it has just closed: the same button
 * and the same menu are refused until 100 ms have passed since the closing. The guard reads its
 * clock through a lambda bound to a local variable, so time moves only when a test assigns it, and
 * no test waits.
 */
#include "about/PopupRepeatGuard.h"

#include <QTest>

class TestPopupRepeatGuard : public QObject {
    Q_OBJECT

private slots:
    void secondPress_data()
    {
        QTest::addColumn<quint32>("closedAt");
        QTest::addColumn<quint32>("pressedAt");
        QTest::addColumn<bool>("sameButton");
        QTest::addColumn<bool>("sameMenu");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the click that closed it") << 1000u << 1060u << true << true << false;
        QTest::newRow("99 ms later") << 1000u << 1099u << true << true << false;
        QTest::newRow("100 ms later") << 1000u << 1100u << true << true << true;
        QTest::newRow("slow second press") << 1000u << 1500u << true << true << true;
        QTest::newRow("other button") << 1000u << 1010u << false << true << true;
        QTest::newRow("other menu") << 1000u << 1010u << true << false << true;
        // Unsigned subtraction survives the wrap: 0x20 - 0xFFFFFFF0 is 48, so the press is still
        // refused. Comparing the two times directly would put the press before the closing.
        QTest::newRow("tick count wrapped") << 0xFFFFFFF0u << 0x00000020u << true << true << false;
    }

    void secondPress()
    {
        QFETCH(quint32, closedAt);
        QFETCH(quint32, pressedAt);
        QFETCH(bool, sameButton);
        QFETCH(bool, sameMenu);
        QFETCH(bool, opens);
        quint32 now = closedAt - 500;
        // Nothing has been closed yet, so the first press has to be admitted whatever the clock
        // says.
        PopupRepeatGuard guard([&now] { return now; });
        int button = 0, otherButton = 0, menu = 0, otherMenu = 0;
        QVERIFY(guard.admit(&button, &menu));
        now = closedAt;
        guard.closed(&button, &menu);
        now = pressedAt;
        QCOMPARE(guard.admit(sameButton ? &button : &otherButton, sameMenu ? &menu : &otherMenu), opens);
    }

    void swallowedPressIsForgotten()
    {
        // Open, close by pressing the button, press again at once: it opens.
        quint32 now = 0;
        PopupRepeatGuard guard([&now] { return now; });
        int button = 0, menu = 0;
        guard.closed(&button, &menu);
        now = 50;
        QVERIFY(!guard.admit(&button, &menu));
        now = 60;
        // Only 60 ms have passed since the closing, so the press opens just because the refusal at
        // 50 cleared the remembered closing.
        QVERIFY(guard.admit(&button, &menu));
    }
};

QTEST_GUILESS_MAIN(TestPopupRepeatGuard)
#include "tst_PopupRepeatGuard.moc"
