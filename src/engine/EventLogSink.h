#pragma once

#include <QString>

// The program's event log, as the break engine writes to it.
class EventLogSink {
public:
    virtual ~EventLogSink() = default;
    virtual void addLogLine(const QString &message) = 0;
};
