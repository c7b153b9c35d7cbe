// Cost of the LED label's two kinds of paint at the status window's size:
//   text change: a new text, so the picture is rebuilt and then copied;
//   plain repaint: nothing changed, only the buffer copy.
// Also the status window's once-a-second work: two labels, each with a new text.
//
// Usage: bench_led [iterations] [width height]   (defaults 1000, 160 70)
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "status/TERD7SegmentLabel.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double median = 0;
    double p90 = 0;
    double mean = 0;
};

Figures measure(int iterations, const std::function<void(int)> &step)
{
    for (int i = 0; i < 50; ++i) // warm caches and lazy allocations
        step(i);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(iterations));
    for (int i = 0; i < iterations; ++i) {
        const auto start = Clock::now();
        step(i);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    Figures f;
    f.median = micros[micros.size() / 2];
    f.p90 = micros[micros.size() * 9 / 10];
    for (double m : micros)
        f.mean += m;
    f.mean /= static_cast<double>(micros.size());
    return f;
}

void print(const char *what, const Figures &f)
{
    std::printf("%-34s median %8.1f us   p90 %8.1f us   mean %8.1f us\n", what, f.median, f.p90, f.mean);
}

// Countdown texts as the engine writes them, so that every step is a real change.
QString clockText(int second)
{
    const int left = 20 * 60 - (second % (20 * 60));
    return QStringLiteral("%1:%2").arg(left / 60, 3, 10, QLatin1Char('0')).arg(left % 60, 2, 10, QLatin1Char('0'));
}

// Counts paint events, so the figures are known to cover real paints.
class PaintCounter : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QStringList args = QApplication::arguments();
    const int iterations = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 1000;
    const int width = args.size() > 3 ? args.at(2).toInt() : 160;
    const int height = args.size() > 3 ? args.at(3).toInt() : 70;

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *first = new TERD7SegmentLabel;
    auto *second = new TERD7SegmentLabel;
    for (TERD7SegmentLabel *led : {first, second}) {
        led->setFixedSize(width, height);
        led->setDigitCount(6);
        led->setColor(Qt::black);
        led->setColorOff(QColor(5, 5, 5));
        led->setThickness(std::min(width, height) / 20);
        layout->addWidget(led);
    }
    PaintCounter counter;
    first->installEventFilter(&counter);
    window.show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();

    std::printf("LED label %d x %d, 6 cells, %d iterations, platform %s\n", width, height, iterations,
                qPrintable(QGuiApplication::platformName()));

    print("text change (rebuild + copy)", measure(iterations, [&](int i) {
              first->setText(clockText(i));
              first->repaint();
          }));
    print("plain repaint (copy only)", measure(iterations, [&](int) { first->repaint(); }));
    print("one-second update, both labels", measure(iterations, [&](int i) {
              first->setText(clockText(i));
              second->setText(clockText(i + 7));
              first->repaint();
              second->repaint();
          }));
    const long expected = 3L * (iterations + 50);
    std::printf("paint events on the first label: %ld (expected at least %ld)\n", counter.paints, expected);
    return counter.paints >= expected ? 0 : 1;
}
