#pragma once

#include <QObject>
#include <memory>

class QTimer;
class QWidget;
class WindowStacking;

// Keeps a window in sight while the user asks for it: every half second the window
// is shown if hidden and, once the windows above it hide all of it, lifted above the
// normal windows through the window manager. A window only partly covered is left as
// it is.
class StayOnTopKeeper final : public QObject {
public:
    // stacking: the display server's order and keep-above; nullptr: none, the keeper
    // then only shows the window again.
    StayOnTopKeeper(QWidget &window, WindowStacking *stacking);
    ~StayOnTopKeeper() override;

    // The half-second timer; its owner connects it to what runs each beat.
    QTimer *timer() const { return m_timer; }
    void start();
    // Stops the timer and lets the window fall back into the normal order.
    void stop();
    bool running() const;
    // One beat of the timer.
    void keep();
    bool isFullyCovered() const;

private:
    QWidget &m_window;
    std::unique_ptr<WindowStacking> m_ownStacking;
    WindowStacking *m_stacking = nullptr;
    QTimer *m_timer = nullptr;
};
