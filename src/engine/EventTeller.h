#pragma once

#include <QtGlobal>

#include <functional>

class EngineEvents;
struct EngineCounters;

// Tells the record (the statistics) what the engine did. A record that cannot be
// kept never stops the engine: what it throws is dropped here.
class EventTeller {
public:
    // Who hears; may be null. Not owned.
    void setEvents(EngineEvents *events) { m_events = events; }
    void tell(const std::function<void(EngineEvents &)> &event);
    // After a tick's counting: whether the user was there, and a break taken by idling.
    void tellTick(const EngineCounters &c, qint64 idleBefore);
    // On or off (Enable, a pause) as the record has it; told only when it changes.
    void tellEnabled(bool enabled);

private:
    EngineEvents *m_events = nullptr;
    bool m_toldEnabled = true;
};
