/*
 * Checks the break alert window from outside: what it shows, when it may close, and what it
 * reports back through the services it was given. A test fills a Harness, takes an AlertServices
 * from it, builds a TForm4 and then plays the user and the clock, calling the timer slots directly
 * instead of waiting. The fifth Timer1Timer call ends the hold on Start Working, so tests about
 * closing run the countdown first. The services write into the Harness, which must therefore be
 * declared before the form and outlive it.
 */
#include "alert/TForm4.h"
#include "ui/Mnemonics.h"
#include "support/FakeSoundPlayer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// The services the window is given, with counters for what it did with them.
struct Harness {
    // A missing key and a stored empty text both come back from value() as an empty string, so a
    // service built on this map can't tell them apart.
    QHash<QString, QString> settings;
    QStringList log;
    // The media player gets a sound chosen in the settings and the chime player the default one.
    // Keeping them apart lets a test see which was used and which was stopped.
    FakeSoundPlayer media;
    FakeSoundPlayer chime;
    int beeps = 0;
    int broughtForward = 0;
    // Counts closes reported through alertClosed. Postponing has its own callback, so tests
    // compare the sum of both counters to show that just one of the two ran.
    int closed = 0;

    // The lambdas capture this Harness by address, so it must stay in place while a form holds
    // them. The services alertPostponed, translate, typing and breakIdea stay unset here; a test
    // that needs one assigns it before building the form.
    AlertServices services()
    {
        AlertServices s;
        s.alertText = [this] { return settings.value(QStringLiteral("Alert")); };
        s.soundSetting = [this] { return settings.value(QStringLiteral("Sound")); };
        s.addLogLine = [this](const QString &line) { log.append(line); };
        // The last entry is the fallback beep, counted so that tests can tell it from a chime that
        // really started.
        s.sound = {&media, &chime, QStringLiteral("/opt/tolvane/break.wav"), [this] { ++beeps; }};
        s.bringStatusWindowForward = [this] { ++broughtForward; };
        s.alertClosed = [this] { ++closed; };
        return s;
    }
};

// Tests that wait for the window drive its ticks by hand; the real timers would add ticks.
void stopTimers(TForm4 &form)
{
    // Timer3 is left running on purpose: the typing test expects it to be active while the alert
    // waits for quiet keys.
    form.Timer1->stop();
    form.Timer2->stop();
}

// Takes a fresh form from "5" through 4, 3, 2 and 1 to "Start Working", which the fifth tick
// enables. The first of these ticks also starts the sound, so callers can check the players
// afterwards.
void countDownToStartWorking(TForm4 &form)
{
    for (int i = 0; i < 5; ++i)
        form.Timer1Timer();
}

} // namespace

// Qt Test calls the private slots, once per row where a matching _data slot exists. Settings,
// counters and form are built inside the slot, so no row sees what another one left behind.
class TestAlertWindow : public QObject {
    Q_OBJECT

private slots:
    void alertTextFromSettings_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing") << false << QString() << "BREAK TIME !";
        QTest::newRow("empty") << true << QString() << "BREAK TIME !";
        // Only an empty text falls back to the built-in one. Trimming the value before that check
        // would break this row.
        QTest::newRow("blanks are text") << true << "   " << "   ";
        QTest::newRow("own text") << true << "Time to stretch your legs and rest your eyes"
                                  << "Time to stretch your legs and rest your eyes";
    }

    void alertTextFromSettings()
    {
        QFETCH(bool, stored);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        Harness h;
        if (stored)
            h.settings.insert(QStringLiteral("Alert"), value);
        TForm4 form(h.services());
        QCOMPARE(form.Label1->text(), shown);
        QVERIFY(form.Label1->wordWrap());
        QCOMPARE(form.windowTitle(), QStringLiteral("Tolvane"));
        QCOMPARE(form.size(), QSize(597, 380));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        // The pixel is taken close to the corner, away from the centred text, so that it shows the
        // background and not part of a letter.
        QCOMPARE(form.Label1->grab().toImage().pixelColor(2, 2), QColor(255, 255, 128));
    }

    // The idea sits below the text on the same yellow, translated, read with the alert;
    // the user's own text stays as written. No idea: the window as it always was.
    void breakIdeaBelowTheText_data()
    {
        QTest::addColumn<QString>("ownText");
        QTest::addColumn<QString>("idea");
        QTest::newRow("built-in text") << QString() << QStringLiteral("Take a short walk.");
        QTest::newRow("own text kept") << QStringLiteral("Rest, Ana!") << QStringLiteral("Drink a glass of water.");
        // An empty idea stands for the service not being set at all: the test then leaves
        // breakIdea unassigned rather than returning an empty string.
        QTest::newRow("ideas off") << QStringLiteral("Rest, Ana!") << QString();
    }
    void breakIdeaBelowTheText()
    {
        QFETCH(QString, ownText);
        QFETCH(QString, idea);
        Harness h;
        if (!ownText.isEmpty())
            h.settings.insert(QStringLiteral("Alert"), ownText);
        AlertServices services = h.services();
        // The added "~" shows which texts went through translation: the built-in heading and the
        // idea must carry it, the user's own text must not.
        services.translate = [](const QString &text) -> QString { return QStringLiteral("~") + text; };
        if (!idea.isEmpty())
            services.breakIdea = [&idea] { return idea; };
        TForm4 form(services);
        stopTimers(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString heading = ownText.isEmpty() ? QStringLiteral("~BREAK TIME !") : ownText;
        QCOMPARE(form.Label1->text(), heading);
        QCOMPARE(form.size(), QSize(597, 380));
        QCOMPARE(form.accessibleName(), heading);
        if (idea.isEmpty()) {
            QVERIFY(!form.Label3);
            // The search by name also rules out a label that was created but never stored in the
            // member.
            QVERIFY(!form.findChild<QLabel *>(QStringLiteral("Label3")));
            QVERIFY(form.accessibleDescription().isEmpty());
            // The text fills the whole area above the buttons, as before ideas existed.
            QCOMPARE(form.Label1->geometry(), QRect(10, 10, 597 - 20, 380 - 38 - 20));
            return;
        }
        QVERIFY(form.Label3);
        QCOMPARE(form.Label3->text(), QStringLiteral("~") + idea);
        QCOMPARE(form.accessibleDescription(), QStringLiteral("~") + idea);
        const QRect text = form.Label1->geometry();
        const QRect below = form.Label3->geometry();
        // QRect::bottom() is the last row inside the rectangle, so bottom() + 1 is the first free
        // one. Equality means that the two labels touch, with neither a gap nor an overlap.
        QCOMPARE(below.top(), text.bottom() + 1);
        QCOMPARE(below.left(), text.left());
        QCOMPARE(below.width(), text.width());
        QVERIFY(below.bottom() < form.Panel1->y());
        QCOMPARE(form.Label3->grab().toImage().pixelColor(2, 2), QColor(255, 255, 128));
        QCOMPARE(form.Label3->font().pixelSize(), TForm4::IdeaPixels);

        // Dismissed: the idea halves with the rest.
        form.Button2->click();
        // The size changes only some time after the click, so the check is repeated while events
        // are processed.
        QTRY_COMPARE(form.Label3->font().pixelSize(), TForm4::IdeaPixels / 2);
        QVERIFY(form.Label3->isVisible());
        form.done(QDialog::Rejected);
    }

    void countdownStartsSoundOnceThenEnables()
    {
        Harness h;
        TForm4 form(h.services());
        // Both timers already run after construction, before the window has been shown.
        QVERIFY(form.Timer1->isActive());
        QVERIFY(form.Timer2->isActive());
        QCOMPARE(form.Timer1->interval(), 1000);
        QCOMPARE(form.Button1->text(), QStringLiteral("5"));
        QVERIFY(!form.Button1->isEnabled());

        const QStringList captions{"4", "3", "2", "1", "Start Working", "Start Working"};
        // Steps count from 0, so step 4 is the fifth tick, the first with the button enabled. The
        // sixth tick repeats the last caption to show that counting on changes nothing and starts
        // no second chime.
        for (int step = 0; step < captions.size(); ++step) {
            form.Timer1Timer();
            QCOMPARE(form.Button1->text(), captions.at(step));
            QCOMPARE(form.Button1->isEnabled(), step >= 4);
            // The default chime starts with the first step and only then.
            QCOMPARE(h.chime.played.size(), 1);
        }
        // No sound is stored, so the media player must stay unused, and as the chime works there
        // is no reason to beep.
        QVERIFY(h.media.played.isEmpty());
        QCOMPARE(h.beeps, 0);
    }

    // The built-in texts follow the interface language; a text from the settings is
    // the user's own and the digits are no words.
    void builtInTextsTranslated()
    {
        Harness h;
        AlertServices services = h.services();
        services.translate = [](const QString &text) -> QString { return QStringLiteral("de:") + text; };
        TForm4 form(services);
        stopTimers(form);
        QCOMPARE(form.Label1->text(), QStringLiteral("de:BREAK TIME !"));
        // The mnemonic marker is taken out before comparing, so the test doesn't depend on which
        // letter carries it. Button1 is compared as it is below, so its caption must hold no
        // marker.
        QCOMPARE(withoutMnemonic(form.Button2->text()), QStringLiteral("de:Dismiss"));
        QStringList captions;
        for (int i = 0; i < 6; ++i) {
            form.Timer1Timer();
            captions << form.Button1->text();
        }
        QCOMPARE(captions, (QStringList{"4", "3", "2", "1", "de:Start Working", "de:Start Working"}));
        QVERIFY(form.Button1->isEnabled());

        // The services read the settings when called, not when they were built. The same services
        // object therefore gives the second form the new text.
        h.settings.insert(QStringLiteral("Alert"), QStringLiteral("Stretch!"));
        TForm4 own(services);
        stopTimers(own);
        QCOMPARE(own.Label1->text(), QStringLiteral("Stretch!"));
    }

    // The first nine ticks count although nothing shows: the tenth displays 00:00:10, not
    // 00:00:01.
    void elapsedShowsFromTheTenthSecond()
    {
        Harness h;
        TForm4 form(h.services());
        for (int i = 0; i < 9; ++i)
            form.Timer2Timer();
        QCOMPARE(form.Label2->text(), QString());
        form.Timer2Timer();
        QCOMPARE(form.Label2->text(), QStringLiteral("00:00:10"));
        form.Timer2Timer();
        QCOMPARE(form.Label2->text(), QStringLiteral("00:00:11"));
    }

    // Enter, Escape and a close from the window manager do nothing during the hold,
    // and afterwards all close the window exactly like Start Working.
    void closingOnlyAfterTheHold_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("enter") << "enter";
        QTest::newRow("escape") << "escape";
        QTest::newRow("window manager close") << "close";
    }

    void closingOnlyAfterTheHold()
    {
        QFETCH(QString, how);
        Harness h;
        // With a sound of the user's own, closing has to stop the media player; the default chime
        // would be left playing and could not show this.
        h.settings.insert(QStringLiteral("Sound"), QStringLiteral("/music/bell.mp3"));
        TForm4 form(h.services());
        stopTimers(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Keys go to Dismiss, the only button that can hold the focus during the hold:
        // Enter there must neither dismiss nor close.
        const auto attempt = [&] {
            if (how == u"enter")
                QTest::keyClick(form.Button2, Qt::Key_Return);
            else if (how == u"escape")
                QTest::keyClick(form.Button2, Qt::Key_Escape);
            else
                form.close();
        };

        // The same attempt is made twice, before and after the countdown, so the hold is the only
        // thing that can explain the different outcome.
        attempt();
        QVERIFY(form.isVisible());
        QVERIFY(!form.isDismissed());
        QCOMPARE(h.closed, 0);

        countDownToStartWorking(form);
        QVERIFY(h.media.isPlaying());
        attempt();
        QVERIFY(!form.isVisible());
        QCOMPARE(h.closed, 1);
        QCOMPARE(h.broughtForward, 1);
        QCOMPARE(h.media.stops, 1);
        QVERIFY(!form.Timer1->isActive());
    }

    // Typing into another program as the alert appears: the alert shows without the
    // keyboard, so neither the text nor a space or Enter reaches its buttons, until
    // the keys have been quiet or the alert is clicked.
    void keysTypedAsItAppearsDoNotReachIt_data()
    {
        QTest::addColumn<QString>("turn"); // how the user turns to the alert
        QTest::newRow("keys quiet") << "quiet";
        QTest::newRow("click on the text") << "click text";
        QTest::newRow("click on a button") << "click button";
    }

    void keysTypedAsItAppearsDoNotReachIt()
    {
        QFETCH(QString, turn);
        Harness h;
        // Setting alertPostponed is also what makes Button3 exist, and the key loop below needs it
        // as a target.
        int postponed = 0;
        // Captured by reference, so the test can later end the typing without building a new form.
        bool typing = true;
        AlertServices s = h.services();
        s.alertPostponed = [&postponed] { ++postponed; };
        s.typing = [&typing] { return typing; };
        TForm4 form(s);
        stopTimers(form);
        // Unlike a plain show(), present() asks the typing service whether the alert may take the
        // keyboard.
        form.present();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.takesKeys());
        QVERIFY(form.testAttribute(Qt::WA_ShowWithoutActivating));
        // Also where the window manager would give it the focus all the same.
        QVERIFY(form.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(form.Timer3->isActive());

        // The hold is ended first. Otherwise it would block Enter by itself, and the test would
        // pass even if typed keys reached the buttons.
        countDownToStartWorking(form);
        // Whatever has the focus, typed keys do nothing here.
        for (QWidget *target : {static_cast<QWidget *>(&form), static_cast<QWidget *>(form.Button1),
                                static_cast<QWidget *>(form.Button2), static_cast<QWidget *>(form.Button3)}) {
            // QTest sends the keys straight to the target, whatever has the focus. Space would
            // press a button, Return would close the window, and the text ends in a space as well.
            QTest::keyClick(target, Qt::Key_Space);
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClicks(target, QStringLiteral("hello "));
        }
        // One poll of Timer3 while typing still returns true must leave everything as it is.
        form.Timer3Timer(); // still typing
        QVERIFY(!form.takesKeys());
        QVERIFY(form.isVisible());
        QVERIFY(!form.isDismissed());
        QCOMPARE(postponed + h.closed, 0);

        if (turn == u"quiet") {
            typing = false;
            form.Timer3Timer();
        } else if (turn == u"click text") {
            QTest::mousePress(form.Label1, Qt::LeftButton);
            QTest::mouseRelease(form.Label1, Qt::LeftButton);
        } else {
            // The click on Dismiss does what it says and turns the keyboard over too.
            QTest::mouseClick(form.Button2, Qt::LeftButton);
            QVERIFY(form.isDismissed());
        }
        QVERIFY(form.takesKeys());
        QVERIFY(!form.Timer3->isActive());
        QVERIFY(!form.testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!form.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        // The same key that was ignored above now closes the window, which shows that the keyboard
        // has really been handed over.
        QTest::keyClick(form.Button2, Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QCOMPARE(h.closed, 1);
    }

    // A key whose press began before the alert took the keyboard presses nothing: not
    // its repeats, not its release. A fresh press does.
    void keyHeldFromBeforePressesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::newRow("Enter, default button") << int(Qt::Key_Return) << "Button2";
        QTest::newRow("space on Dismiss") << int(Qt::Key_Space) << "Button2";
        QTest::newRow("space on 5 more minutes") << int(Qt::Key_Space) << "Button3";
    }

    void keyHeldFromBeforePressesNothing()
    {
        QFETCH(int, key);
        QFETCH(QString, button);
        Harness h;
        int postponed = 0;
        AlertServices s = h.services();
        s.alertPostponed = [&postponed] { ++postponed; };
        // Nobody is typing, so the alert takes the keyboard at once. What is ignored below is
        // ignored because the key was already down, not because the window refuses keys.
        s.typing = [] { return false; };
        TForm4 form(s);
        stopTimers(form);
        form.present();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.takesKeys());
        countDownToStartWorking(form);
        QWidget *target = form.findChild<QPushButton *>(button);
        QVERIFY(target);
        // The events are built by hand because the auto-repeat flag must be set and the release
        // sent apart from its press, which keyClick doesn't allow.
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
                            repeat);
            QApplication::sendEvent(target, &event);
        };
        // Repeats followed by a release, with no first press, are what the window sees when the
        // key went down in another program.
        for (int i = 0; i < 3; ++i)
            send(QEvent::KeyPress, true);
        send(QEvent::KeyRelease, false);
        QVERIFY(form.isVisible());
        QVERIFY(!form.isDismissed());
        QCOMPARE(postponed + h.closed, 0);

        send(QEvent::KeyPress, false);
        send(QEvent::KeyRelease, false);
        // The rows end differently: Enter and the postpone button close the window, while space on
        // Dismiss only shrinks it. Either one proves that the fresh press worked.
        QVERIFY(form.isDismissed() || !form.isVisible());
    }

    // "5 more minutes": only when offered, usable during the hold, and its close is
    // told apart from Start Working.
    void postponeButton_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("offered") << true;
        QTest::newRow("not offered") << false;
    }

    void postponeButton()
    {
        QFETCH(bool, offered);
        Harness h;
        h.settings.insert(QStringLiteral("Sound"), QStringLiteral("/music/bell.mp3"));
        int postponed = 0;
        AlertServices s = h.services();
        // Whether this callback is set decides if the button exists; without it Button3 stays
        // null.
        if (offered)
            s.alertPostponed = [&postponed] { ++postponed; };
        s.translate = [](const QString &text) -> QString { return QStringLiteral("de:") + text; };
        TForm4 form(s);
        stopTimers(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (!offered) {
            QVERIFY(!form.Button3);
            return;
        }
        QCOMPARE(withoutMnemonic(form.Button3->text()), QStringLiteral("de:5 more minutes"));
        QVERIFY(form.Button3->isVisible());
        // A single tick is enough to have a sound to stop while the hold still has four ticks to
        // go, so postponing is tested in the middle of it.
        form.Timer1Timer(); // the sound starts; Start Working is still held back
        QVERIFY(h.media.isPlaying());
        QVERIFY(!form.Button1->isEnabled());
        form.Button3->click();
        QVERIFY(!form.isVisible());
        QVERIFY(form.isPostponed());
        QCOMPARE(postponed, 1);
        QCOMPARE(h.closed, 0);
        QCOMPARE(h.media.stops, 1);
        form.done(QDialog::Accepted); // a second close runs nothing again
        QCOMPARE(postponed + h.closed, 1);
    }

    // The opposite of the user's own sound, which closing stops: the default chime plays on after
    // the window has gone.
    void startWorkingLeavesTheDefaultChimePlaying()
    {
        Harness h;
        TForm4 form(h.services());
        countDownToStartWorking(form);
        QVERIFY(h.chime.isPlaying());
        form.Button1->click();
        QVERIFY(h.chime.isPlaying());
        QCOMPARE(h.chime.stops, 0);
        QCOMPARE(h.closed, 1);
    }

    // A text that can't be read falls back to the built-in one, and a sound setting that can't be
    // read to the default chime. As the chime fails too, one beep is left, and the later ticks
    // don't try again. The throwing log must not keep the window from showing or closing.
    void failingServicesDoNotStopTheAlert()
    {
        Harness h;
        AlertServices s = h.services();
        s.alertText = []() -> QString { throw TolvaneError(QStringLiteral("unreadable")); };
        s.soundSetting = []() -> QString { throw TolvaneError(QStringLiteral("unreadable")); };
        s.addLogLine = [](const QString &) { throw TolvaneError(QStringLiteral("disk full")); };
        h.chime.failAll = true;
        TForm4 form(s);
        form.show();
        countDownToStartWorking(form);
        QCOMPARE(form.Label1->text(), QStringLiteral("BREAK TIME !"));
        QCOMPARE(h.beeps, 1);
        form.Button1->click();
        QCOMPARE(h.closed, 1);
    }

    void dismissShrinksToTheTopRightCorner()
    {
        Harness h;
        TForm4 form(h.services());
        stopTimers(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(h.log, QStringList{"Break time."});

        // The outer size, frame included, is halved.
        const QSize outer = form.frameGeometry().size();
        // Integer division rounds down: an outer size of 597 by 380 gives 298 by 190.
        const QSize half(outer.width() / 2, outer.height() / 2);
        form.Button2->click();
        QVERIFY(form.Button2->isHidden());
        const QRect screen = form.screen()->geometry();
        QTRY_COMPARE(form.frameGeometry().size(), half);
        // The left edge is the right end of the screen less the halved width: on a screen 800 wide
        // starting at 0, a window 298 wide lands at x = 502. QRect::right() would be one less than
        // the sum used here.
        QTRY_COMPARE(form.pos(), QPoint(screen.x() + screen.width() - half.width(), screen.y()));
        QCOMPARE(form.Label1->font().pixelSize(), 32);
        // Compared in steps of 1/255, because a halved opacity need not come back as exactly the
        // same fraction.
        QCOMPARE(qRound(form.windowOpacity() * 255), 128);
        QVERIFY(form.isVisible());

        // Still counting and timing in the corner; the log keeps one line; one close.
        for (int i = 0; i < 10; ++i)
            form.Timer2Timer();
        QCOMPARE(form.Label2->text(), QStringLiteral("00:00:10"));
        countDownToStartWorking(form);
        // Showing the window again must not write a second log line; the list compared at the end
        // still holds one.
        form.hide();
        form.show();
        QTest::keyClick(&form, Qt::Key_Return);
        QVERIFY(!form.isVisible());
        // The window is already closed by Return, so this second close must not report again.
        form.done(QDialog::Rejected);
        QCOMPARE(h.closed, 1);
        QCOMPARE(h.log, QStringList{"Break time."});
    }

    void dragging_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("text, left") << "Label1" << Qt::LeftButton << true;
        QTest::newRow("text, middle") << "Label1" << Qt::MiddleButton << true;
        QTest::newRow("text, right") << "Label1" << Qt::RightButton << false;
        QTest::newRow("panel") << "Panel1" << Qt::LeftButton << true;
        QTest::newRow("form") << "Form4" << Qt::LeftButton << true;
        QTest::newRow("elapsed label") << "Label2" << Qt::LeftButton << false;
        QTest::newRow("dismiss button") << "Button2" << Qt::LeftButton << false;
        QTest::newRow("disabled start button") << "Button1" << Qt::LeftButton << false;
    }

    void dragging()
    {
        QFETCH(QString, target);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, moves);
        Harness h;
        TForm4 form(h.services());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // findChild looks only below the form and would never return the form itself, hence the
        // special case for its name.
        QWidget *w = target == u"Form4" ? &form : form.findChild<QWidget *>(target);
        QVERIFY(w);

        const QPoint start = form.pos();
        const QPoint local(5, 5);
        const QPoint global = w->mapToGlobal(local);
        // Offsets count from the point of the press, not from the previous move. Moves to (30, 20)
        // and then (50, 25) must shift the window by (50, 25) in all; adding them up would give
        // (80, 45).
        const auto send = [&](QEvent::Type type, QPoint by, Qt::MouseButton b, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(local + by), QPointF(global + by), b, held, Qt::NoModifier);
            QApplication::sendEvent(w, &event);
        };
        send(QEvent::MouseButtonPress, {}, button, button);
        send(QEvent::MouseMove, {30, 20}, Qt::NoButton, button);
        send(QEvent::MouseMove, {50, 25}, Qt::NoButton, button);
        send(QEvent::MouseButtonRelease, {50, 25}, button, Qt::NoButton);
        QCOMPARE(form.pos(), moves ? start + QPoint(50, 25) : start);
        QVERIFY(!form.dragging);
        // A move with no button held, after the release, must leave the window where it was
        // dropped.
        send(QEvent::MouseMove, {80, 80}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(form.pos(), moves ? start + QPoint(50, 25) : start);
    }

    // The alert returns at once and blocks no other window: after another window
    // had the focus, Enter on the re-activated alert still starts work.
    void showAlertLeavesOtherWindowsUsable()
    {
        Harness h;
        QWidget other;
        other.setWindowTitle(QStringLiteral("elsewhere"));
        QTimer driver;
        int seen = 0;
        // Both flags start with the failing value, so the test can't pass if the driver never
        // finds the alert.
        bool modal = true;
        bool otherActive = false;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            TForm4 *form = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *alert = qobject_cast<TForm4 *>(w); alert && alert->isVisible())
                    form = alert;
            // Ticks without a visible alert return before counting. The first one that finds it
            // sees 0 and goes on, and any later one returns here.
            if (!form || seen++)
                return;
            modal = form->isModal() || QApplication::activeModalWidget() != nullptr;
            other.show();
            other.activateWindow();
            otherActive = QTest::qWaitForWindowActive(&other);
            // The real timers still run in this test, but ticks beyond the fifth change nothing,
            // so they do no harm.
            countDownToStartWorking(*form);
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form);
            QTest::keyClick(form, Qt::Key_Return);
        });
        driver.start(20);
        // The QPointer turns null when the window is deleted, which lets the test watch a window
        // it doesn't own.
        const QPointer<TForm4> shown = TForm4::showAlert(h.services());
        QVERIFY(shown);
        QCOMPARE(h.closed, 0); // still open: nothing waited for it
        // Waiting here runs the event loop, which gives the driver its chance to find the alert
        // and close it.
        QTRY_COMPARE(h.closed, 1);
        driver.stop();
        QTRY_VERIFY(!shown); // freed once closed
        QCOMPARE(seen, 1);
        QVERIFY(!modal);
        QVERIFY(otherActive);
        QCOMPARE(h.closed, 1);
        QCOMPARE(h.broughtForward, 1);
        QCOMPARE(h.log, QStringList{"Break time."});
    }

    // The program ending under an open alert still runs its closing path, once.
    void endNowClosesOnce()
    {
        Harness h;
        const QPointer<TForm4> shown = TForm4::showAlert(h.services());
        // Called during the hold, with no countdown: unlike a user's close, this one is not held
        // back.
        shown->endNow();
        QCOMPARE(h.closed, 1);
        QVERIFY(!shown->isVisible());
        QTRY_VERIFY(!shown);
        // Counted again after the deletion, as destroying the window must not report a second
        // close.
        QCOMPARE(h.closed, 1);
    }

    void minimisedAlertComesStraightBack()
    {
        Harness h;
        TForm4 form(h.services());
        stopTimers(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!form.isMinimized());
        QVERIFY(form.isVisible());
        // Being minimised and restored must not count as closing.
        QCOMPARE(h.closed, 0);
    }

    // The stored text keeps the full size when it fits; a longer one shrinks until
    // all of it shows, also in the dismissed, half-sized window.
    void alertTextFitsTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dismissed");
        QTest::addColumn<int>("pixels"); // 0: smaller than the full size
        const QString paragraph = QStringLiteral("Stand up, look out of the window, roll your shoulders and "
                                                 "drink a glass of water before you go on working today");
        QTest::newRow("short") << QStringLiteral("BREAK TIME !") << false << 64;
        QTest::newRow("short dismissed") << QStringLiteral("BREAK TIME !") << true << 32;
        QTest::newRow("paragraph") << paragraph << false << 0;
        QTest::newRow("paragraph dismissed") << paragraph << true << 0;
        // A single word offers no space to wrap at, so here the width has to force the smaller
        // font, not the number of lines.
        QTest::newRow("one long word") << QStringLiteral("Pausepausepausepausepausepause") << false << 0;
    }

    void alertTextFitsTheWindow()
    {
        QFETCH(QString, text);
        QFETCH(bool, dismissed);
        QFETCH(int, pixels);
        Harness h;
        h.settings.insert(QStringLiteral("Alert"), text);
        TForm4 form(h.services());
        stopTimers(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (dismissed) {
            const QSize outer = form.frameGeometry().size();
            const QSize half(outer.width() / 2, outer.height() / 2);
            form.Button2->click();
            // The label may be measured only once the window has reached its final size; before
            // that, font and area could belong to different moments.
            QTRY_COMPARE(form.frameGeometry().size(), half);
        }
        const QFont font = form.Label1->font();
        QVERIFY(font.bold());
        const int full = dismissed ? 32 : 64;
        if (pixels)
            QCOMPARE(font.pixelSize(), pixels);
        else
            QVERIFY2(font.pixelSize() < full && font.pixelSize() > 4, qPrintable(QString::number(font.pixelSize())));
        const QRect area = form.Label1->contentsRect();
        // The text is laid out afresh with the font the label chose. The result may be larger than
        // the area passed in: too wide for a word that can't wrap, too high for too many lines,
        // which is what the two checks below catch.
        const QRect needed = QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
        QVERIFY(needed.width() <= area.width());
        QVERIFY(needed.height() <= area.height());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAlertWindow)
#include "test_alert_window.moc"
