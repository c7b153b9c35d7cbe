#pragma once

#include <QObject>

// The system's suspend and resume notifications, as the codes the engine handles.
class PowerEvents : public QObject {
    Q_OBJECT
public:
    static constexpr int Suspending = 4;
    static constexpr int Resumed = 7;

    using QObject::QObject;
    ~PowerEvents() override = default;

signals:
    void powerBroadcast(int code);
};
