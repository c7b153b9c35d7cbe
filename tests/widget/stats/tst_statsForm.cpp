/*
 * Feeds a statistics window with three fixed day records through its service callbacks and
 * compares what it shows with figures worked out by hand. The records and the callbacks come from
 * two shared helpers, and each test builds its own form from them. One test follows the two-step
 * loading, from the figures at hand to the whole history and the copied text. The others hand the
 * days over directly and look at the painted chart and the label widths. The scale factor is set
 * before the application object exists, and the picture test depends on it.
 */
#include "i18n/LanguageFiles.h"
#include "stats/StatsChart.h"
#include "stats/TStatsForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The statistics window on the offscreen platform, at twice the normal scale.
namespace {

// A fixed date keeps the expected texts independent of the clock; the form gets it through the
// today callback.
const QDate Today(2026, 12, 15);

// Oldest day first, with gaps between the days. The two recent days give the week's sums: 6 + 3 =
// 9 breaks taken of 7 + 5 = 12 due, 4 + 2 = 6 postponed, 400 + 185 = 585 active minutes.
QList<DayStats> someDays()
{
    DayStats old;
    old.day = Today.addDays(-20); // outside the chart, inside the copy
    old.activeMinutes = 50;
    DayStats yesterday;
    yesterday.day = Today.addDays(-1);
    yesterday.activeMinutes = 400;
    yesterday.breaksTaken = 6;
    yesterday.breaksDue = 7;
    yesterday.postpones = 4;
    DayStats today;
    today.day = Today;
    today.activeMinutes = 185;
    today.breaksTaken = 3;
    today.breaksDue = 5;
    today.breaksSkipped = 1;
    today.postpones = 2;
    today.heldBreaks = 1;
    today.alertsShown = 2;
    today.alertsStartWorking = 1;
    today.alertOpenSeconds = 150;
    today.longestStretchSeconds = 3000;
    today.pausedSeconds = 600;
    today.sleepSeconds = 7200;
    return {old, yesterday, today};
}

// Leaves daysAtHand and readDays unset, so a test that needs them adds its own and the others call
// setDays.
TStatsForm::Services services(std::function<QString(const QString &)> translate = {})
{
    TStatsForm::Services s;
    s.translate = std::move(translate);
    s.today = [] { return Today; };
    return s;
}

} // namespace

class TestStatsForm : public QObject {
    Q_OBJECT
private slots:
    void showsTodayAndTheLastDays()
    {
        // Today's figures are at hand at once; the whole history comes later, as it
        // does from the helper, and a copy asked for meanwhile waits for it.
        TStatsForm::DaysReady pending;
        // The readDays callback below keeps a reference to pending, so pending is declared before
        // the form and outlives it.
        TStatsForm::Services s = services();
        // Leaves out the oldest record, so the form starts with yesterday and today only.
        s.daysAtHand = [] { return someDays().mid(1); };
        // Keeps the completion callback instead of calling it, which holds the form in the state
        // before the history has arrived.
        s.readDays = [&](QObject *, TStatsForm::DaysReady ready) { pending = std::move(ready); };
        TStatsForm form(std::move(s));
        form.show();
        QCOMPARE(form.ValueAlerts->text(), QStringLiteral("2"));
        QCOMPARE(form.Chart->days().last().activeMinutes, 185);
        QVERIFY(!form.hasWholeHistory());
        // A marker text: if it is still there after the click, the copy has not been made too
        // early.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        form.CopyButton->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(pending);
        // Delivers all three days. This one call must both complete the history and carry out the
        // waiting copy, whose result is read from the clipboard further down.
        pending(someDays(), QString());
        QVERIFY(form.hasWholeHistory());

        // 185 minutes are 3 hours and 5 minutes; the minutes keep their leading zero.
        QCOMPARE(form.ValueActive->text(), QStringLiteral("3:05"));
        QCOMPARE(form.ValueBreaks->text(), QStringLiteral("3 of 5"));
        QCOMPARE(form.ValueSkipped->text(), QStringLiteral("1"));
        QCOMPARE(form.ValuePostponed->text(), QStringLiteral("2"));
        QCOMPARE(form.ValueHeld->text(), QStringLiteral("1"));
        // The week: today and the six days before, not the day three weeks ago.
        QCOMPARE(form.WeekBreaks->text(), QStringLiteral("9 of 12"));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("WeekPostponed"))->text(), QStringLiteral("6"));
        // 585 minutes make 9:45. Had the 50 minutes of the old day been counted, it would read
        // 10:35.
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("WeekActive"))->text(), QStringLiteral("9:45"));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("WeekLongest"))->text(), QStringLiteral("0:50"));
        QCOMPARE(form.ValueAlerts->text(), QStringLiteral("2"));
        QCOMPARE(form.ValueStartWorking->text(), QStringLiteral("1"));
        // 150 seconds are two and a half minutes and show as 0:02, so the seconds are cut off, not
        // rounded up.
        QCOMPARE(form.ValueAlertTime->text(), QStringLiteral("0:02"));
        QCOMPARE(form.ValueLongest->text(), QStringLiteral("0:50"));
        QCOMPARE(form.ValuePaused->text(), QStringLiteral("0:10"));
        QCOMPARE(form.ValueSleep->text(), QStringLiteral("2:00"));

        const QList<DayStats> &chart = form.Chart->days();
        QCOMPARE(chart.size(), TStatsForm::ChartDays);
        // The chart has a column for days without a record too: it starts 13 days back and ends
        // today, so index 12 is yesterday.
        QCOMPARE(chart.first().day, Today.addDays(-13));
        QCOMPARE(chart.last().activeMinutes, 185);
        QCOMPARE(chart[12].activeMinutes, 400);

        // The last column's tooltip tells of today; the one before of yesterday.
        const QSize size = form.Chart->size();
        // 30 pixels in from the right edge lies within today's column.
        const QString tip = form.Chart->toolTipAt(QPoint(size.width() - 30, size.height() / 2));
        QVERIFY2(tip.contains(QStringLiteral("Alerts: 2")), qPrintable(tip));
        QVERIFY2(tip.contains(QStringLiteral("Active time: 3:05")), qPrintable(tip));
        QVERIFY(form.Chart->toolTipAt(QPoint(2, size.height() / 2)).isEmpty()); // on the hour scale

        const QString csv = QGuiApplication::clipboard()->text();
        // Skipping empty parts keeps a closing newline from counting as a line, so the header and
        // three records make 4.
        const QStringList lines = csv.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("date,active_minutes,breaks_due,breaks_taken,breaks_skipped,postponed,held,"
                                          "short_breaks_due,short_breaks_taken,alerts_shown,alerts_start_working,"
                                          "alert_open_seconds,paused_seconds,sleep_seconds,longest_stretch_seconds"));
        // Breaks due come before breaks taken here, hence 5,3. The two zeros are the short breaks,
        // which someDays() does not set.
        QCOMPARE(lines[3], QStringLiteral("2026-12-15,185,5,3,1,2,1,0,0,2,1,150,600,7200,3000"));
    }

    void sharpAtTwiceTheScale()
    {
        TStatsForm form(services());
        form.setDays(someDays());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPixmap picture = form.Chart->grab();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        // The pixmap counts device pixels and the widget logical ones, hence the factor of two.
        QCOMPARE(picture.size(), form.Chart->size() * 2);
        // The bars are painted, not blank: today's bar colour is in the picture.
        const QImage image = picture.toImage();
        bool bar = false;
        // Walks down one pixel column and stops at the first hit. 60 device pixels from the right
        // are 30 logical ones, the place in today's column that the tooltip test uses. Stepping by
        // 2 skips no logical row at this scale.
        for (int y = 0; y < image.height() && !bar; y += 2)
            bar = image.pixelColor(image.width() - 60, y) == StatsChart::BarColor;
        QVERIFY(bar);
    }

    // Makes one row per language file, named after the file, so a failure tells which language is
    // cut. The folder is found through an environment variable that must be set for the run.
    void textsFitInEveryLanguage_data()
    {
        QTest::addColumn<QString>("file");
        const QString folder = qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources/Languages");
        for (const QString &file : listLanguageFiles(folder))
            QTest::newRow(qPrintable(file)) << folder + u'/' + file;
    }

    void textsFitInEveryLanguage()
    {
        QFETCH(QString, file);
        const QStringList lines = readLanguageFile(file);
        // The lambda holds its own copy of the lines, so the form can translate whenever it needs
        // to. A text without an entry stays as it is.
        TStatsForm form(services([lines](const QString &text) {
            const QString t = LookupLanguageEntry(text, lines);
            return t.isEmpty() ? text : t;
        }));
        form.setDays(someDays());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Shows that the translation took effect; otherwise the widths below would be measured on
        // the English texts. A language whose title is also "Statistics" would fail here.
        QVERIFY(form.windowTitle() != QStringLiteral("Statistics"));
        for (QWidget *w : form.findChildren<QWidget *>()) {
            // A hidden one (the read error) is not laid out.
            if ((!qobject_cast<QLabel *>(w) && !qobject_cast<QPushButton *>(w)) || !w->isVisible())
                continue;
            QVERIFY2(w->width() >= w->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 cut: %2 < %3").arg(w->property("text").toString())
                                    .arg(w->width()).arg(w->sizeHint().width())));
        }
        // Small enough for a full-HD screen at this scale.
        QVERIFY2(form.width() <= 1920 / 2, qPrintable(QString::number(form.width())));
    }
};

int main(int argc, char **argv)
{
    // Qt reads this variable when the application object is created, so it has to come first. That
    // is why the file has its own main instead of QTEST_MAIN.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestStatsForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_statsForm.moc"
