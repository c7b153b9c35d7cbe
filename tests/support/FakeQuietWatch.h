#pragma once

#include "platform/QuietWatch.h"

// A quiet sign the test switches; set() announces the change as a desktop would,
// setSilently() does not (a notice that never came).
class FakeQuietWatch final : public QuietWatch {
public:
    using QuietWatch::QuietWatch;

    bool isQuiet() const override { return watching && quiet; }
    void setWatching(bool on) override { watching = on; }

    void set(bool on)
    {
        quiet = on;
        emit changed();
    }
    void setSilently(bool on) { quiet = on; }

    bool quiet = false;
    bool watching = false;
};

// Running programs the test names; counts how often the list was read.
class FakeProgramList final : public ProgramList {
public:
    std::optional<QString> firstRunning(const QStringList &names) override
    {
        ++reads;
        for (const QString &name : names) {
            if (running.contains(name, Qt::CaseInsensitive))
                return name;
        }
        return std::nullopt;
    }

    QStringList running;
    int reads = 0;
};
