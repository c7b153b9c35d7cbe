/*
 * Drives the tray form's dialog items and checks what they leave behind in the windows, the
 * engine, settings.ini and the log. Each test builds its own fixture, writes settings.ini first
 * where it needs stored values, and then calls create(), which takes them up. Dialogs are found
 * among the application's top-level widgets by class name, and time is moved on by calling the
 * engine's Timer1Timer() directly.
 */
#include "TrayFormFixture.h"
#include "settings/TForm3.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"

#include "alert/TForm4.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// The class name must match exactly, so a dialog of a derived class is not counted. All matches
// are returned, so that a test can tell one open dialog from two.
QList<QDialog *> shownDialogs(const QString &className)
{
    QList<QDialog *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(w);
        if (dialog && dialog->isVisible() && QString::fromLatin1(w->metaObject()->className()) == className)
            shown.append(dialog);
    }
    return shown;
}

TForm4 *shownAlert()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *alert = qobject_cast<TForm4 *>(w); alert && alert->isVisible())
            return alert;
    return nullptr;
}

// Clicks a tray menu item the way the user does, through the window system, where a
// modal dialog would swallow the click.
void clickMenuItem(QMenu &menu, QAction *action)
{
    // popup() returns at once, unlike exec(), so the click can be sent from here. The item's
    // rectangle is asked for only when the menu is on screen and laid out.
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    QTRY_VERIFY(!menu.isVisible());
}

} // namespace

// The tray menu's dialog items as the whole tray form wires them.
class TestTrayDialogs : public QObject {
    Q_OBJECT

private slots:
    void settingsItemOpensANewDialogEachTime()
    {
        TrayFormFixture f;
        // Thirty minutes is not the default of 20, so finding 30 in the dialog shows that the
        // stored value was read.
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\nMinutes=30\r\nIdleMinutes=5\r\n");
        TAppForm &form = f.create();
        QVERIFY(form.menu().Settings1->isEnabled());
        form.menu().Settings1->trigger();
        form.menu().Settings1->trigger();
        const QList<QDialog *> open = form.openSettingsDialogs();
        QCOMPARE(open.size(), 2);
        auto *dialog = qobject_cast<TForm3 *>(open.last());
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->SpinEdit1->value(), 30);
        QCOMPARE(dialog->SpinEdit2->value(), 5);
    }

    // About, Send Feedback and Language are one non-modal dialog each: while one is
    // open the tray menu works and an alert that falls due shows and takes clicks.
    void dialogsLetTheTrayMenuAndTheAlertWork_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<QString>("title");
        QTest::newRow("About") << "About1" << "TAboutBox" << "About Tolvane";
        QTest::newRow("Send Feedback") << "SendFeedback1" << "TFeedbackForm" << "Tolvane feedback";
        QTest::newRow("Language") << "Language1" << "TTranslateForm" << "Language";
    }
    void dialogsLetTheTrayMenuAndTheAlertWork()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialogClass);
        QFETCH(QString, title);
        TrayFormFixture f;
        TAppForm &form = f.create();
        QAction *action = form.menu().PopupMenu1.findChild<QAction *>(item);
        QVERIFY(action && action->isEnabled());

        action->trigger(); // returns at once: nothing waits for the dialog
        const QList<QDialog *> open = shownDialogs(dialogClass);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->windowTitle(), title);
        QCOMPARE(open.first()->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        action->trigger(); // a second click brings the same one forward
        QCOMPARE(shownDialogs(dialogClass), open);

        // Hidden first, so that finding it visible again shows the click arrived.
        form.Form2()->hide();
        clickMenuItem(form.menu().PopupMenu1, form.menu().ShowWindow1);
        QVERIFY(form.Form2()->isVisible());

        bool alertShown = false, alertTookClick = false;
        // This runs when the event loop next turns, in the wait for alertShown below. Both flags
        // are set within one call, so the second can be read as soon as the first holds.
        QTimer::singleShot(0, &form, [&] {
            TForm4 *alert = shownAlert();
            alertShown = alert != nullptr;
            if (!alert)
                return;
            QTest::mouseClick(alert->Button2, Qt::LeftButton); // Dismiss
            alertTookClick = alert->isDismissed();
            // click() does nothing on a disabled button, so Button1 is enabled here instead of
            // being waited for. Its click ends the alert and puts the engine back to Counting.
            alert->Button1->setEnabled(true);
            alert->Button1->click();
        });
        // The alert falls due; the tick returns at once and the alert stays open.
        form.menu().Testalert1->trigger();
        f.pointer.moveBy(5, 0);
        form.app().engine().Timer1Timer();
        QCOMPARE(form.app().engine().state(), EngineState::AlertShown);
        QTRY_VERIFY(alertShown);
        QVERIFY(alertTookClick);
        QCOMPARE(form.app().engine().state(), EngineState::Counting);
        QCOMPARE(shownDialogs(dialogClass), open);

        open.first()->close();
        QTRY_VERIFY(shownDialogs(dialogClass).isEmpty());
        action->trigger(); // closed and gone: the next click makes a new one
        QCOMPARE(shownDialogs(dialogClass).size(), 1);
    }

    void saveRestartsThePeriodAndKeepsThePause()
    {
        TrayFormFixture f;
        TAppForm &form = f.create();
        // Three ticks take the countdown below 1200 seconds; without them the restart by Save
        // could not be told from a countdown that never moved.
        for (int i = 0; i < 3; ++i) {
            f.pointer.moveBy(5, 0); // the user works
            form.app().engine().Timer1Timer();
        }
        form.menu().Enable1->trigger(); // paused
        QVERIFY(form.app().engine().counters().WorkCountdown < 20 * 60);
        form.menu().Settings1->trigger();
        auto *dialog = qobject_cast<TForm3 *>(form.openSettingsDialogs().constFirst());
        dialog->CheckBox1->setChecked(true); // show the idle row; the durations stay as they were
        dialog->BitBtn1->click();

        QVERIFY(!form.app().engine().isEnabled());
        // The counter stands at 1201, one second above the 20 minutes, while the digits already
        // read 020:00. The engine is still off, so Save restarts the period without ending the
        // pause.
        QCOMPARE(form.app().engine().counters().WorkCountdown, 20 * 60 + 1);
        QCOMPARE(f.setting(QStringLiteral("Minutes")), QStringLiteral("20"));
        QCOMPARE(f.setting(QStringLiteral("ShowIdleTime")), QStringLiteral("ON"));
        TForm2 *window = form.Form2();
        // The idle row needs room, so turning it on must also leave the window at least 100 scaled
        // units high.
        QVERIFY(window->height() >= window->ScaleDimension(100));
        QVERIFY(window->Panel2->isVisibleTo(window));
        QCOMPARE(window->My7Seg1->Text(), QStringLiteral("020:00"));
        QCOMPARE(window->My7Seg2->Text(), QStringLiteral("000:00"));
        QVERIFY(f.errors.isEmpty());
    }

    void resetToDefaults_data()
    {
        QTest::addColumn<bool>("restartFails");
        QTest::newRow("restarted") << false;
        QTest::newRow("cannot restart") << true;
    }
    void resetToDefaults()
    {
        QFETCH(bool, restartFails);
        TrayFormFixture f;
        f.program.write(QStringLiteral("settings.ini"), "[Settings]\r\nMinutes=30\r\nLanguageFile=German.lang.txt\r\n");
        TAppForm &form = f.create();
        // Both answers are set before the click, because the question, the deletion and the
        // restart all happen within it.
        f.restartFails = restartFails;
        f.answerYes = true;
        form.menu().Settings1->trigger();
        qobject_cast<TForm3 *>(form.openSettingsDialogs().constFirst())->BitBtn4->click();

        QCOMPARE(f.questions.size(), 1);
        QVERIFY(!QFile::exists(f.program.file(QStringLiteral("settings.ini"))));
        // A restart that works gives one restart, one quit and no error. One that fails gives one
        // error and no quit, so the program goes on, though the settings file is gone in both
        // cases.
        QCOMPARE(f.restarts, restartFails ? 0 : 1);
        QCOMPARE(f.quits, restartFails ? 0 : 1);
        QCOMPARE(f.errors.size(), restartFails ? 1 : 0);
        // Ending for a reset is not the user's Exit, and the log must not record it as one.
        QVERIFY(!f.logLines().last().endsWith(QStringLiteral("terminated by user.")));
        // While the program ends, a resize or move must not bring the file back.
        form.Form2()->resize(form.Form2()->width() + 10, form.Form2()->height());
        form.Form2()->move(form.Form2()->x() - 5, form.Form2()->y());
        // After a failed restart the program lives on, and storing its window's place makes a new
        // file. After a good one the file must stay gone, or the next start would not find the
        // defaults.
        QCOMPARE(QFile::exists(f.program.file(QStringLiteral("settings.ini"))), restartFails);
    }
};

QTEST_MAIN(TestTrayDialogs)
#include "test_tray_dialogs.moc"
