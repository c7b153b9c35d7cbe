#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// The engine's once-a-second beat. The program's ticker is a timer; tests fire ticks by hand.
class Ticker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Ticker() override = default;

    // (Re)starts the beat: the next tick comes a whole interval from now.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

signals:
    void tick();
};

class TimerTicker final : public Ticker {
    Q_OBJECT
public:
    explicit TimerTicker(std::chrono::milliseconds interval, QObject *parent = nullptr);

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isRunning() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
