/*
 * Two in-memory ends of the remote control: one counts status announcements, the other answers
 * from fields the test sets and logs what it was asked. While running is false, calls, status
 * reads and follow requests are all refused with the same message.
 */
#pragma once

#include "platform/RemoteControl.h"

#include <QList>

// Counts the announcements the program makes.
class FakeControlEndpoint final : public ControlEndpoint {
public:
    void statusChanged() override { ++announcements; }
    int announcements = 0;
};

// The command line's view of a running (or absent) program, scripted by the test.
class FakeControlClient final : public ControlClient {
public:
    Reply call(Call call, int minutes) override
    {
        // Logged before the running check, so a refused call shows up in calls too.
        calls.append({call, minutes});
        if (!running)
            return {Outcome::NotRunning, QStringLiteral("Tolvane is not running.")};
        return nextReply;
    }
    std::optional<ControlStatus> status(Sentence &error) override
    {
        ++statusReads;
        if (!running) {
            error = QStringLiteral("Tolvane is not running.");
            return std::nullopt;
        }
        return current;
    }
    bool follow(std::function<void()> changed, std::function<void()> gone, Sentence &error) override
    {
        if (!running) {
            error = QStringLiteral("Tolvane is not running.");
            return false;
        }
        m_changed = std::move(changed);
        m_gone = std::move(gone);
        return true;
    }

    // The program announces a change / leaves.
    void announce(const ControlStatus &status)
    {
        // Stored before the callback runs, so a handler that calls status() already reads the new
        // value.
        current = status;
        if (m_changed)
            m_changed();
    }
    void leave()
    {
        // Cleared first, so a handler that asks again from within gone finds the program absent.
        running = false;
        if (m_gone)
            m_gone();
    }

    bool running = true;
    ControlStatus current;
    Reply nextReply;
    QList<QPair<Call, int>> calls;
    int statusReads = 0;

private:
    std::function<void()> m_changed;
    std::function<void()> m_gone;
};
