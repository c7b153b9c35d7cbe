#include "alert/TypingWatch.h"

#include "support/FakeClock.h"
#include "support/FakeKeyboardMonitor.h"

#include <QTest>

// Steps: + key down, - key up, k keystroke, s a second passes, ? the watch asked.
class TestTypingWatch : public QObject {
    Q_OBJECT

private slots:
    void typing_data()
    {
        QTest::addColumn<bool>("polled");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("typing");
        QTest::newRow("no key yet") << false << "" << false;
        QTest::newRow("keystroke just now") << false << "k" << true;
        QTest::newRow("a second after") << false << "ks" << true;
        QTest::newRow("two seconds after") << false << "kss" << false;
        QTest::newRow("typing on") << false << "ksksksk" << true;
        QTest::newRow("key held without events") << false << "+ssssss" << true;
        QTest::newRow("held key let go long ago") << false << "+ss-ss" << false;
        QTest::newRow("asked keyboard, key down") << true << "+" << true;
        QTest::newRow("asked keyboard, quiet after a key seen down") << true << "+?-s" << true;
        QTest::newRow("asked keyboard, quiet long after") << true << "+?-ss" << false;
    }

    void typing()
    {
        QFETCH(bool, polled);
        QFETCH(QString, script);
        FakeKeyboardMonitor keyboard;
        keyboard.setPolling(polled);
        FakeClock clock;
        TypingWatch watch(keyboard, clock);
        for (const QChar c : script) {
            switch (c.unicode()) {
            case '+': keyboard.press(); break;
            case '-': keyboard.release(); break;
            case 'k': keyboard.press(); keyboard.release(); break;
            case 's': clock.advance(std::chrono::seconds(1)); break;
            case '?': (void)watch.typing(); break;
            }
        }
        QFETCH(bool, typing);
        QCOMPARE(watch.typing(), typing);
    }
};

QTEST_GUILESS_MAIN(TestTypingWatch)
#include "test_typing_watch.moc"
