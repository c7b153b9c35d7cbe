// Cost of the about box's animation: CPU per step including the repaint of the
// changed cells, and CPU per minute while the box stays open with its real timer.
//   bench_about [steps] [seconds]      (defaults 2000 and 20)
// Run it on the platform to measure (Xvfb, a desktop, or -platform offscreen).
#include "about/TAboutBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int steps = args.size() > 1 ? args.at(1).toInt() : 2000;
    const int seconds = args.size() > 2 ? args.at(2).toInt() : 20;

    AboutServices services;
    services.productName = QStringLiteral("Tolvane");
    services.appVersion = QStringLiteral("5.7");
    services.serviceHost = QStringLiteral("host.example");

    {
        TAboutBox box(services);
        box.show();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        box.tmTimer->stop();

        double cpu0 = cpuSeconds();
        for (int i = 0; i < steps; ++i)
            box.RainTick();
        const double drawOnly = cpuSeconds() - cpu0;
        QApplication::processEvents();

        cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < steps; ++i) {
            box.RainTick();
            // Deliver the repaint the step asked for.
            QApplication::processEvents();
        }
        const double cpu = cpuSeconds() - cpu0;
        std::printf("platform %s, %d drops, %d x %d cells\n", qPrintable(QGuiApplication::platformName()),
                    box.rain().dropCount(), box.rain().matrixWidth(), box.rain().matrixHeight());
        std::printf("per step, drawing into the picture only: %.1f us CPU\n", drawOnly / steps * 1e6);
        std::printf("per step with repaint: %.1f us CPU, %.1f us wall (%d steps)\n", cpu / steps * 1e6,
                    double(wall.nsecsElapsed()) / steps / 1e3, steps);
    }

    // Opening costs once (pictures, first paint); the figure is for the open box.
    TAboutBox box(services);
    box.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const int firstStep = box.rain().step();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    const double cpu0 = cpuSeconds();
    app.exec();
    const double cpu = cpuSeconds() - cpu0;
    std::printf("open for %d s: %.3f s CPU, %.3f s CPU per minute, %d steps\n", seconds, cpu,
                cpu * 60.0 / seconds, box.rain().step() - firstStep);
    return 0;
}
