#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

class Clock;

// One shot at a pause's end; nothing runs while paused. Far ends come in steps, and
// each firing is for its owner to check against the wall clock again.
class PauseTimer : public QObject {
    Q_OBJECT
public:
    explicit PauseTimer(const Clock &clock, QObject *parent = nullptr);

    void arm(std::chrono::system_clock::time_point until);
    void stop() { m_timer.stop(); }
    // The pause's end moved from `before` to `now` (none: no pause): armed for the new
    // end, or stopped. False when nothing moved.
    bool follow(std::optional<std::chrono::system_clock::time_point> before,
                std::optional<std::chrono::system_clock::time_point> now);
    bool isActive() const { return m_timer.isActive(); }
    // A firing for a pause that ends at `until`: true when it is over by the wall
    // clock; else armed again (the clock was set back, or a wake asked early).
    bool isOver(std::chrono::system_clock::time_point until);

signals:
    void fired();

private:
    const Clock &m_clock;
    QTimer m_timer;
};
