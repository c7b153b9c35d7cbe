#pragma once

#include "stats/StatsWire.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

// Runs the statistics helper beside the program, one request at a time, without
// waiting for it on the calling thread (except at exit, with a limit). A helper
// that answers more than a message's size or not within the answer limit is ended
// and its request failed.
class StatsHelperClient : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const StatsReply &)>;
    // Well above the time the helper waits for a file another program holds.
    static constexpr std::chrono::seconds AnswerLimit{30};

    explicit StatsHelperClient(QString helperProgram, QObject *parent = nullptr);
    ~StatsHelperClient() override;

    bool busy() const { return m_process != nullptr; }
    // Starts the helper with request; done runs once, on this thread, with the reply
    // (an unsaved one with an error when the helper fails). False while busy.
    bool start(const StatsRequest &request, Done done);
    // Waits at most limit for a running helper to end; done runs before it returns.
    // A helper still running then is killed (its file stays whole). Every helper
    // ended before is reaped too.
    void finish(std::chrono::milliseconds limit);
    void setAnswerLimit(std::chrono::milliseconds limit) { m_answerLimit = limit; }

private:
    void ended();
    void takeOutput();
    void fail(const QString &error, bool maybeSaved);
    // Kills the running helper; it is reaped when it has gone, or at finish().
    void endProcess();

    QString m_program;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_answer;
    QTimer m_answerTimer;
    std::chrono::milliseconds m_answerLimit = AnswerLimit;
    Done m_done;
};
