#pragma once

#include "platform/RemoteControl.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class BreakControl;
class Clock;

// The running program's answers to control calls, and the one place that decides
// when clients hear of a change: when the state or a deadline moves, never on a
// plain tick. Clients work the countdown out from the next break's time.
class EngineControl : public QObject, public ControlHandler {
    Q_OBJECT
public:
    // A tick that comes late by up to this much leaves the announced next break where it is.
    static constexpr std::chrono::milliseconds DeadlineTolerance{1500};

    EngineControl(BreakControl &engine, const Clock &clock, std::function<void()> showWindow,
                  QObject *parent = nullptr);

    // Where changes go; may be null (no bus). Not owned.
    void setEndpoint(ControlEndpoint *endpoint);

    ControlStatus status() const override;
    ControlAnswer pause(int minutes) override;
    ControlAnswer resume() override;
    ControlAnswer resetWorkTime() override;
    ControlAnswer showWindow() override;
    ControlAnswer testAlert() override;

    // State names as clients read them.
    static QString stateName(int engineState);

private:
    void engineChanged();
    // One operation of the engine may send several signals on its way; clients hear
    // of where it ends, once.
    void checkSoon();
    bool alertOpen() const;

    BreakControl &m_engine;
    const Clock &m_clock;
    std::function<void()> m_showWindow;
    ControlEndpoint *m_endpoint = nullptr;
    ControlStatus m_announced;
    bool m_checkPending = false;
    // The next break as last worked out; kept while ticks only drift around it.
    mutable std::optional<std::chrono::system_clock::time_point> m_nextBreak;
};
