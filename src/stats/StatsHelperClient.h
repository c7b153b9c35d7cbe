#pragma once

#include "stats/StatsWire.h"

#include <QObject>
#include <QPointer>
#include <QProcess>

#include <chrono>
#include <functional>
#include <memory>

// Runs the statistics helper beside the program, one request at a time, without
// waiting for it on the calling thread (except at exit, with a limit).
class StatsHelperClient : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const StatsReply &)>;

    explicit StatsHelperClient(QString helperProgram, QObject *parent = nullptr);
    ~StatsHelperClient() override;

    bool busy() const { return m_process != nullptr; }
    // Starts the helper with request; done runs once, on this thread, with the reply
    // (an unsaved one with an error when the helper fails). False while busy.
    bool start(const StatsRequest &request, Done done);
    // Waits at most limit for a running helper to end; done runs before it returns.
    // A helper still running then is killed (its file stays whole).
    void finish(std::chrono::milliseconds limit);

private:
    void ended();
    void fail(const QString &error);

    QString m_program;
    std::unique_ptr<QProcess> m_process;
    Done m_done;
};
