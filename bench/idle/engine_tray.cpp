// The minimal tray program plus the break engine on the real activity and power
// backends: what watching the user adds to an idle tray program.
#include "engine/BreakController.h"
#include "engine/CountText.h"
#include "engine/Ticker.h"
#include "platform/ActivityBackends.h"
#include "platform/ActivitySource.h"
#include "platform/Clock.h"
#include "platform/KeyboardMonitor.h"
#include "platform/PointerSource.h"
#include "platform/PowerEvents.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {

// Only the tick does work here: each one replaces the tray tooltip with the work countdown as
// text. State changes and alerts show nothing, so no window is ever opened by this presenter.
class TooltipPresenter final : public BreakPresenter {
public:
    explicit TooltipPresenter(QSystemTrayIcon &tray) : m_tray(tray) {}
    void showTick(const BreakSnapshot &breaks) override { m_tray.setToolTip(countText(breaks.workCountdownSeconds)); }
    void showState(const BreakSnapshot &) override {}
    void openAlert(const AlertRequest &) override {}
    void closeAlert() override {}

private:
    // Held by reference, so the tray must outlive the presenter; main declares it earlier and so
    // destroys it later.
    QSystemTrayIcon &m_tray;
};

class NoLog final : public EventLogSink {
public:
    void addLogLine(const QString &) override {}
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is copied into the icon.
        QPainter painter(&pixmap);
        painter.setBrush(QColor(0x30, 0x90, 0xe0));
        painter.drawEllipse(4, 4, 24, 24);
    }
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.show();

    const auto pointer = createPointerSource();
    const auto keyboard = createKeyboardMonitor();
    const auto activity = createActivitySource();
    const auto power = createPowerEvents();
    const SystemClock clock;
    TooltipPresenter presenter(tray);
    NoLog log;
    TimerTicker ticker(std::chrono::seconds(1));
    // Declared last because it is built on the objects above and must be destroyed before them.
    // Pointer, keyboard and power are dereferenced here and so must exist, while activity goes in
    // as a plain pointer.
    BreakController engine(ticker, *pointer, *keyboard, activity.get(), *power, clock, presenter, log);
    // No alert window exists to report an answer, so the alert is ended as soon as the engine
    // announces it.
    QObject::connect(&engine, &BreakController::stateChanged, &engine, [&engine](EngineState state) {
        if (state == EngineState::AlertShown)
            engine.alertEnded(AlertEnd::StartWorking);
    });
    engine.start(20, 3);
    return app.exec();
}
