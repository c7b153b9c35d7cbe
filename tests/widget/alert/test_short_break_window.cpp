// The short break's window: its text counts down through the language's plural forms,
// it keeps the keyboard where the user types, sits whole in the middle of the work
// area it is given and keeps its size while it counts, and is heard as a notification.
#include "alert/ShortBreakWindow.h"
#include "alert/TForm4.h"
#include "support/AccessibleEventSpy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Three forms by the last digits, as Slavic languages count.
Translator slavic()
{
    // Plain texts pass unchanged. The counted form ignores the English singular and plural it is
    // handed and returns its own text with %n still in it, for the number to be filled in
    // afterwards.
    return Translator([](const QString &t) -> QString { return t; },
                      [](const QString &, const QString &, qint64 n) -> QString {
                          // The last digit picks the form and the last two digits catch the teens.
                          // 21 gives d = 1 and h = 21, so it takes the first form; 11 gives h = 11
                          // and falls through to the last.
                          const qint64 d = n % 10, h = n % 100;
                          if (d == 1 && h != 11)
                              return QStringLiteral("Вдаль %n секунду");
                          // 3 and 22 land here. 12 also ends in 2, but its h is neither below 10
                          // nor at least 20, so it takes the last form.
                          if (d >= 2 && d <= 4 && (h < 10 || h >= 20))
                              return QStringLiteral("Вдаль %n секунды");
                          // What is left: last digits 0 and 5 to 9, and 11 to 14.
                          return QStringLiteral("Вдаль %n секунд");
                      });
}

} // namespace

class TestShortBreakWindow : public QObject {
    Q_OBJECT

private slots:
    void countsDownInTheLanguagesForms_data()
    {
        QTest::addColumn<bool>("translated");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<QString>("text");
        QTest::newRow("English, many") << false << 20ll << "Look into the distance for 20 seconds";
        QTest::newRow("English, one") << false << 1ll << "Look into the distance for 1 second";
        // 21, 3 and 12 reach the three forms in turn. 12 is the telling one, as a rule that looked
        // only at the last digit would treat it like 2.
        QTest::newRow("one") << true << 21ll << "Вдаль 21 секунду";
        QTest::newRow("few") << true << 3ll << "Вдаль 3 секунды";
        QTest::newRow("many") << true << 12ll << "Вдаль 12 секунд";
    }
    void countsDownInTheLanguagesForms()
    {
        QFETCH(bool, translated);
        QFETCH(qint64, left);
        QFETCH(QString, text);
        // The three parts are, in order, what Skip calls, the translator and the work area. A
        // default Translator leaves the English text.
        ShortBreakWindow window({{}, translated ? slavic() : Translator(), {}});
        // An earlier tick comes first, so the text checked belongs to a window already on screen
        // and must have been updated by the second call.
        window.follow(30);
        window.follow(left);
        QVERIFY(window.isVisible());
        QCOMPARE(window.Label1->text(), text);
    }

    void ideaBelowTheTextWhenThereIsOne()
    {
        ShortBreakWindow window({});
        window.setIdea(QStringLiteral("Blink slowly a few times."));
        window.follow(20);
        QVERIFY(window.Label2->isVisible());
        QCOMPARE(window.Label2->text(), QStringLiteral("Blink slowly a few times."));
        // Hidden in between, so the empty idea is set for a new appearance and the old one must
        // not linger in Label2.
        window.hide();
        window.setIdea(QString());
        window.follow(20);
        QVERIFY(!window.Label2->isVisible());
    }

    void neverTakesTheKeyboard()
    {
        QLineEdit work;
        work.show();
        work.activateWindow();
        work.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&work));

        int skips = 0;
        // Counts the calls of Skip, so the test can tell keys that went astray from the one real
        // click.
        ShortBreakWindow window({[&skips] { ++skips; }, {}, {}});
        QVERIFY(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(window.Button1->focusPolicy(), Qt::NoFocus);
        window.follow(20);
        QVERIFY(window.isVisible());
        // Keys typed as it appears go on to the work, never to Skip.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Space presses a button that has the focus, so a count of 0 shows that the keys went
        // elsewhere.
        QCOMPARE(skips, 0);
        QTest::mouseClick(window.Button1, Qt::LeftButton);
        // The mouse still reaches Skip though the button takes no focus, and exactly once.
        QCOMPARE(skips, 1);
        QCOMPARE(QApplication::focusWidget(), &work);
        QCOMPARE(QApplication::activeWindow(), &work);
    }

    void sitsWholeInTheMiddleOfItsWorkArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("a monitor to the right, panel on top") << QRect(1920, 30, 1280, 994);
        // Only 320 pixels wide, so the window has to fit a narrow area and not just be centred in
        // it.
        QTest::newRow("a small one") << QRect(0, 0, 320, 480);
        QTest::newRow("the primary monitor's") << QRect();
    }
    void sitsWholeInTheMiddleOfItsWorkArea()
    {
        QFETCH(QRect, area);
        // An empty rectangle becomes an empty function, which leaves the window to find its own
        // area. The explicit std::function gives both branches of the conditional one type.
        ShortBreakWindow window({{}, {}, area.isEmpty() ? std::function<QRect()>() : [area] { return area; }});
        // The idea is set before the window appears, so its line is part of the size that must fit
        // the area.
        window.setIdea(QStringLiteral("Turn your head gently from side to side."));
        // Counting starts at three digits, so the later and shorter texts would show up a window
        // that shrinks to its content.
        window.follow(300);
        const QRect workArea = area.isEmpty() ? QGuiApplication::primaryScreen()->availableGeometry() : area;
        const QRect at = window.frameGeometry();
        QVERIFY2(workArea.contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        // One pixel of slack, as QRect's centre is a whole number and an odd remainder cannot be
        // split evenly.
        QVERIFY(qAbs(at.center().x() - workArea.center().x()) <= 1);
        QVERIFY(qAbs(at.center().y() - workArea.center().y()) <= 1);
        // Smaller than the alert.
        QVERIFY(at.width() < TForm4::DesignWidth);
        QVERIFY(at.height() < TForm4::DesignHeight);
        // Counting down moves and resizes nothing, however the plural forms run.
        for (const qint64 left : {299ll, 100ll, 21ll, 1ll}) {
            window.follow(left);
            // The whole frame is compared, position and size, against the one measured at 300
            // seconds.
            QCOMPARE(window.frameGeometry(), at);
        }
    }

    void heardAsANotification()
    {
        ShortBreakWindow window({});
        QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::AlertMessage);
        if (!AccessibleEventSpy::bridgeActive())
            QSKIP("Qt passes accessibility events on only while its bridge to the desktop is active");
        // Created before the first tick, or it would miss the alert sent on appearing.
        AccessibleEventSpy spy;
        window.follow(20);
        window.follow(19);
        // The second tick must not announce the window again, which would interrupt a screen
        // reader each second.
        QCOMPARE(spy.within(&window).count(QAccessible::Alert), 1);
        // The name stays at the 20 seconds it was announced with, while the visible text goes on
        // counting.
        QCOMPARE(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name),
                 QStringLiteral("Look into the distance for 20 seconds"));
    }
};

QTEST_MAIN(TestShortBreakWindow)
#include "test_short_break_window.moc"
