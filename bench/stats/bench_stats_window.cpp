// Opening the statistics window with a year of figures, as the tray menu does it:
// the menu's opening has read the recent days (the program does that while the menu
// is up), the window shows them with the unsaved figures at once, and the helper's
// answer brings the whole history. Each round is timed from the click to the first
// painted picture, and on to the whole history.
//
// Usage: bench_stats_window [rounds] [helper]   (defaults: 20, tolvane-stats beside
//        the build's program). Runs on the offscreen platform unless QT_QPA_PLATFORM
//        says otherwise.

#include "platform/Clock.h"
#include "stats/StatsRecording.h"
#include "stats/StatsChart.h"
#include "stats/StatsStore.h"
#include "stats/TStatsForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int YearDays = 365;

void fillYear(const QString &file)
{
    StatsRequest request;
    request.file = file;
    const QDate today = QDate::currentDate();
    for (int back = YearDays - 1; back >= 0; --back) {
        DayStats &d = request.add.dayEntry(today.addDays(-back));
        d.activeMinutes = 200 + back % 180;
        d.breaksTaken = back % 9;
        d.alertsShown = back % 5;
        d.alertsStartWorking = back % 4;
        d.alertOpenSeconds = 40 * (back % 5);
        d.longestStretchSeconds = 1500 + back;
        for (int a = 0; a < d.alertsShown; ++a)
            request.add.alerts.append({back * 1000 + a, d.day, 40, true});
    }
    const StatsReply reply = StatsStore::run(request);
    if (!reply.saved) {
        std::fprintf(stderr, "filling the file failed: %s\n", qPrintable(reply.error));
        std::exit(1);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    const QString helper = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/../tolvane-stats");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("statistics.db"));
    fillYear(file);

    SystemClock clock;
    StatsRecording recording(clock, file, QFileInfo(helper).absoluteFilePath(), [](const QString &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // The menu opens first: its read of the recent days has answered before the click.
    recording.ticked(true);
    recording.prefetch();
    while (recording.daysAtHand().size() < 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    std::vector<double> shown, whole;
    for (int r = 0; r < rounds; ++r) {
        recording.ticked(true); // a little unsaved work, as there always is
        QElapsedTimer timer;
        timer.start();
        TStatsForm::Services s;
        s.daysAtHand = [&] { return recording.daysAtHand(); };
        s.readDays = [&](QObject *context, TStatsForm::DaysReady ready) {
            recording.readDays(context, std::move(ready));
        };
        auto *form = new TStatsForm(std::move(s));
        form->show();
        const QPixmap painted = form->grab();
        shown.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (painted.isNull() || form->Chart->days().size() != TStatsForm::ChartDays) {
            std::fprintf(stderr, "the window showed no chart\n");
            return 1;
        }
        while (!form->hasWholeHistory())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        whole.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (form->days().size() < YearDays) {
            std::fprintf(stderr, "the window got %lld days\n", static_cast<long long>(form->days().size()));
            return 1;
        }
        delete form;
    }
    std::printf("statistics window with %d days, %d rounds: median %.1f ms from click to painted "
                "(slowest %.1f ms); whole history from the helper after %.1f ms (median)\n",
                YearDays, rounds, median(shown), *std::max_element(shown.begin(), shown.end()), median(whole));
    return 0;
}
