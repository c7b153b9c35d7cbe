// The time-left window's once-a-second work as the program does it: both LED labels
// get a new text and the window paints. Measured with the whole window, both rows,
// at its default size.
//
// Usage: bench_status_window [iterations]   (default 1000)
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "settings/IniFile.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QString clockText(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60, 3, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

double cpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(QString::fromLocal8Bit(argv[1]).toInt(), 10) : 1000;

    QTemporaryDir folder;
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("settings.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Settings]\r\nShowIdleTime=ON\r\n") < 0)
        return 1;
    ini.close();
    IniFile settings(ini.fileName());
    TForm2 window(settings, QStringLiteral("bench"), TForm2::Callbacks{});
    window.restoreFromSettings(20, {});
    window.show();
    QCoreApplication::processEvents();

    const auto step = [&window](int i) {
        window.My7Seg1->setText(clockText(20 * 60 - (i % 1200)));
        window.My7Seg2->setText(clockText(i % 600));
        window.repaint();
    };
    for (int i = 0; i < 50; ++i)
        step(i);
    std::vector<double> cpu;
    cpu.reserve(static_cast<size_t>(iterations));
    for (int i = 0; i < iterations; ++i) {
        const double start = cpuMicros();
        step(i);
        cpu.push_back(cpuMicros() - start);
    }
    std::sort(cpu.begin(), cpu.end());
    double mean = 0;
    for (double c : cpu)
        mean += c;
    mean /= static_cast<double>(cpu.size());
    std::printf("window %dx%d, both rows, %d ticks: CPU per tick median %.1f us, p90 %.1f us, mean %.1f us\n",
                window.width(), window.height(), iterations, cpu[cpu.size() / 2], cpu[cpu.size() * 9 / 10], mean);
    return 0;
}
