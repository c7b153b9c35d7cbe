/*
 * Runs one helper process per request: start() writes the encoded request and closes the channel,
 * and the outcome arrives in ended() or fail(). A non-null m_process means busy. Both endings let
 * go of the process and empty m_done before they call the callback, so it runs once and may itself
 * call start() again. A start that fails at once can run the callback before start() returns.
 */
#include "stats/StatsHelperClient.h"

#include <QDir>

StatsHelperClient::StatsHelperClient(QString helperProgram, QObject *parent)
    : QObject(parent), m_program(std::move(helperProgram))
{
}

StatsHelperClient::~StatsHelperClient()
{
    if (m_process) {
        // Disconnected first, so that the signals of the kill do not reach an object being
        // destroyed; the callback is not called.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

bool StatsHelperClient::start(const StatsRequest &request, Done done)
{
    if (m_process)
        return false;
    m_done = std::move(done);
    // Only the helper beside the program: a relative name would run whatever the
    // current folder holds under that name.
    if (!QDir::isAbsolutePath(m_program)) {
        fail(QStringLiteral("The statistics helper's place is unknown: ") + m_program);
        return true;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(m_program);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process.get(), &QProcess::finished, this, &StatsHelperClient::ended);
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(QStringLiteral("Unable to start ") + m_program + QStringLiteral(": ") + m_process->errorString());
    });
    m_process->start(QIODevice::ReadWrite);
    // Null here when the start has already failed and fail() has answered.
    if (m_process) {
        m_process->write(encodeStatsRequest(request));
        m_process->closeWriteChannel();
    }
    return true;
}

void StatsHelperClient::finish(std::chrono::milliseconds limit)
{
    if (!m_process)
        return;
    // The second test covers a failure delivered during the wait, after which fail() has already
    // let go of the process.
    if (!m_process->waitForFinished(static_cast<int>(limit.count())) && m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
        fail(m_program + QStringLiteral(" did not answer in time"));
    }
    // waitForFinished has delivered finished(), which ended() answered.
}

void StatsHelperClient::ended()
{
    if (!m_process)
        return;
    // One byte over the limit is read, so that an overlong answer stays overlong instead of being
    // cut to size.
    const QByteArray out = m_process->read(MaxStatsMessageBytes + 1);
    StatsReply reply;
    if (!decodeStatsReply(out, reply)) {
        fail(m_program + QStringLiteral(" ended without an answer"));
        return;
    }
    m_process.release()->deleteLater();
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(reply);
}

void StatsHelperClient::fail(const QString &error)
{
    if (m_process) {
        m_process->disconnect(this);
        // This can run inside one of the process's own signals, so the object must outlive the
        // call.
        m_process.release()->deleteLater();
    }
    StatsReply reply;
    reply.error = error;
    reply.helperFailed = true;
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(reply);
}
