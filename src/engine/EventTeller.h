#pragma once

#include <QtGlobal>

#include <functional>

class EngineEvents;
class EventLogSink;
class QString;
struct EngineCounters;

// Tells the record (the statistics) and the event log what the engine did. A record
// or a log that cannot be kept never stops the engine: what they throw is dropped here.
class EventTeller {
public:
    explicit EventTeller(EventLogSink &log) : m_log(log) {}
    void log(const QString &message);
    // Who hears; may be null. Not owned.
    void setEvents(EngineEvents *events) { m_events = events; }
    void tell(const std::function<void(EngineEvents &)> &event);
    // After a tick's counting: whether the user was there, and a break taken by idling.
    void tellTick(const EngineCounters &c, qint64 idleBefore);
    // After the idle watch's count under an open alert: away for the idle time is a
    // break taken there as much as without it.
    void tellAlertIdle(const EngineCounters &c);
    // The alert closed; put off ("5 more minutes"): it was postponed, too.
    void tellAlertClosed(bool putOff);
    // On or off (Enable, a pause) as the record has it; told only when it changes.
    void tellEnabled(bool enabled);

private:
    EventLogSink &m_log;
    EngineEvents *m_events = nullptr;
    bool m_toldEnabled = true;
};
