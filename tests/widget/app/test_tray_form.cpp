/*
 * Runs the whole tray form on a fixture with a fake pointer, clock, power source and tray, and
 * checks that the menu, tooltip, status window, engine, settings.ini and log agree. A test
 * prepares the fixture first and then calls create(), which reads the stored settings and starts
 * the engine; a second create() on the same fixture acts as a restart. Time passes by moving the
 * pointer, advancing the clock and calling Timer1Timer(), one call to a second. A tick without
 * pointer movement counts as idle.
 */
#include "TrayFormFixture.h"
#include "alert/HeadsUpNotice.h"
#include "alert/ShortBreakWindow.h"
#include "app/ui/ShortBreakView.h"
#include "settings/TForm3.h"
#include "stats/StatsRecording.h"
#include "ui/Mnemonics.h"
#include "engine/PauseTimes.h"
#include "app/versioninfo/VersionInfo.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

// Each test builds its own fixture, so no settings, log lines or clock time pass from one test to
// the next, and the order of the tests does not matter.
class TestTrayForm : public QObject {
    Q_OBJECT

private slots:
    void startUpMakesValuesLogAndWindow()
    {
        TrayFormFixture f;
        TAppForm &form = f.create();
        QCOMPARE(form.values().AppName, QStringLiteral("QUARNIX - Tolvane"));
        QCOMPARE(form.values().AppVersion, GetEXEFixedFileVersion(f.programFile()).majorMinor());
        // The comparison above would also hold if both sides had read 0.0, so that value is ruled
        // out separately.
        QVERIFY(form.values().AppVersion != QStringLiteral("0.0"));
        QCOMPARE(form.values().DataFolder, f.program.path() + u'/');
        // Start-up must not leave chk.tmp behind in the data folder, which here is the program's
        // own folder.
        QVERIFY(!QFile::exists(f.program.file(QStringLiteral("chk.tmp"))));
        const QStringList log = f.logLines();
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().endsWith(QStringLiteral("> Software started.")));
        QVERIFY(form.Form2()->isVisible());
        QCOMPARE(form.Form2()->My7Seg1->Text(), QStringLiteral("020:00"));
        QVERIFY(form.app().engine().isEnabled());
        QVERIFY(form.menu().Enable1->isChecked());
        QVERIFY(f.errors.isEmpty());
    }

    void menuItemsInOrderWithTheirStates()
    {
        TrayFormFixture f;
        TrayMenu &menu = f.create().menu();
        QStringList names;
        for (QAction *action : menu.PopupMenu1.actions())
            names.append(action->objectName());
        // actions() returns separators along with the items, so this list fixes their places too.
        // A new menu entry has to be added here at its position.
        const QStringList expected{"UpdateNotifications1", "UpdateNotificationsBar", "Enable1", "PauseFor1",
                                   "ResetWorkTime1", "ShowWindow1", "StayonTop1", "Testalert1", "Settings1",
                                   "Statistics1", "N2", "Help1", "Language1", "SendFeedback1", "About1", "N1",
                                   "Exit1"};
        QCOMPARE(names, expected);
        QVERIFY(menu.UpdateNotifications1->isChecked());
        QVERIFY(!menu.UpdateNotifications1->isEnabled());
        QVERIFY(menu.Enable1->isChecked());
        QVERIFY(!menu.StayonTop1->isChecked());
        // The mnemonic is taken out before comparing, since the letter it marks may change without
        // the caption being wrong.
        QCOMPARE(withoutMnemonic(menu.About1->text()), QStringLiteral("About"));
        QCOMPARE(withoutMnemonic(menu.Settings1->text()), QStringLiteral("Settings..."));
        QCOMPARE(menu.PopupMenu1.defaultAction(), menu.Exit1);
        QVERIFY(menu.Exit1->font().bold());
        QVERIFY(!menu.Exit1->icon().isNull());
    }

    void captionsFollowTheStoredLanguage()
    {
        TrayFormFixture f;
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\nLanguageFile=German.lang.txt\r\n");
        TAppForm &form = f.create();
        QCOMPARE(form.language().CurrentLanguageName(), QStringLiteral("German"));
        QCOMPARE(withoutMnemonic(form.menu().Exit1->text()), form.language().Translate(QStringLiteral("Exit")));
        // The line above would also pass if Translate handed back the English text unchanged, so
        // the caption is checked to differ from it.
        QVERIFY(form.menu().Exit1->text() != QStringLiteral("Exit"));
        QVERIFY(form.Form2()->Label2->text().contains(form.language().Translate(QStringLiteral("Next Rest:"))));
    }

    void enableTogglesEngineMarkAndLook()
    {
        TrayFormFixture f;
        TAppForm &form = f.create();
        form.menu().Enable1->trigger();
        QVERIFY(!form.app().engine().isEnabled());
        QVERIFY(!form.menu().Enable1->isChecked());
        // Switching off stops the one-second timer itself; it is not left running with its ticks
        // ignored.
        QVERIFY(!form.app().engine().isTimer1Active());
        form.menu().Enable1->trigger();
        QVERIFY(form.app().engine().isEnabled());
        QVERIFY(form.menu().Enable1->isChecked());
        // Reset Work Time while paused enables the engine again.
        form.menu().Enable1->trigger();
        // The engine is off at this point, after the third click on Enable, so the reset has to
        // switch it on and set the check mark as well.
        form.menu().ResetWorkTime1->trigger();
        QVERIFY(form.app().engine().isEnabled());
        QVERIFY(form.menu().Enable1->isChecked());
    }

    // The tray tooltip and the status window's description say where breaks stand; a
    // minute and a half of counting changes them once.
    // The stored short breaks reach the schedule at start; the window opens after a
    // minute of work, counts the idle seconds down in the user's language, and how
    // each one ends reaches the log and the record.
    void shortBreaksFollowTheSettings()
    {
        TrayFormFixture f;
        // One minute and five seconds keep the run short, and neither is a default. BreakIdeas=OFF
        // is what leaves Label2 hidden further down.
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\nShortBreakMinutes=1\r\nShortBreakSeconds=5\r\n"
                                                        "LanguageFile=German.lang.txt\r\nBreakIdeas=OFF\r\n");
        TAppForm &form = f.create();
        // Plays n seconds, with or without the user at work. The pointer and the clock are moved
        // before the tick, because the tick is what looks at them; moved afterwards, they would
        // count for the next second.
        const auto seconds = [&](int n, bool working) {
            for (int i = 0; i < n; ++i) {
                if (working)
                    f.pointer.moveBy(1, 0);
                f.clock.advance(std::chrono::seconds(1));
                form.app().engine().Timer1Timer();
            }
        };
        // Fifty-nine worked seconds are one short of the minute, so no window has been made yet.
        // The next second opens it.
        seconds(59, true);
        QVERIFY(!form.shortBreakView().window());
        seconds(1, true);
        ShortBreakWindow *window = form.shortBreakView().window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->Label1->text(), QStringLiteral("Schauen Sie 5 Sekunden in die Ferne"));
        QCOMPARE(window->Button1->text(), QStringLiteral("Überspringen"));
        QVERIFY(window->Label2->isHidden());
        // Four of the five idle seconds leave one, which also brings up the singular "Sekunde".
        // The fifth, below, ends the break as taken.
        seconds(4, false);
        QCOMPARE(window->Label1->text(), QStringLiteral("Schauen Sie 1 Sekunde in die Ferne"));
        seconds(1, false);
        QVERIFY(!window->isVisible());
        // Counts by the end of the line, which leaves whatever stands before the message out of
        // the comparison. "> Short break." does not match the line for a skipped one, as that ends
        // in "skipped."
        const auto logged = [&f](const QString &message) {
            const QStringList lines = f.logLines();
            return std::count_if(lines.begin(), lines.end(), [&message](const QString &l) { return l.endsWith(message); });
        };
        QCOMPARE(logged(QStringLiteral("> Short break.")), 1);

        // A full minute of work after the first break makes the second one due. The ticks so far
        // are 59 + 1 + 4 + 1 + 60 = 125, the number taken off the regular 20 minutes at the end of
        // this test.
        seconds(60, true);
        QVERIFY(window->isVisible());
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(logged(QStringLiteral("> Short break skipped.")), 1);
        QCOMPARE(logged(QStringLiteral("> Short break.")), 1);
        // The record is kept by day, so the totals are added up over all pending days. The skipped
        // break counts as due but not as taken, which gives two due and one taken.
        qint64 due = 0, taken = 0;
        for (const DayStats &day : form.statistics()->recorder().pending().days) {
            due += day.shortBreaksDue;
            taken += day.shortBreaksTaken;
        }
        QCOMPARE(due, 2);
        QCOMPARE(taken, 1);
        // The regular countdown went on as if there had been none.
        QCOMPARE(form.app().engine().snapshot().workCountdownSeconds, 20 * 60 - 125);
    }

    // Off by default; Save in the settings dialog turns them on for the running program.
    void shortBreaksTurnedOnInTheDialog()
    {
        TrayFormFixture f;
        TAppForm &form = f.create();
        const auto work = [&](int n) {
            for (int i = 0; i < n; ++i) {
                f.pointer.moveBy(1, 0);
                f.clock.advance(std::chrono::seconds(1));
                form.app().engine().Timer1Timer();
            }
        };
        // More than three minutes of work without a window shows that short breaks are off when
        // nothing is stored.
        work(200);
        QVERIFY(!form.shortBreakView().window());

        form.Settings1Click();
        QCOMPARE(form.openSettingsDialogs().size(), 1);
        auto *dialog = qobject_cast<TForm3 *>(form.openSettingsDialogs().first());
        QVERIFY(dialog);
        // The spin box is looked up by its object name, so renaming it makes findChild return null
        // here.
        dialog->findChild<QSpinBox *>(QStringLiteral("ShortBreakEvery"))->setValue(2);
        dialog->BitBtn1Click();
        QCOMPARE(f.setting(QStringLiteral("ShortBreakMinutes")), QStringLiteral("2"));
        // Two minutes are 120 seconds: 119 bring nothing and one more opens the window. The 200
        // seconds worked before Save do not count towards them, or the window would have come at
        // once.
        work(119);
        QVERIFY(!form.shortBreakView().window());
        work(1);
        QVERIFY(form.shortBreakView().window() && form.shortBreakView().window()->isVisible());
        // Only the interval was changed in the dialog, so the 20 seconds in this text are the
        // default length.
        QCOMPARE(form.shortBreakView().window()->Label1->text(), QStringLiteral("Look into the distance for 20 seconds"));
    }

    void tooltipFollowsTheState()
    {
        TrayFormFixture f;
        TAppForm &form = f.create();
        QCOMPARE(form.TrayIcon1().toolTip(), QStringLiteral("Next break in 20 min"));
        QCOMPARE(form.Form2()->statusText(), QStringLiteral("Next break in 20 min"));
        // Only changes are recorded. A tooltip that jumped back and forth between two texts would
        // therefore add entries and fail the comparison, even if it ended on the right one.
        QStringList seen{form.TrayIcon1().toolTip()};
        for (int second = 0; second < 90; ++second) {
            f.pointer.moveBy(1, 0);
            f.clock.advance(std::chrono::seconds(1));
            form.app().engine().Timer1Timer();
            if (form.TrayIcon1().toolTip() != seen.last())
                seen.append(form.TrayIcon1().toolTip());
        }
        // Ninety of the 1200 seconds are used up. The remaining 1110 are eighteen and a half
        // minutes, which the text gives as 19.
        QCOMPARE(seen, QStringList({QStringLiteral("Next break in 20 min"), QStringLiteral("Next break in 19 min")}));

        form.menu().Enable1->trigger();
        QCOMPARE(form.TrayIcon1().toolTip(), QStringLiteral("Breaks off"));
        QCOMPARE(form.Form2()->statusText(), QStringLiteral("Breaks off"));
        // Switching on again goes on with the countdown where it stood: the tooltip returns to 19
        // minutes, not to a fresh 20.
        form.menu().Enable1->trigger();
        QCOMPARE(form.TrayIcon1().toolTip(), QStringLiteral("Next break in 19 min"));
    }

    void tooltipInTheStoredLanguage()
    {
        TrayFormFixture f;
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\nLanguageFile=German.lang.txt\r\n");
        TAppForm &form = f.create();
        // The tooltip is in German from the start, before any tick or menu click could have
        // rewritten it.
        QCOMPARE(form.TrayIcon1().toolTip(), QStringLiteral("Nächste Pause in 20 Min."));
        form.menu().Enable1->trigger();
        QCOMPARE(form.TrayIcon1().toolTip(), QStringLiteral("Pausen aus"));
    }

    void pauseForShowsItsEndAndOutlivesARestart()
    {
        TrayFormFixture f;
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\nLanguageFile=German.lang.txt\r\n");
        TAppForm &form = f.create();
        QStringList choices;
        // Each action carries its length in minutes as data. Until tomorrow has no fixed length
        // and carries 0.
        for (QAction *action : form.menu().PauseForMenu.actions())
            choices << action->objectName() + u'=' + action->data().toString();
        QCOMPARE(choices, (QStringList{"Pause30Minutes1=30", "Pause1Hour1=60", "Pause2Hours1=120",
                                       "PauseUntilTomorrow1=0"}));
        QCOMPARE(withoutMnemonic(form.menu().PauseFor1->text()), QStringLiteral("Pausieren für"));

        form.menu().Pause1Hour1->trigger();
        // The expected end is worked out from the fake clock, which stands still between the click
        // and this line, so it matches to the second.
        const QDateTime end = PauseTimes::fromTimePoint(f.clock.now()).addSecs(3600);
        // The caption gives the end in local time, in hours and minutes. The stored value is read
        // back as a date and compared as a point in time, so its time zone does not matter.
        const QString caption = QStringLiteral("Pausiert bis ") + end.toLocalTime().toString(QStringLiteral("HH:mm"));
        QCOMPARE(form.app().engine().state(), EngineState::Paused);
        QVERIFY(!form.menu().Enable1->isChecked());
        QCOMPARE(form.TrayIcon1().toolTip(), caption);
        QCOMPARE(form.Form2()->windowTitle(), caption);
        QCOMPARE(QDateTime::fromString(f.setting(QStringLiteral("PausedUntil")), Qt::ISODate), end);

        // A restart goes on with the same pause.
        f.form.reset();
        // The first form has been destroyed, so the pause can come only from settings.ini. The
        // clock has not moved, and the stored end is still an hour ahead.
        TAppForm &again = f.create();
        QCOMPARE(again.app().engine().state(), EngineState::Paused);
        QCOMPARE(again.TrayIcon1().toolTip(), caption);
        QCOMPARE(again.app().engine().pausedUntil(), std::optional(PauseTimes::toTimePoint(end)));

        // Enable ends it: the usual captions come back and the stored end goes.
        again.menu().Enable1->trigger();
        QVERIFY(again.app().engine().isEnabled());
        // The pause leaves nothing of the countdown behind it: a full 20 minutes lie ahead, and
        // the window's title is the plain one again.
        QCOMPARE(again.TrayIcon1().toolTip(), QStringLiteral("Nächste Pause in 20 Min."));
        QCOMPARE(again.Form2()->windowTitle(), QStringLiteral("Tolvane"));
        QCOMPARE(f.setting(QStringLiteral("PausedUntil")), QString());
    }

    // The stored choices reach the engine at start; a held break says why it waits
    // in the tooltip and the title, in the user's language.
    void heldBreakSaysWhyItWaits()
    {
        TrayFormFixture f;
        f.program.write(QStringLiteral("settings.ini"),
                        "[Settings]\r\nMinutes=1\r\nLanguageFile=German.lang.txt\r\nHoldForDoNotDisturb=OFF\r\n"
                        "HoldForPrograms=slides, call\r\nPostponeLimit=0\r\n");
        TAppForm &form = f.create();
        // The first value is the OFF from the file, the second is a choice the file leaves out and
        // so keeps its default. The program list is split at the comma and loses the blank after
        // it.
        QCOMPARE(f.quiet.choices(), (QuietChoices{false, true, {"slides", "call"}}));
        // A limit of 0 allows no postponing at all; it does not mean unlimited.
        QVERIFY(!form.app().engine().canPostpone());

        f.fullScreen.set(true);
        form.app().engine().ResetWorkTime1Click();
        // The period is one minute, and the loop runs 61 ticks rather than 60. The pointer moves
        // in each, so that the idle rule does not reset the count before the break falls due.
        for (int i = 0; i < 61; ++i) {
            f.pointer.moveBy(1, 0);
            f.clock.advance(std::chrono::seconds(1));
            form.app().engine().Timer1Timer();
        }
        QCOMPARE(form.app().engine().state(), EngineState::Held);
        const QString why = QStringLiteral("Pause wartet: ein Vollbildfenster");
        QCOMPARE(form.TrayIcon1().toolTip(), why);
        QCOMPARE(form.Form2()->windowTitle(), why);

        // Reset Work Time drops the waiting break although the full-screen window is still there,
        // and the captions go back to normal with it.
        form.menu().ResetWorkTime1->trigger();
        QCOMPARE(form.app().engine().state(), EngineState::Counting);
        QVERIFY(form.TrayIcon1().toolTip().startsWith(QStringLiteral("Nächste Pause in")));
        QCOMPARE(form.Form2()->windowTitle(), QStringLiteral("Tolvane"));
    }

    void storedPauseIsTakenUpOnlyWhenUsable_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("paused");
        // The fake clock starts at 2026-01-01T00:00:00Z.
        QTest::newRow("ahead") << "2026-01-01T00:30:00Z" << true;
        QTest::newRow("over") << "2025-12-31T23:59:00Z" << false;
        QTest::newRow("garbage") << "half past two" << false;
        // This is a valid time in the future and is still refused, so there is a limit to how far
        // ahead a stored pause may end.
        QTest::newRow("a year ahead") << "2027-01-01T00:00:00Z" << false;
    }

    void storedPauseIsTakenUpOnlyWhenUsable()
    {
        QFETCH(QString, stored);
        QFETCH(bool, paused);
        TrayFormFixture f;
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\nPausedUntil=" + stored.toUtf8() + "\r\n");
        TAppForm &form = f.create();
        QCOMPARE(form.app().engine().state() == EngineState::Paused, paused);
        // A stored pause that is taken up must keep the one-second timer from running at all after
        // start.
        QCOMPARE(form.app().engine().isTimer1Active(), !paused);
        // What cannot be used is not kept either.
        QCOMPARE(f.setting(QStringLiteral("PausedUntil")), paused ? stored : QString());
        // The refused rows are finished here. The rest plays the accepted pause to its end.
        if (!paused)
            return;
        // The clock lands exactly on the stored end, 00:30:00, and not past it, so an end just
        // reached already counts as over. PauseTimerTimer() is called by hand, as moving the fake
        // clock fires no real timer.
        f.clock.advance(std::chrono::minutes(30));
        form.app().engine().PauseTimerTimer();
        QVERIFY(form.app().engine().isEnabled());
        // A fresh period reads whole once its first second has been counted.
        f.pointer.moveBy(1, 0);
        f.clock.advance(std::chrono::seconds(1));
        form.app().engine().Timer1Timer();
        QCOMPARE(form.TrayIcon1().toolTip(), QStringLiteral("Next break in 20 min"));
        QCOMPARE(f.setting(QStringLiteral("PausedUntil")), QString());
    }

    void stayOnTopWritesEachToggle()
    {
        TrayFormFixture f;
        TAppForm &form = f.create();
        // The setting is read back after each click, so it has to be written at the toggle and not
        // saved up until the program ends.
        form.menu().StayonTop1->trigger();
        QCOMPARE(f.setting(QStringLiteral("StayOnTop")), QStringLiteral("ON"));
        QVERIFY(form.Form2()->stayOnTopRunning());
        form.menu().StayonTop1->trigger();
        QCOMPARE(f.setting(QStringLiteral("StayOnTop")), QStringLiteral("OFF"));
        QVERIFY(!form.Form2()->stayOnTopRunning());
    }

    void storedStayOnTopIsClickedAtStart()
    {
        TrayFormFixture f;
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\nStayOnTop=ON\r\n");
        TAppForm &form = f.create();
        // Both are checked because the stored value has to act as a click does: the mark alone
        // would leave the window without its stay-on-top behaviour.
        QVERIFY(form.menu().StayonTop1->isChecked());
        QVERIFY(form.Form2()->stayOnTopRunning());
    }

    void refusedWriteIsReportedNotThrown()
    {
        TrayFormFixture f;
        // The file has to exist before its permissions can be taken away.
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\n");
        TAppForm &form = f.create();
        const QString path = f.program.file(QStringLiteral("settings.ini"));
        QFile::setPermissions(path, QFile::ReadOwner);
        // Errors from start-up are dropped, so that the list compared below holds just the one
        // from this click.
        f.errors.clear();
        form.menu().StayonTop1->trigger();
        // Write permission is given back before the comparison, because a failing QCOMPARE leaves
        // the function at once and would leave the file read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(f.errors, QStringList{QStringLiteral("Unable to write to %1").arg(path)});
    }

    void showWindowKeepsTheWholeWindowInTheWorkArea_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QPoint>("expected");
        // The virtual geometry spans all monitors, while the available one is the primary screen
        // without panels and docks. The places are measured from the first, the expected results
        // from the second.
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        // Flush right is finished in the test, where the window's frame is known.
        const int flushRight = -1;
        QTest::newRow("inside stays") << QPoint(work.left() + 10, work.top() + 10)
                                      << QPoint(work.left() + 10, work.top() + 10);
        // With a window 265 wide, these three rows show 50 pixels, 100 pixels and nothing of it.
        // All of them must end flush with the right edge, so a partly visible window is moved as
        // well.
        QTest::newRow("50 inside the right end") << QPoint(desktop.width() - 50, 10) << QPoint(flushRight, 10);
        QTest::newRow("exactly 100 inside") << QPoint(desktop.width() - 100, 10) << QPoint(flushRight, 10);
        QTest::newRow("beyond the right end") << QPoint(desktop.width() + 20, 10) << QPoint(flushRight, 10);
        // Only the direction that is off is corrected: x goes to the left edge here and y stays;
        // in the next row it is the other way round.
        QTest::newRow("off the left") << QPoint(-400, 10) << QPoint(work.left(), 10);
        QTest::newRow("above") << QPoint(30, -400) << QPoint(30, work.top());
    }

    void showWindowKeepsTheWholeWindowInTheWorkArea()
    {
        QFETCH(QPoint, place);
        QFETCH(QPoint, expected);
        TrayFormFixture f;
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\nWidth=265\r\nHeight=85\r\n");
        TAppForm &form = f.create();
        TForm2 *window = form.Form2();
        window->hide();
        // The window is moved while hidden, so the correction has to come from Show Window.
        window->move(place);
        form.menu().ShowWindow1->trigger();
        QVERIFY(window->isVisible());
        // QRect::right() is the last column inside, hence the + 1. On a work area from 0 to 1919
        // with a frame 265 wide, x becomes 1919 + 1 - 265 = 1655.
        if (expected.x() == -1)
            expected.setX(QGuiApplication::primaryScreen()->availableGeometry().right() + 1
                          - window->frameGeometry().width());
        QCOMPARE(window->pos(), expected);
    }

    // A place stored on a monitor that has since gone is not where the window starts.
    void startUpKeepsTheWholeWindowInTheWorkArea_data()
    {
        QTest::addColumn<QPoint>("stored");
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        // The rows cover a place wholly off the screen to the right, one with a narrow strip still
        // showing, and places beyond the left and bottom edges.
        QTest::newRow("on a monitor to the right") << QPoint(desktop.right() + 1380, 300);
        QTest::newRow("hanging off the right") << QPoint(desktop.right() - 25, 10);
        QTest::newRow("on a monitor to the left") << QPoint(desktop.left() - 1500, 40);
        QTest::newRow("below") << QPoint(20, desktop.bottom() + 700);
    }

    void startUpKeepsTheWholeWindowInTheWorkArea()
    {
        QFETCH(QPoint, stored);
        TrayFormFixture f;
        // The place goes into the file rather than being set by move(), so that create() itself
        // has to correct it, without a click on Show Window.
        f.program.write(QStringLiteral("settings.ini"), QStringLiteral("[Settings]\r\nWidth=265\r\nHeight=85\r\nLeft=%1\r\nTop=%2\r\n")
                                                            .arg(stored.x()).arg(stored.y()).toUtf8());
        TAppForm &form = f.create();
        TForm2 *window = form.Form2();
        QVERIFY(window->isVisible());
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        // The whole frame must lie inside, title bar included, as a check of the contents alone
        // would miss borders that hang over the edge. The message gives the place actually taken.
        QVERIFY2(work.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1,%2").arg(window->x()).arg(window->y())));
    }

    // A stored size that leaves nothing to see still gives a window that shows the time.
    void showWindowShowsAWindowStoredWithoutSize_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("height 0") << QByteArray("[Settings]\r\nHeight=0\r\n");
        QTest::newRow("height -5") << QByteArray("[Settings]\r\nHeight=-5\r\n");
        // This value does not fit a signed 32-bit integer, and the width is 0 as well. It must
        // lead to a usable window like the plain 0 and the negative number.
        QTest::newRow("height 0xFFFFFFFF") << QByteArray("[Settings]\r\nHeight=0xFFFFFFFF\r\nWidth=0\r\n");
        QTest::newRow("above and left of the screen, no size")
            << QByteArray("[Settings]\r\nHeight=0\r\nWidth=0\r\nLeft=-32767\r\nTop=-32767\r\n");
        // The opposite case: the window has to be made smaller, since no place on the screen would
        // hold it whole.
        QTest::newRow("larger than the screen") << QByteArray("[Settings]\r\nHeight=30000\r\nWidth=30000\r\n");
    }

    void showWindowShowsAWindowStoredWithoutSize()
    {
        QFETCH(QByteArray, ini);
        TrayFormFixture f;
        f.program.write(QStringLiteral("settings.ini"), ini);
        TAppForm &form = f.create();
        TForm2 *window = form.Form2();
        form.menu().ShowWindow1->trigger();
        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The frame is known only once the window is mapped; the next Show Window counts it.
        form.menu().ShowWindow1->trigger();
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(work.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(
            window->x()).arg(window->y()).arg(window->width()).arg(window->height())));
        // Both rows' digits need some height to be read.
        QVERIFY(window->height() >= 44);
        // The window's height alone is not enough: the digits could still have been laid out with
        // no height of their own.
        QVERIFY(window->My7Seg1->height() > 0);
    }

    void helpOpensTheProductPage()
    {
        TrayFormFixture f;
        f.create().menu().Help1->trigger();
        QCOMPARE(f.opened, QList<QUrl>{QUrl(QStringLiteral("http://www.quarnix.example/help/tolvane/"))});
        // The form already exists when the variable is set, so the host is looked up at the click
        // and not once at start. Only the host changes; the path stays the same.
        qputenv("TOLVANE_SERVICE_HOST", "help.test");
        f.opened.clear();
        f.form->menu().Help1->trigger();
        // Taken away before the comparison, so that a failing check does not leave the variable
        // set for the tests that follow in this process.
        qunsetenv("TOLVANE_SERVICE_HOST");
        QCOMPARE(f.opened, QList<QUrl>{QUrl(QStringLiteral("http://help.test/help/tolvane/"))});
    }

    void powerNoticesReachTheLog()
    {
        TrayFormFixture f;
        f.create();
        f.power.send(PowerEvents::Suspending);
        f.power.send(PowerEvents::Resumed);
        const QStringList log = f.logLines();
        // The first of the three lines is the one start-up writes; each power notice adds exactly
        // one.
        QCOMPARE(log.size(), 3);
        QVERIFY(log.at(1).endsWith(QStringLiteral("> Computer is getting sleep.")));
        QVERIFY(log.at(2).endsWith(QStringLiteral("> Computer woke from sleep.")));
    }

    // Without a tray the notice that activity cannot be seen stands over the status
    // window, without stopping anything; it comes once.
    void unseenActivityIsToldOnce()
    {
        TrayFormFixture f;
        FakeActivitySource unseen;
        unseen.seeing = false;
        f.activity = &unseen;
        // The source and the missing tray must be set before create(), because the notice is
        // already expected on screen straight after it.
        f.tray = false;
        TAppForm &form = f.create();
        // Looks for the notice among the status window's children and by a part of its text, so
        // that other message boxes are not counted. Hidden ones are left out, as only what the
        // user sees matters.
        const auto notices = [&] {
            QList<QMessageBox *> shown;
            for (QMessageBox *box : form.Form2()->findChildren<QMessageBox *>())
                if (box->isVisible() && box->text().contains(QStringLiteral("cannot be seen")))
                    shown.append(box);
            return shown;
        };
        QCOMPARE(notices().size(), 1);
        QVERIFY(!QApplication::activeModalWidget());
        for (int i = 0; i < 3; ++i)
            form.app().engine().Timer1Timer();
        QCOMPARE(notices().size(), 1);
        // Three ticks bring 020:00 down to 019:57, so the countdown goes on behind the notice even
        // though no activity can be seen.
        QCOMPARE(form.Form2()->My7Seg1->Text(), QStringLiteral("019:57"));
        notices().first()->close();
    }

    // Exit ends the application's loop itself, in every mode: the status window is
    // not asked to close (no "Still Here", no refusal without a tray), an open alert's
    // loop ends too, and a second Exit before the end writes no second line.
    void exitEndsTheApplicationLoop_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("alert");
        QTest::newRow("tray") << true << false;
        QTest::newRow("no tray") << false << false;
        QTest::newRow("alert open") << true << true;
        QTest::newRow("alert open, no tray") << false << true;
    }

    void exitEndsTheApplicationLoop()
    {
        QFETCH(bool, tray);
        QFETCH(bool, alert);
        TrayFormFixture f;
        f.tray = tray;
        // This lets Exit reach the real event loop, which is what makes exec() below return.
        f.realQuit = true;
        TAppForm &form = f.create();
        if (alert) {
            // The tick that opens the alert waits inside it, as in the running program.
            QTimer::singleShot(0, &form, [&form, &f] {
                // Testalert1 makes the alert due and the tick then opens it, so this order has to
                // stay. It is queued at 0 ms to run inside exec(), ahead of the Exit at 200 ms.
                form.menu().Testalert1->trigger();
                f.pointer.moveBy(5, 0); // activity, so the idle rule does not reset the count
                form.app().engine().Timer1Timer();
            });
        }
        bool alertWasOpen = false;
        QTimer::singleShot(200, &form, [&] {
            // Noted before Exit, because the alert may be gone by the time exec() returns. The
            // comparison below then shows that each row really had the set-up it names.
            for (QWidget *w : QApplication::topLevelWidgets())
                alertWasOpen = alertWasOpen || (w->objectName() == QStringLiteral("Form4") && w->isVisible());
            form.menu().Exit1->trigger();
            form.menu().Exit1->trigger();
        });
        bool stuck = false;
        // A guard against hanging: if Exit does not end the loop within ten seconds, exec() is
        // made to return 1 and the test fails instead of waiting for good.
        QTimer::singleShot(10000, &form, [&stuck] {
            stuck = true;
            QCoreApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!stuck);
        QCOMPARE(alertWasOpen, alert);
        // Still visible and not minimised, the status window shows that Exit did not go by way of
        // closing it.
        QVERIFY(form.Form2()->isVisible());
        QVERIFY(!form.Form2()->isMinimized());
        const QStringList log = f.logLines();
        QCOMPARE(log.filter(QStringLiteral("> Software terminated by user.")).size(), 1);
        // The count above rules out a second line from the second Exit; this one rules out
        // anything logged after the end.
        QVERIFY(log.last().endsWith(QStringLiteral("> Software terminated by user.")));
    }

    // A tray that goes away while the status window is closed to it brings the
    // window back; one that is still there leaves it hidden.
    void trayGoneShowsTheStatusWindow()
    {
        TrayFormFixture f;
        std::function<void()> trayChanged;
        // Keeps the callback that the form hands over, so the test can announce a tray change
        // whenever it likes. It has to be in place before create().
        f.watchTray = [&trayChanged](QObject *, std::function<void()> changed) { trayChanged = std::move(changed); };
        // No grace: the window follows the change on the next pass of the event loop.
        f.trayGrace = std::chrono::milliseconds{0};
        TAppForm &form = f.create();
        QVERIFY(trayChanged);
        form.Form2()->close();
        QVERIFY(form.Form2()->isHidden());
        // Announces a change while the tray is in fact still there. The event loop is run once
        // afterwards, so that a window wrongly brought back would have appeared before the check.
        trayChanged();
        QCoreApplication::processEvents();
        QVERIFY(form.Form2()->isHidden());
        // The tray has to be gone before the callback is called, or the form would find it still
        // there, as it did the first time.
        f.tray = false;
        trayChanged();
        QTRY_VERIFY(form.Form2()->isVisible());
        // The window must come back as an ordinary top-level window, which the user can find
        // without a tray.
        QCOMPARE(form.Form2()->windowType(), Qt::Window);
    }
};

// QTEST_MAIN sets up the application and runs the slots. The .moc file is included below it
// because the class with Q_OBJECT is defined in a .cpp file and not in a header.
QTEST_MAIN(TestTrayForm)
#include "test_tray_form.moc"
